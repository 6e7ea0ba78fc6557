/*
 * Takes the knife through one piece after another. A drag lowers it along the current line;
 * touching a trigger tagged endPoint either advances to the next line and glides to its top or, on
 * the last line, ends the piece. The knife then waits a second, leaves the piece, has it
 * destroyed, glides to its stand and asks the station for the next one. Three flags gate this:
 * pozicioniran lets a new drag arm the cutting, cuting_possible lets the drag move the knife, and
 * moveenabled is off during the glide to a line.
 */
#include "stations/sauce/knife.hpp"

#include "kit/tutorial/cutting_tutorial.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"
#include "platform/input/finger_follow.hpp"
#include "platform/render/image.hpp"
#include "sound/sound_manager.hpp"
#include "stations/sauce/obj_for_cutting.hpp"
#include "stations/sauce/sauce_scene_cotroller.hpp"

namespace game {

using platform::Routine;
using platform::SceneObject;
using platform::Vec3;

namespace {
Vec3 at(const platform::Ref<SceneObject>& o, Vec3 fallback) {
    return o ? o->position() : fallback;
}
} // namespace

ObjForCutting* Knife::piece() const {
    return forCut ? forCut->get<ObjForCutting>() : nullptr;
}

void Knife::start() {
    SceneObject* stand = object().parent();
    // The stand is remembered before the knife moves up to the panel, because it is the parent the
    // knife is hung on again before a finished piece is destroyed.
    knifeStartPos = platform::Ref<SceneObject>(stand);
    SceneObject* panel = stand ? stand->parent() : nullptr;
    if (panel) {
        object().setParent(panel, true);
        for (std::size_t i = 0; i < panel->childCount(); ++i)
            if (auto* c = panel->child(i); c && c->tag == "forCut") {
                // The panel opens with its first piece already given to the knife.
                if (!forCut) forCut = platform::Ref<SceneObject>(c);
                // The lines the knife follows come from the panel's component, while piece() reads
                // the one on the piece itself for the animations and the hint.
                objForCutScript = platform::Ref<ObjForCutting>(panel->get<ObjForCutting>());
            }
    }
    knifeStand = startPosition = object().position();
    moveenabled = false;
}

// Glides to the top of the current line; the hint then shows the piece's
// first line.
Routine Knife::SetToNextStartPoint() {
    // p1 is whatever the knife hangs on when this begins; onTriggerEnter has just made that the
    // next line's top. The knife moves out to that point's parent for the glide and is hung back
    // on the point afterwards.
    platform::Ref<SceneObject> p1(object().parent());
    if (auto* grand = p1 ? p1->parent() : nullptr) object().setParent(grand, true);
    moveenabled = false;
    // The line's top stays put while the knife glides to it.
    const Vec3 top = at(p1, object().position());
    // Clearing moveenabled at each step as well keeps onDrag from placing the knife against the
    // glide.
    co_await platform::Glide(object(), top)
        .from(startPosition)
        .rate(1.8f)
        .forSeconds(1)
        .onStep([this](float) { moveenabled = false; });
    if (p1) object().setParent(p1.get(), true);
    moveenabled = true;
    if (TutorialCut) {
        if (auto* img = TutorialCut->get<platform::Image>()) img->setEnabled(false);
        TutorialCut->setActive(true);
        auto* first = piece();
        if (auto* hint = TutorialCut->get<CuttingTutorial>(); hint && first && first->lineCount() > 0)
            hint->ChangePoints(first->lines()[0].p1.get(), first->lines()[0].p2.get());
    }
}

void Knife::onBeginDrag(platform::PointerEvent&) {
    // pozicioniran is tested only as a drag begins, so a drag begun too early stays without effect
    // until the finger is lifted and a new one starts.
    if (pozicioniran) cuting_possible = true;
}

void Knife::hideHint() {
    if (TutorialCut) TutorialCut->setActive(false);
}

// Only down the current line, from its top to its end.
void Knife::onDrag(platform::PointerEvent& e) {
    if (!cuting_possible || !moveenabled || !forCut) return;
    hideHint();
    Point* line = objForCutScript ? objForCutScript->current() : nullptr;
    if (!line || !line->p1 || !line->p2) return;
    const auto p = platform::FingerFollow{}.point(engine(), e);
    if (!p) return;
    const Vec3 top = line->p1->position(), bottom = line->p2->position();
    // The height is held between the line's ends, while x and z come from its top. With the top at
    // 3 and the end at -1, a finger at 5 leaves the knife at 3 and one at -2 leaves it at -1.
    float y = p->y;
    if (y > top.y) y = top.y;
    else if (y < bottom.y) y = bottom.y;
    object().setPosition({top.x, y, top.z});
}

void Knife::onEndDrag(platform::PointerEvent&) {
    hideHint();
}

void Knife::cutSound() {
    if (SoundManager::musicOn == 1 && SoundManager::soundOn == 1)
        if (auto* src = object().get<platform::AudioSource>()) src->play();
}

void Knife::onTriggerEnter(const platform::Contact& c) {
    if (c.otherTag != "endPoint") return;
    // The finger must be lifted and put down again for the next line.
    cuting_possible = false;
    if (!moveenabled || !objForCutScript) return;
    ObjForCutting& lines = *objForCutScript;
    Point* line = lines.current();
    if (!line) return;
    // With three lines, indexes 0 and 1 take this branch and index 2 takes the other. The cutted
    // mark keeps a line from being counted twice.
    if (lines.index + 1 < lines.lineCount()) {
        if (line->cutted || !forCut) return;
        line->cutted = true;
        // The glide starts from here, so the finished line's end must be stored before the routine
        // is started.
        startPosition = at(line->p2, object().position());
        lines.index += 1;
        if (Point* next = lines.current(); next && next->p1) object().setParent(next->p1.get(), true);
        startRoutine(&Knife::SetToNextStartPoint);
        platform::Log::line("Cut");
        if (auto* p = piece()) p->part1Animation();
    } else {
        platform::Log::line("KRAJ");
        moveenabled = false;
        if (auto* p = piece()) {
            // Tomato plays both remaining animations and Garlic only the third part; a piece of
            // another name plays none here, but the routine below still runs.
            if (p->name == "Tomato") {
                p->part2Animation();
                p->part3Animation();
            } else if (p->name == "Garlic") {
                p->part3Animation();
            }
        }
        startRoutine(&Knife::waitForSecThenTakeNextObjForCut);
    }
    cutSound();
}

Routine Knife::waitForSecThenTakeNextObjForCut() {
    co_await platform::seconds(1);
    // The resting place is read while the piece still exists, with the knife's own position as the
    // fallback when there are no lines.
    Vec3 end = object().position();
    if (objForCutScript && objForCutScript->lineCount() > 0)
        end = at(objForCutScript->lines().back().p2, end);
    // Off the piece before it goes, or the knife would go with it.
    if (knifeStartPos) object().setParent(knifeStartPos.get(), true);
    if (forCut) engine().destroy(forCut.get());
    forCut.reset();
    // Both flags drop with the piece, so a new drag cannot arm the knife until pozicioniran is set
    // for the next one.
    cuting_possible = false;
    pozicioniran = false;
    startPosition = end;
    startRoutine(&Knife::SetToKnifeStandPoint);
    // The line script outlives the piece when it sits on the panel, so its index goes back to 0
    // for the next one.
    if (objForCutScript) objForCutScript->index = 0;
}

Routine Knife::SetToKnifeStandPoint() {
    platform::Log::line("GOBACK");
    co_await platform::Glide(object(), knifeStand).from(startPosition).rate(1.8f).forSeconds(1);
    // The next glide to a line starts from the stand. The station is asked for a new piece only
    // now, once the knife has finished its way back.
    startPosition = knifeStand;
    if (auto* station = SauceSceneCotroller::of(engine())) station->putNextCutObjOnStand();
}

void Knife::describe(platform::ClassBuilder<Knife>& c) {
    c.field("forCut", &Knife::forCut)
        .field("knifeStartPos", &Knife::knifeStartPos)
        .field("objForCutScript", &Knife::objForCutScript)
        .field("cuting_possible", &Knife::cuting_possible)
        .field("pozicioniran", &Knife::pozicioniran)
        .field("startPosition", &Knife::startPosition)
        .field("knifeStand", &Knife::knifeStand)
        .field("moveenabled", &Knife::moveenabled)
        .field("TutorialCut", &Knife::TutorialCut)
        .routine("SetToNextStartPoint", &Knife::SetToNextStartPoint)
        .routine("waitForSecThenTakeNextObjForCut", &Knife::waitForSecThenTakeNextObjForCut)
        .routine("SetToKnifeStandPoint", &Knife::SetToKnifeStandPoint);
}

} // namespace game
