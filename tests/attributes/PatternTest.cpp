#include "AttributeFixture.h"

#include "attributes/CLVPattern.h"
#include "foundation/NSRUnarchiver.h"
#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::archivedEmbeddedBitmap;
using velloran::test::badArchivedColorBlobs;
using velloran::test::fixtureAttribute;
using velloran::test::pngTileBytes;
using velloran::test::stringDictionary;

namespace {

PlistDictionary withImagePattern(PlistDictionary dictionary, const QByteArray &bytes)
{
    dictionary.insert(QStringLiteral("ImagePattern"), PlistValue::data(bytes));
    return dictionary;
}

std::shared_ptr<const CLVPattern> tilePattern(int width, int height, bool fill, bool overlay, QRgb colour = 0xff336699)
{
    QImage tile(width, height, QImage::Format_RGB32);
    tile.fill(colour);
    CLVMutablePattern pattern;
    pattern.setImagePattern(std::move(tile));
    pattern.setPatternFill(fill);
    pattern.setPatternOverlay(overlay);
    return std::make_shared<const CLVPattern>(pattern);
}

} // namespace

TEST(Pattern, FactoryValues)
{
    const CLVPattern &pattern = *CLVPattern::sharedDefaultDefault();
    EXPECT_FALSE(pattern.patternIsOn());
    EXPECT_EQ(pattern.imageSizePattern(), (Size{8, 8}));
    const PlistDictionary written = pattern.propertyListRepresentation();
    EXPECT_EQ(written.value(u"PatternFill").toString(), QStringLiteral("NO"));
    EXPECT_EQ(written.value(u"PatternDisplay"), PlistValue(PlistDictionary()));
    EXPECT_FALSE(written.contains(u"XPhaseStart"));
    // The written tile reads back as the same pixels.
    EXPECT_TRUE(CLVPattern(written).imagePattern().isEqualTo(CLVPattern::defaultImage()));
}

