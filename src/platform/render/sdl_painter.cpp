#include "platform/render/sdl_painter.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/frame_damage.hpp"
#include "platform/render/frame_record.hpp"
#include "platform/render/hidden_calls.hpp"
#include "platform/render/texture.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/screen.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform {
namespace {

Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_BlendMode premultipliedOver() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// dst *= src alpha, colour and alpha alike.
SDL_BlendMode multiplyByAlpha() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

} // namespace

SdlPainter::SdlPainter(std::shared_ptr<GpuContext> context)
    : context_(std::move(context)), r_(context_->renderer()) {
    layers_.push_back({});
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

SdlPainter::~SdlPainter() {
    destroyTargets();
    if (retained_) SDL_DestroyTexture(retained_);
}

void SdlPainter::destroyTargets(std::size_t from) {
    for (std::size_t i = from; i < targets_.size(); ++i)
        for (SDL_Texture* t :
             {targets_[i].content, targets_[i].shape, targets_[i].staging, targets_[i].still})
            context_->pool().give(t);
    if (from < targets_.size()) targets_.resize(from);
}

void SdlPainter::begin(Engine& engine, const Camera& camera, SDL_Color background) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    if (w != outW_ || h != outH_) destroyTargets();
    // The kept layers of masks no longer drawn go (the last frame drew
    // fewer masks: another scene, a pop-up closed).
    if (masksBegun_ < std::min(targets_.size(), kKeptMasks)) destroyTargets(masksBegun_);
    masksBegun_ = 0;
    counts_ = {};
    target_ = nullptr;
    outW_ = w;
    outH_ = h;
    centre_ = camera.object().position().xy();
    halfH_ = camera.halfHeight();
    halfW_ = halfH_ * screenOf(engine).aspect();
    layers_.assign(1, Layer{});
    layers_[0].live = true;
    inShape_ = false;
    shape_.clear();
    background_ = background;
    // Gathered first on a GPU, to draw only what differs from the last frame.
    gathering_ = retain_ && !software_ && !record_;
    gatheringShape_ = false;
    frame_.clear();
    if (!gathering_) {
        retainedValid_ = false;
        lastFrameDrawn_ = false;
        SDL_SetRenderDrawColor(r_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(r_);
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

SDL_Vertex SdlPainter::toScreen(const PaintVertex& v) const {
    SDL_Vertex out;
    out.position.x = ((v.world.x - centre_.x) / (2 * halfW_) + 0.5f) * static_cast<float>(outW_);
    out.position.y = (0.5f - (v.world.y - centre_.y) / (2 * halfH_)) * static_cast<float>(outH_);
    out.color = {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)};
    out.tex_coord = {v.uv.x, v.uv.y};
    return out;
}

float SdlPainter::pixelsPerUnit(const SceneObject& object) const {
    Vec2 a = object.transformPoint({0, 0}), b = object.transformPoint({0, 1});
    return (b - a).length() * static_cast<float>(outH_) / (2 * halfH_);
}

void SdlPainter::triangles(const Texture* texture, std::span<const PaintVertex> vertices,
                           std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        t = context_->upload(*texture, context_);
        if (!t) return;
    }
    scratch_.clear();
    for (auto& v : vertices)
        scratch_.push_back(toScreen(v));
    if (gathering_) {
        // Parked pictures wholly off screen are left out here already; a
        // mask's shape is kept whole, its extent counts.
        if (!gatheringShape_ && outsideTarget()) return;
        frame_.push_back({texture,
                          t,
                          texture ? texture->serial() : 0,
                          texture ? texture->version() : 0,
                          scratch_,
                          {indices.begin(), indices.end()}});
        if (!gatheringShape_) {
            if (texture)
                frame_.back().findOpaque(texture->opaqueRows(), texture->width(), texture->height());
            else
                frame_.back().findOpaque(PixelRect{0, 0, 1, 1}, 1, 1);
        }
        return;
    }
    screenTriangles(texture, t, scratch_, indices);
}

// Triangles in screen pixels, drawn or kept as the mask they are in asks.
void SdlPainter::screenTriangles(const Texture* texture, SDL_Texture* t, std::span<SDL_Vertex> vertices,
                                 std::span<const int> indices) {
    if (inShape_) {
        // Kept until the shape's extent is known; only its alpha counts.
        Pending p{texture,
                  t,
                  texture ? texture->serial() : 0,
                  texture ? texture->version() : 0,
                  {vertices.begin(), vertices.end()},
                  {indices.begin(), indices.end()}};
        for (auto& v : p.vertices)
            v.color = {255, 255, 255, 255};
        if (record_) record_->triangles(texture, p.vertices, p.indices);
        shape_.push_back(std::move(p));
        return;
    }
    if (std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 0; }))
        return;
    if (scratch_.data() != vertices.data()) scratch_.assign(vertices.begin(), vertices.end());
    if (outsideTarget()) return;
    if (record_) record_->triangles(texture, scratch_, indices);
    Layer& layer = layers_.back();
    const SDL_Point origin = layer.origin;
    if (origin.x != 0 || origin.y != 0)
        for (auto& v : scratch_) {
            v.position.x -= static_cast<float>(origin.x);
            v.position.y -= static_cast<float>(origin.y);
        }
    if (layer.recording) {
        layer.contentDrawn.push_back({texture,
                                      t,
                                      texture ? texture->serial() : 0,
                                      texture ? texture->version() : 0,
                                      scratch_,
                                      {indices.begin(), indices.end()}});
        return;
    }
    draw(texture, t, scratch_, indices);
}

