// The SVG reader and the font maps: families looked up in the set from the reading thread, names
// no row knows recorded, text of a mapped symbol font recoded through its character map, and the
// conversion records its text graphics carry.
#include "formats/svg/in/SvgImport.h"

#include "model/archive/CLVCharacterMap.h"
#include "model/archive/CLVFontConversionRecord.h"
#include "model/archive/CLVFontMap.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"
#include "text/layout/TextStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

SvgImportOutcome importWithFonts(const QByteArray &body, SvgImportSettings settings)
{
    settings.pointsPerPixel = 1;
    const QByteArray data = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\">" + body + "</svg>";
    return importSvgDrawing(data, settings);
}

std::vector<std::shared_ptr<CLVTextArea>> textAreas(const SvgImportOutcome &outcome)
{
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    for (const auto &layer : outcome.layers)
        for (const auto &graphic : layer->graphics())
            if (auto area = std::dynamic_pointer_cast<CLVTextArea>(graphic))
                areas.push_back(area);
    return areas;
}

CLVFontMapRecord row(std::optional<QString> system, const char *external, std::optional<QString> characterMap = std::nullopt)
{
    return CLVFontMapRecord{std::move(system), text(external), std::move(characterMap), false};
}

std::shared_ptr<CLVFontMapSet> svgSet(std::vector<CLVFontMapRecord> rows)
{
    auto set = std::make_shared<CLVFontMapSet>();
    CLVFontMap map;
    map.setFileTypeFontMap(FileTypeCode::SVG);
    map.setDirectionFontMap(FontMapDirection::Import);
    map.setFontMapRecords(std::move(rows));
    set->addFontMap(std::move(map));
    return set;
}

const CLVFontMapRecord *svgRow(const CLVFontMapSet &set, const char *external, std::optional<CLVFontMap> &holder)
{
    holder = set.fontMapWithFileType(FileTypeCode::SVG, FontMapDirection::Import);
    return holder ? holder->fontMapRecordWithMappedName(text(external)) : nullptr;
}

class SvgFontMaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(fontMapsFolderPath()).removeRecursively();
    }
    void TearDown() override
    {
        QDir(fontMapsFolderPath()).removeRecursively();
    }
};

TEST_F(SvgFontMaps, SymbolTextIsRecodedAndItsFontResolved)
{
    SvgImportSettings settings;
    settings.fontMapSet = svgSet({row(text("Lucida Grande"), "Symbol", text("Symbol"))});
    settings.makeFontConversionRecords = true;
    const SvgImportOutcome outcome =
        importWithFonts("<text x='10' y='30' font-family='Symbol' font-size='20'>abg U</text>"
                        "<text x='10' y='80' font-family='DejaVu Sans'>abg</text>",
                        settings);
    ASSERT_TRUE(outcome.ok);
    const auto areas = textAreas(outcome);
    ASSERT_EQ(areas.size(), 2U);
    EXPECT_EQ(areas[0]->clvContents(), text("\u03B1\u03B2\u03B3 U"));
    EXPECT_EQ(areas[1]->clvContents(), text("abg"));
    // The built-in sets' family stands for the system's sans-serif family here.
    const QFont font = *areas[0]->clvAttributedContents().runs.front().attributes->font;
    QFont sans(text("sans-serif"));
    sans.setStyleHint(QFont::SansSerif);
    EXPECT_EQ(font.family(), QFontInfo(sans).family());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 20);

    const std::shared_ptr<const CLVFontConversionRecord> &record = areas[0]->fontConversionRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->externalFontFamilyName(), text("Symbol"));
    EXPECT_EQ(record->osxFontFamilyName(), font.family());
    EXPECT_EQ(record->characterMapName(), text("Symbol"));
    EXPECT_EQ(record->fontConversionBits(), 0x110U);
    ASSERT_TRUE(areas[1]->fontConversionRecord());
    EXPECT_EQ(areas[1]->fontConversionRecord()->fontConversionBits(), 0x102U);
    // The record travels in the graphic's dictionary.
    EXPECT_TRUE(areas[0]->propertyListRepresentation().contains(text("FontConversionInfo")));
    // The set the reader used is handed on for the document to write.
    EXPECT_EQ(outcome.fontMapSet, settings.fontMapSet);
}

