// The gradient palette's burst shape view: the frame, reference rectangle, handle and shape as
// drawn (checked by pixels), moving and resizing the rectangle with the mouse, and shapes dropped
// from a drawing.
#include "ui/palettes/gradient/CLVBurstShapeView.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "text/TextGraphicClasses.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "GraphicPanelTestDrawing.h"

#include <QApplication>
#include <QComboBox>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Wraps the graphic's property list in a one-item array under "GraphicsList" and writes it as XML,
// so a test can put a single shape on the pasteboard without a drawing to copy it from.
QByteArray burstViewCopyData(CLVGraphic &graphic)
{
    PlistArray graphics;
    graphics.append(PlistValue(graphic.propertyListRepresentation()));
    PlistDictionary document;
    document.insert(QStringLiteral("GraphicsList"), PlistValue(std::move(graphics)));
    return plistToData(PlistValue(std::move(document)), PlistFormat::Xml);
}

class BurstShapeViewTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    static void SetUpTestSuite() { registerTextGraphicClasses(); }
    void SetUp() override
    {
        // The reference graphics are static and outlive a palette, so they are emptied before the
        // palette is built and again after it has gone. Otherwise a shape dropped in one test
        // would upset the counts in another.
        CLVGradientFillPanel::referenceGraphics().clear();
        palette = std::make_unique<CLVGradientFillPanel>();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        view = palette->burstShapeView();
        rectangle = addRectangle();
        select({rectangle});
    }
    void TearDown() override
    {
        palette.reset();
        CLVGradientFillPanel::referenceGraphics().clear();
    }
    void fillWith(GradientFillType type, const Rect &burst)
    {
        // Copies the shared default and changes only the type and burst rectangle, so the default
        // itself is untouched. The palette is then synced at once, because the view shows the
        // selected rectangle's fill.
        CLVMutableGradientFill fill(*CLVGradientFill::sharedDefaultDefault(), type);
        fill.setBurstRect(burst);
        rectangle->setGradientFill(std::make_shared<const CLVGradientFill>(fill));
        palette->syncPanel();
    }
    QImage grab()
    {
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void dragFrom(QPoint from, QPoint to)
    {
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        // Runs the deferred syncs now, so that a test can read the rectangle's fill straight after
        // the drag.
        syncManager().flush();
    }

    std::unique_ptr<CLVGradientFillPanel> palette;
    CLVBurstShapeView *view = nullptr;
    std::shared_ptr<CLVRectangle> rectangle;
};

TEST_F(BurstShapeViewTest, TheBurstRectangleHandleAndShapeAreDrawnWhereTheFractionsSay)
{
    // Fatal, because the pixel positions below hold only for this size.
    ASSERT_EQ(view->size(), QSize(116, 116));
    fillWith(GradientFillType::RectBurst, {0.25, 0.25, 0.5, 0.5});
    const QImage drawn = grab();
    // The inner area is 100 wide and starts at 8, so a fraction of 0.25 falls at 8 + 25 = 33 and a
    // size of 0.5 is 50.
    EXPECT_EQ(view->refRectBurstView(), Rect(33, 33, 50, 50));
    // The handle is 8 square and sits in the far corner of the rectangle: 33 + 50 - 8 = 75.
    EXPECT_EQ(view->resizeRectBurstView(), Rect(75, 75, 8, 8));
    EXPECT_EQ(drawn.pixelColor(36, 36), QColor(215, 240, 215)) << "the reference rectangle";
    EXPECT_EQ(drawn.pixelColor(79, 79), QColor(235, 100, 80)) << "the resize handle";
    EXPECT_EQ(drawn.pixelColor(20, 20), QColor(180, 180, 225)) << "the inner area";
    EXPECT_EQ(drawn.pixelColor(6, 58), QColor(239, 200, 200)) << "the outer frame";
    // A rectangle burst's shape at 0.7 of the rectangle reaches x = 75.5; an oval's (0.5) stops short.
    EXPECT_EQ(drawn.pixelColor(73, 58), QColor(235, 235, 165));
    fillWith(GradientFillType::OvalBurst, {0.25, 0.25, 0.5, 0.5});
    // The rectangle's half width is 25 about x = 58. The oval ends at 58 + 0.5 * 25 = 70.5, so x =
    // 73 shows the reference rectangle, while the same pixel lay inside the 0.7 shape.
    EXPECT_EQ(grab().pixelColor(73, 58), QColor(215, 240, 215));
    EXPECT_EQ(grab().pixelColor(58, 58), QColor(235, 235, 165));

    // Not a burst: the disabled frame alone, and a press changes nothing.
    fillWith(GradientFillType::Vertical, {0.25, 0.25, 0.5, 0.5});
    EXPECT_EQ(grab().pixelColor(58, 58), QColor(210, 210, 220));
    dragFrom({58, 58}, {90, 90});
    EXPECT_EQ(rectangle->gradientFill()->gradientFillType(), GradientFillType::Vertical);
}

