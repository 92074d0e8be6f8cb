// The canvas's menus reached as the user reaches them in the program put together as main()
// does: in a drawing of two rectangles the Arrange items of the Tools menu follow the selection
// once the menu timer has prepared them, and a right click on the canvas pops the canvas's own
// menu, whose Group groups the two; the saved file holds the group. A right click on a text
// offers its style items, and the underline chosen there is saved, with the underline colour
// then offered and chosen from the same menu.
#include "CanvasClicks.h"
#include "canvas/menus/CanvasMenuState.h"
#include "ProgramWindowRig.h"
#include "RecordedCanvasMenu.h"

#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/layer/CLVLayer.h"
#include "support/SavedDrawingJson.h"
#include "support/TestData.h"
#include "ui/context/MenuItemFields.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/canvasmenus/CanvasContextMenu.h"
#include "ui/window/canvasmenus/CanvasContextMenuPresenter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A writable copy of the test drawing in the folder; empty when it cannot be made.
QString copyCanvasMenusDrawing(const QTemporaryDir &folder, const char *fixture)
{
    const QString path = folder.filePath(QString::fromLatin1(fixture));
    if (!folder.isValid() || !QFile::copy(test::testDataPath(QString::fromLatin1(fixture)), path))
        return {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// The drawing opened in the launched rig, its window active; the canvas, or none on failure.
CLVDocumentView *openCanvasMenusDrawing(test::ProgramWindowRig &rig, const QString &path, std::shared_ptr<CLVDocument> &drawing)
{
    if (!rig.mainMenu)
        return nullptr;
    rig.finishLaunching();
    drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    QMainWindow *window = rig.frontWindow();
    if (!drawing || !window)
        return nullptr;
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    return rig.windows->frontController()->documentView();
}

TEST(CanvasMenusEndToEnd, arrangeItemsFollowThePreparedSelectionAndTheContextMenuGroups)
{
    QTemporaryDir folder;
    const QString path = copyCanvasMenusDrawing(folder, "overlapping-rectangles.vlojson");
    ASSERT_FALSE(path.isEmpty());

    std::unique_ptr<QMenu> shown;
    {
        test::ProgramWindowRig rig(QStringLiteral("CanvasMenusEndToEnd"));
        test::recordCanvasMenusInto(rig.windowServices, shown);
        std::shared_ptr<CLVDocument> drawing;
        CLVDocumentView *view = openCanvasMenusDrawing(rig, path, drawing);
        ASSERT_NE(view, nullptr);
        const CLVLayer &paper = *drawing->activeLayer();
        ASSERT_EQ(paper.graphics().size(), 2u);

        // Tools > Arrange: nothing selected, nothing to send.
        const int arrangeTags[] = {613001, 613002, 613003, 613004, 613005, 613006, 613007, 613008, 613009};
        for (int tag : arrangeTags) {
            QAction *item = rig.menuItem(tag);
            ASSERT_NE(item, nullptr) << tag;
            EXPECT_FALSE(item->isEnabled()) << tag;
        }
        // Both rectangles, clicked on their edges; the timer prepares the menus.
        test::clickCanvasAt(*view, {100, 130}, Qt::NoModifier);
        test::clickCanvasAt(*view, {360, 260}, Qt::ShiftModifier);
        test::settleEvents();
        ASSERT_EQ(canvasContextOf(*view).selection().selectedGraphics().size(), 2u);
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->menuState().menuPreparationTimer().isActive(); }, 5000));
        test::settleEvents();
        // They lie at the bottom of the layer as one run: nothing goes further back.
        const std::pair<int, bool> expected[] = {{613001, true},  {613002, false}, {613003, true},
                                                 {613004, false}, {613005, true},  {613006, true},
                                                 {613007, false}, {613008, true},  {613009, false}};
        for (const auto &[tag, enabled] : expected)
            EXPECT_EQ(rig.menuItem(tag)->isEnabled(), enabled) << tag;

        // A right click on one of them: the canvas's own menu, with Group.
        test::rightClickCanvasAt(*view, {100, 130});
        ASSERT_TRUE(shown);
        QAction *group = test::canvasMenuItemTitled(*shown, QStringLiteral("Group"));
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(group->isEnabled());
        group->trigger();
        test::settleEvents();
        ASSERT_EQ(paper.graphics().size(), 1u);
        EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Group"));

        ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
        const QJsonArray graphics = test::savedFirstLayerGraphics(path);
        ASSERT_EQ(graphics.size(), 1);
        EXPECT_EQ(graphics[0].toObject()[QStringLiteral("Class")].toString(), QStringLiteral("CLVGroup"));
        shown.reset();
    }
}

