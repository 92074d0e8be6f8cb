// The tab-marker strip of the text being edited, drawn on a real drawing window's canvas: above
// the box while the area shows its tabs, nowhere when it does not.
#include "DocumentWindowFixture.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/editing/CLVEditTextView.h"
#include "text/tabs/CLVTabLeader.h"
#include "text/tabs/CLVTabs.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/window/canvasmenus/CanvasContextMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Drives a text area through real mouse events in a document window and checks what the canvas and
// its context menu then show. Both tests double-click the middle of the box to open an editing
// session and select the whole text before they look at the tab markers. The first compares grabs
// of the viewport in regions that are given in document points and mapped to device pixels. The
// second builds the context menu afresh for each look, triggers its actions and reads the result
// back from the area's tab stops.
int differingPixels(const QImage &a, const QImage &b, const QRect &region)
{
    // The loops clip the region to both images, and a QRect's bottom and right are inclusive,
    // hence the <=. A region wholly outside the images counts 0.
    int count = 0;
    for (int y = std::max(0, region.top()); y <= std::min(a.height() - 1, region.bottom()); ++y)
        for (int x = std::max(0, region.left()); x <= std::min(a.width() - 1, region.right()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Either axis may run the other way on the device, so the corners are sorted by min and max.
// Rounding goes outwards to take in pixels that are only partly covered: 10.4 to 20.2 becomes 10
// to 21, and as both corners belong to the QRect, that is 12 pixels wide.
QRect deviceRect(const CLVDocumentView &view, const Rect &rect)
{
    const Point a = view.canvasGeometry().documentToDevice(rect.origin);
    const Point b = view.canvasGeometry().documentToDevice({rect.maxX(), rect.maxY()});
    return QRect(QPoint(int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y)))),
                 QPoint(int(std::ceil(std::max(a.x, b.x))), int(std::ceil(std::max(a.y, b.y)))));
}

TEST(TabMarkerStripWindow, theEditedTextShowsItsStripAboveTheBoxOnlyWhileItsTabsAreOnScreen)
{
    DocumentWindowFixture fixture;
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    auto area = std::make_shared<CLVTextArea>();
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = dejaVuSans(14);
    attributes->foreColor = Color::gray(0);
    // The run must cover the whole text: three letters, the tab and three letters make 7.
    area->setCLVContents({QStringLiteral("one\ttwo"), {TextRun{0, 7, attributes}}});
    const Rect box{{300, 320}, {160, 40}};
    area->setHiddenBounds(box);
    // Registration is off only while the graphic is added, so the set-up leaves no undo step of
    // its own.
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(area);
    fixture.document->undoManager().enableUndoRegistration();

    CLVDocumentView &view = *fixture.view;
    view.selection().selectGraphic(area);
    // The middle of the box is (380, 340) in the document; the mouse event needs it in viewport
    // pixels.
    const Point inside = view.canvasGeometry().documentToDevice({box.midX(), box.midY()});
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(int(inside.x), int(inside.y)));
    ASSERT_EQ(view.selection().editingGraphic(), area);
    ASSERT_NE(view.textEditing().fieldEditor(), nullptr);
    // A selection of more than one character enables the markers.
    view.textEditing().fieldEditor()->selectAll();

    // The repaint is immediate, so the grab shows the flag just set. RGB32 leaves alpha out of the
    // comparison.
    const auto grab = [&view] {
        view.viewport()->repaint();
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Both grabs are taken in the same session with the same selection, so the flag is the only
    // thing that changes between them.
    area->setTabsOnScreen(false);
    const QImage hidden = grab();
    area->setTabsOnScreen(true);
    ASSERT_TRUE(area->tabsOnScreen()) << "the area takes paragraph settings";
    const QImage shown = grab();

    // A height of 0 has to stop the test here: the threshold below would be 0.8 * 160 * -2 = -256,
    // and two equal pictures would pass it.
    const double strip = area->tabMarkersRect().size.height;
    ASSERT_GT(strip, 0);
    // Document y grows downwards, so the strip starts its own height above the box. With a strip
    // of 12 points the threshold is 0.8 * 160 * 10 = 1280 pixels.
    const QRect above = deviceRect(view, {{box.minX(), box.minY() - strip}, {box.width(), strip}});
    // The strip is filled across nearly the whole width of the box.
    EXPECT_GT(differingPixels(hidden, shown, above), int(0.8 * box.width() * (strip - 2)));
    // Nothing else changes: not the text, not beside or below the box.
    EXPECT_EQ(differingPixels(hidden, shown, deviceRect(view, {{box.minX(), box.minY() + 1}, {box.width(), box.height() - 2}})), 0);
    // This region runs from x 464 to 524 and y 290 to 370, beside both the strip and the box.
    EXPECT_EQ(differingPixels(hidden, shown, deviceRect(view, {{box.maxX() + 4, box.minY() - 30}, {60, 80}})), 0);

    // The strip goes with the session.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, 600));
    // The area's own flag is still on, so the next check shows that the strip needs the editing
    // session as well as the flag.
    EXPECT_EQ(view.selection().editingGraphic(), nullptr);
    EXPECT_GT(differingPixels(shown, grab(), above), int(0.8 * box.width() * (strip - 2)));
}

