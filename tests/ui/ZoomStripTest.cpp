#include "DocumentWindowFixture.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/layer/LayerSelectModeNames.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/WindowContext.h"
#include "ui/zoom/CLVPopupZoomMenuButton.h"
#include "ui/zoom/CLVZoomMenuController.h"
#include "ui/zoom/CLVZoomMenuView.h"
#include "ui/zoom/ZoomMenuEntries.h"

#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

QStringList popupTitles(const QMenu &menu)
{
    QStringList titles;
    for (const QAction *action : menu.actions()) {
        if (!action->isSeparator())
            titles << menuItemTitle(action);
    }
    return titles;
}

struct ZoomStripFixture : DocumentWindowFixture {
    using DocumentWindowFixture::DocumentWindowFixture;
    CLVZoomMenuController &zoomMenu() { return *window->zoomMenuController(); }
    CLVZoomMenuView &strip() { return *zoomMenu().zoomMenuView(); }
    CLVPopupZoomMenuButton &layersButton() { return *strip().layerMenuButton(); }
    // The layers menu as it shows: it is built when it is about to show.
    QMenu &layersMenu()
    {
        QMenu &menu = *layersButton().popupMenu();
        Q_EMIT menu.aboutToShow();
        return menu;
    }
};

TEST(ZoomStrip, theZoomPopupShowsTheWindowsZoomAndZoomsToAListedPercent)
{
    ZoomStripFixture fixture;
    CLVPopupZoomMenuButton &zoomButton = *fixture.strip().zoomMenuButton();
    EXPECT_EQ(zoomButton.text(), QStringLiteral("100%"));
    fixture.document->autoZoomPercent(153.4);
    EXPECT_EQ(zoomButton.text(), QStringLiteral("153%"));
    EXPECT_EQ(fixture.controller->zoomPercent(), 153.4);
    fixture.zoomMenu().straightPercentZoomAction(QStringLiteral("400%"));
    EXPECT_EQ(fixture.controller->zoomPercent(), 400);
    EXPECT_EQ(zoomButton.text(), QStringLiteral("400%"));
}

// Every way of zooming shows its percentage in the strip: the key letters typed on the canvas,
// the preset digits, and the controller's own zoom.
TEST(ZoomStrip, theZoomPopupFollowsKeyZoomsOnTheCanvas)
{
    ZoomStripFixture fixture;
    CLVPopupZoomMenuButton &zoomButton = *fixture.strip().zoomMenuButton();
    ASSERT_NE(fixture.view, nullptr);
    const struct {
        std::function<void()> zoom;
        const char *shown;
    } rows[] = {
        {[&] { QTest::keyClick(fixture.view->viewport(), Qt::Key_I, Qt::NoModifier); }, "150%"},
        {[&] { QTest::keyClick(fixture.view->viewport(), Qt::Key_O, Qt::NoModifier); }, "113%"},
        {[&] { QTest::keyClick(fixture.view->viewport(), Qt::Key_2, Qt::NoModifier); }, "200%"},
        {[&] { fixture.controller->setZoomPercent(75); }, "75%"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shown);
        const double before = fixture.controller->zoomPercent();
        row.zoom();
        EXPECT_NE(fixture.controller->zoomPercent(), before);
        EXPECT_EQ(zoomButton.text(), QString::fromLatin1(row.shown));
    }
}

TEST(ZoomStrip, aCalibrationMarksItsEntryInBlue)
{
    ZoomStripFixture fixture;
    // As the zoom palette records it: through the window's context.
    auto *menu = triadMemberAs<CLVZoomMenuController>(fixture.window->windowContext().triadMember(TriadRole::ZoomMenu));
    ASSERT_NE(menu, nullptr);
    menu->recordCalibration(104.3);
    fixture.document->autoZoomPercent(104.3);
    const QAction *selected = fixture.strip().zoomMenuButton()->selectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->text(), QStringLiteral("104%"));
    EXPECT_TRUE(selected->property("clvTitleColor").isValid());
}

TEST(ZoomStrip, aOneLayerDrawingShowsTheSimpleLayersMenu)
{
    ZoomStripFixture fixture({}, 1);
    EXPECT_EQ(fixture.layersButton().text(), QStringLiteral("Add Layer"));
    EXPECT_EQ(popupTitles(fixture.layersMenu()), (QStringList{QStringLiteral("Add Layer"), QStringLiteral("Layers")}));
    // Opening it changes nothing: it has no "Layers" item tagged 31.
    fixture.strip().layersMenuPoppingUp();
    EXPECT_EQ(popupTitles(fixture.layersMenu()).size(), 2);
}

