// Sets up drawing for an engine: registers the drawn components (Image,
// RawImage, Text, Mask, SpriteRenderer, ParticleEmitter), provides the
// PictureLibrary and FontLibrary services, simulates particles each frame
// and adds the Renderer. Call installView first (the renderer takes the
// screen's size from it).
#pragma once

#include "platform/render/font.hpp"

#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

class Engine;
class PictureLibrary;
class Renderer;

// Idempotent; registers the view classes too (the drawn ones build on Graphic).
void registerRenderClasses();

struct RenderSetup {
    // Searched in order: the build's <build>/data/art first, then the source
    // data/art for PNGs that sit there as they are.
    std::vector<std::filesystem::path> artFolders;
    std::filesystem::path fontFile = kDefaultFontFile;
    std::filesystem::path fontFolder; // more fonts by name; may be empty
    // The window program's renderer (createRenderer). Null: a headless
    // software renderer of the screen's size, unless `draw` is false.
    std::shared_ptr<Renderer> renderer;
    bool draw = true;
};

struct RenderServices {
    std::shared_ptr<PictureLibrary> pictures;
    std::shared_ptr<FontLibrary> fonts;
    std::shared_ptr<Renderer> renderer; // null when not drawing
};

// Throws FontError (naming the path) when the font is missing.
RenderServices installRender(Engine& engine, RenderSetup setup);

} // namespace platform
