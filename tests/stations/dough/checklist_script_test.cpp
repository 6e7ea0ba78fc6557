// The task checklist on the dough station, played by the built `pizza`:
// the lines repeat the table's labels, ticks show in the build's language
// (the translation table's "Done" in an export build) and the third tick
// brings the game manager's task panel, which goes again by itself.
#include "station_data.hpp"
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

struct Played {
    int code = -1;
    std::vector<json> prints;
    std::string log;
};

class DoughChecklist : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-checklist-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        data = dough_test::stationData(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Played play(const std::string& region) {
        std::vector<std::string> args{
            "--script", std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/dough/checklist.txt",
            "--data",   data.string(),
            "--prefs",  (dir / "prefs.json").string(),
            "--region", region};
        pizza_test::Outcome ran = pizza_test::runPizza(dir, args);
        return {ran.code, pizza_test::printedJson(ran.out), ran.err};
    }

    static std::string text(const json& printed) {
        return pizza_test::componentOf(printed, "Text").at("text").get<std::string>();
    }
    static bool active(const json& printed) { return printed.at("activeInHierarchy").get<bool>(); }

    fs::path dir, data;
};

TEST_F(DoughChecklist, TicksEachIngredientAndTheThirdBringsThePanelInEitherBuild) {
    const struct {
        const char* region;
        const char* done;
        const char* first; // the classic dough's first ingredient on the table
    } builds[] = {{"CN", "已完成", "面粉"}, {"EN", "Done", "flour"}};
    for (const auto& b : builds) {
        SCOPED_TRACE(b.region);
        Played r = play(b.region);
        ASSERT_EQ(r.code, 0) << r.log;
        ASSERT_EQ(r.prints.size(), 6u);
        EXPECT_EQ(text(r.prints[0]), b.first);
        EXPECT_EQ(text(r.prints[1]), b.done);
        EXPECT_TRUE(active(r.prints[2])) << "the third tick shows the task panel";
        EXPECT_EQ(text(r.prints[3]), b.done);
        EXPECT_NE(text(r.prints[4]), b.done) << "the fourth is not in yet";
        EXPECT_TRUE(active(r.prints[4]));
        EXPECT_FALSE(active(r.prints[5])) << "the panel goes by itself";
    }
}

} // namespace
