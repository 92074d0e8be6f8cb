// DXF fonts and the STYLE, BLOCK_RECORD and VPORT tables: font codes and text-style fonts, font
// matching and exact name lookup, names through the DXF font maps both ways, the style records
// read and written, the standard styles' fonts and the records added for exported text.
#include "formats/DXFTestPairs.h"
#include "formats/dxf/DXFFont.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "formats/dxf/tables/DXFSymbolTable.h"
#include "formats/dxf/tables/DXFVPortTable.h"
#include "model/archive/CLVFontMap.h"
#include "text/layout/TextLayoutManager.h"

#include <QFontMetricsF>

#include <QFontDatabase>
#include <QRegularExpression>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Pairs of "code value" lines.
DXFPairList stylePairs(DXFPairArena &arena, const QString &lines)
{
    // Lines are taken two at a time, a code and then its value. A text ending in a newline splits
    // into one extra empty part, which the bound i + 1 < size leaves out: "0\nENDTAB\n" gives "0",
    // "ENDTAB" and "", so one pair.
    const QStringList parts = lines.split(u'\n');
    DXFPairList pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QByteArray value = parts[i + 1].toUtf8();
        // The third argument is the pair's length in bytes: the code line, the value in UTF-8 and
        // two line ends, so "0" and "TABLE" make 1 + 5 + 2 = 8. The list holds pointers to pairs
        // added to the arena, so a caller keeps the arena for as long as it uses the list.
        pairs.push_back(arena.add(DXFLinePair::readPair(parts[i].trimmed().toInt(), parts[i + 1],
                                                        std::uint32_t(parts[i].size() + value.size() + 2), value)));
    }
    return pairs;
}

std::vector<QString> pairLines(const DXFPairList &pairs)
{
    std::vector<QString> lines;
    for (const DXFLinePair *pair : pairs)
        lines.push_back(QString::number(pair->codeLinePair()) + u' ' + pair->stringLinePair());
    // The space is written even before an empty value, so group 4 without text comes out as "4 ",
    // which the export test below expects.
    return lines;
}

bool hasCode(const DXFPairList &pairs, int code)
{
    return std::any_of(pairs.begin(), pairs.end(), [code](const DXFLinePair *pair) { return pair->codeLinePair() == code; });
}

std::shared_ptr<CLVFontMapSet> fontMapSetWith(FontMapDirection direction, const QString &osxName, const QString &mapped)
{
    auto set = std::make_shared<CLVFontMapSet>();
    CLVFontMap map;
    map.setFileTypeFontMap(FileTypeCode::DXF);
    map.setDirectionFontMap(direction);
    CLVFontMapRecord record;
    record.osxNameFontMap = osxName;
    record.mappedNameFontMap = mapped;
    record.useEmbeddedGlyphs = false;
    // The braces copy the record into the map, and below the map into the set, so both must be
    // filled in before they are handed on; a later change to the locals would not reach the set.
    map.setFontMapRecords({record});
    set->setFontMapSet({map});
    return set;
}

const QFont &serifBase()
{
    // A function-local static is built on the first call, from inside a running test. A QFont at
    // namespace scope would be built before main, ahead of the application object that Qt's fonts
    // need.
    static const QFont font(QStringLiteral("DejaVu Serif"), 11);
    return font;
}

TEST(DXFFont, FontCodesAndStylesGiveDescriptions)
{
    struct Row {
        const char *code;
        const char *name;
        bool bold, italic, condensed;
    };
    // A trait is on when its letter, in either case, is followed by 1. A letter without a digit, a
    // missing field and an empty field between two bars leave the trait off, and the fields after
    // an empty one are still read.
    const Row rows[] = {
        {"Arial|b1|i0|c0|p34", "Arial", true, false, false},
        {"Arial|B1|I1", "Arial", true, true, false},
        {"Arial|b|i|c", "Arial", false, false, false},
        {"Arial||c1", "Arial", false, false, true},
        {"Arial", "Arial", false, false, false},
    };
    for (const Row &row : rows) {
        const DXFFont font = DXFFont::fromFontString(QString::fromLatin1(row.code), nullptr);
        EXPECT_EQ(font.dxfFontName(), QString::fromLatin1(row.name)) << row.code;
        EXPECT_EQ(font.boldTrait(), row.bold) << row.code;
        EXPECT_EQ(font.italicTrait(), row.italic) << row.code;
        EXPECT_EQ(font.condensedTrait(), row.condensed) << row.code;
        // The p34 field of the first row is not a size: the point size is 12 for that row too, and
        // the DXF size of 0 marks a description without a text height.
        EXPECT_EQ(font.ptSize(), 12) << row.code;
        EXPECT_EQ(font.dxfSize(), 0) << row.code;
    }
    const DXFFont small = DXFFont::fromDisplayName(QStringLiteral("DejaVu Sans"), false, false, 2.5);
    // The two sizes part at small heights: 2.5 is kept as the DXF size while the point size comes
    // out as 9. At 14 the point size is the height itself.
    EXPECT_EQ(small.ptSize(), 9);
    EXPECT_EQ(small.dxfSize(), 2.5);
    const DXFFont large = DXFFont::fromDisplayName(QStringLiteral("DejaVu Sans"), true, false, 14);
    EXPECT_EQ(large.ptSize(), 14);
}