TEST(CanvasMenusEndToEnd, boldByItsKeyMakesTheSelectedTextBoldAndTheFileKeepsIt)
{
    QTemporaryDir folder;
    const QString path = copyCanvasMenusDrawing(folder, "edited-text.vlojson");
    ASSERT_FALSE(path.isEmpty());

    test::ProgramWindowRig rig(QStringLiteral("CanvasMenusEndToEndBold"));
    std::shared_ptr<CLVDocument> drawing;
    CLVDocumentView *view = openCanvasMenusDrawing(rig, path, drawing);
    ASSERT_NE(view, nullptr);
    QMainWindow *window = rig.frontWindow();

    test::clickCanvasAt(*view, {150, 110}, Qt::NoModifier);
    test::settleEvents();
    ASSERT_EQ(canvasContextOf(*view).selection().selectedGraphics().size(), 1u);
    ASSERT_TRUE(rig.menuItem(405000)->isEnabled());
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
    test::settleEvents();
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Bold Text"));

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // The saved runs name a bold face.
    EXPECT_TRUE(text.contains("Bold")) << text.toStdString();
}

TEST(CanvasMenusEndToEnd, aRightClickOnATextOffersItsStyleAndTheChosenUnderlineIsSaved)
{
    QTemporaryDir folder;
    const QString path = copyCanvasMenusDrawing(folder, "edited-text.vlojson");
    ASSERT_FALSE(path.isEmpty());
    {
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        ASSERT_FALSE(original.readAll().contains("\"Underline\""));
    }

    std::unique_ptr<QMenu> shown;
    {
        test::ProgramWindowRig rig(QStringLiteral("CanvasMenusEndToEndTextMenu"));
        test::recordCanvasMenusInto(rig.windowServices, shown);
        std::shared_ptr<CLVDocument> drawing;
        CLVDocumentView *view = openCanvasMenusDrawing(rig, path, drawing);
        ASSERT_NE(view, nullptr);

        test::clickCanvasAt(*view, {150, 110}, Qt::NoModifier);
        test::settleEvents();
        ASSERT_EQ(canvasContextOf(*view).selection().selectedGraphics().size(), 1u);
        test::rightClickCanvasAt(*view, {150, 110});
        ASSERT_TRUE(shown);
        QAction *style = test::canvasMenuItemTitled(*shown, QStringLiteral("Text Style"));
        ASSERT_TRUE(style && style->menu());
        QAction *underline = test::canvasMenuItemTitled(*style->menu(), QStringLiteral("Underline"));
        ASSERT_NE(underline, nullptr);
        ASSERT_TRUE(underline->isEnabled());
        EXPECT_FALSE(underline->isChecked());
        underline->trigger();
        test::settleEvents();

        // Underlined now, the text's colours offer the underline's own colour; its first swatch
        // colours the line. The font list starts with the text's own family, checked.
        test::rightClickCanvasAt(*view, {150, 110});
        ASSERT_TRUE(shown);
        QAction *fonts = test::canvasMenuItemTitled(*shown, QStringLiteral("Font"));
        ASSERT_TRUE(fonts && fonts->menu() && !fonts->menu()->actions().isEmpty());
        EXPECT_TRUE(fonts->menu()->actions().front()->isChecked());
        QAction *colors = test::canvasMenuItemTitled(*shown, QStringLiteral("Text Colors"));
        ASSERT_TRUE(colors && colors->menu());
        QAction *underlineColors = test::canvasMenuItemTitled(*colors->menu(), QStringLiteral("Underline Color"));
        ASSERT_TRUE(underlineColors && underlineColors->menu() && !underlineColors->menu()->actions().isEmpty());
        QMenu *group = underlineColors->menu()->actions().front()->menu();
        ASSERT_TRUE(group && !group->actions().isEmpty());
        ASSERT_TRUE(group->actions().front()->isEnabled());
        group->actions().front()->trigger();
        test::settleEvents();
        EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Underline Color"));

        ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        // The saved runs carry a single underline in a colour of its own.
        EXPECT_TRUE(text.contains("\"Underline\" : \"1\"")) << text.toStdString();
        EXPECT_TRUE(text.contains("UnderlineColor")) << text.toStdString();
        shown.reset();
    }
}

