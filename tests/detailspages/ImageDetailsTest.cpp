// The image details of the details drawer: a bitmap's colour space, bits, resolution, size and
// scale; a placed PDF page's details; and the bitmap fields answering again after a PDF page.
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"
#include "platform/BitmapImageRep.h"
#include "support/HandWrittenPdf.h"
#include "ui/details/images/ImageDetailsPage.h"
#include "ui/details/images/ImageDetailsView.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A bitmap of that layout at one pixel a point, placed in the drawing's layer and scaled to the
// size in points.
std::shared_ptr<CLVImage> placedBitmap(CLVDocument &document, BitmapLayout layout, int pixels, double points,
                                       BitmapColorTag tag = BitmapColorTag::SRGB)
{
    // Bytes per pixel decide the length of the sample buffer below. The last branch covers the
    // four-byte layouts used here, RGBA32 and CMYK32; a layout of another size needs a branch of
    // its own.
    const int bytesPerPixel = layout == BitmapLayout::Gray8         ? 1
                              : layout == BitmapLayout::GrayAlpha16 ? 2
                              : layout == BitmapLayout::RGB24       ? 3
                              : layout == BitmapLayout::CMYKA40     ? 5
                                                                    : 4;
    // The buffer holds pixels × pixels × bytesPerPixel bytes, so 300 pixels of RGB24 make 270000.
    // Each sample has the same value, since the tests read the details of the bitmap and not its
    // picture.
    std::optional<BitmapImageRep> bitmap = BitmapImageRep::make(
        pixels, pixels, layout, 8, 0, QByteArray(pixels * pixels * bytesPerPixel, '\x7f'), tag);
    auto image = std::make_shared<CLVImage>();
    image->setImageValue(ImageValue::withBitmap(*bitmap));
    // The factor is points over pixels: 300 pixels at 72 points give 0.24, the ratio the percent
    // fields are checked against.
    image->scaleImage(AffineTransform::scaling(points / pixels, points / pixels), {0, 0});
    // Document and layer are set before the image reaches the page, because the expected lengths
    // and ratios are formatted for the document's active layer.
    image->setGraphicDocument(&document);
    image->setGraphicLayer(document.activeLayer());
    return image;
}

// Each test gets a new document and page, but all loads within a test go to the same page, so a
// later image has to replace what an earlier one left in the fields.
class ImageDetailsTest : public ::testing::Test {
protected:
    // Fixed separators keep literal texts such as "300.0" independent of the machine's locale.
    void SetUp() override { setLocaleSeparators(QStringLiteral("."), QStringLiteral(",")); }
    void show(CLVImage &image) { page.loadImage(image, document.displayDetails()); }
    ImageDetailsView &view() { return *page.imageDetails(); }

    CLVDocument document;
    ImageDetailsPage page;
};

TEST_F(ImageDetailsTest, BitmapOf300PixelsPlacedAt72PointsIs300Dpi)
{
    // 72 points are one inch, so 300 pixels across them are 300 dots per inch.
    const auto image = placedBitmap(document, BitmapLayout::RGB24, 300, 72);
    show(*image);
    EXPECT_EQ(page.imageTabView()->currentWidget()->objectName(), QStringLiteral("qualityImageTab"));
    EXPECT_EQ(view().imageDotsPerInchXTextField()->text(), QStringLiteral("300.0"));
    EXPECT_EQ(view().imageDotsPerInchYTextField()->text(), QStringLiteral("300.0"));
    EXPECT_EQ(view().imageColorSpacePopup()->currentText(), QStringLiteral("sRGB"));
    // 3 bytes a pixel × 8 bits.
    EXPECT_EQ(view().imageBitsPerPixelTextField()->text(), QStringLiteral("24"));
    // No stored data: the samples' whole kilobytes, 300 × 300 × 3 bytes.
    EXPECT_EQ(view().imageKiloBytesTextField()->text(), QStringLiteral("270.0"));
    // The unscaled size and the scale, in the drawing's formats.
    CLVDisplayDetails &details = document.displayDetails();
    // 300 is the pixel count at one pixel a point, not the 72 points the image covers once scaled.
    EXPECT_EQ(view().imageOriginalWidthTextField()->text(), details.length(300, *document.activeLayer()));
    DisplayReportField scale;
    // 0.24 is 72 / 300. The expected text comes from the document's own formatter, so the check
    // holds whatever ratio format the drawing uses.
    details.reportRatio(&scale, 0.24, *document.activeLayer());
    EXPECT_EQ(view().imageWidthPercentTextField()->text(), scale.stringValue);
    EXPECT_EQ(view().imageHeightPercentTextField()->text(), scale.stringValue);
    // The pop-up offers the bitmap spaces in its order.
    QStringList titles;
    for (int i = 0; i < view().imageColorSpacePopup()->count(); ++i)
        titles.append(view().imageColorSpacePopup()->itemText(i));
    EXPECT_EQ(titles, (QStringList{"Gray", "CMYK", "RGB", "P3", "1998", "sRGB", "???"}));
}

