// The menu manager: pop-ups opened and closed through their animation flag,
// the back key of the main scene, the rate counter at its start and the
// scene changes its buttons make.
#include "flow_rig.hpp"

#include "ads/ad_manager.hpp"
#include "core/menus/menu.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/menus/rate.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/class_info.hpp"
#include "platform/render/image.hpp"
#include "platform/render/text.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace flow_test;
using namespace game;
using platform::SceneObject;

namespace {

// "Canvas" with its menu manager and the pop-ups the main scene carries.
class MenuTest : public FlowTest {
protected:
    // The same canvas is registered for five scenes. "CheesesAndToppings" is not in the list: the
    // scene change test ends one case there and reads only the name of the active scene.
    MenuTest() {
        for (const char* scene :
             {"MainScene", "MakeDough", "MakeSauce", "PaintWithSauce", "checkOrderAndDeliverPizza"})
            onScene(scene, [this](Roots& roots) { build(roots); });
    }

    // Object names matter here: popUp() and the label checks find everything by path,
    // "Canvas/PopUps/<name>" and below. Moving the canvas into roots at the end moves only the
    // owning pointer, so the references taken before stay valid.
    void build(Roots& roots) {
        roots.push_back(camera());
        auto canvas = std::make_unique<SceneObject>("Canvas");
        auto& menus = canvas->add<MenuManager>();
        SceneObject* popUps = canvas->createChild("PopUps");
        for (const char* name :
             {"PopUpMessage", "PopUpBackToHome", "PopUpRate", "PopUpInterstitial", "exitpopup"}) {
            SceneObject* p = popUps->createChild(name);
            // The anchors span the whole parent but the offset is (5, 5) on purpose. The first
            // test expects (0, 0) after the first show, which would prove nothing if the offset
            // started at zero.
            p->rect =
                platform::RectLayout{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {5, 5}};
            p->add<Menu>();
            addAnimator(*p, "popup");
            p->createChild("Dim")->add<platform::Image>();
            p->createChild("AnimationHolder");
            p->setActive(false);
        }
        SceneObject* body = popUps->find("PopUpMessage/AnimationHolder")->createChild("Body");
        body->createChild("HeaderHolder")->createChild("TextHeader")->add<platform::Text>();
        body->createChild("ContentHolder")
            ->createChild("TextBG")
            ->createChild("TextMessage")
            ->add<platform::Text>();
        // The loop above has just hidden this pop-up like the others. It is switched on again so
        // that a test finding it inactive shows that the manager's start hid it.
        SceneObject* exitPopUp = popUps->find("exitpopup");
        exitPopUp->setActive(true); // hidden at the start through disabledObjects
        menus.disabledObjects = {exitPopUp};
        roots.push_back(std::move(canvas));
    }

    // Once this returns, the manager's start has run: the exit pop-up is hidden and the rate
    // counter has been handled. Tests rely on both.
    void enterMain() {
        enter("MainScene");
        stepFrames(1);
    }
    // Each scene entered gets a canvas and manager of its own, so menus() and popUp() look them up
    // at each call. A reference kept across a scene change would belong to the old scene.
    MenuManager& menus() { return *MenuManager::ofScene(engine()); }
    SceneObject& popUp(const std::string& name) { return *engine().find("Canvas/PopUps/" + name); }
    // Open is the menu's flag, not visibility. While the close animation plays, a pop-up is no
    // longer open but its object is still active, so tests check the two apart.
    bool isOpen(const std::string& name) { return popUp(name).get<Menu>()->IsOpen(); }
    void back() { // a press and release
        // Both key events are sent before the single frame is stepped, so the press must be
        // noticed even though the key is already up by then.
        input().backKey();
        input().backKeyUp();
        stepFrames(1);
    }
};

} // namespace

