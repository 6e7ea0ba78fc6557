#include "core/game_menager.hpp"

#include "ads/ad_manager.hpp"
#include "ads/task_panel.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/pizza_judge.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/resource_codecs.hpp"
#include "platform/render/sprite.hpp"
#include "platform/store/key_value_store.hpp"

namespace game {

using platform::Log;

platform::Ref<GameMenager> GameMenager::instance;
bool GameMenager::isgameing = false;
const Pizza GameMenager::emptyOrder_{};

// A plain substring test on the whole stored text, as saved games have
// always been read: a name inside an unlocked item's name counts too.
bool unlockListHas(const std::string& stored, const std::string& name) {
    return stored.find(name) != std::string::npos;
}

namespace {

// The task checklist reaches the live manager's panel through this.
struct ManagerTaskPanel : TaskPanel {
    void showtishi() override {
        if (GameMenager::instance) GameMenager::instance->showtishi();
    }
};

} // namespace

void GameMenager::awake() {
    if (!instance) {
        instance = platform::Ref<GameMenager>(this);
        engine().keepAcrossLoads(&object());
        engine().setService<TaskPanel>(std::make_shared<ManagerTaskPanel>());
    } else if (instance.get() != this) {
        engine().destroy(&object());
    }
    engine().time().setTimeScale(1);
}

platform::KeyValueStore* GameMenager::store() const {
    return engine().service<platform::KeyValueStore>();
}

void GameMenager::InitKeyStoreAndUnlockItems() {
    counterForInterstitial = 0;
    auto* kv = store();
    std::string toppingsText = kv ? kv->getString("toppingsUnlocked") : std::string();
    if (toppings)
        for (auto& cat : toppings->toppingsCatgegories)
            for (auto& t : cat.toppings)
                if (unlockListHas(toppingsText, t.name)) t.video_unlocked = false;
    Log::line("AAAA: " + toppingsText);
    std::string cheesesText = kv ? kv->getString("cheesesUnlocked") : std::string();
    if (cheeses)
        for (auto& c : cheeses->cheeses)
            if (unlockListHas(cheesesText, c.name)) c.video_unlocked = false;
    std::string seasoningsText = kv ? kv->getString("seasoningsUnlocked") : std::string();
    if (seasonings)
        for (auto& s : seasonings->seasonings)
            if (unlockListHas(seasoningsText, s.name)) s.video_locked = false;
}

void GameMenager::unlock() {
    const std::string& scene = engine().activeSceneName();
    std::string key, name;
    if (scene == "CheesesAndToppings") {
        if (type == UnlockType::topping) {
            if (!currentToppingToUnlock) return;
            currentToppingToUnlock->video_unlocked = false;
            key = "toppingsUnlocked";
            name = currentToppingToUnlock->name;
        } else {
            if (!currentCheeseToUnlock) return;
            currentCheeseToUnlock->video_unlocked = false;
            key = "cheesesUnlocked";
            name = currentCheeseToUnlock->name;
        }
    } else if (scene == "BakeAndSeasonings") {
        if (!currentSeasoningToUnlock) return;
        currentSeasoningToUnlock->video_locked = false;
        key = "seasoningsUnlocked";
        name = currentSeasoningToUnlock->name;
    } else {
        return;
    }
    // The engine writes the store at the end of this frame.
    if (auto* kv = store()) kv->setString(key, kv->getString(key) + "#" + name);
    if (toUnlockIfCheeseOrSeasoning)
        if (auto* lockMark = toUnlockIfCheeseOrSeasoning->child(0)) lockMark->setActive(false);
}

namespace {

template <class Item>
bool reachedTwenty(const std::vector<Item>& items, const std::string& name) {
    int count = 0;
    for (const Item& i : items)
        if (i.name == name && ++count >= 20) return true;
    return false;
}

} // namespace

bool GameMenager::checkIfMaxNumberOfCheese(const std::string& name1) const {
    return reachedTwenty(pizza.cheeses, name1);
}
bool GameMenager::checkIfMaxNumberOfTopping(const std::string& name1) const {
    return reachedTwenty(pizza.toppings, name1);
}
bool GameMenager::checkIfMaxNumberOfSeasoning(const std::string& name1) const {
    return reachedTwenty(pizza.seasoning, name1);
}

void GameMenager::CreateSpriteFromPaintTexture(float, float) {
    if (!textura) return;
    sprite = platform::Sprite::create(
        textura, {0, 0, static_cast<float>(textura->width()), static_cast<float>(textura->height())},
        {0.5f, 0.5f}, 100.0f);
}

bool GameMenager::CheckIfPizzaIsSameAsOrdered() const {
    return pizzaMatchesOrder(pizza, *orderedPizza);
}

void GameMenager::check() {
    Log::line(CheckIfPizzaIsSameAsOrdered() ? "True" : "False");
}

void GameMenager::showtishi() {
    if (tishipanl) tishipanl->setActive(true);
    if (ADManager::instance) ADManager::instance->insertdelay = 1;
}

void GameMenager::update() {
    if (isgameing) {
        if (time1 > 0) {
            time1 -= time().delta();
            if (time1 <= 0) time1 = time2;
        }
    } else {
        time1 = time2;
    }
}

namespace {

template <class Item>
platform::Value offeredName(const Item* item) {
    return item ? platform::Value(item->name) : platform::Value(nullptr);
}

} // namespace

void GameMenager::describe(platform::ClassBuilder<GameMenager>& c) {
    c.field("orders", &GameMenager::orders)
        .field("toppings", &GameMenager::toppings)
        .field("cheeses", &GameMenager::cheeses)
        .field("seasonings", &GameMenager::seasonings)
        .field("MainSceneAlreadyLoadedOnce", &GameMenager::MainSceneAlreadyLoadedOnce)
        .field("charPrefabIndex", &GameMenager::charPrefabIndex)
        .field("lastOneIndexOfChars", &GameMenager::lastOneIndexOfChars)
        .field("indexOfScene", &GameMenager::indexOfScene)
        .field("PaintSceneBack", &GameMenager::PaintSceneBack)
        .field("type", &GameMenager::type)
        .field("toUnlockIfCheeseOrSeasoning", &GameMenager::toUnlockIfCheeseOrSeasoning)
        .field("counterForInterstitial", &GameMenager::counterForInterstitial)
        .field("TutorialEnabledOnDoughScene", &GameMenager::TutorialEnabledOnDoughScene)
        .field("TutorialEnabledOnMakeSauceScene", &GameMenager::TutorialEnabledOnMakeSauceScene)
        .field("TutorialEnabledOnPaintScene", &GameMenager::TutorialEnabledOnPaintScene)
        .field("TutorialEnabledOnCheeseAndToppingsScene",
               &GameMenager::TutorialEnabledOnCheeseAndToppingsScene)
        .field("TutorialEnabledOnBakingScene", &GameMenager::TutorialEnabledOnBakingScene)
        .field("tishichuang", &GameMenager::tishichuang)
        .field("tishipanl", &GameMenager::tishipanl)
        .field("time1", &GameMenager::time1)
        .field("time2", &GameMenager::time2)
        .field("ShapeMask", &GameMenager::ShapeMask)
        .field("mask", &GameMenager::mask)
        .field("sprite", &GameMenager::sprite)
        .field("textura", &GameMenager::textura)
        .field("texturaIfBack", &GameMenager::texturaIfBack);
    c.shown("pizza", [](const GameMenager& g) { return recordJson(g.pizza); });
    c.shown("orderedPizza", [](const GameMenager& g) { return recordJson(*g.orderedPizza); });
    c.shown("isgameing", [](const GameMenager&) { return isgameing; });
    // The item offered for unlocking, by name (null: none offered yet).
    c.shown("currentCheeseToUnlock",
            [](const GameMenager& g) { return offeredName(g.currentCheeseToUnlock); });
    c.shown("currentToppingToUnlock",
            [](const GameMenager& g) { return offeredName(g.currentToppingToUnlock); });
    c.shown("currentSeasoningToUnlock",
            [](const GameMenager& g) { return offeredName(g.currentSeasoningToUnlock); });
    c.op("InitKeyStoreAndUnlockItems", &GameMenager::InitKeyStoreAndUnlockItems)
        .op("unlock", &GameMenager::unlock)
        .op("check", &GameMenager::check)
        .op("showtishi", &GameMenager::showtishi);
}

} // namespace game
