#include "platform/render/sdl_painter.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/screen.hpp"

#include <algorithm>
#include <cmath>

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

void clearRect(SDL_Renderer* r, const SDL_Rect& rect) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

} // namespace

SdlPainter::SdlPainter(std::shared_ptr<GpuContext> context)
    : context_(std::move(context)), r_(context_->renderer()) {
    layers_.push_back({});
}

SdlPainter::~SdlPainter() {
    destroyTargets();
}

void SdlPainter::destroyTargets() {
    for (auto& l : pool_) {
        if (l.content) SDL_DestroyTexture(l.content);
        if (l.shape) SDL_DestroyTexture(l.shape);
        if (l.staging) SDL_DestroyTexture(l.staging);
    }
    pool_.clear();
}

void SdlPainter::begin(Engine& engine, const Camera& camera) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    if (w != outW_ || h != outH_) destroyTargets();
    outW_ = w;
    outH_ = h;
    centre_ = camera.object().position().xy();
    halfH_ = camera.orthographicSize;
    halfW_ = halfH_ * screenOf(engine).aspect();
    layers_.assign(1, Layer{});
    layers_[0].live = true;
    inShape_ = false;
    shape_.clear();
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
    if (inShape_) {
        // Kept until the shape's extent is known; only its alpha counts.
        Pending p{t, {}, {indices.begin(), indices.end()}};
        for (auto& v : vertices) {
            p.vertices.push_back(toScreen(v));
            p.vertices.back().color = {255, 255, 255, 255};
        }
        shape_.push_back(std::move(p));
        return;
    }
    if (std::all_of(vertices.begin(), vertices.end(), [](const PaintVertex& v) { return v.color.a <= 0; }))
        return;
    scratch_.clear();
    for (auto& v : vertices)
        scratch_.push_back(toScreen(v));
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, t, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlPainter::ensureLayerTargets(std::size_t depth) {
    if (pool_.size() > depth) return;
    pool_.resize(depth + 1);
    for (std::size_t d = 1; d <= depth; ++d) {
        Layer& l = pool_[d];
        if (l.content) continue;
        l.content = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
        l.shape = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
        if (!l.content || !l.shape) {
            Log::warning(std::string("masks clip to rectangles: no render targets (") + SDL_GetError() + ")");
            if (l.content) SDL_DestroyTexture(l.content);
            if (l.shape) SDL_DestroyTexture(l.shape);
            l.content = l.shape = nullptr;
            continue;
        }
        gpuMasks_ = SDL_SetTextureBlendMode(l.content, premultipliedOver()) == 0 &&
                    SDL_SetTextureBlendMode(l.shape, multiplyByAlpha()) == 0;
        if (!gpuMasks_)
            l.staging =
                SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, outW_, outH_);
    }
}

void SdlPainter::setTarget(const Layer& layer) {
    SDL_SetRenderTarget(r_, layer.content);
    SDL_RenderSetClipRect(r_, layer.clipped ? &layer.clip : nullptr);
}

void SdlPainter::beginMaskShape() {
    inShape_ = true;
    shape_.clear();
}

bool SdlPainter::beginMaskContent() {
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
    }

    std::size_t depth = layers_.size();
    ensureLayerTargets(depth);
    Layer layer = pool_[depth];
    layer.clip = box;
    layer.clipped = true;
    layer.live = box.w > 0 && box.h > 0;
    if (!layer.content) layer.content = below.content; // rectangle clip only
    layers_.push_back(layer);
    if (!layer.live) {
        shape_.clear();
        return false;
    }
    if (layer.shape) {
        SDL_SetRenderTarget(r_, layer.shape);
        SDL_RenderSetClipRect(r_, &box);
        clearRect(r_, box);
        for (auto& p : shape_) {
            if (p.texture)
                SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
            else
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(r_, p.texture, p.vertices.data(), static_cast<int>(p.vertices.size()),
                               p.indices.data(), static_cast<int>(p.indices.size()));
            if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        setTarget(layer);
        clearRect(r_, box);
    } else {
        setTarget(layer);
    }
    shape_.clear();
    return true;
}

void SdlPainter::endMask() {
    if (layers_.size() < 2) return;
    Layer layer = layers_.back();
    layers_.pop_back();
    const Layer& below = layers_.back();
    if (!layer.live || !layer.shape) {
        setTarget(below);
        return;
    }
    const SDL_Rect& box = layer.clip;
    if (gpuMasks_) {
        setTarget(layer);
        SDL_RenderCopy(r_, layer.shape, &box, &box);
        setTarget(below);
        SDL_RenderCopy(r_, layer.content, &box, &box);
        return;
    }
    // Software: content is premultiplied (it was blended onto transparent
    // black); multiply by the shape's alpha and undo the premultiplication,
    // so an ordinary blend lays it over what is below.
    std::size_t n = static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h);
    std::vector<Uint32> content(n), shape(n);
    SDL_SetRenderTarget(r_, layer.content);
    SDL_RenderReadPixels(r_, &box, SDL_PIXELFORMAT_ARGB8888, content.data(), box.w * 4);
    SDL_SetRenderTarget(r_, layer.shape);
    SDL_RenderReadPixels(r_, &box, SDL_PIXELFORMAT_ARGB8888, shape.data(), box.w * 4);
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
    SDL_UpdateTexture(layer.staging, &box, content.data(), box.w * 4);
    setTarget(below);
    SDL_SetTextureBlendMode(layer.staging, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r_, layer.staging, &box, &box);
}

} // namespace platform
