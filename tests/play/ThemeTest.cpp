// The five lands on the panels' images, the countdown bar, the accent colour and the
// board cells, made before and after a land change.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Log.h"
#include "platform/core/storage/SpriteFolder.h"
#include "platform/core/widgets/Image.h"
#include "play/LandTheme.h"
#include "puzzle/board/WordBoardGrid.h"
#include "ui/ShellFixture.h"

namespace lollan {
namespace {

// Which sprites exist: all but the ones a test takes away.
struct SomeSprites : SpriteLookup {
    // Read again at each lookup, so a test may take sprites away between two land changes.
    std::set<std::string> missing;
    bool hasSprite(const std::string& s) const override { return !missing.count(s); }
};

// Wires a LandTheme by hand to bare images and a small board. The tests change the land with
// land() and then read the sprite names and colours back.
struct Themes : testing::ShellFixture {
    SomeSprites sprites;
    LandTheme* theme = nullptr;
    WordBoardGrid* grid = nullptr;
    Node* cells = nullptr;

    Themes() {
        engine.scene().context().sprites = &sprites;
        Node* n = canvas->createChild("Ca_GameTheme");
        // Kept inactive while its fields are filled in: activation installs the board hook, and
        // that needs wordBoardGrid to be set.
        n->setActive(false);
        theme = n->addComponent<LandTheme>();
        // The list holds the addresses of the fields, so the assignment through the pointer fills
        // the theme itself and not a copy.
        for (auto* field : {&theme->LevelScreenBg, &theme->StoryMapBg, &theme->MainMenuBg, &theme->story, &theme->set,
                            &theme->CashOutPanelBg, &theme->CashOutPanelItem0, &theme->LevelScreenSlider,
                            &theme->LevelStartWord, &theme->StorePanelBg}) {
            *field = canvas->createChild("img")->addComponent<Image>();
        }
        theme->MainSettingItem[5] = canvas->createChild("img")->addComponent<Image>();
        // A known starting name, so that a test can tell an untouched picture from a cleared or
        // replaced one.
        theme->LevelStartWord->sprite = "word";
        for (int i = 0; i < 3; ++i)
            theme->StorePanelItems.push_back(canvas->createChild("item")->addComponent<Image>());

        // A board with its cell prototype: an image with a "LetterBackground" image.
        Node* board = canvas->createChild("Board");
        // Both helpers below read cells by this shape: an Image on the root and another on the
        // child "LetterBackground".
        Node* proto = board->createChild("Prototype");
        proto->addComponent<Image>();
        proto->createChild("LetterBackground")->addComponent<Image>();
        grid = board->addComponent<WordBoardGrid>();
        grid->wordBoardCellPrototype = proto;
        theme->wordBoardGrid = grid;
        cells = canvas->createChild("Cells");
        n->setActive(true);  // installs the board hook
        grid->Initialize();
    }
    // Passes the number on unchecked, so a test can also ask for a land that does not exist.
    void land(int t) {
        session.baseInfo->theme = t;
        theme->updateTheme();
    }
    static std::string cellSprite(Node* cell) { return cell->getComponent<Image>()->sprite; }
    static std::string letterSprite(Node* cell) {
        return cell->findChild("LetterBackground")->getComponent<Image>()->sprite;
    }
};

// Lands count from 0 and sprite names from 1, so land 2 asks for the names ending in "/3".
TEST_F(Themes, LandTwoPutsItsPicturesAndColoursOnEveryTable) {
    land(2);
    EXPECT_EQ(theme->LevelScreenBg->sprite, "smallBg/3");
    EXPECT_EQ(theme->StoryMapBg->sprite, "bigBg/3");
    EXPECT_EQ(theme->MainMenuBg->sprite, "topBg/3");
    EXPECT_EQ(theme->story->sprite, "menuItems/3_1");
    EXPECT_EQ(theme->set->sprite, "menuItems/3_4");
    EXPECT_EQ(theme->CashOutPanelBg->sprite, "commonBg/3");
    EXPECT_EQ(theme->CashOutPanelItem0->sprite, "inputBg/3");
    EXPECT_EQ(theme->MainSettingItem[5]->sprite, "inputBg/3");
    EXPECT_EQ(theme->StorePanelBg->sprite, "store/3");
    for (Image* item : theme->StorePanelItems) EXPECT_EQ(item->sprite, "store/3");
    // The bar is tinted and gets no picture, so its colour is compared.
    EXPECT_EQ(theme->LevelScreenSlider->color(), *Color::parseHtml("#a8312a"));
    EXPECT_EQ(session.packInfoColor, *Color::parseHtml("#9e2536"));
    EXPECT_EQ(theme->LevelStartWord->sprite, "word") << "the start overlay's word keeps its picture";
    EXPECT_STREQ(LandTheme::landName[2], "MAGMA LAND");
    EXPECT_STREQ(LandTheme::titleColors[2], "#a04124");
    // Lands 0 and 1 share the accent colour.
    land(0);
    const Color first = session.packInfoColor;
    land(1);
    EXPECT_EQ(session.packInfoColor, first);
    EXPECT_EQ(first, *Color::parseHtml("#4f20aa"));
}

TEST_F(Themes, CellsMadeBeforeAndAfterALandChangeAreOfTheNewLand) {
    land(1);
    // Taken from the pool and still in use when the land changes below, so the restyling has to
    // reach cells that are handed out.
    Node* early = grid->wordBoardCellPool.getObject(*cells);
    EXPECT_EQ(cellSprite(early), "block/2");
    EXPECT_EQ(letterSprite(early), "block/2_1");

    land(3);
    EXPECT_EQ(cellSprite(early), "block/4") << "cells already made are restyled";
    EXPECT_EQ(letterSprite(early), "block/4_1");
    std::vector<Node*> late;
    for (int i = 0; i < 12; ++i) late.push_back(grid->wordBoardCellPool.getObject(*cells));  // past the pre-filled ones
    for (Node* cell : late) {
        EXPECT_EQ(cellSprite(cell), "block/4");
        EXPECT_EQ(letterSprite(cell), "block/4_1");
    }
}

TEST_F(Themes, AMissingSpriteClearsItsImagesAndABadThemeChangesNothing) {
    // Puts the "/5" pictures on the images first, so the empty names below come from clearing and
    // not from images that were never set.
    land(4);
    // The two names that land 1 will ask for; "commonBg/2" stays available, to show that one
    // missing sprite does not stop the rest.
    sprites.missing = {"store/2", "smallBg/2"};
    LogCapture log;
    land(1);
    EXPECT_EQ(theme->StorePanelBg->sprite, "");
    for (Image* item : theme->StorePanelItems) EXPECT_EQ(item->sprite, "");
    EXPECT_EQ(theme->LevelScreenBg->sprite, "");
    EXPECT_EQ(theme->CashOutPanelBg->sprite, "commonBg/2");
    EXPECT_TRUE(log.containsSubstring("no sprite \"store/2\""));

    const Color accent = session.packInfoColor;
    // Valid lands are 0 to 4. The refused 7 leaves the pictures and the accent of land 1 in place
    // and is logged.
    land(7);
    EXPECT_EQ(theme->CashOutPanelBg->sprite, "commonBg/2");
    EXPECT_EQ(session.packInfoColor, accent);
    EXPECT_TRUE(log.containsSubstring("theme: 7 is no land"));
}

TEST_F(Themes, EveryLandHasEveryPictureTheThemeAsksFor) {
    const SpriteFolder shipped(LOLLAN_ASSET_DIR);
    // Sprite numbers 1 to 5 stand for lands 0 to 4; with twelve names for each, sixty sprites are
    // looked up in the real asset folder.
    for (int n = 1; n <= 5; ++n) {
        const std::string N = std::to_string(n);
        for (const std::string& s : {"bigBg/" + N, "smallBg/" + N, "topBg/" + N, "commonBg/" + N, "inputBg/" + N,
                                     "store/" + N, "block/" + N, "block/" + N + "_1", "menuItems/" + N + "_1",
                                     "menuItems/" + N + "_2", "menuItems/" + N + "_3", "menuItems/" + N + "_4"}) {
            // An EXPECT and not an ASSERT, so one run names all the missing sprites.
            EXPECT_TRUE(shipped.hasSprite(s)) << s;
        }
    }
}

}  // namespace
}  // namespace lollan
