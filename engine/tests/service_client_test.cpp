/*
 * Drives CallService against a ScriptedService, which records each request's byte count and text
 * and answers as its lambda says. Each test takes the service's Endpoint, sometimes tunes its
 * timing, then checks the result CallService returns and the reply it leaves. A result of 1 means
 * the request was handed over and 0 means it was not. The cases cover framing, odd or oversized
 * reply counts, an absent or unready service, and a service kept busy by another caller.
 */
#include <gtest/gtest.h>

#include "scripted_service.h"
#include "engine/service_client.h"

using namespace vx;
using namespace vx::testing;

namespace {

// Only the reply text is set; every other field keeps ScriptedAnswer's defaults.
ScriptedAnswer Reply(std::wstring text) {
    ScriptedAnswer answer;
    answer.reply = std::move(text);
    return answer;
}

}  // namespace

TEST(ServiceClient, FramesShortAndLongTexts) {
    // 20000 characters of two bytes each, so the count check below expects 2 × 20001 = 40002
    // bytes, terminator included.
    const std::wstring longText(20000, L'\u0416');
    for (const std::wstring& request : {std::wstring(L"0123456789"), longText}) {
        ScriptedService service([](const std::wstring& r) { return Reply(L"echo:" + r); });
        std::optional<std::wstring> reply;
        ASSERT_EQ(CallService(service.Endpoint(), request, reply), 1);
        ASSERT_EQ(service.RequestCounts().size(), 1u);
        EXPECT_EQ(service.RequestCounts()[0], 2 * (request.size() + 1)) << "10 characters travel as 22 bytes";
        EXPECT_EQ(service.Requests()[0], request);
        ASSERT_TRUE(reply);
        EXPECT_EQ(*reply, L"echo:" + request);
    }
}

TEST(ServiceClient, ReplyCounts) {
    struct Case {
        const char* label;
        ScriptedAnswer answer;
        std::optional<std::wstring> expected;
    } cases[] = {
        {"count 0: answered, no reply", ScriptedAnswer{}, std::nullopt},
        {"count 2: an empty text", Reply(L""), std::wstring()},
        {"odd count dropped", [] { auto a = Reply(L"abc"); a.countOverride = 7; return a; }(), std::nullopt},
        {"absurd count dropped", [] { auto a = Reply(L"abc"); a.countOverride = 0x7FFFFFF0; return a; }(), std::nullopt},
        {"count longer than the body dropped", [] { auto a = Reply(L"abc"); a.countOverride = 40; return a; }(), std::nullopt},
        {"a body without its NUL taken whole", [] { auto a = Reply(L"abc"); a.countOverride = 6; return a; }(), std::wstring(L"abc")},
        {"a late reply is waited for", [] { auto a = Reply(L"late"); a.delayMs = 300; return a; }(), std::wstring(L"late")},
    };
    // Every case still returns 1, because the service was reached and only the reply is judged. A
    // count of 7 is odd, 40 is more than the 8 bytes of "abc" and its NUL, and 6 is exactly "abc"
    // without the NUL.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedService service([&](const std::wstring&) { return c.answer; });
        ServiceEndpoint endpoint = service.Endpoint();
        // The late case shows a reply sent after 300 ms still arrives although silenceMs is only
        // 55.
        endpoint.timing.silenceMs = 55;
        // Starts as "stale" so each case shows that CallService overwrites the reply, with nullopt
        // when the count is dropped.
        std::optional<std::wstring> reply = L"stale";
        EXPECT_EQ(CallService(endpoint, L"-detect \"{X}\"", reply), 1);
        EXPECT_EQ(reply, c.expected);
    }
}

TEST(ServiceClient, NotReached) {
    std::optional<std::wstring> reply;
    ServiceEndpoint absent;
    absent.pipeName = L"\\\\.\\pipe\\vxtest-nobody-listens";
    EXPECT_EQ(CallService(absent, L"x", reply), 0);

    // The false second argument leaves the service unready, so the request is never handed over
    // and the reply stays empty.
    ScriptedService withoutEvent([](const std::wstring&) { return Reply(L"never read"); }, false);
    EXPECT_EQ(CallService(withoutEvent.Endpoint(), L"x", reply), 0) << "the request was never handed over";
    EXPECT_FALSE(reply);
}

TEST(ServiceClient, ABusyServiceIsGivenUpAfterItsWait) {
    ScriptedService service([](const std::wstring&) {
        ScriptedAnswer answer;
        answer.silent = true;
        return answer;
    });
    ServiceEndpoint endpoint = service.Endpoint();
    endpoint.replyWaitMs = 200;
    endpoint.timing.silenceMs = 30;
    endpoint.timing.busyWaitMs = 100;

    std::optional<std::wstring> first, second;
    // This call is held by the silent service and returns 1 with no reply once replyWaitMs (200)
    // has passed.
    std::thread holder([&] { EXPECT_EQ(CallService(endpoint, L"first", first), 1); });
    while (service.Requests().empty()) Sleep(5);
    // Sent only after the first request has been seen, so the service is busy; 0 comes after
    // busyWaitMs (100), before the first call is released.
    EXPECT_EQ(CallService(endpoint, L"second", second), 0) << "busy beyond the wait";
    holder.join();
    EXPECT_FALSE(first) << "a service that never answers releases the client after the wait";
}
