/*
 * Tests CSettingsArray as a list of records with checked indexes. Add returns each record's index,
 * and GetAt and a range-for reach the stored records in place, while a copy held elsewhere changes
 * nothing until SetAt. An index at or past the count throws std::out_of_range and leaves the count
 * as it was.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "plugin_sdk/settings_array.h"

namespace {

struct ROUTE {
    std::wstring destination;
    std::vector<std::wstring> notes;
};

TEST(SettingsArray, RecordsGoInAndOutByValue) {
    vx::CSettingsArray<ROUTE> routes;
    EXPECT_EQ(routes.Add({L"10.0.0.0", {L"a"}}), 0u);
    EXPECT_EQ(routes.Add({L"10.1.0.0", {}}), 1u);
    EXPECT_EQ(routes.Add({L"10.2.0.0", {}}), 2u);

    // A copy of the record, notes included, so its edits stay out of the array.
    ROUTE copy = routes.GetAt(0);
    copy.destination = L"changed";
    copy.notes.push_back(L"b");
    EXPECT_EQ(routes.GetAt(0).destination, L"10.0.0.0") << "a copy until SetAt";
    routes.SetAt(0, copy);
    EXPECT_EQ(routes.GetAt(0).notes.size(), 2u);

    // The later records shift down, so index 0 now holds 10.1.0.0.
    routes.RemoveAt(0);
    ASSERT_EQ(routes.GetCount(), 2u);
    EXPECT_EQ(routes.GetAt(0).destination, L"10.1.0.0");
    EXPECT_EQ(routes.GetAt(1).destination, L"10.2.0.0");

    EXPECT_THROW(routes.GetAt(2), std::out_of_range);
    EXPECT_THROW(routes.SetAt(2, copy), std::out_of_range);
    EXPECT_THROW(routes.RemoveAt(2), std::out_of_range);
    EXPECT_EQ(routes.GetCount(), 2u) << "a bad index changes nothing";

    routes.RemoveAll();
    EXPECT_EQ(routes.GetCount(), 0u);
}

TEST(SettingsArray, RecordsChangeInPlaceThroughTheArray) {
    vx::CSettingsArray<ROUTE> routes;
    routes.Assign({{L"10.0.0.0", {}}, {L"10.1.0.0", {}}});
    for (ROUTE& route : routes) route.notes.push_back(L"seen");
    routes.GetAt(1).destination = L"10.9.0.0";

    // Records gives the stored vector, which shows the edits made through the loop and through
    // GetAt.
    const std::vector<ROUTE>& stored = routes.Records();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].notes, std::vector<std::wstring>{L"seen"});
    EXPECT_EQ(stored[1].notes, std::vector<std::wstring>{L"seen"});
    EXPECT_EQ(stored[1].destination, L"10.9.0.0");
    EXPECT_THROW(routes.GetAt(2).destination = L"x", std::out_of_range);

    routes.Assign({});
    EXPECT_EQ(routes.GetCount(), 0u) << "Assign replaces every record";
}

}  // namespace
