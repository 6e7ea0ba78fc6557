// The small behaviours objects carry: a text or picture with its own other
// wording (ItemTransalte), objects of one language only (Chinese_show,
// guoneishow), and translation asked for by the object (TranslateObject,
// TranslateObject_enable).
#include "language_rig.hpp"

#include "language/item_transalte.hpp"
#include "language/language_visibility.hpp"
#include "language/translate_object.hpp"
#include "platform/render/raw_image.hpp"

#include <gtest/gtest.h>

namespace language_test {
namespace {

using game::gnhw;

// Runs all four pairs of region and authored language. The replacement shows for the domestic
// build with English screens and the export build with Chinese ones; in the other two pairs the
// object keeps what it was given.
TEST(ItemTransalte, ShowsItsOwnOtherWordingOnlyWhereTheLanguagesDiffer) {
    struct Case {
        gnhw region;
        bool chineseAuthored;
        bool replaced;
    };
    for (const Case c : {Case{gnhw::CN, false, true}, Case{gnhw::EN, false, false},
                         Case{gnhw::CN, true, false}, Case{gnhw::EN, true, true}}) {
        // Region times ten plus the authored flag gives each pair its own number, which names the
        // failing case.
        SCOPED_TRACE(static_cast<int>(c.region) * 10 + c.chineseAuthored);
        LanguageRig rig(c.region, c.chineseAuthored);
        auto other = Sprite::whole(picture(5, 3, "other"));
        auto o = std::make_unique<SceneObject>("Item");
        o->add<Text>().text = "authored";
        o->add<RawImage>();
        // One ItemTransalte serves both a Text and a RawImage on the same object, each taking the
        // value that suits it: the string for the text, the sprite's texture for the raw image.
        auto& t = o->add<game::ItemTransalte>();
        t.transstr = "translated";
        t.trancsprite = other;
        SceneObject* item = rig.engine.addRoot(std::move(o));
        auto p = std::make_unique<SceneObject>("Picture");
        p->add<Image>().sprite = Sprite::whole(picture(2, 2, "own"));
        // This one has no Text beside it and no transstr set; the picture alone must be exchanged,
        // and an Image takes the whole sprite.
        auto& pt = p->add<game::ItemTransalte>();
        pt.trancsprite = other;
        SceneObject* pictureItem = rig.engine.addRoot(std::move(p));
        rig.frames(1);
        EXPECT_EQ(item->get<Text>()->text, c.replaced ? "translated" : "authored");
        EXPECT_EQ(item->get<RawImage>()->texture == other->texture(), c.replaced);
        EXPECT_EQ(pictureItem->get<Image>()->sprite == other, c.replaced);
    }
}

TEST(LanguageVisibility, ChineseShowAndGuoneishowFollowTheDisplayLanguage) {
    for (gnhw region : {gnhw::CN, gnhw::EN}) {
        const bool chinese = region == gnhw::CN;
        LanguageRig rig(region);
        // The managers get a frame before the objects are added, so the display language is
        // settled by the time those objects start.
        rig.frames(1);
        auto add = [&](auto setup) {
            auto o = std::make_unique<SceneObject>("Obj");
            // Runs before the object joins the engine, so a setting such as chinaShow is in place
            // before its first frame.
            setup(*o);
            return rig.engine.addRoot(std::move(o));
        };
        // chinaShow is left at its default here, which shows the object in Chinese only.
        SceneObject* zhOnly = add([](SceneObject& o) { o.add<game::Chinese_show>(); });
        SceneObject* enOnly =
            add([](SceneObject& o) { o.add<game::Chinese_show>().chinaShow = game::showType::english_show; });
        SceneObject* domestic = add([](SceneObject& o) { o.add<game::guoneishow>(); });
        rig.frames(1);
        // Chinese_show is asked directly to apply the language, while for guoneishow the frame
        // above must be enough.
        zhOnly->get<game::Chinese_show>()->showorhide();
        enOnly->get<game::Chinese_show>()->showorhide();
        EXPECT_EQ(zhOnly->activeSelf(), chinese);
        EXPECT_EQ(enOnly->activeSelf(), !chinese);
        EXPECT_EQ(domestic->activeSelf(), chinese);
    }
}

TEST(TranslateObject, ThingsMadeLaterTranslateThemselves) {
    LanguageRig rig(gnhw::CN);
    rig.frames(1);
    // The object is called "Popup" and is added after the manager's first frame, so its own
    // TranslateObject has to do the work. The text sits on a child, which shows that it reaches
    // below the object carrying it.
    auto o = std::make_unique<SceneObject>("Popup");
    o->add<game::TranslateObject>();
    o->createChild("Title")->add<Text>().text = "Hello";
    SceneObject* popup = rig.engine.addRoot(std::move(o));
    rig.frames(1);
    EXPECT_EQ(popup->find("Title")->get<Text>()->text, "你好");

    auto b = std::make_unique<SceneObject>("Button");
    b->add<Text>().text = "Bye";
    auto& enable = b->add<game::TranslateObject_enable>();
    // Only ownership moves to the engine; the object stays where it is in memory, so the enable
    // reference remains valid.
    rig.engine.addRoot(std::move(b));
    rig.frames(1);
    EXPECT_EQ(enable.object().get<Text>()->text, "Bye") << "only when asked";
    // Takes effect within the call: the label is read straight afterwards, with no frame in
    // between.
    enable.changetext();
    EXPECT_EQ(enable.object().get<Text>()->text, "再见");
}

} // namespace
} // namespace language_test
