// A selection dragged out of the window with the canvas's own tools: the drawing stays as it was
// with no "Move" step, the system drag starts after the move has returned and carries the offset
// vector and the full-opacity picture; an Option-drag that leaves keeps one set in the drawing.
#include "CanvasDrawTestKinds.h"
#include "GestureTestFixture.h"
#include "ViewportDragScript.h"

#include "canvas/drag/CanvasDragOut.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "canvas/drawing/CanvasViewDrawing.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstring>

namespace velloran::test {
namespace {

class RecordingDragStarter : public CanvasDragStarter {
public:
    void startDrag(QWidget &source, CanvasPendingDrag drag) override
    {
        sources.push_back(&source);
        drags.push_back(std::move(drag));
    }
    std::vector<QWidget *> sources;
    std::vector<CanvasPendingDrag> drags;
};

Point offsetVectorFromBytes(const QByteArray &bytes)
{
    if (bytes.size() != 16)
        return {-1, -1};
    const std::uint64_t xBits = qFromLittleEndian<std::uint64_t>(bytes.constData());
    const std::uint64_t yBits = qFromLittleEndian<std::uint64_t>(bytes.constData() + 8);
    Point offset;
    std::memcpy(&offset.x, &xBits, sizeof xBits);
    std::memcpy(&offset.y, &yBits, sizeof yBits);
    return offset;
}

struct DragOutFixture : GestureFixture {
    DragOutFixture()
    {
        toolOperations.setDragStarter(&starter);
        view->gestures().setOperations(&toolOperations);
        document->undoManager().disableUndoRegistration();
        blue = std::dynamic_pointer_cast<CLVRectangle>(CLVRectangle::staticGraphicClass().make());
        blue->bezCreateWithRect({{100, 40}, {40, 30}});
        blue->setGraphicStyle(paintedRectStyle(Color::srgb(0, 0, 1), Color::srgb(0, 0, 1), 0));
        blue->invalidateBounds();
        add(blue, nullptr);
        document->undoManager().enableUndoRegistration();
        view->selection().selectGraphic(blue);
        makeHistory();
    }
    ~DragOutFixture() { view->gestures().setOperations(nullptr); }

    [[nodiscard]] std::size_t rectanglesInDrawing() const
    {
        std::size_t count = 0;
        for (const auto &graphic : document->activeLayer()->graphics())
            count += dynamic_cast<CLVRectangle *>(graphic.get()) ? 1 : 0;
        return count;
    }

    RecordingDragStarter starter;
    CanvasToolOperations toolOperations{*view};
    std::shared_ptr<CLVRectangle> blue;
};

TEST(DragOut, theDrawingStaysAndTheDragCarriesTheOffsetAndTheFullPicture)
{
    DragOutFixture fixture;
    const Rect before = fixture.blue->hiddenBounds();
    const Rect visible = fixture.document->visibleBoundsForGraphics({fixture.blue});
    {
        ViewportDragScript script(*fixture.view);
        script.drag({130, 55}, 300).drag({-60, 55}, 400).up({-60, 55}, 500);
        script.press({110, 50});
    }
    EXPECT_EQ(fixture.blue->hiddenBounds(), before);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Edit"));
    EXPECT_TRUE(fixture.view->drawing().overlays().dragImage.isNull());
    // Nothing starts inside the move; the drag begins once the press has been handled.
    EXPECT_TRUE(fixture.starter.drags.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(fixture.starter.drags.size(), 1u);
    const CanvasPendingDrag &drag = fixture.starter.drags.front();
    EXPECT_EQ(fixture.starter.sources.front(), fixture.view);
    ASSERT_TRUE(drag.data);
    EXPECT_TRUE(drag.data->hasFormat(QString::fromLatin1(kOffsetVectorPasteboardType)));
    EXPECT_EQ(offsetVectorFromBytes(drag.data->data(QString::fromLatin1(kOffsetVectorPasteboardType))),
              (Point{110 - visible.minX(), 50 - visible.maxY()}));
    // The item a Copy makes follows the offset: the single rectangle's style, then the promised
    // PDF and picture, rendered when a drop target asks for them.
    const QStringList formats = drag.data->formats();
    ASSERT_GE(formats.size(), 5);
    EXPECT_EQ(formats.mid(1, 2), (QStringList{QStringLiteral("application/x-velloran-copy"),
                                              QStringLiteral("application/x-velloran-graphicstyle")}));
    EXPECT_EQ(formats.mid(formats.size() - 3), (QStringList{QStringLiteral("application/pdf"), QStringLiteral("image/tiff"),
                                                            QStringLiteral("image/png")}));
    const QImage png = QImage::fromData(drag.data->data(QStringLiteral("image/png")));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.pixelColor(png.width() / 2, png.height() / 2).blue(), 255);
    // The picture is the full image: opaque blue in the middle; the hot spot the press in it.
    ASSERT_FALSE(drag.image.isNull());
    const QColor middle = drag.image.pixelColor(drag.image.width() / 2, drag.image.height() / 2);
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_EQ(middle.blue(), 255);
    EXPECT_NEAR(drag.hotSpot.x, 110 - visible.minX(), 1e-9);
    EXPECT_NEAR(drag.hotSpot.y, 50 - visible.minY(), 1e-9);
}

TEST(DragOut, anOptionDragThatLeavesKeepsOneSetAtTheOriginalPlace)
{
    DragOutFixture fixture;
    const Rect before = fixture.blue->hiddenBounds();
    {
        ViewportDragScript script(*fixture.view);
        script.drag({130, 55}, 300, kOptionKeyModifierFlag).drag({-60, 55}, 400, kOptionKeyModifierFlag);
        script.press({110, 50}, Qt::AltModifier);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.starter.drags.size(), 1u);
    EXPECT_EQ(fixture.rectanglesInDrawing(), 1u);
    EXPECT_EQ(fixture.blue->graphicLayer(), nullptr);
    ASSERT_EQ(fixture.selection().size(), 1u);
    EXPECT_EQ(fixture.selection().front()->hiddenBounds(), before);
}

TEST(DragOut, theFrameCoversTheBoundsAtFullSizeAndShrinksItsOffsetsWithTheZoom)
{
    const Rect b{{100, 40}, {40, 30}};
    EXPECT_EQ(dragFrameOrigin({110, 50}, b, {-2, 2}, 1), (Point{100, 40}));
    // At 200 % the press lies half as far from the frame's left and bottom edges; the frame
    // keeps the picture's size.
    EXPECT_EQ(dragFrameOrigin({110, 50}, b, {0, 0}, 2), (Point{105, 30}));
    EXPECT_EQ(offsetVectorBytes({1, -2}).toHex(), QByteArray("000000000000f03f00000000000000c0"));
}

} // namespace
} // namespace velloran::test
