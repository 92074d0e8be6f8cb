/*
 * Drives the colour pick toolbar item by quick click, held press, menu form and a real tool bar,
 * and checks the key it holds, the action it sends, the choice its host records and the pixels it
 * paints. The fixture gives the item a host whose services are test doubles, so a manual clock
 * times the press and a script stands in for the palette's events. A held press runs the palette,
 * the chosen key goes back to the toolbar view, and the item then sends its action to the
 * recording target. Remembered choices and the toolbar's colour list are set before the item is
 * made.
 */
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"

#include "ColorPickTestSupport.h"
#include "DetachedCanvas.h"
#include "ToolbarTestDoubles.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/WordCodes.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/UndoManager.h"
#include "support/FreshColorListsOfTheRun.h"
#include "support/FakeUserInterfaceTheme.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/toolbar/ToolbarCanvasTarget.h"
#include "ui/toolbar/picks/CLVColorPickToolbarView.h"
#include "ui/toolbar/picks/CLVColorPickView.h"
#include "support/FakeWindowServices.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"

#include <QMenu>
#include <QToolBar>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The canvas as the pick sees it: every action with the colour object it carried.
class RecordingColorTarget : public ToolbarActionTarget {
public:
    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override
    {
        // The colour is read while the action is being sent, so each record keeps the colour of
        // that moment even if the item's key changes later. A sender of another class, or none, is
        // recorded without a colour.
        auto *pick = dynamic_cast<CLVColorPickToolbarMenuItem *>(sender);
        sent.push_back({action, pick ? pick->selectedColorObject() : std::nullopt});
    }
    struct Sent {
        QString action;
        // Empty for the "no colour" choice, but also when the sender was no colour pick item.
        std::optional<Color> color;
    };
    // In the order sent. Tests compare the size before and after a step to tell whether it sent an
    // action, and read back() for the latest one.
    std::vector<Sent> sent;
};

class ColorPickToolbarItemTest : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the other members and destroyed after them, the
    // held list included.
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        colorList.setToolbarColorList(QStringLiteral("Velloran"));
        hsb = velloranHSBToolbarColorList();
        // The canvas gets a bare pointer. The fixture's shared_ptr owns the document and is
        // declared before the canvas, so the document is destroyed after it.
        canvas.setDocument(document.get());
        host.view = canvas.view();
        // The services are addresses of fixture members. The items that use them are locals of the
        // test bodies and so are gone before the fixture is.
        host.services.pickPalettes = &runner;
        host.services.toolbarColorList = &colorList;
        host.services.toolbarHoldClock = &clock;
        // The items take their icons from the theme of the host's window.
        host.services.theme = icons.handle();
    }
    void TearDown() override
    {
        // The menu form test switches to another list. TearDown also runs when a failed ASSERT
        // ends a test early, so the name is put back in that case too.
        colorList.setToolbarColorList(QStringLiteral("Velloran"));
    }

    std::unique_ptr<CLVColorPickToolbarMenuItem> fillItem()
    {
        auto item = CLVColorPickToolbarMenuItem::makeForCatalogueKind(QStringLiteral("ColorFillToolbarItemIdentifier"),
                                                                       ToolbarItemKind::ColorPickLight, QStringLiteral("Fill Color"), &host);
        item->setTarget(&target);
        item->setActionName(QStringLiteral("fillColorAction:"));
        return item;
    }
    // A press held past the delay: the palette runs the script.
    void holdOpen(CLVColorPickToolbarView &view)
    {
        // Time moves by the manual clock, not by waiting: an advance of 350 ms opens the palette,
        // while the 200 ms of the quick click test does not. Call scriptClickOnKey first, because
        // the palette takes its events from the script.
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
        clock.advance(std::chrono::milliseconds(350));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // The script: the end of the opening press (dropped), a click on the key, a click outside.
    void scriptClickOnKey(Index index)
    {
        // The script can be written only when the palette exists, since the click position depends
        // on its draw point. The lambda runs after this method has returned, so it holds its own
        // copy of the index.
        runner.beforeEvents = [index, this](CLVPickMenuView &palette) {
            auto &colors = static_cast<CLVColorPickView &>(palette);
            const Point top = colors.colorsDrawPoint();
            // Boxes are 10 points wide, 16 to a row, and rows go down while y goes up. Index 70 is
            // column 6 of row 4, so the click lands at top.x + 65, top.y - 35, the middle of its
            // box. The last click, at (1, 1), closes the palette and keeps the key clicked before
            // it.
            runner.script = {{PickPaletteEventType::LeftMouseUp, {}, 0},
                             test::pickMouseDown({top.x + double(index % 16) * 10 + 5, top.y - double(index / 16) * 10 + 5}),
                             test::pickMouseDown({1, 1})};
        };
    }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::DetachedCanvas canvas;
    test::RecordingChoiceHost host;
    test::ManualHoldClock clock;
    test::PaintedIconTheme icons{QColor(Qt::yellow)};
    test::ScriptedPickPaletteRunner runner;
    test::FakeToolbarColorListSetting colorList;
    RecordingColorTarget target;
    // Expected keys and colours are looked up here by index or key, so the tests don't repeat the
    // list's contents.
    std::shared_ptr<const CLVColorList> hsb;
};

