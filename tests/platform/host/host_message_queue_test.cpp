/*
 * Checks that the queue keeps order and content across two threads, and that at capacity it
 * refuses new messages until drained.
 */
#include "platform/host/host_message_queue.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(HostMessageQueue, MessagesFromAnotherThreadArriveWholeAndInOrder) {
    constexpr int count = 5000;
    // Room for every message, so no push is refused however slowly this thread drains.
    HostMessageQueue queue(count);
    std::thread host([&] {
        for (int i = 0; i < count; ++i)
            queue.push({"ADManager", "op", std::to_string(i)});
    });
    std::vector<HostMessage> received;
    // Drains while the other thread pushes, as the frame loop would.
    for (int round = 0; round < 1'000'000 && received.size() < static_cast<std::size_t>(count); ++round) {
        for (HostMessage& m : queue.drain())
            received.push_back(std::move(m));
        // Gives the pushing thread a chance to run on a busy machine.
        if (round % 64 == 0) std::this_thread::yield();
    }
    host.join();
    // The bounded loop may end early; after the join nothing more is pushed, so this collects the
    // rest.
    for (HostMessage& m : queue.drain())
        received.push_back(std::move(m));
    ASSERT_EQ(received.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(received[static_cast<std::size_t>(i)].argument, std::to_string(i));
}

TEST(HostMessageQueue, AFullQueueDropsNewMessagesUntilDrained) {
    HostMessageQueue queue(2);
    EXPECT_TRUE(queue.push({"ADManager", "a", {}}));
    EXPECT_TRUE(queue.push({"ADManager", "b", {}}));
    EXPECT_FALSE(queue.push({"ADManager", "c", {}}));
    const std::vector<HostMessage> first = queue.drain();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].operation, "b");
    EXPECT_TRUE(queue.push({"ADManager", "d", {}}));
    // Only d is held: the refused c was not kept for later.
    EXPECT_EQ(queue.size(), 1u);
}

} // namespace
} // namespace platform
