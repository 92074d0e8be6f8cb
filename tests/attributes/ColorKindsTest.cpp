// Catalog and pattern colours: how they are read, written, compared and converted, the catalog
// lookup every reader of older colours shares, and the picture functions they rest on.
#include "AttributeFixture.h"

#include "attributes/ArchivedColor.h"
#include "attributes/ColorCatalog.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/ImageColorSpace.h"
#include "support/TypedstreamBytes.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::archivedCatalogColor;
using velloran::test::stringDictionary;

namespace {

// One catalog, "Crayons", with two keys; every other catalog is unknown.
class ColorKindsTest : public ::testing::Test {
protected:
    // The lookup is shared by the whole program and not held by the fixture, so it is installed
    // afresh before each test. One entry is an RGB colour and the other a grey, which gives the
    // tests two colour models behind the same catalog.
    void SetUp() override
    {
        setColorCatalog(std::make_shared<FunctionColorCatalog>([](const QString &catalog, const QString &key) -> std::optional<Color> {
            if (catalog != QLatin1String("Crayons"))
                return std::nullopt;
            if (key == QLatin1String("Tangerine"))
                return Color::srgb(1, 0.5, 0, 1);
            if (key == QLatin1String("Snow"))
                return Color::gray(1, 1);
            return std::nullopt;
        }));
    }
    // Takes the lookup out again, or tests that run later in the same program would still find
    // "Crayons".
    void TearDown() override { setColorCatalog(nullptr); }
};

// Squares whose x + y is odd get a, the others b, so (0, 0) is b and (1, 0) is a. With an even
// side both colours cover half the tile, which makes its mean the midpoint of the two.
QImage checkerTile(QRgb a, QRgb b, int side = 4)
{
    QImage tile(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            tile.setPixel(x, y, (x + y) % 2 ? a : b);
    return tile;
}

// Encodes the picture in memory in the named format. Qt reads and writes PNG by itself, but "tiff"
// needs Qt's image format plugin to be installed.
QByteArray imageData(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return data;
}

// The stored form of a pattern colour: one "Image" entry that holds the bytes of a picture file.
PlistDictionary imageDictionary(const QByteArray &data)
{
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("Image"), PlistValue::data(data));
    return dictionary;
}

// The keyed-archive form of a catalog colour: the names are string objects of the archive.
QByteArray keyedCatalogArchive(const char *catalog, const char *name)
{
    // Each CF$UID is a position in the $objects array: 1 is the colour, 2 its class, 3 the catalog
    // and 4 the colour's name, with $null at 0. Moving or adding an object means renumbering
    // these. The names go into the XML unescaped, so they must not contain characters such as < or
    // &.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>$archiver</key><string>NSKeyedArchiver</string>
<key>$version</key><integer>100000</integer>
<key>$top</key><dict><key>root</key><dict><key>CF$UID</key><integer>1</integer></dict></dict>
<key>$objects</key><array>
<string>$null</string>
<dict><key>NSColorSpace</key><integer>6</integer>
<key>NSCatalogName</key><dict><key>CF$UID</key><integer>3</integer></dict>
<key>NSColorName</key><dict><key>CF$UID</key><integer>4</integer></dict>
<key>$class</key><dict><key>CF$UID</key><integer>2</integer></dict></dict>
<dict><key>$classname</key><string>NSColor</string><key>$classes</key><array><string>NSColor</string><string>NSObject</string></array></dict>
<string>%1</string><string>%2</string>
</array></dict></plist>)")
        .arg(QString::fromLatin1(catalog), QString::fromLatin1(name))
        .toUtf8();
}

} // namespace

TEST_F(ColorKindsTest, CatalogColoursEveryFormResolvesThroughTheLookup)
{
    PlistDictionary keyed;
    keyed.insert(QStringLiteral("CLVKeyedArchivedData"), PlistValue::data(keyedCatalogArchive("Crayons", "Tangerine")));
    PlistDictionary coded = stringDictionary({{"ColorSpace", "NSNamedColorSpace"}});
    coded.insert(QStringLiteral("Code"), PlistValue::data(archivedCatalogColor("Crayons", "Tangerine")));
    // The same colour in its three stored forms: two plain names, a keyed archive and typedstream
    // bytes under "Code". One loop holds all of them to the same result, so the form a colour was
    // stored in leaves no trace.
    const std::pair<const char *, PlistDictionary> forms[] = {
        {"names", stringDictionary({{"Catalog", "Crayons"}, {"Catalog-Color", "Tangerine"}})},
        {"keyed archive", keyed},
        {"typedstream", coded},
    };
    for (const auto &[what, dictionary] : forms) {
        SCOPED_TRACE(what);
        const std::optional<Color> color = colorFromPropertyList(dictionary);
        ASSERT_TRUE(color);
        EXPECT_TRUE(color->isCatalog());
        EXPECT_EQ(color->catalogName(), QStringLiteral("Crayons"));
        EXPECT_EQ(color->catalogColorName(), QStringLiteral("Tangerine"));
        // Painted as the list's colour, in the default RGB space.
        EXPECT_EQ(color->space, defaultRGBColorSpace());
        EXPECT_NEAR(color->components[1], 0.5, 1e-6);
        // Always written back by its two names.
        EXPECT_EQ(propertyListFromColor(color), stringDictionary({{"Catalog", "Crayons"}, {"Catalog-Color", "Tangerine"}}));
    }
}

