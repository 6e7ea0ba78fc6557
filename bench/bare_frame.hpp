// A recorded frame (platform/render/frame_record.hpp) drawn again by plain
// SDL calls, as a program without the engine would draw the same work: its
// own textures made once from the recorded pictures' pixels, each batch of
// triangles one SDL_RenderGeometry, and each mask the usual way on a GPU
// (its children drawn into a target, multiplied by the shape's alpha drawn
// into another, laid over the screen; both only over the shape's box), a
// plain rectangle mask only clipping. The yardstick of the draw benchmark.
#pragma once

#include "platform/render/frame_record.hpp"

#include <SDL.h>

#include <map>
#include <vector>

namespace bench {

class BareFrame {
public:
    BareFrame(SDL_Renderer* renderer, const platform::FrameRecord& record);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    // Clears to `background` and draws the frame (not presented).
    void draw(SDL_Color background);

private:
    struct Level {
        SDL_Texture* content = nullptr; // null: the screen
        SDL_Texture* shape = nullptr;   // null: only clips
        SDL_Rect box{};
    };
    void drawEntry(const platform::FrameRecord::Entry& e);
    void beginContent();
    void endMask();
    void target(const Level& level);

    SDL_Renderer* r_;
    const platform::FrameRecord& record_;
    int width_ = 0, height_ = 0;
    std::map<const platform::Texture*, SDL_Texture*> textures_;
    std::vector<std::pair<SDL_Texture*, SDL_Texture*>> targets_; // content, shape by depth
    std::vector<Level> levels_;
    std::vector<const platform::FrameRecord::Entry*> shape_;
    bool inShape_ = false;
};

} // namespace bench