TEST_F(ColorPickToolbarItemTest, ItemsStartFromTheirDefaultKeysAndTheRememberedChoice)
{
    auto fill = fillItem();
    EXPECT_EQ(fill->colorPickToolbarView()->colorPickKey(), QStringLiteral("HSB_0000D0"));
    EXPECT_EQ(fill->tag(), 810099);
    EXPECT_TRUE(fill->nothingPick_allow());
    // The selection is given out as a list with one string, the same form in which a remembered
    // choice is handed in below.
    EXPECT_EQ(fill->clvSelectedItemTags(), QStringList{QStringLiteral("HSB_0000D0")});

    struct Case {
        const char *name;
        QStringList remembered;
        QString expected;
    };
    // The two fallbacks differ. Two remembered strings are not a usable choice, even when equal,
    // and give the item's own default, HSB_000020. A single string that the list doesn't know
    // gives the list's first key instead.
    const Case cases[] = {
        {"a remembered key", {hsb->allKeys()[50]}, hsb->allKeys()[50]},
        {"with the nothing marker", {nothingColorKey(hsb->allKeys()[50])}, nothingColorKey(hsb->allKeys()[50])},
        {"two strings: the item's default", {QStringLiteral("HSB_FF0000"), QStringLiteral("HSB_FF0000")}, QStringLiteral("HSB_000020")},
        {"a key not in the list: the first key", {QStringLiteral("HSB_XYZ")}, hsb->allKeys()[0]},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // The choice is filed under the item's identifier and replaced before each new item is
        // made, so no row sees the choice of the row before.
        host.remembered[QStringLiteral("ColorStrokeToolbarItemIdentifier")] = row.remembered;
        auto stroke = CLVColorPickToolbarMenuItem::makeForCatalogueKind(QStringLiteral("ColorStrokeToolbarItemIdentifier"),
                                                                         ToolbarItemKind::ColorPickDark, QStringLiteral("Stroke"), &host);
        EXPECT_EQ(stroke->colorPickToolbarView()->colorPickKey(), row.expected);
    }
    // Nothing is remembered under this identifier, so the default shows: HSB_000020, the same as
    // for the other dark kind, where the light kind starts at HSB_0000D0.
    auto text = CLVColorPickToolbarMenuItem::makeForCatalogueKind(QStringLiteral("ColorTextToolbarItemIdentifier"),
                                                                   ToolbarItemKind::ColorPickDarkNoNothing, QStringLiteral("Text"), &host);
    EXPECT_FALSE(text->nothingPick_allow());
    EXPECT_EQ(text->colorPickToolbarView()->colorPickKey(), QStringLiteral("HSB_000020"));
}

TEST_F(ColorPickToolbarItemTest, QuickClickReappliesAndHoldOpensThePalette)
{
    auto item = fillItem();
    CLVColorPickToolbarView &view = *item->colorPickToolbarView();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
    // Short of the hold delay, so the release sends the action with the key already held. The key
    // doesn't change, and therefore nothing can be undone afterwards.
    clock.advance(std::chrono::milliseconds(200));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runner.runs, 0);
    ASSERT_EQ(target.sent.size(), 1u);
    EXPECT_EQ(target.sent[0].action, QStringLiteral("fillColorAction:"));
    EXPECT_EQ(target.sent[0].color, hsb->colorWithKey(QStringLiteral("HSB_0000D0")));
    EXPECT_FALSE(document->undoManager().canUndo());

    scriptClickOnKey(70);
    holdOpen(view);
    EXPECT_EQ(runner.runs, 1);
    EXPECT_TRUE(runner.droppedFirst);
    EXPECT_TRUE(runner.closed);
    EXPECT_EQ(view.colorPickKey(), hsb->allKeys()[70]);
    // Exactly one more action: the release at the end of holdOpen must not count as a quick click
    // and send a second one.
    ASSERT_EQ(target.sent.size(), 2u);
    EXPECT_EQ(target.sent[1].color, hsb->colorWithKey(hsb->allKeys()[70]));
    ASSERT_FALSE(host.recorded.empty());
    EXPECT_EQ(host.recorded.back().second, QStringList{hsb->allKeys()[70]});
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Button Fill Color"));
}

