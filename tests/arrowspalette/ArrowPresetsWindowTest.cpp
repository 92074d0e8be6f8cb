// In a drawing window made as the application makes it: the toolbar's ten arrow presets go
// through the window's command table to the arrows palette, and Paste Arrows and Paste Cross Over
// put the clipboard's arrow and crossover on the selected path through their palettes.
#include "../ui/DocumentWindowFixture.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVMutableArrow.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/PanelSync.h"
#include "model/path/CLVBezier.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/crossover/CLVCrossOverPanel.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Holds a window with one selected path whose line and arrow settings are picked so that each
// expected number in the tests can be worked out. The arrow there is the template the presets
// edit.
struct ArrowCommandsWindow : DocumentWindowFixture {
    ArrowCommandsWindow()
    {
        // The arrow for new paths starts from a known value, because the preset test later changes
        // it and reads it back.
        setUserDefault<CLVArrow>(CLVArrow::sharedDefaultDefault());
        CLVMutableGraphicStyle style;
        // Width 4 and the round cap are the inputs of the fitted offset the tests expect, 0.51 × 4
        // = 2.04.
        style.setLineWidth(4);
        style.setLineCapStyle(LineCap::Round);
        path = std::make_shared<CLVBezier>();
        BezierPath outline;
        outline.moveTo({100, 300});
        outline.lineTo({300, 320});
        path->setBezPath(std::move(outline));
        path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        CLVMutableArrow arrow;
        arrow.setReferenceArrow(kReferenceArrowOffset);
        // 14 differs from the factory size of 8, so a preset that replaced the whole arrow instead
        // of editing it would show up.
        arrow.setArrowSize(14);
        path->setArrow(arrow.arrow());
        // The path goes in without an undo step and the undo stack is then emptied, so the first
        // step on it comes from a command under test.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(path);
        document->undoManager().enableUndoRegistration();
        document->undoManager().removeAllActions();
        view->selection().clearSelection();
        view->selection().selectGraphic(path);
    }
    // The clipboard, the two palette controllers and the default arrow are shared beyond this
    // window. They are reset here while the base fixture, and with it the document, still exists,
    // so no controller goes on inspecting a document that is gone.
    ~ArrowCommandsWindow()
    {
        QGuiApplication::clipboard()->clear();
        CLVArrowPanel::sharedPanelController().setInspectingDocument(nullptr);
        CLVCrossOverPanel::sharedPanelController().setInspectingDocument(nullptr);
        setUserDefault<CLVArrow>(nullptr);
    }
    // As the toolbar and the menus send it: one event, one undo step.
    void perform(const char *action)
    {
        CanvasCommands *table = window->canvasCommands();
        // A failed ASSERT returns from this function only; the calling test carries on with its
        // own checks.
        ASSERT_TRUE(table->respondsToAction(QString::fromLatin1(action))) << action;
        table->performAction(QString::fromLatin1(action), nullptr);
        // Closing the group keeps two commands in a row from sharing an undo step, which the
        // tests' single undo calls rely on.
        document->undoManager().closeEventGroup();
    }
    UndoManager &undo() { return document->undoManager(); }

    std::shared_ptr<CLVBezier> path;
};

void putOnClipboard(const char *type, const PlistDictionary &dictionary)
{
    // The clipboard takes ownership of the data in setMimeData, so it is not deleted here. Each
    // call also replaces what an earlier one put there.
    auto *data = new QMimeData;
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(type)), plistToData(PlistValue(dictionary), PlistFormat::Binary));
    QGuiApplication::clipboard()->setMimeData(data);
}

