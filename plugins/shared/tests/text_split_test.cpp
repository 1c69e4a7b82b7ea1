// Split, as the plug-ins cut the lists held in one text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text_split.h"

namespace vx {
namespace {

TEST(TextSplit, KeepsOnlyTheTrailingEmptyPiece) {
    const std::pair<const wchar_t*, std::vector<std::wstring>> cases[] = {
        {L"", {}},
        {L"10.0.0.53", {L"10.0.0.53"}},
        {L"10.0.0.53,,10.0.0.54", {L"10.0.0.53", L"10.0.0.54"}},
        {L"10.0.0.53,", {L"10.0.0.53", L""}},
        {L",10.0.0.53", {L"10.0.0.53"}},
        {L",", {L""}},
    };
    for (const auto& [text, expected] : cases) {
        // The vector starts with a stale piece, so each case also checks that Split clears it
        // first.
        std::vector<std::wstring> pieces = {L"left over"};
        EXPECT_EQ(Split(text, L',', pieces), expected.size()) << text;
        EXPECT_EQ(pieces, expected) << text;
    }
}

}  // namespace
}  // namespace vx
