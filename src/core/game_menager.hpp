// The game manager: lives for the whole run and carries the pizza being
// made and the ordered pizza from scene to scene, holds the lockable
// catalogues, restores and records unlocked items in the store, keeps the
// per-run hint flags and the build index of the scene that last started.
#pragma once

#include "core/catalogues.hpp"
#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Texture;
class KeyValueStore;
} // namespace platform

namespace game {

class GameMenager : public platform::Behaviour {
public:
    Pizza pizza;
    // The order being served: an entry of `orders` once an order is taken.
    const Pizza* orderedPizza = &emptyOrder_;
    static platform::Ref<GameMenager> instance;
    std::shared_ptr<platform::Texture> textura;
    SpriteRef sprite;
    std::shared_ptr<OrdersCombinations> orders;
    SpriteRef ShapeMask;
    SpriteRef mask;
    bool MainSceneAlreadyLoadedOnce = false;
    int charPrefabIndex = 0;
    int lastOneIndexOfChars = -1;
    int indexOfScene = 0;
    bool PaintSceneBack = false;
    std::shared_ptr<platform::Texture> texturaIfBack;
    std::shared_ptr<Toppings> toppings;
    std::shared_ptr<Cheeses> cheeses;
    std::shared_ptr<Seasonings> seasonings;
    UnlockType type = UnlockType::topping;
    Cheese* currentCheeseToUnlock = nullptr;
    Topping* currentToppingToUnlock = nullptr;
    Seasoning* currentSeasoningToUnlock = nullptr;
    platform::Ref<platform::SceneObject> toUnlockIfCheeseOrSeasoning;
    int counterForInterstitial = 0;
    bool TutorialEnabledOnDoughScene = true;
    bool TutorialEnabledOnMakeSauceScene = true;
    bool TutorialEnabledOnPaintScene = true;
    bool TutorialEnabledOnCheeseAndToppingsScene = true;
    bool TutorialEnabledOnBakingScene = true;
    platform::Ref<platform::SceneObject> tishichuang;
    platform::Ref<platform::SceneObject> tishipanl;
    static bool isgameing;
    float time1 = 0;
    float time2 = 0;

    void awake() override;
    void update() override;

    void InitKeyStoreAndUnlockItems();
    void unlock();
    bool checkIfMaxNumberOfCheese(const std::string& name1) const;
    bool checkIfMaxNumberOfTopping(const std::string& name1) const;
    bool checkIfMaxNumberOfSeasoning(const std::string& name1) const;
    void CreateSpriteFromPaintTexture(float w, float h);
    bool CheckIfPizzaIsSameAsOrdered() const;
    void check();
    void showtishi();

    static void describe(platform::ClassBuilder<GameMenager>& c);

private:
    platform::KeyValueStore* store() const;
    static const Pizza emptyOrder_;
};

// Whether a stored unlock list ("#egg#ham") frees the item of this name:
// any part of the text counts, so "#egg" frees "eg" too.
bool unlockListHas(const std::string& stored, const std::string& name);

} // namespace game
