// A dough's name plate (its DoughText picture, on the choice button) shows
// the dough's name in letters, so the order's dough line can be matched to a
// button by a child who cannot read yet. The letters are outlines, not text;
// the plate's word group names the word it draws, and that must be the
// dough's name as the order writes it: a renamed dough needs its plate
// redrawn (tools/word_outline.py).
#include "core/catalogue_codecs.hpp"
#include "platform/render/sprite.hpp"
#include "shipped_game.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::string svgOf(const std::string& picture) {
    std::ifstream in(shipped::dataDir() / "art" / (picture + ".svg"));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DoughNamePlates, EachPlateDrawsItsDoughsNameAndNoOther) {
    auto doughs = shipped::catalogue<game::Doughs>("Doughs");
    ASSERT_TRUE(doughs);
    ASSERT_FALSE(doughs->testa.empty());
    std::set<std::string> plates;
    const std::regex word(R"re(aria-label="([^"]*)")re");
    for (const game::Dough& d : doughs->testa) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(d.DoughText);
        const std::string picture = d.DoughText->name();
        EXPECT_TRUE(plates.insert(picture).second) << picture << " is another dough's plate too";
        const std::string svg = svgOf(picture);
        std::vector<std::string> words;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), word); it != std::sregex_iterator(); ++it)
            words.push_back((*it)[1]);
        EXPECT_EQ(words, std::vector<std::string>{d.name}) << picture;
    }
}

} // namespace
