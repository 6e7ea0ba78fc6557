// Small components, a catalogue type and a fake picture type that the data
// loader tests read from the fixtures in fixtures/data/.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/event.hpp"
#include "platform/core/template.hpp"
#include "platform/data/catalogue_field.hpp"

#include <memory>
#include <string>
#include <vector>

namespace datatest {

using namespace platform;

enum class Flavour { Plain, Spicy, Sweet };
// Unknown names are errors, not the first enumerator.
void to_json(Value& j, Flavour f);
void from_json(const Value& j, Flavour& f);

struct Dough {
    int price = 0;
    bool fresh = true;
};
// A record inside a catalogue record, read with its own RecordReader.
struct Spice {
    std::string name;
    int amount = 0;
};
struct Sauce {
    int heat = 0;
    std::vector<Spice> spices;
};

// Stands in for another module's picture field: only a few names exist.
struct FakePicture {
    std::string name;
};

struct Marker : Behaviour {
    int hits = 0;
    int total = 0;
    int ticks = 0;
    void hit() { ++hits; }
    void add(int n) { total += n; }
    void explode() { throw std::runtime_error("boom"); }
    Routine tick(int times);
    static void describe(ClassBuilder<Marker>& c);
};

// Not a behaviour, so it cannot run the routine it describes.
struct Plain : Component {
    Routine idle();
    static void describe(ClassBuilder<Plain>& c) { c.routine("idle", &Plain::idle); }
};

// Described, but nothing to place on an object.
struct Shape : Component {
    virtual float area() const = 0;
};

struct Everything : Component {
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Flavour flavour = Flavour::Plain;
    Vec3 offset;
    Color tint;
    std::vector<int> steps;
    std::vector<Ref<SceneObject>> stops;
    Ref<SceneObject> anchor;
    Ref<Marker> marker;
    TemplateRef spawn;
    Event onDone;
    std::shared_ptr<Dough> dough;
    std::shared_ptr<Sauce> sauce;
    FakePicture picture;
    static void describe(ClassBuilder<Everything>& c);
};

struct PressButton : Component {
    Event onClick;
    void press() { onClick.invoke(); }
    static void describe(ClassBuilder<PressButton>& c) { c.field("onClick", &PressButton::onClick); }
};

void registerDataTestClasses();
// Decoders for Dough and Sauce, on the engine's catalogue library.
void registerTestCatalogues(Engine& engine);
// The fixture data folder in the source tree.
std::string fixtureData();

} // namespace datatest

namespace platform {

template <>
struct IsCatalogue<datatest::Dough> : std::true_type {};
template <>
struct IsCatalogue<datatest::Sauce> : std::true_type {};

template <>
struct FieldCodec<datatest::Spice> {
    static void read(const Value& j, datatest::Spice& out, LoadContext& ctx);
    static Value write(const datatest::Spice& v) { return {{"name", v.name}, {"amount", v.amount}}; }
    static void copy(const datatest::Spice& from, datatest::Spice& to, const Remap&) { to = from; }
};

template <>
struct FieldCodec<datatest::FakePicture> {
    static void read(const Value& j, datatest::FakePicture& out, LoadContext&);
    static Value write(const datatest::FakePicture& v) { return v.name; }
    static void copy(const datatest::FakePicture& from, datatest::FakePicture& to, const Remap&) {
        to = from;
    }
};

} // namespace platform
