// The display language and the translation of a scene: which build shows
// what, the table's columns, the Chinese pictures of the last folder, and
// the scene's canvas translated once after its own first calls.
#include "language_rig.hpp"

#include "platform/core/behaviour.hpp"

#include <gtest/gtest.h>

namespace language_test {
namespace {

using game::gnhw;
using game::LanguageManager;

// One build and one canvas, with what must be seen after translation. The canvas's picture is
// "plate" in every case, and chinesePicture tells whether its twin from the last folder is
// expected instead.
struct Case {
    const char* name;
    gnhw region;
    bool chineseAuthored;
    const char* text; // what the canvas says
    const char* shown;
    bool chinesePicture;
};

TEST(LanguageManager, TranslatesWhereTheDisplayLanguageDiffersFromTheAuthoredOne) {
    // The region gives the display language and chineseAuthored the language of the screens; only
    // when they differ is anything replaced. Text and picture are decided separately: "Unknown"
    // has no row and keeps its words, while the plate beside it is still swapped.
    const Case cases[] = {
        {"English screens, domestic build: Chinese", gnhw::CN, false, "Hello", "你好", true},
        {"a text without a row keeps its words", gnhw::CN, false, "Unknown", "Unknown", true},
        {"English screens, export build: unchanged", gnhw::EN, false, "Hello", "Hello", false},
        {"Chinese screens, domestic build: unchanged", gnhw::CN, true, "你好", "你好", false},
        {"Chinese screens, export build: column 1 found, column 2 shown", gnhw::EN, true, "再见", "Bye",
         true},
        {"Chinese screens, export build, no row: still Chinese", gnhw::EN, true, "没有", "没有", true},
        {"the app edition counts as domestic", gnhw::APP, false, "Bye", "再见", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageRig rig(c.region, c.chineseAuthored);
        SceneObject& canvas = rig.addCanvas(c.text, "plate");
        // Manager and canvas are both new here, so two frames leave time for the manager to start
        // and the canvas to be translated.
        rig.frames(2);
        EXPECT_EQ(LanguageRig::textOf(canvas), c.shown);
        EXPECT_EQ(LanguageRig::pictureOf(canvas), c.chinesePicture ? "chinese/last/plate" : "plate");
    }
}

TEST(LanguageManager, OnlyTheLastFolderCountsAndAPictureWithoutATwinThereKeepsItsOwn) {
    LanguageRig rig(gnhw::CN);
    SceneObject& canvas = rig.addCanvas("Hello", "title"); // its twin is only in the first folder
    rig.frames(2);
    // The first folder holds two pictures and the last one only the plate, so a size of 1 shows
    // that the folders are not merged.
    ASSERT_EQ(rig.manager->spriteArr.size(), 1u);
    EXPECT_EQ(rig.manager->spriteArr[0]->name(), "chinese/last/plate");
    EXPECT_EQ(LanguageRig::pictureOf(canvas), "title");
}

TEST(LanguageManager, TheDisplayLanguageFollowsTheBuildsRegion) {
    {
        // The block ends this rig before the next is built, because the manager is reached through
        // a static instance that both would share.
        LanguageRig domestic(gnhw::CN);
        domestic.frames(1);
        EXPECT_EQ(LanguageManager::getLanguageType(), 1);
        EXPECT_EQ(domestic.manager->languagType, 1);
    }
    LanguageRig exported(gnhw::EN);
    exported.frames(1);
    EXPECT_EQ(LanguageManager::getLanguageType(), 2);
    // languagType has its own numbering: it is 0 for the export build, where getLanguageType()
    // gives 2, though both are 1 for the domestic one.
    EXPECT_EQ(exported.manager->languagType, 0);
    EXPECT_EQ(LanguageManager::getLanguageText("Hello"), "Hello");
}

// Writes its label in its first frame, as a scene controller does.
class WritesAtStart : public platform::Behaviour {
public:
    // Replaces the authored "Hello" during the first calls. A translation made before this would
    // be overwritten and leave "Bye" on the label; one made after it gives "再见".
    void start() override { object().get<Text>()->text = "Bye"; }
    static void describe(ClassBuilder<WritesAtStart>&) {}
};

TEST(LanguageManager, ANewScenesCanvasIsTranslatedOnceAfterItsFirstCalls) {
    LanguageRig rig(gnhw::CN);
    rig.frames(1);
    SceneObject& first = rig.addCanvas("Hello", "plate");
    first.find("Label")->add<WritesAtStart>();
    rig.frames(1);
    EXPECT_EQ(LanguageRig::textOf(first), "再见");
    // The table has a row for this word, so if it stays English, the canvas was not gone through a
    // second time.
    first.find("Label")->get<Text>()->text = "Hello"; // written later by code
    rig.frames(2);
    EXPECT_EQ(LanguageRig::textOf(first), "Hello") << "a canvas is translated once";

    rig.engine.destroy(&first);
    rig.frames(1);
    // The new canvas has the same name as the destroyed one and must still be translated, so
    // "once" holds for each canvas object and not for the name.
    SceneObject& next = rig.addCanvas("Hello", "plate");
    rig.frames(1);
    EXPECT_EQ(LanguageRig::textOf(next), "你好");
}

TEST(LanguageManager, ASecondManagerRemovesItselfAndTheFirstKeepsTheTable) {
    LanguageRig rig(gnhw::CN);
    rig.frames(1);
    auto twin = std::make_unique<SceneObject>("LanguageManager");
    auto& other = twin->add<LanguageManager>();
    // An empty table: had the second manager taken over, the lookup of "Hello" at the end would
    // find no row.
    other.config = std::make_shared<game::LanguageConfig>();
    SceneObject* placed = rig.engine.addRoot(std::move(twin));
    // The Ref turns false when its object is destroyed, so the removal can be checked without
    // touching a raw pointer to an object that is gone.
    Ref<SceneObject> gone(placed);
    rig.frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(LanguageManager::instance.get(), rig.manager);
    EXPECT_EQ(LanguageManager::getLanguageText("Hello"), "你好");
}

} // namespace
} // namespace language_test
