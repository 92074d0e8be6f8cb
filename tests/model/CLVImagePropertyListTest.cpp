// The image graphic's settings and stored form: what a new graphic writes key for key, through
// the XML, binary and JSON forms; the transform's identity tolerances; which picture key wins;
// older drawings' keys flipped by the release that wrote them; the source graphic read back
// (a chain too deep dropped); stored transforms that place nothing; composite names by code;
// rendering another graphic; the refit into stored bounds; natural size and back.
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/ArchivedImage.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "model/archive/ArchivedData.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVJPGImage.h"
#include "model/image/ImageGraphicDictionaries.h"
#include "model/shapes/CLVRectangle.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace velloran {
namespace {

// 6 x 4, the top row red and the rest blue: a vertical flip shows at once.
QImage topRedPicture(int width = 6, int height = 4)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 255));
    for (int x = 0; x < width; ++x)
        image.setPixel(x, 0, qRgb(255, 0, 0));
    return image;
}

// Encodes in memory. A failed write is recorded as a test failure but does not stop the caller,
// which would then go on with whatever bytes had been written.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "png").write(image));
    return bytes;
}

// The three text and binary encodings a stored dictionary is sent through; throughForm treats JSON
// on its own path and picks the property list format for the other two.
enum class StoredForm { XML, Binary, JSON };

// The dictionary as a file of that form would give it back.
PlistDictionary throughForm(const PlistDictionary &dictionary, StoredForm form)
{
    // JSON has its own writer and reader, which report success by return value and fill an out
    // parameter. The property list path below returns its result instead, so there an empty byte
    // array is the sign of failure.
    if (form == StoredForm::JSON) {
        QByteArray text;
        EXPECT_TRUE(jsonDataWithDictionary(dictionary, text));
        PlistDictionary read;
        EXPECT_TRUE(jsonDictionaryWithData(text, read));
        return read;
    }
    const QByteArray data = plistToData(dictionary, form == StoredForm::XML ? PlistFormat::Xml : PlistFormat::Binary);
    EXPECT_FALSE(data.isEmpty());
    return plistFromData(data).toDictionary();
}

constexpr StoredForm kForms[] = {StoredForm::XML, StoredForm::Binary, StoredForm::JSON};

const char *formName(StoredForm form)
{
    return form == StoredForm::XML ? "XML" : form == StoredForm::Binary ? "binary" : "JSON";
}

// The class to build is named inside the dictionary, so this depends on the registrations made in
// SetUp. A null version means that the release which wrote the drawing is not known, and the flip
// rows below rely on that case.
std::shared_ptr<CLVGraphic> readThroughFactory(const PlistDictionary &dictionary, const CLVDrawingVersion *version = nullptr)
{
    return CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(dictionary), nullptr, version);
}

// Gives null both when the factory builds nothing and when it builds a graphic that is not an
// image, so callers assert the result before they use it.
std::shared_ptr<CLVImage> readImage(const PlistDictionary &dictionary, const CLVDrawingVersion *version = nullptr)
{
    return std::dynamic_pointer_cast<CLVImage>(readThroughFactory(dictionary, version));
}

// The graphic holds its style as a shared constant object, so a change means copying it into a
// mutable style and setting a new constant one. The line is turned off so that only the fill is
// drawn, and the bounds are invalidated last, once the style is in place.
std::shared_ptr<CLVRectangle> filledRectangle(const Rect &bounds, Color fill)
{
    auto rectangle = std::dynamic_pointer_cast<CLVRectangle>(CLVRectangle::staticGraphicClass().defaultGraphicWithZone(bounds));
    EXPECT_TRUE(rectangle);
    CLVMutableGraphicStyle style(*rectangle->graphicStyle());
    style.setDrawsFill(true);
    style.setFillColor(fill);
    style.setDrawsLine(false);
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    rectangle->invalidateBounds();
    return rectangle;
}

class CLVImageStoredForm : public ::testing::Test {
protected:
    // Other suites put stand-in kinds under these names; this one reads the real ones.
    void SetUp() override
    {
        registerGraphicClass(CLVImage::staticGraphicClass());
        registerGraphicClass(CLVJPGImage::staticGraphicClass());
        registerGraphicClass(CLVRectangle::staticGraphicClass());
    }
};

