// Bad data stops loading with one LoadError that names the file, the
// object path and the field. Each case copies the fixture data folder,
// adds or replaces a few files, and loads scenes/Bad.json (or the build
// list).
#include "platform/core/engine.hpp"
#include "platform/data/scene_loader.hpp"
#include "test_classes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using namespace platform;
using namespace datatest;
namespace fs = std::filesystem;

namespace {

// Picks the call the test body makes. Scene loads kBad, MissingScene loads a path that its row
// leaves unwritten, and BuildList reads build.json without needing an engine.
enum class Load { Scene, MissingScene, BuildList };

// One row of the table. Rows are brace-initialised by position, so the member order here is part
// of what each row means: a member inserted in the middle would shift the values after it. The
// load value comes last because most rows leave it out and take the default.
struct BadCase {
    // Doubles as the test's name and as part of its temporary folder's name, so it must be unique
    // in the table and made of letters, digits or underscores, as GoogleTest demands of parameter
    // names.
    const char* name;
    // Path inside the copied data folder, mapped to the full text of the file. A path the fixture
    // already has is replaced, another is created. Its parent folder must exist in the fixture,
    // because an ofstream creates files but no directories.
    std::map<std::string, std::string> files;
    // Plain substrings, searched one by one, so their order in the list proves nothing. A row that
    // cares about order joins the parts into one string, as "build.json: object 'scenes[1]': field
    // 'file'" does.
    std::vector<std::string> expected; // each must be in the message
    Load load = Load::Scene;
};

// A scene whose object Room/Table carries one component.
std::string tableWith(const std::string& component) {
    // The text is pasted unchanged between the brackets of "components", so it may hold several
    // components separated by commas, or broken ones. A lone component has index 0, which is why
    // an unknown type is expected at 'components[0].type'. The closing string ends, in order, the
    // component list, Table, Room's children, Room, the root list and the scene.
    return R"({"objects": [{"name": "Room", "children": [{"name": "Table", "components": [)" + component +
           "]}]}]}";
}
// A scene whose object Room has this child.
std::string roomWith(const std::string& child) {
    // The child's text is pasted as it stands, so a row can leave out the name or use a template
    // instead of a plain object. The child is Room's first, hence the expected path 'Room/(object
    // 0)' when it has no name.
    return R"({"objects": [{"name": "Room", "children": [)" + child + "]}]}";
}
// Table gets a Marker ahead of its Everything, so a binding aimed at Room/Table and Marker finds
// its target and the row fails on the one thing it means to break. Rows about a bad target point
// elsewhere: Room exists but has no Marker, and Room/Sofa does not exist.
std::string bindingOnTable(const std::string& binding) {
    // The argument is two list entries in one string: it closes the Marker and leaves Everything
    // open until the binding has been added. The outer brackets come from tableWith.
    return tableWith(R"({"type": "Marker"}, {"type": "Everything", "onDone": [)" + binding + "]}");
}

// A scene whose Room holds Wok, an instance of Pan with this "set".
std::string wokWith(const std::string& set) {
    // The text may be any JSON value, since SetNotAMap passes a list. As a map, its keys are paths
    // below Wok: "" is Wok itself, "Handle" a child by name and "0" a child by index. Handle is
    // the first child, so {"Handle": ..., "0": ...} changes one object twice, which
    // TwoOverridesOfOneObject expects to be refused.
    return roomWith(R"({"template": "Pan", "name": "Wok", "set": )" + set + "}");
}

// Serves three ways: as the key under which a row writes its scene, as the path handed to
// loadScene, and as a fragment expected in the message. Sharing one constant keeps the three in
// step.
const std::string kBad = "scenes/Bad.json";
// The closing quote belongs to the fragment, so a message about an object further down, such as
// 'Room/Table/Leg', does not match by accident.
const std::string kTable = "object 'Room/Table'";
// An instance is reported under its own name, not under that of its template Pan.
// BadKeyOfARenamedInstance checks this for a key written beside "template".
const std::string kWok = "object 'Room/Wok'";
// Marks where blame moves inside a "set". A bad path, or a value that is not an object, is
// reported at the instance, kWok; once the path has led to Handle, a bad key, component or field
// is reported at Handle. The field part keeps the path as written, for example
// 'set["Handle"].Marker.hits'.
const std::string kWokHandle = "object 'Room/Wok/Handle'";

// Builds the table that ValuesIn turns into one test per row. A row should break a single rule and
// keep the rest of its data valid, because loading stops at the first error and a second mistake
// could hide the one under test.
std::vector<BadCase> cases() {
    // When the fault lies in a template or catalogue that the scene pulls in, the message starts
    // with that inner file and goes on to name who needed it. In BadCatalogueField the scene asks
    // for Stale, so catalogues/Stale.json with field 'price' comes first, and after "needed by"
    // stands Bad.json with 'Everything.dough'. Malformed JSON has no object path and gives the
    // line instead: the doubled comma in MalformedJson is on the third line of its text, hence
    // ":3:". DeepArgument nests 2000 brackets against a limit of 32.
    return {
        {"UnknownComponentType",
         {{kBad, tableWith(R"({"type": "Nope"})")}},
         {kBad, kTable, "field 'components[0].type'", "unknown component type 'Nope'"}},
        {"AbstractComponentType",
         {{kBad, tableWith(R"({"type": "Shape"})")}},
         {kBad, kTable, "field 'components[0].type'", "'Shape' is an abstract type"}},
        {"UnknownField",
         {{kBad, tableWith(R"({"type": "Everything", "speedd": 1})")}},
         {kBad, kTable, "field 'Everything.speedd'", "unknown field 'speedd' on Everything"}},
        {"ReadOnlyField",
         {{kBad, tableWith(R"({"type": "Everything", "doubled": 4})")}},
         {kBad, kTable, "field 'Everything.doubled'", "read-only"}},
        {"BadNumber",
         {{kBad, tableWith(R"({"type": "Everything", "count": "lots"})")}},
         {kBad, kTable, "field 'Everything.count'", "wrong value"}},
        {"BadEnumName",
         {{kBad, tableWith(R"({"type": "Everything", "flavour": "Salty"})")}},
         {kBad, kTable, "field 'Everything.flavour'", "unknown flavour 'Salty'"}},
        {"BadVector",
         {{kBad, tableWith(R"({"type": "Everything", "offset": [1]})")}},
         {kBad, kTable, "field 'Everything.offset'", "wrong number of components"}},
        {"BadListElement",
         {{kBad, tableWith(R"({"type": "Everything", "steps": [1, "two"]})")}},
         {kBad, kTable, "field 'Everything.steps'", "wrong value"}},
        {"BadEnabledFlag",
         {{kBad, tableWith(R"({"type": "Everything", "enabled": 1})")}},
         {kBad, kTable, "field 'Everything.enabled'", "true or false"}},
        {"UnknownPicture",
         {{kBad, tableWith(R"({"type": "Everything", "picture": "nope"})")}},
         {kBad, kTable, "field 'Everything.picture'", "unknown picture 'nope'"}},
        {"UnknownTemplateInField",
         {{kBad, tableWith(R"({"type": "Everything", "spawn": "Ghost"})")}},
         {kBad, kTable, "field 'Everything.spawn'", "unknown template 'Ghost'"}},
        {"UnknownTemplateInstance",
         {{kBad, roomWith(R"({"template": "Ghost"})")}},
         {kBad, "object 'Room/Ghost'", "field 'template'", "unknown template 'Ghost'"}},
        {"TemplateNameLeavingTheFolder",
         {{kBad, tableWith(R"({"type": "Everything", "spawn": "../../secret"})")}},
         {kBad, kTable, "field 'Everything.spawn'", "leaves the data folder"}},
        {"TemplateThatNeedsItself",
         {{kBad, tableWith(R"({"type": "Everything", "spawn": "Loop"})")},
          {"templates/Loop.json",
           R"({"name": "Loop", "components": [{"type": "Everything", "spawn": "Loop"}]})"}},
         {"templates/Loop.json", "object 'Loop'", "field 'Everything.spawn'", "needs itself", "needed by ",
          kTable}},
        {"UnknownCatalogue",
         {{kBad, tableWith(R"({"type": "Everything", "dough": "Rye"})")}},
         {kBad, kTable, "field 'Everything.dough'", "unknown catalogue 'Rye'"}},
        {"CatalogueOfAnotherType",
         {{kBad, tableWith(R"({"type": "Everything", "dough": "Tomato"})")}},
         {kBad, kTable, "field 'Everything.dough'", "unknown catalogue 'Tomato'",
          "is a 'Sauce', not a 'Dough'"}},
        {"UnknownObjectPath",
         {{kBad, tableWith(R"({"type": "Everything", "anchor": "Room/Nowhere"})")}},
         {kBad, kTable, "field 'Everything.anchor'", "unknown object path 'Room/Nowhere'"}},
        {"UnknownObjectPathInList",
         {{kBad, tableWith(R"({"type": "Everything", "stops": ["Room", "Room/Chair"]})")}},
         {kBad, kTable, "field 'Everything.stops'", "unknown object path 'Room/Chair'"}},
        {"ReferencedComponentMissing",
         {{kBad, tableWith(R"({"type": "Everything", "marker": "Room"})")}},
         {kBad, kTable, "field 'Everything.marker'", "has no component"}},
        {"UnknownOperation",
         {{kBad, bindingOnTable(R"({"target": "Room/Table", "component": "Marker", "operation": "Fly"})")}},
         {kBad, kTable, "field 'Everything.onDone'", "unknown operation 'Fly' on Marker"}},
        {"UnknownRoutine",
         {{kBad, bindingOnTable(R"({"target": "Room/Table", "component": "Marker", "routine": "dance"})")}},
         {kBad, kTable, "field 'Everything.onDone'", "unknown routine 'dance' on Marker"}},
        {"UnknownBindingComponent",
         {{kBad, bindingOnTable(R"({"target": "Room/Table", "component": "Nope", "operation": "Hit"})")}},
         {kBad, kTable, "field 'Everything.onDone'", "unknown component type 'Nope'"}},
        {"MissingArgument",
         {{kBad, bindingOnTable(R"({"target": "Room/Table", "component": "Marker", "operation": "Add"})")}},
         {kBad, kTable, "field 'Everything.onDone'", "Marker.Add needs an 'argument'"}},
        {"UnexpectedArgument",
         {{kBad,
           bindingOnTable(
               R"({"target": "Room/Table", "component": "Marker", "operation": "Hit", "argument": 1})")}},
         {kBad, kTable, "field 'Everything.onDone'", "Marker.Hit takes no argument"}},
        {"DeepArgument",
         {{kBad, bindingOnTable(R"({"target": "Room/Table", "component": "Marker", "operation": "Add", "argument": )" +
                                std::string(2000, '[') + "1" + std::string(2000, ']') + "}")}},
         {kBad, kTable, "field 'Everything.onDone'", "'argument' nests deeper than 32 levels"}},
        {"BindingWithBothCalls",
         {{kBad,
           bindingOnTable(
               R"({"target": "Room/Table", "component": "Marker", "operation": "Hit", "routine": "tick"})")}},
         {kBad, kTable, "field 'Everything.onDone'", "exactly one"}},
        {"UnknownBindingKey",
         {{kBad, bindingOnTable(
                     R"({"target": "Room/Table", "component": "Marker", "operation": "Hit", "delay": 1})")}},
         {kBad, kTable, "field 'Everything.onDone'", "unknown key 'delay'"}},
        {"BindingTargetPathUnknown",
         {{kBad, bindingOnTable(R"({"target": "Room/Sofa", "component": "Marker", "operation": "Hit"})")}},
         {kBad, kTable, "field 'Everything.onDone'", "binding 0: unknown object path 'Room/Sofa'"}},
        {"BindingTargetLacksComponent",
         {{kBad, bindingOnTable(R"({"target": "Room", "component": "Marker", "operation": "Hit"})")}},
         {kBad, kTable, "field 'Everything.onDone'", "object 'Room' has no Marker"}},
        {"RoutineOnNonBehaviour",
         {{kBad,
           tableWith(
               R"({"type": "Plain"}, {"type": "Everything", "onDone": [{"target": "Room/Table", "component": "Plain", "routine": "idle"}]})")}},
         {kBad, kTable, "field 'Everything.onDone'", "Plain is not a behaviour"}},
        {"UnknownObjectKey",
         {{kBad, roomWith(R"({"name": "Table", "colour": 1})")}},
         {kBad, kTable, "field 'colour'", "unknown key 'colour'"}},
        {"UnknownRectKey",
         {{kBad, roomWith(R"({"name": "Table", "rect": {"anchor": [0, 0]}})")}},
         {kBad, kTable, "field 'rect.anchor'", "unknown key 'anchor'"}},
        {"BadRectValue",
         {{kBad, roomWith(R"({"name": "Table", "rect": {"pivot": "middle"}})")}},
         {kBad, kTable, "field 'rect.pivot'"}},
        {"PositionOnInterfaceObject",
         {{kBad, roomWith(R"({"name": "Table", "rect": {}, "position": [1, 2]})")}},
         {kBad, kTable, "field 'position'", "rect.position"}},
        {"BadScale",
         {{kBad, roomWith(R"({"name": "Table", "scale": 2})")}},
         {kBad, kTable, "field 'scale'", "[x, y]"}},
        {"NamelessObject",
         {{kBad, roomWith(R"({"tag": "Player"})")}},
         {kBad, "object 'Room/(object 0)'", "field 'name'", "needs a name"}},
        {"NameWithSlash",
         {{kBad, roomWith(R"({"name": "Table/Leg"})")}},
         {kBad, "field 'name'", "cannot hold '/'"}},
        {"SurvivingChild",
         {{kBad, roomWith(R"({"name": "Table", "survives": true})")}},
         {kBad, kTable, "field 'survives'", "only a root"}},
        {"InstanceAddingComponents",
         {{kBad, roomWith(R"({"template": "Pan", "name": "Wok", "components": []})")}},
         {kBad, "object 'Room/Wok'", "field 'components'", "template instance"}},
        {"BadKeyOfARenamedInstance",
         {{kBad, roomWith(R"({"template": "Pan", "name": "Wok", "scale": 2})")}},
         {kBad, kWok, "field 'scale'", "[x, y]"}},
        {"SetOnAPlainObject",
         {{kBad, roomWith(R"({"name": "Table", "set": {}})")}},
         {kBad, kTable, "field 'set'", "only a template instance"}},
        {"SetNotAMap",
         {{kBad, wokWith(R"([])")}},
         {kBad, kWok, "field 'set'", "maps paths below the instance"}},
        {"OverrideOfAnUnknownPath",
         {{kBad, wokWith(R"({"Lid": {"active": false}})")}},
         {kBad, kWok, "field 'set[\"Lid\"]'", "no object 'Lid' below the instance root (its children: Handle)"}},
        {"OverrideChildIndexOutOfRange",
         {{kBad, wokWith(R"({"Handle/0": {"active": false}})")}},
         {kBad, kWok, "field 'set[\"Handle/0\"]'", "no object '0' below 'Handle' (it has no children)"}},
        {"OverridePathWithEmptySegment",
         {{kBad, wokWith(R"({"/Handle": {"active": false}})")}},
         {kBad, kWok, "field 'set[\"/Handle\"]'", "single '/'"}},
        {"TwoOverridesOfOneObject",
         {{kBad, wokWith(R"({"Handle": {"active": false}, "0": {"tag": "x"}})")}},
         {kBad, kWok, "field 'set[\"Handle\"]'", "\"0\" names the same object"}},
        {"OverrideNotAnObject",
         {{kBad, wokWith(R"({"Handle": true})")}},
         {kBad, kWok, "field 'set[\"Handle\"]'", "an override is {"}},
        {"OverrideOfAComponentTheObjectLacks",
         {{kBad, wokWith(R"({"Handle": {"Everything": {"count": 1}}})")}},
         {kBad, kWokHandle, "field 'set[\"Handle\"].Everything'", "has no Everything (it carries Marker)"}},
        {"OverrideOfAComponentOfTwo",
         {{kBad, roomWith(R"({"template": "Twins", "name": "Pair", "set": {"": {"Marker": {"hits": 1}}}})")},
          {"templates/Twins.json", R"({"name": "Twins", "components": [{"type": "Marker"}, {"type": "Marker"}]})"}},
         {kBad, "object 'Room/Pair'", "field 'set[\"\"].Marker'", "carries 2 components of type Marker"}},
        {"OverrideOfAnUnknownComponentType",
         {{kBad, wokWith(R"({"Handle": {"Nope": {}}})")}},
         {kBad, kWokHandle, "field 'set[\"Handle\"].Nope'", "unknown key or component type 'Nope'"}},
        {"OverrideComponentNotAnObject",
         {{kBad, wokWith(R"({"Handle": {"Marker": 3}})")}},
         {kBad, kWokHandle, "field 'set[\"Handle\"].Marker'", "{\"field\": value"}},
        {"OverrideOfAnUnknownField",
         {{kBad, wokWith(R"({"": {"Everything": {"speedd": 1}}})")}},
         {kBad, kWok, "field 'set[\"\"].Everything.speedd'", "unknown field 'speedd' on Everything"}},
        {"OverrideWithABadValue",
         {{kBad, wokWith(R"({"Handle": {"Marker": {"hits": "x"}}})")}},
         {kBad, kWokHandle, "field 'set[\"Handle\"].Marker.hits'", "wrong value"}},
        {"OverrideWithAnUnknownReference",
         {{kBad, wokWith(R"({"": {"Everything": {"anchor": "Room/Nowhere"}}})")}},
         {kBad, kWok, "field 'set[\"\"].Everything.anchor'", "unknown object path 'Room/Nowhere'"}},
        {"OverrideWithABadBinding",
         {{kBad,
           wokWith(
               R"({"": {"Everything": {"onDone": [{"target": "Room/Wok", "component": "Marker", "operation": "Hit"}]}}})")}},
         {kBad, kWok, "field 'set[\"\"].Everything.onDone'", "object 'Room/Wok' has no Marker"}},
        {"OverridePlacingTheRoot",
         {{kBad, wokWith(R"({"": {"active": false}})")}},
         {kBad, kWok, "field 'set[\"\"].active'", "beside \"template\""}},
        {"OverridePositionOnInterfaceObject",
         {{kBad, wokWith(R"({"Handle": {"rect": {}, "position": [1, 2]}})")}},
         {kBad, kWokHandle, "field 'set[\"Handle\"].position'", "rect.position"}},
        {"OverrideWithAnUnknownRectKey",
         {{kBad, wokWith(R"({"Handle": {"rect": {"anchor": [0, 0]}}})")}},
         {kBad, kWokHandle, "field 'set[\"Handle\"].rect.anchor'", "unknown key 'anchor'"}},
        {"OverrideRenaming",
         {{kBad, wokWith(R"({"Handle": {"name": "Grip"}})")}},
         {kBad, kWokHandle, "field 'set[\"Handle\"].name'", "keep the template's names"}},
        {"OverrideAddingChildren",
         {{kBad, wokWith(R"({"Handle": {"children": []}})")}},
         {kBad, kWokHandle, "field 'set[\"Handle\"].children'", "cannot add components or children"}},
        {"OverrideMakingASurvivor",
         {{kBad, wokWith(R"({"Handle": {"survives": true}})")}},
         {kBad, kWokHandle, "field 'set[\"Handle\"].survives'", "only the instance itself"}},
        {"BadOverrideInsideATemplate",
         {{kBad, roomWith(R"({"template": "Bent"})")},
          {"templates/Bent.json", R"({"template": "Pan", "name": "Bent", "set": {"Lid": {}}})"}},
         {"templates/Bent.json: object 'Bent': field 'set[\"Lid\"]'", "no object 'Lid'", "needed by ",
          "Bad.json: object 'Room/Bent': field 'template'"}},
        {"UnknownSceneKey",
         {{kBad, R"({"objects": [], "lights": []})"}},
         {kBad, "field 'lights'", "unknown key"}},
        {"MalformedJson",
         {{kBad, "{\n  \"objects\": [\n    {\"name\": \"Room\",, }\n  ]\n}\n"}},
         {kBad + ":3:", "malformed JSON"}},
        {"MissingFile", {}, {"scenes/Missing.json: missing file"}, Load::MissingScene},
        {"ErrorInsideATemplate",
         {{kBad, roomWith(R"({"template": "Broken"})")},
          {"templates/Broken.json",
           R"({"name": "Broken", "children": [{"name": "Lid", "components": [{"type": "Everything", "count": "x"}]}]})"}},
         {"templates/Broken.json: object 'Broken/Lid': field 'Everything.count'", "wrong value", "needed by ",
          "Bad.json: object 'Room/Broken': field 'template'"}},
        {"BadCatalogueField",
         {{kBad, tableWith(R"({"type": "Everything", "dough": "Stale"})")},
          {"catalogues/Stale.json", R"({"type": "Dough", "price": "cheap"})"}},
         {"catalogues/Stale.json: object 'Stale': field 'price'", "wrong value", "needed by ",
          "Bad.json: object 'Room/Table': field 'Everything.dough'"}},
        {"UnknownCatalogueField",
         {{kBad, tableWith(R"({"type": "Everything", "dough": "Odd"})")},
          {"catalogues/Odd.json", R"({"type": "Dough", "price": 1, "colour": 2})"}},
         {"catalogues/Odd.json", "field 'colour'", "unknown field 'colour'", "field 'Everything.dough'"}},
        {"BadKeyInANestedRecord",
         {{kBad, tableWith(R"({"type": "Everything", "sauce": "Hot"})")},
          {"catalogues/Hot.json",
           R"({"type": "Sauce", "heat": 2, "spices": [{"name": "chili", "amount": 1}, {"name": "pepper", "amount": 2, "amout": 2}]})"}},
         {"catalogues/Hot.json: object 'Hot': field 'spices.amout'", "unknown field 'amout'",
          "field 'Everything.sauce'"}},
        {"CatalogueWithoutType",
         {{kBad, tableWith(R"({"type": "Everything", "dough": "Bare"})")},
          {"catalogues/Bare.json", R"({"price": 1})"}},
         {"catalogues/Bare.json", "field 'type'", "field 'Everything.dough'"}},
        {"MalformedCatalogue",
         {{kBad, tableWith(R"({"type": "Everything", "dough": "Torn"})")},
          {"catalogues/Torn.json", "{\"type\": "}},
         {"catalogues/Torn.json:1:", "malformed JSON", "field 'Everything.dough'"}},
        {"BuildListSceneMissing",
         {{"build.json",
           R"({"scenes": [{"name": "Splash", "file": "scenes/Splash.json"}, {"name": "Attic", "file": "scenes/Attic.json"}]})"}},
         {"build.json: object 'scenes[1]': field 'file'", "missing file", "scenes/Attic.json"},
         Load::BuildList},
        {"BuildListNameTwice",
         {{"build.json",
           R"({"scenes": [{"name": "Splash", "file": "scenes/Splash.json"}, {"name": "Splash", "file": "scenes/Kitchen.json"}]})"}},
         {"build.json: object 'scenes[1]': field 'name'", "listed twice"},
         Load::BuildList},
        {"BuildListUnknownKey",
         {{"build.json", R"({"scenes": [{"name": "Splash", "file": "scenes/Splash.json", "music": "x"}]})"}},
         {"build.json: object 'scenes[0]': field 'music'", "unknown key"},
         Load::BuildList},
        {"BuildListSettingsNotAnObject",
         {{"build.json", R"({"scenes": [{"name": "Splash", "file": "scenes/Splash.json"}], "settings": true})"}},
         {"build.json", "field 'settings'", "an object"},
         Load::BuildList},
    };
}

// GoogleTest makes a new fixture object for each row, so no row sees the folder or the files of
// another.
class LoadErrors : public ::testing::TestWithParam<BadCase> {
  protected:
    // Root of this row's private copy. SetUp fills it, the loader reads from it, and the test body
    // expects the message to start with it.
    fs::path dir;
    void SetUp() override {
        // The component types named in the JSON have to be registered before a scene is read. This
        // runs before each row, so repeated calls within one process must do no harm.
        registerDataTestClasses();
        // The process id keeps test processes running at the same time apart, and the case name
        // keeps rows apart within one process. For process 4321 the folder of BadNumber ends in
        // pizza-data-4321-BadNumber.
        dir =
            fs::temp_directory_path() / ("pizza-data-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // A run that was killed leaves its folder behind, and process ids come round again.
        // Without this the copy below would throw on the first file that already exists. Removing
        // a folder that is not there is no error.
        fs::remove_all(dir);
        // Copying lets rows replace files such as build.json without touching the shared fixture.
        // The recursive option is needed to bring along subfolders such as scenes and templates.
        fs::copy(fixtureData(), dir, fs::copy_options::recursive);
        // Has to come after the copy, so that a row's text wins over the fixture's file of the
        // same name. Each stream is a temporary that closes at the end of its statement, so the
        // text is on disk before anything is loaded.
        for (auto& [file, text] : GetParam().files)
            std::ofstream(dir / file, std::ios::trunc) << text;
    }
    // Runs after a failed test body too, so a failing row leaves no folder to look at; the message
    // printed by the checks is what remains.
    void TearDown() override { fs::remove_all(dir); }
};

} // namespace

// Loads the row's data, which must throw a LoadError, and then checks the text of that error in
// two steps: how it begins, and which fragments it holds.
TEST_P(LoadErrors, OneMessageNamesTheFileTheObjectAndTheField) {
    const BadCase& c = GetParam();
    // Declared before the loader, so it is destroyed after it. A new engine for each row means
    // nothing registered by an earlier row is still there.
    Engine engine;
    // The loader gets the full path of the temporary folder, and that is the path messages are
    // expected to open with.
    SceneLoader loader{DataFolder(dir.string())};
    // Lives outside the try block so that the checks can still read it once the exception object
    // is gone.
    std::string message;
    try {
        // The build list is read without an engine, so neither install nor the catalogue
        // registration is needed on this path.
        if (c.load == Load::BuildList) {
            loader.loadBuildList();
        } else {
            // The loader is installed and the catalogues are registered before the scene is read,
            // in the same order as in Workshop's SetUp, since a scene's fields can name templates
            // and catalogues.
            loader.install(engine);
            registerTestCatalogues(engine);
            // One side of the choice is a std::string and the other a literal, so the result is a
            // temporary std::string that lasts until the call has ended.
            loader.loadScene(engine, c.load == Load::Scene ? kBad : "scenes/Missing.json");
        }
        // FAIL also returns from the test body, so the checks below never run on an empty message
        // when loading went through.
        FAIL() << "loaded without an error";
    } catch (const LoadError& e) {
        // The text is copied because what() belongs to the exception. An exception of another type
        // is not caught here and fails the test by itself.
        message = e.what();
    }
    // Position 0 makes this a test of the beginning, not of mere presence. The added slash ensures
    // that the path goes on inside the folder.
    EXPECT_EQ(message.find(dir.string() + "/"), 0u) << message; // the file comes first, with its folder
    // EXPECT rather than ASSERT, so one run reports each missing fragment together with the whole
    // message.
    for (auto& part : c.expected)
        EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' not in: " << message;
}

// Each row becomes a test of its own that can be run alone, for example
// Data/LoadErrors.OneMessageNamesTheFileTheObjectAndTheField/BadNumber.
INSTANTIATE_TEST_SUITE_P(Data, LoadErrors, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                             // Without this function GoogleTest would number the rows, and names
                             // in reports would shift whenever a row is inserted.
                             return std::string(info.param.name);
                         });
