// The oven: only the clock decides the bake, at the ticks the child sees
// on the running hand; the knobs' turns, the heaters' blinking, the hint
// that shows the clock knob once, and the pizza as made brought back under
// the shape of the pizza, then baked.
#include "bake_rig.hpp"

#include "core/game_menager.hpp"
#include "platform/render/texture.hpp"

namespace {

using namespace bake_test;

// Works the oven by calling what its knobs call and by stepping game time, then reads the result
// from the manager's pizza, the scene's objects and the log. The usual order is to set the pizza
// and the hint switch, open the scene, press the clock to a setting, start it and let time pass.
// The order matters: the pizza is laid out as the scene opens, and the start does nothing while
// the clock stands below six. A tick lasts 1.3 seconds, so the moments checked lie just before or
// after a multiple of that.
class Oven : public BakeRig {
protected:
    void openWithoutHints() {
        manager().TutorialEnabledOnBakingScene = false;
        open();
    }
    BakedOption baked() { return manager().pizza.bakedOption; }
    SceneObject& shapeNamed(const char* name) { return at(std::string("Canvas/PanelBaking/") + name); }
    platform::RawImage& rawOf(const char* name) {
        // Goes from the shape to its clipping child and on to the raw image, the nesting that
        // shape() builds in the rig.
        return *shapeNamed(name).child(0)->child(0)->get<platform::RawImage>();
    }
};

struct Bake {
    int clock;
    // The moments must rise, because the test steps by the difference between neighbours.
    std::vector<std::pair<float, BakedOption>> seen; // seconds after the start, bake then
    // The setting times 1.3 seconds: 6 ends at 7.8, 8 at 10.4, 9 at 11.7 and 11 at 14.3.
    float ends;
};

TEST_F(Oven, TheClockAloneDecidesTheBakeAtItsTicks) {
    const BakedOption unset{}, light = BakedOption::light, hard = BakedOption::hard;
    // The bake turns light on the sixth tick, at 7.8 s, and hard on the ninth, at 11.7 s; the
    // samples sit 0.05 s to either side. A clock at 8 stops between the two and stays light, while
    // 9 and 11 pass both.
    for (const Bake& b :
         {Bake{6, {{7.75f, unset}, {7.85f, light}}, 7.8f}, Bake{8, {{7.85f, light}, {11.0f, light}}, 10.4f},
          Bake{9, {{7.75f, unset}, {7.85f, light}, {11.65f, light}, {11.75f, hard}}, 11.7f},
          Bake{11, {{11.75f, hard}, {14.4f, hard}}, 14.3f}}) {
        SCOPED_TRACE(b.clock);
        // The manager's pizza outlives the scene, so the bake left by the row before has to be
        // cleared.
        manager().pizza.bakedOption = unset;
        openWithoutHints();
        // The temperature and the heaters only change what is shown.
        station().ChangeTemperature();
        station().Heaters();
        // Long enough for the two seconds of blinking to finish, so the heaters' knob is free
        // again before the start.
        step(2.1f);
        setClock(b.clock);
        // The log runs on through all the rows, so the count is compared with the one taken just
        // before.
        const int starts = count("Start time");
        station().startTime();
        EXPECT_EQ(count("Start time"), starts + 1);
        EXPECT_FALSE(station().lamp->activeSelf());
        float at = 0;
        for (auto [when, option] : b.seen) {
            // The listed moments count from the start, but step() takes a duration: 7.75 and then
            // 7.85 become steps of 7.75 and 0.1.
            step(when - at);
            at = when;
            EXPECT_EQ(baked(), option) << when << " s";
        }
        step(b.ends + 0.1f - at);
        EXPECT_TRUE(station().forwardBtnBakePanel->activeSelf()) << "the way on, once baked";
        EXPECT_TRUE(station().lamp->activeSelf());
        EXPECT_FALSE(station().tishi1->activeSelf());
        EXPECT_TRUE(station().stopBaking);
        EXPECT_NEAR(station().startTimeBtn->localRotation, 0, 1e-3);
        // The running hand made one step per tick.
        EXPECT_NEAR(std::fmod(-station().timeArrow->localRotation, 360.0f), 30.0f * b.clock, 1e-2);
        // Once per visit: the start button does nothing more.
        station().startTime();
        EXPECT_EQ(count("Start time"), starts + 1);
    }
}

TEST_F(Oven, BelowSixTheStartDoesNothingAndThePizzaStaysUnbaked) {
    openWithoutHints();
    // Five is the highest setting that does not bake, right under the limit of six.
    setClock(5);
    station().startTime();
    // Longer than the longest bake in the test above, 14.3 s, so one that started by mistake would
    // have ended and would show.
    step(20);
    EXPECT_EQ(count("Start time"), 0);
    EXPECT_FALSE(station().timeStarted);
    EXPECT_EQ(baked(), BakedOption{});
    EXPECT_FALSE(station().forwardBtnBakePanel->activeSelf());
    EXPECT_TRUE(station().lamp->activeSelf());
}

TEST_F(Oven, TheClockTextFollowsTheStepsAndTwelvePressesWrapToUnbaked) {
    openWithoutHints();
    std::vector<std::string> words;
    // One press more than a full round, to see that the clock goes on from 0 to 1 after the wrap.
    for (int i = 1; i <= 13; ++i) {
        station().changeTime();
        words.push_back(clockWords());
        if (i == 12) {
            EXPECT_EQ(station().timerSet, 0);
            EXPECT_EQ(station().angle, 0);
            EXPECT_NEAR(station().timerArrowForChange->localRotation, 0, 1e-3) << "back at its start";
        }
    }
    // Without the language table (no language manager here) the texts are the authored English ones.
    const std::string unbaked = "Not baked", light = "Light", hard = "Crispy";
    // Settings 1 to 5 read unbaked, 6 to 8 light and 9 to 11 hard; the last two words belong to
    // settings 0 and 1 after the wrap. The words change at the same settings as the bake itself.
    EXPECT_EQ(words, (std::vector<std::string>{unbaked, unbaked, unbaked, unbaked, unbaked, light, light,
                                               light, hard, hard, hard, unbaked, unbaked}));
    EXPECT_EQ(station().timerSet, 1);
    // The counts fit a line that gives the setting each press starts from: presses 1 and 13 start
    // from 0, and press 12 from 11.
    EXPECT_EQ(count("Timer: 0"), 2);
    EXPECT_EQ(count("Timer: 11"), 1);
}

TEST_F(Oven, TheTemperatureKnobTurnsThroughFiveSettingsAndBack) {
    openWithoutHints();
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        station().ChangeTemperature();
        seen.push_back(station().temperature);
    }
    // The fifth press drops from 250 to 50 and closes the round, which is why the knob's rotation
    // is back at 0 below.
    EXPECT_EQ(seen, (std::vector<int>{100, 150, 200, 250, 50}));
    EXPECT_NEAR(station().temperatureBtn->localRotation, 0, 1e-3);
}