TEST_F(CLVImageStoredForm, aNewGraphicWritesItsSettingsKeyForKeyAndReadsThemBackInEveryForm)
{
    CLVImage fresh;
    EXPECT_FALSE(fresh.graphicStyle()->drawsLine());
    // A new image has a dash pattern object whose dash is off, which is different from having
    // none: initWithGraphic below leaves the pointer null. In both states drawsLine is false.
    ASSERT_TRUE(fresh.dashPattern());
    EXPECT_FALSE(fresh.dashPattern()->dash());
    const PlistDictionary stored = fresh.propertyListRepresentation();

    // Numbers and flags are compared as text because the stored form writes them that way: 1 for a
    // full fraction, NO and YES for flags.
    const std::pair<const char *, const char *> imageKeys[] = {
        {"XImagePoint", "0"},       {"YImagePoint", "0"},   {"CompositeOperation", "Source Over"},
        {"ImagePercent", "1"},      {"CurrentFrame", "0"},  {"AnimateImage", "NO"},
        {"PostSnowLeopardChangesImage", "YES"},
    };
    for (const auto &[key, text] : imageKeys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(stored.value(QString::fromLatin1(key)).toString(), QString::fromLatin1(text));
    }
    // Every key is either the base graphic's or one of those: no transform (identity), no dash
    // (off), no picture keys.
    CLVGraphic base;
    // The expected keys are collected from a plain base graphic rather than listed. A key added to
    // the base class therefore needs no change here, while a new key of the image class must be
    // added to imageKeys.
    std::set<QString> expected;
    for (const auto &entry : base.propertyListRepresentation())
        expected.insert(entry.first);
    for (const auto &[key, text] : imageKeys)
        expected.insert(QString::fromLatin1(key));
    std::set<QString> written;
    for (const auto &entry : stored)
        written.insert(entry.first);
    // Comparing whole sets fails for a missing key as well as for an extra one. It also shows that
    // ImageInterpolate is absent from a new graphic, although it is written as NO once
    // interpolation is turned off below.
    EXPECT_EQ(written, expected);

    // A graphic with every setting changed comes back the same through each form.
    CLVImage changed;
    // The values are chosen to differ from what a new graphic has, so a setting that is lost on
    // the way shows up as its default. The fraction 0.25 is exact in binary, so its text is
    // exactly 0.25.
    changed.setImageData(pngBytes(topRedPicture()));
    changed.setImagePoint({2.5, -3});
    changed.setCompositeOperation(ImageCompositeOperation::PlusLighter);
    changed.setImageFraction(0.25);
    changed.setCurrentFrame(3);
    changed.setAnimateImage(true);
    changed.setInterpolatesImage(false);
    CLVMutableDashPattern dash;
    dash.setDash(true);
    dash.setCountDash(2);
    // The count matches the two lengths given in the next call: 4 on, 2 off.
    dash.setPatternDash({4, 2});
    changed.setDashPattern(std::make_shared<const CLVDashPattern>(dash));
    changed.setXlinkReference(QStringLiteral("pictures/red"));
    changed.setSourceGraphic(filledRectangle({0, 0, 10, 10}, Color::srgb(0, 1, 0)));
    const PlistDictionary written2 = changed.propertyListRepresentation();
    EXPECT_EQ(written2.value(QStringLiteral("ImagePercent")).toString(), QStringLiteral("0.25"));
    EXPECT_EQ(written2.value(QStringLiteral("ImageInterpolate")).toString(), QStringLiteral("NO"));
    EXPECT_TRUE(written2.value(QStringLiteral("ImageDashPattern")).isDictionary());
    for (const StoredForm form : kForms) {
        SCOPED_TRACE(formName(form));
        const std::shared_ptr<CLVImage> read = readImage(throughForm(written2, form));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->imagePoint(), (Point{2.5, -3}));
        EXPECT_EQ(read->compositeOperation(), ImageCompositeOperation::PlusLighter);
        EXPECT_DOUBLE_EQ(read->imageFraction(), 0.25);
        EXPECT_EQ(read->currentFrame(), 3);
        EXPECT_TRUE(read->animateImage());
        EXPECT_FALSE(read->interpolatesImage());
        ASSERT_TRUE(read->dashPattern());
        EXPECT_TRUE(read->dashPattern()->dash());
        EXPECT_EQ(read->dashPattern()->countDash(), 2);
        EXPECT_EQ(read->xlinkReference(), QStringLiteral("pictures/red"));
        // The encoded bytes must come back identical. Decoding the picture and encoding it again
        // would not be enough, even if the pixels were equal.
        EXPECT_EQ(read->imageData(), changed.imageData());
        EXPECT_EQ(read->image().size(), QSize(6, 4));
        // The source graphic is read back, so that the image still converts back to it.
        ASSERT_TRUE(read->sourceGraphic());
        EXPECT_EQ(read->sourceGraphic()->graphicType(), QStringLiteral("CLVRectangle"));
        EXPECT_EQ(read->sourceGraphic()->hiddenBounds(), changed.sourceGraphic()->hiddenBounds());
        // Written again, it stores what it read.
        EXPECT_EQ(read->propertyListRepresentation(), throughForm(written2, StoredForm::XML));
    }
}