TEST_F(MenuTest, APopUpOpensByItsFlagAndHidesWhenItsCloseAnimationHasHadItsTime) {
    enterMain();
    SceneObject& rate = popUp("PopUpRate");
    menus().ShowPopUpMenu(&rate);
    EXPECT_TRUE(rate.activeSelf());
    EXPECT_TRUE(isOpen("PopUpRate"));
    EXPECT_EQ(menus().currentPopUpMenu.get(), rate.get<Menu>());
    // Shown for the first time just now, the menu fills its anchors.
    EXPECT_EQ(rate.rect->anchoredPosition, (platform::Vec2{0, 0}));
    EXPECT_EQ(rate.rect->sizeDelta, (platform::Vec2{0, 0}));
    // The flag changes at once, but the animator needs a frame to move to the state that follows
    // from it.
    stepFrames(1);
    EXPECT_EQ(rate.get<platform::Animator>()->currentState(), "Open");

    menus().ClosePopUpMenu(&rate);
    EXPECT_FALSE(isOpen("PopUpRate"));
    // These steps bracket the closing time: at 1.2 s less one frame the pop-up must still be
    // there, and two frames later, at 1.2 s plus one frame, it must be gone.
    step(1.2f - kFrame);
    EXPECT_TRUE(rate.activeSelf());
    EXPECT_EQ(rate.get<platform::Animator>()->currentState(), "Close");
    stepFrames(2);
    EXPECT_FALSE(rate.activeSelf());
}

TEST_F(MenuTest, BackKeyWithTheRatePopUpOpenClosesOnlyThatOne) {
    enterMain();
    menus().ShowPopUpMenu(&popUp("PopUpRate"));
    back();
    // Lines are counted whole. This press logs both "ESC" and "ESC pop"; if "ESC" also matched the
    // longer line, the count here would be 2.
    EXPECT_EQ(count("ESC"), 1);
    EXPECT_EQ(count("ESC pop"), 1);
    EXPECT_EQ(count("ESC ESC"), 0);
    EXPECT_FALSE(isOpen("PopUpRate"));
    EXPECT_FALSE(popUp("exitpopup").activeSelf());
    // 1.3 s outlasts the 1.2 s close animation, after which the object is hidden.
    step(1.3f);
    EXPECT_FALSE(popUp("PopUpRate").activeSelf());
}

TEST_F(MenuTest, BackKeyTwiceTwoSecondsApartOpensAndClosesTheExitPopUp) {
    enterMain();
    EXPECT_FALSE(popUp("exitpopup").activeSelf());
    back();
    EXPECT_TRUE(popUp("exitpopup").activeSelf());
    EXPECT_TRUE(isOpen("exitpopup"));
    EXPECT_EQ(count("ESC ESC"), 1);
    // Two seconds get past the 1.5 s in which the key is ignored after a press; otherwise the
    // second press would be lost.
    step(2);
    back();
    EXPECT_EQ(count("ESC"), 2);
    // "ESC ESC" is logged when the key opens the exit pop-up, not when it closes it, so the second
    // press leaves the count at 1.
    EXPECT_EQ(count("ESC ESC"), 1);
    EXPECT_EQ(count("ESC pop"), 0); // the exit pop-up is not one of those the key closes first
    EXPECT_FALSE(isOpen("exitpopup"));
    step(1.3f);
    EXPECT_FALSE(popUp("exitpopup").activeSelf());
}

TEST_F(MenuTest, BackKeyIsDeafForOneAndAHalfSecondsAfterAPress) {
    enterMain();
    back();
    step(1.0f);
    back(); // ignored: the exit pop-up stays open
    EXPECT_EQ(count("ESC"), 1);
    EXPECT_TRUE(menus().pressed);
    // 1.0 s and 0.5 s, plus the frame of the ignored press, complete the 1.5 s counted from the
    // first press. Had the ignored press restarted the wait, pressed would still be true here.
    step(0.5f);
    EXPECT_FALSE(menus().pressed);
    back();
    EXPECT_EQ(count("ESC"), 2);
    EXPECT_FALSE(isOpen("exitpopup"));
}

TEST_F(MenuTest, BackKeyHeldDownActsAgainEveryOneAndAHalfSeconds) {
    enterMain();
    input().backKey();
    stepFrames(1);
    EXPECT_EQ(count("ESC"), 1);
    EXPECT_TRUE(isOpen("exitpopup"));
    // The wait is bracketed again: 1.4 s after the first handling nothing new happens, and 0.2 s
    // more, about 1.6 s in all, passes the 1.5 s mark.
    step(1.4f);
    EXPECT_EQ(count("ESC"), 1);
    step(0.2f); // still held once the press has been handled: it acts again
    EXPECT_EQ(count("ESC"), 2);
    EXPECT_FALSE(isOpen("exitpopup"));
    input().backKeyUp();
    // Longer than another full wait, so a key still taken as held would have logged a third "ESC"
    // by now.
    step(2);
    EXPECT_EQ(count("ESC"), 2);
}

