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
// Triangles wholly outside what the target shows are not drawn at all.
// Internal to src/platform/render.
#pragma once

#include "platform/render/painter.hpp"
#include "platform/render/texture_gpu.hpp"

#include <SDL.h>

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

    // Sets up the world-to-screen mapping for one frame.
    void begin(Engine& engine, const Camera& camera);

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

private:
    struct Layer {
        SDL_Texture* content = nullptr; // null: the screen
        SDL_Texture* shape = nullptr;
        SDL_Texture* staging = nullptr;   // software path only
        int capacityW = 0, capacityH = 0; // the size of the textures
        SDL_Point origin{};               // the screen pixel at the target's (0, 0)
        SDL_Rect clip{};                  // on screen
        bool clipped = false;
        bool live = false; // false when the shape covered nothing
    };
    struct Pending {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    SDL_Vertex toScreen(const PaintVertex& v) const;
    bool copyAsRectangle(const Texture& texture, SDL_Texture* t, std::span<const int> indices);
    bool outsideTarget() const;
    bool plainRectangleShape(SDL_Rect& box) const;
    // The targets of this depth, at least w x h; false when there are none.
    bool ensureLayerTargets(std::size_t depth, int w, int h);
    SDL_Rect onTarget(const Layer& layer, SDL_Rect screen) const;
    void setTarget(const Layer& layer);
    void destroyTargets();

    std::shared_ptr<GpuContext> context_;
    SDL_Renderer* r_;
    int outW_ = 0, outH_ = 0;
    Vec2 centre_{};
    float halfW_ = 1, halfH_ = 1;
    bool gpuMasks_ = false;
    bool software_ = false; // SDL's software renderer
    static constexpr std::size_t kMaxMaskLevels = 8;
    bool warnedDeepMasks_ = false;
    std::vector<Layer> layers_; // [0] is the screen
    std::vector<Layer> pool_;   // targets by depth, kept between frames
    bool inShape_ = false;
    std::vector<Pending> shape_;
    std::vector<SDL_Vertex> scratch_;
    FrameRecord* record_ = nullptr;
};

} // namespace platform
