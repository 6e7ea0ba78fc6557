// The game-centre entry (once a day of the month) and the more-games and
// privacy buttons, which call the host's screens directly.
#include "ad_test_scene.hpp"

#include "ads/kemra_script.hpp"
#include "ads/store_buttons.hpp"
#include "platform/host/device.hpp"
#include "platform/store/key_value_store.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using namespace platform;

// One visit to the scene with the game-centre entry. Its services and saved day are in place
// before the script is added, and the frame at the end lets the script decide whether its buttons
// show.
struct KemraEntry {
    KemraEntry(AdScene& s, int savedDay, LocalDate today, std::shared_ptr<KeyValueStore> saved = nullptr)
        : scene(s) {
        // A store handed in replaces the fresh one, so a second visit reads what the first one
        // saved.
        if (saved) store = std::move(saved);
        // Pins the date, so the result does not depend on the day the test runs.
        device->pinDate(today);
        s.engine.setService<Device>(device);
        s.engine.setService<KeyValueStore>(store);
        // 0 means write nothing. With a fresh store that is a player who never entered; with a
        // store handed in, its saved day stays as it was.
        if (savedDay) store->setInt(kemraDayKey, savedDay);
        auto o = std::make_unique<SceneObject>("GameCentre");
        root = s.engine.addRoot(std::move(o));
        btn1 = root->createChild("btn1");
        btn2 = root->createChild("btn2");
        layer = root->createChild("dialog");
        // The dialog starts closed, so finding it open later proves that clickbtn opened it.
        layer->setActive(false);
        kemra = &root->add<KemraScript>();
        kemra->btn1 = btn1;
        kemra->btn2 = btn2;
        kemra->gamecenterLayer = layer;
        s.frames(1);
    }
    AdScene& scene;
    std::shared_ptr<Device> device = std::make_shared<Device>();
    std::shared_ptr<KeyValueStore> store = std::make_shared<KeyValueStore>();
    SceneObject* root = nullptr;
    SceneObject* btn1 = nullptr;
    SceneObject* btn2 = nullptr;
    SceneObject* layer = nullptr;
    KemraScript* kemra = nullptr;
};

TEST(KemraScript, TheButtonShowsOnAnotherDayOfTheMonthOnly) {
    struct Case {
        int saved;
        LocalDate today;
        bool shown;
    };
    // Only the day number is kept, so 5 saved in June still hides the button on 5 September, while
    // 5 against the 4th shows it.
    const Case cases[] = {
        {0, {2024, 6, 1}, true},  // never entered
        {5, {2024, 6, 4}, true},  // another day
        {5, {2024, 6, 5}, false}, // the same day
        {5, {2024, 9, 5}, false}, // the 5th of a later month too
    };
    for (const Case& c : cases) {
        // Labels a failure with both days in one number: saved 5 and today the 4th give 504.
        SCOPED_TRACE(c.saved * 100 + c.today.day);
        AdScene s;
        KemraEntry k(s, c.saved, c.today);
        EXPECT_EQ(k.btn1->activeSelf(), c.shown);
        // The script logs the day it read, which is 0 when nothing was saved.
        EXPECT_TRUE(s.hasLine("=======recourdday:" + std::to_string(c.saved)));
    }
}

