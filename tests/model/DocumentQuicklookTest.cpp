// The preview picture a drawing stores: which region, which form, the smaller of PDF and JPEG,
// the thumbnail's size, and the settings it borrows coming back unchanged.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"
#include "PagesTestSupport.h"

#include "attributes/TiffMemoryStream.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/properties/CLVProperties.h"

#include <QImage>
#include <tiffio.h>

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

using test::filledBox;
using test::kPagesTestBlue;
using test::kPagesTestRed;

// The flag for the smaller form is written only when asked for, so with `smaller` false the key is
// absent rather than "NO". The page is text like the other values, which lets a test hand over a
// number of any length.
PlistValue quicklookProperties(const char *content, const char *format, bool smaller, const char *page = "0")
{
    PlistDictionary properties;
    properties.insert(QStringLiteral("QuickLookContent"), PlistValue::string(QString::fromLatin1(content)));
    properties.insert(QStringLiteral("QuickLookFormat"), PlistValue::string(QString::fromLatin1(format)));
    properties.insert(QStringLiteral("QuickLookPage"), PlistValue::string(QString::fromLatin1(page)));
    if (smaller)
        properties.insert(QStringLiteral("QuickLookUseSmallerOf_JPG_PDF"), PlistValue::string(QStringLiteral("YES")));
    return PlistValue(properties);
}

// Two pages of 1000 by 250 side by side with a margin of 20, and one red box covering x 20 to 120
// and y 20 to 70. The sizes and pixel positions expected further down are worked out from these
// numbers.
struct PreviewDrawing {
    PreviewDrawing()
    {
        test::layOutPages(shown.document, {.page = {1000, 250}, .across = 2, .down = 1, .margin = 20});
        shown.add(filledBox({20, 20, 100, 50}, kPagesTestRed));
    }
    // Goes through the property list loader, so the settings arrive as they would from a stored
    // dictionary and not through single setters.
    void useProperties(const PlistValue &properties)
    {
        shown.document.docProperties().loadPropertyListRepresentation(properties.toDictionary());
    }
    test::ShownDocument shown;
};

TEST(DocumentQuicklook, theSmallerOfPdfAndJpeg)
{
    struct Row {
        const char *name;
        qsizetype pdf;
        // No value stands for a JPEG that could not be made, which differs from one that is merely
        // too long.
        std::optional<qsizetype> jpeg;
        bool jpegAsked;
        const char *key;
    };
    const Row rows[] = {
        {"below 32,768 bytes the PDF is kept at once", 0x7fff, 10, false, kQuicklookPdfKey},
        {"at exactly 32,768 bytes a shorter JPEG wins", 0x8000, 0x7fff, true, kQuicklookBitmapKey},
        {"a JPEG of the same length loses", 0x8000, 0x8000, true, kQuicklookPdfKey},
        {"no JPEG keeps the PDF", 0x9000, std::nullopt, true, kQuicklookPdfKey},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        bool asked = false;
        // The JPEG comes from a callback so that its cost is paid only when needed, and `asked`
        // records whether it was called. With a PDF of 32,767 bytes the callback must stay unused,
        // even though its 10 bytes would have won.
        const QuicklookPicture picture = CLVDocument::quicklookSmallerOf(QByteArray(row.pdf, 'p'), [&] {
            asked = true;
            return row.jpeg ? std::optional<QByteArray>(QByteArray(*row.jpeg, 'j')) : std::nullopt;
        });
        EXPECT_EQ(asked, row.jpegAsked);
        EXPECT_EQ(picture.key, QString::fromLatin1(row.key));
        EXPECT_EQ(picture.data.size(), picture.key == QLatin1String(kQuicklookPdfKey) ? row.pdf : *row.jpeg);
    }
}