// The tolerances differ by coefficient. An error of 0.0005 is ignored in m22 but written in m11; a
// translation of 0.00005 is ignored while 0.001 is written; 0.0002 in m12 is already too much.
// Using one tolerance for the whole matrix would break at least one row.
TEST_F(CLVImageStoredForm, theTransformIsWrittenOnlyWhenItIsNoIdentityWithinItsTolerances)
{
    const struct {
        const char *name;
        AffineTransform transform;
        bool written;
    } rows[] = {
        {"identity", {}, false},
        {"m22 off by 0.0005", {1, 0, 0, 1.0005, 0, 0}, false},
        {"m22 off by 0.002", {1, 0, 0, 1.002, 0, 0}, true},
        {"m11 off by 0.0005", {1.0005, 0, 0, 1, 0, 0}, true},
        {"tX off by 0.00005", {1, 0, 0, 1, 0.00005, 0}, false},
        {"tY off by 0.001", {1, 0, 0, 1, 0, 0.001}, true},
        {"m12 off by 0.0002", {1, 0.0002, 0, 1, 0, 0}, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVImage image;
        image.setGraphicTransform(CLVAffineTrans(row.transform));
        EXPECT_EQ(image.propertyListRepresentation().contains(QStringLiteral("ImageTransform")), row.written);
    }
}

TEST_F(CLVImageStoredForm, storedTransformsThatPlaceNothingReadAsIdentity)
{
    // The determinant is 2 x 2 - 4 x 1 = 0, so the matrix flattens the picture onto a line and has
    // no inverse. The text row with four ones is singular in the same way: 1 x 1 - 1 x 1 = 0.
    PlistDictionary singular = plistFromTransformStruct(AffineTransform{2, 4, 1, 2, 30, 40}, ArchiveWriting{});
    PlistDictionary notFinite = plistFromTransformStruct(AffineTransform{1, 0, 0, 1, 0, 0}, ArchiveWriting{});
    // The infinite scale is put in as text and the NaN translation below as a real number, so the
    // check for finite values is exercised through both kinds of stored value. The second also
    // shows that a bad translation alone discards the whole transform, including the sound tY of
    // 5.
    notFinite.insert(QStringLiteral("coefficientM11"), PlistValue::string(QStringLiteral("inf")));
    PlistDictionary nan = plistFromTransformStruct(AffineTransform{1, 0, 0, 1, 5, 5}, ArchiveWriting{});
    nan.insert(QStringLiteral("coefficientTX"), PlistValue::real(std::nan("")));
    const struct {
        const char *name;
        PlistValue transform;
        AffineTransform expected;
    } rows[] = {
        {"singular dictionary", singular, {}},
        {"infinite scale", notFinite, {}},
        {"translation not a number", nan, {}},
        {"singular matrix text", PlistValue::string(QStringLiteral("matrix 1 1 1 1 7 8")), {}},
        {"sound matrix text", PlistValue::string(QStringLiteral("matrix 2 0 0 3 7 8")), {2, 0, 0, 3, 7, 8}},
        {"sound dictionary", plistFromTransformStruct(AffineTransform{1, 0, 0, -1, 0, 10}, ArchiveWriting{}), {1, 0, 0, -1, 0, 10}},
    };
    // The sound rows guard against rejecting too much. The text gives m11, m12, m21, m22, tX, tY
    // in that order, and the last dictionary has determinant -1: a mirrored picture is valid and
    // must keep its transform.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVImage image;
        image.setImageData(pngBytes(topRedPicture()));
        PlistDictionary stored = image.propertyListRepresentation();
        // The stored bounds are those of the untransformed 6 x 4 picture. If they stayed, reading
        // could refit the picture into them and change the transform this test compares; a scale
        // of 2 by 3, for example, gives 12 x 12.
        stored.remove(QStringLiteral("Bounds"));
        stored.insert(QStringLiteral("ImageTransform"), row.transform);
        const std::shared_ptr<CLVImage> read = readImage(stored);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->combinedTransforms(), row.expected);
        // The bounds are computed from the transform that was read, so an infinite or NaN
        // coefficient that slipped through would show here too.
        const Rect bounds = read->hiddenBounds();
        EXPECT_TRUE(std::isfinite(bounds.origin.x) && std::isfinite(bounds.size.width));
    }
}

