// The small behaviours scenes use to bring ads: InertEnable, ADGGType,
// showiconzidon, showads, showad1, and the task checklist.
#include "ad_test_scene.hpp"

#include "ads/ad_ggtype.hpp"
#include "ads/delay_triggers.hpp"
#include "ads/inert_enable.hpp"
#include "ads/showiconzidon.hpp"
#include "ads/shown_wording.hpp"
#include "ads/task_panel.hpp"
#include "ads/tishilist.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::SceneObject;

template <class T>
T& addWith(AdScene& s, const std::string& name, SceneObject*& object, bool active = true) {
    // The active flag is set before the object joins the engine, so a component on an inactive
    // object isn't enabled until the test switches it on. The returned reference survives the move
    // because only ownership changes hands, not the object's address.
    auto o = std::make_unique<SceneObject>(name);
    o->setActive(active);
    T& c = o->add<T>();
    object = s.engine.addRoot(std::move(o));
    return c;
}

// Level 4 keeps no interval, so every request that gets through shows.
SceneOptions noInterval(int startAdtime) {
    return {.hostLevel = 4, .authored = [startAdtime](ADManager& m) { m.startAdtime = startAdtime; }};
}

TEST(InertEnable, FromTheStartAdtimeThEnablingOnEachOneAsks) {
    AdScene s(noInterval(3));
    s.frames(1);
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    addWith<InertEnable>(s, "PopA", a, false);
    addWith<InertEnable>(s, "PopB", b, false);
    std::vector<std::size_t> shown;
    // The two objects share one counter, so the enablings count 1 to 5 across both: PopA takes 1,
    // 3 and 5, PopB takes 2 and 4. With startAdtime 3 the first two ask for nothing and the third
    // is the first to show. Switching off again after each turn makes the next setActive(true) a
    // real enabling.
    for (SceneObject* o : {a, b, a, b, a}) {
        o->setActive(true);
        shown.push_back(s.calls("showInsert"));
        o->setActive(false);
    }
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 0, 1, 2, 3}));
    EXPECT_EQ(InertEnable::intime, 5);
    EXPECT_TRUE(s.hasLine("PopA==onenable1"));
    EXPECT_TRUE(s.hasLine("PopB==onenable4"));
}

TEST(InertEnable, DelayedCheckRunsAfterDelaytimeOfGameTime) {
    AdScene s(noInterval(1));
    s.frames(1);
    SceneObject* o = nullptr;
    InertEnable& ie = addWith<InertEnable>(s, "Pop", o, false);
    // Must be set while the object is still inactive, since enabling it is what starts the wait.
    ie.isdelay = true;
    o->setActive(true);
    s.frames(5); // 1.25 s
    EXPECT_EQ(s.calls("showInsert"), 0u);
    EXPECT_FALSE(s.hasLine("Pop==onenable1"));
    // The sixth frame brings the total to 1.5 s, and both the log line and the request appear only
    // then. With startAdtime 1 the very first enabling is enough to ask.
    s.frames(1);
    EXPECT_EQ(s.calls("showInsert"), 1u);
    EXPECT_TRUE(s.hasLine("Pop==onenable1"));
}

struct GGTypeCase {
    std::optional<int> hostLevel;
    bool staysVisible;
};

// Found by GoogleTest through the type's namespace, so a failing case prints its level rather than
// raw bytes.
void PrintTo(const GGTypeCase& c, std::ostream* os) {
    *os << "host level " << (c.hostLevel ? std::to_string(*c.hostLevel) : "none");
}

class ADGGTypeHides : public ::testing::TestWithParam<GGTypeCase> {};

TEST_P(ADGGTypeHides, ItsObjectWhenAdsAreOff) {
    AdScene s({.hostLevel = GetParam().hostLevel});
    SceneObject* o = nullptr;
    addWith<ADGGType>(s, "AdButton", o);
    EXPECT_TRUE(o->activeSelf()); // not before its short wait
    s.frames(1);
    EXPECT_EQ(o->activeSelf(), GetParam().staysVisible);
}

