// Draws the scene: an engine system that, in frames that draw, clears to the
// main camera's background and walks the active objects of every root in
// tree order (back to front; sibling order is drawing order), drawing each
// enabled image, raw image, text, sprite renderer and particle emitter
// through the camera. Objects under a Mask are clipped to its picture.
//
// Headless it draws with SDL's software renderer into a surface of its own;
// the window program hands it its SDL renderer (see sdl_renderer.hpp).
#pragma once

#include "platform/base/pixels.hpp"
#include "platform/core/engine_system.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class SceneObject;
class Texture;

class Renderer : public EngineSystem {
public:
    class Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A software renderer drawing into a width x height surface.
    static std::shared_ptr<Renderer> createHeadless(int width, int height);

    void draw(Engine& engine) override;

    // The last drawn frame (what the renderer's screen holds now).
    PixelImage readFrame() const;
    // Writes it as a PNG; false (with a warning in the log) if it cannot.
    bool writePng(const std::string& path) const;

    int width() const;
    int height() const;
    // SDL's name for the renderer in use ("software", "opengl", ...).
    std::string backend() const;
    // Puts a picture on the GPU now (decoding it first if it must), so the
    // frame that first shows it has nothing left to do for it.
    void upload(const Texture& texture);
    // Sends at most about `maxBytes` of it, in whole rows, going on from
    // what was sent before: the bytes sent, and whether it is all there now.
    struct Sent {
        std::size_t bytes = 0;
        bool done = false;
    };
    Sent uploadPart(const Texture& texture, std::size_t maxBytes);

    // GPU textures let go before the last call and not taken again since
    // go for good (see TexturePool): called when a scene changes and when
    // the coming scene's pictures are all on the GPU.
    void trimWaitingTextures();
    // What waits for reuse, in bytes.
    std::size_t texturesWaitingBytes() const;

    // Whether masks clip with GPU blends (false: on the CPU, software renderer).
    bool gpuMasks() const;

    // What the last drawn frame took, in seconds: drawing (the scene and the
    // overlay) and presenting it; and what the scene's drawing asked of the
    // GPU, which does not depend on the machine's load: calls that draw, the
    // pixels of their boxes, target changes (each one waits on a GPU drawn
    // on the CPU), and the bytes of pictures sent to the GPU since the last
    // drawn frame.
    struct FrameCost {
        double drawSeconds = 0;
        double presentSeconds = 0;
        int draws = 0;
        long long filledPixels = 0;
        int targetSwitches = 0;
        std::size_t uploadedBytes = 0;
    };
    const FrameCost& lastFrameCost() const { return cost_; }

    Impl& impl() { return *impl_; }

private:
    void drawObject(SceneObject& object);
    void decodePictures(Engine& engine);
    std::unique_ptr<Impl> impl_;
    FrameCost cost_;
    std::size_t uploadedBefore_ = 0;
};

} // namespace platform