TEST_F(Oven, TheChosenHeaterBlinksTwiceOverTwoSecondsWithItsKnobLocked) {
    openWithoutHints();
    station().Heaters();
    EXPECT_EQ(station().indexOfPoss, 1);
    EXPECT_EQ(count("Blinking started"), 1);
    // The knob points at the second heater's mark, up and to its right.
    EXPECT_NEAR(station().heatersBtn->rotation(), -45, 0.01f);
    auto glowing = [this] { return station().heatersImages[1]->enabled(); };
    std::vector<bool> seen;
    std::vector<bool> locked;
    float elapsed = 0;
    // Each half second is one phase: off, on, off, on. The first four moments fall in the middle
    // of a phase, 1.95 is just before the end, and 2.25 is after it, when the glow is gone and the
    // knob is free.
    for (float t : {0.25f, 0.75f, 1.25f, 1.75f, 1.95f, 2.25f}) {
        step(t - elapsed);
        elapsed = t;
        seen.push_back(glowing());
        locked.push_back(!interactable("Canvas/PanelBaking/HeatersKnob"));
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, true, false}));
    EXPECT_EQ(locked, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_FALSE(station().heatersImages[0]->enabled());

    // The heater chosen last glows while baking.
    setClock(6);
    station().startTime();
    stepFrames(1);
    EXPECT_TRUE(station().heatersImages[1]->enabled());
    EXPECT_FALSE(station().heatersImages[0]->enabled());
    // The knobs are locked in two ways: the heaters' button component is switched off, while for
    // the clock and the temperature the interactable flag is cleared.
    EXPECT_FALSE(at("Canvas/PanelBaking/HeatersKnob").get<platform::Button>()->enabled());
    EXPECT_FALSE(interactable("Canvas/PanelBaking/clock"));
    EXPECT_FALSE(interactable("Canvas/PanelBaking/TemperatureKnob"));
}

