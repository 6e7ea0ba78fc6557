// Pictures decoded together share the decoding threads with the pictures
// decoded ahead: a batch never waits for those threads to be free.
#include "platform/render/decode_threads.hpp"
#include "platform/render/texture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <vector>

namespace {

using namespace platform;

TEST(DecodeThreads, ABatchIsDecodedWhileEveryThreadIsBusy) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Two more jobs than kThreads, all blocked on one shared future, so none can finish before
    // release is set and further work handed to the threads stays queued behind them.
    for (int i = 0; i < decode_threads::kThreads + 2; ++i)
        decode_threads::run([released] { released.wait(); });

    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<const Texture*> batch;
    for (int i = 0; i < 4; ++i) {
        // Each deferred picture is 2 x 1 pixels, 8 bytes of the same value 10 + i, so a texture
        // that got another's pixels shows: for i = 2 the red read back is 12 / 255.
        textures.push_back(Texture::deferred(2, 1, [i] {
            return PixelImage{2, 1, std::vector<std::uint8_t>(8, static_cast<std::uint8_t>(10 + i))};
        }));
        batch.push_back(textures.back().get());
    }
    auto together = std::async(std::launch::async, [&] { Texture::decodeTogether(batch); });
    const bool finished = together.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Release comes before the assertion. A failed ASSERT returns at once, and the destructor of
    // the std::async future waits for its task, which would hang if the batch were still stuck
    // behind the blocked jobs.
    release.set_value();
    ASSERT_TRUE(finished) << "the batch waited for busy decoding threads";
    together.get();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(textures[i]->decodePending());
        EXPECT_EQ(textures[i]->getPixel(1, 0).r, (10 + i) / 255.0f) << i;
    }
}

} // namespace
