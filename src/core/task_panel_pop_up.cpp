/*
 * Each time it is enabled, brings its root to the front, writes the praise in the current language
 * and sets a timer that switches its own object off again.
 */
#include "core/task_panel_pop_up.hpp"

#include "language/language_manager.hpp"
#include "platform/core/scene_object.hpp"

namespace game {

void TaskPanelPopUp::onEnable() {
    // The manager's root came before the scene's: drawn last, the panel is seen.
    platform::SceneObject* root = &object();
    while (root->parent())
        root = root->parent();
    root->setAsLastSibling();
    if (label) {
        label->text = LanguageManager::getLanguageText(praise);
        if (LanguageManager* m = LanguageManager::instance.get(); m && m->font && translationWanted())
            label->font = m->font;
    }
    // Drops a hide still waiting from an earlier showing, which would cut this one short.
    cancelInvoke("hide");
    invoke("hide", shownFor);
}

void TaskPanelPopUp::hide() {
    object().setActive(false);
}

void TaskPanelPopUp::describe(platform::ClassBuilder<TaskPanelPopUp>& c) {
    c.field("shownFor", &TaskPanelPopUp::shownFor)
        .field("label", &TaskPanelPopUp::label)
        .field("praise", &TaskPanelPopUp::praise)
        .op("hide", &TaskPanelPopUp::hide);
}

} // namespace game
