// The manager's creation, first frame and per-frame pacing.
#include "ads/ad_manager.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"

#include <algorithm>

namespace game {

using platform::Log;
using platform::SceneObject;

// The order of the last three steps matters: the region decides isGuoNei, and getGGType reads
// isGuoNei to choose between the host's level and the fixed level of export builds.
void ADManager::awake() {
    Log::line("===awake==");
    if (!instance)
        instance = this;
    else
        engine().destroy(&object());
    engine().keepAcrossLoads(&object());
    // When the program was told no region, Locale_area keeps the value it had from its data.
    if (auto told = buildRegion()) Locale_area = *told;
    isGuoNei = Locale_area != gnhw::EN;
    ggtype = getGGType();
}

void ADManager::start() {
    Log::line("===Start==");
    engine().time().setTimeScale(1);
    // The limit is in seconds and is copied into insertTimeCount at each accepted interstitial
    // request, so level 1 allows one request a minute. Any level without a case keeps the
    // insertTimeLimit already set, 0 unless data says otherwise. Level 0 lands there too, but
    // requestInsert refuses it before looking at the interval.
    switch (ggtype) {
    case 1:
        insertTimeLimit = 60;
        break;
    case 2:
        insertTimeLimit = 30;
        break;
    case 3:
        insertTimeLimit = 1;
        break;
    default:
        break; // higher levels are the host's business; no interval here
    }

    // The other placeholders under "ADTest" (native, nativeImg, InsertTest,
    // videoTest, InsertVideo, gameCenterDialog) are the host's to fill.
    if (SceneObject* canvas = object().findChild("Canvas_AD")) {
        logoimg = canvas->findChild("Image");
        if (SceneObject* test = canvas->findChild("ADTest"))
            placeBannerPlaceholder(*canvas, test->findChild("bannerTest"));
    }

    // With isApplication set, the logo object stays as the scene has it. Otherwise a domestic
    // build runs the timed splash and an export build hides the logo at once.
    if (!isApplication && logoimg) {
        if (isGuoNei)
            startRoutine(&ADManager::logo);
        else
            logoimg->setActive(false);
    }
    // Asks for the first banner now; update asks for the following ones, the first of them a full
    // bannertimejg later.
    showBanner();
}

// Tests logoimg again after the wait, because the object can be gone by the time the 2.5 seconds
// are over.
platform::Routine ADManager::logo() {
    if (logoimg) logoimg->setActive(true);
    co_await platform::seconds(2.5f);
    if (logoimg) logoimg->setActive(false);
}

// The banner placeholder sits on the bottom edge of the ad canvas: its
// centre half its own height above the edge, across and depth unchanged.
void ADManager::placeBannerPlaceholder(SceneObject& canvas, SceneObject* banner) {
    // A banner without a rect has no height to place it by, so it stays where it is.
    if (!banner || !banner->rect) return;
    const platform::Vec3 world = banner->position();
    // The sum is done in the canvas's own coordinates, where the rect sizes apply, and the result
    // is turned back into world coordinates afterwards.
    platform::Vec2 inCanvas = canvas.inverseTransformPoint(world.xy());
    const float bottom = canvas.rect ? canvas.localRect().y : 0.0f;
    // With a bottom edge at -360 and a banner 100 high, the centre goes to -360 + 50 = -310.
    inCanvas.y = bottom + banner->rectSize().y / 2;
    const platform::Vec2 placed = canvas.transformPoint(inCanvas);
    banner->setPosition({placed.x, placed.y, world.z});
}

void ADManager::update() {
    // Two clocks are kept: the unscaled one goes on while the game's time is slowed or stopped,
    // the other follows the time scale.
    const float real = time().unscaledDelta();
    const float game = time().delta();

    // May end slightly below zero, which does no harm, as requestInsert only tests for more than
    // zero.
    if (insertTimeCount > 0) insertTimeCount -= real;
    // Each delay field is its own switch: zero or less means idle, and writing a positive number
    // of seconds from anywhere starts it.
    countDown(insertdelay, real, true);
    countDown(insertdelay1, game, true);
    countDown(insertdelay3, real, false);
    countDown(insertdelay4, game, false);

    // Counts at every ad level; showBanner itself turns the request away at level 0. The counter
    // goes back to 0 rather than keeping the overshoot, so the spacing is bannertimejg or slightly
    // more.
    bjgcount += real;
    if (bjgcount >= bannertimejg) {
        bjgcount = 0;
        showBanner();
    }

    // The timed interstitial still passes through requestInsert and can be refused there. The
    // count starts over either way, so a refused one is not retried until another inserttime has
    // passed.
    if (!isGuoNei && hasInsert_Seconds) {
        insertcount += real;
        if (insertcount >= inserttime) {
            insertcount = 0;
            showInsert();
        }
    }

    runTimedActions(real);
}

void ADManager::countDown(float& delay, float dt, bool showsInsert) {
    if (delay <= 0) return;
    delay -= dt;
    if (delay > 0) return;
    if (showsInsert) showInsert();
    Log::line("===================");
}

// Counts each pending action down by dt, and runs and then removes those whose time is up, oldest
// first.
void ADManager::runTimedActions(float dt) {
    // Only the actions waiting when this step begins count down now; one
    // added by a running action starts counting next frame.
    std::vector<AdAction> waiting;
    // Copies the actions themselves instead of walking times, because a running action may call
    // setTimeOut, and growing the vector would invalidate any iterator into it.
    waiting.reserve(times.size());
    for (auto& entry : times)
        waiting.push_back(entry.first);
    for (const AdAction& a : waiting) {
        // Looked up afresh for each action, as the ones run before it may have changed the list.
        auto it = std::find_if(times.begin(), times.end(), [&](auto& e) { return e.first == a; });
        if (it == times.end()) continue;
        it->second -= dt;
        if (it->second > 0) continue;
        a(); // still listed while it runs, so it cannot add itself again
        // Removes by value and not through the iterator found above, which the action may have
        // made invalid by adding entries.
        std::erase_if(times, [&](auto& e) { return e.first == a; });
    }
}

// The strings are the names by which data and host messages reach these members, so changing one
// breaks whatever uses it. The callbacks are exposed only as set or not set, and times only as its
// length.
void ADManager::describe(platform::ClassBuilder<ADManager>& c) {
    c.field("calssl", &ADManager::calssl)
        .field("Locale_area", &ADManager::Locale_area)
        .field("isGuoNei", &ADManager::isGuoNei)
        .field("ggtype", &ADManager::ggtype)
        .field("insertTimeLimit", &ADManager::insertTimeLimit)
        .field("insertTimeCount", &ADManager::insertTimeCount)
        .field("insertdelay", &ADManager::insertdelay)
        .field("insertdelay1", &ADManager::insertdelay1)
        .field("insertdelay3", &ADManager::insertdelay3)
        .field("insertdelay4", &ADManager::insertdelay4)
        .field("bannertimejg", &ADManager::bannertimejg)
        .field("bjgcount", &ADManager::bjgcount)
        .field("hasInsert_Seconds", &ADManager::hasInsert_Seconds)
        .field("inserttime", &ADManager::inserttime)
        .field("insertcount", &ADManager::insertcount)
        .field("startAdtime", &ADManager::startAdtime)
        .field("hasMore", &ADManager::hasMore)
        .field("isApplication", &ADManager::isApplication)
        .field("isgamestart", &ADManager::isgamestart)
        .field("logoimg", &ADManager::logoimg)
        .field("ADIndex", &ADManager::ADIndex)
        .shown("action", [](const ADManager& m) { return static_cast<bool>(m.action); })
        .shown("falsecb", [](const ADManager& m) { return static_cast<bool>(m.falsecb); })
        .shown("adcallback", [](const ADManager& m) { return static_cast<bool>(m.adcallback); })
        .shown("snircb", [](const ADManager& m) { return static_cast<bool>(m.snircb); })
        .shown("evgcsuccb", [](const ADManager& m) { return static_cast<bool>(m.evgcsuccb); })
        .shown("exitcb", [](const ADManager& m) { return static_cast<bool>(m.exitcb); })
        .shown("times", [](const ADManager& m) { return m.times.size(); })
        // The host's answers.
        .op("onVideoShow", &ADManager::onVideoShow)
        .op("onVideoComplete", &ADManager::onVideoComplete)
        .op("onVideoClose", &ADManager::onVideoClose)
        .op("onVideoFailed", &ADManager::onVideoFailed)
        .op("onRetrurnBtnStr", &ADManager::onRetrurnBtnStr)
        .op("enterKemraGameCenterSucccess", &ADManager::enterKemraGameCenterSucccess)
        .op("vexelExitGame", &ADManager::vexelExitGame)
        // Requests that data (buttons, animation events) may bind.
        .op("showInsert", &ADManager::showInsert)
        .op("showInsertCloseSize", &ADManager::showInsertCloseSize)
        .op("showBanner", &ADManager::showBanner)
        .op("showFullScreenVideo", &ADManager::showFullScreenVideo)
        .op("hideNative", &ADManager::hideNative)
        .op("nativeImageBtnClicked", &ADManager::nativeImageBtnClicked)
        .op("onEvent", &ADManager::onEvent)
        .op("yizc", &ADManager::yizc)
        .op("more", &ADManager::more)
        .op("exitGame", &ADManager::exitGame)
        .op("androidToast", &ADManager::androidToast)
        .routine("logo", &ADManager::logo);
}

} // namespace game
