// The game built headless on the data folder the game ships (the source
// tree's data/, with the pictures the build made from its SVGs), shared by
// every test of shipped data: loading the art once is the slow part.
#pragma once

#include "app/game_setup.hpp"
#include "platform/core/load_context.hpp"
#include "platform/data/catalogue_library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace shipped {

// The data folder as shipped.
std::filesystem::path dataDir();

struct ShippedGame {
    std::unique_ptr<platform::app::Game> game; // none when the data failed to install
    std::string error;                         // why, naming the file
};

// Made on first use with the game's own class registrations.
const ShippedGame& shippedGame();

// A catalogue decoded through the registered game types; a load error is
// reported as a test failure (with the file and field) and gives nullptr.
template <class T>
std::shared_ptr<T> catalogue(const std::string& name) {
    const ShippedGame& s = shippedGame();
    if (!s.game) {
        ADD_FAILURE() << s.error;
        return nullptr;
    }
    try {
        return s.game->engine().service<platform::CatalogueLibrary>()->get<T>(name);
    } catch (const platform::LoadError& e) {
        ADD_FAILURE() << e.what(); // names the file already
    } catch (const std::exception& e) {
        ADD_FAILURE() << "catalogues/" << name << ".json: " << e.what();
    }
    return nullptr;
}

} // namespace shipped
