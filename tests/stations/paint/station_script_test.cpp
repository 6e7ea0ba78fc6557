// The painting station end to end: the built `pizza` plays scripts from
// tests/scripts/paint/ headless, making a shaped base at the dough station
// first (the main scene is the dough tests' one-button fixture), and the
// frames it shoots are read back.
#include "platform/host/picture_decoder.hpp"
#include "stations/dough/station_data.hpp"
#include "support/pizza_run.hpp"
#include "support/printed_object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Rgb {
    int r, g, b;
};

bool sauceRed(Rgb c) {
    return c.r > 150 && c.g < 90 && c.b < 90;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

class PaintStation : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-paint-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        data = dough_test::stationData(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Outcome {
        int code = -1;
        std::vector<json> prints;
        std::string log;
    };

    Outcome play(const std::string& script) {
        std::vector<std::string> args{
            "--script", std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/paint/" + script,
            "--data",   data.string(),
            "--size",   "1080x1920"};
        pizza_test::Outcome ran = pizza_test::runPizza(dir, args);
        return {ran.code, pizza_test::printedJson(ran.out), ran.err};
    }

    Rgb pixel(const std::string& shot, int x, int y) {
        const std::string bytes = pizza_test::slurp(dir / shot);
        auto decoded = platform::decodePicture(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 4096);
        EXPECT_TRUE(decoded.ok) << shot << ": " << decoded.error;
        if (!decoded.ok) return {};
        const std::uint8_t* p =
            decoded.image.rgba.data() + (static_cast<std::size_t>(y) * decoded.image.width + x) * 4;
        return {p[0], p[1], p[2]};
    }

    static json component(const json& printed, const std::string& type) {
        return pizza_test::componentOf(printed, type);
    }
    static float y(const json& printed) { return printed.at("position")[1].get<float>(); }

    fs::path dir, data;
};

TEST_F(PaintStation, AChildZigZagsTheBowlOverAHeartAndTheNextSceneShowsTheSauce) {
    Outcome r = play("zigzag_heart.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 11u);
    EXPECT_EQ(count(r.log, "Stavljen sos"), 1u) << "one stroke, recorded when the finger lifted";
    EXPECT_EQ(count(r.log, "warning"), 0u) << r.log;

    const json& opened = r.prints[0];
    EXPECT_EQ(opened.at("pizza").at("shape"), "heart");
    EXPECT_FALSE(opened.at("pizza").at("putSauceOnPizza").get<bool>());
    EXPECT_FALSE(opened.at("controller").at("btnPaintPressed").get<bool>());
    EXPECT_EQ(opened.at("controller").at("CanvasMachine"), "Canvas/heart/Clip/CanvasMachine");

    // The first movement arms and leaves the bowl where it was; the next moves it.
    const json home = {0.0f, 330.0f / 192, 0.0f};
    EXPECT_EQ(r.prints[1].at("position"), home);
    EXPECT_TRUE(component(r.prints[1], "bowlWithSaucePaint").at("draging").get<bool>());
    EXPECT_NE(r.prints[2].at("position"), home);
    EXPECT_TRUE(r.prints[3].at("activeSelf").get<bool>()) << "the stream over the plate";
    // A finger far above: the bowl stays at the height of "topy".
    EXPECT_FLOAT_EQ(y(r.prints[4]), y(r.prints[5]));
    EXPECT_FALSE(r.prints[6].at("activeSelf").get<bool>()) << "no stream once let go";
    EXPECT_FALSE(component(r.prints[7], "bowlWithSaucePaint").at("draging").get<bool>());
    EXPECT_NEAR(y(r.prints[7]), 330.0f / 192, 0.01f) << "home again, to the eye";

    EXPECT_TRUE(r.prints[8].at("pizza").at("putSauceOnPizza").get<bool>());
    EXPECT_TRUE(r.prints[8].at("controller").at("btnPaintPressed").get<bool>());
    const json& next = r.prints[9];
    EXPECT_EQ(next.at("scene"), "CheesesAndToppings");
    EXPECT_TRUE(next.at("pizza").at("putSauceOnPizza").get<bool>());

    // Points of the zig-zag: bare before, sauce after, and sauce in the
    // next scene's smaller display (650 for 700 design pixels, 30 higher).
    struct Point {
        int x, y, nextX, nextY;
    };
    for (const Point p : {Point{460, 920, 466, 901}, Point{660, 960, 651, 939}, Point{560, 1020, 559, 994}}) {
        EXPECT_FALSE(sauceRed(pixel("paint_heart_before.png", p.x, p.y))) << p.x << "," << p.y;
        EXPECT_TRUE(sauceRed(pixel("paint_heart_after.png", p.x, p.y))) << p.x << "," << p.y;
        EXPECT_TRUE(sauceRed(pixel("paint_heart_next_scene.png", p.nextX, p.nextY))) << p.x << "," << p.y;
    }

    // So does the bake scene's display in the oven (364 for 700, centred 105 down).
    EXPECT_TRUE(sauceRed(pixel("paint_heart_bake.png", 498, 982)));

    // The delivered pizza carries the same layer: the first point, found
    // through the box the layer covers on the screen (the canvas was 700
    // pixels from 190, 730).
    const json& delivered = r.prints[10];
    EXPECT_TRUE(delivered.at("activeInHierarchy").get<bool>());
    const json box = delivered.at("screenRect");
    const float u = (460 - 190) / 700.0f, v = (920 - 730) / 700.0f;
    const int x = static_cast<int>(box.at("left").get<float>() + u * box.at("width").get<float>());
    const int yy = static_cast<int>(box.at("top").get<float>() + v * box.at("height").get<float>());
    EXPECT_TRUE(sauceRed(pixel("paint_heart_delivered.png", x, yy))) << x << "," << yy;
}

TEST_F(PaintStation, AVisitWithoutPaintingHandsOnTheBareStarAndAPauseSendsTheBowlHome) {
    Outcome r = play("no_paint_star.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 6u);
    EXPECT_EQ(count(r.log, "Stavljen sos"), 0u);
    EXPECT_EQ(r.prints[0].at("pizza").at("shape"), "star");
    // The finger alone over the base painted nothing.
    EXPECT_EQ(component(r.prints[1], "PaintSurface").at("strokes"), 0);
    EXPECT_FALSE(component(r.prints[1], "PaintSurface").at("drawEnabled").get<bool>());
    // Paused mid-drag: home at once, upright (as wide as it is), no stream.
    EXPECT_NE(r.prints[2].at("position"), r.prints[3].at("position"));
    EXPECT_FLOAT_EQ(y(r.prints[3]), 330.0f / 192);
    EXPECT_FLOAT_EQ(r.prints[3].at("screenRect").at("width").get<float>(), 480.0f);
    EXPECT_FALSE(component(r.prints[3], "bowlWithSaucePaint").at("draging").get<bool>());
    EXPECT_FALSE(r.prints[4].at("activeSelf").get<bool>());
    const json& next = r.prints[5];
    EXPECT_EQ(next.at("scene"), "CheesesAndToppings");
    EXPECT_FALSE(next.at("pizza").at("putSauceOnPizza").get<bool>());
    EXPECT_FALSE(sauceRed(pixel("paint_star_next_scene.png", 540, 1050)));
}

TEST_F(PaintStation, SaucePouredOutsideTheStarCountsButNeverShows) {
    Outcome r = play("outside_star.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 4u);
    EXPECT_EQ(count(r.log, "Stavljen sos"), 2u) << "the corner, then the star itself";
    EXPECT_TRUE(r.prints[1].at("pizza").at("putSauceOnPizza").get<bool>());
    EXPECT_TRUE(r.prints[2].at("pizza").at("putSauceOnPizza").get<bool>());
    // The corner stroke's pixels show the plate and the cloth as before.
    for (auto [x, y] : {std::pair{215, 1405}, {260, 1405}, {300, 1405}, {230, 1340}}) {
        const Rgb before = pixel("paint_outside_before.png", x, y),
                  after = pixel("paint_outside_after.png", x, y);
        EXPECT_EQ(before.r, after.r) << x << "," << y;
        EXPECT_EQ(before.g, after.g) << x << "," << y;
        EXPECT_EQ(before.b, after.b) << x << "," << y;
        EXPECT_FALSE(sauceRed(after)) << x << "," << y;
    }
    // In the next scene, the same corner of the layer (650 for 700, 30 higher).
    for (auto [x, y] : {std::pair{238, 1352}, {280, 1352}, {317, 1352}})
        EXPECT_FALSE(sauceRed(pixel("paint_outside_next_scene.png", x, y))) << x << "," << y;
    // Nor on the delivered pizza, found through the box its layer covers
    // (the canvas was 700 pixels from 190, 730); the very corner is past
    // the plate there, over the red scooter.
    const json box = r.prints[3].at("screenRect");
    for (auto [x, y] : {std::pair{260, 1405}, {300, 1405}, {230, 1340}}) {
        const int dx =
            static_cast<int>(box.at("left").get<float>() + (x - 190) / 700.0f * box.at("width").get<float>());
        const int dy =
            static_cast<int>(box.at("top").get<float>() + (y - 730) / 700.0f * box.at("height").get<float>());
        EXPECT_FALSE(sauceRed(pixel("paint_outside_delivered.png", dx, dy))) << dx << "," << dy;
    }
}

} // namespace
