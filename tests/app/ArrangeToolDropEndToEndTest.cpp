// A library's arrange tool dragged onto a drawing window of the program put together as main()
// does: the drag carries a graphics copy holding no graphics but the tool's element. Over empty
// canvas with nothing selected it is refused; over the plain rectangle it is taken, and the drop
// turns that rectangle by +90 degrees (the tool of Graphic > Flip > Rotate +90°) as one step,
// inserting nothing; saved and read back, the rectangle stands upright.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "support/SavedDrawingJson.h"
#include "support/TestData.h"
#include "support/widgets/ViewportDrop.h"
#include "ui/palettes/ArrangeToolActions.h"
#include "ui/responder/ResponderChain.h"

#include <QJsonObject>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The library's button tag of Rotate +90°.
constexpr int kRotatePlusToolTag = 1015;

TEST(ArrangeToolDropEndToEnd, aDroppedRotateToolTurnsTheRectangleUnderItAndAddsNothing)
{
    // As WindowProgram hands it to its canvases.
    ArrangeToolActions tools;
    test::ProgramWindowRig rig(QStringLiteral("ArrangeToolDropEndToEnd"));
    rig.canvasServices.arrangeTools = &tools;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rectangles.vlojson"));
    const std::shared_ptr<CLVDocument> drawing = rig.openCopyOfTestDrawing(QStringLiteral("red-dashed-and-plain-rectangles.vlojson"), path);
    ASSERT_TRUE(drawing);
    CanvasContext *canvas = rig.windows->frontController()->canvasContext();
    const CLVLayer::GraphicList &paper = drawing->activeLayer()->graphics();
    ASSERT_EQ(paper.size(), 2u);
    const std::shared_ptr<CLVGraphic> plain = paper[1];
    canvas->selection().clearSelection();

    PlistDictionary tool;
    tool.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibArrangeToolElement")));
    tool.insert(QStringLiteral("ButtonTag"), PlistValue::string(QString::number(kRotatePlusToolTag)));
    PlistDictionary copy;
    copy.insert(QStringLiteral("GraphicsList"), PlistValue(PlistArray()));
    copy.insert(QStringLiteral("CLVActionTool"), PlistValue(std::move(tool)));
    QMimeData drag;
    drag.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
                 plistToData(PlistValue(std::move(copy)), PlistFormat::Binary));

    EXPECT_FALSE(test::dragEntersWidget(canvas->eventWidget(), drag, test::canvasViewportPoint(*canvas, {300, 400})))
        << "nothing to act on over empty canvas";
    const QPoint onPlain = test::canvasViewportPoint(*canvas, {400, 120});
    ASSERT_TRUE(test::dragEntersWidget(canvas->eventWidget(), drag, onPlain));
    ASSERT_TRUE(test::dropsOnWidget(canvas->eventWidget(), drag, onPlain));
    test::settleEvents();
    EXPECT_EQ(paper.size(), 2u) << "nothing is added";
    EXPECT_NEAR(plain->hiddenBounds().width(), 100, 1e-6);
    EXPECT_NEAR(plain->hiddenBounds().height(), 160, 1e-6);
    EXPECT_TRUE(drawing->undoManager().canUndo());

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QJsonArray saved = test::savedFirstLayerGraphics(path);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1].toObject()[QStringLiteral("Bounds")].toString(), QStringLiteral("{{350, 90}, {100, 160}}"));
}

} // namespace
} // namespace velloran
