/*
 * Keeps named functions in the order they were added and calls them to build one JSON object; a
 * replaced one keeps its place.
 */
#include "app/state_providers.hpp"

#include <exception>

namespace platform::app {

void StateProviders::add(std::string name, Provider provider) {
    for (auto& [n, p] : providers_)
        if (n == name) {
            p = std::move(provider);
            return;
        }
    providers_.emplace_back(std::move(name), std::move(provider));
}

Value StateProviders::collect(Engine& engine) const {
    Value out = Value::object();
    for (auto& [name, provider] : providers_) {
        // Caught per provider, so one failure leaves the other values in the result.
        try {
            out[name] = provider(engine);
        } catch (const std::exception& e) {
            out[name] = Value{{"error", e.what()}};
        }
    }
    return out;
}

} // namespace platform::app
