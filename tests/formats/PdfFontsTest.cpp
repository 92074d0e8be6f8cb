// PDF fonts: names resolved through their five candidates against the installed fonts (and the
// import font map), the simple-font fallback that records a missing name once, named encodings,
// composite fonts, and ToUnicode CMaps read into the code table (codespaces, bfchar with 4- and
// 8-digit destinations, ranges kept to 16 bits, reversed ranges, CR LF lines, later lines winning).
#include "PdfCaptureTestScanner.h"

#include "formats/pdf/PdfFonts.h"
#include "formats/pdf/PdfTextShowing.h"
#include "formats/pdf/PdfToUnicode.h"
#include "model/archive/CLVFontMap.h"
#include "text/attributes/TextFontManager.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "support/FakeViewHost.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::CaptureRig;

QString decoded(const CLVPDFCaptureState &state, QByteArrayView bytes)
{
    const std::optional<AttributedText> text = state.attributedText(bytes);
    return text ? text->text : QStringLiteral("<none>");
}

// A font resource "/F1" of the dictionary, with the ToUnicode stream when given.
QByteArray fontResources(CaptureRig &rig, const QByteArray &dictionary, const QByteArray &toUnicode = {})
{
    QByteArray font = dictionary;
    if (!toUnicode.isEmpty()) {
        const PdfObject cmap = rig.stream("<< /Length " + QByteArray::number(toUnicode.size()) + " >>", toUnicode);
        font.chop(2);
        font += " /ToUnicode " + CaptureRig::ref(cmap) + " >>";
    }
    return "<< /Font << /F1 " + font + " >> >>";
}

// A font map set whose PDF Import map holds the one record.
std::shared_ptr<CLVFontMapSet> pdfImportMaps(const CLVFontMapRecord &record)
{
    auto maps = std::make_shared<CLVFontMapSet>();
    CLVFontMap map;
    map.setFileTypeFontMap(FileTypeCode::PDF);
    map.setDirectionFontMap(std::int32_t(FontMapDirection::Import));
    map.fontMapRecords().push_back(record);
    maps->addFontMap(map);
    return maps;
}