TEST_F(MenuTest, BackKeyDoesNothingOutsideTheMainScene) {
    enter("MakeDough");
    stepFrames(1);
    // MakeDough carries the same canvas and pop-ups as the main scene, so only the scene itself
    // can account for the key doing nothing.
    back();
    EXPECT_EQ(count("ESC"), 0);
    EXPECT_FALSE(popUp("exitpopup").activeSelf()); // still hidden at the start there
}

TEST_F(MenuTest, MainSceneStartCountsTowardsTheRatePopUp) {
    struct Case {
        const char* name;
        std::optional<int> alreadyRated, appStartedNumber;
        const char* logs; // nullptr: no counter line
        bool rateShown;
        std::optional<int> storedAfter;
    };
    // The start reads the count without raising it: 5 stays 5, and a missing count is logged as 0
    // but not stored. A count of 6 shows the pop-up and goes back to 0. With alreadyRated at 1 the
    // count is neither logged nor reset, so 6 stays 6.
    const Case cases[] = {
        {"sixth start asks", std::nullopt, 6, "appStartedNumber 6", true, 0},
        {"fifth start waits", std::nullopt, 5, "appStartedNumber 5", false, 5},
        {"first start ever", std::nullopt, std::nullopt, "appStartedNumber 0", false, std::nullopt},
        {"rated already", 1, 6, nullptr, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an emptied store, saved to disk before the scene is entered.
        // Without the save, the file read at the end could still hold values from the case before.
        store().deleteAll();
        if (c.alreadyRated) store().setInt("alreadyRated", *c.alreadyRated);
        if (c.appStartedNumber) store().setInt("appStartedNumber", *c.appStartedNumber);
        store().save();
        // The log keeps growing through the loop, so only lines from this index on belong to the
        // current case.
        const std::size_t before = lines().size();
        enterMain();

        std::vector<std::string> counter;
        for (std::size_t i = before; i < lines().size(); ++i)
            if (lines()[i].starts_with("appStartedNumber")) counter.push_back(lines()[i]);
        EXPECT_EQ(counter, c.logs ? std::vector<std::string>{c.logs} : std::vector<std::string>{});
        EXPECT_EQ(popUp("PopUpRate").activeSelf(), c.rateShown);
        EXPECT_EQ(menus().ratePopUp.get(), &popUp("PopUpRate"));
        // The value is static and outlives the scene, so each start has to load it again; a
        // missing key reads as 0.
        EXPECT_EQ(Rate::alreadyRated, c.alreadyRated.value_or(0));
        // The reset is on disk at once, not only at the end of the frame.
        std::ifstream file(storeFile());
        auto saved = nlohmann::json::parse(file);
        if (c.storedAfter)
            EXPECT_EQ(saved["ints"]["appStartedNumber"], *c.storedAfter);
        else
            EXPECT_FALSE(saved["ints"].contains("appStartedNumber"));
    }
}

TEST_F(MenuTest, SceneChangesByNameAndByBuildIndex) {
    struct Case {
        const char* from;
        void (MenuManager::*op)();
        const char* to;
    };
    // The first three cases move one scene on or back. In the last two, LoadPrevScene has to end
    // in the scene it started from.
    const Case cases[] = {
        {"MainScene", &MenuManager::LoadNextScene, "MakeDough"},
        {"PaintWithSauce", &MenuManager::LoadNextScene, "CheesesAndToppings"},
        {"MakeSauce", &MenuManager::LoadPrevScene, "MakeDough"},
        {"MainScene", &MenuManager::LoadPrevScene, "MainScene"},
        {"checkOrderAndDeliverPizza", &MenuManager::LoadPrevScene, "checkOrderAndDeliverPizza"},
    };
    for (const Case& c : cases) {
        enter(c.from);
        stepFrames(1);
        (menus().*c.op)();
        stepFrames(1);
        EXPECT_EQ(engine().activeSceneName(), c.to) << "from " << c.from;
    }

    enter("MakeDough");
    stepFrames(1);
    // Both calls are refused: each logs one line and the current scene keeps running. The valid
    // load further down shows that a refusal does not block later changes.
    menus().LoadScene("");
    menus().LoadSceneAsync("NoSuchScene");
    stepFrames(2);
    EXPECT_EQ(engine().activeSceneName(), "MakeDough");
    EXPECT_EQ(count("Can't load scene: Level name to set"), 1);
    EXPECT_EQ(count("Can't load scene: no scene named 'NoSuchScene' in the build list"), 1);
    menus().LoadScene("checkOrderAndDeliverPizza");
    stepFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "checkOrderAndDeliverPizza");
}