// A host that fails to answer counts the same as level 0: the object is hidden. Level 1 is enough
// to keep it.
INSTANTIATE_TEST_SUITE_P(Levels, ADGGTypeHides,
                         ::testing::Values(GGTypeCase{std::nullopt, false}, GGTypeCase{0, false},
                                           GGTypeCase{1, true}));

TEST(Showiconzidon, AsksForTheIconAfterTheSplashThenEveryPeriodOfRealTime) {
    AdScene s({.authored = [](ADManager& m) { m.hasMore = true; }});
    SceneObject* o = nullptr;
    showiconzidon& icon = addWith<showiconzidon>(s, "Icon", o);
    // The period in seconds. It is set before the first frame, as are the three values passed on
    // to the host.
    icon.time2 = 5;
    icon.x = 12;
    icon.y = 34;
    icon.s = 56;
    s.frames(10); // 2.5 s after the first frame
    EXPECT_EQ(s.calls("showNative"), 0u);
    s.frames(1);
    ASSERT_EQ(s.calls("showNative"), 1u);
    EXPECT_EQ(s.host->callsTo("showNative")[0].args, (std::vector<platform::HostArg>{12, 34, 56}));
    // Game time stands still from here, yet the next request still comes after 20 frames of 0.25
    // s, which is the 5 s of time2. Nineteen frames make 4.75 s and must not be enough.
    s.engine.time().setTimeScale(0);
    s.frames(19);
    EXPECT_EQ(s.calls("showNative"), 1u);
    s.frames(1);
    EXPECT_EQ(s.calls("showNative"), 2u);
}

// The manager's hasMore is left at its default here. Forty frames are 10 s, well beyond the 2.75 s
// at which the test above saw its first request, so silence means the request was held back and
// not merely late.
TEST(Showiconzidon, NothingWithoutMoreGames) {
    AdScene s;
    SceneObject* o = nullptr;
    addWith<showiconzidon>(s, "Icon", o).time2 = 1;
    s.frames(40);
    EXPECT_EQ(s.calls("showNative"), 0u);
}

TEST(DelayTriggers, SetTheLogOnlyCountdown) {
    AdScene s;
    SceneObject* o = nullptr;
    addWith<showads>(s, "A", o);
    // Checked without running a frame: adding the object is enough to set the countdown. The
    // second trigger then overwrites the first one's 1.5 with 1.0 instead of adding to it.
    EXPECT_FLOAT_EQ(s.ads->insertdelay3, 1.5f);
    addWith<showad1>(s, "B", o);
    EXPECT_FLOAT_EQ(s.ads->insertdelay3, 1.0f);
    // Four frames are exactly the 1.0 s left, so the countdown ends once, with a log line and no
    // interstitial.
    s.frames(4);
    EXPECT_EQ(s.countLine("==================="), 1u);
    EXPECT_EQ(s.calls("showInsert"), 0u);
}

// Stands in for the real panel and counts how often it was asked to open.
struct CountingPanel : TaskPanel {
    int shown = 0;
    void showtishi() override { ++shown; }
};

// A scene with a six-line checklist and a counting panel. The panel is registered before the list
// joins the engine, and one frame is run so the list has started before a test ticks it.
struct Checklist {
    AdScene scene;
    std::shared_ptr<CountingPanel> panel = std::make_shared<CountingPanel>();
    tishilist* list = nullptr;
    std::vector<platform::Text*> labels;

    Checklist() {
        scene.engine.setService<TaskPanel>(panel);
        auto o = std::make_unique<SceneObject>("Tasks");
        tishilist& l = o->add<tishilist>();
        for (int i = 0; i < 6; ++i) {
            SceneObject* line = o->createChild("Line" + std::to_string(i));
            platform::Text& t = line->add<platform::Text>();
            t.text = "task";
            labels.push_back(&t);
            // Position in texts is the index tishiover takes, so labels and texts must be filled
            // in the same order.
            l.texts.emplace_back(&t);
        }
        scene.engine.addRoot(std::move(o));
        list = &l;
        scene.frames(1);
    }
};

