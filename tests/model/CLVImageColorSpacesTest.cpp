// An image graphic in a layer's colour-space conversion: its code from its own samples (CMYK
// kept), a line joining it, the conversion of its pixels into each space, what the drawing then
// stores, and the undo and redo of the layer's step.
#include "model/image/CLVImage.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/images/BitmapTiffWriter.h"
#include "attributes/images/ImageDecoding.h"
#include "model/document/CLVDocument.h"
#include "model/image/ImageColorMappingValue.h"
#include "model/layer/CLVLayer.h"
#include "model/document/LayerInspectorRecord.h"

#include <gtest/gtest.h>

namespace velloran {
namespace clvimagecolorspacestest {

using enum CLVSupportedColorSpace;

// Two CMYK pixels: no ink, and cyan with half black.
QByteArray cmykTiff()
{
    QByteArray samples;
    for (const int value : {0, 0, 0, 0, 255, 0, 0, 128})
        samples.append(char(value));
    // Two pixels wide and one high, with 8 bits for each of the four inks, so the eight bytes
    // above fill it exactly.
    const std::optional<BitmapImageRep> cmyk =
        BitmapImageRep::make(2, 1, BitmapLayout::CMYK32, 8, 0, samples, BitmapColorTag::DeviceCMYK);
    // A bitmap that could not be made gives empty data here instead of dereferencing an empty
    // optional.
    return cmyk ? tiffDataWithBitmapRep(*cmyk, ExportProfile::GenericCMYK, false, 1) : QByteArray();
}

// The picture goes in as encoded TIFF data, so the graphic has to decode it and keep the CMYK
// layout. The check does not stop the test: the graphic is returned even if the data was refused.
std::shared_ptr<CLVImage> cmykImageGraphic()
{
    auto graphic = std::make_shared<CLVImage>();
    EXPECT_TRUE(graphic->setImageData(cmykTiff()));
    return graphic;
}

// Reads the first row only, which is the whole of these one-row pictures. The length comes from
// the pixels, not the row's stride: 2 x 4 values for RGBA, 2 x 2 for grey with alpha.
std::vector<int> samplesOf(const BitmapImageRep &bitmap)
{
    const std::uint8_t *row = bitmap.row(0);
    return std::vector<int>(row, row + bitmap.pixelsWide() * bitmap.bytesPerPixel());
}

TEST(CLVImageColorSpaces, TheCodeComesFromTheImagesOwnSamplesAndALineJoinsIt)
{
    const std::shared_ptr<CLVImage> graphic = cmykImageGraphic();
    EXPECT_EQ(graphic->clvSupportedColorSpace(), CMYK);
    EXPECT_EQ(CLVImage().clvSupportedColorSpace(), None);

    // A black CMYK line agrees with the CMYK picture and leaves the code as it is. The grey line
    // after it disagrees, which gives Various; on a graphic with no picture the same line decides
    // alone, giving Gray.
    CLVMutableGraphicStyle style;
    style.setDrawsLine(true);
    style.setLineColor(Color::cmyk(0, 0, 0, 1));
    graphic->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    EXPECT_EQ(graphic->clvSupportedColorSpace(), CMYK);
    style.setLineColor(Color::gray(0.5));
    graphic->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    EXPECT_EQ(graphic->clvSupportedColorSpace(), Various);
    auto empty = std::make_shared<CLVImage>();
    empty->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    EXPECT_EQ(empty->clvSupportedColorSpace(), Gray);
}

TEST(CLVImageColorSpaces, ALayersConversionMapsThePixelsAndIsUndoneAndRedone)
{
    struct Case {
        CLVSupportedColorSpace target;
        BitmapLayout layout;
        std::vector<int> samples;
    };
    // RGBA as device CMYK shows the inks, tagged Display P3; grey the luminance of that.
    for (const Case &c : {Case{Gray, BitmapLayout::GrayAlpha16, {255, 255, 70, 255}},
                          Case{DisplayP3, BitmapLayout::RGBA32, {255, 255, 255, 255, 0, 94, 137, 255}}}) {
        SCOPED_TRACE(int(c.target));
        // A new document for each case, so its undo manager holds nothing from the case before.
        // Declared ahead of the graphic, which is given its address, it also outlives the local
        // pointer.
        CLVDocument document;
        const std::shared_ptr<CLVImage> graphic = cmykImageGraphic();
        graphic->setGraphicDocument(&document);
        document.activeLayer()->addGraphic(graphic);
        // Held by value, so the CMYK samples are still there to compare with after the graphic's
        // own picture has been replaced.
        const BitmapImageRep before = *bestBitmapImageRep(graphic->imageValue());
        ASSERT_EQ(before.layout(), BitmapLayout::CMYK32);

        mapLayerToColorSpace(*document.activeLayer(), c.target);
        EXPECT_EQ(graphic->clvSupportedColorSpace(), c.target);
        std::optional<BitmapImageRep> mapped = bestBitmapImageRep(graphic->imageValue());
        ASSERT_TRUE(mapped);
        EXPECT_EQ(mapped->layout(), c.layout);
        EXPECT_EQ(samplesOf(*mapped), c.samples);
        // What the drawing stores holds the mapped samples themselves.
        ASSERT_TRUE(graphic->imageData());
        // Decodes the stored bytes afresh, so a graphic that changed its picture in memory but
        // kept the old CMYK data would fail here.
        const std::optional<ImageValue> stored = initCLVWithData(*graphic->imageData());
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->firstBitmap()->samePixels(*mapped));
        EXPECT_EQ(graphic->image().width(), 2);

        // Ends the group the conversion was recorded in, so that the single undo below takes back
        // the whole step.
        document.undoManager().closeEventGroup();
        ASSERT_TRUE(document.undoManager().undo());
        EXPECT_EQ(graphic->clvSupportedColorSpace(), CMYK);
        // Grey samples hold no trace of the cyan, so undo has to bring back the kept pixels;
        // converting the mapped ones back to CMYK could not match.
        EXPECT_TRUE(bestBitmapImageRep(graphic->imageValue())->samePixels(before));

        ASSERT_TRUE(document.undoManager().redo());
        EXPECT_EQ(graphic->clvSupportedColorSpace(), c.target);
        EXPECT_TRUE(bestBitmapImageRep(graphic->imageValue())->samePixels(*mapped));
    }
}

TEST(CLVImageColorSpaces, RecordsThatMakeNoBitmapChangeNothing)
{
    const std::shared_ptr<CLVImage> graphic = cmykImageGraphic();
    const QByteArray data = *graphic->imageData();
    // Various names no single space to convert into, so the result is there but holds no records.
    // A graphic with no picture likewise has nothing to record for undo.
    EXPECT_TRUE(graphic->mappedColorDictionariesWithSupportedColorSpace(Various)->empty());
    EXPECT_TRUE(CLVImage().unmappedColorDictionaries().empty());

    // A record pairs a colour space's name with image data. The name here is a plausible one and
    // the bytes decode to no picture, so the record must be passed over without touching the
    // graphic, just as the empty list after it.
    PlistArray broken;
    broken.append(PlistValue::string(QStringLiteral("Gray_ColorSpace")));
    broken.append(PlistValue::data(QByteArray("no picture in these bytes at all")));
    graphic->mapWithColorDictionaries({std::make_shared<const ImageColorMappingValue>(broken)});
    graphic->mapWithColorDictionaries({});
    EXPECT_EQ(*graphic->imageData(), data);
    EXPECT_EQ(graphic->clvSupportedColorSpace(), CMYK);
}

} // namespace clvimagecolorspacestest
} // namespace velloran
