// Trees handed between owners: parsed trees put under built ones, subtrees
// detached and kept after their tree is gone, copies that change alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

using namespace vx::xml;

namespace {

// Parses text and returns its root. It uses EXPECT rather than ASSERT because gtest's fatal
// asserts need a function that returns void.
std::unique_ptr<Node> Parse(const wchar_t* text) {
    ParseResult result = ParseText(text);
    EXPECT_TRUE(result) << std::string(result.error.begin(), result.error.end());
    return std::move(result.root);
}

}  // namespace

// AddChild takes over a whole parsed tree. Detach hands back a subtree the caller owns, which then
// goes under another parent. The tree it came from stays usable and now writes without that
// subtree.
TEST(XmlTree, TreesMovedUnderAnotherOutliveWhereTheyCameFrom) {
    auto profiles = Node::NewElement(L"profiles");
    {
        // A whole parsed tree, and a subtree taken out of a tree that lives on for a while.
        auto config = Parse(L"<config><name>Home</name><hotkey><key>65</key></hotkey></config>");
        profiles->AddChild(std::move(config));
        auto other = Parse(L"<config><name>Work</name><plugins><plugin><pid>7</pid></plugin></plugins></config>");
        profiles->AddChild(other->Detach(other->Child(L"plugins")));
        other->AddElement(L"extra")->AddText(L"stays with the other tree");
        EXPECT_EQ(ToXmlString(*other), L"<config>\n\t<name>Work</name>\n\t<extra>stays with the other tree</extra>\n</config>\n");
    }
    // The moved nodes take new children and still write as they were.
    profiles->Child(L"config")->AddElement(L"descr")->AddText(L"added after the move");
    profiles->Child(L"plugins")->Child(L"plugin")->AddElement(L"enabled")->AddText(L"1");
    EXPECT_EQ(ToXmlString(*profiles),
              L"<profiles>\n"
              L"\t<config>\n\t\t<name>Home</name>\n\t\t<hotkey>\n\t\t\t<key>65</key>\n\t\t</hotkey>\n"
              L"\t\t<descr>added after the move</descr>\n\t</config>\n"
              L"\t<plugins>\n\t\t<plugin>\n\t\t\t<pid>7</pid>\n\t\t\t<enabled>1</enabled>\n\t\t</plugin>\n\t</plugins>\n"
              L"</profiles>\n");
    // A moved node's Parent is its new owner.
    EXPECT_EQ(profiles->Child(L"plugins")->Parent(), profiles.get());
}

TEST(XmlTree, DetachedSubtreeOutlivesItsTree) {
    std::unique_ptr<Node> hosts;
    {
        auto plugin = Parse(L"<plugin><hosts><host>a</host><host>b</host></hosts><pid>1</pid></plugin>");
        hosts = plugin->Detach(plugin->Child(L"hosts"));
        EXPECT_EQ(plugin->NodeCount(), 1u);
        // Detach of a node that is no longer a child returns nullptr and changes nothing.
        EXPECT_EQ(plugin->Detach(hosts.get()), nullptr) << "no longer a child";
    }
    // The detached subtree has no parent and outlives plugin, which was destroyed at the end of
    // the block.
    EXPECT_EQ(hosts->Parent(), nullptr);
    hosts->AddElement(L"host")->AddText(L"c");
    EXPECT_EQ(ToXmlString(*hosts), L"<hosts>\n\t<host>a</host>\n\t<host>b</host>\n\t<host>c</host>\n</hosts>\n");
}

TEST(XmlTree, CopiesChangeAlone) {
    auto original = Parse(L"<settings><general><language><![CDATA[1033]]></language></general></settings>");
    const std::wstring before = ToXmlString(*original);
    // Clone makes a deep copy. Edits to the copy leave the original's text unchanged, and the copy
    // stays valid after the original is destroyed.
    auto copy = original->Clone();
    Node* language = copy->Child(L"general")->Child(L"language");
    // RemoveFirst returns true when it removed a node of that type.
    ASSERT_TRUE(language->RemoveFirst(NodeType::CData));
    language->AddCData(L"1049");
    EXPECT_EQ(ToXmlString(*original), before);
    original.reset();
    EXPECT_EQ(*copy->Child(L"general")->Child(L"language")->FirstCData(), L"1049");
}

TEST(XmlTree, RemovedNodesMakeRoomForNewOnes) {
    // Values replaced over and over, as the settings and configuration stores do.
    auto store = Node::NewElement(L"plugin");
    Node* value = store->AddElement(L"value");
    for (int i = 0; i < 1000; ++i) {
        // On the first round there is no CDATA yet, and the result is ignored.
        value->RemoveFirst(NodeType::CData);
        value->AddCData(std::to_wstring(i));
        store->AddElement(L"scratch")->AddElement(L"inner")->AddText(L"gone again");
        // The detached subtree is not kept, so it is destroyed at once. Only "value" remains after
        // 1000 rounds, holding the last number written, 999.
        ASSERT_TRUE(store->Detach(store->Child(L"scratch")));
    }
    EXPECT_EQ(store->NodeCount(), 1u);
    EXPECT_EQ(value->NodeCount(), 1u);
    EXPECT_EQ(*value->FirstCData(), L"999");
}

TEST(XmlTree, LargeAndDeepTreesBuildAndGo) {
    auto wide = Node::NewElement(L"plugin");
    // Odd indexes are named "a" and even ones "B", so 50000 are "B". A count for "b" finds them
    // case-blind, and index 99998, being even, is "B".
    for (int i = 0; i < 100000; ++i) wide->AddElement(i % 2 ? L"a" : L"B")->AddText(std::to_wstring(i));
    EXPECT_EQ(wide->NodeCount(), 100000u);
    EXPECT_EQ(wide->ChildCount(L"b"), 50000u);
    EXPECT_EQ(*wide->NodeAt(99999)->FirstText(), L"99999");
    EXPECT_EQ(wide->NodeAt(99998)->Name(), L"B") << "names keep the case they were given";

    // Far deeper than the reader takes: nothing walks it on the stack.
    auto deep = Node::NewElement(L"a");
    Node* at = deep.get();
    for (int i = 0; i < 200000; ++i) at = at->AddElement(L"a");
    at->AddText(L"bottom");
    // Reaching past this reset, with 200001 nested elements destroyed, is the check itself.
    deep.reset();
}