TEST(ArrowPresets, eachPresetSetsItsEndsAndFormKeepsTheRestAndFitsTheOffsetToTheRoundCap)
{
    struct Row {
        const char *action;
        bool front;
        bool back;
        std::int32_t form;
    };
    // The rows run on the same path without a reset, so a preset must also switch off the end its
    // predecessor set: arrow0EndAction: has to clear the front end left by arrow0StartAction:. The
    // last row matters too, as the undo after the loop returns to it.
    const Row rows[] = {
        {"arrow0StartAction:", true, false, kArrowFormSolid}, {"arrow0EndAction:", false, true, kArrowFormSolid},
        {"arrow0BothAction:", true, true, kArrowFormSolid},   {"arrow1StartAction:", true, false, kArrowFormSwept},
        {"arrow1EndAction:", false, true, kArrowFormSwept},   {"arrow1BothAction:", true, true, kArrowFormSwept},
        {"arrow2StartAction:", true, false, kArrowFormOpen},  {"arrow2EndAction:", false, true, kArrowFormOpen},
        {"arrow2BothAction:", true, true, kArrowFormOpen},
    };
    ArrowCommandsWindow drawing;
    for (const Row &row : rows) {
        drawing.perform(row.action);
        const CLVArrow &arrow = *drawing.path->arrow();
        EXPECT_EQ(arrow.arrowAtFrontEnd(), row.front) << row.action;
        EXPECT_EQ(arrow.arrowAtBackEnd(), row.back) << row.action;
        EXPECT_EQ(arrow.arrowForm(), row.form) << row.action;
        EXPECT_DOUBLE_EQ(arrow.arrowSize(), 14) << "the template's size stays: " << row.action;
        // Offset 0 under a round cap of width 4 is raised to 0.51 × 4.
        EXPECT_DOUBLE_EQ(arrow.arrowOffset(), 0.51 * 4) << row.action;
    }
    // This preset stays out of the table because it keeps nothing of the template: the size goes
    // from 14 to 8.
    drawing.perform("arrowNoneAction:");
    EXPECT_FALSE(drawing.path->arrow()->arrowIsOn());
    EXPECT_DOUBLE_EQ(drawing.path->arrow()->arrowSize(), 8) << "None puts the factory arrow on";
    // One undo takes back None alone and brings back the last row, an open arrow at both ends.
    drawing.undo().undo();
    EXPECT_EQ(drawing.path->arrow()->arrowForm(), kArrowFormOpen);
    EXPECT_TRUE(drawing.path->arrow()->arrowAtFrontEnd());

    // With nothing selected a preset changes the arrow for new paths.
    drawing.view->selection().clearSelection();
    drawing.perform("arrow1EndAction:");
    EXPECT_EQ(userDefaultArrow()->arrowForm(), kArrowFormSwept);
    EXPECT_TRUE(userDefaultArrow()->arrowAtBackEnd());
}

TEST(ArrowPresets, pasteArrowsAndPasteCrossOverGoOntoTheSelectedPathThroughTheirPalettes)
{
    ArrowCommandsWindow drawing;
    CLVMutableArrow arrow;
    arrow.setArrowForm(kArrowFormOpenDiamond);
    arrow.setArrowAtBackEnd(true);
    // The copied arrow is given no offset of its own, so the 2.04 found after pasting comes from
    // fitting it to the receiving path's cap and width.
    arrow.setReferenceArrow(kReferenceArrowOffset);
    putOnClipboard(kArrowPasteboardType, arrow.arrow()->immutablePropertyList());
    EXPECT_TRUE(drawing.window->canvasCommands()->commandEnabled(QStringLiteral("pasteSpecialArrows:")));
    drawing.perform("pasteSpecialArrows:");
    EXPECT_EQ(drawing.path->arrow()->arrowForm(), kArrowFormOpenDiamond);
    EXPECT_DOUBLE_EQ(drawing.path->arrow()->arrowOffset(), 0.51 * 4) << "fitted to the round cap";
    EXPECT_EQ(drawing.undo().undoActionName(), QStringLiteral("Paste Special : Paste Arrows"));

    CLVMutableCrossOver crossOver;
    crossOver.setActiveCrossOver(true);
    crossOver.setStyleCrossOver(kCrossOverStyleHop);
    // This replaces the arrow data, so the second paste finds only a crossover.
    putOnClipboard(kCrossOverPasteboardType, crossOver.crossOver()->immutablePropertyList());
    drawing.perform("pasteSpecialCrossOver:");
    ASSERT_TRUE(drawing.path->crossOver());
    EXPECT_TRUE(drawing.path->crossOver()->activeCrossOver());
    EXPECT_EQ(drawing.path->crossOver()->styleCrossOver(), kCrossOverStyleHop);
    EXPECT_EQ(drawing.undo().undoActionName(), QStringLiteral("Paste Special : Paste Cross Over"));
    drawing.undo().undo();
    // The path itself is asked, since its crossover pointer may be null again after the undo.
    EXPECT_FALSE(drawing.path->activeCrossOver());
    EXPECT_EQ(drawing.path->arrow()->arrowForm(), kArrowFormOpenDiamond) << "one step each";
}

} // namespace
} // namespace velloran::test
