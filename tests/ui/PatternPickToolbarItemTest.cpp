/*
 * Drives the pattern and texture toolbar items from the outside: by mouse on the button, through
 * the menu form, and against a real canvas selection. A fixture wires a recording host, a
 * hand-moved clock and a scripted palette runner into the services the items use, so holds and
 * palette sessions run without waiting or a real event loop. A choice travels from palette or menu
 * into the item's view, then to the target as an action, to the host as the remembered value and
 * to the undo manager. The tests check these places after a choice and, where undo matters, again
 * after taking it back.
 */
#include "ui/toolbar/picks/CLVPatternPickToolbarMenuItem.h"

#include "ColorPickTestSupport.h"
#include "DetachedCanvas.h"
#include "PatternPickTestSupport.h"
#include "ToolbarTestDoubles.h"
#include "attributes/CLVPattern.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/UndoManager.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/FakeUserInterfaceTheme.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/toolbar/ToolbarCanvasTarget.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarView.h"
#include "ui/toolbar/picks/CLVPatternPickView.h"
#include "ui/toolbar/picks/CLVTexturePickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVTexturePickToolbarView.h"
#include "support/FakeWindowServices.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The identifier is also the key under which the host keeps a remembered choice, so the tests use
// it to plant one.
const QString kPatternPickItemIdentifier = QStringLiteral("PatternForToolbarItemIdentifier");
const QString kTexturePickItemIdentifier = QStringLiteral("TextureForToolbarItemIdentifier");

// The canvas as the pick sees it: every action with the specifier it carried.
class RecordingPatternTarget : public ToolbarActionTarget {
public:
    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override
    {
        // Texture items pass this cast too, as they derive from the pattern item. A sender that is
        // no pick is still recorded, with an empty specifier.
        auto *pick = dynamic_cast<CLVPatternPickToolbarMenuItem *>(sender);
        sent.push_back({action, pick ? pick->selectedPatternObject() : QStringList()});
    }
    std::vector<std::pair<QString, QStringList>> sent;
};

// The test doubles are members and the items are locals of the tests, so the raw pointers given to
// an item stay valid for its whole life.
class PatternPickToolbarItemTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        // Seventy patterns make the last menu group a partial one: eight groups of 8 hold 64, the
        // ninth the remaining 6. The twenty colours likewise split into 16 and 4.
        test::registerNumberedColorList(QStringLiteral("Twenty"), 20);
        colorList.setToolbarColorList(QStringLiteral("Twenty"));
        test::registerNumberedPatternList(70);
        test::registerNumberedTextureList(3);
        // The host must be filled in before an item is made from it, which is why this happens
        // here and not in the tests.
        canvas.setDocument(document.get());
        host.view = canvas.view();
        host.services.pickPalettes = &runner;
        host.services.toolbarColorList = &colorList;
        host.services.toolbarHoldClock = &clock;
    }
    void TearDown() override
    {
        colorList.setToolbarColorList(QStringLiteral("Velloran"));
    }

    std::unique_ptr<CLVPatternPickToolbarMenuItem> patternItem()
    {
        // Target and action name are set only after the item exists, so the recorder sees what is
        // sent from then on and nothing from the making itself.
        auto item = CLVPatternPickToolbarMenuItem::make(kPatternPickItemIdentifier, "Patterns", "Patterns", {}, &host);
        item->setTarget(&target);
        item->setActionName(QStringLiteral("patternPickAction:"));
        return item;
    }
    std::unique_ptr<CLVTexturePickToolbarMenuItem> textureItem()
    {
        auto item = CLVTexturePickToolbarMenuItem::make(kTexturePickItemIdentifier, "Texture", "Texture", {}, &host);
        item->setTarget(&target);
        item->setActionName(QStringLiteral("texturePickAction:"));
        return item;
    }
    void holdOpen(QWidget &view)
    {
        // The clock is moved by hand between press and release, so the hold costs no real time.
        // 350 ms counts as a hold here, while the quick click test uses 200 ms.
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
        clock.advance(std::chrono::milliseconds(350));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // The script: a click on the pattern cell, then one outside the palette.
    void scriptClickOnPattern(Index index)
    {
        // The cell positions depend on the palette, which exists only once the runner opens it, so
        // the script is written at that moment. The index is captured by value because the
        // callback runs after this function has returned. The cast holds only while the item under
        // test opens a pattern palette.
        runner.beforeEvents = [index, this](CLVPickMenuView &palette) {
            auto &patterns = static_cast<CLVPatternPickView &>(palette);
            // View coordinates grow upwards, so rows are counted down from maxY. Index 4 in the
            // first row lies 4.5 box widths from the left edge and half a box below the top,
            // provided the row has more than four cells.
            const Rect rect = patterns.patternRect();
            const Size box = patterns.individualPatternBoxSize();
            const Point cell{rect.origin.x + (double(index % patterns.patternsAcross()) + 0.5) * box.width,
                             rect.maxY() - (double(index / patterns.patternsAcross()) + 0.5) * box.height};
            runner.script = {test::pickMouseDown(cell), test::pickMouseDown({1, 1})};
        };
    }

    // Declared before the canvas, which is given a bare pointer to it: members are destroyed in
    // reverse order, so the document outlives the canvas.
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::DetachedCanvas canvas;
    test::RecordingChoiceHost host;
    test::ManualHoldClock clock;
    test::ScriptedPickPaletteRunner runner;
    test::FakeToolbarColorListSetting colorList;
    RecordingPatternTarget target;
};