TEST(DocumentQuicklook, formAndKeyFollowTheProperties)
{
    struct Row {
        const char *name;
        const char *content;
        const char *format;
        bool smaller;
        // No value means that no picture at all is expected. When the smaller form is asked for,
        // the expected result is a PDF although the format says "png".
        std::optional<QString> key;
        QByteArray leadingBytes;
    };
    const Row rows[] = {
        {"PDF", "First Page", "pdf", false, QString::fromLatin1(kQuicklookPdfKey), "%PDF"},
        {"a small PDF is kept", "Full Drawing", "png", true, QString::fromLatin1(kQuicklookPdfKey), "%PDF"},
        {"PNG", "First Page", "png", false, QString::fromLatin1(kQuicklookBitmapKey), "\x89PNG"},
        {"JPEG", "Specific Page", "jpeg", false, QString::fromLatin1(kQuicklookBitmapKey), "\xff\xd8"},
        {"TIFF", "First Page", "tiff", false, QString::fromLatin1(kQuicklookBitmapKey), "II*"},
        {"None stores nothing", "None", "png", false, std::nullopt, {}},
        {"First Image selects no region: no bitmap", "First Image", "png", false, std::nullopt, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new drawing for each row keeps the properties loaded for one row from reaching the
        // next.
        PreviewDrawing drawing;
        drawing.useProperties(quicklookProperties(row.content, row.format, row.smaller, "1"));
        const std::optional<QuicklookPicture> picture = drawing.shown.document.quicklookDataLoadKey();
        // Stops the test when only one side has a value, so `*row.key` below is read only when it
        // exists. Rows that expect nothing leave the loop right after.
        ASSERT_EQ(picture.has_value(), row.key.has_value());
        if (!picture)
            continue;
        EXPECT_EQ(picture->key, *row.key);
        EXPECT_TRUE(picture->data.startsWith(row.leadingBytes));
        // The cast to QByteArray makes this compare the text; two plain char pointers would be
        // compared by address.
        if (QByteArray(row.format) == "tiff") {
            // Written by the one TIFF writer: RGB with alpha, at 72 dots per inch.
            TiffMemoryStream stream{picture->data, 0, false};
            TIFF *tiff = openTiffMemoryStream(stream, "quicklook", "r", nullptr);
            ASSERT_TRUE(tiff);
            std::uint16_t samples = 0;
            float resolution = 0;
            char *software = nullptr;
            // The defaulted call gives 1 when the tag is missing, and the plain calls leave their
            // variables at 0 and null. A missing tag therefore fails its check instead of passing
            // by chance.
            TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
            TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution);
            // The string belongs to the TIFF handle, so it has to be compared before TIFFClose.
            TIFFGetField(tiff, TIFFTAG_SOFTWARE, &software);
            EXPECT_EQ(samples, 4);
            EXPECT_FLOAT_EQ(resolution, 72);
            EXPECT_STREQ(software, "Velloran");
            TIFFClose(tiff);
        }
    }
}

TEST(DocumentQuicklook, bitmapShowsTheRegionOnThePageBackgroundAtSeventyTwoDpi)
{
    PreviewDrawing drawing;
    CLVPagesSpec pages = drawing.shown.document.pagesSpec();
    pages.setBackgroundColor(kPagesTestBlue);
    drawing.shown.document.setPagesSpec(pages);
    const std::optional<QByteArray> png =
        drawing.shown.document.tiffQuicklookDataWithBounds({20, 20, 200, 100}, QStringLiteral("public.png"), 1.0);
    ASSERT_TRUE(png.has_value());
    const QImage image = QImage::fromData(*png);
    ASSERT_EQ(image.size(), QSize(200, 100));
    // 72 dots per inch divided by 0.0254 metres per inch is 2834.6, stored as the whole number
    // 2835.
    EXPECT_EQ(image.dotsPerMeterX(), 2835);
    // The region starts at (20, 20), so pixel (50, 25) is the point (70, 45) inside the box, and
    // pixel (150, 75) is (170, 95) outside it on the page. A mirrored or upside-down picture would
    // fail here.
    EXPECT_EQ(image.pixelColor(50, 25), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 75), QColor(0, 0, 255));
}