TEST_F(ColorKindsTest, UnknownCatalogsAndColoursReadAsTheNextFormOrNone)
{
    // A colour is missing in three ways: the catalog is unknown, the key is unknown in a known
    // catalog, or the key is not given. None of them yields a substitute colour.
    EXPECT_FALSE(colorFromPropertyList(stringDictionary({{"Catalog", "Pencils"}, {"Catalog-Color", "Tangerine"}})));
    EXPECT_FALSE(colorFromPropertyList(stringDictionary({{"Catalog", "Crayons"}, {"Catalog-Color", "Midnight"}})));
    EXPECT_FALSE(colorFromPropertyList(stringDictionary({{"Catalog", "Crayons"}})));
    PlistDictionary keyed;
    keyed.insert(QStringLiteral("CLVKeyedArchivedData"), PlistValue::data(keyedCatalogArchive("Pencils", "Lead")));
    EXPECT_FALSE(colorFromPropertyList(keyed));
    // The bytes are also given straight to the archive reader, which has to report the unknown
    // catalog itself, with no dictionary around it to fall back on.
    EXPECT_FALSE(colorFromArchivedBytes(archivedCatalogColor("Pencils", "Lead")));
    // A catalog the lookup does not know goes on with the next form.
    const std::optional<Color> next = colorFromPropertyList(stringDictionary(
        {{"Catalog", "Pencils"}, {"Catalog-Color", "Lead"}, {"ColorSpace", "NSCalibratedWhiteColorSpace"}, {"White", "0.5"}, {"Opacity", "1"}}));
    // The names fail, but the same dictionary also describes a grey, and that one is used. The
    // result is a plain grey of 0.5 with no trace of the catalog names.
    EXPECT_EQ(next, Color::gray(0.5, 1));
    // Without a lookup no catalog is known.
    setColorCatalog(nullptr);
    EXPECT_FALSE(colorFromPropertyList(stringDictionary({{"Catalog", "Crayons"}, {"Catalog-Color", "Tangerine"}})));
}

TEST_F(ColorKindsTest, CatalogColoursCompareByNamesAndConvertAsTheirComponents)
{
    // These can be dereferenced at once because the fixture's lookup knows both keys. Looking up
    // Tangerine twice gives two separate colours, so their equality rests on the names.
    const Color tangerine = *catalogColorNamed(QStringLiteral("Crayons"), QStringLiteral("Tangerine"));
    const Color again = *catalogColorNamed(QStringLiteral("Crayons"), QStringLiteral("Tangerine"));
    const Color snow = *catalogColorNamed(QStringLiteral("Crayons"), QStringLiteral("Snow"));
    EXPECT_TRUE(colorsAreEqual(tangerine, again));
    EXPECT_EQ(tangerine, again);
    EXPECT_FALSE(colorsAreEqual(tangerine, snow));
    // The same numbers as a plain colour are a different kind of colour.
    EXPECT_FALSE(colorsAreEqual(tangerine, tangerine.componentColor()));
    // Checked in both orders, since the kinds have to be compared whichever colour comes first.
    EXPECT_FALSE(colorsAreEqual(tangerine.componentColor(), tangerine));
    // A catalog colour reports Various, although its components are in the default RGB space.
    // colorForPropertyList() further down does give that space, so the two answers are not
    // interchangeable.
    EXPECT_EQ(supportedColorSpaceOfColor(tangerine), CLVSupportedColorSpace::Various);
    const std::optional<Color> cmyk = colorConvertedToSupportedColorSpace(tangerine, CLVSupportedColorSpace::CMYK);
    ASSERT_TRUE(cmyk);
    // Converting leaves the catalog behind. The result is a plain component colour in CMYK, so it
    // can no longer be written by its two names.
    EXPECT_EQ(cmyk->kind(), ColorKind::Component);
    EXPECT_EQ(cmyk->space, CLVSupportedColorSpace::CMYK);
    // Another alpha is no longer the list's colour.
    EXPECT_EQ(tangerine.withAlpha(0.5).kind(), ColorKind::Component);
    EXPECT_EQ(tangerine.withAlpha(0.5).alpha, 0.5);
    // Set to a value that differs from the expected one, so the check after the call shows that
    // the code was really filled in.
    CLVSupportedColorSpace code = CLVSupportedColorSpace::None;
    ASSERT_TRUE(colorForPropertyList(tangerine, code));
    EXPECT_EQ(code, defaultRGBColorSpace());
    // Copies share the identity across threads' worth of copies and assignments.
    std::vector<Color> copies(100, tangerine);
    copies.erase(copies.begin(), copies.begin() + 50);
    copies[3] = snow;
    EXPECT_EQ(copies[0].catalogColorName(), QStringLiteral("Tangerine"));
    EXPECT_EQ(copies[3].catalogColorName(), QStringLiteral("Snow"));
}

