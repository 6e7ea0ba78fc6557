// The rate pop-up of the main scene: a rating lights its stars, opens the
// store page and closes the pop-up, declining just closes it; either way the
// answer is on disk at once and the rate button goes for good.
#include "flow_rig.hpp"

#include "core/menus/menu.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/menus/rate.hpp"
#include "front/main_scene_controller.hpp"
#include "platform/host/url_opener.hpp"
#include "platform/render/image.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace flow_test;
using namespace game;
using platform::SceneObject;

namespace {

constexpr int kStars = 5;
const std::string kStorePage = std::string(kStorePagePrefix) + std::string(kPackageIdentifier);

// The main scene as far as the pop-up needs it: the controller with its rate
// button, "Canvas" with the menu manager, and the pop-up with five stars and
// the same rate button, as the scene's data gives them.
class RateTest : public FlowTest {
protected:
    RateTest() {
        previousOpener_ = platform::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        onScene("MainScene", [this](Roots& roots) { build(roots); });
    }
    ~RateTest() override { platform::setUrlOpener(previousOpener_); }

    void build(Roots& roots) {
        auto cam = camera();
        auto& main = cam->add<MainSceneController>();
        auto canvas = std::make_unique<SceneObject>("Canvas");
        canvas->add<MenuManager>();
        SceneObject* rateBtn = canvas->createChild("Menu")->createChild("RateBtn");
        main.rateBtn = rateBtn;
        SceneObject* popUp = canvas->createChild("PopUps")->createChild("PopUpRate");
        popUp->rect = platform::RectLayout{.anchorMin = {0, 0}, .anchorMax = {1, 1}};
        popUp->add<Menu>();
        addAnimator(*popUp, "popup");
        popUp->add<Rate>().rateBtn = rateBtn;
        popUp->createChild("Dim")->add<platform::Image>();
        SceneObject* holder = popUp->createChild("AnimationHolder")
                                  ->createChild("Body")
                                  ->createChild("ContentHolder")
                                  ->createChild("StarsHolder");
        for (int i = 1; i <= kStars; ++i) {
            SceneObject* bg = holder->createChild("StarBG" + std::to_string(i));
            bg->add<platform::Image>();
            bg->createChild("Star" + std::to_string(i))->add<platform::Image>().setEnabled(false);
        }
        popUp->setActive(false);
        roots.push_back(std::move(cam));
        roots.push_back(std::move(canvas));
    }

    // Enters the main scene and opens the pop-up, as the rate button does.
    Rate& openPopUp() {
        enter("MainScene");
        stepFrames(1);
        MenuManager::ofScene(engine())->ShowPopUpMenu(&popUpObject());
        stepFrames(1); // the pop-up's first frame builds the store address
        return *popUpObject().get<Rate>();
    }

    SceneObject& popUpObject() { return *engine().find("Canvas/PopUps/PopUpRate"); }
    bool popUpOpen() { return popUpObject().get<Menu>()->IsOpen(); }
    bool rateButtonShown() { return engine().find("Canvas/Menu/RateBtn")->activeSelf(); }
    std::vector<int> litStars() {
        std::vector<int> lit;
        for (int i = 1; i <= kStars; ++i)
            if (engine().find("Canvas/PopUps/" + starPath(i))->get<platform::Image>()->enabled())
                lit.push_back(i);
        return lit;
    }
    // What the store file holds now, not what a later save would write.
    nlohmann::json onDisk() {
        std::ifstream file(storeFile());
        return nlohmann::json::parse(file);
    }

    std::vector<std::string> opened;

private:
    platform::UrlOpener previousOpener_;
};

} // namespace

TEST_F(RateTest, ThreeStarsLightThreeOpenTheStoreOnceThenCloseAndHideTheButton) {
    Rate& rate = openPopUp();
    EXPECT_EQ(rate.rateURL, kStorePage);

    rate.RateClicked(3);
    EXPECT_EQ(onDisk()["ints"]["alreadyRated"], 1); // saved before anything else happens
    EXPECT_EQ(Rate::alreadyRated, 1);
    EXPECT_TRUE(rate.rateClicked);
    EXPECT_EQ(litStars(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(opened, std::vector<std::string>{kStorePage});

    rate.RateClicked(5); // a second rating while the first one runs
    EXPECT_EQ(litStars(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(opened.size(), 1u);

    step(0.5f - kFrame);
    EXPECT_TRUE(popUpOpen());
    stepFrames(2);
    EXPECT_FALSE(popUpOpen()); // closing: its animation plays, it is still shown
    EXPECT_TRUE(popUpObject().activeSelf());
    EXPECT_TRUE(rateButtonShown());
    step(0.5f);
    EXPECT_FALSE(rateButtonShown()); // half a second and a frame after the close
    step(1.2f);
    EXPECT_FALSE(popUpObject().activeSelf());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RateTest, AnyNumberOfStarsOpensTheStorePage) {
    struct Case {
        int number;
        std::vector<int> lit;
    };
    const Case cases[] = {{0, {}}, {-2, {}}, {1, {1}}, {5, {1, 2, 3, 4, 5}}, {9, {1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        opened.clear();
        Rate& rate = openPopUp();
        rate.RateClicked(c.number);
        EXPECT_EQ(litStars(), c.lit);
        EXPECT_EQ(opened, std::vector<std::string>{kStorePage});
        step(1.2f);
        EXPECT_FALSE(rateButtonShown());
    }
}

TEST_F(RateTest, DecliningClosesAtOnceAndTheNextStartNeverAsksAgain) {
    Rate& rate = openPopUp();
    rate.NoThanks();
    EXPECT_EQ(onDisk()["ints"]["alreadyRated"], 1);
    EXPECT_FALSE(popUpOpen());
    EXPECT_FALSE(rateButtonShown());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(litStars().empty());
    step(1.2f + kFrame);
    EXPECT_FALSE(popUpObject().activeSelf());

    // The counter says ask, but the answer is remembered.
    store().setInt("appStartedNumber", 6);
    store().save();
    Rate::alreadyRated = 0;
    const int countersBefore = count("appStartedNumber 6");
    enter("MainScene");
    stepFrames(1);
    EXPECT_EQ(Rate::alreadyRated, 1);
    EXPECT_EQ(count("appStartedNumber 6"), countersBefore);
    EXPECT_FALSE(popUpObject().activeSelf());
    EXPECT_FALSE(rateButtonShown());
    EXPECT_EQ(onDisk()["ints"]["appStartedNumber"], 6);
}
