// The parent gate: what leaves the game (an address, a host screen, a
// rating) waits for a sum in words to be answered; a right answer lets it
// go, a wrong one, the close button or the back key drops it.
#include "flow_rig.hpp"

#include "ads/ad_manager.hpp"
#include "core/menus/menu.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/menus/rate.hpp"
#include "core/young/gate_question.hpp"
#include "core/young/parent_area.hpp"
#include "core/young/parent_gate.hpp"
#include "core/young/parent_gate_pop_up.hpp"
#include "core/young/young_players.hpp"
#include "platform/core/template.hpp"
#include "platform/host/scripted_host.hpp"
#include "platform/host/url_opener.hpp"
#include "platform/render/text.hpp"

#include <set>

using namespace flow_test;
using namespace game;
using platform::SceneObject;

namespace {

TEST(GateQuestion, NumbersAndSumsInWords) {
    struct Case {
        int n;
        const char* english;
        const char* chinese;
    };
    // One and nine are the ends of the range that has words; zero and ten lie just past it and
    // must give an empty string in both languages.
    for (const Case& c : {Case{1, "one", "一"}, Case{5, "five", "五"}, Case{9, "nine", "九"}, Case{0, "", ""},
                          Case{10, "", ""}}) {
        EXPECT_EQ(numberInWords(c.n, false), c.english) << c.n;
        EXPECT_EQ(numberInWords(c.n, true), c.chinese) << c.n;
    }
    GateQuestion q;
    q.left = 7;
    q.right = 5;
    EXPECT_EQ(gateQuestionText(q, false), "What is seven plus five?");
    EXPECT_EQ(gateQuestionText(q, true), "七加五等于几？");
}

TEST(GateQuestion, ThreeDistinctNearAnswersOneRightAndTheQuestionsVary) {
    std::mt19937 random(7);
    std::set<std::pair<int, int>> sums;
    std::set<int> rightPlaces;
    for (int i = 0; i < 200; ++i) {
        GateQuestion q = drawGateQuestion(random);
        // Both addends lie in 2 to 9, which leaves 8 x 8 = 64 ordered pairs, so the check for more
        // than 30 below asks for about half of them.
        ASSERT_GE(q.left, 2);
        ASSERT_LE(q.left, 9);
        ASSERT_GE(q.right, 2);
        ASSERT_LE(q.right, 9);
        // rightAnswer is a place in the answers, from 0 to 2, not the number itself: for 7 + 5
        // with answers 11, 12, 13 it is 1.
        ASSERT_EQ(q.answers[static_cast<std::size_t>(q.rightAnswer)], q.sum());
        std::set<int> distinct(q.answers.begin(), q.answers.end());
        ASSERT_EQ(distinct.size(), 3u);
        for (int a : q.answers)
            ASSERT_LE(std::abs(a - q.sum()), 2); // no far-off answer gives the right one away
        sums.insert({q.left, q.right});
        rightPlaces.insert(q.rightAnswer);
    }
    EXPECT_GT(sums.size(), 30u);
    EXPECT_EQ(rightPlaces.size(), 3u); // the right answer is on every button in turn
}

// The pop-up as the template gives it: a question label and three answer labels.
class PopUpTemplate : public platform::TemplateLibrary {
public:
    // The labels are added in the order of the answers, so Answer0 belongs to answer 0. Tests look
    // the labels up by these names, so renaming one here breaks label().
    PopUpTemplate() {
        auto root = std::make_shared<SceneObject>("PopUpParentGate");
        auto& view = root->add<ParentGatePopUp>();
        view.questionLabel = root->createChild("Question");
        view.questionLabel->add<platform::Text>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* label = root->createChild("Answer" + std::to_string(i));
            label->add<platform::Text>();
            view.answerLabels.emplace_back(label);
        }
        templ_ = {ParentGate::kPopUpTemplate, root};
    }
    // The name asked for is ignored and the parent gate pop-up is given for any request, so this
    // library fits only scenes that need no other template.
    platform::TemplateRef get(const std::string&) override { return templ_; }

private:
    platform::TemplateRef templ_;
};

class ParentGateTest : public FlowTest {
protected:
    ParentGateTest() {
        // The opener in use is kept so that the destructor can put it back. The new one captures
        // this fixture and must not be called after the fixture is gone.
        previousOpener_ = platform::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine().setService<platform::TemplateLibrary>(std::make_shared<PopUpTemplate>());
        setYoungPlayers(engine(), true);
        engine().setService<ParentGate>(std::make_shared<ParentGate>(engine(), 11));
        // The builder has to be registered before enter() asks for the scene. Canvas/PopUps is the
        // place where popUp() looks for the pop-up.
        onScene("MainScene", [](Roots& roots) {
            auto canvas = std::make_unique<SceneObject>("Canvas");
            canvas->createChild("PopUps");
            roots.push_back(camera());
            roots.push_back(std::move(canvas));
        });
        enter("MainScene");
        stepFrames(1);
    }
    ~ParentGateTest() override { platform::setUrlOpener(previousOpener_); }