TEST_F(CLVImageStoredForm, thePicturesOwnArchiveWinsOverRawBytes)
{
    // The two pictures differ in size, 6 x 4 against 9 x 9, so the size of the decoded image tells
    // which key was used. The stored bytes are compared as well, because picture and data must
    // come from the same key.
    CLVImage archived;
    archived.setImageData(pngBytes(topRedPicture(6, 4)));
    PlistDictionary stored = archived.propertyListRepresentation();
    ASSERT_TRUE(stored.contains(QStringLiteral("ImageDataDataArchive")));
    const QByteArray other = pngBytes(topRedPicture(9, 9));
    stored.insert(QStringLiteral("DataImage"), PlistValue::data(other));
    const std::shared_ptr<CLVImage> read = readImage(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->image().size(), QSize(6, 4));
    EXPECT_EQ(read->imageData(), archived.imageData());

    // Without the archive, the raw bytes are the picture and its data.
    stored.remove(QStringLiteral("ImageDataDataArchive"));
    const std::shared_ptr<CLVImage> raw = readImage(stored);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->imageData(), std::optional<QByteArray>(other));
    EXPECT_EQ(raw->image().size(), QSize(9, 9));
}

TEST_F(CLVImageStoredForm, olderPngKeysAreFlippedByTheReleaseThatWroteThemAndAFlippedPictureKeepsNoBytes)
{
    const QByteArray png = pngBytes(topRedPicture());
    // The archive holds the decoded picture together with the PNG bytes it came from. withImage
    // returns an optional that is dereferenced without a check, so this line needs a picture it
    // can archive.
    CLVDataArchive archive = *CLVDataArchive::withImage(topRedPicture(), png);
    const PlistValue archived = archive.propertyListRepresentation();
    // One release on each side of the change in behaviour: 8.2.0 wrote flipped pictures, 9.1.0 did
    // not. The test does not fix where between them the change lies.
    const CLVDrawingVersion flipping(QStringLiteral("8.2.0"), std::nullopt, std::nullopt);
    const CLVDrawingVersion upright(QStringLiteral("9.1.0"), std::nullopt, std::nullopt);
    const struct {
        const char *name;
        const char *key;
        PlistValue value;
        const CLVDrawingVersion *version;
        bool flipped;
    } rows[] = {
        {"raw PNG, release that flipped", "PNG_Image", PlistValue::data(png), &flipping, true},
        {"raw PNG, later release", "PNG_Image", PlistValue::data(png), &upright, false},
        {"raw PNG, no release", "PNG_Image", PlistValue::data(png), nullptr, false},
        {"PNG archive, release that flipped", "ImagePNGDataArchive", archived, &flipping, true},
        {"PNG archive, later release", "ImagePNGDataArchive", archived, &upright, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary stored = CLVImage().propertyListRepresentation();
        // Bounds of the picture's own size keep the refit out of this test, so only the flip can
        // change what is shown.
        stored.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{0, 0}, {6, 4}}")));
        stored.insert(QString::fromLatin1(row.key), row.value);
        const std::shared_ptr<CLVImage> read = readImage(stored, row.version);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->image().size(), QSize(6, 4));
        // Column 2 is sampled in the first and last of the four rows. Blue has a red component of
        // 0 and red has 255, so 200 separates them clearly. Both ends are checked because a
        // picture that was red throughout, or blank, would satisfy one check alone.
        const bool redOnTop = qRed(read->image().pixel(2, 0)) > 200;
        const bool redAtBottom = qRed(read->image().pixel(2, 3)) > 200;
        EXPECT_EQ(redAtBottom, row.flipped);
        EXPECT_EQ(redOnTop, !row.flipped);
        // After a flip the original PNG bytes no longer encode the picture being shown. Keeping
        // them would store the unflipped picture on the next save, so the graphic gives them up.
        EXPECT_EQ(read->imageData().has_value(), !row.flipped);
        // The next save stores the picture as it shows now, through a PNG archive.
        if (row.flipped) {
            const PlistDictionary again = read->propertyListRepresentation();
            EXPECT_TRUE(again.contains(QStringLiteral("ImagePNGDataArchive")));
            EXPECT_FALSE(again.contains(QStringLiteral("ImageDataDataArchive")));
            // This second read passes no version, so nothing is flipped again: the red row must
            // still be at the bottom. Flipping on each read would turn the picture over with every
            // save.
            const std::shared_ptr<CLVImage> reread = readImage(again);
            ASSERT_TRUE(reread);
            EXPECT_GT(qRed(reread->image().pixel(2, 3)), 200);
        }
    }
}

