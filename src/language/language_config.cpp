#include "language/language_config.hpp"

#include <set>

namespace game {

void describeRecord(platform::RecordBuilder<TranslationRow>& r) {
    r.required("zh", &TranslationRow::zh)
        .required("en", &TranslationRow::en)
        .optional("ar", &TranslationRow::ar);
}

void describeRecord(platform::RecordBuilder<LanguageConfig>& r) {
    // A text with two rows would always find the first; the second is a
    // mistake that would go unseen.
    r.required("rows", &LanguageConfig::rows).check([](const LanguageConfig& t, platform::LoadContext& ctx) {
        std::set<std::string> en;
        for (const TranslationRow& row : t.rows) {
            if (row.zh.empty() || row.en.empty()) ctx.fail("a row has an empty text");
            if (!en.insert(row.en).second) ctx.fail("two rows for '" + row.en + "'");
        }
    });
}

void LanguageConfig::use(const LanguageConfig& table) {
    languageArray.clear();
    arlarr.clear();
    for (const TranslationRow& row : table.rows) {
        languageArray.push_back({"1", row.zh, row.en});
        arlarr.push_back(row.ar.empty() ? row.en : row.ar);
    }
}

} // namespace game