TEST(Tishilist, TicksItsLinesAndBecomesTheInstance) {
    Checklist c;
    EXPECT_EQ(tishilist::instance.get(), c.list);
    c.list->tishiover(0);
    c.list->tishiover(5);
    // Six lines have indices 0 to 5, so 6 and -1 are just outside either end and must change
    // nothing.
    c.list->tishiover(6);
    c.list->tishiover(-1);
    EXPECT_EQ(c.labels[0]->text, "已完成");
    EXPECT_EQ(c.labels[5]->text, "已完成");
    EXPECT_EQ(c.labels[1]->text, "task");
    // Four calls were made and the panel stayed shut: it is the line with index 2 that opens it,
    // not the number of ticks.
    EXPECT_EQ(c.panel->shown, 0);
}

TEST(Tishilist, ThirdTickOpensThePanelOnceWithinFiveSeconds) {
    Checklist c;
    c.list->tishiover(2);
    EXPECT_EQ(c.panel->shown, 1);
    EXPECT_TRUE(c.list->istan);
    // Twelve frames are 3 s, inside the five-second hold, so the repeated tick opens nothing. It
    // doesn't prolong the hold either: eight more frames reach 5 s from the first tick and istan
    // is cleared.
    c.scene.frames(12);
    c.list->tishiover(2);
    EXPECT_EQ(c.panel->shown, 1);
    c.scene.frames(8); // 5 s since the first
    EXPECT_FALSE(c.list->istan);
    c.list->tishiover(2);
    EXPECT_EQ(c.panel->shown, 2);
}

// The lines stand for the table's labels: they say what the label says until
// ticked, are hidden with it, and a tick reads as the language shows it.
struct EnglishWording : ShownWording {
    // Translates the one finished mark and returns other text unchanged, so a label copied to a
    // line reads the same.
    std::string shown(const std::string& chinese) const override { return chinese == "已完成" ? "Done" : chinese; }
};

TEST(Tishilist, LinesRepeatTheirLabelsUntilTickedAndTicksShowInTheShownLanguage) {
    Checklist c;
    c.scene.engine.setService<ShownWording>(std::make_shared<EnglishWording>());
    auto table = std::make_unique<SceneObject>("Table");
    std::vector<platform::Text*> names;
    for (int i = 0; i < 3; ++i) {
        platform::Text& t = table->createChild("Label" + std::to_string(i))->add<platform::Text>();
        t.text = "ingredient " + std::to_string(i);
        names.push_back(&t);
        c.list->names.emplace_back(&t);
    }
    c.scene.engine.addRoot(std::move(table));
    names[2]->object().setActive(false);
    c.scene.frames(1);
    EXPECT_EQ(c.labels[0]->text, "ingredient 0");
    EXPECT_TRUE(c.labels[1]->object().activeSelf());
    EXPECT_FALSE(c.labels[2]->object().activeSelf()) << "its label is hidden";
    EXPECT_EQ(c.labels[3]->text, "task") << "no label to repeat";

    c.list->tishiover(0);
    names[0]->text = "changed";
    names[1]->text = "renamed";
    names[2]->object().setActive(true);
    c.scene.frames(1);
    EXPECT_EQ(c.labels[0]->text, "Done") << "a ticked line keeps its tick";
    EXPECT_EQ(c.labels[1]->text, "renamed");
    EXPECT_TRUE(c.labels[2]->object().activeSelf());
}

TEST(Tishilist, MissingLabelDoesNothing) {
    Checklist c;
    // Leaves indices 0 and 1, so the line that would open the panel is gone. The tick must stop
    // before the panel and before istan is set.
    c.list->texts.resize(2);
    c.list->tishiover(2);
    EXPECT_EQ(c.panel->shown, 0);
    EXPECT_FALSE(c.list->istan);
}

} // namespace
} // namespace game::testing
