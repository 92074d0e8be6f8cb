// JPEG image graphics: the recorded colour space written only when set and read before the
// picture, a mapping to the space the picture has changing nothing, and a stored code shown
// converted while the JPEG bytes stay.
#include "attributes/SupportedColorSpaceNames.h"
#include "attributes/images/ImageDecoding.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVJPGImage.h"
#include "model/image/ImageColorMappingValue.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// One flat colour keeps JPEG's loss small and makes the place of a sampled pixel unimportant.
QByteArray orangeJpeg()
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(qRgb(240, 120, 20));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// The graphic is made directly as a CLVJPGImage, so the stored Class entry does not choose what is
// built here. The class is registered on each read, so no test depends on another having run
// first.
std::shared_ptr<CLVJPGImage> readJpeg(const PlistDictionary &stored)
{
    registerGraphicClass(CLVJPGImage::staticGraphicClass());
    auto image = std::make_shared<CLVJPGImage>();
    image->loadPropertyListRepresentation(stored);
    return image;
}

// Builds the stored form by hand instead of writing it from a graphic, which lets a test supply a
// colour space key that no graphic would write. A null space leaves the key out altogether.
PlistDictionary storedJpeg(const QByteArray &jpeg, const char *space)
{
    PlistDictionary stored;
    stored.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVJPGImage")));
    stored.insert(QStringLiteral("DataImage"), PlistValue::data(jpeg));
    if (space)
        stored.insert(QStringLiteral("ModifiedColorSpace"), PlistValue::string(QString::fromLatin1(space)));
    return stored;
}

// Tells the space of the picture as it is shown, taken from its bitmap. modifiedColorSpace tells
// the recorded one, and the tests compare the two. Without a bitmap the answer is None.
CLVSupportedColorSpace pictureSpace(const CLVImage &image)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image.imageValue());
    return bitmap ? clvSupportedColorSpaceOfBitmap(*bitmap) : CLVSupportedColorSpace::None;
}

TEST(CLVJPGImage, aStoredCodeShowsThePictureConvertedAndKeepsTheJpegBytes)
{
    const QByteArray jpeg = orangeJpeg();
    const std::shared_ptr<CLVJPGImage> plain = readJpeg(storedJpeg(jpeg, nullptr));
    EXPECT_EQ(plain->imageData(), jpeg);
    EXPECT_FALSE(plain->propertyListRepresentation().contains(QStringLiteral("ModifiedColorSpace")))
        << "written only when set";

    // The same JPEG bytes as before, now with a recorded space. The record must change the shown
    // picture but not the bytes.
    const std::shared_ptr<CLVJPGImage> converted = readJpeg(storedJpeg(jpeg, "sRGB_ColorSpace"));
    EXPECT_EQ(converted->modifiedColorSpace(), CLVSupportedColorSpace::SRGB);
    EXPECT_EQ(converted->imageData(), jpeg) << "the bytes stay the JPEG";
    EXPECT_EQ(pictureSpace(*converted), CLVSupportedColorSpace::SRGB) << "shown converted";
    // Conversion may shift the red of 240 a little, as does JPEG coding, hence the tolerance of 6.
    EXPECT_NEAR(converted->image().pixelColor(8, 4).red(), 240, 6);
    const PlistDictionary written = converted->propertyListRepresentation();
    EXPECT_EQ(written.value(QStringLiteral("ModifiedColorSpace")).toString(), QStringLiteral("sRGB_ColorSpace"));
    // A second trip starts from what the graphic itself wrote. If the converted picture had been
    // stored in place of the JPEG, the bytes would differ here.
    const std::shared_ptr<CLVJPGImage> again = readJpeg(written);
    EXPECT_EQ(again->imageData(), jpeg);
    EXPECT_EQ(std::static_pointer_cast<CLVJPGImage>(again->copyWithZone())->modifiedColorSpace(),
              CLVSupportedColorSpace::SRGB);

    // An unknown key records nothing.
    EXPECT_EQ(readJpeg(storedJpeg(jpeg, "Nonsense_ColorSpace"))->modifiedColorSpace(), CLVSupportedColorSpace::None);
}

TEST(CLVJPGImage, mappingToTheSpaceItHasChangesNothingAndAnotherRecordsIt)
{
    const QByteArray jpeg = orangeJpeg();
    const std::shared_ptr<CLVJPGImage> image = readJpeg(storedJpeg(jpeg, nullptr));
    // The picture's own space is asked for, not assumed, so the test holds whatever space the
    // decoder reports.
    const CLVSupportedColorSpace own = pictureSpace(*image);
    // None also stands for nothing recorded, so with that answer the check after the mapping could
    // not tell the two apart.
    ASSERT_NE(own, CLVSupportedColorSpace::None);
    image->mapWithColorDictionaries(*image->mappedColorDictionariesWithSupportedColorSpace(own));
    // None and not the picture's own space: a mapping that alters nothing must leave no record, or
    // the graphic would start writing the key.
    EXPECT_EQ(image->modifiedColorSpace(), CLVSupportedColorSpace::None);
    EXPECT_EQ(image->imageData(), jpeg);
    // A record of fewer than two entries changes nothing either.
    PlistArray shortRecord;
    shortRecord.append(PlistValue::string(QStringLiteral("P3_RGB_ColorSpace")));
    image->mapWithColorDictionaries(
        CLVGraphic::AttributeList{std::make_shared<const ImageColorMappingValue>(std::move(shortRecord))});
    EXPECT_EQ(image->modifiedColorSpace(), CLVSupportedColorSpace::None);

    // Picks a space that is sure to differ from the picture's own, sRGB for a Display P3 picture
    // and Display P3 for the rest, so the mapping has something to convert.
    const CLVSupportedColorSpace other =
        own == CLVSupportedColorSpace::DisplayP3 ? CLVSupportedColorSpace::SRGB : CLVSupportedColorSpace::DisplayP3;
    image->mapWithColorDictionaries(*image->mappedColorDictionariesWithSupportedColorSpace(other));
    EXPECT_EQ(image->modifiedColorSpace(), other);
    ASSERT_TRUE(image->imageData());
    // These three bytes open a JPEG file. Mapping replaces the kept bytes, unlike reading a stored
    // code, where the JPEG stays and the conversion is made for showing.
    EXPECT_FALSE(image->imageData()->startsWith("\xff\xd8\xff")) << "the converted picture is what is stored";
    EXPECT_EQ(image->propertyListRepresentation().value(QStringLiteral("ModifiedColorSpace")).toString(),
              supportedColorSpaceKey(other));
    EXPECT_EQ(CLVJPGImage::typeNameForMenu(), QStringLiteral("JPEG Image"));
}

} // namespace
} // namespace velloran
