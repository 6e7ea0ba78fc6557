// The renderer's painter: takes world triangles through the main camera to
// an SDL renderer, and clips masked subtrees to a mask's alpha.
//
// A masked subtree is drawn into a layer (a target texture cleared to
// transparent) and the mask's shape into a second one; the layer is then
// multiplied by the shape's alpha and laid over what is below. On a GPU that
// is two blends; SDL's software renderer has no custom blends, so there the
// multiply is done on the pixels of the mask's bounding box. On a GPU the
// layers cover only that box on screen (their top-left is its top-left),
// and a mask whose shape is a plain unturned rectangle only clips; the
// software renderer keeps screen-sized layers, so its frames (the
// screenshots of the tests) stay exactly as they were.
//
// A mask with no mask inside it keeps its layers from one frame to the
// next: when its shape and everything drawn under it are what they were
// (the same pictures at the same versions, the same triangles on the
// layer), the kept layer is laid over again and nothing is drawn into it.
// Switching targets is what a mask costs most on a GPU drawn on the CPU,
// and drawing from a texture that was a target waits for the GPU there, so
// on a GPU a layer that stayed for two frames is read back once into a
// plain texture (a mask that moves each frame never is).
//
// Triangles wholly outside what the target shows are not drawn at all. On
// a GPU a picture shown unturned at its own size is placed on whole pixels
// and sampled nearest: the same pixels for much less fill.
//
// On a GPU a frame's calls are gathered first and compared with the last
// frame's (frame_damage.hpp). Where little changed, only the changed
// rectangles are drawn again, into a kept screen-sized frame that is then
// laid on the screen; a frame that changed in most is drawn on the screen
// whole. Either way the screen ends with the whole frame.
// Internal to src/platform/render.
#pragma once

#include "platform/render/paint_command.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/texture_gpu.hpp"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Camera;
class Engine;
struct FrameRecord;

class SdlPainter : public Painter {
public:
    explicit SdlPainter(std::shared_ptr<GpuContext> context);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Sets up the world-to-screen mapping for one frame drawn over the
    // camera's background; finish ends it.
    void begin(Engine& engine, const Camera& camera, SDL_Color background);
    void finish();
    // A frame drawn without the painter (no camera): the next is drawn whole.
    void forgetFrame();
    // On a GPU, whether frames are kept to redraw only what changed (on by default).
    void retainFrames(bool on);

    void triangles(const Texture* texture, std::span<const PaintVertex> vertices,
                   std::span<const int> indices) override;
    float pixelsPerUnit(const SceneObject& object) const override;

    // A mask: paint its shape between beginMaskShape and beginMaskContent,
    // its children between beginMaskContent and endMask. beginMaskContent
    // returns false when the shape covers nothing on screen; then call
    // endMask without drawing the children.
    void beginMaskShape();
    bool beginMaskContent();
    void endMask();

    bool gpuMasks() const { return gpuMasks_; }

    // Also tells `record` what is drawn, as it is drawn; null stops.
    void recordInto(FrameRecord* record) { record_ = record; }

    // What the frame so far has drawn: calls that draw, the pixels of their
    // boxes on their targets, and the times the target changed.
    struct Counts {
        int draws = 0;
        long long pixels = 0;
        int targetSwitches = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    // Triangles on a target, kept to be drawn later (a mask's shape, what
    // is drawn under a mask) and to be compared with the next frame's.
    using Pending = PaintCommand;
    // A mask's targets and what they held at the end of the last frame.
    struct Targets {
        SDL_Texture* content = nullptr;
        SDL_Texture* shape = nullptr;
        SDL_Texture* staging = nullptr;   // software path only
        SDL_Texture* still = nullptr;     // GPU: the kept layer, read back
        int capacityW = 0, capacityH = 0; // the size of the textures
        // Whether still (staging on the software path) holds the layer drawn
        // from these triangles, in this part of the textures; seen: the
        // triangles are the last frame's, still not read back.
        bool kept = false;
        bool seen = false;
        SDL_Rect keptRect{};
        std::vector<Pending> keptShape, keptContent;
    };
    struct Layer {
        SDL_Texture* content = nullptr; // null: the screen
        SDL_Texture* shape = nullptr;
        SDL_Texture* staging = nullptr; // software path only
        std::size_t targets = 0;        // index in targets_ when shape is set
        SDL_Point origin{};             // the screen pixel at the target's (0, 0)
        SDL_Rect clip{};                // on screen
        bool clipped = false;
        bool live = false;      // false when the shape covered nothing
        bool recording = false; // drawing is kept in shape/content, not done
        bool redrawn = false;   // the screen's, over a changed rectangle of the retained frame
        std::vector<Pending> shapeDrawn, contentDrawn;
    };
    SDL_Vertex toScreen(const PaintVertex& v) const;
    void screenTriangles(const Texture* texture, SDL_Texture* t, std::span<SDL_Vertex> vertices,
                         std::span<const int> indices);
    void replay();
    bool ensureRetained();
    void fill(const SDL_Rect& rect, SDL_Color colour);
    void draw(const Texture* texture, SDL_Texture* t, std::span<const SDL_Vertex> vertices,
              std::span<const int> indices);
    bool copyAsRectangle(const Texture& texture, SDL_Texture* t, std::span<const SDL_Vertex> vertices,
                         std::span<const int> indices);
    void copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst);
    void sampleWith(SDL_Texture* t, SDL_ScaleMode mode);
    void count(std::span<const SDL_Vertex> vertices);
    bool outsideTarget() const;
    bool plainRectangleShape(SDL_Rect& box) const;
    // The targets of the mask begun n-th this frame, at least w x h; false
    // when there are none.
    bool ensureLayerTargets(std::size_t n, int w, int h);
    bool keepStill(Targets& targets, const SDL_Rect& local);
    // Draws a recorded layer's shape and content into its targets.
    void drawLayer(Layer& layer);
    SDL_Rect onTarget(const Layer& layer, SDL_Rect screen) const;
    void setTarget(const Layer& layer);
    void setTarget(SDL_Texture* target);
    void clear(const SDL_Rect& rect);
    void destroyTargets(std::size_t from = 0);

    std::shared_ptr<GpuContext> context_;
    SDL_Renderer* r_;
    int outW_ = 0, outH_ = 0;
    Vec2 centre_{};
    float halfW_ = 1, halfH_ = 1;
    bool gpuMasks_ = false;
    bool software_ = false; // SDL's software renderer
    static constexpr std::size_t kMaxMaskLevels = 8;
    bool warnedDeepMasks_ = false;
    static constexpr std::size_t kKeptMasks = 16;
    std::vector<Layer> layers_;    // [0] is the screen
    std::vector<Targets> targets_; // by the order masks begin in a frame
    std::size_t masksBegun_ = 0;   // this frame
    bool inShape_ = false;
    std::vector<Pending> shape_;
    std::vector<SDL_Vertex> scratch_;
    FrameRecord* record_ = nullptr;
    std::vector<Uint32> readBack_;
    SDL_Texture* target_ = nullptr;
    Counts counts_;
    // The retained frame: this frame's calls while they are gathered, the
    // last frame's, and the texture that holds what it drew.
    bool retain_ = true;
    bool gathering_ = false;
    bool gatheringShape_ = false;
    std::vector<PaintCommand> frame_, lastFrame_;
    bool lastFrameDrawn_ = false;
    int lastW_ = 0, lastH_ = 0;
    SDL_Color background_{}, lastBackground_{};
    SDL_Texture* retained_ = nullptr;
    int retainedW_ = 0, retainedH_ = 0;
    bool retainedValid_ = false;
};

} // namespace platform
