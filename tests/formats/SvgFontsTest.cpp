// The metadata every SVG file carries, and the embedded fonts: glyphs recorded once per font, the
// glyph sets' fixed characters, the font elements with their outlines, none for "System Font".
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportContext.h"
#include "formats/svg/SvgFonts.h"
#include "formats/svg/SvgMetadata.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "support/TestData.h"

#include <QFontDatabase>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace velloran {
namespace {

const QString kSvgFontsFamily = QStringLiteral("DejaVu Sans");
const QString kSvgFontsOtherFamily = QStringLiteral("DejaVu Serif");

bool svgFontsAvailable()
{
    return QFontDatabase::hasFamily(kSvgFontsFamily) && QFontDatabase::hasFamily(kSvgFontsOtherFamily);
}

std::vector<QString> svgFontsUnicodes(const CLVXMLElement &font)
{
    std::vector<QString> characters;
    for (const std::shared_ptr<CLVXMLElement> &child : font.children()) {
        if (child->name() == u"glyph")
            characters.push_back(child->valueForName(u"unicode").value_or(QString()));
    }
    return characters;
}

TEST(SvgFonts, onlyGlyphsUsedRecordsEachCharacterOncePerFontAfterTheBlank)
{
    if (!svgFontsAvailable())
        GTEST_SKIP() << "no DejaVu fonts";
    SvgFontTables tables;
    tables.recordGlyphs(kSvgFontsFamily, 12, u"Ab!", false);
    tables.recordGlyphs(kSvgFontsFamily, 18, u"bA\n", false);
    tables.recordGlyphs(kSvgFontsOtherFamily, 12, u"A", false);
    const std::vector<std::shared_ptr<CLVXMLElement>> elements = tables.fontElementsForGlyphSet(SvgGlyphSet::OnlyGlyphsUsed);
    // The two comments, then one font each in the order met.
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_TRUE(dynamic_cast<CLVXMLComment *>(elements[0].get()));
    EXPECT_TRUE(dynamic_cast<CLVXMLComment *>(elements[1].get()));
    const CLVXMLElement &first = *elements[2];
    EXPECT_EQ(first.name(), QStringLiteral("font"));
    ASSERT_GE(first.children().size(), 2u);
    EXPECT_EQ(first.children()[0]->valueForName(u"font-family"), kSvgFontsFamily);
    EXPECT_EQ(first.children()[0]->valueForName(u"units-per-em"), QStringLiteral("2048"));
    EXPECT_EQ(first.children()[1]->name(), QStringLiteral("missing-glyph"));
    EXPECT_EQ(svgFontsUnicodes(first), (std::vector<QString>{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("!"),
                                                             QStringLiteral(" ")}));
    EXPECT_EQ(svgFontsUnicodes(*elements[3]), (std::vector<QString>{QStringLiteral("A"), QStringLiteral(" ")}));
    // The letter's outline and advance at 2048 units per em; the blank has no outline.
    const std::shared_ptr<CLVXMLElement> letter = first.children()[2];
    EXPECT_TRUE(letter->valueForName(u"d").value_or(QString()).startsWith(QLatin1Char('M')));
    EXPECT_GT(letter->valueForName(u"horiz-adv-x").value_or(QString()).toDouble(), 1000);
    EXPECT_FALSE(first.children().back()->valueForName(u"d"));
    // The writer makes entities of what XML needs.
    EXPECT_TRUE(first.text().contains(QStringLiteral("unicode=\"!\"")));
}

TEST(SvgFonts, fixedSetsAddTheirCharactersToFontsGatheredWithoutGlyphs)
{
    if (!svgFontsAvailable())
        GTEST_SKIP() << "no DejaVu fonts";
    EXPECT_FALSE(SvgFontTables::recordsUsedGlyphs(SvgGlyphSet::CommonEnglish));
    EXPECT_TRUE(SvgFontTables::recordsUsedGlyphs(SvgGlyphSet::CommonEnglishAndGlyphsUsed));
    SvgFontTables tables;
    tables.recordGlyphs(kSvgFontsFamily, 12, u"\u00C9t\u00E9", true);
    tables.recordGlyphs(kSvgFontsOtherFamily, 12, u"x", true);
    const auto elements = tables.fontElementsForGlyphSet(SvgGlyphSet::CommonEnglish);
    ASSERT_EQ(elements.size(), 4u);
    const std::vector<QString> first = svgFontsUnicodes(*elements[2]);
    EXPECT_EQ(first, svgFontsUnicodes(*elements[3]));
    EXPECT_EQ(first.front(), QStringLiteral(" "));
    // The text's own characters are not added: É is in the Roman set only.
    EXPECT_EQ(std::count(first.begin(), first.end(), QStringLiteral("\u00C9")), 0);
    EXPECT_GE(first.size(), 62u);
    // The set's quotes, ampersand and angle brackets are written so that the font reads back.
    QXmlStreamReader reader(elements[2]->text());
    int glyphs = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"glyph")
            ++glyphs;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(std::size_t(glyphs), first.size());
    // Nothing gathered or "System Font": no elements.
    EXPECT_TRUE(SvgFontTables().fontElementsForGlyphSet(SvgGlyphSet::OnlyGlyphsUsed).empty());
    EXPECT_TRUE(tables.fontElementsForGlyphSet(SvgGlyphSet::SystemFont).empty());
}

TEST(SvgFonts, theFileCarriesItsMetadataAndNoFontsUnderTheSystemFont)
{
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("arrows.vlojson")), typeNameForFileType(FileTypeCode::NativeJSON),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document);
    SvgExportOptions options;
    const QString svg = QString::fromUtf8(svgDataForDocument(*document, options, 2, std::nullopt).value_or(QByteArray()));
    EXPECT_TRUE(svg.contains(QStringLiteral("<metadata\n")) || svg.contains(QStringLiteral("<metadata ")));
    EXPECT_TRUE(svg.contains(QStringLiteral("id=\"metadata7\"")));
    EXPECT_TRUE(svg.contains(QStringLiteral("<dc:format>image/svg+xml</dc:format>")));
    EXPECT_TRUE(svg.contains(QStringLiteral("rdf:resource=\"http://purl.org/dc/dcmitype/StillImage\"")));
    EXPECT_FALSE(svg.contains(QStringLiteral("<font")));
    EXPECT_FALSE(svg.contains(QStringLiteral("Copyright")));
    // The metadata comes before the layers.
    EXPECT_LT(svg.indexOf(QStringLiteral("<metadata")), svg.indexOf(QStringLiteral("<g")));
    // A glyph set asked for, but no text: no fonts either.
    options.glyphs = SvgGlyphSet::OnlyGlyphsUsed;
    options.domIds = false;
    const QString withoutIds = QString::fromUtf8(svgDataForDocument(*document, options, 2, std::nullopt).value_or(QByteArray()));
    EXPECT_FALSE(withoutIds.contains(QStringLiteral("<font")));
    EXPECT_FALSE(withoutIds.contains(QStringLiteral("metadata7")));
    EXPECT_TRUE(withoutIds.contains(QStringLiteral("<metadata")));
}

TEST(SvgFonts, theMissingGlyphIsABoxWithFourTriangles)
{
    const std::shared_ptr<CLVXMLElement> missing = svgMissingGlyphElement();
    EXPECT_EQ(missing->valueForName(u"horiz-adv-x"), QStringLiteral("500"));
    EXPECT_EQ(missing->valueForName(u"d").value_or(QString()).count(QLatin1Char('M')), 5);
}

} // namespace
} // namespace velloran
