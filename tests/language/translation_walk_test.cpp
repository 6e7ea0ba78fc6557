// Every scene of the game in both builds: the domestic build (the default)
// must show no English and the export build no Chinese. Each scene is
// loaded in build order and looked at after a few frames, every object,
// shown or not (pop-ups wait inactive). The texts code writes later come
// from data (the customers' answers, the ingredients' names) and are looked
// up the way the code looks them up. Only the order text is left as it is
// built. A text that has no row is named with the line to add to
// data/catalogues/LanguageConfig.json.
#include "app/game_modules.hpp"
#include "app/game_setup.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/game_menager.hpp"
#include "core/order_text.hpp"
#include "front/char_controller.hpp"
#include "language/language_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/catalogue_library.hpp"
#include "platform/render/image.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace {

using namespace platform;

bool hasLatin(std::string_view s) {
    for (char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

// CJK ideographs, their punctuation and the full-width forms.
bool hasChinese(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0xe0 || b > 0xef || i + 2 >= s.size()) continue;
        const unsigned cp = ((b & 0x0fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3fu) << 6) |
                            (static_cast<unsigned char>(s[i + 2]) & 0x3fu);
        if ((cp >= 0x3000 && cp <= 0x9fff) || (cp >= 0xff00 && cp <= 0xffef)) return true;
    }
    return false;
}

struct Build {
    HostRegion region;
    const char* name;
};

void PrintTo(const Build& b, std::ostream* os) {
    *os << b.name;
}

class TranslationWalk : public ::testing::TestWithParam<Build> {
protected:
    void SetUp() override {
        app::GameConfig config;
        config.mode = app::RunMode::Headless;
        config.dataDir = (std::filesystem::path(PIZZA_SOURCE_DIR) / "data").string();
        config.region = GetParam().region;
        const HostRegion region = GetParam().region;
        config.registerGameClasses = [region](Engine& e) {
            app::registerGameClasses(e);
            app::setBuildRegion(region);
        };
        game = std::make_unique<app::Game>(config);
    }
    void TearDown() override {
        game.reset();
        app::setBuildRegion(std::nullopt);
    }

    bool domestic() const { return GetParam().region == HostRegion::CN; }

    // "" when the text belongs to this build; otherwise why not.
    std::string wrongIn(const std::string& text) const {
        if (domestic() && hasLatin(text)) return "shows English";
        if (!domestic() && hasChinese(text)) return "shows Chinese";
        return {};
    }

    void check(std::ostream& out, const std::string& where, const std::string& text) {
        if (text.empty()) return;
        const std::string why = wrongIn(text);
        if (why.empty()) return;
        out << "  " << where << ": \"" << text << "\" " << why;
        if (domestic()) {
            out << "; add {\"zh\": \"…\", \"en\": \"" << text << "\"},";
            missing.insert(text);
        }
        out << "\n";
    }

    std::unique_ptr<app::Game> game;
    std::set<std::string> missing;
};

template <class Fn>
void eachObject(SceneObject& o, const Fn& fn) {
    fn(o);
    for (const auto& c : o.children())
        eachObject(*c, fn);
}

TEST_P(TranslationWalk, EveryScreenShowsItsBuildsLanguage) {
    Engine& engine = game->engine();
    auto* pictures = engine.service<PictureLibrary>();
    ASSERT_TRUE(pictures);
    std::set<std::string> chineseTwins;
    for (const auto& s : pictures->loadFolder("chinese"))
        chineseTwins.insert(std::string(s->baseName()));
    ASSERT_FALSE(chineseTwins.empty());

    // The walk goes by the build list; a scene file outside it would be skipped.
    std::set<std::string> listed;
    for (const auto& entry : engine.buildList())
        listed.insert(entry.name);
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(PIZZA_SOURCE_DIR) / "data/scenes"))
        EXPECT_TRUE(listed.count(file.path().stem().string())) << file.path() << " is in no build";

    Log::setEnabled(false);
    std::ostringstream found;
    ASSERT_FALSE(engine.buildList().empty());
    for (std::size_t i = 0; i < engine.buildList().size(); ++i) {
        const std::string& scene = engine.buildList()[i].name;
        try {
            engine.loadSceneNow(static_cast<int>(i));
            for (int frame = 0; frame < 3; ++frame)
                engine.step(1.0f / 60);
        } catch (const std::exception& e) {
            ADD_FAILURE() << scene << ": " << e.what();
            continue;
        }
        game::GameMenager* gm = game::GameMenager::instance.get();
        const std::string orderText = gm && gm->orderedPizza ? game::buildOrderText(*gm->orderedPizza) : "";
        std::ostringstream here;
        for (const auto& root : engine.roots())
            eachObject(*root, [&](SceneObject& o) {
                if (auto* label = o.get<Text>(); label && label->text != orderText)
                    check(here, o.path(), label->text);
                auto* img = o.get<Image>();
                if (!img || !img->sprite) return;
                const std::string name = img->sprite->name();
                const bool twin = chineseTwins.count(std::string(img->sprite->baseName())) > 0;
                const bool isChinese = name.starts_with("chinese/");
                if (domestic() && twin && !isChinese)
                    here << "  " << o.path() << ": picture " << name << " has a Chinese twin not shown\n";
                if (!domestic() && isChinese)
                    here << "  " << o.path() << ": Chinese picture " << name << "\n";
            });
        if (!here.str().empty()) found << GetParam().name << " " << scene << ":\n" << here.str();
    }
    Log::setEnabled(true);

    // What code writes later, from data, as the code looks it up.
    auto* lib = engine.service<CatalogueLibrary>();
    ASSERT_TRUE(lib);
    std::ostringstream data;
    for (const game::Dough& d : lib->get<game::Doughs>("Doughs")->testa)
        for (const auto& ing : d.ingridients)
            check(data, "Doughs " + d.name + " ingredient", game::LanguageManager::getLanguageText(ing.name));
    for (const auto& sauce : lib->get<game::Sauces>("Sauces")->sauces)
        for (const auto& ing : sauce.ingridients)
            check(data, "Sauces ingredient", game::LanguageManager::getLanguageText(ing.name));
    for (const auto& customer : lib->get<game::Characters>("Characters")->chars) {
        SceneObject* copy = engine.instantiate(customer);
        ASSERT_TRUE(copy);
        auto* c = copy->get<game::CharController>();
        ASSERT_TRUE(c) << copy->name();
        for (const auto* list : {&c->reactionsHappytxt, &c->reactionsUnhappytxt})
            for (const std::string& t : *list)
                check(data, copy->name() + " answer", game::LanguageManager::getLanguageText(t));
        engine.destroy(copy);
    }
    if (!data.str().empty()) found << GetParam().name << " texts from data:\n" << data.str();

    EXPECT_TRUE(found.str().empty()) << "texts and pictures in the other language (" << missing.size()
                                     << " texts without a row):\n"
                                     << found.str();
}

INSTANTIATE_TEST_SUITE_P(Builds, TranslationWalk,
                         ::testing::Values(Build{HostRegion::CN, "CN"}, Build{HostRegion::EN, "EN"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
