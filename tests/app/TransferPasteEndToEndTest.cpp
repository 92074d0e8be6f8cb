// A graphic whose transfer rules carry properties only, pasted in the program put together as
// main() does: in a drawing of a red, dashed rectangle whose rules carry the fill colour and the
// dashes, and a plain one, the first is clicked and copied with Edit > Copy, the second clicked,
// and Edit > Paste chosen from the menu bar. Nothing is added; saved and read back, the second
// rectangle is filled red and dashed, its line left as it was; one Edit > Undo takes it back.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "support/SavedDrawingJson.h"
#include "support/TestData.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/TransferPalettes.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kTransferCopyTag = 7305000;
constexpr int kTransferPasteTag = 306000;
constexpr int kTransferUndoTag = 301000;

TEST(TransferPasteEndToEnd, aPropertiesOnlyGraphicPastedOntoTheClickedOneGivesItsFillAndDashes)
{
    // As WindowProgram hands it to its canvases.
    TransferPalettes palettes;
    test::ProgramWindowRig rig(QStringLiteral("TransferPasteEndToEnd"));
    rig.canvasServices.transferProperties = &palettes;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rectangles.vlojson"));
    const std::shared_ptr<CLVDocument> drawing = rig.openCopyOfTestDrawing(QStringLiteral("transfer-source-and-plain-rectangles.vlojson"), path);
    ASSERT_TRUE(drawing);
    CanvasContext *canvas = rig.windows->frontController()->canvasContext();
    const CLVLayer::GraphicList &paper = drawing->activeLayer()->graphics();
    ASSERT_EQ(paper.size(), 2u);
    const std::shared_ptr<CLVGraphic> source = paper[0];
    const std::shared_ptr<CLVGraphic> plain = paper[1];
    ASSERT_TRUE(source->clvTransfer());
    const double plainWidth = plain->graphicStyle()->lineWidth();

    test::clickCanvasAt(*canvas, {160, 170});
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);
    ASSERT_EQ(canvas->selection().selectedGraphics().front(), source);
    rig.menuItem(kTransferCopyTag)->trigger();
    test::settleEvents();

    test::clickCanvasAt(*canvas, {400, 120});
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);
    ASSERT_EQ(canvas->selection().selectedGraphics().front(), plain);
    QAction *paste = rig.menuItem(kTransferPasteTag);
    ASSERT_TRUE(paste && paste->isEnabled());
    paste->trigger();
    test::settleEvents();
    EXPECT_EQ(paper.size(), 2u) << "nothing is added";
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Transfer, Color, Dash"));

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QJsonArray saved = test::savedFirstLayerGraphics(path);
    ASSERT_EQ(saved.size(), 2);
    const QJsonObject second = saved[1].toObject();
    ASSERT_TRUE(second.contains(QStringLiteral("ClBezDashPattern")));
    ASSERT_TRUE(second.contains(QStringLiteral("GraphicStyle")));
    EXPECT_TRUE(saved[0].toObject().contains(QStringLiteral("CLVTransfer"))) << "the source keeps its rules";
    EXPECT_FALSE(second.contains(QStringLiteral("CLVTransfer")));
    ASSERT_TRUE(plain->graphicStyle()->drawsFill());
    EXPECT_EQ(plain->graphicStyle()->fillColor(), source->graphicStyle()->fillColor());
    EXPECT_EQ(plain->graphicStyle()->lineWidth(), plainWidth) << "the line is not in scope";

    QAction *undo = rig.menuItem(kTransferUndoTag);
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    test::settleEvents();
    EXPECT_FALSE(plain->dashPattern() && plain->dashPattern()->dash());
    EXPECT_FALSE(plain->graphicStyle()->fillColor() == source->graphicStyle()->fillColor());
}

} // namespace
} // namespace velloran
