/*
 * Checks how controller files and controller fields fail, and that the messages lead to the
 * mistake. The first test loads broken fixtures through the library and catches LoadError, the
 * second goes through the Animator's described field, where failures arrive as FieldError, and the
 * third hands JSON text straight to the reader without any file.
 */
#include "anim_fixture.hpp"

#include "platform/anim/controller_reader.hpp"

using namespace animtest;

TEST_F(AnimTest, BadControllersNameTheFileAndThePlace) {
    struct Case {
        const char* name;
        std::vector<const char*> parts;
    };
    const Case cases[] = {
        {"bad_transition_state", {"transitions[1]", "'to'", "unknown state 'Clsoed'"}},
        {"bad_operation", {"state 'TransitionShow'", "events[0]", "unknown operation 'GoNextScen'"}},
        {"bad_field", {"state 'Open'", "tracks[0]", "component 'Tint' has no field 'colour'"}},
        {"bad_value", {"state 'Open'", "tracks[0]", "keys[1]", "colour"}},
        // 2000 nested lists: keeping such a value would copy it down the stack.
        {"bad_deep_value", {"state 'Open'", "tracks[0]", "keys[1]", "'value' nests deeper than 32 levels"}},
        {"bad_component", {"state 'Open'", "tracks[0]", "unknown component type 'Imagee'"}},
        {"bad_flag", {"transitions[0]", "conditions[0]", "unknown flag 'isOpen'"}},
        {"bad_key_time", {"state 'A'", "tracks[0]", "keys[0]", "outside the clip"}},
        {"bad_argument", {"state 'A'", "events[0]", "'GoNextScene' takes no argument"}},
        {"bad_typo_key", {"state 'A'", "unknown key 'lenght'"}},
        {"malformed", {"malformed.json:3:", "malformed JSON"}},
        // Past what a double holds: the parser's own exception once escaped the reader.
        {"bad_huge_number", {"bad_huge_number.json: malformed JSON", "number overflow"}},
    };
    // An empty message means nothing was thrown, so the assertion below reports that the fixture
    // loaded. An exception of another type is not caught here and fails the test.
    for (const Case& c : cases) {
        std::string message;
        try {
            controller(c.name);
        } catch (const LoadError& e) {
            message = e.what();
        }
        ASSERT_FALSE(message.empty()) << c.name << " loaded";
        std::string file = kFixtures + "/" + c.name + ".json";
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to begin with the full path.
        EXPECT_EQ(message.rfind(file, 0), 0u) << message;
        for (const char* part : c.parts)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

TEST_F(AnimTest, ControllerFieldReadsThroughTheLibraryAndAddsTheScenesPlace) {
    const ClassInfo* info = ClassRegistry::global().find("Animator");
    ASSERT_NE(info, nullptr);
    const FieldInfo* field = info->field("controller");
    ASSERT_NE(field, nullptr);
    Animator a;
    LoadContext ctx(&engine, "scenes/MainScene.json");
    // The field gets only a name; the library that resolves it is reached through the engine held
    // by the context. The animator itself belongs to no object here.
    field->read(a, Value("panel"), ctx);
    ASSERT_TRUE(a.controller());
    EXPECT_EQ(a.controller(), controller("panel")); // one shared copy
    EXPECT_EQ(field->write(a), Value("panel"));

    auto messageOf = [&](const Value& v) {
        try {
            field->read(a, v, ctx);
        } catch (const FieldError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_NE(messageOf("nothing_here").find("unknown animation 'nothing_here'"), std::string::npos);
    // This path leads back to the real panel fixture, so the refusal is about the form of the name
    // and not about a missing file.
    EXPECT_NE(messageOf("../fixtures/panel").find("unknown animation"), std::string::npos);
    // A controller that exists but is broken must keep the reader's file and place when it comes
    // out as a FieldError.
    EXPECT_NE(messageOf("bad_operation").find("bad_operation.json: state 'TransitionShow'"),
              std::string::npos);
    EXPECT_NE(messageOf(3).find("named by its file name"), std::string::npos);
    // Null is a valid value that clears the controller, unlike the number above.
    field->read(a, Value(nullptr), ctx);
    EXPECT_FALSE(a.controller());
}

TEST_F(AnimTest, ReaderChecksConditionsAgainstTheFlagsKinds) {
    auto errorOf = [](const char* json) {
        try {
            readAnimationController(Value::parse(json), "t", "t.json", nullptr);
        } catch (const LoadError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // The text stops inside the first transition, which is still open. Each case supplies the rest
    // of that transition and then closes the transition, the list and the whole document, so all
    // errors belong to transitions[0].
    const std::string head = R"({"parameters": {"B": false, "N": 0, "T": "trigger"}, "defaultState": "A",
        "states": {"A": {"length": 1}, "C": {"length": 1}}, "transitions": [{"from": "A", "to": "C", )";
    struct Case {
        const char* rest;
        const char* error; // empty: loads
    };
    const Case cases[] = {
        {R"("conditions": [{"flag": "B", "equals": true}]}]})", ""},
        {R"("conditions": [{"flag": "B", "greater": 1}]}]})", "tested with 'equals'"},
        {R"("conditions": [{"flag": "N", "less": 2}, {"flag": "T"}]}]})", ""},
        {R"("conditions": [{"flag": "N", "equals": 1.5}]}]})", "whole number"},
        {R"("conditions": [{"flag": "N", "equals": 1, "less": 4}]}]})", "one of"},
        {R"("conditions": [{"flag": "T", "equals": true}]}]})", "condition by itself"},
        {R"("exitTime": 0.5, "duration": 0.25}]})", "'duration' is 0"},
        {R"("duration": 0}]})", "needs 'conditions' or an 'exitTime'"},
    };
    for (const Case& c : cases) {
        std::string e = errorOf((head + c.rest).c_str());
        if (*c.error == 0)
            EXPECT_EQ(e, "") << c.rest;
        else
            EXPECT_NE(e.find(std::string("t.json: transitions[0]")), std::string::npos) << e;
        // For cases that load, both strings are empty and find returns 0, so this check holds for
        // them too.
        EXPECT_NE(e.find(c.error), std::string::npos) << c.rest << " -> " << e;
    }
}
