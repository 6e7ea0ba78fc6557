/*
 * Sets up a fresh world for each test: the constructor writes the clips and registers the classes,
 * then restart() builds store, device and engine. Tests add manager or button trees to that engine
 * and advance it in fixed frames. The store's file outlives a restart, while objects owned by the
 * old engine do not.
 */
#include "sound_rig.hpp"

#include "platform/audio/audio_classes.hpp"
#include "platform/audio/audio_library.hpp"
#include "platform/base/log.hpp"
#include "sound/sound_classes.hpp"

namespace sound_test {

using platform::AudioSource;
using platform::SceneObject;

SoundTest::SoundTest() {
    // Silence at 8 kHz keeps the files tiny.
    auto silent = [&](const char* name, double seconds) {
        sound_files::write(folder_.path() / (std::string(name) + ".wav"),
                           sound_files::silentWav(seconds, {8000, 1, 16}));
    };
    silent("click", 0.2);
    silent("click2", 0.2);
    silent("menu", 5.0);
    silent("gameplay", 5.0);
    storePath_ = (folder_.path() / "prefs.json").string();
    listener_ = platform::Log::addListener([this](platform::LogKind kind, std::string_view text) {
        if (kind == platform::LogKind::Line) lines_.emplace_back(text);
    });
    game::registerSoundClasses();
    restart();
}

// The engine goes first, while the listener can still take what its teardown logs. The listener
// holds this fixture's pointer, so it must be removed before lines_ is destroyed.
SoundTest::~SoundTest() {
    engine_.reset();
    platform::Log::removeListener(listener_);
}

// Saving before the new store opens the same file is what carries a test's values into the next
// run. The first call, from the constructor, has no store to save. The manager's statics outlive
// any engine, so they are reset by hand.
void SoundTest::restart() {
    engine_.reset();
    if (store_) store_->save();
    store_ = std::make_shared<platform::KeyValueStore>();
    store_->open(storePath_);
    device_ = std::make_shared<platform::Device>();
    game::SoundManager::musicOn = 1;
    game::SoundManager::soundOn = 1;
    game::SoundManager::instance.reset();
    makeEngine();
}

void SoundTest::makeEngine() {
    engine_ = std::make_unique<platform::Engine>();
    platform::installAudio(*engine_, folder_.path().string(), false);
    engine_->setService<platform::KeyValueStore>(store_);
    engine_->setService<platform::Device>(device_);
}

// Returned unattached, so a scene builder can hand it over as a root. The order of the source()
// calls sets the order of the children, and so that of childSources().
std::unique_ptr<SceneObject> SoundTest::managerTree() {
    auto& library = *engine_->service<platform::AudioLibrary>();
    auto root = std::make_unique<SceneObject>("SoundManager");
    auto& manager = root->add<game::SoundManager>();
    auto source = [&](const char* name, const char* clip, bool loop) {
        auto& s = root->createChild(name)->add<AudioSource>();
        // Keeps the source quiet until a test or the manager plays it.
        s.playOnAwake = false;
        s.loop = loop;
        s.clip = library.get(clip);
        return platform::Ref<AudioSource>(s);
    };
    manager.buttonClick = source("buttonClick", "click", false);
    manager.buttonClick2 = source("buttonClick2", "click2", false);
    manager.menuMusic = source("menuMusic", "menu", true);
    manager.gameplayMusic = source("gameplayMusic", "gameplay", true);
    return root;
}

game::SoundManager& SoundTest::addManager() {
    return *engine_->addRoot(managerTree())->get<game::SoundManager>();
}

game::SoundSettings& SoundTest::addSwitch(bool overlayActive) {
    auto button = std::make_unique<SceneObject>("SoundBtn");
    SceneObject* overlay = button->createChild("soundOff");
    overlay->setActive(overlayActive);
    auto& settings = button->add<game::SoundSettings>();
    // The pointer stays good after the button is moved into the engine, since only ownership
    // moves, not the object.
    settings.soundOff = overlay;
    engine_->addRoot(std::move(button));
    return settings;
}

void SoundTest::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->step(kFrame);
}

std::vector<AudioSource*> childSources(const game::SoundManager& m) {
    std::vector<AudioSource*> out;
    for (auto& child : m.object().children())
        out.push_back(child->get<AudioSource>());
    return out;
}

} // namespace sound_test