TEST_F(SvgFontMaps, FamiliesResolveThroughTheSetAndUnknownNamesAreRecorded)
{
    const QString installed = text("DejaVu Serif");
    struct Case {
        const char *family;
        std::uint32_t bits;
        const char *resolved;
    };
    const Case cases[] = {
        {"Mapped", 0x110, "DejaVu Serif"},
        {"'Foo Sans'", 0x180, "sans-serif"},
        {"Qwerty", 0x101, "sans-serif"},
        {"DejaVu Sans", 0x102, "DejaVu Sans"},
        {"serif", 0x118, "DejaVu Serif"},
        {"'Nothing Known', monospace", 0x12A, "monospace"},
        {"Incomplete", 0x101, "sans-serif"},
    };
    // Names nothing knows take an installed family of their class: the system's family for the
    // generic name of the class, never a family the system lacks.
    const auto installedFamily = [](const char *name) {
        QFont probe(text(name));
        if (text(name) == text("sans-serif"))
            probe.setStyleHint(QFont::SansSerif);
        else if (text(name) == text("monospace"))
            probe.setStyleHint(QFont::Monospace);
        else
            return text(name);
        return QFontInfo(probe).family();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        SvgImportSettings settings;
        settings.fontMapSet = svgSet({row(installed, "Mapped"), row(installed, "serif"), row(std::nullopt, "Incomplete")});
        settings.makeFontConversionRecords = true;
        const SvgImportOutcome outcome =
            importWithFonts(QByteArray("<text x='0' y='20' font-family=\"") + c.family + "\">T</text>", settings);
        ASSERT_TRUE(outcome.ok);
        const auto areas = textAreas(outcome);
        ASSERT_EQ(areas.size(), 1U);
        EXPECT_EQ(areas[0]->clvAttributedContents().runs.front().attributes->font->family(), installedFamily(c.resolved));
        ASSERT_TRUE(areas[0]->fontConversionRecord());
        EXPECT_EQ(areas[0]->fontConversionRecord()->fontConversionBits(), c.bits);
    }

    // A name no row has becomes a row to complete, without a system font and without embedded
    // glyphs, at once on the reading thread; a generic family is asked for (and recorded) too.
    SvgImportSettings settings;
    settings.fontMapSet = svgSet({});
    const SvgImportOutcome outcome = importWithFonts(
        "<text x='0' y='20' font-family=\"'Foo Sans', 'Bar Serif'\">T</text><text x='0' y='50' font-family='Foo Sans'>U</text>",
        settings);
    ASSERT_TRUE(outcome.ok);
    std::optional<CLVFontMap> map;
    const CLVFontMapRecord *foo = svgRow(*settings.fontMapSet, "Foo Sans", map);
    ASSERT_TRUE(foo);
    EXPECT_EQ(*foo, row(std::nullopt, "Foo Sans"));
    EXPECT_TRUE(svgRow(*settings.fontMapSet, "Bar Serif", map));
    EXPECT_EQ(map->fontMapRecords().size(), 2U);
    // Without records asked for, the graphics carry none.
    EXPECT_FALSE(textAreas(outcome)[0]->fontConversionRecord());
}

TEST_F(SvgFontMaps, WithoutAnSvgMapTheNameIsRecordedOnTheMainThread)
{
    SvgImportSettings settings;
    settings.fontMapSet = std::make_shared<CLVFontMapSet>();
    ASSERT_TRUE(importWithFonts("<text x='0' y='20' font-family='Foo Sans'>T</text>", settings).ok);
    EXPECT_TRUE(settings.fontMapSet->fontMapSet().empty());
    QCoreApplication::processEvents();
    std::optional<CLVFontMap> map;
    const CLVFontMapRecord *foo = svgRow(*settings.fontMapSet, "Foo Sans", map);
    ASSERT_TRUE(foo);
    EXPECT_TRUE(foo->useEmbeddedGlyphs);
}

TEST_F(SvgFontMaps, ANamedSetIsReadAtTheFirstLookupOnly)
{
    writeMissingDefaultFontMapSets();
    SvgImportSettings settings;
    settings.fontMapSetName = text("Wolfram Mathematica");
    // No family asked for: no set read.
    const SvgImportOutcome plain = importWithFonts("<rect width='5' height='5'/>", settings);
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(plain.fontMapSet);
    const SvgImportOutcome outcome =
        importWithFonts("<text x='0' y='20' font-family='SVGMathematica2Mono'>\xEF\x83\x86</text>", settings);
    ASSERT_TRUE(outcome.ok);
    ASSERT_TRUE(outcome.fontMapSet);
    EXPECT_EQ(outcome.fontMapSet->nameFontMapSet(), text("Wolfram Mathematica"));
    const auto areas = textAreas(outcome);
    ASSERT_EQ(areas.size(), 1U);
    // U+F0C6 becomes the one character U+1D6AB.
    EXPECT_EQ(areas[0]->clvContents(), QString::fromUcs4(U"\U0001D6AB"));
}

} // namespace
} // namespace velloran
