/*
 * Draws a frame in fixed steps: decode the visible pictures that still need it, open the painter's
 * frame, walk the object tree painting components before children, close the frame, note its cost,
 * run the overlay and present if asked to. A headless renderer skips presenting, and its pixels
 * are fetched with readFrame or writePng. The painter and the upload calls share one GpuContext,
 * whose running byte count both draw and uploadPart read by differences.
 */
#include "platform/render/renderer.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/render/mask.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/renderer_impl.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/graphic.hpp"

#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// Clamping comes first, so a colour outside 0 to 1 cannot wrap round: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Renderer::Impl::Impl(SDL_Renderer* renderer, bool own, SDL_Surface* surf, bool presentFrames)
    : sdl(renderer), owned(own), surface(surf), present(presentFrames),
      context(std::make_shared<GpuContext>(renderer)), painter(std::make_unique<SdlPainter>(context)) {}

Renderer::Impl::~Impl() {
    // Our textures go before the SDL renderer they live in.
    painter.reset();
    context.reset();
    // Only a renderer made by createHeadless is destroyed here; one handed to createRenderer stays
    // with its giver. The surface goes last because the software renderer draws into it.
    if (owned) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() = default;

std::shared_ptr<Renderer> Renderer::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("screen size must be positive");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("cannot make the frame surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        // SDL's software renderer does not take over the surface, and no Impl exists yet to free
        // it.
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
    }
    return std::make_shared<Renderer>(std::make_unique<Impl>(r, true, surface, false));
}

// The SDL renderer is borrowed, so it must outlive the Renderer made here, whose textures live in
// it.
std::shared_ptr<Renderer> createRenderer(SDL_Renderer* renderer, bool presentEachFrame) {
    if (!renderer) throw std::invalid_argument("no SDL renderer given");
    return std::make_shared<Renderer>(
        std::make_unique<Renderer::Impl>(renderer, false, nullptr, presentEachFrame));
}

void setOverlay(Renderer& renderer, std::function<void(SDL_Renderer*)> overlay) {
    renderer.impl().overlay = std::move(overlay);
}

SDL_Renderer* sdlRendererOf(Renderer& renderer) {
    return renderer.impl().sdl;
}

void recordFrames(Renderer& renderer, FrameRecord* record) {
    renderer.impl().painter->recordInto(record);
}

void retainFrames(Renderer& renderer, bool on) {
    renderer.impl().painter->retainFrames(on);
}

void Renderer::draw(Engine& engine) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Renderer* r = impl_->sdl;
    // Whatever target or clip was left set on the shared SDL renderer is undone, so that clearing
    // and painting reach the whole screen.
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    Camera* camera = Camera::main(engine);
    Color bg = camera ? camera->background : Color{0, 0, 0, 1};
    const SDL_Color background{byte(bg.r), byte(bg.g), byte(bg.b), byte(bg.a)};
    if (camera) {
        decodePictures(engine);
        impl_->painter->begin(engine, *camera, background);
        for (auto& root : engine.roots())
            drawObject(*root);
        impl_->painter->finish();
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
    } else {
        // With no main camera nothing is painted: the screen is cleared to opaque black, and the
        // painter is told that the frame it knew no longer stands.
        impl_->painter->forgetFrame();
        SDL_SetRenderDrawColor(r, background.r, background.g, background.b, background.a);
        SDL_RenderClear(r);
    }
    const SdlPainter::Counts& counts = impl_->painter->counts();
    // The painter did not run without a camera, so its counts are not taken for this frame and
    // zeros stand instead.
    cost_.draws = camera ? counts.draws : 0;
    cost_.filledPixels = camera ? counts.pixels : 0;
    cost_.targetSwitches = camera ? counts.targetSwitches : 0;
    // The context's count is a running total: 5,000,000 at the last frame and 5,600,000 now gives
    // 600,000, including what upload and uploadPart sent in between.
    cost_.uploadedBytes = impl_->context->uploadedBytes() - uploadedBefore_;
    uploadedBefore_ = impl_->context->uploadedBytes();
    // After the counts are taken but before the clock is read, so the overlay adds to drawSeconds
    // and not to draws or filledPixels.
    if (impl_->overlay) impl_->overlay(r);
    const Uint64 drawn = SDL_GetPerformanceCounter();
    if (impl_->present) SDL_RenderPresent(r);
    cost_.drawSeconds = static_cast<double>(drawn - start) / frequency;
    cost_.presentSeconds = static_cast<double>(SDL_GetPerformanceCounter() - drawn) / frequency;
}

namespace {

// Skips inactive branches and disabled components as drawObject does, so hidden pictures are not
// decoded here. A texture used by several objects is listed several times.
void collectPictures(const SceneObject& o, std::vector<const Texture*>& out) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* i = dynamic_cast<const Image*>(c.get()); i && i->sprite)
            out.push_back(i->sprite->texture().get());
        if (auto* r = dynamic_cast<const RawImage*>(c.get()); r && r->texture)
            out.push_back(r->texture.get());
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->sprite)
            out.push_back(s->sprite->texture().get());
    }
    for (auto& child : o.children())
        collectPictures(*child, out);
}

} // namespace