TEST_F(PatternPickToolbarItemTest, ItemsStartFromTheDefaultOrAVerifiedRememberedChoice)
{
    auto item = patternItem();
    EXPECT_EQ(item->patternPickToolbarView()->selectedPatternSpecifier(), QStringList{"P0"});
    EXPECT_EQ(item->clvSelectedItemTags(), QStringList{"P0"});
    EXPECT_EQ(item->tag(), 810099);
    EXPECT_TRUE(item->allowsDuplicatesInToolbar());
    EXPECT_EQ(item->patternPickToolbarView()->image().size(), QSize(54, 32));

    struct Case {
        const char *name;
        QString identifier;
        QStringList remembered;
        QStringList expected;
    };
    // A remembered choice is taken whole or not at all. One unknown colour key costs the valid P3
    // as well, and the item starts from its default.
    const Case cases[] = {
        {"a recoloured pattern", kPatternPickItemIdentifier, {"P3", "K5", "K6"}, {"P3", "K5", "K6"}},
        {"a black key the colours lack", kPatternPickItemIdentifier, {"P3", "Kx", "K6"}, {"P0"}},
        {"a texture", kTexturePickItemIdentifier, {"T2"}, {"T2"}},
        {"a texture item given a pattern", kTexturePickItemIdentifier, {"P3"}, {"T0"}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // The choice has to be planted before the item is made, as it is read during construction.
        host.remembered[row.identifier] = row.remembered;
        auto made = row.identifier == kPatternPickItemIdentifier ? std::unique_ptr<CLVPatternPickToolbarMenuItem>(patternItem())
                                                   : std::unique_ptr<CLVPatternPickToolbarMenuItem>(textureItem());
        EXPECT_EQ(made->clvSelectedItemTags(), row.expected);
    }
}

TEST_F(PatternPickToolbarItemTest, QuickClickReappliesAndHoldPicksWithUndo)
{
    auto item = patternItem();
    CLVPatternPickToolbarView &view = *item->patternPickToolbarView();
    // After 200 ms the release still counts as a click: the current choice is sent again, no
    // palette runs, and nothing undoable is recorded because the choice has not changed.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
    clock.advance(std::chrono::milliseconds(200));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runner.runs, 0);
    ASSERT_EQ(target.sent.size(), 1u);
    EXPECT_EQ(target.sent[0], (std::pair<QString, QStringList>{"patternPickAction:", {"P0"}}));
    EXPECT_FALSE(document->undoManager().canUndo());

    scriptClickOnPattern(4);
    holdOpen(view);
    EXPECT_EQ(runner.runs, 1);
    // The palette is handed every event, the first one included.
    EXPECT_FALSE(runner.droppedFirst);
    EXPECT_TRUE(runner.closed);
    EXPECT_EQ(view.selectedPatternSpecifier(), QStringList{"P4"});
    ASSERT_EQ(target.sent.size(), 2u);
    EXPECT_EQ(target.sent[1].second, QStringList{"P4"});
    ASSERT_FALSE(host.recorded.empty());
    EXPECT_EQ(host.recorded.back().second, QStringList{"P4"});
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Pattern Fill Button"));

    // The change still sits in the group opened for the current event, which has to be closed
    // before it can be undone as a step. Undo then goes the same way as a pick: it restores the
    // view, sends the action again and updates the remembered value.
    document->undoManager().closeEventGroup();
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_EQ(view.selectedPatternSpecifier(), QStringList{"P0"});
    EXPECT_EQ(target.sent.back().second, QStringList{"P0"});
    EXPECT_EQ(host.recorded.back().second, QStringList{"P0"});

    // A palette closed without a pick changes nothing.
    runner.beforeEvents = nullptr;
    // The callback is cleared first, since it would overwrite this script with another click on
    // P4. What remains is a single press outside the palette.
    runner.script = {test::pickMouseDown({1, 1})};
    const std::size_t sentBefore = target.sent.size();
    holdOpen(view);
    EXPECT_EQ(target.sent.size(), sentBefore);
}

