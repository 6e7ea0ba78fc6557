// The parent gate's question: a sum written in words ("seven plus five"),
// which a child who cannot read yet cannot answer, with three answers as
// numbers, one of them right, in a random order.
#pragma once

#include <array>
#include <random>
#include <string>

namespace game {

struct GateQuestion {
    int left = 0, right = 0;      // the two numbers added, 2 to 9
    std::array<int, 3> answers{}; // shown on the buttons, distinct
    int rightAnswer = 0;          // index into answers

    int sum() const { return left + right; }
};

GateQuestion drawGateQuestion(std::mt19937& random);

// "What is seven plus five?" (English) or "七加五等于几？" (Chinese).
std::string gateQuestionText(const GateQuestion& q, bool chinese);

// 1 to 9 in words; empty outside.
std::string numberInWords(int n, bool chinese);

} // namespace game