TEST_F(ColorKindsTest, PatternColoursTravelAsTheirTile)
{
    const QImage tile = checkerTile(qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 255));
    const Color pattern = Color::pattern(tile);
    ASSERT_TRUE(pattern.isPattern());
    // Painted plainly as the tile's mean colour.
    EXPECT_NEAR(pattern.components[0], 0.5, 1e-9);
    EXPECT_NEAR(pattern.components[2], 0.5, 1e-9);
    EXPECT_NEAR(pattern.alpha, 1, 1e-9);

    const std::optional<PlistDictionary> written = propertyListFromColor(pattern);
    ASSERT_TRUE(written);
    // The picture is the only entry: no component values are written beside it, so a reader has to
    // decode the tile to get the colour.
    ASSERT_EQ(written->count(), 1);
    const QByteArray png = written->value(QStringLiteral("Image")).toData();
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    const std::optional<Color> read = colorFromPropertyList(*written);
    ASSERT_TRUE(read && read->isPattern());
    EXPECT_TRUE(colorsAreEqual(*read, pattern));
    // The decoder may choose another pixel format, and imagesAreEqual() treats a different format
    // as a different picture. Both sides therefore have to be in ARGB32 before they are compared.
    EXPECT_TRUE(imagesAreEqual(read->patternImage()->convertToFormat(QImage::Format_ARGB32), tile));

    // Tiles of other formats read too; a different tile is a different colour.
    const QImage other = checkerTile(qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255));
    const std::optional<Color> tiff = colorFromPropertyList(imageDictionary(imageData(other, "tiff")));
    ASSERT_TRUE(tiff && tiff->isPattern());
    EXPECT_FALSE(colorsAreEqual(*tiff, pattern));
    EXPECT_FALSE(colorsAreEqual(pattern, pattern.componentColor()));
    // Starts as SRGB so that None afterwards proves the call reset it. A pattern has no component
    // form to store, and the function returns false as well.
    CLVSupportedColorSpace code = CLVSupportedColorSpace::SRGB;
    EXPECT_FALSE(colorForPropertyList(pattern, code));
    EXPECT_EQ(code, CLVSupportedColorSpace::None);
}

