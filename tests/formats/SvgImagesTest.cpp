// SVG image elements: pictures linked beside the file or embedded as data URIs, fitted into their
// viewports, turned pictures in pivot groups; links out of the folder, other schemes and
// pictures past the size limit skipped without error.
#include "formats/svg/in/SvgImport.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVCrop.h"
#include "model/image/CLVImage.h"
#include "model/layer/CLVLayer.h"

#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace velloran {
namespace {

std::map<QString, std::shared_ptr<CLVGraphic>> imagesByName(const SvgImportOutcome &outcome)
{
    std::map<QString, std::shared_ptr<CLVGraphic>> graphics;
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics())
            graphics[graphic->nameGraphic().value_or(graphic->graphicTagString())] = graphic;
    }
    return graphics;
}

void imagesExpectRect(const Rect &actual, const Rect &expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.01);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.01);
    EXPECT_NEAR(actual.width(), expected.width(), 0.01);
    EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

TEST(SvgImages, picturesAreFoundFittedAndPlaced)
{
    const QString path = test::testDataPath(QStringLiteral("svg/images/images.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    settings.fileURL = path;
    const SvgImportOutcome outcome = importSvgDrawing(file.readAll(), settings);
    // The 100,000-pixel-square picture is refused by its header, not decoded.
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = imagesByName(outcome);
    // Links to other schemes, out of the folder, absolute, missing or past the limit: skipped.
    for (const char *skipped : {"remote", "secure", "escaping", "absolute", "huge", "absent"})
        EXPECT_EQ(graphics.count(QString::fromLatin1(skipped)), 0u) << skipped;
    ASSERT_EQ(graphics.size(), 6u);

    // Within 2 % of its natural size: placed at its natural size, keeping its link.
    const auto *natural = dynamic_cast<const CLVImage *>(graphics.at(QStringLiteral("natural")).get());
    ASSERT_TRUE(natural);
    imagesExpectRect(graphics.at(QStringLiteral("natural"))->hiddenBounds(), {10, 10, 20, 10});
    EXPECT_EQ(natural->xlinkReference(), QStringLiteral("sub/red.png"));
    imagesExpectRect(graphics.at(QStringLiteral("stretched"))->hiddenBounds(), {10, 40, 40, 40});
    // 200 x 100 into 100 x 100: meet halves it and centres it vertically.
    imagesExpectRect(graphics.at(QStringLiteral("meet"))->hiddenBounds(), {100, 125, 100, 50});
    // Slice keeps its size, centres it across, and crops it to the viewport.
    const auto *slice = dynamic_cast<const CLVCrop *>(graphics.at(QStringLiteral("slice")).get());
    ASSERT_TRUE(slice);
    imagesExpectRect(graphics.at(QStringLiteral("slice"))->hiddenBounds(), {300, 100, 100, 100});
    imagesExpectRect(slice->groupArray().front()->hiddenBounds(), {250, 100, 200, 100});
    // A data URI makes the same picture without a link.
    const auto *embedded = dynamic_cast<const CLVImage *>(graphics.at(QStringLiteral("embedded")).get());
    ASSERT_TRUE(embedded);
    EXPECT_TRUE(embedded->xlinkReference().isEmpty());
    EXPECT_EQ(embedded->image().pixelColor(3, 3), QColor(Qt::red));
    // A turned picture stands in a pivot group.
    bool pivot = false;
    for (const auto &[name, graphic] : graphics)
        pivot = pivot || graphic->graphicClass().className() == QStringLiteral("CLVPivotInteractive");
    EXPECT_TRUE(pivot);
}

TEST(SvgImages, anImageKeepsItsPictureThroughItsStoredForm)
{
    QFile png(test::testDataPath(QStringLiteral("svg/images/sub/wide.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    CLVImage image;
    ASSERT_TRUE(image.setImageData(png.readAll()));
    image.setImagePoint({5, 6});
    image.scaleImage(AffineTransform::scaling(0.5, 0.5), {5, 6});
    image.setXlinkReference(QStringLiteral("sub/wide.png"));
    const PlistDictionary stored = image.propertyListRepresentation();
    CLVImage reread;
    reread.loadPropertyListRepresentation(stored);
    EXPECT_EQ(reread.sourceImageSize(), (Size{200, 100}));
    EXPECT_EQ(reread.xlinkReference(), QStringLiteral("sub/wide.png"));
    imagesExpectRect(reread.hiddenBounds(), {5, 6, 100, 50});
    // Bytes that are no picture are refused and change nothing.
    EXPECT_FALSE(reread.setImageData(QByteArrayLiteral("not a picture")));
    EXPECT_EQ(reread.sourceImageSize(), (Size{200, 100}));
}

} // namespace
} // namespace velloran
