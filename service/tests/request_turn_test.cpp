#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "request_turn.h"

using namespace vx;

namespace {

void WaitUntilWaiting(CRequestTurn& turn, size_t count) {
    while (turn.WaitingCount() != count) std::this_thread::yield();
}

// The names in the order their requests had the turn.
class TurnOrder {
public:
    void Add(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        order_.push_back(name);
    }
    std::vector<std::string> Names() {
        std::lock_guard<std::mutex> lock(mutex_);
        return order_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> order_;
};

struct Arrival {
    const wchar_t* user;
    DWORD process;
    const char* name;
};

}  // namespace

// While the turn is held, requests come in this order; once it is given back
// they have it in the order the callers' rotation gives.
TEST(RequestTurn, CallersTakeTheTurnInRotation) {
    const struct {
        const char* label;
        std::vector<Arrival> arrivals;
        std::vector<std::string> expected;
    } cases[] = {
        {"one process: its requests in the order they came",
         {{L"u", 1, "a1"}, {L"u", 1, "a2"}, {L"u", 1, "a3"}},
         {"a1", "a2", "a3"}},
        {"processes of one user in rotation",
         {{L"u", 1, "a1"}, {L"u", 1, "a2"}, {L"u", 1, "a3"}, {L"u", 2, "b1"}, {L"u", 2, "b2"}},
         {"a1", "b1", "a2", "b2", "a3"}},
        {"users in rotation, however many processes each has waiting",
         {{L"u", 1, "a1"}, {L"u", 2, "b1"}, {L"u", 3, "c1"}, {L"v", 9, "x1"}, {L"v", 9, "x2"}},
         {"a1", "x1", "b1", "x2", "c1"}},
        {"callers that could not be told share one line",
         {{L"", 0, "n1"}, {L"", 0, "n2"}, {L"u", 1, "a1"}},
         {"n1", "a1", "n2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CRequestTurn turn;
        ASSERT_TRUE(turn.Take(RequestCaller{}, INFINITE));
        TurnOrder order;
        std::vector<std::thread> waiting;
        for (const Arrival& arrival : c.arrivals) {
            const size_t before = turn.WaitingCount();
            waiting.emplace_back([&turn, &order, arrival] {
                ASSERT_TRUE(turn.Take(RequestCaller{arrival.user, arrival.process}, 60000));
                order.Add(arrival.name);
                turn.Release();
            });
            WaitUntilWaiting(turn, before + 1);
        }
        EXPECT_FALSE(turn.TryTake()) << "not while others wait";
        turn.Release();
        for (std::thread& thread : waiting) thread.join();
        EXPECT_EQ(order.Names(), c.expected);
        EXPECT_TRUE(turn.TryTake());
        turn.Release();
    }
}

// Four threads of one process take the turn again and again; another
// process's request that comes while they all wait is served before the
// flood's second request, and the flood goes on after it.
TEST(RequestTurn, AFloodingProcessHasOneTurnBeforeAnotherCallersRequest) {
    CRequestTurn turn;
    ASSERT_TRUE(turn.Take(RequestCaller{}, INFINITE));
    TurnOrder order;
    std::atomic<bool> victimServed{false};
    std::vector<std::thread> flood;
    for (int i = 0; i < 4; ++i)
        flood.emplace_back([&] {
            for (int round = 0; round < 5; ++round) {
                ASSERT_TRUE(turn.Take(RequestCaller{L"u", 1}, 60000));
                order.Add("flood");
                turn.Release();
            }
        });
    WaitUntilWaiting(turn, 4);
    std::thread victim([&] {
        ASSERT_TRUE(turn.Take(RequestCaller{L"u", 2}, 60000));
        order.Add("victim");
        victimServed = true;
        turn.Release();
    });
    WaitUntilWaiting(turn, 5);
    turn.Release();
    victim.join();
    for (std::thread& thread : flood) thread.join();
    const std::vector<std::string> names = order.Names();
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names[0], "flood");
    EXPECT_EQ(names[1], "victim");
}

// A request whose wait passed, or whose client left while it waited, leaves
// the line: it holds up no one after it.
TEST(RequestTurn, AWaitThatEndsLeavesTheLine) {
    for (const bool clientLeaves : {false, true}) {
        SCOPED_TRACE(clientLeaves ? "the client leaves" : "the wait passes");
        CRequestTurn turn;
        ASSERT_TRUE(turn.Take(RequestCaller{}, INFINITE));
        std::atomic<bool> gone{false};
        std::thread impatient([&] {
            EXPECT_FALSE(turn.Take(RequestCaller{L"u", 1}, clientLeaves ? 60000 : 100, [&] { return !gone; }, 10));
        });
        WaitUntilWaiting(turn, 1);
        gone = clientLeaves;
        impatient.join();
        EXPECT_EQ(turn.WaitingCount(), 0u);
        EXPECT_FALSE(turn.TryTake()) << "still held";
        turn.Release();
        EXPECT_TRUE(turn.TryTake()) << "no one was handed it";
        turn.Release();
    }
}