TEST_F(ColorKindsTest, PatternTilesFromFilesThatDoNotDecodeOrAreTooLargeAreNoColour)
{
    // The eight signature bytes are correct and the ten after them are not PNG data, so the
    // picture is recognised by its start and then fails to decode. The length is given because
    // these are raw bytes and not text.
    EXPECT_FALSE(colorFromPropertyList(imageDictionary(QByteArray("\x89PNG\r\n\x1a\nnot really", 18))));
    EXPECT_FALSE(colorFromPropertyList(imageDictionary(QByteArray())));
    PlistDictionary text;
    text.insert(QStringLiteral("Image"), PlistValue::string(QStringLiteral("tile")));
    EXPECT_FALSE(colorFromPropertyList(text));
    // One pixel wider than the largest tile that is accepted. A height of 1 keeps the pixel count
    // small, so it is the width that is refused, and the 4096 case below shows that the limit
    // itself is still allowed.
    QImage wide(4097, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    EXPECT_FALSE(colorFromPropertyList(imageDictionary(imageData(wide, "png"))));
    QImage largest(4096, 1, QImage::Format_RGB32);
    largest.fill(Qt::white);
    EXPECT_TRUE(colorFromPropertyList(imageDictionary(imageData(largest, "png"))));
}

TEST_F(ColorKindsTest, PatternColourCodesAndConversionFollowTheTile)
{
    QImage tagged = checkerTile(qRgb(200, 10, 10), qRgb(10, 10, 200));
    // A picture without a colour space of its own counts as sRGB.
    EXPECT_EQ(supportedColorSpaceOfColor(Color::pattern(tagged)), CLVSupportedColorSpace::SRGB);
    // This only attaches the colour space and leaves the pixel values alone, so the changed answer
    // comes from the tag.
    tagged.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    EXPECT_EQ(supportedColorSpaceOfColor(Color::pattern(tagged)), CLVSupportedColorSpace::DisplayP3);
    // A pattern without a picture gives Various, whereas asking the empty picture itself gives
    // None, as the last check of this file shows.
    EXPECT_EQ(supportedColorSpaceOfColor(Color::pattern(QImage())), CLVSupportedColorSpace::Various);

    const std::optional<Color> grey = colorConvertedToSupportedColorSpace(Color::pattern(tagged), CLVSupportedColorSpace::Gray);
    ASSERT_TRUE(grey && grey->isPattern());
    EXPECT_EQ(supportedColorSpaceOfColor(grey), CLVSupportedColorSpace::Gray);
    // Transparent pixels stay transparent: grey pixels in an RGB picture.
    const QImage clear = checkerTile(qRgba(200, 10, 10, 0), qRgb(10, 10, 200));
    const std::optional<QImage> greyed = imageConvertedToSupportedColorSpace(clear, CLVSupportedColorSpace::Gray);
    ASSERT_TRUE(greyed);
    EXPECT_EQ(qAlpha(greyed->pixel(1, 0)), 0);
    EXPECT_TRUE(greyed->allGray());
    const std::optional<Color> adobe =
        colorConvertedToSupportedColorSpace(Color::pattern(tagged), CLVSupportedColorSpace::AdobeRGB1998);
    ASSERT_TRUE(adobe && adobe->isPattern());
    EXPECT_EQ(supportedColorSpaceOfColor(adobe), CLVSupportedColorSpace::AdobeRGB1998);
    // With no picture there is nothing to convert, and the answer is no colour and not an empty
    // pattern.
    EXPECT_FALSE(colorConvertedToSupportedColorSpace(Color::pattern(QImage()), CLVSupportedColorSpace::SRGB));
}

TEST(ImageColorSpace, EqualityByPixelsAndFileData)
{
    const QImage tile = checkerTile(qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 128));
    QImage copy = tile.copy();
    // Different cache keys prove that copy() made a separate picture, so the equality below has to
    // come from comparing pixels.
    EXPECT_NE(copy.cacheKey(), tile.cacheKey());
    EXPECT_TRUE(imagesAreEqual(tile, copy));
    // The last pixel is the one changed, so a comparison that stops early would miss it.
    copy.setPixel(3, 3, qRgba(0, 0, 0, 255));
    EXPECT_FALSE(imagesAreEqual(tile, copy));
    // The format counts as well as the pixels, and so does the size: the 4 by 3 cut on the next
    // line differs though its rows are the same.
    EXPECT_FALSE(imagesAreEqual(tile, tile.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    EXPECT_FALSE(imagesAreEqual(tile, tile.copy(0, 0, 4, 3)));
    EXPECT_FALSE(imagesAreEqual(tile, QImage()));
    EXPECT_TRUE(imagesAreEqual(QImage(), QImage()));
    // Rows padded differently hold the same pixels.
    const QImage narrow = checkerTile(qRgb(1, 2, 3), qRgb(4, 5, 6), 3).convertToFormat(QImage::Format_RGB888);
    // Three RGB888 pixels take 9 bytes, and QImage rounds each row up to a multiple of 4, here 12.
    // Only the 9 are copied, so the last 3 bytes of each row may differ and must not be compared.
    QImage padded(3, 3, QImage::Format_RGB888);
    for (int y = 0; y < 3; ++y)
        std::memcpy(padded.scanLine(y), narrow.constScanLine(y), 9);
    EXPECT_TRUE(imagesAreEqual(narrow, padded));

    const std::optional<QByteArray> tiff = tiffDataForImage(tile);
    ASSERT_TRUE(tiff);
    // TIFF files start with "II" or "MM" depending on their byte order, and either is accepted.
    EXPECT_TRUE(tiff->startsWith("II*") || tiff->startsWith("MM"));
    // The tile's blue has an alpha of 128, so this also shows that partial transparency survives
    // the file.
    EXPECT_TRUE(imagesAreEqual(QImage::fromData(*tiff).convertToFormat(QImage::Format_ARGB32), tile));
    EXPECT_FALSE(tiffDataForImage(QImage()));
    EXPECT_FALSE(pngDataForImage(QImage()));

    const std::pair<QImage::Format, CLVSupportedColorSpace> formats[] = {
        {QImage::Format_Grayscale8, CLVSupportedColorSpace::Gray},
        {QImage::Format_ARGB32, CLVSupportedColorSpace::SRGB},
    };
    for (const auto &[format, code] : formats)
        EXPECT_EQ(clvSupportedColorSpace(tile.convertToFormat(format)), code);
    EXPECT_EQ(clvSupportedColorSpace(QImage()), CLVSupportedColorSpace::None);
}
