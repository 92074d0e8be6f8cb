// File > New from Clipboard in the real window program: graphics copied in one drawing open as a
// new drawing holding them, inside its canvas; a clipboard without graphics opens nothing.
#include "AppDocumentWindows.h"
#include "ProgramServices.h"

#include "application/CLVAppDelegate.h"
#include "application/CLVCopyPastePref.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "support/FakeViewHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The graphics of a drawing, every layer.
std::vector<std::shared_ptr<CLVGraphic>> graphicsOf(const CLVDocument &document)
{
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (const std::shared_ptr<CLVLayer> &layer : document.layers()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            graphics.push_back(graphic);
    }
    return graphics;
}

TEST(NewFromClipboard, copiedGraphicsOpenAsANewDrawingInsideItsCanvas)
{
    WindowProgram program(QStringList{QStringLiteral("velloran")});
    program.finishLaunching();
    CLVDocumentController *untitled = program.windows().frontController();
    ASSERT_NE(untitled, nullptr);

    // A square copied in another drawing.
    test::FakeViewHost view;
    CLVDocument source;
    test::FakeDocumentController controller{&source, &view};
    auto layer = std::make_shared<CLVLayer>();
    source.setLayers({layer});
    source.setGraphicController(&controller);
    source.setDocLoadPhase(kDocLoadPhaseLoaded);
    auto square = std::make_shared<CLVBezier>();
    BezierPath path;
    path.appendRect({200, 300, 40, 10});
    square->setBezPath(path);
    square->invalidateBounds();
    layer->insertGraphic(square, 0);
    auto *copied = new QMimeData;
    loadCopyPasteboardItem(source, {square}, CLVCopyPastePref(), *copied);
    ASSERT_TRUE(mimeDataOffersGraphics(*copied));
    QGuiApplication::clipboard()->setMimeData(copied);
    source.setGraphicController(nullptr);

    program.delegate().clvNewFromClipboard();
    CLVDocumentController *pasted = program.windows().frontController();
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted, untitled) << "a new drawing opens";
    const auto graphics = graphicsOf(*pasted->document());
    ASSERT_EQ(graphics.size(), 1u);
    const Rect bounds = graphics.front()->visibleBounds();
    EXPECT_NEAR(bounds.size.width, 40, 2);
    EXPECT_GE(bounds.minX(), 0);
    EXPECT_GE(bounds.minY(), 0);
    EXPECT_LT(bounds.maxX(), 200) << "moved into the canvas's corner";

    // Text alone on the clipboard: nothing the canvas pastes yet, so no empty drawing opens.
    auto *text = new QMimeData;
    text->setText(QStringLiteral("plain words"));
    QGuiApplication::clipboard()->setMimeData(text);
    const std::size_t before = program.windows().windowsFrontToBack().size();
    program.delegate().clvNewFromClipboard();
    EXPECT_EQ(program.windows().windowsFrontToBack().size(), before);
}

} // namespace
} // namespace velloran