TEST(Pattern, StoredDictionaryRoundTrip)
{
    const PlistDictionary stored = fixtureAttribute("GraphicPattern");
    const CLVPattern pattern(stored);
    EXPECT_TRUE(pattern.patternFill());
    EXPECT_FALSE(pattern.patternOverlay());
    EXPECT_EQ(pattern.xPhaseStart(), 3u);
    EXPECT_EQ(pattern.yPhaseStart(), 0u);
    EXPECT_EQ(pattern.patternColorList(), QStringLiteral("Bricks"));
    EXPECT_EQ(pattern.imageSizePattern(), (Size{3, 2}));
    EXPECT_EQ(pattern.imagePattern().image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(pattern.propertyListRepresentation(), stored);
    EXPECT_EQ(pattern.immutablePropertyList(), stored);
    EXPECT_EQ(pattern.hashIndex(), 1);
}

TEST(Pattern, TilesThatCannotBeDecodedTravelUnchanged)
{
    PlistDictionary stored = stringDictionary({{"PatternFill", "yes"}, {"PatternOverlay", "YES"}, {"XPhaseStart", "-4"}});
    stored.insert(QStringLiteral("PNG_ImagePattern"), PlistValue::data("II*\0 a tiff this build cannot read"));
    const CLVPattern pattern(stored);
    EXPECT_FALSE(pattern.patternFill());
    EXPECT_TRUE(pattern.patternOverlay());
    EXPECT_EQ(pattern.xPhaseStart(), 0u);
    EXPECT_TRUE(pattern.imagePattern().image.isNull());
    EXPECT_EQ(pattern.propertyListRepresentation().value(u"PNG_ImagePattern"), stored.value(u"PNG_ImagePattern"));
    EXPECT_EQ(pattern.clvSupportedColorSpace(), CLVSupportedColorSpace::None);

    // Neither image key: the default tile.
    EXPECT_TRUE(CLVPattern(PlistDictionary()).imagePattern().isEqualTo(CLVPattern::defaultImage()));
}

// The older "ImagePattern" form holds a legacy archive of the tile; it comes before the image
// data, and a tile read from it is stored again in the current form.
TEST(Pattern, OlderArchivedTileComesFirst)
{
    const QByteArray olderTile = archivedEmbeddedBitmap(pngTileBytes(5, 4, 0xFF00FF00));
    PlistDictionary both = fixtureAttribute("GraphicPattern"); // a 3 x 2 tile under "PNG_ImagePattern"
    both.insert(QStringLiteral("ImagePattern"), PlistValue::data(olderTile));
    const CLVPattern fromBoth(both);
    EXPECT_EQ(fromBoth.imageSizePattern(), (Size{5, 4}));
    EXPECT_EQ(fromBoth.imagePattern().image.pixel(4, 3), qRgb(0, 255, 0));
    EXPECT_EQ(fromBoth.xPhaseStart(), 3u);
    const PlistDictionary kept = fromBoth.immutablePropertyList();
    EXPECT_FALSE(kept.contains(u"ImagePattern"));
    EXPECT_TRUE(kept.value(u"PNG_ImagePattern").toData().startsWith("II*")) << "TIFF data under the older key name";
    EXPECT_EQ(CLVPattern(kept).imageSizePattern(), (Size{5, 4})) << "the current form holds the same tile";

    CLVMutablePattern mutableRead(withImagePattern(stringDictionary({{"PatternFill", "YES"}}), olderTile));
    EXPECT_EQ(mutableRead.imageSizePattern(), (Size{5, 4}));

    // An older tile that does not decode gives way to the image data beside it; alone, the
    // pattern has no tile and keeps its dictionary, so the bytes still travel.
    for (const auto &blob : badArchivedColorBlobs()) {
        SCOPED_TRACE(blob.name);
        if (NSRUnarchiver::unarchiveObjectWithData(blob.bytes).toImage())
            continue; // the archived image among them is a good tile
        const CLVPattern fallBack(withImagePattern(fixtureAttribute("GraphicPattern"), blob.bytes));
        EXPECT_EQ(fallBack.imageSizePattern(), (Size{3, 2}));
        EXPECT_FALSE(fallBack.immutablePropertyList().contains(u"ImagePattern"));
        const PlistDictionary olderOnly = withImagePattern(stringDictionary({{"PatternFill", "YES"}}), blob.bytes);
        const CLVPattern none(olderOnly);
        EXPECT_TRUE(none.imagePattern().image.isNull());
        EXPECT_EQ(none.immutablePropertyList(), olderOnly);
    }

    // A tile larger than any pattern tile is refused like one stored as image data.
    const QByteArray huge = archivedEmbeddedBitmap(pngTileBytes(kPatternMaximumTileSide + 1, 1, 0xFF000000));
    EXPECT_TRUE(CLVPattern(withImagePattern({}, huge)).imagePattern().image.isNull());
}

TEST(Pattern, ArchiveStoreIdentity)
{
    EXPECT_EQ(tilePattern(8, 4, false, true)->hashIndex(), 9);
    EXPECT_EQ(tilePattern(16, 16, true, false)->hashIndex(), 2);
    EXPECT_EQ(tilePattern(17, 17, true, false)->hashIndex(), 6);

    EXPECT_TRUE(tilePattern(4, 4, false, false)->targetMatches(*tilePattern(8, 8, false, false, 0xffff0000)));
    EXPECT_FALSE(tilePattern(4, 4, false, true)->targetMatches(*tilePattern(4, 4, false, true, 0xffff0000)));
    CLVMutablePattern named(*tilePattern(4, 4, true, false));
    named.setPatternColorList(QStringLiteral("Elsewhere"));
    EXPECT_TRUE(tilePattern(4, 4, true, false)->targetMatches(CLVPattern(named)));
    named.setXPhaseStart(1);
    EXPECT_FALSE(tilePattern(4, 4, true, false)->targetMatches(CLVPattern(named)));

    // The store's copy, read back from the written dictionary, is the pattern it was made from,
    // whatever layout the tile's pixels come back in: else a saved graphic names a copy the store
    // never writes. Grey and colour tiles of the same look stay apart.
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(qRgba(200, 40, 10, 255));
    tile.setPixel(1, 1, qRgba(0, 0, 255, 255));
    for (QImage::Format layout : {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                  QImage::Format_Indexed8}) {
        CLVMutablePattern filled;
        filled.setImagePattern(tile.convertToFormat(layout));
        filled.setPatternFill(true);
        const CLVPattern pattern(filled);
        EXPECT_TRUE(CLVPattern(pattern.immutablePropertyList()).targetMatches(pattern)) << int(layout);
    }
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(128);
    CLVMutablePattern greyPattern;
    greyPattern.setImagePattern(grey);
    greyPattern.setPatternFill(true);
    CLVMutablePattern colourPattern(greyPattern);
    colourPattern.setImagePattern(grey.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(CLVPattern(greyPattern).targetMatches(CLVPattern(colourPattern)));
}

TEST(Pattern, FlipsMakeNewPatterns)
{
    QImage tile(2, 1, QImage::Format_RGB32);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.setPixel(1, 0, qRgb(0, 0, 255));
    CLVMutablePattern source;
    source.setImagePattern(tile);
    source.setPatternFill(true);
    source.setXPhaseStart(2);
    const CLVPattern original(source);

    const auto mirrored = original.flipWithFlipSpec(PatternFlip::Horizontal);
    EXPECT_EQ(mirrored->imagePattern().image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(mirrored->xPhaseStart(), 2u);
    EXPECT_TRUE(mirrored->patternFill());
    EXPECT_EQ(original.imagePattern().image.pixel(0, 0), qRgb(255, 0, 0));
    const auto turned = original.flipWithFlipSpec(PatternFlip::TurnPlus90);
    EXPECT_EQ(turned->imageSizePattern(), (Size{1, 2}));
    // A flipped tile is made in memory and written as TIFF, which reads back to the same pixels.
    EXPECT_TRUE(CLVPattern(turned->propertyListRepresentation()).imagePattern().isEqualTo(turned->imagePattern()));

    PlistDictionary off = original.propertyListRepresentation();
    setPatternOffInPropertyList(off);
    EXPECT_FALSE(CLVPattern(off).patternIsOn());
}
