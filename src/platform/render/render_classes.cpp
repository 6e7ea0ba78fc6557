#include "platform/render/render_classes.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/render/mask.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/pictures_ahead.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text.hpp"
#include "platform/view/screen.hpp"
#include "platform/view/view_classes.hpp"

namespace platform {
namespace {

// Particles move on game time, after the per-frame calls, in every frame
// (drawn or not), so headless runs see the same particles as the window.
class ParticleSimulation : public EngineSystem {
public:
    void afterUpdate(Engine& e) override {
        float dt = e.time().delta();
        e.forEachOf<ParticleEmitter>([dt](ParticleEmitter& p) {
            if (p.isActiveAndEnabled()) p.simulate(dt);
        });
    }
};

// The pictures through scene changes: a coming scene's are decoded on
// threads and put on the GPU a few a frame while the curtain is closed; a
// change lets go of those only the old scene used.
class ScenePictures : public EngineSystem {
public:
    // What putting pictures on the GPU may take of a frame.
    static constexpr double kUploadSecondsPerFrame = 0.004;
    // And at most about this many bytes: a background of 1440 x 1920 goes
    // over a dozen frames of the curtain's second, each under a few
    // milliseconds on a GPU drawn by the CPU.
    static constexpr std::size_t kUploadBytesPerFrame = std::size_t{1} << 20;

    explicit ScenePictures(std::weak_ptr<PictureLibrary> pictures) : pictures_(std::move(pictures)) {}
    void sceneExpected(Engine&, int buildIndex) override {
        if (auto p = pictures_.lock()) p->expectScene(buildIndex);
        trimmedForExpected_ = false;
    }
    void draw(Engine& e) override {
        auto p = pictures_.lock();
        auto* renderer = e.service<Renderer>();
        if (p && renderer) {
            p->uploadExpected(*renderer, kUploadSecondsPerFrame, kUploadBytesPerFrame);
            // Textures the old scene let go that the coming one did not
            // take will not be taken now: they go before both scenes'
            // pictures are held at once.
            if (!trimmedForExpected_ && p->expectedUploaded()) {
                renderer->trimWaitingTextures();
                trimmedForExpected_ = true;
            }
        }
        if (p) p->decodeAhead();
    }
    void sceneLoaded(Engine& e) override {
        if (auto p = pictures_.lock()) p->sceneChanged();
        // What the old scene let go waits for the new one's masks and the
        // next scene's pictures.
        if (auto* renderer = e.service<Renderer>()) renderer->trimWaitingTextures();
        // What the new scene holds hidden for later starts decoding now.
        decodeAheadEverywhere(e);
    }

private:
    std::weak_ptr<PictureLibrary> pictures_;
    bool trimmedForExpected_ = true;
};

} // namespace

void registerRenderClasses() {
    registerViewClasses();
    auto& r = ClassRegistry::global();
    if (r.find("Image")) return;
    r.add<Image>("Image");
    r.add<RawImage>("RawImage");
    r.add<Text>("Text");
    r.add<Mask>("Mask");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<ParticleEmitter>("ParticleEmitter");
}

RenderServices installRender(Engine& engine, RenderSetup setup) {
    registerRenderClasses();
    RenderServices s;
    s.fonts = std::make_shared<FontLibrary>(setup.fontFile, setup.fontFolder);
    s.pictures = std::make_shared<PictureLibrary>(setup.artFolders);
    engine.setService(s.pictures);
    engine.setService(s.fonts);
    engine.addSystem(std::make_shared<ParticleSimulation>());
    engine.addSystem(std::make_shared<ScenePictures>(s.pictures));
    s.renderer = setup.renderer;
    if (!s.renderer && setup.draw) {
        Screen& screen = screenOf(engine);
        s.renderer = Renderer::createHeadless(screen.width, screen.height);
    }
    if (s.renderer) {
        engine.setService(s.renderer);
        engine.addSystem(s.renderer);
    }
    return s;
}

} // namespace platform
