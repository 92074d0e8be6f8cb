// The image graphic's knobs: the drag resize with its guards, mirrors, uniform and centred
// scaling; the knob under a point, the snapping points and the size it reports; and the
// minimum line width the window controller gives its frame line.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVImage.h"
#include "model/roles/ContentMetricsRole.h"
#include "model/roles/KnobEditingRole.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velloran {
namespace {

// A 40 x 20 picture at (100, 50) with a window controller whose half handle width is 2.
struct KnobRig {
    test::FakeViewHost view;
    test::FakeDocumentController controller{nullptr, &view};
    std::shared_ptr<CLVImage> image;

    KnobRig()
    {
        controller.halfHandleWidth = 2;
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        image = CLVImage::imageGraphicWithImage(picture, {100, 50});
        image->copyControllerTriad(&controller, nullptr);
    }
    Rect bounds()
    {
        image->invalidateBounds();
        return image->hiddenBounds();
    }
    AffineTransform transform() const { return image->combinedTransforms(); }
};

TEST(CLVImageKnobs, dragsResizeMirrorAndScaleAsTheirKnobsAndModifiersSay)
{
    struct Row {
        const char *name;
        Index knob;
        Point vector;
        std::uint64_t flags;
        bool centerLock;
        Index held;
        Rect bounds;
        Point vectorAfter;
        double sx, sy;
    };
    const Row rows[] = {
        {"bottom right outwards", 8, {10, 5}, 0, false, 8, {100, 50, 50, 25}, {10, 5}, 1.25, 1.25},
        {"top left inwards holds the bottom right", 1, {8, 4}, 0, false, 1, {108, 54, 32, 16}, {8, 4}, 0.8, 0.8},
        {"an edge knob leaves the other axis", 7, {30, 10}, 0, false, 7, {100, 50, 40, 30}, {0, 10}, 1, 1.5},
        // Knob 5 dragged 60 left: the raw width is -20, the knob becomes 4, the picture turns
        // over about its left side, which stays where it was.
        {"right centre past the left side mirrors", 5, {-60, 0}, 0, false, 4, {80, 50, 20, 20}, {-60, 0}, -0.5, 1},
        // Command or Control on a corner: the mean of 1.5 and 1.25.
        {"control on a corner scales by the mean", 8, {20, 5}, kControlKeyModifierFlag, false, 8,
         {100, 50, 55, 27.5}, {15, 7.5}, 1.375, 1.375},
        // Centre lock: each side moves twice, about the centre; of 1.5 and 2 uniformly the smaller.
        {"centre lock with control takes the smaller", 8, {10, 10}, kControlKeyModifierFlag, true, 8,
         {90, 45, 60, 30}, {10, 5}, 1.5, 1.5},
        // Command on a corner: 7 x 2 = 14 points is the least a side may keep.
        {"command refuses a corner below the minimum", 8, {-27, 0}, kCommandKeyModifierFlag, false, 8,
         {100, 50, 40, 20}, {0, 0}, 1, 1},
        {"command lets the same drag through an edge knob", 5, {-27, 0}, kCommandKeyModifierFlag, false, 5,
         {100, 50, 13, 20}, {-27, 0}, 13.0 / 40, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        KnobRig rig;
        if (row.centerLock) {
            CLVMutableLock lock;
            lock.setCenterLock(true);
            rig.image->setCLVLock(std::make_shared<const CLVLock>(lock));
        }
        Point vector = row.vector;
        EXPECT_EQ(rig.image->resizeByMovingKnob(row.knob, vector, row.flags), row.held);
        const Rect bounds = rig.bounds();
        EXPECT_NEAR(bounds.origin.x, row.bounds.origin.x, 1e-9);
        EXPECT_NEAR(bounds.origin.y, row.bounds.origin.y, 1e-9);
        EXPECT_NEAR(bounds.size.width, row.bounds.size.width, 1e-9);
        EXPECT_NEAR(bounds.size.height, row.bounds.size.height, 1e-9);
        EXPECT_NEAR(vector.x, row.vectorAfter.x, 1e-9);
        EXPECT_NEAR(vector.y, row.vectorAfter.y, 1e-9);
        EXPECT_NEAR(rig.transform().m11, row.sx, 1e-9);
        EXPECT_NEAR(rig.transform().m22, row.sy, 1e-9);
    }
}

TEST(CLVImageKnobs, aMirroredPictureDrawsTurnedOverAboutItsFixedSide)
{
    KnobRig rig;
    QImage halves(40, 20, QImage::Format_ARGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    rig.image->setImage(halves);
    Point vector{-80, 0};  // knob 5 to 40 points left of the left side: as wide again, mirrored
    EXPECT_EQ(rig.image->resizeByMovingKnob(5, vector, 0), 4);
    EXPECT_EQ(rig.bounds(), (Rect{60, 50, 40, 20}));
    QImage page(200, 100, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    GraphicsContext context(page, 1);
    {
        GraphicsContextScope scope(context);
        rig.image->drawWithRect({0, 0, 200, 100}, nullptr, 1);
    }
    context.finish();
    EXPECT_EQ(page.pixel(65, 60), qRgb(0, 0, 255));  // the right half now on the left
    EXPECT_EQ(page.pixel(95, 60), qRgb(255, 0, 0));
}

TEST(CLVImageKnobs, aPictureWithoutWidthOrHeightRefusesTheDrag)
{
    for (const AffineTransform flatten : {AffineTransform::scaling(0, 1), AffineTransform::scaling(1, 0)}) {
        KnobRig rig;
        rig.image->transformGraphic(CLVAffineTrans(flatten));
        const AffineTransform before = rig.transform();
        Point vector{10, 10};
        EXPECT_EQ(rig.image->resizeByMovingKnob(8, vector, 0), 8);
        EXPECT_EQ(vector, (Point{0, 0}));
        EXPECT_EQ(rig.transform(), before);
        EXPECT_TRUE(std::isfinite(rig.bounds().size.width));
    }
}

TEST(CLVImageKnobs, knobsSnappingPointsAndTheReportedSize)
{
    KnobRig rig;
    (void)rig.bounds();
    // Hit squares are 3 half handle widths: 6 points. On a 4-point-wide picture knobs 1 and 2
    // overlap; the lower number wins.
    EXPECT_EQ(rig.image->knobUnderPoint({140, 70}), 8);
    EXPECT_EQ(rig.image->knobUnderPoint({100, 60}), 4);
    EXPECT_EQ(rig.image->knobUnderPoint({120, 60}), 0);
    KnobRig narrow;
    narrow.image->setImage(QImage(4, 20, QImage::Format_ARGB32));
    (void)narrow.bounds();
    EXPECT_EQ(narrow.image->knobUnderPoint({101, 50}), 1);

    EXPECT_EQ(rig.image->snappingPointAtIndex(5), (Point{100, 50}));
    EXPECT_EQ(rig.image->snappingPointAtIndex(0), (Point{120, 60}));
    EXPECT_EQ(rig.image->snappingPointAtIndex(9), (Point{120, 60}));
    EXPECT_EQ(rig.image->snappingPointAtIndex(2), (Point{140, 60}));
    EXPECT_EQ(rig.image->snappingPointAtIndex(7), (Point{140, 50}));
    EXPECT_TRUE(acceptsSnap(*rig.image));

    rig.image->scaleImage(AffineTransform::scaling(2, 0.5), {100, 50});
    EXPECT_EQ(rig.image->reportingSize(), (Size{80, 10}));
    // Bytes: the decoded picture's 32 bits a pixel without data of its own, else the data's length.
    auto *metrics = rig.image->role<ContentMetricsRole>();
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(metrics->primaryContentMetric(), 4);
    EXPECT_EQ(metrics->metricForContent(4), 40 * 20 * 4);
    EXPECT_EQ(metrics->metricForContent(0), 0);
    rig.image->setStoredImageData(QByteArray(123, 'x'));
    EXPECT_EQ(metrics->metricForContent(4), 123);

    // Command at the start of a knob drag (the canvas asks through the knob role) shows the
    // tracking line; nothing else changes it.
    auto *knobs = rig.image->role<KnobEditingRole>();
    ASSERT_NE(knobs, nullptr);
    knobs->checkKnobTrackingWithModifiers(kControlKeyModifierFlag);
    EXPECT_FALSE(rig.image->knobTrackingLineShown());
    knobs->checkKnobTrackingWithModifiers(kCommandKeyModifierFlag);
    EXPECT_TRUE(rig.image->knobTrackingLineShown());
}

TEST(CLVImageKnobs, theFrameLineIsNoThinnerThanTheControllersMinimum)
{
    KnobRig rig;
    CLVMutableGraphicStyle style(*rig.image->graphicStyle());
    style.setDrawsLine(true);
    style.setLineWidth(0);
    style.setLineColor(Color::srgb(0, 0, 0));
    rig.image->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    const auto darkPixelsAcrossTheTop = [&](double minimum) {
        rig.controller.minimumLineWidth = minimum;
        QImage transparent(40, 20, QImage::Format_ARGB32_Premultiplied);
        transparent.fill(Qt::transparent);
        rig.image->setImage(transparent);
        QImage page(200, 100, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        GraphicsContext context(page, 1);
        {
            GraphicsContextScope scope(context);
            rig.image->invalidateBounds();
            rig.image->drawWithRect({0, 0, 200, 100}, nullptr, 1);
        }
        context.finish();
        int dark = 0;
        for (int y = 44; y < 56; ++y)
            dark += qGray(page.pixel(120, y)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GE(darkPixelsAcrossTheTop(6), 5);
    EXPECT_LE(darkPixelsAcrossTheTop(1), 2);
}

TEST(CLVImageKnobs, convertingBackGivesTheSourceWhereThePictureIsAndLeavesTheSourceAlone)
{
    KnobRig rig;
    const auto source = CLVRectangle::defaultRectangleWithBounds(CLVRectangle::staticGraphicClass(), {0, 0, 40, 20});
    rig.image->setSourceGraphic(source);
    const Rect sourceBounds = source->hiddenBounds();
    EXPECT_TRUE(rig.image->acceptsConvertToClass(CLVRectangle::staticGraphicClass()));
    EXPECT_FALSE(rig.image->acceptsConvertToClass(CLVImage::staticGraphicClass()));
    rig.image->scaleImage(AffineTransform::scaling(2, 2), {0, 0});
    const auto first = rig.image->convertToClass(CLVRectangle::staticGraphicClass());
    const auto second = rig.image->convertToClass(CLVRectangle::staticGraphicClass());
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0].get(), source.get());
    first[0]->invalidateBounds();
    second[0]->invalidateBounds();
    EXPECT_EQ(first[0]->hiddenBounds(), second[0]->hiddenBounds());
    EXPECT_NEAR(first[0]->hiddenBounds().size.width, 2 * sourceBounds.size.width, 1e-6);
    EXPECT_EQ(source->hiddenBounds(), sourceBounds);

    // A turned picture: a rectangle cannot turn, so it becomes its rotation class first.
    rig.image->transformGraphic(CLVAffineTrans(AffineTransform::rotationDegrees(30)));
    const auto turned = rig.image->convertToClass(CLVRectangle::staticGraphicClass());
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NE(&turned[0]->graphicClass(), &CLVRectangle::staticGraphicClass());

    // Without a source graphic there is nothing to convert back to.
    KnobRig plain;
    EXPECT_TRUE(plain.image->convertToClass(CLVRectangle::staticGraphicClass()).empty());
    EXPECT_FALSE(plain.image->acceptsConvertToClass(CLVRectangle::staticGraphicClass()));
}

} // namespace
} // namespace velloran
