/*
 * Builds an engine with one ad manager tree in it and a scripted host beside it, then lets a test
 * step frames and read what was asked of the host and what was logged. Requests are recorded on
 * the scripted host, while its answers wait in a message queue until a step runs the delivering
 * system, which passes them to the named object's components. A test therefore sends an answer,
 * runs a frame and only then checks the effect. The log listener is global and lives as long as
 * the scene does.
 */
#include "ad_test_scene.hpp"

#include "ads/ad_classes.hpp"
#include "ads/inert_enable.hpp"
#include "platform/base/log.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine_system.hpp"

#include <algorithm>

namespace game::testing {
namespace {

using namespace platform;

// The host's answers reach every component of the named object that
// describes the operation, with the text argument when there is one.
class DeliverAnswers : public EngineSystem {
public:
    explicit DeliverAnswers(HostBridge& host) : host_(host) {}
    // Messages are handed over in the order drained, so a "show" sent before a "complete" also
    // arrives first. A target name the engine can't find drops the message without a trace.
    void deliver(Engine& engine) override {
        for (const HostMessage& m : host_.messages().drain()) {
            SceneObject* target = engine.find(m.target);
            if (!target) continue;
            // Declared outside the component loop because the operation receives its address; the
            // components of one target share this value.
            Value arg = m.argument ? Value(*m.argument) : Value(nullptr);
            for (auto& c : target->components()) {
                const ClassInfo* info = ClassRegistry::global().of(*c);
                const OperationInfo* op = info ? info->operation(m.operation) : nullptr;
                if (op) op->call(*c, m.argument ? &arg : nullptr);
            }
        }
    }

private:
    HostBridge& host_;
};

const char* const kVoidHostMethods[] = {"showBanner",
                                        "showInsert",
                                        "showInsertSzie",
                                        "FullScreenVideo",
                                        "showVideo",
                                        "showNative",
                                        "hideNative",
                                        "showNativeImage_self",
                                        "nativeImageBtnClicked_self",
                                        "enterKemraGameCenter",
                                        "onEvent",
                                        "yszc",
                                        "more",
                                        "slts",
                                        "exitGame",
                                        "androidToast"};

std::unique_ptr<SceneObject> managerTree(const SceneOptions& options) {
    auto root = std::make_unique<SceneObject>("ADManager");
    SceneObject* canvas = root->createChild("Canvas_AD");
    canvas->rect = RectLayout{.sizeDelta = {1080, 1920}};
    SceneObject* logo = canvas->createChild("Image");
    logo->rect = RectLayout{.sizeDelta = {600, 600}};
    SceneObject* test = canvas->createChild("ADTest");
    test->rect = RectLayout{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
    for (const char* name :
         {"native", "nativeImg", "InsertTest", "videoTest", "InsertVideo", "gameCenterDialog"})
        test->createChild(name)->rect = RectLayout{};
    SceneObject* banner = test->createChild("bannerTest");
    banner->rect = RectLayout{.anchoredPosition = {30, 400}, .sizeDelta = {1080, 160}};
    banner->setLocalPosition({30, 400, 2});

    ADManager& ads = root->add<ADManager>();
    ads.Locale_area = options.region;
    // Runs after the region is set, so it can override it, and before the tree joins the engine,
    // so the manager starts with these values in place.
    if (options.authored) options.authored(ads);
    return root;
}

} // namespace

AdScene::AdScene(SceneOptions options) {
    registerAdClasses();
    InertEnable::intime = 0; // one application run per scene
    // The callback captures this, which is why the destructor must remove it. Log entries of other
    // kinds are left out of lines.
    listener_ = Log::addListener([this](LogKind kind, std::string_view text) {
        if (kind == LogKind::Line) lines.emplace_back(text);
    });
    for (const char* m : kVoidHostMethods)
        host->setAnswer(m);
    if (options.hostLevel) host->setAnswer("getGGtype", *options.hostLevel);
    // With a replacement bridge the engine talks to that one, and calls() and toasts() still read
    // the scripted host.
    std::shared_ptr<HostBridge> bridge = options.bridge ? options.bridge : host;
    if (options.withHost) {
        engine.setService<HostBridge>(bridge);
        // The system keeps a plain reference, so the bridge must outlive it.
        engine.addSystem(std::make_shared<DeliverAnswers>(*bridge));
    }
    manager = engine.addRoot(managerTree(options));
    ads = manager->get<ADManager>();
    logo = manager->find("Canvas_AD/Image");
    banner = manager->find("Canvas_AD/ADTest/bannerTest");
}

AdScene::~AdScene() {
    Log::removeListener(listener_);
}

void AdScene::frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        engine.step(dt);
}

// Carries over just the region. The authored changes are not applied to the twin, and the ads and
// manager members go on pointing at the first copy.
ADManager& AdScene::addTwin() {
    SceneOptions same;
    same.region = ads->Locale_area;
    return *engine.addRoot(managerTree(same))->get<ADManager>();
}

// Takes the first argument of each toast call, in call order, and skips calls that have no
// argument or a first one that isn't a string.
std::vector<std::string> AdScene::toasts() const {
    std::vector<std::string> out;
    for (const HostCall& c : host->callsTo("androidToast"))
        if (!c.args.empty())
            if (auto* s = std::get_if<std::string>(&c.args[0])) out.push_back(*s);
    return out;
}

std::size_t AdScene::countLine(std::string_view line) const {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

void AdScene::clearRecords() {
    lines.clear();
    host->clearCalls();
}

} // namespace game::testing
