#include "platform/host/departure.hpp"

#include <utility>

namespace platform {
namespace {

DepartureGuard& guardSlot() {
    static DepartureGuard guard;
    return guard;
}

} // namespace

DepartureGuard setDepartureGuard(DepartureGuard guard) {
    std::swap(guardSlot(), guard);
    return guard;
}

bool depart(Departure departure) {
    // A copy: the guard may install another while it runs.
    DepartureGuard guard = guardSlot();
    if (guard && guard(departure)) return false;
    if (departure.go) departure.go();
    return true;
}

} // namespace platform
