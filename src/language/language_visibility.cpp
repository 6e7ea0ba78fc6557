/*
 * Switches objects on or off by display language and reads and writes the showType setting as
 * JSON.
 */
#include "language/language_visibility.hpp"

#include "language/language_manager.hpp"

#include <stdexcept>

namespace game {

void to_json(platform::Value& j, showType t) {
    j = t == showType::chinese_show ? "chinese_show" : "english_show";
}

// Takes the name or its number, while to_json writes only the name; a value that is neither
// integer nor string ends in the same throw as an unknown name.
void from_json(const platform::Value& j, showType& t) {
    if (j.is_number_integer()) {
        const int n = j.get<int>();
        // Checked before the cast, so t is left unchanged when the number is refused.
        if (n != 0 && n != 1)
            throw std::invalid_argument("chinaShow is 0 (chinese_show) or 1 (english_show)");
        t = static_cast<showType>(n);
        return;
    }
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "chinese_show")
        t = showType::chinese_show;
    else if (s == "english_show")
        t = showType::english_show;
    else
        throw std::invalid_argument("chinaShow is chinese_show or english_show");
}

void Chinese_show::showorhide() {
    // Every code but 1 counts as English here.
    const bool chinese = LanguageManager::getLanguageType() == 1;
    object().setActive(chinaShow == showType::chinese_show ? chinese : !chinese);
}

void Chinese_show::describe(platform::ClassBuilder<Chinese_show>& c) {
    c.field("chinaShow", &Chinese_show::chinaShow).op("showorhide", &Chinese_show::showorhide);
}

void guoneishow::start() {
    object().setActive(LanguageManager::getLanguageType() == 1);
}

void guoneishow::describe(platform::ClassBuilder<guoneishow>&) {}

} // namespace game