    ParentGate& gate() { return *ParentGate::of(engine()); }
    // The result may be null, which popUpShown() checks for and label() does not, so a test
    // asserts popUpShown() before it reads a label.
    SceneObject* popUp() { return engine().find("Canvas/PopUps/PopUpParentGate"); }
    bool popUpShown() { return popUp() && popUp()->activeInHierarchy(); }
    std::string label(const std::string& name) { return popUp()->find(name)->get<platform::Text>()->text; }
    // Gives the place of the nth wrong answer, counting from 0. The counter moves only on wrong
    // places: with the right answer at 1, nth 0 gives 0 and nth 1 skips the right one and gives 2.
    // There are two wrong answers, so a larger nth gives -1.
    int wrongAnswer(int nth) {
        for (int i = 0, seen = 0; i < 3; ++i)
            if (i != gate().question().rightAnswer && seen++ == nth) return i;
        return -1;
    }

    const std::string page = "https://example.com/privacy";
    std::vector<std::string> opened;

private:
    platform::UrlOpener previousOpener_;
};

TEST_F(ParentGateTest, AnAddressOpensOnlyAfterTheRightAnswer) {
    // The caller is told true although the address is still waiting, so this result does not say
    // whether the page was opened.
    EXPECT_TRUE(platform::openUrl(page));
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(gate().asking());
    ASSERT_TRUE(popUpShown());
    EXPECT_EQ(label("Question"), gate().questionText());
    const GateQuestion& q = gate().question();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(label("Answer" + std::to_string(i)),
                  std::to_string(q.answers[static_cast<std::size_t>(i)]));
    EXPECT_EQ(count("parent gate shown: address " + page), 1);

    // The answer goes in through the pop-up's own handler, not straight to the gate as in the
    // tests below. What is passed is the place of the answer, not its number.
    popUp()->get<ParentGatePopUp>()->Answer(q.rightAnswer);
    EXPECT_EQ(opened, std::vector<std::string>{page});
    EXPECT_FALSE(gate().asking());
    EXPECT_FALSE(popUpShown());
    EXPECT_EQ(count("parent gate passed: address " + page), 1);

    platform::openUrl(page); // the next address asks again
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(gate().asking());
}

TEST_F(ParentGateTest, WrongAnswersCloseAndBackKeyOpenNothing) {
    struct Case {
        const char* what;
        std::function<void()> refuse;
    };
    // The refusals run one after another on the same gate, so a row also shows that the one before
    // it left the gate able to ask again.
    const std::vector<Case> cases{
        {"first wrong answer", [this] { gate().answer(wrongAnswer(0)); }},
        {"second wrong answer", [this] { gate().answer(wrongAnswer(1)); }},
        {"the close button", [this] { popUp()->get<ParentGatePopUp>()->Close(); }},
        {"the back key",
         [this] {
             input().backKey();
             stepFrames(1);
             input().backKeyUp();
             stepFrames(1);
         }},
        {"the scene going", [this] { enter("MainScene"); }},
    };
    for (const Case& c : cases) {
        platform::openUrl(page);
        ASSERT_TRUE(gate().asking()) << c.what;
        c.refuse();
        EXPECT_FALSE(gate().asking()) << c.what;
        EXPECT_FALSE(popUpShown()) << c.what;
        stepFrames(2);
        EXPECT_TRUE(opened.empty()) << c.what;
    }
    // Five rows ask once each. Two end as wrong answers and three as closed: the close button, the
    // back key and the change of scene.
    EXPECT_EQ(count("parent gate shown: address " + page), 5);
    EXPECT_EQ(count("parent gate refused: address " + page + " (wrong answer)"), 2);
    EXPECT_EQ(count("parent gate refused: address " + page + " (closed)"), 3);
    EXPECT_EQ(count("parent gate passed: address " + page), 0);
}

