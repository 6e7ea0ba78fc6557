/*
 * Gives access to a piece's cut lines and plays the animations of its parts. The line being cut is
 * found from this object's own index, but in the list lines() picks, so the panel's object can
 * step through the linked piece's lines without touching the piece's index.
 */
#include "stations/sauce/obj_for_cutting.hpp"

#include "core/catalogue_codecs.hpp"
#include "platform/anim/animator.hpp"

namespace game {

namespace {
// A part that is not set is skipped, so a piece may have fewer than three.
void action(const platform::Ref<platform::Animator>& part) {
    if (!part) return;
    part->setEnabled(true);
    part->play("action");
}
} // namespace

void ObjForCutting::part1Animation() {
    action(part1);
}
void ObjForCutting::part2Animation() {
    action(part2);
}
void ObjForCutting::part3Animation() {
    action(part3);
}

std::vector<Point>& ObjForCutting::lines() {
    return piece ? piece->points : points;
}

// Null marks the end of the cutting: with two lines, index 0 and 1 give a line and index 2 gives
// none.
Point* ObjForCutting::current() {
    if (index < 0 || index >= lineCount()) return nullptr;
    return &lines()[static_cast<std::size_t>(index)];
}

void ObjForCutting::describe(platform::ClassBuilder<ObjForCutting>& c) {
    c.field("name", &ObjForCutting::name)
        .field("points", &ObjForCutting::points)
        .field("index", &ObjForCutting::index)
        .field("part1", &ObjForCutting::part1)
        .field("part2", &ObjForCutting::part2)
        .field("part3", &ObjForCutting::part3)
        .field("piece", &ObjForCutting::piece)
        .op("part1Animation", &ObjForCutting::part1Animation)
        .op("part2Animation", &ObjForCutting::part2Animation)
        .op("part3Animation", &ObjForCutting::part3Animation);
}

} // namespace game
