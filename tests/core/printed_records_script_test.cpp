// `print state` through the built `pizza` (tests/scripts/core/printed_records.txt):
// the pizza being made, once its dough is chosen, prints that dough with
// every field of its catalogue entry, and both pizzas carry the fields the
// game keeps only as authored.
#include "support/pizza_run.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A catalogue entry as written against its printed form: pictures and
// numbers as they were, ingredient kinds by name, colours as floats.
void expectPrintedAsWritten(const json& written, const json& printed, const std::string& where) {
    ASSERT_TRUE(printed.is_object()) << where;
    for (auto& [key, value] : written.items()) {
        SCOPED_TRACE(where + "." + key);
        ASSERT_TRUE(printed.contains(key));
        if (key == "ing_Type") {
            EXPECT_EQ(printed[key], value == 1 ? "sauce" : "dough");
        } else if (key == "ingridients") {
            ASSERT_EQ(printed[key].size(), value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                expectPrintedAsWritten(value[i], printed[key][i], key + "[" + std::to_string(i) + "]");
        } else if (key == "color") {
            ASSERT_EQ(printed[key].size(), value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                EXPECT_NEAR(printed[key][i].get<double>(), value[i].get<double>(), 1e-6);
        } else {
            EXPECT_EQ(printed[key], value);
        }
    }
}

} // namespace

TEST(PrintedRecords, TheChosenDoughShowsEveryFieldOfItsCatalogueEntry) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    const fs::path dir = fs::temp_directory_path() / ("pizza-records-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    pizza_test::Outcome r = pizza_test::runGameScript(dir, "core/printed_records.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<json> printed = pizza_test::printedJson(r.out);
    ASSERT_EQ(printed.size(), 1u) << r.out;
    const json& pizza = printed[0]["pizza"];
    const json& ordered = printed[0]["ordered"];

    // The keys scripts read keep their values and types.
    EXPECT_EQ(pizza["dough"]["name"], ordered["dough"]["name"]);
    EXPECT_EQ(pizza["shape"], "0");
    EXPECT_EQ(pizza["bakedOption"], "0");
    EXPECT_EQ(pizza["putSauceOnPizza"], false);
    EXPECT_TRUE(ordered["shape"].is_string());
    for (const char* list : {"cheeses", "toppings", "seasoning"}) {
        EXPECT_TRUE(pizza[list].is_array()) << list;
        EXPECT_TRUE(ordered[list].is_array()) << list;
    }

    // Authored only, printed all the same.
    for (const json* p : {&pizza, &ordered})
        for (const char* key : {"pizzaShape", "sauceOnPizza"})
            EXPECT_TRUE(p->contains(key)) << key;

    std::ifstream in(std::string(PIZZA_SOURCE_DIR) + "/data/catalogues/Doughs.json");
    const json doughs = json::parse(in);
    const json* entry = nullptr;
    for (const json& d : doughs["testa"])
        if (d["name"] == pizza["dough"]["name"]) entry = &d;
    ASSERT_NE(entry, nullptr) << pizza["dough"];
    ASSERT_TRUE(entry->contains("DoughText"));
    ASSERT_TRUE(entry->at("ingridients").at(0).contains("index"));
    expectPrintedAsWritten(*entry, pizza["dough"], "dough");
    fs::remove_all(dir);
}