TEST(ZoomStrip, theLayersMenuShowsTheSelectionsLayerOrVarious)
{
    ZoomStripFixture fixture({}, 3);
    CLVDocument &document = *fixture.document;
    CLVLayer *paper = document.layers()[0].get();
    CLVLayer *notes = document.layers()[1].get();
    // Two rectangles on "Notes 1" while "Paper" stays active.
    auto onNotes = std::make_shared<WindowTestRect>();
    auto alsoOnNotes = std::make_shared<WindowTestRect>();
    document.setActiveLayer(notes);
    document.addGraphic(onNotes);
    document.addGraphic(alsoOnNotes);
    document.setActiveLayer(paper);
    document.setLayerSelect(LayerSelectMode::SelectAll);
    ASSERT_TRUE(fixture.zoomMenu().watchingSelection());
    canvasContextOf(*fixture.view).selection().selectGraphics({onNotes, alsoOnNotes});
    fixture.zoomMenu().syncLayersMenu();
    EXPECT_EQ(fixture.layersButton().text(), QStringLiteral("Notes 1"));

    canvasContextOf(*fixture.view).selection().selectGraphics({fixture.rects.front()});
    fixture.zoomMenu().syncLayersMenu();
    EXPECT_EQ(fixture.layersButton().text(), QStringLiteral("Various"));
    // "Various" goes when the menu opens; the active layer is shown then.
    fixture.strip().layersMenuPoppingUp();
    EXPECT_FALSE(popupTitles(fixture.layersMenu()).contains(QStringLiteral("Various")));
    EXPECT_EQ(fixture.layersButton().text(), QStringLiteral("Paper"));

    // Outside the selecting modes the active layer is shown whatever is selected.
    document.setLayerSelect(LayerSelectMode::ActiveOnly);
    EXPECT_FALSE(fixture.zoomMenu().watchingSelection());
    fixture.zoomMenu().syncLayersMenu();
    EXPECT_EQ(fixture.layersButton().text(), QStringLiteral("Paper"));
}

// A sync only brings the title up to date: the menu of every layer is built when it shows, once
// for any number of syncs, and not again while nothing changed.
TEST(ZoomStrip, theLayersMenuIsBuiltWhenItIsAboutToShow)
{
    ZoomStripFixture fixture({}, 3);
    CLVDocument &document = *fixture.document;
    QMenu &menu = *fixture.layersButton().popupMenu();
    (void)fixture.layersMenu();
    ASSERT_FALSE(menu.isEmpty());
    document.layers()[2]->setLayerName(QStringLiteral("Renamed"));
    document.setActiveLayer(document.layers()[2].get());
    fixture.zoomMenu().syncLayersMenu();
    fixture.zoomMenu().syncLayersMenu();
    EXPECT_TRUE(fixture.strip().layersMenuPending());
    EXPECT_TRUE(menu.isEmpty()) << "no item of the last build outlives the layers it named";
    EXPECT_EQ(fixture.layersButton().text(), QStringLiteral("Renamed"));

    const QStringList titles = popupTitles(fixture.layersMenu());
    EXPECT_FALSE(fixture.strip().layersMenuPending());
    EXPECT_TRUE(titles.contains(QStringLiteral("Renamed")));
    EXPECT_EQ(fixture.layersButton().text(), QStringLiteral("Renamed"));
    QAction *first = menu.actions().front();
    EXPECT_EQ(fixture.layersMenu().actions().front(), first) << "shown again unchanged: not rebuilt";
}

