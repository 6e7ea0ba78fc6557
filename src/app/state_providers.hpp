// The game's state as the headless runner prints it: named providers, each
// giving one JSON value (the game manager's pizza, the ordered pizza, ...).
// A service of the engine; the game adds its providers in game_modules.cpp.
#pragma once

#include "platform/base/value.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Engine;
}

namespace platform::app {

class StateProviders {
public:
    using Provider = std::function<Value(Engine&)>;

    // A later provider of the same name replaces the earlier one.
    void add(std::string name, Provider provider);
    // {name: value, ...}; a provider that throws gives {"error": "..."}.
    Value collect(Engine& engine) const;
    std::size_t size() const { return providers_.size(); }

private:
    std::vector<std::pair<std::string, Provider>> providers_;
};

} // namespace platform::app