TEST_F(PatternPickToolbarItemTest, MenuFormReplacesBlackWhitePatternAndTurnsNoneOnAndOff)
{
    auto item = patternItem();
    // Reads the view anew on each call, so every check sees the state after the latest trigger.
    const auto selected = [&item] { return item->patternPickToolbarView()->selectedPatternSpecifier(); };
    QMenu *menu = item->menuFormMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    // Until it is about to show, the menu holds a single entry. The signal makes it fill itself,
    // so the entries must be fetched after it.
    Q_EMIT menu->aboutToShow();
    const QList<QAction *> entries = menu->actions();
    // Black, white, 70 patterns in 9 groups of 8, a separator and "None".
    ASSERT_EQ(entries.size(), 13);
    EXPECT_EQ(entries[0], item->blackColorMenuEntry());
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Black Color"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("White Color"));
    EXPECT_EQ(entries[12], item->noneMenuEntry());
    QMenu *white = entries[1]->menu();
    // Colours are grouped by sixteen, so K0 to K15 and K16 to K19 make two submenus. The first is
    // labelled K8. Entries of the white menu carry 5000 plus the colour index, here 5007 for K7.
    ASSERT_EQ(white->actions().size(), 2);
    EXPECT_EQ(white->actions()[0]->text(), QStringLiteral("K8"));
    EXPECT_EQ(colorMenuEntryTag(*white->actions()[0]->menu()->actions()[7]), 5007);
    // A pattern group is tagged with the index of its first pattern. The second group starts at 8,
    // and the ninth, entry 10, covers 64 to 69.
    EXPECT_EQ(colorMenuEntryTag(*entries[3]), 8);
    EXPECT_EQ(entries[3]->menu()->actions().size(), 8);
    EXPECT_EQ(entries[10]->menu()->actions().size(), 6);

    // Starting from P0 alone, none writes both default colours into the choice. Turning it off
    // removes only the marker, so the steps below work on a three-key specifier.
    item->noneMenuEntry()->trigger();
    EXPECT_EQ(selected(), (QStringList{"P0", "K1", "K0", test::kPatternNothingMarker}));
    EXPECT_TRUE(item->noneMenuEntry()->isChecked());
    item->noneMenuEntry()->trigger();
    EXPECT_EQ(selected(), (QStringList{"P0", "K1", "K0"}));
    EXPECT_FALSE(item->noneMenuEntry()->isChecked());

    white->actions()[0]->menu()->actions()[7]->trigger();
    EXPECT_EQ(selected(), (QStringList{"P0", "K1", "K7"}));
    // Second group, third entry: 16 + 2 gives K18. The check mark has to sit on the group that
    // holds the chosen colour and on no other.
    entries[0]->menu()->actions()[1]->menu()->actions()[2]->trigger();
    EXPECT_EQ(selected(), (QStringList{"P0", "K18", "K7"}));
    EXPECT_TRUE(entries[0]->menu()->actions()[1]->isChecked());
    EXPECT_FALSE(entries[0]->menu()->actions()[0]->isChecked());

    // A pattern keeps the colours of a three-key choice.
    entries[3]->menu()->actions()[1]->trigger();
    // Second group, second entry: 8 + 1 gives P9.
    EXPECT_EQ(selected(), (QStringList{"P9", "K18", "K7"}));
    EXPECT_TRUE(entries[3]->isChecked());
    EXPECT_TRUE(entries[3]->menu()->actions()[1]->isChecked());
    EXPECT_FALSE(entries[2]->isChecked());

    // An entry without its key is read by its tag modulo 1000; out of range it changes nothing.
    QAction byTag;
    // This action has a tag but no key. 5003 modulo 1000 is 3, and the tag lies in the range of
    // the white menu, so white becomes K3. 4099 leaves 99, past the twenty colours.
    setColorMenuEntryTag(byTag, 5003);
    item->trapPatternColorAction(byTag);
    EXPECT_EQ(selected(), (QStringList{"P9", "K18", "K3"}));
    setColorMenuEntryTag(byTag, 4099);
    item->trapPatternColorAction(byTag);
    EXPECT_EQ(selected(), (QStringList{"P9", "K18", "K3"}));
}

