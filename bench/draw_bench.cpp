// Drawing cost on the GL path (SDL's OpenGL renderer on Mesa, the stand-in
// for a phone's GPU): one frame of a 200-image interface scene drawn by the
// engine, and the same 200 textured quads drawn by a bare SDL loop, with
// the same window, picture, sizes, tints and rotations, so the ratio of the
// two is the engine's overhead. Each iteration ends the frame and reads one
// pixel back, so the GPU's work is counted, not just its queue.
// BM_DrawInterleaved draws an engine frame and a bare frame by turns and
// times each, so a machine busy with other work weighs on both alike.
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/render/render_classes.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/canvas.hpp"
#include "platform/view/view_classes.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace platform;

constexpr int kWidth = 1080, kHeight = 1920, kImages = 200, kPicture = 128;

// One hidden GL window for both benchmarks; made on first use.
struct GlScreen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string error;

    GlScreen() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_RENDER_DRIVER", "opengl", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no offscreen video driver: ") + SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("draw", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info{};
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl")
            error = std::string("no OpenGL renderer (Mesa's libgl1-mesa-dri?): ") + SDL_GetError();
    }
    static GlScreen& get() {
        static GlScreen screen;
        return screen;
    }
};

PixelImage picture() {
    PixelImage img;
    img.width = img.height = kPicture;
    img.rgba.resize(static_cast<std::size_t>(kPicture) * kPicture * 4);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * kPicture + x) * 4];
            float dx = static_cast<float>(x) - kPicture / 2.0f, dy = static_cast<float>(y) - kPicture / 2.0f;
            p[0] = static_cast<std::uint8_t>(x * 2);
            p[1] = static_cast<std::uint8_t>(y * 2);
            p[2] = 160;
            p[3] = dx * dx + dy * dy < kPicture * kPicture / 4.0f ? 255 : 0; // a disc, so blending matters
        }
    return img;
}

// Where quad i goes, in screen pixels, and how it is drawn.
struct Quad {
    SDL_FRect rect;
    double angle;
    Color tint;
};

Quad quadOf(int i) {
    float size = 80.0f + static_cast<float>((i * 37) % 160); // scaled from the 128-pixel picture
    float x = static_cast<float>((i * 97) % (kWidth - 240)) + 120,
          y = static_cast<float>((i * 53) % (kHeight - 240)) + 120;
    double angle = i % 2 ? static_cast<double>((i * 29) % 360) : 0.0;
    Color tint{0.5f + static_cast<float>(i % 5) / 10, 0.6f + static_cast<float>(i % 4) / 10, 1.0f, 0.9f};
    return {{x - size / 2, y - size / 2, size, size}, angle, tint};
}

// Ends the frame the same way for both: flush and read a pixel back.
void finishFrame(SDL_Renderer* r) {
    SDL_RenderFlush(r);
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    benchmark::DoNotOptimize(px);
}

void BM_DrawFrame200Images(benchmark::State& state) {
    GlScreen& gl = GlScreen::get();
    if (!gl.error.empty()) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    Engine engine;
    installView(engine, kWidth, kHeight);
    RenderSetup setup;
    setup.renderer = createRenderer(gl.renderer, false);
    RenderServices render = installRender(engine, setup);
    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->tag = "MainCamera";
    cam->add<Camera>();
    engine.addRoot(std::move(cam));
    auto canvasRoot = std::make_unique<SceneObject>("Canvas");
    canvasRoot->rect = RectLayout{};
    canvasRoot->add<Canvas>();
    SceneObject* canvas = engine.addRoot(std::move(canvasRoot));

    auto sprite = Sprite::whole(Texture::fromPixels(picture()));
    for (int i = 0; i < kImages; ++i) {
        Quad q = quadOf(i);
        SceneObject* o = canvas->createChild("Image" + std::to_string(i));
        o->rect = RectLayout{};
        // Screen pixels are design pixels at 1080 x 1920; the canvas is y up.
        o->rect->sizeDelta = {kPicture, kPicture};
        o->localScale = {q.rect.w / kPicture, q.rect.h / kPicture, 1};
        o->rect->anchoredPosition = {q.rect.x + q.rect.w / 2 - kWidth / 2.0f,
                                     kHeight / 2.0f - (q.rect.y + q.rect.h / 2)};
        o->localRotation = -static_cast<float>(q.angle); // SDL turns clockwise on screen
        auto& img = o->add<Image>();
        img.sprite = sprite;
        img.color = q.tint;
    }
    engine.step(1.0f / 60, true); // lays the canvas out, uploads the picture
    for (auto _ : state) {
        render.renderer->draw(engine);
        finishFrame(gl.renderer);
    }
    state.counters["images"] = kImages;
}

