// The recorded trail of a freehand graphic drawn over its handles: only while Shift is held at
// the moment of drawing (asked of the view, not of an event), in green for the pencil and the
// silhouette and in red for the brush.
#include "model/path/freehand/FreehandBeziers.h"

#include "model/document/CLVDocument.h"
#include "model/path/CLVBrushTrail.h"
#include "platform/GraphicsContext.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/FakeViewHost.h"

#include <QImage>
#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr std::uint64_t kTrailTestShift = 0x20000;
constexpr std::uint64_t kTrailTestOption = 0x80000;

class HeldKeysViewHost : public test::FakeViewHost {
public:
    [[nodiscard]] std::uint64_t heldModifierFlags() const override { return held; }
    std::uint64_t held = 0;
};

struct TrailHandlesFixture : ::testing::Test {
    test::FakeUserInterfaceTheme theme;
    HeldKeysViewHost view;
    test::FakeDocumentServices services;
    CLVDocument document{services};
    test::FakeDocumentController controller{&document, &view};

    TrailHandlesFixture()
    {
        controller.halfHandleWidth = 4;
        services.theme = theme.handle();
    }

    // A short path far from its trail, so that the trail's squares stand alone.
    void giveTrail(CLVBezier &graphic)
    {
        BezierPath path;
        path.moveTo({4, 4});
        path.lineTo({12, 4});
        graphic.setBezPath(std::move(path));
        auto trail = std::make_unique<CLVBrushTrail>(Point{40, 40}, kBrushTrailFitCorners);
        ASSERT_TRUE(trail->addTrailPoint({52, 48}));
        graphic.setRecorededMouseOrBrushTrail(std::move(trail));
        graphic.copyControllerTriad(&controller, nullptr);
    }
    QImage drawHandles(CLVBezier &graphic) { return drawHandlesInView(graphic, &view); }
    static QImage drawHandlesInView(CLVBezier &graphic, GraphicViewHost *host)
    {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            graphic.drawHandlesInView(host);
        }
        context.finish();
        return image;
    }
};

TEST_F(TrailHandlesFixture, theTrailShowsOnlyWhileShiftIsHeld)
{
    CLVPencilBez pencil;
    CLVBrushBez brush;
    CLVSilhouette silhouette;
    struct Row {
        const char *name;
        CLVBezier *graphic;
        QRgb color;
    };
    const Row rows[] = {
        {"pencil", &pencil, qRgb(0, 255, 0)},
        {"brush", &brush, qRgb(255, 0, 0)},
        {"silhouette", &silhouette, qRgb(0, 255, 0)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        giveTrail(*row.graphic);
        for (std::uint64_t held : {std::uint64_t{0}, kTrailTestOption, kTrailTestShift, kTrailTestShift | kTrailTestOption}) {
            SCOPED_TRACE(held);
            view.held = held;
            const QImage image = drawHandles(*row.graphic);
            const bool shown = (held & kTrailTestShift) != 0;
            for (QPoint point : {QPoint(40, 40), QPoint(52, 48)}) {
                const QRgb pixel = image.pixel(point);
                if (shown)
                    EXPECT_EQ(pixel, row.color) << point.x();
                else
                    EXPECT_EQ(qAlpha(pixel), 0) << point.x();
            }
            // A square of half the half handle width: 2 points across, nothing 2 points out.
            EXPECT_EQ(qAlpha(image.pixel(43, 40)), 0);
        }
    }
}

TEST_F(TrailHandlesFixture, noTrailOrNoViewDrawsNothingOverTheHandles)
{
    CLVPencilBez pencil;
    BezierPath path;
    path.moveTo({4, 4});
    path.lineTo({12, 4});
    pencil.setBezPath(std::move(path));
    pencil.copyControllerTriad(&controller, nullptr);
    view.held = kTrailTestShift;
    EXPECT_EQ(qAlpha(drawHandles(pencil).pixel(40, 40)), 0);

    giveTrail(pencil);
    EXPECT_EQ(qAlpha(drawHandlesInView(pencil, nullptr).pixel(40, 40)), 0);
}

} // namespace
} // namespace velloran
