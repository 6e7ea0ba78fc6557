// A small run for the language behaviours: an ad manager of the given
// region (it decides the display language), a language manager with a
// translation table and Chinese pictures made in code, and a "Canvas" to
// translate.
#pragma once

#include "ads/ad_classes.hpp"
#include "ads/ad_manager.hpp"
#include "ads/ad_region.hpp"
#include "language/language_classes.hpp"
#include "language/language_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/text.hpp"

#include <memory>
#include <string>
#include <vector>

namespace language_test {

using namespace platform;

inline std::shared_ptr<Texture> picture(int w, int h, const std::string& name) {
    auto t = Texture::create(w, h);
    t->setName(name);
    return t;
}

struct LanguageRig {
    explicit LanguageRig(game::gnhw region, bool chineseAuthored = false,
                         std::vector<std::string> folders = {"chinese/first", "chinese/last"}) {
        game::registerAdClasses();
        game::registerLanguageClasses(engine);
        game::setBuildRegion(std::nullopt);
        pictures->add("chinese/first/title", picture(4, 4, "chinese/first/title"));
        pictures->add("chinese/first/plate", picture(4, 4, "chinese/first/plate"));
        pictures->add("chinese/last/plate", picture(6, 6, "chinese/last/plate"));
        engine.setService<PictureLibrary>(pictures);

        auto ads = std::make_unique<SceneObject>("ADManager");
        ads->add<game::ADManager>().Locale_area = region;
        engine.addRoot(std::move(ads));

        table->rows = {{"你好", "Hello", ""}, {"再见", "Bye", "Ma'a salama"}};
        auto lang = std::make_unique<SceneObject>("LanguageManager");
        manager = &lang->add<game::LanguageManager>();
        manager->isChinese = chineseAuthored;
        manager->config = table;
        manager->font = font;
        manager->spriteFolders = std::move(folders);
        engine.addRoot(std::move(lang));
    }

    // A canvas with one label and one picture, as a scene brings it.
    SceneObject& addCanvas(const std::string& text, const std::string& pictureName) {
        auto c = std::make_unique<SceneObject>("Canvas");
        c->createChild("Label")->add<Text>().text = text;
        auto& img = c->createChild("Picture")->add<Image>();
        img.sprite = Sprite::whole(picture(2, 2, pictureName));
        img.sprite->setName(pictureName);
        return *engine.addRoot(std::move(c));
    }

    static std::string textOf(SceneObject& canvas) { return canvas.find("Label")->get<Text>()->text; }
    static std::string pictureOf(SceneObject& canvas) {
        return canvas.find("Picture")->get<Image>()->sprite->name();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0f / 60);
    }

    Engine engine;
    std::shared_ptr<PictureLibrary> pictures =
        std::make_shared<PictureLibrary>(std::vector<std::filesystem::path>{});
    std::shared_ptr<game::LanguageConfig> table = std::make_shared<game::LanguageConfig>();
    std::shared_ptr<Font> font; // none: labels keep their own
    game::LanguageManager* manager = nullptr;
};

} // namespace language_test
