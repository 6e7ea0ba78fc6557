// What the simulated host has on screen, as plain state: the window program
// draws it and reports the player's choice back; no drawing happens here.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class HostRegion { CN, EN };

enum class SimScreenKind {
    Interstitial,
    FullScreenVideo,
    RewardedVideo,
    GameCentre,
    PrivacyPolicy,
    MoreGames,
    AgeNotice,
    ExitConfirm,
};

// Indices into SimScreen::choices, per kind of screen. Screens with a single
// choice close with 0.
namespace sim_choice {
inline constexpr int close = 0;
inline constexpr int watchToEnd = 0; // RewardedVideo
inline constexpr int closeEarly = 1; // RewardedVideo
inline constexpr int enter = 0;      // GameCentre
inline constexpr int cancel = 1;     // GameCentre
inline constexpr int leave = 0;      // ExitConfirm
inline constexpr int stay = 1;       // ExitConfirm
} // namespace sim_choice

struct SimScreen {
    SimScreenKind kind = SimScreenKind::Interstitial;
    std::string title;
    std::string text;                 // body, e.g. the age notice's content
    std::vector<std::string> choices; // button labels, in sim_choice order
    int closeButtonSize = 0;          // interstitial asked with a close-button size; 0 = host's own
};

struct SimToast {
    std::string text;
    float remaining = 0; // seconds still shown
};

struct SimNativeIcon {
    bool visible = false;
    int x = 0, y = 0, size = 0;
};

} // namespace platform
