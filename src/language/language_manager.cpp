/*
 * Keeps one manager alive across scenes and translates each scene's canvas when it first appears.
 * `awake` loads the class-wide table, `update` looks for a new canvas, and `changeTextPart` walks
 * it, swapping texts through `getLanguageText` and pictures by name. Lookups are static and work
 * from two values: `changeType`, the language the scenes were authored in, and the code from
 * `getLanguageType`, the one to show. The ad module reaches the same table through the
 * `ShownWording` service.
 */
#include "language/language_manager.hpp"

#include "ads/ad_manager.hpp"
#include "ads/shown_wording.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/host_bridge.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/text.hpp"

#include <utility>

namespace game {

using platform::Log;
using platform::SceneObject;

namespace {

// What the ad module writes in Chinese, as the player is shown it.
struct TableWording : ShownWording {
    std::string shown(const std::string& chinese) const override {
        return LanguageManager::getShownFromChinese(chinese);
    }
};

// The host's language codes as the game numbers them; any other is English.
constexpr std::pair<std::int32_t, std::int32_t> kCodes[] = {{1, 1}, {0, 2}, {2, 3},  {10, 4},
                                                            {9, 5}, {3, 6}, {13, 7}, {8, 8}};

// Looks the host's code up in the pairs: 0 gives 2, 10 gives 4, and a code not listed, such as 7,
// gives 2.
std::int32_t mapped(std::int32_t code) {
    for (auto [host, game] : kCodes)
        if (host == code) return game;
    return 2;
}

// Visits the object itself first, then its children in order, to any depth.
template <class Fn>
void eachBelow(SceneObject& o, const Fn& fn) {
    fn(o);
    for (const auto& c : o.children())
        eachBelow(*c, fn);
}

} // namespace

void LanguageManager::awake() {
    if (!instance)
        instance = this;
    else if (instance.get() != this) {
        // A second manager, as when its scene is loaded again, removes its whole object and
        // returns before it can touch the shared table or the service.
        engine().destroy(&object());
        return;
    }
    engine().keepAcrossLoads(&object());
    changeType = isChinese ? 1 : 2;
    if (auto* host = engine().service<platform::HostBridge>())
        if (auto code = host->callActivity("getLanguageType", {}).asInt()) languagType = *code;
    if (auto* pictures = engine().service<platform::PictureLibrary>())
        for (const std::string& folder : spriteFolders)
            spriteArr = pictures->loadFolder(folder);
    if (config) LanguageConfig::use(*config);
    engine().setService<ShownWording>(std::make_shared<TableWording>());
}

void LanguageManager::update() {
    if (translatedCanvas_) return; // still the same scene
    SceneObject* canvas = engine().find("Canvas");
    if (!canvas) return;
    // Remembered before translating, so the walk is done once per canvas and not on every frame.
    translatedCanvas_ = canvas;
    changeTextPart(canvas);
}

std::int32_t LanguageManager::getLanguageType() {
    ADManager* ads = ADManager::instance.get();
    // The ad manager's flag decides: set gives 1, Chinese; unset, or no ad manager, gives 2,
    // English. The unmapped code is also stored in the live manager.
    const std::int32_t code = ads && ads->isGuoNei ? 1 : 0;
    if (instance) instance->languagType = code;
    return mapped(code);
}

std::string LanguageManager::getLanguageText(const std::string& str) {
    // The text is searched for in the column of the authoring language and must match exactly; the
    // first matching row wins, and a text with no row comes back unchanged.
    const std::size_t column = changeType == 2 ? 2 : 1;
    const auto& rows = LanguageConfig::languageArray;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][column] != str) continue;
        const std::int32_t code = getLanguageType();
        // For English scenes only code 1 changes the text: a row found by its column 2 gives back
        // column 1.
        if (changeType == 2) return code == 1 ? rows[i][1] : rows[i][2];
        if (code == 3) return i < LanguageConfig::arlarr.size() ? LanguageConfig::arlarr[i] : str;
        return code >= 0 && code <= 2 ? rows[i][static_cast<std::size_t>(code)] : str;
    }
    return str;
}

// Searches the Chinese column whatever `changeType` says, since its input is Chinese even in
// scenes authored in English.
std::string LanguageManager::getShownFromChinese(const std::string& chinese) {
    if (getLanguageType() == 1) return chinese;
    for (const auto& row : LanguageConfig::languageArray)
        if (row[1] == chinese) return row[2];
    return chinese;
}

bool translationWanted() {
    const bool chineseAuthored = LanguageManager::changeType == 1;
    const bool chineseShown = LanguageManager::getLanguageType() == 1;
    return chineseShown != chineseAuthored;
}

void LanguageManager::changeTextPart(SceneObject* gopart) {
    if (!gopart) return;
    const std::int32_t authored = changeType == 2 ? 2 : 1;
    const std::int32_t code = getLanguageType();
    Log::line(std::to_string(code) + "+" + std::to_string(authored));
    // The scene already shows the right language, so neither texts nor fonts are touched.
    if (code == authored) return;
    eachBelow(*gopart, [this](SceneObject& o) {
        if (auto* label = o.get<platform::Text>()) {
            // The font changes for every label, even one whose text has no row in the table.
            if (font) label->font = font;
            label->text = getLanguageText(label->text);
        } else if (auto* img = o.get<platform::Image>()) {
            changeEnglishImage(img);
        }
    });
}

void LanguageManager::changeText() {
    changeTextPart(engine().find("Canvas"));
}

void LanguageManager::changeEnglishImage(platform::Image* img) {
    if (!img || !img->sprite) return;
    const std::string_view name = img->sprite->baseName();
    // The replacement is the first loaded sprite with the same base name; without one the authored
    // picture stays.
    for (const auto& s : spriteArr)
        if (s && s->baseName() == name) {
            img->sprite = s;
            return;
        }
}

void LanguageManager::describe(platform::ClassBuilder<LanguageManager>& c) {
    c.field("languagType", &LanguageManager::languagType)
        .field("isChinese", &LanguageManager::isChinese)
        .field("font", &LanguageManager::font)
        .field("config", &LanguageManager::config)
        .field("spriteFolders", &LanguageManager::spriteFolders)
        .shown("spriteArr",
               [](const LanguageManager& m) {
                   platform::Value names = platform::Value::array();
                   for (const auto& s : m.spriteArr)
                       names.push_back(s ? s->name() : std::string());
                   return names;
               })
        .op("changeText", &LanguageManager::changeText);
}

} // namespace game
