/*
 * Draws an addition question with shuffled answers and puts its numbers into English or Chinese
 * words.
 */
#include "core/young/gate_question.hpp"

#include <algorithm>

namespace game {

std::string numberInWords(int n, bool chinese) {
    static const char* const english[] = {"one", "two",   "three", "four", "five",
                                          "six", "seven", "eight", "nine"};
    static const char* const han[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // Guards the n - 1 index into the nine-entry tables.
    if (n < 1 || n > 9) return {};
    return chinese ? han[n - 1] : english[n - 1];
}

std::string gateQuestionText(const GateQuestion& q, bool chinese) {
    if (chinese) return numberInWords(q.left, true) + "加" + numberInWords(q.right, true) + "等于几？";
    return "What is " + numberInWords(q.left, false) + " plus " + numberInWords(q.right, false) + "?";
}

GateQuestion drawGateQuestion(std::mt19937& random) {
    // From 2 up, the smallest sum is 4 and the lowest near miss still 2; 9 is the highest number
    // that has a word.
    std::uniform_int_distribution<int> digit(2, 9);
    GateQuestion q;
    q.left = digit(random);
    q.right = digit(random);
    // Near misses, so that guessing the biggest or smallest does not help.
    std::array<int, 4> near{q.sum() - 2, q.sum() - 1, q.sum() + 1, q.sum() + 2};
    // For 7 + 5 these are 10, 11, 13 and 14; after the shuffle the first two are a random pair,
    // distinct and never 12.
    std::shuffle(near.begin(), near.end(), random);
    q.answers = {q.sum(), near[0], near[1]};
    std::shuffle(q.answers.begin(), q.answers.end(), random);
    // The sum occurs once among the answers, so the search finds its one place after the shuffle.
    q.rightAnswer =
        static_cast<int>(std::find(q.answers.begin(), q.answers.end(), q.sum()) - q.answers.begin());
    return q;
}

} // namespace game