void BM_BareSdlQuads200(benchmark::State& state) {
    GlScreen& gl = GlScreen::get();
    if (!gl.error.empty()) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    PixelImage px = picture();
    SDL_Texture* tex =
        SDL_CreateTexture(gl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    SDL_UpdateTexture(tex, nullptr, px.rgba.data(), px.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    Quad quads[kImages];
    for (int i = 0; i < kImages; ++i)
        quads[i] = quadOf(i);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    for (auto _ : state) {
        SDL_SetRenderTarget(gl.renderer, nullptr);
        SDL_SetRenderDrawColor(gl.renderer, 51, 51, 64, 255);
        SDL_RenderClear(gl.renderer);
        for (const Quad& q : quads) {
            SDL_SetTextureColorMod(tex, byte(q.tint.r), byte(q.tint.g), byte(q.tint.b));
            SDL_SetTextureAlphaMod(tex, byte(q.tint.a));
            SDL_RenderCopyExF(gl.renderer, tex, nullptr, &q.rect, q.angle, nullptr, SDL_FLIP_NONE);
        }
        finishFrame(gl.renderer);
    }
    SDL_DestroyTexture(tex);
    state.counters["images"] = kImages;
}

// The engine's 200-image scene, built once for the interleaved benchmark.
struct EngineScene {
    Engine engine;
    RenderServices render;
    explicit EngineScene(SDL_Renderer* r) {
        installView(engine, kWidth, kHeight);
        RenderSetup setup;
        setup.renderer = createRenderer(r, false);
        render = installRender(engine, setup);
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        cam->add<Camera>();
        engine.addRoot(std::move(cam));
        auto canvasRoot = std::make_unique<SceneObject>("Canvas");
        canvasRoot->rect = RectLayout{};
        canvasRoot->add<Canvas>();
        SceneObject* canvas = engine.addRoot(std::move(canvasRoot));
        auto sprite = Sprite::whole(Texture::fromPixels(picture()));
        for (int i = 0; i < kImages; ++i) {
            Quad q = quadOf(i);
            SceneObject* o = canvas->createChild("Image" + std::to_string(i));
            o->rect = RectLayout{};
            o->rect->sizeDelta = {kPicture, kPicture};
            o->localScale = {q.rect.w / kPicture, q.rect.h / kPicture, 1};
            o->rect->anchoredPosition = {q.rect.x + q.rect.w / 2 - kWidth / 2.0f,
                                         kHeight / 2.0f - (q.rect.y + q.rect.h / 2)};
            o->localRotation = -static_cast<float>(q.angle);
            auto& img = o->add<Image>();
            img.sprite = sprite;
            img.color = q.tint;
        }
        engine.step(1.0f / 60, true);
    }
};

void BM_DrawInterleaved(benchmark::State& state) {
    GlScreen& gl = GlScreen::get();
    if (!gl.error.empty()) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    EngineScene scene(gl.renderer);
    PixelImage px = picture();
    SDL_Texture* tex =
        SDL_CreateTexture(gl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    SDL_UpdateTexture(tex, nullptr, px.rgba.data(), px.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        Uint64 t0 = SDL_GetPerformanceCounter();
        scene.render.renderer->draw(scene.engine);
        finishFrame(gl.renderer);
        Uint64 t1 = SDL_GetPerformanceCounter();
        SDL_SetRenderTarget(gl.renderer, nullptr);
        SDL_SetRenderDrawColor(gl.renderer, 51, 51, 64, 255);
        SDL_RenderClear(gl.renderer);
        for (int i = 0; i < kImages; ++i) {
            const Quad q = quadOf(i);
            SDL_SetTextureColorMod(tex, byte(q.tint.r), byte(q.tint.g), byte(q.tint.b));
            SDL_SetTextureAlphaMod(tex, byte(q.tint.a));
            SDL_RenderCopyExF(gl.renderer, tex, nullptr, &q.rect, q.angle, nullptr, SDL_FLIP_NONE);
        }
        finishFrame(gl.renderer);
        Uint64 t2 = SDL_GetPerformanceCounter();
        engineSeconds += static_cast<double>(t1 - t0) / frequency;
        bareSeconds += static_cast<double>(t2 - t1) / frequency;
    }
    SDL_DestroyTexture(tex);
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds * 1000 / n;
    state.counters["bare_ms"] = bareSeconds * 1000 / n;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
}

} // namespace

BENCHMARK(BM_DrawInterleaved)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame200Images)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlQuads200)->Unit(benchmark::kMillisecond);
