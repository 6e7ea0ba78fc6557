/*
 * Makes pictures, temporary folders and a small running engine for the render tests, and reads
 * back what was drawn. Pixels from solid() or disc() are saved by savePng() into a folder that a
 * Scene takes as its art; frame() then steps the engine and returns the drawn pixels for at() and
 * near() to check. Scene installs the view, then rendering, and then adds the camera and the
 * canvas that ui() hangs objects on. glRenderer() stands apart from Scene.
 */
#include "render_test_support.hpp"

#include "platform/render/renderer.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/canvas.hpp"
#include "platform/view/view_classes.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

using namespace platform;

namespace render_test {

PixelImage solid(int w, int h, Color c) {
    PixelImage img;
    img.width = w;
    img.height = h;
    // Channels run from 0 to 1 and are rounded, not cut: 0.5 gives 127.5 and is stored as 128.
    for (int i = 0; i < w * h; ++i)
        for (float v : {c.r, c.g, c.b, c.a})
            img.rgba.push_back(static_cast<std::uint8_t>(std::lround(v * 255)));
    return img;
}

PixelImage disc(int size) {
    PixelImage img = solid(size, size, {1, 1, 1, 0});
    float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres: at size 4 the corner is 1.5 off both ways, 4.5 against
            // 4, and stays clear.
            float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) img.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = 255;
        }
    return img;
}

void savePng(const std::filesystem::path& file, const PixelImage& img) {
    std::filesystem::create_directories(file.parent_path());
    // SDL wants writable pixels and does not copy them, so this copy must outlive the surface.
    PixelImage copy = img;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.rgba.data(), copy.width, copy.height, 32,
                                                        copy.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s || IMG_SavePNG(s, file.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string());
    SDL_FreeSurface(s);
}

Rgba at(const PixelImage& img, int x, int y) {
    // No bounds check: x and y must lie inside the picture.
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool near(Rgba got, Rgba want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

std::string show(Rgba c) {
    std::ostringstream s;
    s << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
    return s.str();
}

TempDir::TempDir() {
    static std::atomic<int> n{0};
    // The process id separates test programs running together, the counter the folders within one.
    path_ = std::filesystem::temp_directory_path() /
            ("render-test-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form does not throw, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

Scene::Scene(const std::filesystem::path& art, std::shared_ptr<Renderer> renderer) {
    installView(engine, kWidth, kHeight);
    RenderSetup setup;
    setup.artFolders = {art};
    setup.renderer = std::move(renderer);
    render = installRender(engine, setup);
    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->tag = "MainCamera";
    cam->add<Camera>().background = {0, 0, 0, 1};
    camera = engine.addRoot(std::move(cam));
    auto c = std::make_unique<SceneObject>("Canvas");
    c->rect = RectLayout{};
    c->add<Canvas>();
    canvas = engine.addRoot(std::move(c));
}

SceneObject* Scene::ui(const std::string& name, Vec2 size, Vec2 pos, SceneObject* parent) {
    // A null parent means the canvas.
    SceneObject* o = (parent ? parent : canvas)->createChild(name);
    o->rect = RectLayout{};
    o->rect->sizeDelta = size;
    o->rect->anchoredPosition = pos;
    return o;
}

PixelImage Scene::frame() {
    engine.step(1.0f / 60, true);
    return render.renderer->readFrame();
}

SDL_Renderer* glRenderer() {
    // Set before SDL starts video, which is when the driver is chosen.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "opengl", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_Window* w =
        SDL_CreateWindow("t", 0, 0, Scene::kWidth, Scene::kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_RendererInfo info{};
    // SDL may settle on another driver than the one asked for, so the name is checked; any failure
    // ends in null with the window destroyed.
    if (r && (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name) != "opengl")) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    if (!r && w) SDL_DestroyWindow(w);
    return r;
}

} // namespace render_test