TEST_F(ColorPickToolbarItemTest, ChoosingTheSameKeyChangesNothingAndUndoRestoresKeyAndColour)
{
    auto item = fillItem();
    CLVColorPickToolbarView &view = *item->colorPickToolbarView();
    const Index current = hsb->indexOfKey(QStringLiteral("HSB_0000D0"));
    scriptClickOnKey(current);
    holdOpen(view);
    // Picking the current key in the palette sends nothing, unlike a quick click on the item,
    // which sends the same colour again.
    EXPECT_TRUE(target.sent.empty());
    EXPECT_FALSE(document->undoManager().canUndo());

    scriptClickOnKey(3);
    holdOpen(view);
    // The change was registered in a group that is still open. Closing it by hand makes it a
    // finished step for undo() to take back.
    document->undoManager().closeEventGroup();
    ASSERT_TRUE(document->undoManager().undo());
    // Undo has to reverse three things: the view's key, the colour sent to the target and the
    // choice recorded by the host. With the key alone restored, the target would be left with the
    // newer colour.
    EXPECT_EQ(view.colorPickKey(), QStringLiteral("HSB_0000D0"));
    EXPECT_EQ(target.sent.back().color, hsb->colorWithKey(QStringLiteral("HSB_0000D0")));
    EXPECT_EQ(host.recorded.back().second, QStringList{QStringLiteral("HSB_0000D0")});
}

TEST_F(ColorPickToolbarItemTest, MenuFormGroupsSixteenKeysAndNoneTurnsTheColourOff)
{
    // Registered before the setting names it and before the item is made, so the item finds the
    // keys K0 to K19.
    test::registerNumberedColorList(QStringLiteral("Twenty"), 20);
    colorList.setToolbarColorList(QStringLiteral("Twenty"));
    auto item = fillItem();
    QMenu *menu = item->menuFormMenu();
    ASSERT_TRUE(menu);
    // The menu holds one entry until it is about to show and is filled then. The signal is emitted
    // by hand because the menu is never opened here.
    ASSERT_EQ(menu->actions().size(), 1);
    Q_EMIT menu->aboutToShow();
    const QList<QAction *> entries = menu->actions();
    ASSERT_EQ(entries.size(), 4); // two groups, a separator and "None"
    // A group is named after the key eight places in: 0 + 8 gives K8. The second group starts at
    // 16 and has four keys, so there is no key 24 and the last one, K19, names it.
    EXPECT_EQ(entries[0]->text(), QStringLiteral("K8"));
    EXPECT_EQ(colorMenuEntryTag(*entries[0]), 8);
    EXPECT_EQ(entries[0]->menu()->actions().size(), 16);
    EXPECT_EQ(entries[1]->text(), QStringLiteral("K19"));
    EXPECT_EQ(entries[1]->menu()->actions().size(), 4);
    // Tags count through the whole list and not within the group: third entry of the second group,
    // 16 + 2 = 18.
    EXPECT_EQ(colorMenuEntryTag(*entries[1]->menu()->actions()[2]), 18);
    ASSERT_EQ(item->noneMenuEntry(), entries[3]);

    entries[1]->menu()->actions()[2]->trigger();
    EXPECT_EQ(item->colorPickToolbarView()->colorPickKey(), QStringLiteral("K18"));
    // Choosing a key checks both its own entry and the group entry above it, without the menu
    // being shown again.
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_TRUE(entries[1]->menu()->actions()[2]->isChecked());
    EXPECT_FALSE(entries[0]->isChecked());

    item->noneMenuEntry()->trigger();
    // "None" keeps the key and adds the marker, so the colour chosen before isn't lost.
    EXPECT_EQ(item->colorPickToolbarView()->colorPickKey(), QStringLiteral("K18__nothing__"));
    ASSERT_FALSE(target.sent.empty());
    EXPECT_FALSE(target.sent.back().color);
    const std::size_t sentBefore = target.sent.size();
    // A second "None" must not add the marker twice, yet it does send the action again.
    item->noneMenuEntry()->trigger();
    EXPECT_EQ(item->colorPickToolbarView()->colorPickKey(), QStringLiteral("K18__nothing__"));
    ASSERT_EQ(target.sent.size(), sentBefore + 1);
    EXPECT_FALSE(target.sent.back().color);
}

