// The translation table: one row per text the screens show, the Chinese
// wording and the English one. It ships as the catalogue
// data/catalogues/LanguageConfig.json, one line per text; the live manager
// puts its rows into the class-wide table that every lookup reads.
#pragma once

#include "platform/data/catalogue_field.hpp"
#include "platform/data/record_description.hpp"

#include <array>
#include <string>
#include <vector>

namespace game {

struct TranslationRow {
    std::string zh;
    std::string en;
    std::string ar; // the text for language code 3; empty: the English one
};

struct LanguageConfig {
    std::vector<TranslationRow> rows;

    // Column 0 a version mark, column 1 Chinese, column 2 English.
    static inline std::vector<std::array<std::string, 3>> languageArray;
    // One entry per row, for language code 3.
    static inline std::vector<std::string> arlarr;

    // Makes these rows the class-wide table.
    static void use(const LanguageConfig& table);
};

void describeRecord(platform::RecordBuilder<TranslationRow>& r);
void describeRecord(platform::RecordBuilder<LanguageConfig>& r);

} // namespace game

namespace platform {
template <>
struct IsCatalogue<game::LanguageConfig> : std::true_type {};
} // namespace platform
