// The store keys of the player's sound choice, both ints, 1 on and 0 off.
// "SoundOn" existing also marks that settings were saved at all.
#pragma once

namespace game::sound_keys {

inline constexpr const char* soundOn = "SoundOn";
inline constexpr const char* musicOn = "MusicOn";

} // namespace game::sound_keys
