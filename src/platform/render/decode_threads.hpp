// The threads pictures are decoded on, made once and kept: a thread made
// for each picture maps its stack, and while the kernel maps it every other
// thread of the game that touches new memory waits, the frame's too.
// Internal to src/platform/render.
#pragma once

#include <functional>
#include <memory>

namespace platform::decode_threads {

inline constexpr int kThreads = 3;

// Runs the job on one of the threads, first come first served. A job
// still waiting when the program ends is dropped.
void run(std::function<void()> job);

} // namespace platform::decode_threads
