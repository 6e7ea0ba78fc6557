#include "core/catalogues.hpp"

#include "platform/base/log.hpp"

#include <random>

namespace game {

int Characters::returnNext(int i) const {
    return i + 1 < static_cast<int>(chars.size()) ? i + 1 : 0;
}

const Pizza* OrdersCombinations::returnRandomPizza(std::uint64_t clockSeed) const {
    if (orders.empty()) {
        platform::Log::warning("no orders to draw from");
        return nullptr;
    }
    std::mt19937 rng(static_cast<std::mt19937::result_type>(clockSeed));
    int upper = static_cast<int>(orders.size()) - 1; // exclusive
    int index = 0;
    if (upper > 0) index = std::uniform_int_distribution<int>(0, upper - 1)(rng);
    return &orders[static_cast<std::size_t>(index)];
}

} // namespace game