// The tab marker menu: the context menu on a marker of the edited text offers its alignments and
// a "Leader" submenu whose choice the stop takes.
TEST(TabMarkerStripWindow, theMarkersLeaderSubmenuSetsTheStopsLeader)
{
    DocumentWindowFixture fixture;
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    auto area = std::make_shared<CLVTextArea>();
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = dejaVuSans(14);
    attributes->foreColor = Color::gray(0);
    area->setCLVContents({QStringLiteral("one\ttwo"), {TextRun{0, 7, attributes}}});
    const Rect box{{300, 320}, {200, 40}};
    area->setHiddenBounds(box);
    area->setTabsOnScreen(true);
    fixture.document->addGraphic(area);
    CLVDocumentView &view = *fixture.view;
    view.selection().selectGraphic(area);
    const auto device = [&view](Point point) {
        const Point at = view.canvasGeometry().documentToDevice(point);
        return QPoint(int(std::lround(at.x)), int(std::lround(at.y)));
    };
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, device({box.midX(), box.midY()}));
    ASSERT_EQ(view.selection().editingGraphic(), area);
    view.textEditing().fieldEditor()->selectAll();
    // One stop at 60 points, without a leader.
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    // The list has to be set before its first stop can be reached and moved to 60.
    tabs.setStopsTab(std::vector<CLVTabStop>{CLVTabStop()});
    (*tabs.stopsTab())[0].setPositionTabStop(60);
    area->setGraphicTabs(tabs);
    // The checks run from the outside in, because front() on an empty list is undefined.
    ASSERT_TRUE(area->graphicTabs() && area->graphicTabs()->stopsTab() && !area->graphicTabs()->stopsTab()->empty());
    const double stop = area->graphicTabs()->stopsTab()->front().positionTabStop();
    // With the stop at 60 the marker is at x 360, halfway up the strip above the box.
    const Point marker{box.minX() + stop, box.minY() - area->tabMarkerHeight() / 2};

    // The canvas's context menu at a point, as a right click there builds it.
    std::unique_ptr<QMenu> built;
    // The menu belongs to built, so each call destroys the one before it. References and pointers
    // into an earlier menu end there.
    const auto contextMenuAt = [&](Point point) -> QMenu & {
        built = CanvasContextMenuBuilder(view, *fixture.window->canvasCommands()).menuForPoint(point);
        return *built;
    };
    // Every call builds a new menu, so its check marks reflect the stop as it is now.
    const auto leaderMenu = [&]() -> QMenu * {
        for (QAction *action : contextMenuAt(marker).actions()) {
            if (action->menu() && action->text() == QStringLiteral("Leader"))
                return action->menu();
        }
        return nullptr;
    };
    // A title that is not in the menu gives false, so a missing item fails the test instead of
    // passing unnoticed.
    const auto choose = [](QMenu &menu, const QString &title) {
        for (QAction *action : menu.actions()) {
            if (action->text() == title) {
                action->trigger();
                return true;
            }
        }
        return false;
    };
    const auto leaderOfStop = [&area]() { return area->graphicTabs()->stopsTab()->front().leaderTabStop(); };
    const auto closeMenus = [&built] { built.reset(); };

    QMenu *leaders = leaderMenu();
    ASSERT_NE(leaders, nullptr);
    QStringList titles;
    // Leaving out the separators keeps the three fixed titles at 0 to 2 and any dash patterns from
    // 3 on.
    for (QAction *action : leaders->actions()) {
        if (!action->isSeparator())
            titles << action->text();
    }
    ASSERT_GE(titles.size(), 3);
    EXPECT_EQ(titles.mid(0, 3), (QStringList{QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Dots")}));
    EXPECT_TRUE(leaders->actions().front()->isChecked()) << "no leader yet";
    ASSERT_TRUE(choose(*leaders, QStringLiteral("Dots")));
    closeMenus();
    ASSERT_TRUE(leaderOfStop().has_value());
    EXPECT_TRUE(leaderOfStop()->onLeader());
    EXPECT_EQ(leaderOfStop()->typeLeader(), kTabLeaderDots);

    // The menu shows the leader now chosen; a named dash pattern gives a dashed solid leader.
    leaders = leaderMenu();
    ASSERT_NE(leaders, nullptr);
    for (QAction *action : leaders->actions())
        EXPECT_EQ(action->isChecked(), action->text() == QStringLiteral("Dots")) << action->text().toStdString();
    // The last title is a dash pattern only when there are more than three. Otherwise the block is
    // skipped and leaders still points into the menu built above.
    if (titles.size() > 3) {
        const QString dash = titles.back();
        // An icon must be missing exactly for the entries below index 3. "None" is at 0 and has no
        // picture, a pattern at 3 or later has one, and a separator's empty text gives -1, so it
        // has none either.
        for (QAction *action : leaders->actions())
            EXPECT_EQ(action->icon().isNull(), action->text() != dash && titles.indexOf(action->text()) < 3)
                << "only the named patterns show their pictures: " << action->text().toStdString();
        ASSERT_TRUE(choose(*leaders, dash));
        closeMenus();
        ASSERT_TRUE(leaderOfStop().has_value());
        EXPECT_EQ(leaderOfStop()->typeLeader(), kTabLeaderSolid);
        ASSERT_NE(leaderOfStop()->dashPatternLeader(), nullptr);
        EXPECT_EQ(leaderOfStop()->dashPatternLeader()->nameDash(), dash);
        // closeMenus destroyed the menu that leaders pointed into, so it is fetched again before
        // "None" is chosen.
        leaders = leaderMenu();
        ASSERT_NE(leaders, nullptr);
    }
    ASSERT_TRUE(choose(*leaders, QStringLiteral("None")));
    closeMenus();
    // Either form of "None" passes: no leader at all, or one that is switched off.
    EXPECT_FALSE(leaderOfStop() && leaderOfStop()->onLeader());

    // A marker's menu of two items or fewer would get the canvas items too; this one has more.
    const QList<QAction *> markerItems = contextMenuAt(marker).actions();
    EXPECT_TRUE(std::none_of(markerItems.begin(), markerItems.end(),
                             [](const QAction *action) { return action->text() == QStringLiteral("Select All"); }));
    // Beside the markers the text area's own items: no marker menu.
    const QList<QAction *> besideItems = contextMenuAt({box.maxX() + 40, box.maxY() + 40}).actions();
    EXPECT_TRUE(std::none_of(besideItems.begin(), besideItems.end(),
                             [](const QAction *action) { return action->text() == QStringLiteral("Leader"); }));
    EXPECT_TRUE(std::any_of(besideItems.begin(), besideItems.end(),
                            [](const QAction *action) { return action->text() == QStringLiteral("Bigger"); }));
}

} // namespace
} // namespace velloran::test
