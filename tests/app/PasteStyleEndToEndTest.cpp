// Paste Style as a user reaches it in the program put together as main() does: in a drawing of a
// red, dashed rectangle and a plain one, the first is clicked and copied with Edit > Copy, the
// second clicked, and Edit > Paste Special > Paste Style chosen from the menu bar; saved and read
// back, the second rectangle has the red style and no dashes; one Edit > Undo takes the paste back.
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

#include <QJsonObject>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kPasteStyleCopyTag = 7305000;
constexpr int kPasteStyleItemTag = 311004;
constexpr int kPasteStyleUndoTag = 301000;

TEST(PasteStyleEndToEnd, theCopiedRectanglesStyleGoesOntoTheClickedOneAndOneUndoTakesItBack)
{
    test::ProgramWindowRig rig(QStringLiteral("PasteStyleEndToEnd"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rectangles.vlojson"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("red-dashed-and-plain-rectangles.vlojson")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const std::shared_ptr<CLVDocument> drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
    ASSERT_TRUE(drawing);
    QMainWindow *window = rig.frontWindow();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    CanvasContext *canvas = rig.windows->frontController()->canvasContext();
    const CLVLayer::GraphicList &paper = drawing->activeLayer()->graphics();
    ASSERT_EQ(paper.size(), 2u);
    const std::shared_ptr<CLVGraphic> red = paper[0];
    const std::shared_ptr<CLVGraphic> plain = paper[1];
    ASSERT_TRUE(red->dashPattern() && red->dashPattern()->dash());
    const std::shared_ptr<const CLVGraphicStyle> plainStyle = plain->graphicStyle();

    test::clickCanvasAt(*canvas, {160, 170});
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);
    ASSERT_EQ(canvas->selection().selectedGraphics().front(), red);
    QAction *copy = rig.menuItem(kPasteStyleCopyTag);
    ASSERT_TRUE(copy && copy->isEnabled());
    copy->trigger();
    test::settleEvents();

    // The plain rectangle has no fill: it is taken by its edge.
    test::clickCanvasAt(*canvas, {400, 120});
    test::settleEvents();
    ASSERT_EQ(canvas->selection().selectedGraphics().size(), 1u);
    ASSERT_EQ(canvas->selection().selectedGraphics().front(), plain);
    QAction *pasteStyle = rig.menuItem(kPasteStyleItemTag);
    ASSERT_NE(pasteStyle, nullptr);
    ASSERT_TRUE(pasteStyle->isEnabled());
    pasteStyle->trigger();
    test::settleEvents();
    EXPECT_EQ(plain->graphicStyle()->fillColor(), red->graphicStyle()->fillColor());
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Paste Special : Paste Style"));

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QJsonArray saved = test::savedFirstLayerGraphics(path);
    ASSERT_EQ(saved.size(), 2);
    // Equal styles are stored once and referred to: the second refers to the red one's.
    const QJsonObject first = saved[0].toObject();
    const QJsonObject second = saved[1].toObject();
    ASSERT_TRUE(first.contains(QStringLiteral("GraphicStyle")));
    EXPECT_EQ(second[QStringLiteral("GraphicStyle")], first[QStringLiteral("GraphicStyle")]);
    EXPECT_TRUE(first.contains(QStringLiteral("ClBezDashPattern")));
    EXPECT_FALSE(second.contains(QStringLiteral("ClBezDashPattern"))) << "Paste Style leaves the dashes alone";

    QAction *undo = rig.menuItem(kPasteStyleUndoTag);
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    test::settleEvents();
    EXPECT_EQ(plain->graphicStyle(), plainStyle);
}

} // namespace
} // namespace velloran
