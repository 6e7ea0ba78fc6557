/*
 * Describes the test components to the class registry and supplies the decoders that turn fixture
 * JSON into their fields. The registry is global and filled once, while catalogue decoders belong
 * to one engine's library and are added for each engine. Catalogue records and the nested Spice go
 * through RecordReader; Flavour and FakePicture check names themselves and throw on unknown ones.
 */
#include "test_classes.hpp"

#include "platform/core/engine.hpp"
#include "platform/data/record_reader.hpp"

namespace datatest {

void to_json(Value& j, Flavour f) {
    // Indexed by the enumerator's value, so the order must match Flavour: Sweet is 2 and gives
    // "Sweet".
    static const char* names[] = {"Plain", "Spicy", "Sweet"};
    j = names[static_cast<int>(f)];
}

void from_json(const Value& j, Flavour& f) {
    const auto s = j.get<std::string>();
    if (s == "Plain")
        f = Flavour::Plain;
    else if (s == "Spicy")
        f = Flavour::Spicy;
    else if (s == "Sweet")
        f = Flavour::Sweet;
    else
        throw std::invalid_argument("unknown flavour '" + s + "'");
}

// Waits before counting, so tick(3) adds its third tick after three frames. With zero or less it
// ends without waiting.
Routine Marker::tick(int times) {
    for (int i = 0; i < times; ++i) {
        co_await nextFrame();
        ++ticks;
    }
}

Routine Plain::idle() {
    co_await nextFrame();
}

void Marker::describe(ClassBuilder<Marker>& c) {
    c.field("hits", &Marker::hits)
        .op("Hit", &Marker::hit)
        .op("Add", &Marker::add)
        .op("Explode", &Marker::explode)
        .routine("tick", &Marker::tick);
}

// The names given here are the keys used by fixtures and by field lookups in tests. doubled is
// computed from count on each read, so a count of 7 shows 14.
void Everything::describe(ClassBuilder<Everything>& c) {
    c.field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("on", &Everything::on)
        .field("label", &Everything::label)
        .field("flavour", &Everything::flavour)
        .field("offset", &Everything::offset)
        .field("tint", &Everything::tint)
        .field("steps", &Everything::steps)
        .field("stops", &Everything::stops)
        .field("anchor", &Everything::anchor)
        .field("marker", &Everything::marker)
        .field("spawn", &Everything::spawn)
        .field("onDone", &Everything::onDone)
        .field("dough", &Everything::dough)
        .field("sauce", &Everything::sauce)
        .field("picture", &Everything::picture)
        .shown("doubled", [](const Everything& e) { return e.count * 2; });
}

void registerDataTestClasses() {
    auto& r = ClassRegistry::global();
    // Tests call this repeatedly in one process. Everything stands for the whole set, so new
    // classes belong below this check.
    if (r.find("Everything")) return;
    r.add<Marker>("Marker");
    r.add<Plain>("Plain");
    r.add<Shape>("Shape");
    r.add<Everything>("Everything");
    r.add<PressButton>("PressButton");
}

void registerTestCatalogues(Engine& engine) {
    auto* lib = engine.service<CatalogueLibrary>();
    lib->registerType<Dough>("Dough", [](const Value& rec, LoadContext& ctx) {
        auto d = std::make_shared<Dough>();
        // fresh is optional and starts from Dough's default, true.
        RecordReader(rec, ctx).required("price", d->price).optional("fresh", d->fresh).done();
        return d;
    });
    lib->registerType<Sauce>("Sauce", [](const Value& rec, LoadContext& ctx) {
        auto s = std::make_shared<Sauce>();
        RecordReader(rec, ctx).required("heat", s->heat).optional("spices", s->spices).done();
        return s;
    });
}

std::string fixtureData() {
    // The source directory is fixed at build time, so tests find the fixtures from whatever
    // directory they run in.
    return std::string(PIZZA_SOURCE_DIR) + "/tests/platform/data/fixtures/data";
}

} // namespace datatest

namespace platform {

void FieldCodec<datatest::Spice>::read(const Value& j, datatest::Spice& out, LoadContext& ctx) {
    RecordReader(j, ctx).required("name", out.name).required("amount", out.amount).done();
}

void FieldCodec<datatest::FakePicture>::read(const Value& j, datatest::FakePicture& out, LoadContext&) {
    if (!j.is_string()) throw FieldError("a picture is named by its file name");
    auto name = j.get<std::string>();
    // Checked before the assignment, so a refused name leaves out unchanged.
    if (name != "crust" && name != "cheese") throw FieldError("unknown picture '" + name + "'");
    out.name = name;
}

} // namespace platform