// The height of the font's "H" as drawn, measured at 100 points and scaled for the outline's
// precision.
double drawnCapitals(const QFont &font)
{
    // The size is changed on a copy, and the result is scaled back to the caller's size. If the
    // "H" measured 73 at 100 points, a font of 19.2 points would give 73 * 19.2 / 100, about 14.
    QFont measured = font;
    measured.setPointSizeF(100);
    return QFontMetricsF(TextLayoutManager::layoutFont(measured)).tightBoundingRect(QStringLiteral("H")).height() *
           font.pointSizeF() / 100;
}

TEST(DXFFont, AFontIsSizedSoThatItsCapitalsAreTheTextHeight)
{
    // The null first member means that there is no font map set, so names go straight to the
    // installed faces and, failing that, to the serif base font.
    const DXFFontServices services{nullptr, serifBase()};
    // Asked for at the height, the font's capitals are below it: the font is enlarged until an
    // "H" stands as tall as the height, at small heights and large, in a sans face and a serif one.
    for (const char *family : {"DejaVu Sans", "DejaVu Serif"}) {
        for (double height : {10.0, 40.0, 3000.0}) {
            // value() throws when the optional is empty, which GoogleTest reports as a failure of
            // this test, so a missing font cannot be mistaken for a wrong size.
            const QFont font = DXFFont::fromDisplayName(QString::fromLatin1(family), false, false, height).font(services).value();
            EXPECT_EQ(font.family(), QString::fromLatin1(family));
            EXPECT_GT(font.pointSizeF(), height) << family << " " << height;
            // Dividing by the height makes the tolerance relative: 2 % is 0.2 at height 10 and 60
            // at height 3000, so one bound serves the whole range.
            EXPECT_NEAR(drawnCapitals(font) / height, 1, 0.02) << family << " " << height;
        }
    }
    // Without a text height the font keeps its point size.
    const QFont code = DXFFont::fromFontString(QStringLiteral("DejaVu Sans|b1"), nullptr).font(services).value();
    EXPECT_DOUBLE_EQ(code.pointSizeF(), 12);
    EXPECT_TRUE(code.bold());
}

TEST(DXFFont, DescriptionsMatchByNameSizeAndTraits)
{
    const auto named = [](const char *name, double size, bool bold = false) {
        return DXFFont::fromDisplayName(QString::fromLatin1(name), bold, false, size);
    };
    // Sizes may differ a little: 10.4 is 4 % above 10 and matches, 10.6 is 6 % above and does not.
    // Names are compared with regard to case, and a difference in one trait is enough to part two
    // descriptions.
    EXPECT_TRUE(named("A", 10).matchesDXFFont(named("A", 10.4)));
    EXPECT_FALSE(named("A", 10).matchesDXFFont(named("A", 10.6)));
    EXPECT_FALSE(named("A", 10).matchesDXFFont(named("a", 10)));
    EXPECT_FALSE(named("A", 10).matchesDXFFont(named("A", 10, true)));
    // Attributes without a font give a description that matches whatever name and size it is
    // compared with. It is tried on both sides of the call, because the answer must not depend on
    // which description asks.
    TextRunAttributes sizeless;
    const DXFFont noFont = DXFFont::fromNSAttributes(sizeless, {});
    EXPECT_TRUE(noFont.matchesDXFFont(named("B", 30)));
    EXPECT_TRUE(named("B", 30).matchesDXFFont(noFont));
}