TEST_F(Oven, TheBakingHintShowsTheClockKnobOnceASecondAfterTheSceneOpens) {
    open();
    auto* anim = station().bakingTutorial->get<platform::Animator>();
    // 0.9 s and then 1.1 s in all, one moment on each side of the second the hint waits.
    step(0.9f);
    EXPECT_FALSE(anim->isPlaying("action"));
    step(0.2f);
    EXPECT_TRUE(anim->isPlaying("action"));
    EXPECT_TRUE(bakeHint().tutorialPlaying);
    EXPECT_FALSE(interactable("Canvas/PanelBaking/clock")) << "the clock knob waits for the hand";
    EXPECT_FALSE(station().temperatureBtn->activeSelf());
    // Meanwhile the heaters do not blink.
    station().Heaters();
    EXPECT_EQ(count("Blinking started"), 0);
    // The choice still moves on to the second heater; only the blinking is left out.
    EXPECT_EQ(station().indexOfPoss, 1);
    step(2.5f);
    EXPECT_TRUE(anim->isPlaying("def"));
    EXPECT_FALSE(bakeHint().tutorialPlaying);
    EXPECT_TRUE(interactable("Canvas/PanelBaking/clock"));
    EXPECT_TRUE(station().temperatureBtn->activeSelf());
    // Twenty seconds in half-second steps. One long step could miss a second showing that began
    // and ended inside it.
    for (int i = 0; i < 40; ++i) {
        step(0.5f);
        ASSERT_FALSE(anim->isPlaying("action")) << "once per visit, " << i;
    }
}

TEST_F(Oven, WithTheHintsOffForTheVisitTheBakingHintNeverPlays) {
    manager().TutorialEnabledOnBakingScene = false;
    open();
    // Well past the one second after which the hint would have started.
    step(10);
    EXPECT_FALSE(station().tutorialsEnabled);
    EXPECT_FALSE(station().bakingTutorial->get<platform::Animator>()->isPlaying("action"));
    EXPECT_FALSE(bakeHint().tuorialInThisSceneEnabled);
}

