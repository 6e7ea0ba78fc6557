#include "core/order_book.hpp"

#include "ads/ad_manager.hpp"
#include "core/game_menager.hpp"
#include "core/order_text.hpp"
#include "core/young/order_pictures.hpp"
#include "core/young/young_players.hpp"
#include "platform/core/engine.hpp"
#include "platform/base/log.hpp"
#include "platform/render/text.hpp"

namespace game {
namespace {

// With pictures the book is nearly as wide as the screen, so its text (a
// box 160 narrower) keeps clear of the pictures at the right end of each
// line; the text moves down to make room at the top for the open station's
// part of the order, large, inside the book and clear of the scene's buttons.
constexpr float kBookWidth = 1040;
constexpr float kTextY = -40;
constexpr OrderPicturesLayout kBookPictures{.x = 410, .top = kTextY + 3.5f * 64, .rowStep = 64, .side = 60};
constexpr float kStripSide = 170;
constexpr float kStripWidth = 940;
constexpr float kStripY = 343;

} // namespace

void OrderBook::start() {
    const Pizza* ordered = GameMenager::instance ? GameMenager::instance->orderedPizza : nullptr;
    if (auto* label = object().child(0)) bookText = platform::Ref<platform::Text>(label->get<platform::Text>());
    if (!ordered) return;
    std::string text = buildOrderText(*ordered);
    if (ADManager::instance) ADManager::instance->showInsert();
    if (bookText) bookText->text = text;
    if (youngPlayers(engine())) {
        if (object().rect) object().rect->sizeDelta.x = kBookWidth;
        const auto rows = orderPictureRows(engine(), *ordered);
        showOrderPictures(object(), rows, kBookPictures);
        if (bookText && bookText->object().rect) bookText->object().rect->anchoredPosition.y = kTextY;
        showStationStrip(object(), rows, stationParts(engine().activeSceneName()), {0, kStripY}, kStripWidth,
                         kStripSide);
    }
}

void OrderBook::Show() {
    if (ADManager::instance) {
        ADManager::instance->insertdelay1 = 1;
        ADManager::instance->insertdelay3 = 1;
    }
    platform::SceneObject& book = object();
    if (!book.activeSelf()) {
        if (point) book.setPosition(point->position());
        book.setActive(true);
    } else {
        book.setActive(false);
    }
}

void OrderBook::Hide() { object().setActive(false); }

void OrderBook::requestAnAdIfRecipeOpened() {
    if (!object().activeSelf()) platform::Log::line("Not Opened for request");
}

void OrderBook::hideNative() {}

void OrderBook::describe(platform::ClassBuilder<OrderBook>& c) {
    c.field("bookText", &OrderBook::bookText)
        .field("point", &OrderBook::point)
        .op("Show", &OrderBook::Show)
        .op("Hide", &OrderBook::Hide)
        .op("requestAnAdIfRecipeOpened", &OrderBook::requestAnAdIfRecipeOpened)
        .op("hideNative", &OrderBook::hideNative);
}

} // namespace game
