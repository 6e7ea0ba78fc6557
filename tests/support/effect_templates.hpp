// The kit's effect templates as tests need them, built in code: each a named
// object with the effect's burst (the sparkle kept after it, as in the
// game's data), the glow and the used mark a picture, the celebration with
// its "Stars" child. No sounds: the rigs have no clips.
#pragma once

#include "kit/effects/effect_burst.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/template.hpp"
#include "platform/render/image.hpp"

#include <map>
#include <memory>
#include <string>

namespace pizza_test {

class EffectTemplates : public platform::TemplateLibrary {
public:
    EffectTemplates() {
        burst("effects/NotThisOne", "NotThisOne", 0.6f, false);
        burst("effects/Sparkle", "Sparkle", 1.4f, true);
        burst("effects/Celebration", "Celebration", 4.5f, false)->createChild("Stars");
        picture("effects/DueGlow", "DueGlow");
        picture("effects/UsedMark", "UsedMark");
    }
    platform::TemplateRef get(const std::string& name) override { return templates_.at(name); }

private:
    platform::SceneObject* burst(const std::string& name, const std::string& object, float life, bool keep) {
        auto root = std::make_shared<platform::SceneObject>(object);
        auto& b = root->add<game::EffectBurst>();
        b.lifetime = life;
        b.keep = keep;
        templates_[name] = {name, root};
        return root.get();
    }
    void picture(const std::string& name, const std::string& object) {
        auto root = std::make_shared<platform::SceneObject>(object);
        root->rect = platform::RectLayout{};
        root->add<platform::Image>().raycastTarget = false;
        templates_[name] = {name, root};
    }
    std::map<std::string, platform::TemplateRef> templates_;
};

} // namespace pizza_test