TEST_F(Oven, ThePizzaAsMadeComesBackUnderItsShapeAndBakes) {
    Pizza& p = manager().pizza;
    p.shape = Shapes::star;
    auto dough = std::make_shared<Dough>();
    dough->color = {0.8f, 0.9f, 0.5f, 1};
    p.dough = dough;
    manager().ShapeMask = picture("star_made", 16, 16);
    manager().mask = picture("star_mask", 16, 16);
    manager().textura = platform::Texture::create(16, 16);
    Topping egg;
    egg.name = "egg";
    // The egg's picture is large and the ham's below is small, so that both outcomes of the size
    // rule are seen.
    egg.OnPizzaSprite = picture("egg", 40, 40);
    egg.posOnPizza = {0.1f, 0.2f, 0};
    Topping ham;
    ham.name = "ham";
    ham.OnPizzaSprite = picture("ham", 20, 10);
    ham.posOnPizza = {-0.3f, 0.4f, 0};
    Cheese cheese;
    cheese.name = "mozzarella";
    cheese.OnPizzaSprite = picture("mozzarella", 20, 20);
    cheese.posOnPizza = {0.05f, -0.05f, 0};
    p.toppings = {egg, ham};
    p.cheeses = {cheese};
    openWithoutHints();

    EXPECT_FALSE(shapeNamed("circle").activeSelf());
    EXPECT_TRUE(shapeNamed("star").activeSelf());
    EXPECT_EQ(station().pizzaParent.get(), &shapeNamed("star"));
    SceneObject* raw = shapeNamed("star").child(0)->child(0);
    EXPECT_EQ(station().pizza.get(), raw);
    EXPECT_EQ(rawOf("star").texture, manager().textura);
    EXPECT_EQ(rawOf("star").color.g, 0.9f) << "tinted with the dough";
    EXPECT_EQ(shapeNamed("star").get<platform::Image>()->sprite, manager().ShapeMask);
    EXPECT_EQ(shapeNamed("star").child(0)->get<platform::Image>()->sprite, manager().mask);

    // Toppings, then cheeses on top: an egg three times as large, the others
    // 1.4; a small picture doubles or triples its sides.
    ASSERT_EQ(raw->children().size(), 3u);
    struct Seen {
        std::string sprite;
        Vec3 at;
        float scale;
    };
    // The order matters: pieces are compared by index, so this also checks that the cheese comes
    // after both toppings.
    const std::vector<Seen> expected{
        {"egg", egg.posOnPizza, 3}, {"ham", ham.posOnPizza, 1.4f}, {"mozzarella", cheese.posOnPizza, 1.4f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SceneObject* piece = raw->child(i);
        EXPECT_EQ(piece->get<platform::Image>()->sprite->name(), expected[i].sprite);
        EXPECT_NEAR(piece->localPosition().x, expected[i].at.x, 1e-4);
        EXPECT_NEAR(piece->localPosition().y, expected[i].at.y, 1e-4);
        EXPECT_FLOAT_EQ(piece->localScale.x, expected[i].scale);
    }
    EXPECT_EQ(raw->child(0)->rect->sizeDelta, (Vec2{0.25f, 0.25f}))
        << "a large picture keeps the template's size";
    // The ham's picture is 20 by 10 pixels; the width doubled gives 40 and the height tripled
    // gives 30.
    EXPECT_EQ(raw->child(1)->rect->sizeDelta, (Vec2{40, 30}));
    EXPECT_EQ(raw->child(2)->rect->sizeDelta, (Vec2{0.25f, 0.25f})) << "cheeses have no size rule";
    // The scene's own picture got a first copy too; both eggs bake.
    EXPECT_EQ(at("Canvas/PanelBaking/PizzaPicture").children().size(), 3u);
    EXPECT_EQ(station().eggsForBaking.size(), 2u);

    setClock(6);
    station().startTime();
    // Past the sixth tick at 7.8 s, where a clock at six turns light and the pictures change.
    step(8);
    EXPECT_EQ(raw->child(0)->get<platform::Image>()->sprite, station().bakedEggSprite);
    EXPECT_EQ(raw->child(1)->get<platform::Image>()->sprite->name(), "ham");
    EXPECT_EQ(shapeNamed("star").get<platform::Image>()->sprite->name(), "star_baked");
    // The hidden circle changes as well, so the baked pictures go to the whole list of shapes and
    // not just to the one in use.
    EXPECT_EQ(shapeNamed("circle").get<platform::Image>()->sprite->name(), "circle_baked");
}

TEST_F(Oven, SauceStaysAndDarkensWhileAnUnpaintedBaseBecomesTheBakedBase) {
    for (bool sauce : {true, false}) {
        SCOPED_TRACE(sauce);
        manager().pizza.shape = Shapes::circle;
        manager().pizza.putSauceOnPizza = sauce;
        manager().textura = platform::Texture::create(16, 16);
        openWithoutHints();
        setClock(9);
        station().startTime();
        // Just past the sixth tick, at 7.8 s: the pizza is light and has its first baked colour.
        step(8);
        // With sauce the painted texture must still be there, without it the texture must have
        // been replaced; comparing the result with the flag covers both.
        EXPECT_EQ(rawOf("circle").texture == manager().textura, sauce);
        EXPECT_EQ(rawOf("circle").color, station().afterBake);
        // Twelve seconds in all, past the ninth tick at 11.7 s, so the second, darker colour and
        // picture are due.
        step(4);
        EXPECT_EQ(rawOf("circle").texture == manager().textura, sauce);
        EXPECT_EQ(rawOf("circle").color, station().MoreBaked);
        EXPECT_EQ(shapeNamed("circle").get<platform::Image>()->sprite->name(), "circle_well_baked");
    }
}

TEST_F(Oven, BackFromTheOvenGoesToTheToppingsAndFromTheShelfOpensTheOvenAgain) {
    openWithoutHints();
    station().Back();
    // The scene is changed by the time a frame has passed, so its name is read only after one.
    stepFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "CheesesAndToppings");
    openWithoutHints();
    station().ChangeToSeasonsPanel();
    station().Back();
    stepFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "BakeAndSeasonings");
    stepFrames(1);
    // The scene's name is the same for the oven and the shelf. The open oven panel and the clock
    // ready to start again are what show that the station began anew.
    EXPECT_TRUE(station().panelBaking->activeSelf());
    EXPECT_TRUE(station().timerstartEnabled);
}

} // namespace