TEST(DocumentQuicklook, thumbnailFitsIntoFiveHundredAndTwelvePixels)
{
    PreviewDrawing drawing;
    QString extension;
    std::optional<QByteArray> png = drawing.shown.document.quicklookThumbnailDataLoadExtension(&extension);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(extension, QStringLiteral("png"));
    // 1000 by 250 is scaled by 0.512 to bring the long side to 512, which makes the short side
    // 128.
    EXPECT_EQ(QImage::fromData(*png).size(), QSize(512, 128));

    test::layOutPages(drawing.shown.document, {.page = {300, 200}, .margin = 20});
    png = drawing.shown.document.quicklookThumbnailDataLoadExtension(&extension);
    ASSERT_TRUE(png.has_value());
    // A page that already fits keeps its size; it is not enlarged to 512.
    EXPECT_EQ(QImage::fromData(*png).size(), QSize(300, 200));

    drawing.useProperties(quicklookProperties("First Image", "png", true));
    EXPECT_FALSE(drawing.shown.document.quicklookThumbnailDataLoadExtension(&extension).has_value());
}

TEST(DocumentQuicklook, oversizedEmptyAndUndefinedRegionsGiveNoBitmap)
{
    PreviewDrawing drawing;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first strip has only 400,000 pixels, so its length alone must refuse it, while the
    // square comes to 400 million. Comparisons with NaN are false, so a plain "greater than the
    // limit" test would let the last two through.
    const Rect regions[] = {{0, 0, 40000, 10}, {0, 0, 20000, 20000}, {0, 0, 0, 0}, {0, 0, nan, 10}, {nan, 0, 10, 10}};
    for (const Rect &region : regions) {
        SCOPED_TRACE(region.width());
        EXPECT_FALSE(
            drawing.shown.document.tiffQuicklookDataWithBounds(region, QStringLiteral("public.jpeg"), 1.0).has_value());
    }
    // The region is a good one here, so the refusal can only come from the picture type.
    EXPECT_FALSE(drawing.shown.document.tiffQuicklookDataWithBounds({0, 0, 10, 10}, QStringLiteral("public.gif"), 1.0)
                     .has_value());
    // A huge specific page lies far outside the drawing: still one page-sized picture, no crash.
    drawing.useProperties(quicklookProperties("Specific Page", "jpeg", false, "999999999999"));
    const std::optional<QuicklookPicture> picture = drawing.shown.document.quicklookDataLoadKey();
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(QImage::fromData(picture->data).size(), QSize(1000, 250));
}

// Keeps only the two major grid flags, both starting as true so that a flag left switched off
// shows up. The guide members answer false and ignore what is set.
class QuicklookGridPair : public DocumentGridPair {
public:
    bool snappingGuidesLayer() const override { return false; }
    bool guidesLayer() const override { return false; }
    void setGuidesLayer(bool) override {}
    void setSnapGuidelines(bool) override {}
    bool showsMajorGrid() const override { return shows; }
    bool printsMajorGrid() const override { return prints; }
    void setShowsMajorGrid(bool flag) override { shows = flag; }
    void setPrintsMajorGrid(bool flag) override { prints = flag; }
    bool shows = true;
    bool prints = true;
};

TEST(DocumentQuicklook, gridsAndBackgroundComeBackAfterThePicture)
{
    PreviewDrawing drawing;
    QuicklookGridPair grid;
    drawing.shown.document.setGridPair(&grid);
    CLVPagesSpec pages = drawing.shown.document.pagesSpec();
    pages.setPrintBackground(false);
    pages.setBackgroundColor(kPagesTestBlue);
    drawing.shown.document.setPagesSpec(pages);
    // The settings must also come back when the region is empty and there is nothing to draw. The
    // second round starts from what the first left behind.
    for (const Rect &region : {Rect{20, 20, 100, 100}, Rect{}}) {
        (void)drawing.shown.document.pdfQuicklookDataWithBounds(region);
        EXPECT_TRUE(grid.shows && grid.prints);
        EXPECT_FALSE(drawing.shown.document.pagesSpec().printBackground());
        EXPECT_EQ(drawing.shown.document.pagesSpec().backgroundNSColor(), kPagesTestBlue);
    }
    // The document holds a plain pointer, and `grid` is destroyed before `drawing` because it was
    // declared later, so the pointer is cleared while both still exist.
    drawing.shown.document.setGridPair(nullptr);
}

} // namespace
} // namespace velloran