TEST(DXFFont, NamesAreFoundExactlyAndNeverThroughASubstitute)
{
    const DXFFontServices services{nullptr, serifBase()};
    const auto familyOf = [&services](const QString &name) {
        return DXFFont::fromDisplayName(name, false, false, 12).font(services).value().family();
    };
    EXPECT_EQ(familyOf(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    // A name in another case, or no installed face's, gives the base font: the name is kept.
    EXPECT_EQ(familyOf(QStringLiteral("dejavu sans")), QStringLiteral("DejaVu Serif"));
    const DXFFont missing = DXFFont::fromDisplayName(QStringLiteral("Avenir Next Nowhere"), true, false, 12);
    EXPECT_EQ(missing.font(services)->family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(missing.font(services)->bold()) << "the traits apply to the base font";
    EXPECT_EQ(missing.dxfFontName(), QStringLiteral("Avenir Next Nowhere"));
    // Full and PostScript names of a face find that face.
    const std::optional<QFont> full = dxfInstalledFontNamed(QStringLiteral("DejaVu Sans Bold"), 12);
    // The assertion ends the test here if nothing was found; reading through an empty optional on
    // the next line would be undefined behaviour.
    ASSERT_TRUE(full);
    EXPECT_EQ(full->family(), QStringLiteral("DejaVu Sans"));
    const std::optional<QFont> postScript = dxfInstalledFontNamed(QStringLiteral("DejaVuSans-Bold"), 12);
    ASSERT_TRUE(postScript);
    EXPECT_EQ(postScript->family(), QStringLiteral("DejaVu Sans"));
    // This lookup has no base font to fall back on. An unknown name gives an empty optional, which
    // lets a caller tell "not installed" from "found", where font() above answers with the base
    // font.
    EXPECT_FALSE(dxfInstalledFontNamed(QStringLiteral("Avenir Next Nowhere"), 12));
}

TEST(DXFFont, FontMapsNameFontsBothWays)
{
    DXFFontServices exporting{fontMapSetWith(FontMapDirection::Export, QStringLiteral("DejaVu Sans"),
                                             QStringLiteral("Swiss721")),
                              serifBase()};
    // The Export map is searched by the installed font's name and gives the mapped one. A font it
    // does not list keeps its own name, and so does one asked for with no font map set.
    EXPECT_EQ(dxfExportFontName(QStringLiteral("DejaVu Sans"), exporting), QStringLiteral("Swiss721"));
    EXPECT_EQ(dxfExportFontName(QStringLiteral("DejaVu Serif"), exporting), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(dxfExportFontName(QStringLiteral("DejaVu Sans"), {}), QStringLiteral("DejaVu Sans"));
    TextRunAttributes sans;
    sans.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    // The map is applied while the description is made from the attributes, so dxfFontName()
    // already holds the name for the file and needs no second mapping.
    EXPECT_EQ(DXFFont::fromNSAttributes(sans, exporting).dxfFontName(), QStringLiteral("Swiss721"));

    // For Import the same kind of record is read the other way: the name from the file is looked
    // up among the mapped names, and the installed font's name is the answer.
    DXFFontServices importing{fontMapSetWith(FontMapDirection::Import, QStringLiteral("DejaVu Sans Mono"),
                                             QStringLiteral("romans.shx")),
                              serifBase()};
    const auto fontFor = [&importing](const char *name) {
        return DXFFont::fromDisplayName(QString::fromLatin1(name), false, false, 12).font(importing).value();
    };
    EXPECT_EQ(fontFor("romans.shx").family(), QStringLiteral("DejaVu Sans Mono"));
    // A name the map lacks is recorded for the user to complete: a shape font's is drawn in the
    // shape fonts' stand-in meanwhile, any other name in the base font.
    EXPECT_EQ(fontFor("txt.shx").family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(fontFor("Swiss721").family(), QStringLiteral("DejaVu Serif"));
    // The map comes back by value, so it is fetched after the lookups above; a copy taken earlier
    // would lack what they recorded.
    const std::optional<CLVFontMap> map = importing.fontMapSet->fontMapWithFileType(FileTypeCode::DXF, FontMapDirection::Import);
    ASSERT_TRUE(map);
    const CLVFontMapRecord *recorded = map->fontMapRecordWithMappedName(QStringLiteral("txt.shx"));
    // The pointer leads into the local map, which therefore has to outlive it.
    ASSERT_NE(recorded, nullptr);
    // The record has no installed font's name yet: an empty optional marks it as waiting to be
    // completed.
    EXPECT_FALSE(recorded->osxNameFontMap);
}

// --- the STYLE table --------------------------------------------------------------------------------

const char kStyleTable[] = "0\nTABLE\n2\nSTYLE\n5\n3\n100\nAcDbSymbolTable\n70\n3\n"
                           "0\nSTYLE\n5\n11\n2\nStandard\n70\n0\n40\n0.0\n41\n0.8\n3\ntxt\n"
                           "0\nSTYLE\n5\n12\n2\nannotative\n70\n4\n40\n2.5\n71\n6\n"
                           "0\nSTYLE\n5\n13\n2\nBoldItalic\n3\narial.ttf\n1001\nACAD\n1000\nDejaVu Sans\n1071\n50331648\n"
                           "0\nENDTAB\n";

// Members are built in the order they are declared and destroyed in reverse, so the arena is ready
// before the table reads its pairs and is still there when the table goes. Keep the arena first.
struct StyleTable {
    DXFPairArena arena;
    std::unique_ptr<DXFStyleTable> table;

    explicit StyleTable(const char *text = kStyleTable)
    {
        const DXFPairList pairs = stylePairs(arena, QString::fromLatin1(text));
        std::size_t at = 0;
        table = std::make_unique<DXFStyleTable>(pairs, &at, arena);
    }
    DXFFontStyleRecord *record(const char *name) const
    {
        // The cast gives null both for a name that is not in the table and for a record of another
        // class, so tests check the pointer before they use it.
        return dynamic_cast<DXFFontStyleRecord *>(table->styleRecordWithName(QString::fromLatin1(name)));
    }
};

TEST(DXFStyleTable, RecordsReadTheirGroupCodes)
{
    StyleTable styles;
    ASSERT_EQ(styles.table->styleRecords().size(), 3u);
    // The lookup ignores case: "STANDARD" finds the record written as "Standard", and further down
    // "Annotative" finds "annotative".
    const DXFFontStyleRecord *standard = styles.record("STANDARD");
    ASSERT_NE(standard, nullptr);
    EXPECT_DOUBLE_EQ(standard->widthFactor(), 0.8);
    EXPECT_EQ(standard->screenFontName(), QStringLiteral("txt"));
    // Handles are hexadecimal text in the file, so the value "11" is read as 0x11, which is 17.
    EXPECT_EQ(standard->styleRecordHandle(), 0x11u);
    const DXFFontStyleRecord *annotative = styles.record("Annotative");
    ASSERT_NE(annotative, nullptr);
    EXPECT_NE(dynamic_cast<const DXFAnnotativeStyleRecord *>(annotative), nullptr);
    EXPECT_DOUBLE_EQ(annotative->widthFactor(), 1.0) << "a record without 41 has width factor 1";
    EXPECT_DOUBLE_EQ(annotative->heightDXFStyleRecord(), 2.5);
    // The three flags come from two groups: 70 is 4, the bit for vertical text, and 71 is 6, made
    // of 2 for backwards and 4 for upside down.
    EXPECT_TRUE(annotative->vertical());
    EXPECT_TRUE(annotative->backwards());
    EXPECT_TRUE(annotative->upsideDown());
    const DXFFontStyleRecord *boldItalic = styles.record("bolditalic");
    ASSERT_NE(boldItalic, nullptr);
    // Both traits come from the one number in group 1071: 50331648 is 33554432 + 16777216, the
    // bold bit and the italic bit. The export test below finds 33554432 alone for a bold font.
    EXPECT_TRUE(boldItalic->bold());
    EXPECT_TRUE(boldItalic->italic());
    // The family comes from the 1000 string that follows the 1001 ACAD marker, and it wins over
    // the arial.ttf in group 3.
    EXPECT_EQ(boldItalic->fontDisplayName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(styles.table->styleRecordWithHandle(0x13), boldItalic);
    // Neither the not-found marker, cast to the handle type, nor an absent name may match a
    // record; both lookups answer with null.
    EXPECT_EQ(styles.table->styleRecordWithHandle(std::uint64_t(kDXFNotFound)), nullptr);
    EXPECT_EQ(styles.table->styleRecordWithName(std::nullopt), nullptr);

    // Imported text takes the record's family, traits and height.
    TextRunAttributes attributes;
    // The height of 14 is the caller's: this record has no group 40 of its own.
    styles.record("BoldItalic")->loadAttributes(attributes, 14, {nullptr, serifBase()});
    ASSERT_TRUE(attributes.font);
    EXPECT_EQ(attributes.font->family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(attributes.font->bold());
    EXPECT_TRUE(attributes.font->italic());
    EXPECT_NEAR(drawnCapitals(*attributes.font), 14, 0.3);
    // A record without a family takes the base font's; one whose font file is a CAD shape font
    // ("txt") is drawn in the shape fonts' stand-in, its capitals the height all the same.
    TextRunAttributes plain;
    styles.record("Annotative")->loadAttributes(plain, 12, {nullptr, serifBase()});
    EXPECT_EQ(plain.font->family(), QStringLiteral("DejaVu Serif"));
    TextRunAttributes shape;
    styles.record("Standard")->loadAttributes(shape, 14, {nullptr, serifBase()});
    ASSERT_TRUE(shape.font);
    EXPECT_EQ(shape.font->family(), QStringLiteral("DejaVu Sans"));
    EXPECT_NEAR(drawnCapitals(*shape.font), 14, 0.3);
}

TEST(DXFFont, ShapeFontsAreNamedByTheirFilesAndDrawnInTheirStandIn)
{
    struct Row {
        const char *file;
        bool shape;
    };
    // The extension decides, in either case and with spaces around the name ignored; a name
    // without one counts as a shape font. In "C:\\fonts.d\\romans" the dot belongs to the folder,
    // so romans has no extension. An empty name is no font file at all.
    const Row rows[] = {
        {"txt", true},
        {"SIMPLEX.SHX", true},
        {"C:\\fonts.d\\romans", true},
        {" isocp.shx ", true},
        {"arial.ttf", false},
        {"C:\\fonts\\OpenSans-Light.ttf", false},
        {"", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(dxfNamesShapeFontFile(QString::fromLatin1(row.file)), row.shape) << row.file;
    // How the description was made matters, not just its name: "txt" given as a file is a shape
    // font, while the same "txt" given as a family name is not. In a font code the .shx extension
    // tells.
    EXPECT_TRUE(DXFFont::fromShapeFontFile(QStringLiteral("txt"), false, false, 12).namesShapeFont());
    EXPECT_TRUE(DXFFont::fromFontString(QStringLiteral("simplex.shx|b0"), nullptr).namesShapeFont());
    EXPECT_FALSE(DXFFont::fromDisplayName(QStringLiteral("txt"), false, false, 12).namesShapeFont())
        << "a family name without an extension is no file's";

    // The stand-in is closer to a shape font than the Helvetica-like base font: descenders a third
    // of its capitals (txt's 2 of 6 units), where the base font's reach further.
    const DXFFontServices services{nullptr, QFont(QStringLiteral("Nimbus Sans"), 12)};
    const QFont standIn = DXFFont::fromShapeFontFile(QStringLiteral("txt"), true, false, 12).font(services).value();
    EXPECT_EQ(standIn.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(standIn.bold()) << "the style's traits apply";
    const auto descentShare = [](const QFont &font) {
        const QFontMetricsF metrics(TextLayoutManager::layoutFont(font));
        return metrics.descent() / metrics.capHeight();
    };
    EXPECT_NEAR(descentShare(standIn), 1.0 / 3, 0.03);
    EXPECT_GT(descentShare(*services.baseTextFont), descentShare(standIn) + 0.05);
    // The stand-in is one face at every size: a text metres tall in a drawing in metres is laid
    // out smaller and scaled, not drawn in the base font.
    for (const double height : {0.05, 12.0, 10000.0, 30000.0}) {
        const QFont sized = DXFFont::fromShapeFontFile(QStringLiteral("txt"), false, false, height).font(services).value();
        EXPECT_EQ(sized.family(), QStringLiteral("DejaVu Sans")) << height;
    }
}

// What fontconfig itself gives for a family, asked apart from the reader.
QString fontconfigFamilyFor(const char *family)
{
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(family));
    // FcFontMatch expects a pattern that has been through both substitutions: first the configured
    // rules, where aliases such as the one for Arial are applied, then the defaults for what is
    // still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcChar8 *name = nullptr;
    QString found;
    // FcPatternGetString gives a pointer into the match and no copy, so the name is turned into a
    // QString before the match is destroyed. Without a match the result stays empty, which the
    // test below asserts against.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        found = QString::fromUtf8(reinterpret_cast<const char *>(name));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

// A style naming only a TrueType or OpenType file is drawn in that file's face, found by the
// file's name in any case and without its folder; else in the face fontconfig gives for the
// file's stem as a family (a metric-compatible face for Arial); else in the base text font. The
// Import font map is asked first, and a name it lacks is recorded for its window.
TEST(DXFFont, AStyleNamingAFontFileIsDrawnInThatFilesFace)
{
    // Which face stands in for Arial depends on the fonts and configuration of the machine, so the
    // expected family is asked for at run time and not written into the table.
    const QString arialStandIn = fontconfigFamilyFor("Arial");
    ASSERT_FALSE(arialStandIn.isEmpty());
    const struct {
        const char *file;
        QString family;
        const char *what;
    } rows[] = {
        {"DejaVuSerif.ttf", QStringLiteral("DejaVu Serif"), "an installed file"},
        {"C:\\WINDOWS\\Fonts\\DEJAVUSERIF.TTF", QStringLiteral("DejaVu Serif"), "a Windows path in capitals"},
        {"/usr/local/fonts/DejaVuSansMono.ttf", QStringLiteral("DejaVu Sans Mono"), "a path of another system"},
        {"arial.ttf", arialStandIn, "Arial, not installed"},
        {"nosuchface.otf", QStringLiteral("Nimbus Sans"), "a file whose stem names nothing: the base text font"},
    };
    // None of the first three rows expects the base font's family, so falling back to it cannot
    // pass for finding the file. If fontconfig names this same family for Arial, the height check
    // below is skipped for that row.
    const DXFFontServices services{nullptr, QFont(QStringLiteral("Nimbus Sans"), 12)};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(dxfNamesFontFile(QString::fromLatin1(row.file)));
        EXPECT_FALSE(dxfNamesShapeFontFile(QString::fromLatin1(row.file)));
        const std::optional<QFont> font = DXFFont::fromFontFile(QString::fromLatin1(row.file), false, false, 14).font(services);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->family(), row.family);
        // A face found for the file has its capitals the height (the base font is sized by the
        // text it stands in for).
        if (row.family != services.baseTextFont->family())
            EXPECT_NEAR(QFontMetricsF(TextLayoutManager::layoutFont(*font)).capHeight(), 14, 0.6);
    }
    EXPECT_FALSE(dxfNamesFontFile(QStringLiteral(".ttf"))) << "an extension alone names no file";
    EXPECT_FALSE(dxfNamesFontFile(QStringLiteral("simplex.shx")));

    // The user's Import map comes first, and records the name it lacks.
    const DXFFontServices mapped{fontMapSetWith(FontMapDirection::Import, QStringLiteral("DejaVu Sans Mono"),
                                                QStringLiteral("arial.ttf")),
                                 serifBase()};
    // Without the map this file is drawn in fontconfig's face for Arial; here the map's entry,
    // listed under the file name with its extension, decides.
    EXPECT_EQ(DXFFont::fromFontFile(QStringLiteral("arial.ttf"), false, false, 14).font(mapped)->family(),
              QStringLiteral("DejaVu Sans Mono"));
    const DXFFontServices recording{fontMapSetWith(FontMapDirection::Import, QStringLiteral("DejaVu Sans Mono"),
                                                   QStringLiteral("other.ttf")),
                                    serifBase()};
    EXPECT_EQ(DXFFont::fromFontFile(QStringLiteral("DejaVuSerif.ttf"), false, false, 14).font(recording)->family(),
              QStringLiteral("DejaVu Serif"));
    // As with the shape fonts, this is a copy of the map and must be taken after the lookup that
    // adds to it.
    const std::optional<CLVFontMap> map = recording.fontMapSet->fontMapWithFileType(FileTypeCode::DXF, FontMapDirection::Import);
    ASSERT_TRUE(map);
    // The file was found and drawn in its own face, and its name is recorded all the same,
    // extension included.
    EXPECT_NE(map->fontMapRecordWithMappedName(QStringLiteral("DejaVuSerif.ttf")), nullptr);

    // Read from a STYLE record: group 3 alone, no family in the extended data.
    DXFPairArena arena;
    const DXFPairList pairs = stylePairs(
        arena, QStringLiteral("0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nSerif\n70\n0\n40\n0\n41\n1\n3\ndejavuserif.ttf\n0\nENDTAB\n"));
    std::size_t at = 0;
    DXFStyleTable table(pairs, &at, arena);
    auto *record = dynamic_cast<DXFFontStyleRecord *>(table.styleRecordWithName(QStringLiteral("Serif")));
    ASSERT_NE(record, nullptr);
    TextRunAttributes attributes;
    // These services have Nimbus Sans as base font, so the serif family expected below can only
    // have come from the file name in group 3.
    record->loadAttributes(attributes, 14, services);
    ASSERT_TRUE(attributes.font);
    EXPECT_EQ(attributes.font->family(), QStringLiteral("DejaVu Serif"));
}

AttributedText textIn(const QString &family)
{
    AttributedText text;
    text.text = QStringLiteral("text");
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(family, 10);
    // The run covers the four characters of "text"; change the two together.
    text.runs.push_back({0, 4, attributes});
    return text;
}

TEST(DXFStyleTable, TheMostCommonFamilyOfAtMostTen)
{
    // An empty family here stands for a text without runs. Of Times, Helvetica and two empty
    // texts, Times counts 1 and Helvetica 1 + 2 = 3, so Helvetica is expected; were the empty
    // texts skipped, the tie would go to Times.
    const auto familyOf = [](const std::vector<QString> &families) -> QString {
        std::vector<AttributedText> texts;
        for (const QString &family : families)
            texts.push_back(family.isEmpty() ? AttributedText{} : textIn(family));
        const auto attributes = mostCommonFontAttributes(texts);
        return attributes ? attributes->font->family() : QString();
    };
    EXPECT_EQ(familyOf({QStringLiteral("Helvetica"), QStringLiteral("Helvetica"), QStringLiteral("Times")}),
              QStringLiteral("Helvetica"));
    // With one text each the counts are equal, and the family met first wins.
    EXPECT_EQ(familyOf({QStringLiteral("Times"), QStringLiteral("Helvetica")}), QStringLiteral("Times"));
    // An empty text counts again for the text before it.
    EXPECT_EQ(familyOf({QStringLiteral("Times"), QStringLiteral("Helvetica"), QString(), QString()}),
              QStringLiteral("Helvetica"));
    // Ten families fill the places with one text each. The eleventh has three texts, more than any
    // of them, but comes too late to be counted, so the first of the tied ten is the answer.
    std::vector<QString> eleven;
    for (int i = 0; i < 10; ++i)
        eleven.push_back(QStringLiteral("Family %1").arg(i));
    for (int i = 0; i < 3; ++i)
        eleven.push_back(QStringLiteral("The Eleventh"));
    EXPECT_EQ(familyOf(eleven), QStringLiteral("Family 0")) << "a family beyond the tenth is not counted";
    EXPECT_EQ(familyOf({}), QString());
}

TEST(DXFStyleTable, ExportRebuildsTheTable)
{
    StyleTable styles("0\nTABLE\n2\nSTYLE\n5\n3\n70\n2\n0\nSTYLE\n2\nStandard\n70\n0\n0\nSTYLE\n2\nAnnotative\n70\n0\n0\nENDTAB\n");
    const DXFFontServices services{nullptr, serifBase()};
    // The first list is for the Standard style, where DejaVu Sans leads two to one. The second,
    // empty here, is for the Annotative style.
    styles.table->setStandardFontsForTexts({textIn(QStringLiteral("DejaVu Sans")), textIn(QStringLiteral("DejaVu Sans")),
                                            textIn(QStringLiteral("DejaVu Serif"))},
                                           {}, nullptr, services);
    ASSERT_TRUE(styles.record("Standard")->dxfFont());
    EXPECT_EQ(styles.record("Standard")->dxfFont()->dxfFontName(), QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(styles.record("Annotative")->dxfFont());
    EXPECT_EQ(styles.record("Annotative")->dxfFont()->dxfFontName(), QStringLiteral("DejaVu Serif"))
        << "no annotative text gives the base text font";

    TextRunAttributes bold;
    bold.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    bold.font->setBold(true);
    // Standard already has DejaVu Sans, but not bold, so it does not match and a record is added
    // with a generated name.
    DXFFontStyleRecord *first = styles.table->dxfStyleRecordWithNSAttributes(bold, services);
    // The pattern fixes the prefix and the four digits but captures the number, so the test does
    // not depend on where the numbering starts; the next added record is then checked against it.
    const QRegularExpression named(QStringLiteral("^Velloran_Style_(\\d{4})$"));
    const QRegularExpressionMatch match = named.match(first->nameStyleRecord());
    ASSERT_TRUE(match.hasMatch()) << first->nameStyleRecord().toStdString();
    // 10.3 is 3 % above 10, so the same record is returned and no second one is added.
    bold.font->setPointSizeF(10.3);
    EXPECT_EQ(styles.table->dxfStyleRecordWithNSAttributes(bold, services), first) << "sizes within 5 % share a record";
    // The Annotative record has this family too, but upright, so the italic font needs a record of
    // its own, numbered one higher: 0007 would be followed by 0008.
    TextRunAttributes serif;
    serif.font = QFont(QStringLiteral("DejaVu Serif"), 10);
    serif.font->setItalic(true);
    DXFFontStyleRecord *second = styles.table->dxfStyleRecordWithNSAttributes(serif, services);
    EXPECT_EQ(second->nameStyleRecord(), QString::asprintf("Velloran_Style_%04d", match.captured(1).toInt() + 1));

    styles.table->exportDXFStylesWithdxfExportRevision(kDXFRevision2010);
    const DXFPairList &written = styles.table->linePairsTable();
    EXPECT_TRUE(hasCode(written, 330));
    EXPECT_TRUE(hasCode(written, 1071));
    // The record is found by its name in group 2, wherever the export has put it; the assertion
    // stops the test if the name is not there.
    const std::size_t added = test::dxfPairIndex(written, 2, first->nameStyleRecord().toLatin1().constData());
    ASSERT_LT(added, written.size());
    const std::vector<QString> lines = pairLines(DXFPairList(written.begin() + std::ptrdiff_t(added), written.begin() + std::ptrdiff_t(added) + 11));
    // The pairs are compared in the order written. The family stands in both 1000 and 3, and 1071
    // holds 33554432, the bold bit without the italic one.
    EXPECT_EQ(lines, (std::vector<QString>{QStringLiteral("2 ") + first->nameStyleRecord(), QStringLiteral("70 0"),
                                           QStringLiteral("40 0"), QStringLiteral("41 0"), QStringLiteral("42 0"),
                                           QStringLiteral("50 0"), QStringLiteral("71 0"), QStringLiteral("4 "),
                                           QStringLiteral("1000 DejaVu Sans"), QStringLiteral("3 DejaVu Sans"),
                                           QStringLiteral("1071 33554432")}));
    // The table is written again for the older revision, which has neither the 330 owner handles
    // nor the 1071 extended data. The pairs are fetched afresh from here on.
    styles.table->exportDXFStylesWithdxfExportRevision(kDXFRevisionR12);
    EXPECT_FALSE(hasCode(styles.table->linePairsTable(), 330));
    EXPECT_FALSE(hasCode(styles.table->linePairsTable(), 1071));
    EXPECT_EQ(pairLines(DXFPairList(styles.table->linePairsTable().begin(), styles.table->linePairsTable().begin() + 5)),
              (std::vector<QString>{QStringLiteral("0 TABLE"), QStringLiteral("2 STYLE"), QStringLiteral("5 3"),
                                    QStringLiteral("100 AcDbSymbolTable"), QStringLiteral("70 2")}));
}

TEST(DXFStyleTable, TheExactAnnotativeNameIsSearchedOnExport)
{
    StyleTable styles("0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nannotative\n70\n0\n0\nENDTAB\n");
    // Export looks for the name "Annotative" exactly, so the lower-case record gets no font
    // although a text is given for it. The helper below, which ignores case, still finds the
    // record, so what is tested is the missing font.
    styles.table->setStandardFontsForTexts({}, {textIn(QStringLiteral("DejaVu Sans"))}, nullptr, {nullptr, serifBase()});
    EXPECT_FALSE(styles.record("annotative")->dxfFont());
}

TEST(DXFSymbolAndViewportTables, RecordsAreReadAndKept)
{
    DXFPairArena arena;
    const DXFPairList symbols = stylePairs(
        arena, QStringLiteral("0\nTABLE\n2\nBLOCK_RECORD\n5\n1\n70\n2\n0\nBLOCK_RECORD\n5\n1F\n2\n_ArchTick\n"
                              "0\nBLOCK_RECORD\n5\n20\n2\nfirst\n2\nsecond\n0\nOTHER\n5\n21\n2\nlost\n0\nENDTAB\n"));
    std::size_t at = 0;
    DXFSymbolTable table(symbols, &at, arena);
    EXPECT_EQ(table.symbolTableHandle(), 1u);
    ASSERT_EQ(table.symbolRecords().size(), 2u) << "reading ends at the first record that is no BLOCK_RECORD";
    // Handles are hexadecimal here too: "1F" in the text is 0x1F, or 31.
    EXPECT_EQ(table.symbolRecordWithHandle(0x1F)->symbolBlockName(), QStringLiteral("_ArchTick"));
    // Group 2 appears twice in this record and the later value replaces the earlier one. The
    // record with handle 21 comes after OTHER, where reading has ended, so looking it up gives
    // null.
    EXPECT_EQ(table.symbolRecordWithHandle(0x20)->symbolBlockName(), QStringLiteral("second"));
    EXPECT_EQ(table.symbolRecordWithHandle(0x21), nullptr);

    const DXFPairList vports = stylePairs(
        arena, QStringLiteral("0\nTABLE\n2\nVPORT\n70\n1\n0\nVPORT\n2\n*ACTIVE\n10\n0.0\n20\n0.5\n12\n3.0\n22\n4.0\n0\nENDTAB\n"));
    // The first table was given the address of this position, so it is set back to the start for
    // the new list of pairs.
    at = 0;
    DXFVPortTable vportTable(vports, &at, arena);
    // This has to be an assertion that ends the test, because front() on an empty list is
    // undefined.
    ASSERT_EQ(vportTable.dxfVPorts().size(), 1u);
    const DXFVPort &vport = *vportTable.dxfVPorts().front();
    EXPECT_EQ(vport.nameVPort(), QStringLiteral("*ACTIVE"));
    EXPECT_EQ(vport.centerVPort(), (Point{3, 4}));
    // A bit is set because its group was read, whatever the value: group 10 holds 0.0 and still
    // sets kLowerLeftX. Groups 10 and 20 give the lower left bits, 12 and 22 the centre bits and 2
    // the name bit, and the exact comparison shows that absent groups set none.
    EXPECT_EQ(vport.presentVPort(), DXFVPort::kLowerLeftX | DXFVPort::kLowerLeftY | DXFVPort::kCenterX |
                                        DXFVPort::kCenterY | DXFVPort::kName);
}

} // namespace
} // namespace velloran
