// A tiny drawn scene for the render tests: an engine with a headless screen,
// a camera, a canvas, and pictures written as PNGs into a folder of its own.
#pragma once

#include "platform/base/math.hpp"
#include "platform/base/pixels.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/render_classes.hpp"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace render_test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

platform::PixelImage solid(int w, int h, platform::Color c);
// Opaque white inside a circle of the picture's size, transparent outside.
platform::PixelImage disc(int size);
void savePng(const std::filesystem::path& file, const platform::PixelImage& img);
Rgba at(const platform::PixelImage& img, int x, int y);
// Every channel within `tolerance` levels (the software renderer's blend).
bool near(Rgba got, Rgba want, int tolerance = 2);
std::string show(Rgba c);

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Screen 270 x 480 (9:16): one design pixel is a quarter of a screen pixel,
// the screen's centre is (135, 240).
class Scene {
public:
    static constexpr int kWidth = 270, kHeight = 480;
    // `renderer` null: the headless software one.
    explicit Scene(const std::filesystem::path& art, std::shared_ptr<platform::Renderer> renderer = nullptr);

    platform::Engine engine;
    platform::RenderServices render;
    platform::SceneObject* camera = nullptr;
    platform::SceneObject* canvas = nullptr;

    // An interface object under `parent` (the canvas by default), centred
    // at `pos` design pixels from the parent's centre.
    platform::SceneObject* ui(const std::string& name, platform::Vec2 size, platform::Vec2 pos = {},
                              platform::SceneObject* parent = nullptr);
    platform::PixelImage frame(); // steps one drawn frame
};

// A GL renderer on a hidden offscreen window of the scene's size, or null
// where there is none. The window and video stay up: closing them unloads
// Mesa, whose own allocations then read as leaks to the sanitizer.
SDL_Renderer* glRenderer();

} // namespace render_test