TEST_F(CLVImageStoredForm, aChainOfSourcesDeeperThanAnyConversionMakesIsCutRatherThanReadToTheEnd)
{
    // Image of an image of ... of a rectangle, 40 links.
    PlistDictionary link = filledRectangle({0, 0, 8, 8}, Color::srgb(1, 0, 0))->propertyListRepresentation();
    // The chain is built from the inside out. Each round puts the chain so far into a new image as
    // its source, then makes that image the new outermost link, so after 40 rounds the rectangle
    // lies under 40 images.
    for (int i = 0; i < 40; ++i) {
        PlistDictionary image = CLVImage().propertyListRepresentation();
        image.insert(QStringLiteral("ImageSource"), link);
        link = image;
    }
    for (const StoredForm form : kForms) {
        SCOPED_TRACE(formName(form));
        CLVError error;
        const std::shared_ptr<CLVGraphic> read =
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(throughForm(link, form)), nullptr, nullptr, &error);
        ASSERT_TRUE(read);
        // Cutting the chain is not a failed read: the graphic is returned and no error is set.
        EXPECT_TRUE(error.isNull());
        int depth = 0;
        const CLVImage *at = dynamic_cast<const CLVImage *>(read.get());
        // Counts the sources below the outermost image. The walk ends at an image without a
        // source, or at a source that is not an image, where the cast gives null. Read to the end,
        // this chain would count 40, ending with the rectangle.
        while (at && at->sourceGraphic()) {
            ++depth;
            at = dynamic_cast<const CLVImage *>(at->sourceGraphic().get());
        }
        // Equality checks both directions: reading past the limit fails, and so does cutting too
        // early, which would lose sources that are still within it.
        EXPECT_EQ(depth, CLVImage::kMaximumImageSourceDepth);
    }
}

