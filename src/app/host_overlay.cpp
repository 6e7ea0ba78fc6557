/*
 * Paints the simulated host's current state over the finished frame and turns clicks on its panel
 * into answers. The host is asked afresh on each draw or click, so the overlay holds no copy of
 * that state. drawScreen and click build the panel layout from the same output size and number of
 * choices, which is what makes the button that is hit the one that was drawn.
 */
#include "app/host_overlay.hpp"

#include "app/overlay_layout.hpp"
#include "platform/host/simulated_host.hpp"

#include <algorithm>

namespace platform::app {
namespace {

// The casts drop the fraction: 10.9 becomes 10.
SDL_Rect sdlRect(Rect r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

// The blend mode is set before filling because the overlay's translucent colours, such as the
// dimming at alpha 170, would otherwise replace the game's pixels instead of tinting them.
void fill(SDL_Renderer* r, Rect box, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_Rect s = sdlRect(box);
    SDL_RenderFillRect(r, &s);
}

void outline(SDL_Renderer* r, Rect box, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_Rect s = sdlRect(box);
    SDL_RenderDrawRect(r, &s);
}

// The size follows the output height: 1080 at a share of 0.025 gives 27, while 400 would give 10
// and is raised to 12 to stay readable.
int textSize(int height, float share) {
    return std::max(12, static_cast<int>(static_cast<float>(height) * share));
}

// What the panel says beyond its title, where the host gave no text.
const char* standInText(SimScreenKind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // here when a kind is added.
    switch (kind) {
    case SimScreenKind::Interstitial:
        return "(stand-in interstitial ad)";
    case SimScreenKind::FullScreenVideo:
        return "(stand-in full-screen video)";
    case SimScreenKind::RewardedVideo:
        return "(stand-in rewarded video)";
    case SimScreenKind::GameCentre:
        return "(stand-in game centre)";
    case SimScreenKind::PrivacyPolicy:
        return "(stand-in privacy policy)";
    case SimScreenKind::MoreGames:
        return "(stand-in more games)";
    case SimScreenKind::AgeNotice:
    case SimScreenKind::ExitConfirm:
        return "";
    }
    return "";
}

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kInk{30, 30, 40, 255};

} // namespace

bool HostOverlay::screenShown() const {
    return host_.screen().has_value();
}

void HostOverlay::draw(SDL_Renderer* r) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // A clip rectangle left over from the game's drawing would cut the overlay off; null turns
    // clipping off.
    SDL_RenderSetClipRect(r, nullptr);
    // The calls run from back to front, so a host screen dims the banner and the icon beneath it.
    if (host_.bannerVisible()) drawBanner(r, w, h);
    drawNativeIcon(r);
    if (screenShown()) drawScreen(r, w, h);
    drawToasts(r, w, h); // the phone shows toasts over everything
}

void HostOverlay::drawBanner(SDL_Renderer* r, int w, int h) {
    Rect b = bannerRect(w, h);
    fill(r, b, {250, 200, 60, 235});
    text_.draw(r, "AD  stand-in banner", b, textSize(h, 0.025f), kInk);
}

void HostOverlay::drawNativeIcon(SDL_Renderer* r) {
    const SimNativeIcon& icon = host_.nativeIcon();
    if (!icon.visible || icon.size <= 0) return;
    Rect box{static_cast<float>(icon.x), static_cast<float>(icon.y), static_cast<float>(icon.size),
             static_cast<float>(icon.size)};
    fill(r, box, {90, 160, 240, 230});
    outline(r, box, kWhite);
    // A third of the side, but at least 10: an icon of 96 gets 32, one of 24 gets 10 instead of 8.
    text_.draw(r, "AD", box, std::max(10, icon.size / 3), kWhite);
}

void HostOverlay::drawToasts(SDL_Renderer* r, int w, int h) {
    const auto& toasts = host_.toasts();
    // Newest at the bottom.
    for (std::size_t i = 0; i < toasts.size(); ++i) {
        // With three toasts, slots 0, 1 and 2 show entries 2, 1 and 0.
        const SimToast& t = toasts[toasts.size() - 1 - i];
        Rect box = toastRect(w, h, i, host_.bannerVisible());
        fill(r, box, {20, 20, 20, 210});
        text_.draw(r, t.text, box, textSize(h, 0.022f), kWhite);
    }
}

void HostOverlay::drawScreen(SDL_Renderer* r, int w, int h) {
    // Dereferenced below without a check: draw calls this only after screenShown() has said yes.
    auto screen = host_.screen();
    fill(r, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0, 0, 0, 170});
    ScreenPanelLayout l = layoutScreenPanel(w, h, screen->choices.size());
    fill(r, l.panel, {245, 245, 250, 255});
    text_.draw(r, screen->title, l.title, textSize(h, 0.035f), kInk);
    const std::string body = screen->text.empty() ? standInText(screen->kind) : screen->text;
    text_.draw(r, body, l.text, textSize(h, 0.022f), {80, 80, 90, 255});
    // The index serves both lists, so the layout must not return more buttons than the choices it
    // was asked for.
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
        fill(r, l.buttons[i], i == 0 ? SDL_Color{60, 150, 90, 255} : SDL_Color{150, 150, 160, 255});
        text_.draw(r, screen->choices[i], l.buttons[i], textSize(h, 0.025f), kWhite);
    }
}

bool HostOverlay::click(SDL_Renderer* r, Vec2 at) {
    auto screen = host_.screen();
    if (!screen) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
    auto choice = choiceAt(layoutScreenPanel(w, h, screen->choices.size()), at);
    // A click beside the buttons gives no choice, so the host is not asked to resolve anything and
    // the screen stays up.
    return choice && host_.resolveScreen(*choice);
}

} // namespace platform::app