TEST_F(ParentGateTest, HostScreensThatLeaveTheGameWaitForTheGateAndOthersDoNot) {
    platform::ScriptedHost host;
    host.setAnswer("more");
    host.setAnswer("showBanner");
    host.setLeavingMethods({"more"});
    EXPECT_TRUE(host.callStatic("Activity", "showBanner", {}).ok);
    // A held call still reports ok; that it has not reached the host shows only in the empty list
    // of calls.
    EXPECT_TRUE(host.callStatic("Activity", "more", {}).ok);
    EXPECT_EQ(host.callsTo("showBanner").size(), 1u);
    EXPECT_TRUE(host.callsTo("more").empty());
    EXPECT_EQ(count("parent gate shown: host more"), 1);
    gate().answer(gate().question().rightAnswer);
    EXPECT_EQ(host.callsTo("more").size(), 1u);
}

TEST_F(ParentGateTest, WhileHeldOpenEverythingGoesAtOnceAndASecondAskReplacesTheFirst) {
    // Requests pass without a question until release(). Without that release the two addresses
    // below would go straight out and none would be replaced.
    gate().holdOpen();
    platform::openUrl(page);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(gate().asking());
    gate().release();

    platform::openUrl("https://example.com/first");
    // The second request takes the place of the first, which is refused and not queued. The right
    // answer then opens only the second, so the list ends with page twice: once from the time the
    // gate was held open and once from here.
    platform::openUrl(page);
    EXPECT_EQ(count("parent gate refused: address https://example.com/first (another question)"), 1);
    gate().answer(gate().question().rightAnswer);
    EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
}

TEST_F(ParentGateTest, ARatingCountsOnlyOnceAGrownUpHasAnswered) {
    SceneObject* popUp = engine().find("Canvas/PopUps")->createChild("PopUpRate");
    Rate& rate = popUp->add<Rate>();
    // The pop-up builds its store address in its first frame, and the address is compared below.
    stepFrames(1);
    rate.RateClicked(4);
    EXPECT_EQ(Rate::alreadyRated, 0);
    EXPECT_FALSE(rate.rateClicked);
    EXPECT_EQ(count("parent gate shown: rating"), 1);
    gate().answer(wrongAnswer(0));
    EXPECT_EQ(Rate::alreadyRated, 0);
    EXPECT_TRUE(opened.empty());

    // The refused rating left rateClicked false, so the same pop-up can take a second try.
    rate.RateClicked(4);
    gate().answer(gate().question().rightAnswer);
    EXPECT_EQ(Rate::alreadyRated, 1);
    EXPECT_TRUE(rate.rateClicked);
    // The store page opened inside the passed rating does not ask again.
    EXPECT_EQ(opened, std::vector<std::string>{rate.rateURL});
    EXPECT_EQ(count("parent gate shown: address " + rate.rateURL), 0);
}

TEST_F(ParentGateTest, TheParentAreaOpensBehindTheGateAndKeepsItOpen) {
    SceneObject* areaObject = engine().find("Canvas/PopUps")->createChild("PopUpParentArea");
    ParentArea& area = areaObject->add<ParentArea>();
    SceneObject* mark = areaObject->createChild("On");
    area.noInterstitialsMark = mark;
    areaObject->setActive(false);

    area.Open();
    EXPECT_FALSE(areaObject->activeSelf());
    gate().answer(wrongAnswer(0));
    EXPECT_FALSE(areaObject->activeSelf());

    area.Open();
    gate().answer(gate().question().rightAnswer);
    EXPECT_TRUE(areaObject->activeSelf());
    EXPECT_TRUE(gate().open());
    platform::openUrl(page); // the rating's store page, from inside the area
    EXPECT_EQ(opened.size(), 1u);

    EXPECT_FALSE(mark->activeSelf());
    // The flag, the mark and the stored number have to change together. Switching back must write
    // 0 over the stored 1, not just clear the flag.
    area.SwitchInterstitials();
    EXPECT_TRUE(ADManager::noInterstitials);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(store().getInt(kNoInterstitialsKey), 1);
    area.SwitchInterstitials();
    EXPECT_FALSE(ADManager::noInterstitials);
    EXPECT_EQ(store().getInt(kNoInterstitialsKey), 0);

    // Closing the area ends the time the gate is held open, so the next address waits and the list
    // stays at one.
    area.Close();
    EXPECT_FALSE(gate().open());
    platform::openUrl(page);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(gate().asking());
}

// The switch off: no gate, and the grown-up button leaves play.
TEST_F(FlowTest, WithTheSwitchOffNothingIsGated) {
    std::vector<std::string> opened;
    auto previous = platform::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_FALSE(youngPlayers(engine()));
    EXPECT_EQ(ParentGate::of(engine()), nullptr);
    platform::openUrl("https://example.com");
    EXPECT_EQ(opened.size(), 1u);
    // The opener captures the local list by reference, so it has to be replaced before the test
    // returns.
    platform::setUrlOpener(previous);
}

} // namespace