TEST_F(CLVImageStoredForm, compositeNamesFollowTheCodesAndUnknownNamesReadAsSourceOver)
{
    // The position in this array is the code, so the order matters. Codes 0 to 11 are contiguous;
    // 12 has no name, and Plus Lighter follows at 13, which is why it is checked apart from the
    // loop.
    const char *names[] = {"Composite Clear",  "Composite Copy", "Source Over",     "Source In",      "Source Out",
                           "Source Atop",      "Destination Over", "Destination In", "Destination Out", "Destination Atop",
                           "XOR",              "Plus Darker"};
    for (std::uint64_t code = 0; code < 12; ++code) {
        EXPECT_EQ(CLVImage::compositeOperationName(code, false), QString::fromLatin1(names[code]));
        EXPECT_EQ(CLVImage::compositeOperationFromString(QString::fromLatin1(names[code]), false), code);
    }
    EXPECT_EQ(CLVImage::compositeOperationName(13, false), QStringLiteral("Plus Lighter"));
    EXPECT_EQ(CLVImage::compositeOperationFromString(QStringLiteral("Plus Lighter"), false), 13u);
    for (const std::uint64_t code : {std::uint64_t(12), std::uint64_t(14), std::uint64_t(1000)})
        EXPECT_EQ(CLVImage::compositeOperationName(code, false), QStringLiteral("NA"));
    // Names are matched exactly: a trailing space or different case is enough to miss. The
    // fallback, 2, is the code of Source Over. NA is therefore only an output; a code without a
    // name does not survive a trip through its text.
    for (const char *unknown : {"", "Plus Lighter ", "source over", "NA"})
        EXPECT_EQ(CLVImage::compositeOperationFromString(QString::fromLatin1(unknown), false), 2u);
    // Twelve names from the table and Plus Lighter make 13. In this list Plus Lighter stands at
    // index 12 while its code is 13, so an index into the list cannot be used as a code for that
    // last entry.
    EXPECT_EQ(CLVImage::compositeOperationNameStrings().size(), 13);
    EXPECT_EQ(CLVImage::compositeOperationNameStrings().back(), QStringLiteral("Plus Lighter"));
}

TEST_F(CLVImageStoredForm, theReadersDictionariesGiveAGraphicOfTheBytesInTheRectangle)
{
    const QByteArray png = pngBytes(topRedPicture(6, 4));
    PlistDictionary dictionary;
    // The tag is passed by address and advanced by one for the graphic that is made, 0x41 to 0x42,
    // so successive calls can share a counter.
    std::uint32_t tag = 0x41;
    loadImageGraphicDictionary(&dictionary, png, Rect{36, 36, 6, 4}, &tag);
    EXPECT_EQ(tag, 0x42u);
    EXPECT_EQ(dictionary.value(QStringLiteral("Class")).toString(), QStringLiteral("CLVImage"));
    EXPECT_FALSE(dictionary.value(QStringLiteral("GraphicID")).toString().isEmpty());
    EXPECT_EQ(dictionary.value(QStringLiteral("XImagePoint")).toString(), QStringLiteral("36"));
    const std::shared_ptr<CLVImage> read = readImage(dictionary);
    ASSERT_TRUE(read);
    // The rectangle has the same size as the picture, so it is placed at (36, 36) without scaling.
    EXPECT_EQ(read->hiddenBounds(), (Rect{36, 36, 6, 4}));
    EXPECT_EQ(read->imageData(), std::optional<QByteArray>(png));
    EXPECT_FALSE(read->graphicStyle()->drawsFill());
    EXPECT_FALSE(read->graphicStyle()->drawsLine());

    PlistDictionary jpeg;
    // PNG bytes are enough here because only the keys of the dictionary are checked and nothing is
    // decoded. With no tag passed, no GraphicID is written.
    loadJPGImageGraphicDictionary(&jpeg, png, Rect{0, 0, 6, 4});
    EXPECT_EQ(jpeg.value(QStringLiteral("Class")).toString(), QStringLiteral("CLVJPGImage"));
    EXPECT_FALSE(jpeg.contains(QStringLiteral("GraphicID")));
    loadImageDataKeys(nullptr, png, nullptr, 0, 0); // no dictionary, nothing done
}

// --- the model -----------------------------------------------------------------------------------