// Triangles on the current target, in its pixels.
void SdlPainter::draw(const Texture* texture, SDL_Texture* t, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices) {
    count(vertices);
    if (t && copyAsRectangle(*texture, t, vertices, indices)) return;
    if (t) {
        sampleWith(t, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(r_, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// SDL may hold draws back until a flush, and a texture's filter is read
// when they are done: the draws queued so far go first.
void SdlPainter::sampleWith(SDL_Texture* t, SDL_ScaleMode mode) {
    SDL_ScaleMode now = mode;
    if (SDL_GetTextureScaleMode(t, &now) != 0 || now == mode) return;
    SDL_RenderFlush(r_);
    SDL_SetTextureScaleMode(t, mode);
}

void SdlPainter::count(std::span<const SDL_Vertex> vertices) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    ++counts_.draws;
    // What the GPU fills: the box within what the target shows.
    const Layer& l = layers_.back();
    const SDL_Rect shown = l.clipped ? onTarget(l, l.clip) : SDL_Rect{0, 0, outW_, outH_};
    const float w = std::min(x1, static_cast<float>(shown.x + shown.w)) - std::max(x0, static_cast<float>(shown.x));
    const float h = std::min(y1, static_cast<float>(shown.y + shown.h)) - std::max(y0, static_cast<float>(shown.y));
    if (w > 0 && h > 0) counts_.pixels += std::llround(static_cast<double>(w) * h);
}

void SdlPainter::copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst) {
    ++counts_.draws;
    counts_.pixels += static_cast<long long>(dst.w) * dst.h;
    SDL_RenderCopy(r_, t, &src, &dst);
}

// Whether the triangles in scratch_ (on screen) lie wholly outside what the
// current target shows: parked pictures cost nothing then.
bool SdlPainter::outsideTarget() const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& v : scratch_) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false; // drawn as ever
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    const Layer& l = layers_.back();
    const SDL_Rect shown = l.clipped ? l.clip : SDL_Rect{0, 0, outW_, outH_};
    return x1 <= static_cast<float>(shown.x) || y1 <= static_cast<float>(shown.y) ||
           x0 >= static_cast<float>(shown.x + shown.w) || y0 >= static_cast<float>(shown.y + shown.h);
}

SDL_Rect SdlPainter::onTarget(const Layer& layer, SDL_Rect screen) const {
    return {screen.x - layer.origin.x, screen.y - layer.origin.y, screen.w, screen.h};
}

