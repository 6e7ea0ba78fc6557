/*
 * Adds the ad behaviours to the global class registry under the names that scene data uses, with
 * the render classes going in first. The presence of "ADManager" stands for the whole set, so a
 * repeated call adds none of them twice.
 */
#include "ads/ad_classes.hpp"

#include "ads/ad_ggtype.hpp"
#include "ads/ad_manager.hpp"
#include "ads/delay_triggers.hpp"
#include "ads/inert_enable.hpp"
#include "ads/kemra_script.hpp"
#include "ads/native_selfad.hpp"
#include "ads/showiconzidon.hpp"
#include "ads/store_buttons.hpp"
#include "ads/tishilist.hpp"
#include "platform/render/render_classes.hpp"

namespace game {

void registerAdClasses() {
    platform::registerRenderClasses(); // the checklist's lines are Text labels
    auto& r = platform::ClassRegistry::global();
    // Stops a second registration. A new class belongs below this check with the others.
    if (r.find("ADManager")) return;
    r.add<ADManager>("ADManager");
    r.add<InertEnable>("InertEnable");
    r.add<ADGGType>("ADGGType");
    r.add<showiconzidon>("showiconzidon");
    r.add<showads>("showads");
    r.add<showad1>("showad1");
    r.add<tishilist>("tishilist");
    r.add<Native_Selfad>("Native_Selfad");
    r.add<KemraScript>("KemraScript");
    r.add<MoreScript>("MoreScript");
    r.add<YszcScripte>("YszcScripte");
}

} // namespace game