TEST_F(CLVImageStoredForm, renderingAGraphicMakesItsPictureAndKeepsItAsSourceUnlessItIsTooThinOrTooLarge)
{
    const std::shared_ptr<CLVRectangle> square = filledRectangle({10, 20, 30, 20}, Color::srgb(0, 0.5, 0));
    const Rect drawn = square->visibleBounds();
    // Partial points are rounded up, so the bitmap covers the whole drawn area at one pixel a
    // point.
    const QSize pixels(int(std::ceil(drawn.size.width)), int(std::ceil(drawn.size.height)));
    const std::shared_ptr<CLVImage> image = CLVImage::initWithGraphic(square.get());
    ASSERT_TRUE(image);
    ASSERT_FALSE(image->image().isNull());
    EXPECT_EQ(image->image().size(), pixels);
    // Pixel (15, 10) lies in the middle of the 30 x 20 fill, away from its edges. Green at 0.5 is
    // 127.5 of 255, which rounds to 128.
    EXPECT_EQ(qGreen(image->image().pixel(15, 10)), 128);
    EXPECT_EQ(qAlpha(image->image().pixel(15, 10)), 255);
    // The picture is placed at the origin of the drawn area, so it covers the graphic it was made
    // from.
    EXPECT_EQ(image->imagePoint(), drawn.origin);
    EXPECT_EQ(image->hiddenBounds(), drawn);
    EXPECT_EQ(image->compositeOperation(), ImageCompositeOperation::SourceOver);
    EXPECT_DOUBLE_EQ(image->imageFraction(), 1);
    EXPECT_FALSE(image->dashPattern());
    EXPECT_FALSE(image->graphicStyle()->drawsFill());
    EXPECT_FALSE(image->graphicStyle()->drawsLine());
    ASSERT_TRUE(image->sourceGraphic());
    // The source is a copy, so later changes to the rectangle do not reach the graphic the image
    // converts back to.
    EXPECT_NE(image->sourceGraphic().get(), square.get());
    // The class's conversion makes the same.
    const CLVGraphic::GraphicList converted = square->convertToClass(CLVImage::staticGraphicClass());
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(dynamic_cast<CLVImage &>(*converted.front()).image().size(), pixels);

    const struct {
        const char *name;
        // The third row is 20000 x 20000, or 400 million pixels, which is refused before a bitmap
        // of that size is kept.
        Rect bounds;
    } empties[] = {{"3 points wide", {0, 0, 3, 50}}, {"3 points high", {0, 0, 50, 3}}, {"beyond the pixel cap", {0, 0, 20000, 20000}}};
    for (const auto &row : empties) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVImage> empty = CLVImage::initWithGraphic(filledRectangle(row.bounds, Color::srgb(1, 0, 0)).get());
        // A graphic that cannot be rendered still gives an image, but an empty one: no picture,
        // the Clear operation, a fraction of 0 and no size. Callers must test for a null picture
        // as well as a null pointer, which is what a null source gives at the end of this test.
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->image().isNull());
        EXPECT_FALSE(empty->graphicTransform());
        EXPECT_EQ(empty->compositeOperation(), ImageCompositeOperation::Clear);
        EXPECT_DOUBLE_EQ(empty->imageFraction(), 0);
        EXPECT_FALSE(empty->dashPattern());
        EXPECT_EQ(empty->hiddenBounds().size, (Size{0, 0}));
    }
    EXPECT_FALSE(CLVImage::initWithGraphic(nullptr));
}

TEST_F(CLVImageStoredForm, aCopyKeepsTheSettingsAndAPrivateSource)
{
    CLVImage image;
    image.setImageData(pngBytes(topRedPicture()));
    image.setImageFraction(0.4);
    image.setAnimateImage(true);
    image.setCompositeOperation(ImageCompositeOperation::Xor);
    image.setSourceGraphic(filledRectangle({0, 0, 10, 10}, Color::srgb(1, 0, 0)));
    const std::shared_ptr<CLVImage> copy = std::dynamic_pointer_cast<CLVImage>(image.copyWithZone());
    ASSERT_TRUE(copy);
    EXPECT_DOUBLE_EQ(copy->imageFraction(), 0.4);
    EXPECT_TRUE(copy->animateImage());
    EXPECT_EQ(copy->compositeOperation(), ImageCompositeOperation::Xor);
    // The copy shares the dash pattern, which is held as a constant object, but gets its own
    // source graphic, since that one can be changed.
    EXPECT_EQ(copy->dashPattern(), image.dashPattern());
    ASSERT_TRUE(copy->sourceGraphic());
    EXPECT_NE(copy->sourceGraphic(), image.sourceGraphic());
}