// A plain picture (one rectangle, one colour, the texture not turned within
// it) goes through SDL's copy: the software renderer's triangles leave a
// visible seam along the diagonal of large scaled pictures.
bool SdlPainter::copyAsRectangle(const Texture& texture, SDL_Texture* t, std::span<const SDL_Vertex> vertices,
                                 std::span<const int> indices) {
    if (!plainTexturedQuad(vertices, indices)) return false;
    const SDL_Vertex* v = vertices.data();
    SDL_FPoint e1{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
    SDL_FPoint e2{v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
    float w = std::hypot(e1.x, e1.y), h = std::hypot(e2.x, e2.y);
    if (w < 0.5f || h < 0.5f) return false;
    float cross = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(e1.x * e2.x + e1.y * e2.y) > 1e-3f * w * h) return false; // skewed
    if (std::fabs(v[0].position.x + e1.x + e2.x - v[2].position.x) > 0.5f ||
        std::fabs(v[0].position.y + e1.y + e2.y - v[2].position.y) > 0.5f)
        return false;
    // Turned so that e1 points right; the top edge is the v3-v2 edge when e2
    // points up on screen (cross < 0), else the v0-v1 edge.
    double angle = std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979323846;
    float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x;
    float vTop = cross < 0 ? v[3].tex_coord.y : v[0].tex_coord.y;
    float vBottom = cross < 0 ? v[0].tex_coord.y : v[3].tex_coord.y;
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * tw)),
                 static_cast<int>(std::lround(std::min(vTop, vBottom) * th)),
                 static_cast<int>(std::lround(std::fabs(u1 - u0) * tw)),
                 static_cast<int>(std::lround(std::fabs(vBottom - vTop) * th))};
    if (src.w <= 0 || src.h <= 0) return false;
    SDL_FPoint centre{(v[0].position.x + v[2].position.x) / 2, (v[0].position.y + v[2].position.y) / 2};
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    // A picture shown at its own size, unturned, is a copy of its pixels:
    // on the GPU, placed on whole pixels and sampled nearest, it looks the
    // same and its fill costs far less than a filtered one (the full-screen
    // backgrounds are most of a frame's fill). One that moves steps by
    // whole pixels.
    const bool ownSize = !software_ && std::fabs(angle) < 1e-3 && std::fabs(w - static_cast<float>(src.w)) < 0.01f &&
                         std::fabs(h - static_cast<float>(src.h)) < 0.01f;
    if (ownSize)
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
    sampleWith(t, ownSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(t, v[0].color.a);
    // Unturned and unmirrored pictures take SDL's plain scaled copy, much
    // cheaper than the rotating one on the software renderer.
    if (flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-3)
        SDL_RenderCopyF(r_, t, &src, &dst);
    else
        SDL_RenderCopyExF(r_, t, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

bool SdlPainter::ensureLayerTargets(std::size_t n, int w, int h) {
    if (targets_.size() <= n) targets_.resize(n + 1);
    Targets& l = targets_[n];
    if (l.content && l.capacityW >= w && l.capacityH >= h) return true;
    // Grown in steps, so a mask that grows a little does not remake them each frame.
    auto grown = [](int need, int had, int most) {
        return std::min(most, std::max(had, (need + 63) / 64 * 64));
    };
    const int cw = grown(w, l.capacityW, outW_), ch = grown(h, l.capacityH, outH_);
    TexturePool& pool = context_->pool();
    for (SDL_Texture* t : {l.content, l.shape, l.staging, l.still})
        pool.give(t);
    l = Targets{};
    // Another scene's layers do if they are no smaller; the layers share
    // their coordinates, so the capacity is what both hold.
    l.content = pool.take(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cw, ch, true);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    if (l.content) SDL_QueryTexture(l.content, nullptr, nullptr, &w1, &h1);
    if (l.content) l.shape = pool.take(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w1, h1, true);
    if (l.shape) SDL_QueryTexture(l.shape, nullptr, nullptr, &w2, &h2);
    if (!l.content || !l.shape) {
        Log::warning(std::string("masks clip to rectangles: no render targets (") + SDL_GetError() + ")");
        pool.give(l.content);
        pool.give(l.shape);
        l = Targets{};
        return false;
    }
    l.capacityW = std::min(w1, w2);
    l.capacityH = std::min(h1, h2);
    gpuMasks_ = SDL_SetTextureBlendMode(l.content, premultipliedOver()) == 0 &&
                SDL_SetTextureBlendMode(l.shape, multiplyByAlpha()) == 0;
    if (!gpuMasks_)
        l.staging = pool.take(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, l.capacityW, l.capacityH);
    return true;
}

void SdlPainter::setTarget(SDL_Texture* target) {
    if (target == target_) return;
    target_ = target;
    ++counts_.targetSwitches;
    SDL_SetRenderTarget(r_, target);
}

void SdlPainter::setTarget(const Layer& layer) {
    setTarget(layer.content);
    const SDL_Rect clip = onTarget(layer, layer.clip);
    SDL_RenderSetClipRect(r_, layer.clipped ? &clip : nullptr);
}

void SdlPainter::clear(const SDL_Rect& rect) {
    ++counts_.draws;
    counts_.pixels += static_cast<long long>(rect.w) * rect.h;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderFillRect(r_, &rect);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// One untextured, unturned rectangle: the mask only clips, to the pixels
// whose centres it covers, as drawing it would.
bool SdlPainter::plainRectangleShape(SDL_Rect& box) const {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (shape_.size() != 1 || shape_[0].texture) return false;
    const Pending& p = shape_[0];
    if (p.vertices.size() != 4 || p.indices.size() != 6 ||
        !std::equal(p.indices.begin(), p.indices.end(), kQuad))
        return false;
    const auto& v = p.vertices;
    float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    for (const auto& c : v)
        if ((c.position.x != x0 && c.position.x != x1) || (c.position.y != y0 && c.position.y != y1))
            return false;
    if (!(x1 > x0 && y1 > y0)) return false;
    const int left = static_cast<int>(std::ceil(x0 - 0.5f)), right = static_cast<int>(std::ceil(x1 - 0.5f));
    const int top = static_cast<int>(std::ceil(y0 - 0.5f)), bottom = static_cast<int>(std::ceil(y1 - 0.5f));
    box = {left, top, right - left, bottom - top};
    return true;
}

void SdlPainter::beginMaskShape() {
    if (gathering_) {
        frame_.push_back({.step = PaintCommand::Step::maskShape});
        gatheringShape_ = true;
        return;
    }
    if (record_) record_->mark(FrameRecord::Step::maskShape);
    // A mask inside a recorded one: the outer layer is drawn now and what
    // follows goes straight into it; it is not kept.
    Layer& outer = layers_.back();
    if (outer.recording) drawLayer(outer);
    inShape_ = true;
    shape_.clear();
}

bool SdlPainter::beginMaskContent() {
    if (gathering_) {
        // Whether the shape shows is known when the frame is drawn.
        frame_.push_back({.step = PaintCommand::Step::maskContent});
        gatheringShape_ = false;
        return true;
    }
    if (record_) record_->mark(FrameRecord::Step::maskContent);
    inShape_ = false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : shape_)
        for (auto& v : p.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
    const Layer& below = layers_.back();
    SDL_Rect bound{0, 0, outW_, outH_};
    if (below.clipped) bound = below.clip;
    SDL_Rect box{0, 0, 0, 0};
    if (x1 > x0 && y1 > y0) {
        SDL_Rect shapeBox{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
        shapeBox.w = static_cast<int>(std::ceil(x1)) - shapeBox.x;
        shapeBox.h = static_cast<int>(std::ceil(y1)) - shapeBox.y;
        if (!SDL_IntersectRect(&shapeBox, &bound, &box)) box = {0, 0, 0, 0};
        // In a changed rectangle of the retained frame, a mask whose layer
        // stayed the same keeps its whole box on screen, so that the kept
        // layer serves however the rectangle changes (laying it over is
        // clipped); one that changes is drawn in the rectangle only.
        const SDL_Rect screen{0, 0, outW_, outH_};
        const std::size_t n = masksBegun_;
        const bool wasKept = n < kKeptMasks && n < targets_.size() && targets_[n].kept;
        if (below.redrawn && wasKept && box.w > 0 && !SDL_IntersectRect(&shapeBox, &screen, &box))
            box = {0, 0, 0, 0};
    }

    // Each level of masks holds two targets; past a few levels, however
    // deep data nests them, masks clip to their rectangles. The first masks
    // of a frame have targets of their own, kept for the next frame; later
    // ones share targets by depth.
    std::size_t depth = layers_.size();
    const std::size_t n = masksBegun_++;
    const bool keepable = n < kKeptMasks;
    const std::size_t index = keepable ? n : kKeptMasks + depth;
    SDL_Rect plain{};
    const bool clipOnly = !software_ && plainRectangleShape(plain);
    if (clipOnly && !SDL_IntersectRect(&plain, &bound, &box)) box = {0, 0, 0, 0};
    const bool withinLevels = depth <= kMaxMaskLevels;
    if (!withinLevels && !warnedDeepMasks_) {
        warnedDeepMasks_ = true;
        Log::warning("masks nest deeper than " + std::to_string(kMaxMaskLevels) +
                     " levels; the deeper ones clip to their rectangles");
    }
    Layer layer;
    if (withinLevels &&
        (software_ ? ensureLayerTargets(index, outW_, outH_)
                   : !clipOnly && box.w > 0 && box.h > 0 && ensureLayerTargets(index, box.w, box.h))) {
        const Targets& t = targets_[index];
        layer.content = t.content;
        layer.shape = t.shape;
        layer.staging = t.staging;
        layer.targets = index;
        if (!software_) layer.origin = {box.x, box.y};
    } else {
        // Clipped to the rectangle only, drawn where the layer below draws
        // (and no further than it draws).
        layer.content = below.content;
        layer.origin = below.origin;
        if (below.redrawn && !SDL_IntersectRect(&box, &bound, &box)) box = {0, 0, 0, 0};
    }
    layer.clip = box;
    layer.clipped = true;
    layer.live = box.w > 0 && box.h > 0;
    if (!layer.live) {
        layers_.push_back(std::move(layer));
        shape_.clear();
        return false;
    }
    if (layer.shape) {
        for (auto& p : shape_)
            for (auto& v : p.vertices) {
                v.position.x -= static_cast<float>(layer.origin.x);
                v.position.y -= static_cast<float>(layer.origin.y);
            }
        layer.shapeDrawn = std::move(shape_);
        layer.recording = true;
        if (!keepable) {
            layers_.push_back(std::move(layer));
            drawLayer(layers_.back());
            shape_.clear();
            return true;
        }
    } else {
        setTarget(layer);
    }
    layers_.push_back(std::move(layer));
    shape_.clear();
    return true;
}

// The layer's shape into its shape target, then what was drawn under it so
// far into its content target, which stays the target.
void SdlPainter::drawLayer(Layer& layer) {
    layer.recording = false;
    targets_[layer.targets].kept = false;
    targets_[layer.targets].seen = false;
    const SDL_Rect local = onTarget(layer, layer.clip);
    setTarget(layer.shape);
    SDL_RenderSetClipRect(r_, &local);
    clear(local);
    for (auto& p : layer.shapeDrawn) {
        if (p.texture) {
            sampleWith(p.texture, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
        } else
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        count(p.vertices);
        SDL_RenderGeometry(r_, p.texture, p.vertices.data(), static_cast<int>(p.vertices.size()),
                           p.indices.data(), static_cast<int>(p.indices.size()));
        if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    setTarget(layer);
    clear(local);
    for (auto& p : layer.contentDrawn)
        draw(p.picture, p.texture, p.vertices, p.indices);
}

// The layer drawn in the current target, read back into the plain texture
// the next frames lay over; false if it cannot be.
bool SdlPainter::keepStill(Targets& t, const SDL_Rect& local) {
    if (!t.still) {
        t.still = context_->pool().take(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.capacityW,
                                        t.capacityH);
        if (!t.still || SDL_SetTextureBlendMode(t.still, premultipliedOver()) != 0) {
            context_->pool().give(t.still);
            t.still = nullptr;
            return false;
        }
    }
    readBack_.resize(static_cast<std::size_t>(local.w) * static_cast<std::size_t>(local.h));
    return SDL_RenderReadPixels(r_, &local, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), local.w * 4) == 0 &&
           SDL_UpdateTexture(t.still, &local, readBack_.data(), local.w * 4) == 0;
}

void SdlPainter::endMask() {
    if (gathering_) {
        frame_.push_back({.step = PaintCommand::Step::maskEnd});
        return;
    }
    if (layers_.size() < 2) return;
    if (record_) record_->mark(FrameRecord::Step::maskEnd);
    Layer layer = std::move(layers_.back());
    layers_.pop_back();
    const Layer& below = layers_.back();
    if (!layer.live || !layer.shape) {
        setTarget(below);
        return;
    }
    const SDL_Rect local = onTarget(layer, layer.clip);
    const SDL_Rect dst = onTarget(below, layer.clip);
    Targets& kept = targets_[layer.targets];
    const bool whole = layer.recording;
    const bool same = whole && SDL_RectEquals(&kept.keptRect, &local) && kept.keptShape == layer.shapeDrawn &&
                      kept.keptContent == layer.contentDrawn;
    // Drawn as in the last frame: the kept layer is what it would draw.
    if (same && kept.kept) {
        setTarget(below);
        copy(gpuMasks_ ? kept.still : layer.staging, local, dst);
        return;
    }
    const bool seen = kept.seen;
    if (whole) drawLayer(layer);
    if (gpuMasks_) {
        setTarget(layer);
        copy(layer.shape, local, local);
        // Read back once the layer has stayed for a frame, so a mask that
        // moves each frame is never read back.
        const bool keep = same && seen && keepStill(kept, local);
        setTarget(below);
        copy(keep ? kept.still : layer.content, local, dst);
        if (whole && layer.targets < kKeptMasks) {
            kept.kept = keep;
            kept.seen = true;
            kept.keptRect = local;
            kept.keptShape = std::move(layer.shapeDrawn);
            kept.keptContent = std::move(layer.contentDrawn);
        }
        return;
    }
    // Software: content is premultiplied (it was blended onto transparent
    // black); multiply by the shape's alpha and undo the premultiplication,
    // so an ordinary blend lays it over what is below.
    std::size_t n = static_cast<std::size_t>(local.w) * static_cast<std::size_t>(local.h);
    std::vector<Uint32> content(n), shape(n);
    setTarget(layer.content);
    SDL_RenderReadPixels(r_, &local, SDL_PIXELFORMAT_ARGB8888, content.data(), local.w * 4);
    setTarget(layer.shape);
    SDL_RenderReadPixels(r_, &local, SDL_PIXELFORMAT_ARGB8888, shape.data(), local.w * 4);
    for (std::size_t i = 0; i < n; ++i) {
        Uint32 c = content[i];
        Uint32 ca = c >> 24, ma = shape[i] >> 24;
        Uint32 a = (ca * ma + 127) / 255;
        if (a == 0 || ca == 0) {
            content[i] = 0;
            continue;
        }
        auto un = [ca](Uint32 v) { return std::min<Uint32>(255, (v * 255 + ca / 2) / ca); };
        content[i] = (a << 24) | (un((c >> 16) & 0xFF) << 16) | (un((c >> 8) & 0xFF) << 8) | un(c & 0xFF);
    }
    SDL_UpdateTexture(layer.staging, &local, content.data(), local.w * 4);
    setTarget(below);
    SDL_SetTextureBlendMode(layer.staging, SDL_BLENDMODE_BLEND);
    copy(layer.staging, local, dst);
    if (layer.targets < kKeptMasks) {
        // Software: kept only when all of it was recorded (no mask inside).
        kept.kept = whole;
        kept.keptRect = local;
        kept.keptShape = std::move(layer.shapeDrawn);
        kept.keptContent = std::move(layer.contentDrawn);
    }
}

void SdlPainter::retainFrames(bool on) {
    retain_ = on;
    forgetFrame();
}

void SdlPainter::forgetFrame() {
    retainedValid_ = false;
    lastFrameDrawn_ = false;
    lastFrame_.clear();
}

bool SdlPainter::ensureRetained() {
    if (retained_ && retainedW_ == outW_ && retainedH_ == outH_) return true;
    if (retained_) SDL_DestroyTexture(retained_);
    retainedValid_ = false;
    retained_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
    if (!retained_ || SDL_SetTextureBlendMode(retained_, SDL_BLENDMODE_NONE) != 0) {
        if (retained_) SDL_DestroyTexture(retained_);
        retained_ = nullptr;
        retainedW_ = retainedH_ = 0;
        return false;
    }
    retainedW_ = outW_;
    retainedH_ = outH_;
    return true;
}

void SdlPainter::fill(const SDL_Rect& rect, SDL_Color colour) {
    ++counts_.draws;
    counts_.pixels += static_cast<long long>(rect.w) * rect.h;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(r_, &rect);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// The gathered calls drawn where the screen's layer lets them (all of it,
// or one changed rectangle of the retained frame).
void SdlPainter::replay() {
    masksBegun_ = 0;
    inShape_ = false;
    shape_.clear();
    int hidden = 0; // > 0: inside a mask whose shape shows nothing here, so many deep
    for (PaintCommand& c : frame_) switch (c.step) {
        case PaintCommand::Step::triangles:
            if (!hidden) screenTriangles(c.picture, c.texture, c.vertices, c.indices);
            break;
        case PaintCommand::Step::maskShape:
            if (hidden)
                ++hidden;
            else
                beginMaskShape();
            break;
        case PaintCommand::Step::maskContent:
            if (!hidden && !beginMaskContent()) hidden = 1;
            break;
        case PaintCommand::Step::maskEnd:
            if (hidden > 1) {
                --hidden;
                break;
            }
            hidden = 0;
            endMask();
            break;
        }
}

// A frame that differs from the last in little is drawn into the retained
// frame where it differs, and the retained frame is laid on the screen: the
// GPU fills a screen and the changes instead of every picture of the scene.
// One that differs in most is drawn straight on the screen.
void SdlPainter::finish() {
    if (!gathering_) return;
    gathering_ = false;
    leaveOutHidden(frame_, outW_, outH_);
    const SDL_Rect screen{0, 0, outW_, outH_};
    const bool sameScreen = lastFrameDrawn_ && lastW_ == outW_ && lastH_ == outH_ &&
                            background_.r == lastBackground_.r && background_.g == lastBackground_.g &&
                            background_.b == lastBackground_.b && background_.a == lastBackground_.a;
    FrameDamage damage = sameScreen ? frameDamage(lastFrame_, frame_, outW_, outH_) : FrameDamage{{screen}};
    // What each way costs the GPU, in pixels filled: the whole frame on
    // the screen (its clear is cheap), or the changed rectangles filled and
    // drawn again, then the kept frame laid on the screen.
    const long long whole = static_cast<long long>(outW_) * outH_;
    long long direct = whole / 4, partial = whole;
    for (const SDL_Rect& rect : damage.rects)
        partial += static_cast<long long>(rect.w) * rect.h;
    for (const PaintCommand& c : frame_) {
        const SDL_Rect box = c.box();
        SDL_Rect part;
        if (box.w <= 0) continue;
        if (SDL_IntersectRect(&box, &screen, &part)) direct += static_cast<long long>(part.w) * part.h;
        for (const SDL_Rect& rect : damage.rects)
            if (SDL_IntersectRect(&box, &rect, &part)) partial += static_cast<long long>(part.w) * part.h;
    }
    // A kept frame that is out of date is drawn whole first: worth it only
    // when the frames have calmed down.
    const bool little = retainedValid_ ? partial < direct : partial * 4 < direct * 3;
    if (little && ensureRetained()) {
        if (!retainedValid_) damage.rects.assign(1, screen);
        for (const SDL_Rect& rect : damage.rects) {
            layers_.assign(1, Layer{});
            layers_[0].content = retained_;
            layers_[0].clip = rect;
            layers_[0].clipped = true;
            layers_[0].live = true;
            layers_[0].redrawn = true;
            setTarget(layers_[0]);
            if (SDL_RectEquals(&rect, &screen)) {
                // A clear (the whole target) costs the GPU far less than a fill.
                SDL_SetRenderDrawColor(r_, background_.r, background_.g, background_.b, background_.a);
                SDL_RenderClear(r_);
            } else {
                fill(rect, background_);
            }
            replay();
        }
        retainedValid_ = true;
        setTarget(nullptr);
        SDL_RenderSetClipRect(r_, nullptr);
        copy(retained_, screen, screen);
    } else {
        retainedValid_ = false;
        layers_.assign(1, Layer{});
        layers_[0].live = true;
        setTarget(nullptr);
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawColor(r_, background_.r, background_.g, background_.b, background_.a);
        SDL_RenderClear(r_);
        replay();
    }
    setTarget(nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    lastFrame_.swap(frame_);
    lastBackground_ = background_;
    lastW_ = outW_;
    lastH_ = outH_;
    lastFrameDrawn_ = true;
}

} // namespace platform
