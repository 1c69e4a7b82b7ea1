// The element tree's bookkeeping of child elements, against a walk over
// every node, through the changes the program and the engine make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/element_table.h"
#include "html/html_document.h"
#include "html/html_parser.h"
#include "html_test_support.h"

using namespace vx::html;

namespace {

// The child elements as a walk over all nodes finds them.
std::vector<Element*> WalkedChildren(const Element& parent) {
    std::vector<Element*> children;
    for (size_t i = 0; i < parent.NodeCount(); ++i)
        if (parent.NodeAt(i)->IsElement()) children.push_back(static_cast<Element*>(parent.NodeAt(i)));
    return children;
}

// ChildCount and Child(n), from either end, agree with the walk; nodes know their place.
void ExpectConsistent(const Element& parent, const std::string& step) {
    const std::vector<Element*> walked = WalkedChildren(parent);
    ASSERT_EQ(parent.ChildCount(), walked.size()) << step;
    for (size_t i = 0; i < walked.size(); ++i) EXPECT_EQ(parent.Child(i), walked[i]) << step << ", child " << i;
    EXPECT_EQ(parent.Child(walked.size()), nullptr) << step;
    for (size_t i = 0; i < parent.NodeCount(); ++i) EXPECT_EQ(parent.NodeAt(i)->Index(), i) << step;
}

std::wstring Ids(const Element& parent) {
    std::wstring ids;
    for (Element* child : WalkedChildren(parent)) ids += child->Id() ? *child->Id() : L"?";
    return ids;
}

NodeRef<Element> Make(const wchar_t* id) {
    NodeRef<Element> element = Element::Create(L"option");
    element->SetAttribute(L"id", id);
    return element;
}

}  // namespace

TEST(HtmlTree, ChildElementsFollowEveryChange) {
    Document document;
    document.Load("<div id=list> <b id=a></b> text <i id=b></i> </div><div id=other><u id=z></u></div>", {});
    Element* list = fixture::FindById(document.Root(), L"list");
    Element* other = fixture::FindById(document.Root(), L"other");
    ExpectConsistent(*list, "as loaded");

    NodeRef<Element> c = Make(L"c"), d = Make(L"d"), e = Make(L"e");
    ASSERT_TRUE(list->InsertChild(c.get(), 99));
    EXPECT_EQ(Ids(*list), L"abc") << "past the end: appended after the trailing text";
    ExpectConsistent(*list, "appended past the end");
    ASSERT_TRUE(list->InsertChild(d.get(), list->ChildCount()));
    ASSERT_TRUE(list->InsertChild(e.get(), 1));
    EXPECT_EQ(Ids(*list), L"aebcd");
    ExpectConsistent(*list, "inserted in the middle");

    list->AppendText(L" tail ");
    ASSERT_TRUE(list->InsertChild(list->Child(0), 3));
    EXPECT_EQ(Ids(*list), L"ebacd") << "moved within its parent, before the old fourth";
    ExpectConsistent(*list, "moved within");
    ASSERT_TRUE(other->InsertChild(list->Child(4), 0));
    EXPECT_EQ(Ids(*list), L"ebac");
    EXPECT_EQ(Ids(*other), L"dz");
    ExpectConsistent(*list, "moved out");
    ExpectConsistent(*other, "moved in");
    EXPECT_FALSE(list->InsertChild(document.Root(), 0)) << "refused: counts unchanged";
    ExpectConsistent(*list, "refused");

    list->RemoveNode(list->Child(1));
    EXPECT_EQ(Ids(*list), L"eac");
    ExpectConsistent(*list, "removed");
    ASSERT_TRUE(SetOuterHtml(*list->Child(2), L"<p id=x></p>between<p id=y></p>"));
    EXPECT_EQ(Ids(*list), L"eaxy");
    ExpectConsistent(*list, "replaced by a fragment");
    SetInnerHtml(*list, L"only text");
    ExpectConsistent(*list, "only text");
    SetInnerHtml(*list, L"<s id=s></s>");
    EXPECT_EQ(Ids(*list), L"s");
    NodeRef<Element> copy = list->Clone();
    ExpectConsistent(*copy, "cloned");
    list->RemoveAllNodes();
    ExpectConsistent(*list, "emptied");
}

// A list filled one by one, as the main window fills its groups: the last
// child is found at once however long the list is.
TEST(HtmlTree, ALongListKeepsItsOrder) {
    NodeRef<Element> list = Element::Create(L"div");
    std::vector<Element*> added;
    for (int i = 0; i < 5000; ++i) {
        if (i % 7 == 0) list->AppendText(L" ");
        NodeRef<Element> option = Element::Create(L"option");
        ASSERT_TRUE(list->InsertChild(option.get(), list->ChildCount()));
        ASSERT_EQ(list->Child(list->ChildCount() - 1), option.get());
        added.push_back(option.get());
    }
    ASSERT_EQ(WalkedChildren(*list), added);
    for (size_t i : {size_t{0}, size_t{1}, size_t{2499}, size_t{2500}, size_t{4998}}) EXPECT_EQ(list->Child(i), added[i]);
}

// The per-pass table of values by element: every value found again through
// growth and overwriting, none for an element never set, none after clearing.
TEST(HtmlTree, ElementTableKeepsAValuePerElement) {
    std::vector<NodeRef<Element>> elements;
    for (int i = 0; i < 3000; ++i) elements.push_back(Element::Create(L"div"));
    ElementTable<int> table;
    EXPECT_EQ(table.Find(elements[0].get()), nullptr);
    for (int i = 0; i < 2000; ++i) table.Set(elements[i].get(), i);
    for (int i = 0; i < 2000; i += 3) table.Set(elements[i].get(), -i);
    EXPECT_EQ(table.Size(), 2000u);
    for (int i = 0; i < 3000; ++i) {
        const int* value = table.Find(elements[i].get());
        if (i >= 2000) {
            EXPECT_EQ(value, nullptr) << i;
        } else {
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(*value, i % 3 == 0 ? -i : i);
        }
    }
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(elements[5].get()), nullptr);
    table.Set(elements[5].get(), 7);
    EXPECT_EQ(*table.Find(elements[5].get()), 7);
}
