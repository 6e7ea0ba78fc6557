// What takes the player out of the game: an address opened in the browser
// or the store, or a host screen that leaves the game (more games, the
// game centre...). Each goes through depart(), so a game can install one
// guard that holds a departure back and lets it go later, or never.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct Departure {
    std::string what;         // for the log: "address https://...", "host more"
    std::function<void()> go; // leaves the game
};

// Takes the departure (true: it goes later or never) or lets it go now (false).
using DepartureGuard = std::function<bool(Departure&)>;

// Installs a guard for the whole program and returns the previous one;
// an empty guard lets everything go at once.
DepartureGuard setDepartureGuard(DepartureGuard guard);

// Goes now unless the guard takes it; true when it went now.
bool depart(Departure departure);

} // namespace platform