TEST_F(CLVImageStoredForm, decodedPicturesAreFittedIntoTheStoredBoundsBeyondAPointAndNotBelowAHundredthOfOne)
{
    // The picture is 6 x 4. Bounds of 7 x 4.9 are off by 1 and 0.9, which is not more than a
    // point, so the picture keeps its own size. Bounds of 12 x 8 scale it by 2. In the last row
    // the width is off by 3, and the refit also moves the picture from its image point (5, 5) to
    // the stored origin (1, 2).
    const struct {
        const char *name;
        const char *bounds;
        Rect expected;
        bool transformed;
    } rows[] = {
        {"same size", "{{5, 5}, {6, 4}}", {5, 5, 6, 4}, false},
        {"within a point", "{{5, 5}, {7, 4.9}}", {5, 5, 6, 4}, false},
        {"twice the size", "{{5, 5}, {12, 8}}", {5, 5, 12, 8}, true},
        {"narrower", "{{1, 2}, {3, 4}}", {1, 2, 3, 4}, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary stored = CLVImage().propertyListRepresentation();
        stored.insert(QStringLiteral("XImagePoint"), PlistValue::string(QStringLiteral("5")));
        stored.insert(QStringLiteral("YImagePoint"), PlistValue::string(QStringLiteral("5")));
        stored.insert(QStringLiteral("Bounds"), PlistValue::string(QString::fromLatin1(row.bounds)));
        stored.insert(QStringLiteral("DataImage"), PlistValue::data(pngBytes(topRedPicture(6, 4))));
        const std::shared_ptr<CLVImage> read = readImage(stored);
        ASSERT_TRUE(read);
        // Drops any cached bounds, so that the comparison uses bounds worked out from the picture,
        // its point and its transform rather than the rectangle that was stored.
        read->invalidateBounds();
        const Rect bounds = read->hiddenBounds();
        EXPECT_NEAR(bounds.origin.x, row.expected.origin.x, 1e-9);
        EXPECT_NEAR(bounds.origin.y, row.expected.origin.y, 1e-9);
        EXPECT_NEAR(bounds.size.width, row.expected.size.width, 1e-9);
        EXPECT_NEAR(bounds.size.height, row.expected.size.height, 1e-9);
        EXPECT_EQ(read->combinedTransforms() != AffineTransform{}, row.transformed);
    }
    // A picture a hundredth of a point high is never blown up into its bounds.
    CLVImage thin;
    thin.setGraphicTransform(CLVAffineTrans(AffineTransform::scaling(1, 0.01)));
    thin.setImageData(pngBytes(topRedPicture(6, 4)));
    thin.setImageKeepingBounds(topRedPicture(6, 4));
    EXPECT_EQ(thin.combinedTransforms(), AffineTransform::scaling(1, 0.01));
}

TEST_F(CLVImageStoredForm, naturalSizeShowsThePictureAPointAPixelWhereItsBoundsStartAndTheOtherDictionaryPutsItBack)
{
    CLVImage image;
    image.setImageData(pngBytes(topRedPicture(6, 4)));
    image.setImagePoint({1, 1});
    image.setGraphicTransform(CLVAffineTrans(AffineTransform{3, 0, 0, 2, 10, 20}));
    image.invalidateBounds();
    const Rect before = image.hiddenBounds();
    // The transform applies to the placed picture: x is 1 x 3 + 10 = 13, y is 1 x 2 + 20 = 22, and
    // the size is 6 x 3 by 4 x 2.
    EXPECT_EQ(before, (Rect{13, 22, 18, 8}));
    // Both dictionaries are taken before either is applied. Taken after the first overlay, the
    // current one would describe the natural size and there would be nothing to go back to.
    const std::optional<PlistDictionary> natural = image.naturalProperties();
    const std::optional<PlistDictionary> current = image.currentNaturalProperties();
    ASSERT_TRUE(natural && current);
    // These properties write the point with six decimals, unlike the plain 36 of the reader's
    // dictionary above, so the two texts cannot be compared directly.
    EXPECT_EQ(natural->value(QStringLiteral("XImagePoint")).toString(), QStringLiteral("13.000000"));
    image.overlayProperties(*natural);
    image.invalidateBounds();
    EXPECT_EQ(image.hiddenBounds(), (Rect{13, 22, 6, 4}));
    // Natural size keeps the corner at (13, 22) by moving it into the image point and clearing the
    // transform, which leaves the picture at 6 x 4.
    EXPECT_EQ(image.combinedTransforms(), AffineTransform{});
    image.overlayProperties(*current);
    image.invalidateBounds();
    // Going back needs both the old image point (1, 1) and the old transform; with only one of
    // them restored, the bounds would differ from those at the start.
    EXPECT_EQ(image.hiddenBounds(), before);
}

} // namespace
} // namespace velloran
