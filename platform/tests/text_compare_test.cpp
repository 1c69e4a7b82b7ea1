#include "text/text_compare.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// Names compared as the system compares them: letter case aside, in any
// script, and never a prefix for the whole. Run again under the Russian code
// page: the compare must not follow the thread's locale.
TEST(TextCompareLocaleTest, EqualsAndStartsWithIgnoringCase) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool equal;
        bool aStartsWithB;
    };
    const Case cases[] = {
        {L"Firefox.EXE", L"firefox.exe", true, true},
        {L"\u041F\u0440\u0438\u043D\u0442\u0435\u0440", L"\u043F\u0440\u0438\u043D\u0442\u0435\u0440", true, true},
        {L"about:blank", L"about:", false, true},
        {L"about:", L"about:blank", false, false},
        {L"", L"", true, true},
        {L"workgroup", L"", false, true},
        {L"i", L"\u0130", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << L" / " << c.b;
        EXPECT_EQ(StartsWithIgnoringCase(c.a, c.b), c.aStartsWithB) << c.a << L" / " << c.b;
    }
}

}  // namespace
}  // namespace vx