TEST_F(ColorPickToolbarItemTest, BadgeShowsTheColourAndTheSlashForNoColour)
{
    const QString red = QStringLiteral("HSB_F0FFFF");
    ASSERT_TRUE(hsb->colorWithKey(red));
    host.remembered[QStringLiteral("ColorFillToolbarItemIdentifier")] = {red};
    auto item = fillItem();
    QImage badge = item->fullyBadgedImage();
    // The pixel positions below hold for this size only. Image rows count from the top, so a
    // height of 7.5 lies in row 32 - 8 = 24, and 12 + 7.5 = 19.5 lies in column 19.
    ASSERT_EQ(badge.size(), QSize(56, 32));
    // The badge's centre: (12 + 7.5, 7.5) with y upwards.
    const QColor wanted = pickQColor(*hsb->colorWithKey(red));
    EXPECT_EQ(badge.pixelColor(19, 32 - 8), wanted);
    // Where the slash crosses the icon, (12 + 14.5, 16.5): the icon's yellow without the slash.
    EXPECT_EQ(badge.pixelColor(26, 32 - 17), QColor(Qt::yellow));

    item->colorPickToolbarView()->replaceSelectedColorKey(red, nothingColorKey(red));
    badge = item->fullyBadgedImage();
    EXPECT_EQ(badge.pixelColor(26, 32 - 17), QColor(Qt::white));

    // Turning the no-colour choice off strips the marker and the slash.
    item->setNothingPick_allow(false);
    EXPECT_EQ(item->colorPickToolbarView()->colorPickKey(), red);
    EXPECT_EQ(item->fullyBadgedImage().pixelColor(26, 32 - 17), QColor(Qt::yellow));
}

// In a toolbar the item shows its own view, the icon badged with the colour, with its label
// under it while the toolbar shows labels.
TEST_F(ColorPickToolbarItemTest, InAToolbarTheItemShowsItsSwatchAndItsLabel)
{
    const QString red = QStringLiteral("HSB_F0FFFF");
    ASSERT_TRUE(hsb->colorWithKey(red));
    host.remembered[QStringLiteral("ColorFillToolbarItemIdentifier")] = {red};
    auto item = fillItem();
    QToolBar toolbar;
    toolbar.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar.addAction(item.get());
    toolbar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolbar));
    QWidget *shown = toolbar.widgetForAction(item.get());
    // QToolBar makes a plain button for an action that brings no widget, so the same pointer
    // proves that the item's own view was taken.
    ASSERT_EQ(shown, item->colorPickToolbarView()) << "not a plain button that shows only the word";
    CLVColorPickToolbarView &view = *item->colorPickToolbarView();
    EXPECT_TRUE(view.showsLabel());
    EXPECT_EQ(view.label(), QStringLiteral("Fill Color"));
    const QImage grabbed = view.grab().toImage();
    const QColor wanted = pickQColor(*hsb->colorWithKey(red));
    // The grab is split at the image's height: above it, pixels of exactly the item's colour are
    // counted, and below it one dark pixel is enough to prove the label. Rows of the grab are
    // taken as rows of the widget, which holds at a device pixel ratio of 1.
    int swatch = 0;
    bool labelInk = false;
    const int imageHeight = item->fullyBadgedImage().height();
    for (int y = 0; y < grabbed.height(); ++y) {
        for (int x = 0; x < grabbed.width(); ++x) {
            const QColor pixel = grabbed.pixelColor(x, y);
            if (y < imageHeight && pixel == wanted)
                ++swatch;
            if (y >= imageHeight && pixel.lightness() < 128)
                labelInk = true;
        }
    }
    EXPECT_GT(swatch, 20) << "the swatch shows the item's colour";
    EXPECT_TRUE(labelInk) << "the label is drawn under the image";
    EXPECT_GT(view.height(), imageHeight);

    // The view already in the tool bar has to follow the style change: it drops the label and
    // shrinks to the image's height.
    toolbar.setToolButtonStyle(Qt::ToolButtonIconOnly);
    EXPECT_FALSE(view.showsLabel());
    EXPECT_EQ(view.height(), imageHeight);
}

} // namespace
} // namespace velloran