TEST_F(PatternPickToolbarItemTest, ButtonShowsTheRecolouredSwatchAndTheSlashForNoPattern)
{
    test::FakeUserInterfaceTheme theme;
    // The two icon colours are set before the item is made. White is the one the slash is later
    // compared with.
    theme.named[QStringLiteral("CLV_Icon_White")] = {1, 1, 1, 1};
    theme.named[QStringLiteral("CLV_Icon_DarkGray")] = {0.25, 0.25, 0.25, 1};
    host.services.theme = theme.handle();
    // P63's tile is all ink: recoloured, the swatch is its black replacement.
    host.remembered[kPatternPickItemIdentifier] = {"P63", "K5", "K6"};
    auto item = patternItem();
    CLVPatternPickToolbarView &view = *item->patternPickToolbarView();
    const QColor black = test::twoToneTileColour(*savedColorListNamed("Twenty")->colorWithKey("K5"));
    // The image is returned by value, so it must be fetched again after every change. Rows count
    // downwards here: the centre of row 15 lies 15.5 below the top, which is 16.5 from the bottom
    // of the 32 high image.
    QImage image = view.image();
    EXPECT_EQ(image.pixelColor(26, 15), black);
    // Where the slash passes, (12.5, 16.5) with y upwards: empty without it.
    EXPECT_EQ(image.pixelColor(12, 15).alpha(), 0);

    // The marker adds the slash but leaves the swatch alone, so the centre pixel keeps the K5
    // colour.
    view.replaceSelectedPatternSpecifier(view.selectedPatternSpecifier(), {"P63", "K5", "K6", test::kPatternNothingMarker});
    image = view.image();
    EXPECT_EQ(image.pixelColor(12, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(26, 15), black);
}

TEST_F(PatternPickToolbarItemTest, CanvasFillsTheSelectionWithThePatternOrTexture)
{
    auto graphic = std::make_shared<CLVGraphic>();
    document->addGraphic(graphic);
    canvas.context().selection().selectGraphic(graphic);
    UndoManager &undo = document->undoManager();
    // With automatic grouping off, the begin and end calls below decide what one undo step is. The
    // history is cleared so that adding the graphic is not part of it.
    undo.setGroupsByEvent(false);
    undo.removeAllActions();

    auto item = patternItem();
    // The recorder is swapped for the real canvas target, so a choice now reaches the selected
    // graphic.
    item->setTarget(toolbarCanvasTarget(&canvasContextOf(*canvas.view())));
    host.remembered.clear();
    undo.beginUndoGrouping();
    item->patternPickToolbarView()->replaceSelectedPatternSpecifier({"P0"}, {"P63", "K5", "K6"});
    undo.endUndoGrouping();
    ASSERT_TRUE(graphic->graphicPattern());
    EXPECT_TRUE(graphic->graphicPattern()->patternFill());
    const QColor black = test::twoToneTileColour(*savedColorListNamed("Twenty")->colorWithKey("K5"));
    // Every pixel of P63 is ink, so any position shows the black replacement.
    EXPECT_EQ(graphic->graphicPattern()->imagePattern().image.pixelColor(3, 3), black);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Change Pattern Fill Button"));

    undo.beginUndoGrouping();
    item->trapNothingPatternAction();
    undo.endUndoGrouping();
    // None does not leave the graphic without a pattern object: it gets the shared default,
    // recognised here by pointer.
    EXPECT_EQ(graphic->graphicPattern(), CLVPattern::sharedDefaultDefault());
    // One step takes the choice back and the pattern with it.
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(graphic->graphicPattern()->patternFill());
    EXPECT_EQ(item->patternPickToolbarView()->selectedPatternSpecifier(), (QStringList{"P63", "K5", "K6"}));

    auto texture = textureItem();
    texture->setTarget(toolbarCanvasTarget(&canvasContextOf(*canvas.view())));
    undo.beginUndoGrouping();
    // Applying the unchanged T0 records only the canvas change, so the step is named Pattern and
    // not after the button.
    texture->patternPickToolbarView()->applyCurrentChoice();
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Pattern"));
    EXPECT_EQ(graphic->graphicPattern()->patternColorName(), QStringLiteral("T0"));
    EXPECT_EQ(graphic->graphicPattern()->imagePattern().image.pixelColor(1, 1), QColor(0, 100, 50));
}

TEST_F(PatternPickToolbarItemTest, TextureMenuListsTexturesAndChecksTheChosenOne)
{
    auto item = textureItem();
    QMenu *menu = item->menuFormMenu();
    ASSERT_TRUE(menu);
    // Unlike the pattern menu, this one is read without being shown first, and its entries are the
    // textures themselves with their index as tag, not groups.
    const QList<QAction *> entries = menu->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[2]->text(), QStringLiteral("T2"));
    EXPECT_EQ(colorMenuEntryTag(*entries[2]), 2);
    EXPECT_TRUE(entries[0]->isChecked());
    entries[2]->trigger();
    EXPECT_EQ(item->clvSelectedItemTags(), QStringList{"T2"});
    EXPECT_TRUE(entries[2]->isChecked());
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_FALSE(item->menuFormRepresentation()->icon().isNull());
    ASSERT_FALSE(target.sent.empty());
    EXPECT_EQ(target.sent.back(), (std::pair<QString, QStringList>{"texturePickAction:", {"T2"}}));
}

} // namespace
} // namespace velloran
