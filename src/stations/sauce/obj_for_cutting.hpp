// A piece on the cutting board: its cut lines in cutting order (each from
// an upper end `p1` down to a lower end `p2`, which carries an "endPoint"
// trigger) and the parts that fall away as lines are cut. The cutting
// panel carries one more, whose lines are those of the piece on the board
// (`piece`): the same list, so a line marked cut there is cut on the piece.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <string>
#include <vector>

namespace platform {
class Animator;
}

namespace game {

class ObjForCutting : public platform::Behaviour {
public:
    // The piece's kind: "Tomato" and "Garlic" choose their last parts.
    std::string name;
    std::vector<Point> points;
    int index = 0;
    platform::Ref<platform::Animator> part1;
    platform::Ref<platform::Animator> part2;
    platform::Ref<platform::Animator> part3;
    // The piece whose lines these are; none on a piece itself.
    platform::Ref<ObjForCutting> piece;

    void part1Animation();
    void part2Animation();
    void part3Animation();

    // The lines: the piece's while there is one, else the own.
    std::vector<Point>& lines();
    // The line being cut; none past the end.
    Point* current();
    int lineCount() { return static_cast<int>(lines().size()); }

    static void describe(platform::ClassBuilder<ObjForCutting>& c);
};

} // namespace game