TEST(KemraScript, ASuccessfulEntryHidesTheButtonsForTheRestOfTheDay) {
    // Both regions run the same steps; only the toast's language differs.
    for (gnhw region : {gnhw::CN, gnhw::EN}) {
        AdScene s(SceneOptions{.region = region});
        // Saved day 3 against the 14th, so the button has to start visible.
        KemraEntry k(s, 3, {2024, 6, 14});
        ASSERT_TRUE(k.btn1->activeSelf());
        // Two steps: this opens the dialog, and only open() calls the host.
        k.kemra->clickbtn();
        EXPECT_TRUE(k.layer->activeSelf());
        k.kemra->open();
        EXPECT_EQ(s.calls("enterKemraGameCenter"), 1u);
        EXPECT_TRUE(k.btn1->activeSelf()) << "nothing until the host reports success";

        // The host's success report is queued and takes effect in the next frame. It is what hides
        // the buttons, saves day 14 and shows the toast.
        s.host->send("enterKemraGameCenterSucccess");
        s.frames(1);
        EXPECT_TRUE(s.hasLine(" == enter=="));
        EXPECT_FALSE(k.btn1->activeSelf());
        EXPECT_FALSE(k.btn2->activeSelf());
        EXPECT_EQ(k.store->getInt(kemraDayKey), 14);
        const std::string toast = region == gnhw::CN ? "恭喜获得奖励" : "Congratulations, you got a reward!";
        EXPECT_EQ(s.toasts(), std::vector<std::string>{toast});

        // Later the same day the scene comes again.
        KemraEntry again(s, 0, {2024, 6, 14}, k.store);
        // The second visit passes 0 and the first one's store, so the 14 saved above is still
        // there and matches today.
        EXPECT_FALSE(again.btn1->activeSelf());
    }
}

// Adds the button's script before the object joins the engine, then runs a frame so the script can
// hide its object if it should not show. The engine owns the object returned.
template <class T>
SceneObject* buttonWith(AdScene& s) {
    auto o = std::make_unique<SceneObject>("Btn");
    o->add<T>();
    SceneObject* b = s.engine.addRoot(std::move(o));
    s.frames(1);
    return b;
}

TEST(StoreButtons, MoreGamesShowOnlyInADomesticBuildThatHasThemAndIsNoApplication) {
    struct Case {
        gnhw region;
        bool hasMore;
        bool isApplication;
        bool shown;
    };
    // The first row meets all three conditions, and each later row breaks exactly one of them, so
    // no condition can go untested.
    const Case cases[] = {
        {gnhw::CN, true, false, true},
        {gnhw::CN, false, false, false},
        {gnhw::CN, true, true, false},
        {gnhw::EN, true, false, false},
    };
    for (const Case& c : cases) {
        // The callback sets the manager's fields as a scene's data would. It captures the case by
        // value and so does not depend on the loop variable.
        AdScene s(SceneOptions{.region = c.region, .authored = [c](ADManager& m) {
                                   m.hasMore = c.hasMore;
                                   m.isApplication = c.isApplication;
                               }});
        s.frames(1);
        EXPECT_EQ(buttonWith<MoreScript>(s)->activeSelf(), c.shown)
            << static_cast<int>(c.region) << c.hasMore << c.isApplication;
    }
}

TEST(StoreButtons, PrivacyShowsInADomesticBuildOnlyAndBothCallTheHostDirectly) {
    {
        // The inner block ends this scene before the domestic one is built.
        AdScene exported(SceneOptions{.region = gnhw::EN});
        exported.frames(1);
        EXPECT_FALSE(buttonWith<YszcScripte>(exported)->activeSelf());
    }

    AdScene s(SceneOptions{.region = gnhw::CN, .authored = [](ADManager& m) { m.hasMore = true; }});
    s.frames(1);
    SceneObject* privacy = buttonWith<YszcScripte>(s);
    SceneObject* more = buttonWith<MoreScript>(s);
    ASSERT_TRUE(privacy->activeSelf());
    ASSERT_TRUE(more->activeSelf());
    privacy->get<YszcScripte>()->clickMore();
    more->get<MoreScript>()->clickMore();
    // No frame runs between the clicks and this count, so the calls must have been made inside
    // clickMore itself.
    const auto yszc = s.host->callsTo("yszc");
    const auto moreCalls = s.host->callsTo("more");
    ASSERT_EQ(yszc.size(), 1u);
    ASSERT_EQ(moreCalls.size(), 1u);
    EXPECT_EQ(yszc[0].className, "com.game.common.VexelMainActivity");
    // The privacy call carries no arguments.
    EXPECT_TRUE(yszc[0].args.empty());
    EXPECT_TRUE(s.hasLine("==yszc=="));
    EXPECT_TRUE(s.hasLine("==more=="));
}

} // namespace
} // namespace game::testing
