// The store keys of the player's sound choice, both ints, 1 on and 0 off.
// Each key stands for itself: a store holding only one of them (an older
// file, a hand edit) reads the other as its first-start value.
#pragma once

#include "platform/store/key_value_store.hpp"

#include <cstdint>

namespace game::sound_keys {

inline constexpr const char* soundOn = "SoundOn";
inline constexpr const char* musicOn = "MusicOn";

// What the first start writes under each key.
inline constexpr std::int32_t firstStart = 1;

inline std::int32_t saved(const platform::KeyValueStore& store, const char* key) {
    return store.hasKey(key) ? store.getInt(key) : firstStart;
}

} // namespace game::sound_keys