// Pictures seen for the first time are decoded together before drawing
// (the first frame of a scene shows many at once).
void Renderer::decodePictures(Engine& engine) {
    std::vector<const Texture*> textures;
    for (auto& root : engine.roots())
        collectPictures(*root, textures);
    // Once a scene's pictures are decoded this empties the list, and the frame goes on without a
    // decoding round.
    std::erase_if(textures, [](const Texture* t) { return !t->decodePending(); });
    if (!textures.empty()) Texture::decodeTogether(textures);
}

namespace {

// A picture that fails to draw (a bad_alloc in a frame) costs that picture
// this frame, logged with its object, and never the game.
void paintGuarded(const Component& c, const Drawable& d, Painter& painter) {
    // Caught around a single paint, so the walk goes on to the other objects and drawObject still
    // reaches the endMask that closes an open mask.
    try {
        d.paint(painter);
    } catch (const std::exception& e) {
        Log::warning(std::string(c.typeName()) + ".paint on " + c.object().path() + " failed: " + e.what());
    }
}

} // namespace

void Renderer::drawObject(SceneObject& o) {
    if (!o.activeSelf()) return;
    SdlPainter& painter = *impl_->painter;
    const Mask* mask = nullptr;
    // With several enabled masks on one object, the last one decides.
    for (auto* m : o.getAll<Mask>())
        if (m->enabled()) mask = m;
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        auto* d = dynamic_cast<const Drawable*>(c.get());
        if (!d) continue;
        // A hidden mask graphic is skipped only in this visible pass; it is still painted below as
        // the mask's shape. Drawables that are not a Graphic are drawn either way.
        if (mask && !mask->showMaskGraphic && dynamic_cast<const Graphic*>(c.get())) continue;
        paintGuarded(*c, *d, painter);
    }
    // Without children there is nothing to clip, so a mask's shape is not painted at all.
    if (!mask || o.childCount() == 0) {
        for (auto& child : o.children())
            drawObject(*child);
        return;
    }
    painter.beginMaskShape();
    bool shaped = false;
    for (auto& c : o.components()) {
        auto* d = dynamic_cast<const Drawable*>(c.get());
        if (!c->enabled() || !d || !dynamic_cast<const Graphic*>(c.get())) continue;
        paintGuarded(*c, *d, painter);
        shaped = true;
    }
    // A mask object with no enabled graphic clips to its whole rectangle, painted opaque white. A
    // graphic whose paint failed still counts as shaped, so it does not bring in this rectangle.
    if (!shaped && o.rect)
        paintMesh(painter, o, quadMesh(o.localRect()), nullptr, {0, 0, 1, 1}, {1, 1, 1, 1});
    // When the painter declines the content, the whole subtree is skipped, but endMask must still
    // run to match beginMaskShape. A mask further down opens and closes its own pair inside this
    // one.
    if (painter.beginMaskContent())
        for (auto& child : o.children())
            drawObject(*child);
    painter.endMask();
}

// Any failure returns an empty image, which writePng checks for. Rows are packed without padding:
// 100 x 50 pixels make 20,000 bytes, 400 a row.
PixelImage Renderer::readFrame() const {
    PixelImage img;
    SDL_Renderer* r = impl_->sdl;
    SDL_SetRenderTarget(r, nullptr);
    if (SDL_GetRendererOutputSize(r, &img.width, &img.height) != 0 || img.width <= 0 || img.height <= 0)
        return {};
    img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0)
        return {};
    return img;
}

bool Renderer::writePng(const std::string& path) const {
    PixelImage img = readFrame();
    if (img.empty()) {
        Log::warning(std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    // The surface borrows the pixels of img, so img has to stay alive and unchanged until the
    // surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::warning("cannot write " + path + ": " + IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

int Renderer::width() const {
    // Stays 0 when SDL cannot tell the size.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->sdl, &w, &h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->sdl, &w, &h);
    return h;
}

std::string Renderer::backend() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(impl_->sdl, &info) != 0 || !info.name) return {};
    return info.name;
}

void Renderer::upload(const Texture& texture) {
    impl_->context->upload(texture, impl_->context);
}

Renderer::Sent Renderer::uploadPart(const Texture& texture, std::size_t maxBytes) {
    // Sent bytes are the growth of the context's total, so a call that sends nothing reports 0.
    // The same bytes count again in the next drawn frame's uploadedBytes.
    const std::size_t before = impl_->context->uploadedBytes();
    const bool done = impl_->context->uploadPart(texture, impl_->context, maxBytes);
    return {impl_->context->uploadedBytes() - before, done};
}

void Renderer::trimWaitingTextures() {
    impl_->context->pool().trim();
}

std::size_t Renderer::texturesWaitingBytes() const {
    return impl_->context->pool().bytes();
}

bool Renderer::gpuMasks() const {
    return impl_->painter->gpuMasks();
}

} // namespace platform
