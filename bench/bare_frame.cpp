/*
 * Replays a FrameRecord through SDL, keeping a stack of levels that each say where drawing goes
 * and how it is clipped. The constructor turns the record's pictures into SDL textures; draw()
 * then walks the entries in order. A mask's triangles are first collected, beginContent() turns
 * them into a new level, and endMask() pops that level and lays its result on the one below. The
 * helpers share the renderer's target, clip and blend modes, so each puts back what the next one
 * counts on.
 */
#include "bare_frame.hpp"

#include "platform/render/texture.hpp"

#include <algorithm>
#include <cmath>

namespace bench {

using platform::FrameRecord;

namespace {

// Blending onto a transparent target leaves colours already multiplied by alpha, so the source
// factor is one. White at half alpha is stored as about 128; ordinary blending would halve it
// again to 64.
SDL_BlendMode premultipliedOver() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Scales colour and alpha alike by the source's alpha, ignoring its colour, so premultiplied
// content stays premultiplied.
SDL_BlendMode multiplyByAlpha() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

// A fill rather than SDL_RenderClear, which ignores the clip and would wipe the whole target.
// Blending must be off, since a fill with alpha 0 would otherwise change nothing.
void clearBox(SDL_Renderer* r, const SDL_Rect& box) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &box);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// One untextured rectangle along the screen's axes: such a mask only clips.
bool plainRectangle(const std::vector<const FrameRecord::Entry*>& shape) {
    if (shape.size() != 1 || shape[0]->texture || shape[0]->vertices.size() != 4) return false;
    const auto& v = shape[0]->vertices;
    // Each edge, the closing one included, must keep x or y exactly. (0,0) (10,0) (10,5) (0,5)
    // passes; a slightly turned quad fails and takes the route through targets.
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint a = v[i].position, b = v[(i + 1) % 4].position;
        if (a.x != b.x && a.y != b.y) return false;
    }
    return true;
}

} // namespace

// The record is held by reference and must outlive this object. The output size is read once,
// here.
BareFrame::BareFrame(SDL_Renderer* renderer, const FrameRecord& record) : r_(renderer), record_(record) {
    SDL_GetRendererOutputSize(r_, &width_, &height_);
    for (const platform::Texture* t : record.pictures()) {
        const platform::PixelImage& px = t->pixels();
        SDL_Texture* tex =
            SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
        // A picture whose texture can't be made stays out of the map, and drawEntry() skips its
        // batches.
        if (!tex) continue;
        SDL_UpdateTexture(tex, nullptr, px.rgba.data(), px.width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        textures_[t] = tex;
    }
}

// Must run while the renderer still exists, because destroying a renderer frees its textures too.
BareFrame::~BareFrame() {
    for (auto& [t, tex] : textures_)
        SDL_DestroyTexture(tex);
    for (auto& [content, shape] : targets_) {
        SDL_DestroyTexture(content);
        SDL_DestroyTexture(shape);
    }
}

void BareFrame::draw(SDL_Color background) {
    levels_.assign(1, Level{nullptr, nullptr, {0, 0, width_, height_}});
    target(levels_[0]);
    SDL_SetRenderDrawColor(r_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    for (const FrameRecord::Entry& e : record_.entries) {
        switch (e.step) {
        case FrameRecord::Step::triangles:
            // Shape triangles are only remembered, as pointers into the record, until maskContent
            // arrives.
            if (inShape_)
                shape_.push_back(&e);
            else
                drawEntry(e);
            break;
        case FrameRecord::Step::maskShape:
            inShape_ = true;
            shape_.clear();
            break;
        case FrameRecord::Step::maskContent:
            beginContent();
            break;
        case FrameRecord::Step::maskEnd:
            endMask();
            break;
        }
    }
    target(levels_[0]);
}

void BareFrame::drawEntry(const FrameRecord::Entry& e) {
    SDL_Texture* tex = nullptr;
    if (e.texture) {
        auto it = textures_.find(e.texture);
        if (it == textures_.end()) return;
        tex = it->second;
    }
    SDL_RenderGeometry(r_, tex, e.vertices.data(), static_cast<int>(e.vertices.size()), e.indices.data(),
                       static_cast<int>(e.indices.size()));
}

void BareFrame::target(const Level& level) {
    SDL_SetRenderTarget(r_, level.content);
    SDL_RenderSetClipRect(r_, &level.box);
}

void BareFrame::beginContent() {
    inShape_ = false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto* e : shape_)
        for (const auto& v : e->vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
    const Level below = levels_.back();
    // Starts as a level that only clips: same target as below, no shape, and an empty box if the
    // shape covers no area.
    Level level{below.content, nullptr, {0, 0, 0, 0}};
    if (x1 > x0 && y1 > y0) {
        // Rounds outwards so partly covered pixels count: x from 10.4 to 20.2 gives left 10 and
        // width 21 - 10 = 11.
        const SDL_Rect shapeBox{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                                static_cast<int>(std::ceil(x1) - std::floor(x0)),
                                static_cast<int>(std::ceil(y1) - std::floor(y0))};
        // Cutting by the box below keeps a nested mask inside its parent. Without overlap the box
        // is reset, as SDL may leave a negative size in it.
        if (!SDL_IntersectRect(&shapeBox, &below.box, &level.box)) level.box = {0, 0, 0, 0};
    }
    if (level.box.w > 0 && !plainRectangle(shape_)) {
        // Screen-sized targets for each depth, made once; only the box is touched.
        const std::size_t depth = levels_.size() - 1;
        if (targets_.size() <= depth) {
            auto make = [&] {
                return SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_,
                                         height_);
            };
            targets_.emplace_back(make(), make());
            SDL_SetTextureBlendMode(targets_.back().first, premultipliedOver());
            SDL_SetTextureBlendMode(targets_.back().second, multiplyByAlpha());
        }
        level.content = targets_[depth].first;
        level.shape = targets_[depth].second;
        SDL_SetRenderTarget(r_, level.shape);
        SDL_RenderSetClipRect(r_, &level.box);
        clearBox(r_, level.box);
        for (const auto* e : shape_) {
            SDL_Texture* tex = e->texture ? textures_[e->texture] : nullptr;
            // The shape's alpha is written as it is, not blended. Textured triangles take the
            // texture's blend mode and untextured ones the renderer's, so both are switched, then
            // restored for drawEntry().
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(r_, tex, e->vertices.data(), static_cast<int>(e->vertices.size()),
                               e->indices.data(), static_cast<int>(e->indices.size()));
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        target(level);
        clearBox(r_, level.box);
    }
    shape_.clear();
    levels_.push_back(level);
    target(level);
}

void BareFrame::endMask() {
    // The screen's level is never popped, so an end without a begin does nothing.
    if (levels_.size() < 2) return;
    const Level level = levels_.back();
    levels_.pop_back();
    const Level& below = levels_.back();
    // The content target is still current here, so the shape must be multiplied in before
    // switching to the level below. A level that only clips has nothing to lay down.
    if (level.shape && level.box.w > 0) {
        SDL_RenderCopy(r_, level.shape, &level.box, &level.box); // onto the content: times the shape's alpha
        target(below);
        SDL_RenderCopy(r_, level.content, &level.box, &level.box);
    }
    target(below);
}

} // namespace bench