TEST(CanvasMenusEndToEnd, textColorsOfTheMainMenuOfferTheCanvasColoursAndNeverAColourOfTheirOwn)
{
    QTemporaryDir folder;
    const QString path = copyCanvasMenusDrawing(folder, "edited-text.vlojson");
    ASSERT_FALSE(path.isEmpty());
    test::ProgramWindowRig rig(QStringLiteral("CanvasMenusEndToEndTextColors"));
    std::shared_ptr<CLVDocument> drawing;
    CLVDocumentView *view = openCanvasMenusDrawing(rig, path, drawing);
    ASSERT_NE(view, nullptr);
    test::clickCanvasAt(*view, {150, 110}, Qt::NoModifier);
    test::settleEvents();
    ASSERT_EQ(canvasContextOf(*view).selection().selectedGraphics().size(), 1u);

    QAction *colorsItem = rig.mainMenu->menu().itemWithTag(425000);
    ASSERT_TRUE(colorsItem && colorsItem->menu());
    QMenu &colors = *colorsItem->menu();
    Q_EMIT colors.aboutToShow();
    test::settleEvents();
    QAction *textColor = rig.mainMenu->menu().itemWithTag(425001);
    ASSERT_TRUE(textColor && textColor->menu());
    EXPECT_TRUE(textColor->isEnabled());
    ASSERT_FALSE(textColor->menu()->actions().isEmpty());
    QAction *highlight = rig.mainMenu->menu().itemWithTag(425002);
    ASSERT_TRUE(highlight && highlight->menu());
    EXPECT_TRUE(highlight->isEnabled());
    // Plain text: no stroke, underline or strike-through whose colour could be set.
    for (int tag : {425003, 425004, 425005}) {
        QAction *item = rig.mainMenu->menu().itemWithTag(tag);
        ASSERT_TRUE(item && item->menu()) << tag;
        EXPECT_FALSE(item->isEnabled()) << tag;
    }

    // The item itself carries no colour: sent anyway, it changes nothing.
    textColor->trigger();
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("textColorAction:"), textColor));
    test::settleEvents();
    EXPECT_TRUE(drawing->undoManager().undoActionName().isEmpty());

    // A colour of its submenu colours the text, once, with one undo.
    QMenu *group = textColor->menu()->actions().front()->menu();
    ASSERT_TRUE(group && !group->actions().isEmpty());
    ASSERT_TRUE(group->actions().front()->isEnabled());
    group->actions().front()->trigger();
    test::settleEvents();
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Text Color"));
    drawing->undoManager().undo();
    EXPECT_TRUE(drawing->undoManager().undoActionName().isEmpty());

    // Opened again, the submenus are built afresh from the same colours.
    Q_EMIT colors.aboutToShow();
    test::settleEvents();
    ASSERT_TRUE(textColor->menu() && !textColor->menu()->actions().isEmpty());
}

} // namespace
} // namespace velloran