TEST_F(MenuTest, MessagePopUpLabelsAndTheOtherDialogs) {
    enterMain();
    auto label = [&](const char* path) {
        return engine()
            .find(std::string("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/") + path)
            ->get<platform::Text>()
            ->text;
    };
    menus().ShowPopUpMessageTitleText("Oops");
    EXPECT_EQ(label("HeaderHolder/TextHeader"), "Oops");
    EXPECT_FALSE(popUp("PopUpMessage").activeSelf()); // the title alone does not show it
    menus().ShowPopUpMessage("Hello", "Pizza time");
    EXPECT_EQ(label("HeaderHolder/TextHeader"), "Hello");
    EXPECT_EQ(label("ContentHolder/TextBG/TextMessage"), "Pizza time");
    EXPECT_TRUE(isOpen("PopUpMessage"));

    SceneObject adObject("ADManager");
    auto& ads = adObject.add<ADManager>();
    // The ad manager is a local object outside the engine, so the test sets the shared instance by
    // hand. It has to be cleared again before adObject goes out of scope.
    ADManager::instance = &ads;
    menus().ShowHomeDialog();
    EXPECT_FLOAT_EQ(ads.insertdelay4, 1.5f);
    EXPECT_TRUE(isOpen("PopUpBackToHome"));
    ADManager::instance.reset();

    menus().ShowStartInterstitial();
    EXPECT_TRUE(isOpen("PopUpInterstitial"));
    // The earlier pop-ups were never closed by the test; currentPopUpMenu follows the one opened
    // last.
    EXPECT_EQ(menus().currentPopUpMenu.get(), popUp("PopUpInterstitial").get<Menu>());
}

// ShowMenu only drops the previous menu's flag, and nothing hides its object afterwards. That
// differs from ClosePopUpMenu, which hides the object once the animation time is over.
TEST_F(MenuTest, ShowMenuClosesThePreviousMenuButLeavesItShown) {
    enterMain();
    menus().ShowMenu(&popUp("PopUpMessage"));
    menus().ShowMenu(&popUp("PopUpRate"));
    EXPECT_TRUE(popUp("PopUpMessage").activeSelf());
    EXPECT_FALSE(isOpen("PopUpMessage"));
    EXPECT_TRUE(isOpen("PopUpRate"));
    menus().CloseMenu(&popUp("PopUpRate"));
    EXPECT_FALSE(popUp("PopUpRate").activeSelf()); // at once, no close animation
}

TEST_F(MenuTest, DataBindingsNameThePopUpByItsPath) {
    enterMain();
    const platform::ClassInfo* info = platform::ClassRegistry::global().find("MenuManager");
    ASSERT_NE(info, nullptr);
    // The path starts below the canvas that holds the manager, whereas popUp() adds
    // "Canvas/PopUps/" and searches from the engine.
    platform::Value path("PopUps/PopUpInterstitial");
    info->operation("ShowPopUpMenu")->call(menus(), &path);
    EXPECT_TRUE(isOpen("PopUpInterstitial"));
    // No frame is stepped before the next check, so the routine must drop the flag as soon as it
    // starts; only hiding the object waits for the animation.
    menus().startRoutine("HidePopUp", path);
    EXPECT_FALSE(isOpen("PopUpInterstitial"));
    step(1.3f);
    EXPECT_FALSE(popUp("PopUpInterstitial").activeSelf());

    // A button inside a pop-up closes it through its own Menu.
    menus().ShowPopUpMenu(&popUp("PopUpRate"));
    popUp("PopUpRate").get<Menu>()->ClosePopUp();
    EXPECT_FALSE(isOpen("PopUpRate"));
}