// As the user opens it: a press on the button after a sync shows the menu built, not empty.
TEST(ZoomStrip, pressingTheLayersButtonShowsTheBuiltMenu)
{
    ZoomStripFixture fixture({}, 3);
    fixture.controller->window()->show();
    fixture.zoomMenu().syncLayersMenu();
    QMenu &menu = *fixture.layersButton().popupMenu();
    ASSERT_TRUE(menu.isEmpty());
    QStringList shown;
    bool visible = false;
    // The button runs the menu in a loop of its own: look at it once it shows and close it from
    // inside.
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, &menu, [&] {
        if (!menu.isVisible())
            return;
        look.stop();
        visible = true;
        shown = popupTitles(menu);
        menu.close();
    });
    look.start();
    QTest::mouseClick(&fixture.layersButton(), Qt::LeftButton);
    QTRY_VERIFY(!menu.isVisible());
    EXPECT_TRUE(visible);
    EXPECT_TRUE(shown.contains(QStringLiteral("Notes 2")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Add Layer")));
}

TEST(ZoomStrip, layerActionsTurnLayersOffAndOnWithoutUndo)
{
    ZoomStripFixture fixture({}, 2);
    CLVDocument &document = *fixture.document;
    CLVLayer *paper = document.layers()[0].get();
    CLVLayer *notes = document.layers()[1].get();
    const bool couldUndo = document.undoManager().canUndo();

    // The active first layer hands over to the other layer that is on.
    fixture.zoomMenu().layerOffMenuAction(QStringLiteral("Paper"));
    EXPECT_EQ(document.activeLayer(), notes);
    EXPECT_EQ(paper->layerState(), LayerState::Off);
    const QStringList titles = popupTitles(fixture.layersMenu());
    EXPECT_TRUE(titles.contains(QStringLiteral("Turn On")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Turn Off"))) << "only one layer is on";

    // With no other layer on, turning off the active first layer changes nothing.
    fixture.zoomMenu().setActiveLayer(QStringLiteral("Paper"));
    fixture.zoomMenu().layerOnMenuAction(QStringLiteral("Paper"));
    notes->setLayerState(LayerState::Off);
    document.setActiveLayer(paper);
    notes->setLayerState(LayerState::Off);
    fixture.zoomMenu().layerOffMenuAction(QStringLiteral("Paper"));
    EXPECT_EQ(document.activeLayer(), paper);
    EXPECT_EQ(paper->layerState(), LayerState::Active);

    fixture.zoomMenu().layerSelectMenuAction(layerSelectModeName(LayerSelectMode::ShowAll, true));
    EXPECT_EQ(document.layerSelect(), LayerSelectMode::ShowAll);
    fixture.zoomMenu().setActiveLayer(QStringLiteral("no such layer"));
    EXPECT_EQ(document.activeLayer(), paper);
    EXPECT_EQ(document.undoManager().canUndo(), couldUndo);
}

TEST(ZoomStrip, popupButtonsDrawTheirFrameInTheStripColours)
{
    ZoomStripFixture fixture;
    CLVPopupZoomMenuButton &button = *fixture.strip().zoomMenuButton();
    button.resize(90, 22);
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_TRUE(button.pathsBuilt());
    // Inside the frame: the background colour; at the very corner: untouched.
    const QColor background = zoomStripNamedColor(QStringLiteral("CLV_Popup_Background"), button.windowIsMain());
    EXPECT_EQ(QColor(image.pixel(10, 11)).rgb(), background.rgb());
    EXPECT_EQ(QColor(image.pixel(0, 0)).rgb(), QColor(Qt::magenta).rgb());
    button.cleanAndDeactivate();
    EXPECT_FALSE(button.pathsBuilt());
}

// A layer's name is the user's text: an "&" in it is shown as it stands, never as a mnemonic, in
// the menu, its submenus and the button, and choosing it still finds the layer.
TEST(ZoomStrip, aLayerNameWithAnAmpersandShowsAsTyped)
{
    ZoomStripFixture fixture({}, 2);
    CLVDocument &document = *fixture.document;
    const QString name = QStringLiteral("Walls & Doors");
    document.layers()[1]->setLayerName(name);
    fixture.strip().buildLayersPopUpMenu();
    QAction *item = nullptr;
    for (QAction *action : fixture.layersMenu().actions()) {
        if (menuItemTitle(action) == name)
            item = action;
        if (action->menu()) {
            for (QAction *inner : action->menu()->actions()) {
                if (menuItemTitle(inner) == name)
                    EXPECT_EQ(inner->text(), QStringLiteral("Walls && Doors"));
            }
        }
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Walls && Doors"));
    item->trigger();
    EXPECT_EQ(document.activeLayer()->layerName(), name);
    fixture.strip().layersMenuPoppingUp();
    EXPECT_EQ(fixture.layersButton().text(), name);
}

} // namespace
} // namespace velloran::test
