// Pictures by name from the art folders: decoding, sharing, errors, resource
// folders by path, cells of a sheet, and picture fields read from data.
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/load_context.hpp"
#include "platform/render/image.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/picture_prefetch.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/render_classes.hpp"
#include "render_test_support.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace render_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Keeps the order it is given, so ElementsAre in the tests below checks the order of a folder
// listing as well as its content.
std::vector<std::string> names(const std::vector<std::shared_ptr<Sprite>>& sprites) {
    std::vector<std::string> out;
    for (auto& s : sprites)
        out.push_back(s->name());
    return out;
}

} // namespace

class Pictures : public ::testing::Test {
protected:
    // The folders come before the library because members are built in the order they are
    // declared, and the library's initialiser already asks both for their paths. The order inside
    // the braces matters too: built is searched before source.
    TempDir built, source;
    PictureLibrary library{{built.path(), source.path()}};
};

TEST_F(Pictures, LoadsAWrittenPngWithItsPixelsAndSharesIt) {
    PixelImage img = solid(3, 2, {1, 0, 0, 1});
    // Pixel (1, 1) in rows of three is pixel 1 * 3 + 1 = 4; four bytes each, and the + 1 picks
    // green. The odd pixel makes swapped rows show, which a plain fill would hide.
    img.rgba[4 * 4 + 1] = 200; // pixel (1, 1) gets some green
    savePng(built.path() / "dough.png", img);

    auto sprite = library.sprite("dough");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "dough");
    EXPECT_EQ(sprite->textureRect(), (Rect{0, 0, 3, 2}));
    EXPECT_EQ(sprite->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), kDefaultPixelsPerUnit);
    EXPECT_EQ(sprite->texture()->pixels().rgba, img.rgba);
    EXPECT_EQ(library.sprite("dough"), sprite) << "cached";
    EXPECT_EQ(library.texture("dough"), sprite->texture());
}

