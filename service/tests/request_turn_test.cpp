#include <gtest/gtest.h>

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

}  // namespace

// Requests that wait for the plug-ins get them in the order they came.
TEST(RequestTurn, WaitingRequestsGetTheirTurnInTheOrderTheyCame) {
    CRequestTurn turn;
    ASSERT_TRUE(turn.Take(INFINITE));
    std::mutex orderLock;
    std::vector<std::string> order;
    std::vector<std::thread> waiting;
    for (const char* name : {"first", "second", "third", "fourth"}) {
        const size_t before = turn.WaitingCount();
        waiting.emplace_back([&, name] {
            ASSERT_TRUE(turn.Take(60000));
            {
                std::lock_guard<std::mutex> lock(orderLock);
                order.push_back(name);
            }
            turn.Release();
        });
        WaitUntilWaiting(turn, before + 1);
    }
    EXPECT_FALSE(turn.TryTake()) << "not while others wait";
    turn.Release();
    for (std::thread& thread : waiting) thread.join();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_TRUE(turn.TryTake());
    turn.Release();
}

// A request whose wait passed leaves the line: it holds up no one after it.
TEST(RequestTurn, AWaitThatPassesLeavesTheLine) {
    CRequestTurn turn;
    ASSERT_TRUE(turn.Take(INFINITE));
    std::thread impatient([&] { EXPECT_FALSE(turn.Take(100)); });
    impatient.join();
    EXPECT_EQ(turn.WaitingCount(), 0u);
    turn.Release();
    EXPECT_TRUE(turn.Take(60000));
    turn.Release();
}