TEST_F(BurstShapeViewTest, MovingStopsAtTheRightEdgeAndTheHandleResizes)
{
    fillWith(GradientFillType::RectBurst, {0.25, 0.25, 0.5, 0.5});
    (void)grab();
    // The pointer travels 150 points, which is 1.5 of the inner area. The rectangle is 0.5 wide,
    // so its origin can go no further than 0.5, and the level drag leaves y alone.
    dragFrom({50, 50}, {200, 50});
    Rect burst = rectangle->gradientFill()->burstRect();
    EXPECT_NEAR(burst.origin.x + burst.size.width, 1, 1e-9) << "held at the inner area's right edge";
    EXPECT_NEAR(burst.origin.y, 0.25, 1e-9);

    fillWith(GradientFillType::RectBurst, {0.25, 0.25, 0.5, 0.5});
    (void)grab();
    // The handle lies inside the rectangle: pressing there resizes.
    dragFrom({79, 79}, {89, 69});
    // The handle moves 10 right and 10 up. On an inner area of 100 that adds 0.1 to the width and
    // takes 0.1 from the height, while the origin stays put.
    burst = rectangle->gradientFill()->burstRect();
    EXPECT_NEAR(burst.origin.x, 0.25, 1e-9);
    EXPECT_NEAR(burst.size.width, 0.6, 1e-9);
    EXPECT_NEAR(burst.size.height, 0.4, 1e-9);
}

TEST_F(BurstShapeViewTest, ADroppedPathBecomesANormalisedBurstShape)
{
    CLVBezier freehand;
    BezierPath path;
    path.moveTo({10, 10});
    path.curveTo({90, 30}, {40, -20}, {70, 0});
    path.lineTo({50, 50});
    path.closePath();
    freehand.setBezPath(path);
    QMimeData data;
    data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), burstViewCopyData(freehand));
    // The events are sent to the view directly, so no drag session is needed. The enter comes
    // first and must be accepted before the drop is tried.
    QDragEnterEvent enter(QPoint(58, 58), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    ASSERT_TRUE(enter.isAccepted()) << view->isEnabled();
    QDropEvent drop(QPointF(58, 58), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Fatal, since the next line reads the first element.
    ASSERT_EQ(CLVGradientFillPanel::referenceGraphics().size(), 1u);
    auto *added = dynamic_cast<CLVBezier *>(CLVGradientFillPanel::referenceGraphics()[0].get());
    ASSERT_TRUE(added);
    const Rect bounds = added->bezPath().bounds();
    // Normalised means that the longer side is 1 and the bounds are centred on the origin. The
    // shorter side keeps its proportion, which is why only the larger of the two is checked.
    EXPECT_NEAR(std::max(bounds.size.width, bounds.size.height), 1, 1e-9);
    EXPECT_NEAR(bounds.midX(), 0, 1e-9);
    EXPECT_NEAR(bounds.midY(), 0, 1e-9);
    palette->setPanelTabSelection(CLVGradientFillPanel::GeometryTab);
    palette->syncPanel();
    // findData gives -1 when no item carries the value, so zero or more means that the item is
    // there.
    EXPECT_GE(palette->burstNamePopupButton()->findData(4), 0) << "the pop-up offers the new shape";

    // A plain rectangle is a built-in burst kind; a square is a shape of its own.
    CLVRectangle plain;
    plain.bezCreateWithRect({0, 0, 20, 10});
    EXPECT_FALSE(CLVBurstShapeView::canDropBurstGraphicsWithData(burstViewCopyData(plain)));
    EXPECT_FALSE(view->addBurstShapeWithData(burstViewCopyData(plain)));
    CLVSquare square;
    square.bezCreateWithRect({0, 0, 20, 20});
    EXPECT_TRUE(CLVBurstShapeView::canDropBurstGraphicsWithData(burstViewCopyData(square)));
    // Bytes that do not parse as a property list are answered with false, like a shape that is not
    // wanted.
    EXPECT_FALSE(CLVBurstShapeView::canDropBurstGraphicsWithData(QByteArrayLiteral("not a property list")));
    // The square was only asked about and the plain rectangle was refused, so the freehand path is
    // still the one entry.
    EXPECT_EQ(CLVGradientFillPanel::referenceGraphics().size(), 1u);
}

} // namespace