TEST_F(Pictures, FirstFolderWinsAndPngsBesideTheSvgsAreFound) {
    savePng(built.path() / "logo.png", solid(1, 1, {1, 0, 0, 1}));
    savePng(source.path() / "logo.png", solid(1, 1, {0, 0, 1, 1}));
    savePng(source.path() / "photo.png", solid(1, 1, {0, 1, 0, 1}));
    // The name exists in both folders in different colours, so red can only have come from built.
    EXPECT_EQ(library.texture("logo")->getPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(library.texture("photo")->getPixel(0, 0), (Color{0, 1, 0, 1}));
}

TEST(PictureNames, UnknownOrEscapingNamesAreUnknownPictures) {
    TempDir root;
    // This file really exists one level above the library's folder, so "../secret" would load if
    // the name were simply joined to the path. Its failure below means the name is refused, not
    // that nothing is there.
    savePng(root.path() / "secret.png", solid(1, 1, {1, 1, 1, 1}));
    savePng(root.path() / "art" / "ok.png", solid(1, 1, {1, 1, 1, 1}));
    PictureLibrary library({root.path() / "art"});
    for (std::string name : {"missing", "../secret", "/etc/passwd", "en/../../secret", ""}) {
        try {
            library.sprite(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const FieldError& e) {
            EXPECT_EQ(std::string(e.what()), "unknown picture '" + name + "'");
        }
        // For the same names contains() answers false where sprite() throws; an exception here
        // would fail the test.
        EXPECT_FALSE(library.contains(name)) << name;
    }
    EXPECT_TRUE(library.contains("ok"));
}

TEST_F(Pictures, FolderGivesEveryPictureBelowItByPath) {
    // "enlarge" begins with the letters of "en" but lies outside that folder, so matching has to
    // stop at a whole path part.
    for (auto n : {"en/logo", "en/menu/play", "en/menu/stop", "enlarge", "zh/logo", "top"})
        savePng(built.path() / (std::string(n) + ".png"), solid(1, 1, {1, 1, 1, 1}));
    // Only the second folder has this one; a listing joins both folders and comes back sorted by
    // path.
    savePng(source.path() / "en" / "extra.png", solid(1, 1, {1, 1, 1, 1}));

    EXPECT_THAT(names(library.loadFolder("en")),
                ElementsAre("en/extra", "en/logo", "en/menu/play", "en/menu/stop"));
    EXPECT_THAT(names(library.loadFolder("en/menu/")), ElementsAre("en/menu/play", "en/menu/stop"));
    EXPECT_TRUE(library.loadFolder("fr").empty());
    // A folder name leading outside gives an empty list, not the exception a single picture name
    // gives.
    EXPECT_TRUE(library.loadFolder("../").empty());

    auto folder = library.loadFolder("en");
    // Index 1 is "en/logo", since "en/extra" sorts before it.
    EXPECT_EQ(folder[1], library.sprite("en/logo")) << "the same shared picture";
    EXPECT_EQ(folder[1]->baseName(), "logo");
}

TEST_F(Pictures, CellOfASheetSharesTheSheetTexture) {
    savePng(built.path() / "sheet.png", solid(64, 32, {1, 1, 1, 1}));
    // The numbers after # are x, y, width and height in pixels: here the right half of the 64 by
    // 32 sheet.
    auto cell = library.sprite("sheet#32,0,32,32");
    EXPECT_EQ(cell->textureRect(), (Rect{32, 0, 32, 32}));
    EXPECT_EQ(cell->texture(), library.texture("sheet"));
    EXPECT_EQ(cell->name(), "sheet#32,0,32,32");
    // This cell is 128 wide on a sheet of 64, and the next one names three numbers instead of
    // four; both are errors, not clipped or filled in.
    EXPECT_THROW(library.sprite("sheet#0,0,128,32"), FieldError);
    EXPECT_THROW(library.sprite("sheet#0,0,32"), FieldError);
}

TEST_F(Pictures, CodeMadePicturesAreFoundByNameAndFolder) {
    // No file stands behind this name, yet the slash in it still counts as a folder for
    // loadFolder, and the sprite covers the whole texture.
    library.add("runtime/sauce", Texture::create(8, 8));
    EXPECT_EQ(library.sprite("runtime/sauce")->textureRect(), (Rect{0, 0, 8, 8}));
    EXPECT_THAT(names(library.loadFolder("runtime")), ElementsAre("runtime/sauce"));
}

// Picture fields as the data loader fills them, through the class description.
class PictureFields : public ::testing::Test {
protected:
    void SetUp() override {
        registerRenderClasses();
        savePng(art.path() / "star.png", solid(4, 4, {1, 1, 0, 1}));
        // The library goes on the engine, which read() hands to the fields through LoadContext.
        engine.setService(std::make_shared<PictureLibrary>(std::vector<std::filesystem::path>{art.path()}));
    }
    // Takes any component, since the class description is looked up from the object; errors from
    // the field's reader pass through to the test.
    void read(Component& c, const char* field, const Value& v) {
        LoadContext ctx(&engine, "scenes/Test.json");
        ClassRegistry::global().of(c)->field(field)->read(c, v, ctx);
    }
    TempDir art;
    Engine engine;
};

TEST_F(PictureFields, ReadByNameNullAllowedUnknownNamed) {
    SceneObject o;
    auto& img = o.add<Image>();
    read(img, "sprite", "star");
    ASSERT_TRUE(img.sprite);
    EXPECT_EQ(img.sprite->name(), "star");
    // Writing gives back the name that was read, so a picture field survives a round trip through
    // data.
    EXPECT_EQ(ClassRegistry::global().of(img)->field("sprite")->write(img), Value("star"));

    read(img, "sprite", nullptr);
    EXPECT_FALSE(img.sprite);
    EXPECT_EQ(ClassRegistry::global().of(img)->field("sprite")->write(img), Value(nullptr));

    try {
        read(img, "sprite", "moon");
        ADD_FAILURE();
    } catch (const FieldError& e) {
        EXPECT_THAT(e.what(), HasSubstr("unknown picture 'moon'"));
    }
    // A number is neither a name nor null, the two forms a picture field accepts.
    EXPECT_THROW(read(img, "sprite", 3), FieldError);

    auto& raw = o.add<RawImage>();
    read(raw, "texture", "star");
    EXPECT_EQ(raw.texture, engine.service<PictureLibrary>()->texture("star"));
}

TEST_F(PictureFields, EnumsReadByNameWithAClearError) {
    SceneObject o;
    auto& img = o.add<Image>();
    // The spellings differ from the enum names in case and underscore and are still accepted;
    // writing below gives the plain lower-case name.
    read(img, "imageType", "Filled");
    read(img, "fillMethod", "radial_360");
    EXPECT_EQ(img.type, ImageType::filled);
    EXPECT_EQ(img.fillMethod, FillMethod::radial360);
    try {
        read(img, "imageType", "sliced");
        ADD_FAILURE();
    } catch (const FieldError& e) {
        EXPECT_THAT(e.what(), HasSubstr("unknown image type 'sliced'"));
    }
    EXPECT_EQ(ClassRegistry::global().of(img)->field("imageType")->write(img), Value("filled"));
}

TEST_F(PictureFields, ImageKeepsGraphicFieldsAndCopiesShareThePicture) {
    auto root = std::make_unique<SceneObject>("A");
    root->rect = RectLayout{};
    auto& img = root->add<Image>();
    read(img, "sprite", "star");
    read(img, "color", Value::array({1, 0, 0, 0.5}));
    read(img, "raycastTarget", false);
    auto copy = Engine::copyTree(*root);
    auto* c = copy->get<Image>();
    ASSERT_TRUE(c);
    // Compares pointers: the copied tree holds the very same sprite, not an equal one.
    EXPECT_EQ(c->sprite, img.sprite);
    EXPECT_EQ(c->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(c->raycastTarget);
}

// A picture decoded ahead is taken, once, by the library that draws it.
TEST_F(Pictures, APictureDecodedAheadIsTakenInsteadOfTheFile) {
    PixelImage ahead = solid(2, 2, {0, 1, 0, 1});
    savePng(built.path() / "early.png", ahead);
    picture_prefetch::start({built.path() / "early.png"});
    EXPECT_EQ(library.texture("early")->pixels().rgba, ahead.rgba);

    // The file holds the same pixels, so the comparison above cannot tell which copy was used.
    // What tells is that nothing is left to take.
    EXPECT_FALSE(picture_prefetch::take(built.path() / "early.png")) << "taken once";
    EXPECT_FALSE(picture_prefetch::take(built.path() / "never.png"));
}