QByteArray cmapText(const QByteArray &codespace, const QByteArray &blocks)
{
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n1 begincodespacerange\n" + codespace
           + "\nendcodespacerange\n" + blocks + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

TEST(PdfFonts, candidatesInTheirOrder)
{
    struct Case {
        const char *name;
        std::optional<QString> trimmed, comma, dash, identity;
    } cases[] = {
        {"Helv", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"ABCDEF+DejaVuSans-Bold", QStringLiteral("DejaVuSans-Bold"), std::nullopt, QStringLiteral("DejaVuSans"), std::nullopt},
        // A name without a subset tag is cut at its separators whole.
        {"Arial,Bold", QStringLiteral("Arial,Bold"), QStringLiteral("Arial"), std::nullopt, std::nullopt},
        {"DejaVuSans-Light", QStringLiteral("DejaVuSans-Light"), std::nullopt, QStringLiteral("DejaVuSans"), std::nullopt},
        {"ABCDEF+MS-Mincho-Identity-H", QStringLiteral("MS-Mincho-Identity-H"), std::nullopt, QStringLiteral("MS"),
         QStringLiteral("MS-Mincho")},
        {"ABCDEF+,Bold", QStringLiteral(",Bold"), QStringLiteral("Bold"), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const PdfFontCandidates candidates = pdfFontCandidates(QString::fromLatin1(c.name));
        EXPECT_EQ(candidates.trimmed, c.trimmed) << c.name;
        EXPECT_EQ(candidates.beforeComma, c.comma) << c.name;
        EXPECT_EQ(candidates.beforeDash, c.dash) << c.name;
        EXPECT_EQ(candidates.beforeIdentity, c.identity) << c.name;
    }
    // The fifth candidate is tried when the full name, the trimmed name and the dash's part are
    // not installed.
    const auto onlyMincho = [](const QString &name) { return name == QStringLiteral("MS-Mincho"); };
    const auto found = pdfInstalledFontCandidate(pdfFontCandidates(QStringLiteral("ABCDEF+MS-Mincho-Identity-H")), onlyMincho);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, QStringLiteral("MS-Mincho"));
    EXPECT_EQ(found->step, 4);
}

TEST(PdfFonts, subsetNameFoundThroughTheSecondCandidate)
{
    ASSERT_TRUE(pdfFontNameIsInstalled(QStringLiteral("DejaVuSans-Bold"))) << "fonts-dejavu is needed";
    EXPECT_FALSE(pdfFontNameIsInstalled(QStringLiteral("ABCDEF+DejaVuSans-Bold")));
    CaptureRig rig;
    const QByteArray resources =
        fontResources(rig, "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+DejaVuSans-Bold >>");
    rig.run("BT /F1 14 Tf ET", resources);
    const QFont &font = rig.state().fontCaptureState();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.styleName(), QStringLiteral("Bold"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 14.0);
    EXPECT_TRUE(rig.context->captureMissingFonts().isEmpty());
}

TEST(PdfFonts, namesStateTheirFamilyWeightAndSlant)
{
    struct Row {
        const char *name;
        const char *family;
        bool bold;
        bool italic;
    };
    const Row rows[] = {
        {"Arial-BoldMT", "Arial", true, false},
        {"Helvetica-Oblique", "Helvetica", false, true},
        {"TimesNewRomanPS-BoldItalicMT", "Times New Roman", true, true},
        {"ABCDEF+NimbusRomNo9L-MediItal", "Nimbus Roman No9 L", true, true},
        {"NimbusSanL-Regu", "Nimbus Sans L", false, false},
        {"Verdana,Bold", "Verdana", true, false},
        {"MinionPro-It", "Minion Pro", false, true},
        {"ArialMT", "Arial", false, false},
        // Only a small ASCII letter before a capital parts words: a run of capitals stays whole,
        // and so do letters outside ASCII.
        {"ITCAvantGarde-Demi", "ITCAvant Garde", true, false},
        {"DejaVuSansMono", "Deja Vu Sans Mono", false, false},
        {"\xc9t\xe9Gras", "\xc9t\xe9Gras", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pdfFontFamilyPart(QString::fromLatin1(row.name)), QString::fromLatin1(row.family));
        const PdfFontNameStyle style = pdfFontNameStyle(QString::fromLatin1(row.name));
        EXPECT_EQ(style.bold, row.bold);
        EXPECT_EQ(style.italic, row.italic);
    }
}

TEST(PdfFonts, fontsNotInstalledUnderTheirNamesAreFoundThroughFontconfigsAliases)
{
    ASSERT_TRUE(pdfFontNameIsInstalled(QStringLiteral("Nimbus Sans"))) << "fonts-urw-base35 is needed";
    struct Row {
        const char *name;
        const char *family;  // empty: missing, the previous font kept and the name recorded
        bool bold;
        bool italic;
    };
    const Row rows[] = {
        {"NimbusSanL-Bold", "Nimbus Sans", true, false},
        {"ABCDEF+NimbusRomNo9L-Regu", "Nimbus Roman", false, false},
        {"Helvetica-Oblique", "Nimbus Sans", false, true},
        {"EYGFNQ+Helvetica-Bold", "Nimbus Sans", true, false},
        {"Times-BoldItalic", "Nimbus Roman", true, true},
        {"Courier", "Nimbus Mono PS", false, false},
        {"Arial-BoldMT", "Nimbus Sans", true, false},
        {"Frobozz-Bold", "", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PdfCaptureSettings settings;
        settings.baseFont = QFont(QStringLiteral("DejaVu Serif"), 12);
        CaptureRig rig(settings);
        rig.run("BT /F1 10 Tf ET", fontResources(rig, "<< /Type /Font /Subtype /Type1 /BaseFont /" + QByteArray(row.name) + " >>"));
        const QFont &font = rig.state().fontCaptureState();
        if (!*row.family) {
            EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
            EXPECT_EQ(rig.context->captureMissingFonts().size(), 1);
            continue;
        }
        EXPECT_EQ(font.family(), QString::fromLatin1(row.family));
        EXPECT_EQ((textFontTraits(font) & kTextFontTraitBold) != 0, row.bold);
        EXPECT_EQ((textFontTraits(font) & kTextFontTraitItalic) != 0, row.italic);
        EXPECT_TRUE(rig.context->captureMissingFonts().isEmpty());
    }
}

TEST(PdfFonts, missingSimpleFontAsksTheMapAndIsRecordedOnce)
{
    PdfCaptureSettings settings;
    settings.baseFont = QFont(QStringLiteral("DejaVu Serif"), 12);
    CLVFontMapRecord record;
    record.mappedNameFontMap = QStringLiteral("Frobozz,Bold");
    record.useEmbeddedGlyphs = true;
    const std::shared_ptr<CLVFontMapSet> maps = pdfImportMaps(record);
    settings.fontMapSet = maps;
    CaptureRig rig(settings);
    const QByteArray resources = fontResources(rig, "<< /Type /Font /Subtype /TrueType /BaseFont /Frobozz,Bold >>");
    rig.run("BT /F1 10 Tf ET BT /F1 11 Tf ET", resources);
    // ",Bold", the second candidate, is no font: the map is asked for the whole name, has a record
    // without a system font, and the previous font stays at the new size.
    EXPECT_EQ(rig.context->captureMissingFonts(), QStringList{QStringLiteral("Frobozz,Bold")});
    EXPECT_EQ(rig.state().fontCaptureState().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(rig.state().fontCaptureState().pointSizeF(), 11.0);
    const std::optional<CLVFontMap> after = maps->fontMapWithFileType(FileTypeCode::PDF, FontMapDirection::Import);
    ASSERT_TRUE(after);
    const CLVFontMapRecord *kept = after->fontMapRecordWithMappedName(QStringLiteral("Frobozz,Bold"));
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->useEmbeddedGlyphs);
    // The subset tag is not part of the recorded name.
    EXPECT_EQ(pdfFontMapKey(QStringLiteral("XYZABC+Frutiger")), QStringLiteral("Frutiger"));
    EXPECT_EQ(pdfFontMapKey(QStringLiteral("Frutiger-Roman")), QStringLiteral("Frutiger-Roman"));
}

TEST(PdfFonts, theImportMapIsAskedOnceACandidateIsInstalled)
{
    // The map puts DejaVu Serif, with the Symbol character map, in the place of the subset's
    // trimmed name; a name no candidate of which is installed is not looked up there this way.
    PdfCaptureSettings settings;
    CLVFontMapRecord record;
    record.osxNameFontMap = QStringLiteral("DejaVu Serif");
    record.mappedNameFontMap = QStringLiteral("DejaVuSans-Bold");
    record.characterMapName = QStringLiteral("Symbol");
    record.useEmbeddedGlyphs = false;
    settings.fontMapSet = pdfImportMaps(record);
    CaptureRig rig(settings);
    rig.run("BT /F1 9 Tf ET", fontResources(rig, "<< /Subtype /TrueType /BaseFont /ABCDEF+DejaVuSans-Bold >>"));
    EXPECT_EQ(rig.state().fontCaptureState().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(rig.state().fontCaptureState().pointSizeF(), 9.0);
    EXPECT_EQ(rig.state().charMapName(), QStringLiteral("Symbol"));
    EXPECT_EQ(decoded(rig.state(), "a"), QString::fromUtf8("α"));
}

// The window's controller as the conversion reaches it through the document.
class MissingFontWindow : public test::FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    void warnSomeFontsNotFound(const QStringList &fontNames) override { reports.push_back(fontNames); }
    std::vector<QStringList> reports;
};

TEST(PdfFonts, missingFontsAreReportedOnTheWindowOnce)
{
    auto document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    MissingFontWindow window(document.get(), &view);
    document->setGraphicController(&window);
    auto pdf = PdfDocument::empty();
    PdfCaptureContext context(*pdf, document.get(), {});
    reportPdfMissingFonts(context);
    EXPECT_TRUE(window.reports.empty()) << "nothing missing, nothing shown";
    context.captureMissingFonts() << QStringLiteral("Frutiger") << QStringLiteral("Arial,Bold");
    reportPdfMissingFonts(context);
    ASSERT_EQ(window.reports.size(), 1u);
    EXPECT_EQ(window.reports[0], (QStringList{QStringLiteral("Frutiger"), QStringLiteral("Arial,Bold")}));
    document->setGraphicController(nullptr);
}

TEST(PdfFonts, namedEncodingsDecodeAndDropTheCMap)
{
    CaptureRig rig;
    const QByteArray cmap = cmapText("<00> <FF>", "1 beginbfchar\n<41> <0058>\nendbfchar\n");
    const QByteArray resources = "<< /Font << /F1 " + QByteArray("<< /Subtype /TrueType /BaseFont /DejaVuSans /ToUnicode ")
                                 + CaptureRig::ref(rig.stream("<< /Length " + QByteArray::number(cmap.size()) + " >>", cmap))
                                 + " >> /F2 << /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /winansiencoding >> >> >>";
    rig.run("BT /F1 12 Tf ET", resources);
    EXPECT_EQ(rig.state().bytesPerCMapChar(), 1u);
    EXPECT_EQ(decoded(rig.state(), "AB"), QStringLiteral("XB"));
    rig.run("BT /F2 12 Tf ET", resources);
    EXPECT_FALSE(rig.state().cMapEncodingTable());
    EXPECT_EQ(rig.state().stringEncodingCaptureState(), 12u);
    EXPECT_EQ(decoded(rig.state(), "\x80" "A"), QString::fromUtf8("€A"));
    EXPECT_EQ(pdfNamedEncoding("MacRomanEncoding"), 30u);
    EXPECT_EQ(pdfNamedEncoding("ShiftJISStringEncoding"), 8u);
    EXPECT_FALSE(pdfNamedEncoding("StandardEncoding"));
}

TEST(PdfFonts, characterMapsDecodeByteByByte)
{
    CaptureRig rig;
    // The font map's character map: Symbol's "a" is alpha; a map of no such name keeps the bytes.
    rig.state().setCharMapName(QStringLiteral("Symbol"));
    EXPECT_EQ(decoded(rig.state(), "ab"), QString::fromUtf8("αβ"));
    rig.state().setCharMapName(QStringLiteral("No Such Map"));
    EXPECT_EQ(decoded(rig.state(), "ab"), QStringLiteral("ab"));
    // Without a map and a table: the string encoding (Mac OS Roman by default).
    rig.state().setCharMapName(std::nullopt);
    EXPECT_EQ(decoded(rig.state(), "\x8a"), QString::fromUtf8("ä"));
    EXPECT_FALSE(rig.state().attributedText(""));
}

TEST(PdfFonts, compositeFonts)
{
    CaptureRig rig;
    const QByteArray cmap = cmapText("<0000> <FFFF>", "2 beginbfchar\n<0024> <0041>\n<0102> <D835DC9C>\nendbfchar\n");
    const QByteArray withCMap = fontResources(rig, "<< /Subtype /Type0 /BaseFont /ABCDEF+DejaVuSans /Encoding /Identity-H >>", cmap);
    rig.run("BT /F1 12 Tf ET", withCMap);
    EXPECT_EQ(rig.state().bytesPerCMapChar(), 2u);
    // Pairs high byte first; the eight-digit destination is a surrogate pair; an odd byte is left.
    EXPECT_EQ(decoded(rig.state(), QByteArray("\x00\x24\x01\x02\x00", 5)), QString::fromUtf8("A𝒜"));
    EXPECT_EQ(rig.state().fontCaptureState().family(), QStringLiteral("DejaVu Sans"));

    // Without a ToUnicode CMap and without a descriptor of its own: Shift JIS, and the earlier
    // font's table no longer applies to these codes.
    const QByteArray bare = fontResources(rig, "<< /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H"
                                               " /DescendantFonts [<< /Subtype /CIDFontType2 /BaseFont /DejaVuSans >>] >>");
    rig.run("BT /F1 12 Tf ET", bare);
    EXPECT_EQ(rig.state().stringEncodingCaptureState(), 8u);
    EXPECT_FALSE(rig.state().cMapEncodingTable());
    EXPECT_EQ(decoded(rig.state(), "AB"), QStringLiteral("AB"));
}

TEST(PdfFonts, fontsThatAreNotThere)
{
    PdfCaptureSettings settings;
    settings.baseFont = QFont(QStringLiteral("DejaVu Sans"), 12);
    CaptureRig rig(settings);
    // A name not in the resources, a font without a subtype (the font stays at the new size), a
    // simple font without a base name.
    const QByteArray resources = "<< /Font << /F1 << /BaseFont /DejaVuSerif >> /F2 << /Subtype /TrueType >> >> >>";
    rig.run("BT /Nope 30 Tf ET", resources);
    EXPECT_DOUBLE_EQ(rig.state().fontCaptureState().pointSizeF(), 12.0);
    rig.run("BT /F1 20 Tf ET", resources);
    EXPECT_EQ(rig.state().fontCaptureState().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(rig.state().fontCaptureState().pointSizeF(), 20.0);
    rig.run("BT /F2 -8 Tf ET", resources);
    EXPECT_DOUBLE_EQ(rig.state().fontCaptureState().pointSizeF(), 8.0);
    EXPECT_TRUE(rig.context->captureMissingFonts().isEmpty());
}

std::vector<std::uint32_t> tableOf(const QByteArray &text, unsigned *bytesPerChar = nullptr)
{
    const std::optional<PdfToUnicodeCMap> cmap = parsePdfToUnicodeCMap(text);
    if (!cmap)
        return {};
    if (bytesPerChar)
        *bytesPerChar = cmap->bytesPerChar;
    return pdfToUnicodeTableWithLines(cmap->lines).entries;
}

TEST(PdfToUnicode, codespacesAndMappings)
{
    unsigned width = 0;
    std::vector<std::uint32_t> table = tableOf(cmapText("<00> <FF>", "1 beginbfchar\n<41> <0042>\nendbfchar\n"), &width);
    ASSERT_EQ(table.size(), kPdfCMapTableSize);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(table[0x41], 0x42u);
    EXPECT_EQ(table[0x43], 0x43u);  // unnamed codes keep their own value
    (void)tableOf(cmapText("<0000> <FFFF>", "1 beginbfchar\n<41> <0042>\nendbfchar\n"), &width);
    EXPECT_EQ(width, 2u);
    // Two ranges, or a four-digit 00FF, are two bytes wide.
    (void)tableOf(cmapText("<00> <7F>\n<80> <FF>", "1 beginbfchar\n<41> <0042>\nendbfchar\n"), &width);
    EXPECT_EQ(width, 2u);
    (void)tableOf(cmapText("<0000> <00FF>", "1 beginbfchar\n<41> <0042>\nendbfchar\n"), &width);
    EXPECT_EQ(width, 2u);

    const QByteArray ranges = cmapText("<0000> <FFFF>",
                                       "3 beginbfrange\n<0010> <0012> <0061>\n<0030> <0031> <FFFF>\n"
                                       "<0050> <0040> <0061>\nendbfrange\n"
                                       "1 beginbfrange\n<0060> <0062> [<0041> <0042> <0043>]\nendbfrange\n"
                                       "2 beginbfchar\n<0011> <0078>\n<0070> <00660069>\nendbfchar\n");
    const std::optional<PdfToUnicodeCMap> cmap = parsePdfToUnicodeCMap(ranges);
    ASSERT_TRUE(cmap);
    const PdfToUnicodeTable built = pdfToUnicodeTableWithLines(cmap->lines);
    EXPECT_EQ(built.entries[0x10], 0x61u);
    EXPECT_EQ(built.entries[0x11], 0x78u);  // the later bfchar line wins
    EXPECT_EQ(built.entries[0x12], 0x63u);
    EXPECT_EQ(built.entries[0x30], 0xFFFFu);
    EXPECT_EQ(built.entries[0x31], 0x0000u);  // kept to 16 bits
    for (std::uint32_t code = 0x40; code <= 0x50; ++code)
        EXPECT_EQ(built.entries[code], code);  // a reversed range maps nothing
    // A list of destinations maps the range's codes one by one (our own export writes them).
    EXPECT_EQ(built.entries[0x60], 0x41u);
    EXPECT_EQ(built.entries[0x62], 0x43u);
    ASSERT_EQ(built.extension.size(), 1u);
    EXPECT_EQ(built.entries[0x70], 1u << 16);
    EXPECT_EQ(built.extension[0], QStringLiteral("fi"));
    EXPECT_EQ(decodeWithPdfToUnicodeTable(QByteArray("\x00\x70\x00\x10", 4), 2, built.entries, &built.extension),
              QStringLiteral("fia"));
}

TEST(PdfToUnicode, carriageReturnsParseAsLineFeeds)
{
    const QByteArray lf = cmapText("<00> <FF>", "2 beginbfchar\n<41> <0042>\n<42> <0043>\nendbfchar\n");
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    unsigned width = 0;
    const std::vector<std::uint32_t> table = tableOf(crlf, &width);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(table, tableOf(lf));
    EXPECT_EQ(table[0x42], 0x43u);
}

TEST(PdfToUnicode, refusedAndDamaged)
{
    // Too short, not UTF-8, without a codespace, a codespace with a damaged last token, no mappings.
    EXPECT_FALSE(parsePdfToUnicodeCMap("begincmap"));
    EXPECT_FALSE(parsePdfToUnicodeCMap(cmapText("<00> <FF>", "1 beginbfchar\n<41> <0042>\nendbfchar\n") + "\xff\xfe"));
    EXPECT_FALSE(parsePdfToUnicodeCMap("1 beginbfchar\n<41> <0042>\nendbfchar\nand some more text to be long enough"));
    EXPECT_FALSE(parsePdfToUnicodeCMap(cmapText("<00> <FG>", "1 beginbfchar\n<41> <0042>\nendbfchar\n")));
    EXPECT_FALSE(parsePdfToUnicodeCMap(cmapText("<00> <FF>", "")));
    // A damaged token ends the walk after its block; a five-digit token keeps its whole group.
    const std::optional<PdfToUnicodeCMap> cmap = parsePdfToUnicodeCMap(
        cmapText("<0000> <FFFF>", "2 beginbfchar\n<0041> <00Z2>\n<0042> <00430044zz>\nendbfchar\n"
                                  "1 beginbfchar\n<0043> <0045>\nendbfchar\n"));
    ASSERT_TRUE(cmap);
    const PdfToUnicodeTable built = pdfToUnicodeTableWithLines(cmap->lines);
    EXPECT_EQ(built.entries[0x41], 0x41u);
    ASSERT_EQ(built.extension.size(), 1u);
    EXPECT_EQ(built.extension[0], QStringLiteral("CD"));
    EXPECT_EQ(built.entries[0x43], 0x43u);
    // Tokens: "<" among the last two characters opens none; a one-digit token ends the line.
    const PdfCMapBlock block = parsePdfCMapBlock(u"beginbfchar\n<41> <0042> <\n<4> <0042>\n<43>  <0044>\nendbfchar",
                                                 u"beginbfchar", u"endbfchar", 0);
    ASSERT_TRUE(block.found);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_EQ(block.lines[0].tokens.size(), 2u);
    EXPECT_EQ(block.lines[1].tokens[0].values, std::vector<std::uint16_t>{0x43});
}

TEST(PdfToUnicode, rangesOverEveryCodeLineAfterLineStop)
{
    // 200 lines each mapping every code: the first 64 are read, the rest cost nothing.
    QByteArray ranges;
    for (int line = 0; line < 200; ++line)
        ranges += "<0000> <FFFF> <" + QByteArray::number(line, 16).rightJustified(4, '0') + ">\n";
    const std::optional<PdfToUnicodeCMap> cmap =
        parsePdfToUnicodeCMap(cmapText("<0000> <FFFF>", "200 beginbfrange\n" + ranges + "endbfrange\n"));
    ASSERT_TRUE(cmap);
    EXPECT_EQ(cmap->lines.size(), 200u);
    EXPECT_EQ(pdfToUnicodeTableWithLines(cmap->lines).entries[0], 63u);
}

TEST(PdfToUnicode, aStreamTooShortBuildsNoTable)
{
    CaptureRig rig;
    rig.run("BT /F1 12 Tf ET", fontResources(rig, "<< /Subtype /TrueType /BaseFont /DejaVuSans >>", "begincmap x"));
    EXPECT_FALSE(rig.state().cMapEncodingTable());
    EXPECT_EQ(rig.state().bytesPerCMapChar(), 2u);
}

} // namespace
} // namespace velloran
