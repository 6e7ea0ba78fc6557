// Decides the display language and, where it differs from the language the
// screens are authored in, translates them: every text label through the
// translation table (LanguageConfig) and with the common font, every
// picture with a same-named Chinese picture from the resource folders.
// Domestic builds show Chinese (language code 1), export builds English
// (code 2). The manager survives scene loads; the canvas of each scene is
// translated once, on the scene's first frame, after the scene's own first
// calls; code that writes a text later asks getLanguageText for it.
#pragma once

#include "language/language_config.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/font.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class LanguageManager : public platform::Behaviour {
public:
    static inline platform::Ref<LanguageManager> instance;
    // The authoring language: 2 English, 1 Chinese.
    static inline std::int32_t changeType = 2;

    std::int32_t languagType = 1;
    bool isChinese = false; // the screens are authored in Chinese
    std::shared_ptr<platform::Font> font;
    std::shared_ptr<LanguageConfig> config; // the translation table
    // Loaded in this order; each replaces spriteArr, so the last one counts.
    std::vector<std::string> spriteFolders{"chinese/Textures", "chinese/Textures/LevelIcon", "chinese/UI 2.0",
                                           "chinese/UI 2.0/2.0"};
    std::vector<std::shared_ptr<platform::Sprite>> spriteArr;

    void awake() override;
    void update() override;

    // 1 in a domestic build, 2 in an export build (the host's codes mapped).
    static std::int32_t getLanguageType();
    static std::string getLanguageText(const std::string& str);
    // A text written in Chinese whatever the authoring language (the
    // checklist's tick): Chinese when Chinese is shown, else its table row's
    // English; unchanged when the table has no row for it.
    static std::string getShownFromChinese(const std::string& chinese);

    void changeTextPart(platform::SceneObject* gopart);
    void changeText();
    void changeEnglishImage(platform::Image* img);

    static void describe(platform::ClassBuilder<LanguageManager>& c);

private:
    platform::Ref<platform::SceneObject> translatedCanvas_;
};

// Whether the display language differs from the authoring one.
bool translationWanted();

} // namespace game