TEST_F(ImageDetailsTest, BitsPerPixelByColourSpace)
{
    // The bits count alpha and follow the layout alone: GrayAlpha16 is 2 × 8 = 16 and CMYKA40 is 5
    // × 8 = 40. Where layouts could hold several spaces, as RGB24 does, the tag decides the title.
    const struct {
        BitmapLayout layout;
        BitmapColorTag tag;
        const char *space;
        const char *bits;
    } cases[] = {
        {BitmapLayout::Gray8, BitmapColorTag::Gray, "Gray", "8"},
        {BitmapLayout::GrayAlpha16, BitmapColorTag::Gray, "Gray", "16"},
        {BitmapLayout::RGBA32, BitmapColorTag::DisplayP3, "P3", "32"},
        {BitmapLayout::RGB24, BitmapColorTag::AdobeRGB1998, "1998", "24"},
        {BitmapLayout::CMYK32, BitmapColorTag::DeviceCMYK, "CMYK", "32"},
        {BitmapLayout::CMYKA40, BitmapColorTag::DeviceCMYK, "CMYK", "40"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.space + std::string(" ") + row.bits);
        // 10 pixels at 10 points are unscaled, so only layout and tag differ from row to row.
        const auto image = placedBitmap(document, row.layout, 10, 10, row.tag);
        show(*image);
        EXPECT_EQ(view().imageColorSpacePopup()->currentText(), QString::fromLatin1(row.space));
        EXPECT_EQ(view().imageBitsPerPixelTextField()->text(), QString::fromLatin1(row.bits));
    }
}

TEST_F(ImageDetailsTest, PlacedPdfPageThenABitmapAgain)
{
    const QByteArray pdf = test::handWrittenPdf({"1 0 0 rg 0 0 10 10 re f"}, 200, 100);
    const std::shared_ptr<CLVPDFImage> placed = CLVPDFImage::pdfImageWithData(pdf);
    ASSERT_TRUE(placed);
    placed->setGraphicDocument(&document);
    placed->setGraphicLayer(document.activeLayer());
    show(*placed);
    // This reference is used again after the second load, so the page must refill this pop-up and
    // not replace it.
    QComboBox &space = *view().imageColorSpacePopup();
    // The single "PDF" entry takes the place of the whole list of bitmap spaces.
    ASSERT_EQ(space.count(), 1);
    EXPECT_EQ(space.currentText(), QStringLiteral("PDF"));
    EXPECT_FALSE(space.isEnabled());
    EXPECT_EQ(view().imageDotsPerInchXTextField()->text(), localizedNAString());
    EXPECT_EQ(view().imageDotsPerInchYTextField()->text(), localizedNAString());
    EXPECT_FALSE(view().imageDotsPerInchXTextField()->isEnabled());
    EXPECT_FALSE(view().imageDotsPerInchYTextField()->isEnabled());
    EXPECT_EQ(view().imageOriginalWidthTextField()->text(), document.displayDetails().length(200, *document.activeLayer()));
    // Kilobytes are thousands of bytes with one decimal, as in the 270.0 of the bitmap test. Here
    // they count the PDF's stored data, and an image without data would give zero.
    EXPECT_EQ(view().imageKiloBytesTextField()->text(),
              groupedNumberString(1, double(placed->imageData().value_or(QByteArray()).size()) / 1000));

    // A bitmap after it gets its resolution fields and colour spaces back.
    const auto bitmap = placedBitmap(document, BitmapLayout::RGB24, 144, 72);
    // 144 pixels over one inch give 144 dots per inch, a value the PDF page could not have left
    // behind.
    show(*bitmap);
    EXPECT_TRUE(space.isEnabled());
    EXPECT_EQ(space.count(), 7);
    EXPECT_TRUE(view().imageDotsPerInchXTextField()->isEnabled());
    EXPECT_TRUE(view().imageDotsPerInchYTextField()->isEnabled());
    EXPECT_EQ(view().imageDotsPerInchXTextField()->text(), QStringLiteral("144.0"));
}

} // namespace
} // namespace velloran
