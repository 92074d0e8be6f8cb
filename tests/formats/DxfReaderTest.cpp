// The DXF reader: line ends, the line limits and their messages, the text encodings and code
// pages, files without "EOF" or sections, the memory bound, and the sections and header it
// builds, written back in the writer's two passes.
#include "formats/dxf/DXFDictionaryObject.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/DXFLinePairBase.h"
#include "formats/dxf/DXFObjectSection.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "formats/dxf/tables/DXFTablesSection.h"
#include "foundation/CLVUnits.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace velloran {
namespace {

QByteArray fixture(const char *name)
{
    QFile file(test::testDataPath(QStringLiteral("dxf/") + QLatin1StringView(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray dxfText(std::initializer_list<std::pair<int, const char *>> rows, const char *lineEnd = "\n")
{
    QByteArray out;
    for (const auto &[code, value] : rows) {
        out += QByteArray::number(code) + lineEnd;
        out += QByteArray(value) + lineEnd;
    }
    return out;
}

std::unique_ptr<DXFDrawing> readOK(const QByteArray &data, const DXFReadOptions &options = {})
{
    CLVError error;
    std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(data, 0, &error, kDXFRevision2010, options);
    EXPECT_TRUE(drawing) << error.recoverySuggestion().toStdString();
    return drawing;
}

CLVError readFailure(const QByteArray &data, const DXFReadOptions &options = {})
{
    CLVError error;
    EXPECT_FALSE(DXFDrawing::read(data, 0, &error, kDXFRevision2010, options));
    return error;
}

// The names of a layer table's records (the text of code 2 after each "0 LAYER").
QStringList layerNames(const DXFDrawing &drawing)
{
    QStringList names;
    const DXFTablesSection *tables = drawing.dxfTables();
    if (!tables || !tables->tableOfKind(DXFTableKind::Layers))
        return names;
    const DXFPairList &pairs = tables->tableOfKind(DXFTableKind::Layers)->linePairsTable();
    bool inRecord = false;
    for (const DXFLinePair *pair : pairs) {
        if (pair->codeLinePair() == 0)
            inRecord = pair->stringLinePair() == QStringLiteral("LAYER");
        else if (inRecord && pair->codeLinePair() == 2) {
            names.append(pair->stringLinePair());
            inRecord = false;
        }
    }
    return names;
}

} // namespace

TEST(DxfReader, LineEndsOfEveryKindGiveTheSamePairs)
{
    const QByteArray lf = fixture("empty-r2000.dxf");
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    const std::unique_ptr<DXFDrawing> a = readOK(lf);
    for (const QByteArray &other : {crlf, cr}) {
        const std::unique_ptr<DXFDrawing> b = readOK(other);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->linePairs().size(), b->linePairs().size());
        for (std::size_t i = 0; i < a->linePairs().size(); ++i) {
            EXPECT_EQ(a->linePairs()[i]->codeLinePair(), b->linePairs()[i]->codeLinePair());
            EXPECT_EQ(a->linePairs()[i]->stringLinePair(), b->linePairs()[i]->stringLinePair());
            EXPECT_EQ(a->linePairs()[i]->lengthLinePair(), b->linePairs()[i]->lengthLinePair());
        }
        EXPECT_EQ(a->sections().size(), b->sections().size());
    }
    EXPECT_EQ(a->sections().size(), 7u);
    EXPECT_EQ(a->linePairs().back()->separatorKind(), DXFSeparator::EndOfFile);
}

TEST(DxfReader, SpacesLeaveCodeLinesAndStayInValues)
{
    const std::unique_ptr<DXFDrawing> drawing = readOK("  0\n  LINE\n 10\n+1.5\n0\nEOF\n");
    ASSERT_TRUE(drawing);
    const DXFPairList &pairs = drawing->linePairs();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0]->codeLinePair(), 0);
    EXPECT_EQ(pairs[0]->stringLinePair(), QStringLiteral("  LINE"));
    EXPECT_EQ(pairs[0]->separatorKind(), DXFSeparator::Other);
    EXPECT_EQ(pairs[0]->lengthLinePair(), 3u + 1 + 6 + 1);
    EXPECT_TRUE(pairs[1]->isFloatPair());
    EXPECT_EQ(pairs[1]->floatLinePair(), 1.5);
    // A coordinate that would be infinite reads 0.
    const std::unique_ptr<DXFDrawing> huge = readOK("10\n1e999\n20\nnan\n0\nEOF\n");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->linePairs()[0]->floatLinePair(), 0);
    EXPECT_EQ(huge->linePairs()[1]->floatLinePair(), 0);
}

TEST(DxfReader, LinesPastTheLimitsFailNamingTheirLine)
{
    struct Case {
        const char *name;
        QByteArray data;
        bool reads;
        const char *location;
    };
    const QByteArray start = "0\nSECTION\n2\nHEADER\n";
    const Case cases[] = {
        {"value of 4093 bytes", start + "1\n" + QByteArray(4093, 'x') + "\n0\nEOF\n", true, ""},
        {"value of 4094 bytes, line 6", start + "1\n" + QByteArray(4094, 'x') + "\n0\nEOF\n", false,
         " line number 6 too long: 4094 bytes, where a DXF value line holds at most 4093."},
        {"code line of 253 bytes", start + QByteArray(251, ' ') + "10\n1\n0\nEOF\n", true, ""},
        {"code line of 254 bytes, named by line 6", start + QByteArray(252, ' ') + "10\n1\n0\nEOF\n", false,
         " line number 6 too long: 254 bytes, where a DXF group-code line holds at most 253."},
        {"a code line that is not ASCII", start + "1\xE9\n1\n0\nEOF\n", false, " line number 5 ."},
    };
    for (const Case &c : cases) {
        CLVError error;
        const std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(c.data, 0, &error, kDXFRevision2010);
        EXPECT_EQ(bool(drawing), c.reads) << c.name;
        if (c.reads)
            continue;
        EXPECT_EQ(error.code(), CLVErrorCode::DXFParse) << c.name;
        EXPECT_EQ(error.description(), QStringLiteral("DXF Parse Error"));
        EXPECT_TRUE(error.recoverySuggestion().endsWith(QLatin1StringView(c.location)))
            << c.name << ": " << error.recoverySuggestion().toStdString();
    }
}

TEST(DxfReader, CodePagesAndTheUTF8OfLaterVersionsDecodeText)
{
    const std::unique_ptr<DXFDrawing> latin = readOK(fixture("ansi-1252.dxf"));
    ASSERT_TRUE(latin);
    EXPECT_EQ(layerNames(*latin), (QStringList{QStringLiteral("0"), QStringLiteral("Café")}));
    const std::unique_ptr<DXFDrawing> japanese = readOK(fixture("ansi-932.dxf"));
    ASSERT_TRUE(japanese);
    EXPECT_EQ(layerNames(*japanese), (QStringList{QStringLiteral("0"), QStringLiteral("図面")}));
    // Pairs before the first section are never written back, so they set no encoding: an
    // "ENDSEC" or another code page there leaves the header's.
    for (const char *before : {"0\nENDSEC\n", "9\n$DWGCODEPAGE\n3\nANSI_1252\n", "0\nSECTION\n2\nCLASSES\n0\nENDSEC\n"}) {
        SCOPED_TRACE(before);
        const std::unique_ptr<DXFDrawing> led = readOK(QByteArray(before) + fixture("ansi-932.dxf"));
        ASSERT_TRUE(led);
        EXPECT_EQ(layerNames(*led), (QStringList{QStringLiteral("0"), QStringLiteral("図面")}));
    }
    // AC1024 text is UTF-8 though its code page names Windows Latin 1: no "CafÃ©".
    const std::unique_ptr<DXFDrawing> utf8 = readOK(fixture("ac1024-utf8.dxf"));
    ASSERT_TRUE(utf8);
    EXPECT_EQ(layerNames(*utf8), (QStringList{QStringLiteral("0"), QStringLiteral("Café"), QStringLiteral("Ærø")}));

    // Before any code page a byte above 127 falls back to Windows Latin 1; so does the start of a
    // file read with the program's import encoding, which here is UTF-8.
    const QByteArray early = "999\ncaf\xE9\n0\nEOF\n";
    ASSERT_TRUE(readOK(early));
    EXPECT_EQ(readOK(early)->linePairs()[0]->stringLinePair(), QStringLiteral("café"));
    DXFReadOptions utf8Import;
    utf8Import.initialEncoding = 4;
    EXPECT_EQ(readOK("999\ncaf\xC3\xA9\n0\nEOF\n", utf8Import)->linePairs()[0]->stringLinePair(), QStringLiteral("café"));
    EXPECT_EQ(readOK(early, utf8Import)->linePairs()[0]->stringLinePair(), QStringLiteral("café"));
}

TEST(DxfReader, FilesWithoutEOFKeepTheSectionsTheyHold)
{
    QByteArray noEof = fixture("empty-r2000.dxf");
    noEof.chop(QByteArray("0\nEOF\n").size());
    const std::unique_ptr<DXFDrawing> drawing = readOK(noEof);
    ASSERT_TRUE(drawing);
    EXPECT_FALSE(drawing->hasSections());
    EXPECT_EQ(drawing->sections().size(), readOK(fixture("empty-r2000.dxf"))->sections().size());
    // A last line without its line end makes no pair.
    EXPECT_EQ(readOK("0\nLINE\n8")->linePairs().size(), 1u);
    EXPECT_TRUE(readOK("")->linePairs().empty());
}

namespace {

// A binary DXF file made by hand, group by group, as the format lays it out: the sentinel, then
// each group code in two bytes (one, with 255 before a code past 254, in the older form) and its
// value as its code's type holds it, little-endian.
class BinaryDxf {
public:
    explicit BinaryDxf(bool twoByteCodes = true) : twoByteCodes_(twoByteCodes)
    {
        bytes_ = QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22);
    }
    BinaryDxf &text(int code, const char *value)
    {
        putCode(code);
        bytes_ += value;
        bytes_ += '\0';
        return *this;
    }
    BinaryDxf &real(int code, double value)
    {
        putCode(code);
        std::uint64_t raw = 0;
        std::memcpy(&raw, &value, sizeof raw);
        putLittleEndian(raw, 8);
        return *this;
    }
    BinaryDxf &int16(int code, std::int16_t value)
    {
        putCode(code);
        putLittleEndian(std::uint16_t(value), 2);
        return *this;
    }
    BinaryDxf &int32(int code, std::int32_t value)
    {
        putCode(code);
        putLittleEndian(std::uint32_t(value), 4);
        return *this;
    }
    BinaryDxf &chunk(int code, const QByteArray &data)
    {
        putCode(code);
        bytes_ += char(data.size());
        bytes_ += data;
        return *this;
    }
    [[nodiscard]] const QByteArray &bytes() const { return bytes_; }

private:
    void putCode(int code)
    {
        if (!twoByteCodes_ && code < 255) {
            bytes_ += char(code);
            return;
        }
        if (!twoByteCodes_)
            bytes_ += char(255);
        putLittleEndian(std::uint16_t(code), 2);
    }
    void putLittleEndian(std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bytes_ += char((value >> (8 * i)) & 0xFF);
    }

    QByteArray bytes_;
    bool twoByteCodes_;
};

// One drawing in both forms: a header naming its version and code page, a line and a circle.
BinaryDxf binaryDrawing(bool twoByteCodes)
{
    BinaryDxf file(twoByteCodes);
    file.text(0, "SECTION").text(2, "HEADER").text(9, "$ACADVER").text(1, "AC1015").text(9, "$DWGCODEPAGE")
        .text(3, "ANSI_1252").text(0, "ENDSEC");
    file.text(0, "SECTION").text(2, "ENTITIES");
    file.text(0, "LINE").text(5, "2A").text(8, "Caf\xE9").int16(62, 3).real(10, 1.5).real(20, -2.25).real(30, 0)
        .real(11, 1e-7).real(21, 12345.0625).real(31, 0).int16(370, -3);
    file.text(0, "CIRCLE").text(5, "2B").text(8, "0").int32(420, 16711680).real(10, 0.1).real(20, 0.2).real(40, 3)
        .chunk(310, QByteArray("\x01\xAB\xFF", 3));
    file.text(0, "ENDSEC").text(0, "EOF");
    return file;
}

const char *const kTextDrawing = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n"
                                 "0\nSECTION\n2\nENTITIES\n"
                                 "0\nLINE\n5\n2A\n8\nCaf\xE9\n62\n3\n10\n1.5\n20\n-2.25\n30\n0\n11\n1e-07\n21\n12345.0625\n31\n0\n370\n-3\n"
                                 "0\nCIRCLE\n5\n2B\n8\n0\n420\n16711680\n10\n0.1\n20\n0.2\n40\n3\n310\n01ABFF\n"
                                 "0\nENDSEC\n0\nEOF\n";

} // namespace

TEST(DxfReader, BinaryFilesReadAsTheSameTextFileReads)
{
    const std::unique_ptr<DXFDrawing> text = readOK(QByteArray(kTextDrawing));
    ASSERT_TRUE(text);
    for (const bool twoByteCodes : {true, false}) {
        SCOPED_TRACE(twoByteCodes ? "codes of two bytes" : "codes of one byte");
        const std::unique_ptr<DXFDrawing> binary = readOK(binaryDrawing(twoByteCodes).bytes());
        ASSERT_TRUE(binary);
        EXPECT_TRUE(binary->hasSections());
        ASSERT_EQ(binary->linePairs().size(), text->linePairs().size());
        for (std::size_t i = 0; i < text->linePairs().size(); ++i) {
            const DXFLinePair &a = *binary->linePairs()[i];
            const DXFLinePair &b = *text->linePairs()[i];
            EXPECT_EQ(a.codeLinePair(), b.codeLinePair()) << i;
            EXPECT_EQ(a.stringLinePair(), b.stringLinePair()) << i;
            EXPECT_EQ(a.kind(), b.kind()) << i;
            if (b.isFloatPair())
                EXPECT_EQ(a.floatLinePair(), b.floatLinePair()) << i;
            if (b.isIntegerPair())
                EXPECT_EQ(a.integerLinePair(), b.integerLinePair()) << i;
        }
        // The same records, and written as text they are the text file's bytes.
        ASSERT_TRUE(binary->dxfEntities());
        ASSERT_EQ(binary->dxfEntities()->size(), 2u);
        EXPECT_EQ((*binary->dxfEntities())[0]->nameEntity(), QStringLiteral("LINE"));
        EXPECT_EQ(binary->exportSectionsData(), text->exportSectionsData());
    }
}

TEST(DxfReader, DamagedBinaryFilesFailNamingTheByteOffset)
{
    const QByteArray whole = binaryDrawing(true).bytes();
    // Cut anywhere, the file reads what came before or fails naming where; it never reads past
    // its end.
    for (qsizetype cut = 22; cut < whole.size(); ++cut) {
        CLVError error;
        const QByteArray part = whole.left(cut);
        const std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(part, 0, &error, kDXFRevision2010);
        if (!drawing)
            EXPECT_TRUE(error.failureReason().contains(QStringLiteral("byte offset"))) << cut;
        else
            EXPECT_FALSE(drawing->hasSections()) << cut;
    }
    const QByteArray sentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
    // A file of two-byte codes is known by its first group, the 0 of "SECTION".
    const QByteArray section = sentinel + QByteArray("\0\0SECTION\0", 10);
    const struct {
        const char *what;
        QByteArray bytes;
        const char *reason;
    } rows[] = {
        {"a text without its end", sentinel + QByteArray("\0\0SECTION", 9), "byte offset 24"},
        {"a code of no value type", section + QByteArray("\x0f\x27\x01\x02", 4), "group code 9999"},
        {"data claiming more than is left", section + QByteArray("\x36\x01\xff\x01\x02", 5), "claims 255 bytes"},
        {"a text holding a line end", section + QByteArray("\x08\0a\nb\0", 6), "line end"},
        {"a sentinel cut short", QByteArray("AutoCAD Binary DXF\r\n"), "sentinel"},
        {"garbage after the sentinel", sentinel + QByteArray(300, '\x7f'), "group code 127"},
        {"a text longer than DXF allows", section + QByteArray("\1\0", 2) + QByteArray(5000, 'x') + QByteArray(1, '\0'),
         "5000 bytes"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const CLVError error = readFailure(row.bytes);
        EXPECT_EQ(error.code(), CLVErrorCode::DXFParse);
        EXPECT_TRUE(error.failureReason().contains(QLatin1String(row.reason))) << error.failureReason().toStdString();
        EXPECT_TRUE(error.failureReason().contains(QStringLiteral("binary DXF"))) << error.failureReason().toStdString();
    }
}

TEST(DxfReader, MillionsOfTinyPairsStopAtTheMemoryBound)
{
    QByteArray data;
    data.reserve(4 * 3'000'000);
    for (int i = 0; i < 3'000'000; ++i)
        data += "0\nA\n";
    DXFReadOptions options;
    options.pairMemoryLimitBytes = 16u << 20;
    const auto start = std::chrono::steady_clock::now();
    const CLVError error = readFailure(data, options);
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(DxfSections, TheReaderBuildsTheSixKindsAndTheirParts)
{
    const std::unique_ptr<DXFDrawing> drawing = readOK(fixture("empty-r2000.dxf"));
    ASSERT_TRUE(drawing);
    std::vector<DXFSectionKind> kinds;
    for (const auto &section : drawing->sections())
        kinds.push_back(section->sectionKind());
    EXPECT_EQ(kinds, (std::vector<DXFSectionKind>{DXFSectionKind::Header, DXFSectionKind::Classes, DXFSectionKind::Tables,
                                                  DXFSectionKind::Blocks, DXFSectionKind::Entities, DXFSectionKind::Plain,
                                                  DXFSectionKind::Objects}));
    EXPECT_EQ(drawing->sections()[5]->nameSection(), QStringLiteral("THUMBNAILIMAGE"));
    // AC1015 implies the 2000 revision, whatever the reader was given.
    EXPECT_EQ(drawing->dxfExportRevision(), kDXFRevision2000);

    const DXFTablesSection *tables = drawing->dxfTables();
    ASSERT_TRUE(tables);
    std::vector<DXFTableKind> tableKinds;
    for (const auto &table : tables->tables())
        tableKinds.push_back(table->tableKind());
    EXPECT_EQ(tableKinds, (std::vector<DXFTableKind>{DXFTableKind::ViewPorts, DXFTableKind::LineTypes, DXFTableKind::Layers,
                                                     DXFTableKind::Styles, DXFTableKind::Other, DXFTableKind::BlockRecords}));
    EXPECT_EQ(tables->tableOfKind(DXFTableKind::Layers)->tableRecordHandle(), 2u);
    EXPECT_EQ(tables->tables()[4]->nameDXFTable(), QStringLiteral("APPID_EXTRA"));

    // An ENTITIES section of "ENDSEC" alone keeps no list.
    ASSERT_TRUE(drawing->sections()[4]);
    EXPECT_FALSE(static_cast<const DXFEntities &>(*drawing->sections()[4]).hasEntityArray());
    EXPECT_EQ(drawing->dxfEntities(), nullptr);

    const DXFObjectSection *objects = drawing->dxfObjects();
    ASSERT_TRUE(objects);
    EXPECT_EQ(objects->dictionaries().size(), 2u);
    EXPECT_EQ(objects->dxfGroups().size(), 1u);
    EXPECT_EQ(objects->dimensionAssociations().size(), 1u);
    EXPECT_EQ(objects->otherObjects().size(), 1u);
    ASSERT_TRUE(objects->returnDXFGroupsDXFDictionary());
    EXPECT_EQ(objects->returnDXFGroupsDXFDictionary()->handleForDXFObject()->stringLinePair(), QStringLiteral("D"));
}

TEST(DxfSections, ATableWithoutEndtabEndsTheSplitting)
{
    const std::unique_ptr<DXFDrawing> drawing = readOK(dxfText({{0, "SECTION"}, {2, "TABLES"},
                                                                {0, "TABLE"}, {2, "LAYER"}, {70, "0"}, {0, "ENDTAB"},
                                                                {0, "TABLE"}, {2, "LTYPE"}, {70, "0"},
                                                                {0, "TABLE"}, {2, "STYLE"}, {70, "0"}, {0, "ENDTAB"},
                                                                {0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_TRUE(drawing && drawing->dxfTables());
    // The LTYPE table runs to the STYLE table's ENDTAB and so is made; nothing follows it.
    ASSERT_EQ(drawing->dxfTables()->tables().size(), 2u);
    const std::unique_ptr<DXFDrawing> cut = readOK(dxfText({{0, "SECTION"}, {2, "TABLES"},
                                                            {0, "TABLE"}, {2, "LAYER"}, {70, "0"}, {0, "ENDTAB"},
                                                            {0, "TABLE"}, {2, "LTYPE"}, {70, "0"},
                                                            {0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_TRUE(cut && cut->dxfTables());
    EXPECT_EQ(cut->dxfTables()->tables().size(), 1u);
}

TEST(DxfSections, AnEmptyEntityRecordDoesNotLoseTheEntitiesAfterIt)
{
    const std::unique_ptr<DXFDrawing> drawing = readOK(dxfText({{0, "SECTION"}, {2, "ENTITIES"},
                                                                {0, "LINE"}, {8, "0"},
                                                                {0, "POINT"},
                                                                {0, "CIRCLE"}, {8, "0"}, {40, "1"},
                                                                {0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_TRUE(drawing && drawing->dxfEntities());
    ASSERT_EQ(drawing->dxfEntities()->size(), 2u);
    EXPECT_EQ((*drawing->dxfEntities())[1]->nameEntity(), QStringLiteral("CIRCLE"));
    // Of two ENTITIES sections the getters take the first.
    const std::unique_ptr<DXFDrawing> two = readOK(dxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "A"},
                                                            {0, "ENDSEC"},
                                                            {0, "SECTION"}, {2, "entities"}, {0, "ARC"}, {8, "B"},
                                                            {0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_TRUE(two && two->dxfEntities());
    EXPECT_EQ((*two->dxfEntities())[0]->nameEntity(), QStringLiteral("LINE"));
}

TEST(DxfSections, TwoPassWritingKeepsWhatWasReadAndRoundsTrip)
{
    const QByteArray original = fixture("entities-r2000.dxf");
    const std::unique_ptr<DXFDrawing> drawing = readOK(original);
    ASSERT_TRUE(drawing && drawing->dxfEntitiesSection());
    drawing->dxfEntitiesSection()->clearEntities();
    const std::optional<QByteArray> written = drawing->exportSectionsData();
    ASSERT_TRUE(written);

    // Header, classes, tables and blocks come back byte for byte, the unknown section and table too.
    const qsizetype entitiesAt = original.indexOf("0\nSECTION\n2\nENTITIES\n");
    ASSERT_GT(entitiesAt, 0);
    EXPECT_EQ(written->left(entitiesAt), original.left(entitiesAt));
    EXPECT_TRUE(written->contains("0\nTABLE\n2\nAPPID_EXTRA\n5\n9\n70\n0\n0\nENDTAB\n"));
    // The entities cleared, the objects in the writer's order.
    const QByteArray tail = written->mid(entitiesAt);
    EXPECT_TRUE(tail.startsWith("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n0\n0\nENDSEC\n"));
    const qsizetype objectsAt = tail.indexOf("2\nOBJECTS\n");
    const QByteArray objects = tail.mid(objectsAt);
    const qsizetype dictionaryC = objects.indexOf("0\nDICTIONARY\n5\nC\n");
    const qsizetype dictionaryD = objects.indexOf("0\nDICTIONARY\n5\nD\n");
    const qsizetype dimAssoc = objects.indexOf("0\nDIMASSOC\n");
    const qsizetype group = objects.indexOf("0\nGROUP\n");
    const qsizetype layout = objects.indexOf("0\nLAYOUT\n");
    EXPECT_TRUE(dictionaryC > 0 && dictionaryC < dictionaryD && dictionaryD < dimAssoc && dimAssoc < group && group < layout);
    EXPECT_TRUE(written->endsWith("0\nENDSEC\n0\nEOF\n"));
    EXPECT_FALSE(written->startsWith("\xEF\xBB\xBF"));

    // A second round gives the same file.
    const std::unique_ptr<DXFDrawing> again = readOK(*written);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->exportSectionsData(), written);

    // Read text comes back in the encoding it came in (all before the objects, which the writer
    // puts in its own order).
    for (const char *name : {"ansi-1252.dxf", "ansi-932.dxf", "ac1024-utf8.dxf"}) {
        const QByteArray encoded = fixture(name);
        const std::unique_ptr<DXFDrawing> read = readOK(encoded);
        ASSERT_TRUE(read);
        const std::optional<QByteArray> back = read->exportSectionsData();
        ASSERT_TRUE(back);
        const qsizetype at = encoded.indexOf("2\nOBJECTS\n");
        EXPECT_EQ(back->left(at), encoded.left(at)) << name;
    }
}

TEST(DxfSections, SectionsHoldTheirOwnPairsOnceTheWholeListIsLetGo)
{
    // A read that builds graphics lets the list of every pair go: every section, table, record
    // and object must still write what it read, and the file's records must still be there.
    for (const char *name : {"entities-r2000.dxf", "objects-groups.dxf", "plan.dxf", "hatches.dxf"}) {
        const QByteArray original = fixture(name);
        const std::unique_ptr<DXFDrawing> kept = readOK(original);
        const std::unique_ptr<DXFDrawing> released = readOK(original);
        ASSERT_TRUE(kept && released) << name;
        const std::size_t count = kept->linePairs().size();
        EXPECT_EQ(released->releaseLinePairs(), count) << name;
        EXPECT_TRUE(released->linePairs().empty());
        ASSERT_TRUE(released->dxfEntities()) << name;
        EXPECT_EQ(released->dxfEntities()->size(), kept->dxfEntities()->size()) << name;
        const std::optional<QByteArray> written = released->exportSectionsData();
        ASSERT_TRUE(written) << name;
        EXPECT_EQ(written, kept->exportSectionsData()) << name;
    }
}

TEST(DxfSections, DamagedFilesWriteToAFixedPoint)
{
    // Each reads, and what it writes reads again and writes the same bytes.
    const QByteArray files[] = {
        // Empty code lines, and a block's end inside the entities.
        QByteArray("\nSECTION\n\nENTITIES\n\nENDBLK\n\n\n\n\n\nEOF"),
        // An end of block with nothing after its type, amid the entities.
        dxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}, {0, "ENDBLK"}, {0, "POINT"}, {8, "0"},
                 {0, "ENDSEC"}, {0, "EOF"}}),
        // A polyline whose vertex has no end of sequence, in a section without its end.
        QByteArray("\nSECTION\n\nENTITIES\n\nPOLYLINE\n7\n\n\nVERTEX\n1\n\n2\n\n\nEOF"),
        // Vertices whose reading depended on whether the section's end was there.
        QByteArray("\nSECTION\n\nENTITIES\n\nPOLYLINE\n7\n1\n\nVERTEX\n10\n\n\nVERTEX\n1\n\n2\n\n\nEOF"),
        // A last vertex followed by fewer pairs than the writer ends a file with, then more.
        QByteArray("\nSECTION\n\nENTITIES\n\nPOLYLINE\n8\n1\n\nVERTEX\n10\n\n\nVERTEX\n0\n(2\n\n\nEOF"),
        // Vertices apart, that once written read as the polyline's.
        QByteArray("0\nSECTION\n2\nENTITIES\n\nPOLYLINE\n70\n1\n\nVERTEX\n10\n\n\nE\n\nVERTEX\n1\n\n1\n0\nib\nEOF"),
        // Section names beyond ASCII in a file that names no code page, read in Windows Latin 1:
        // written in UTF-8 they read back as other names, longer at every round.
        QByteArray("0\nSECTION\n2\n\xA5\n0\nEOF\n"),
        QByteArray("0\nSECTION\n2\nENTI\x96IES\n0\nEBLK\n0\n\n0\n\n0\nEOF"),
        QByteArray("0\nSECTION\n2\nPL\xC3\xA9\xE9N\n999\nnote\n0\nENDSEC\n0\nEOF\n"),
        // A second ENTITIES section taken into a first whose reading an end of block ended.
        dxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}, {0, "ENDBLK"}, {5, "61"}, {0, "POINT"},
                 {8, "0"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {8, "0"}, {40, "1"},
                 {0, "ENDSEC"}, {0, "EOF"}}),
        // And a third, whose reading ended at an end of block of its own.
        dxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"},
                 {2, "ENTITIES"}, {0, "CIRCLE"}, {8, "0"}, {40, "1"}, {0, "ENDBLK"}, {5, "62"}, {0, "ENDSEC"},
                 {0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {8, "0"}, {0, "ENDSEC"}, {0, "EOF"}}),
    };
    for (const QByteArray &file : files) {
        const std::unique_ptr<DXFDrawing> drawing = readOK(file);
        ASSERT_TRUE(drawing) << file.toStdString();
        const std::optional<QByteArray> written = drawing->exportSectionsData();
        ASSERT_TRUE(written) << file.toStdString();
        const std::unique_ptr<DXFDrawing> again = readOK(*written);
        ASSERT_TRUE(again) << written->toStdString();
        EXPECT_EQ(again->exportSectionsData(), written) << file.toStdString();
    }
}

namespace {

// An entity record of a fixed extent, standing in for the entity kinds.
class BoundedRecord final : public DXFLinePairBase {
public:
    BoundedRecord(DXFPairArena &arena, Rect bounds) : DXFLinePairBase(arena, QStringLiteral("1")), bounds_(bounds) {}
    Rect dxfBounds() const override { return bounds_; }

private:
    Rect bounds_;
};

} // namespace

TEST(DxfHeader, VersionsAndTheRevisionsTheyImply)
{
    struct Case {
        const char *text;
        std::int32_t version;
        std::int32_t revision;
    };
    const Case cases[] = {
        {"AC1006", 10, kDXFRevisionR12}, {"AC1009", 11, kDXFRevisionR12}, {"AC1012", 12, kDXFRevisionR12},
        {"AC1014", 13, kDXFRevisionR12}, {"ac1015", 14, kDXFRevision2000}, {"AC1018", 15, kDXFRevision2004},
        {"AC1021", 16, kDXFRevision2007}, {"AC1024", 17, kDXFRevision2010}, {"AC1027", 18, kDXFRevision2013},
        {"AC1032", 19, kDXFRevision2010},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<DXFDrawing> drawing =
            readOK(dxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, c.text}, {0, "ENDSEC"}, {0, "EOF"}}));
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->dxfHeader().autoCADVersion(), c.version) << c.text;
        EXPECT_EQ(drawing->dxfExportRevision(), c.revision) << c.text;
    }
    // Without the variable: 19; without a header: the reader's revision stands.
    EXPECT_EQ(readOK(dxfText({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"}, {0, "EOF"}}))->dxfHeader().autoCADVersion(), 19);
    EXPECT_EQ(readOK(dxfText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "ENDSEC"}, {0, "EOF"}}))->dxfExportRevision(),
              kDXFRevision2010);
}

TEST(DxfHeader, UnitsGiveTheirScaleAndDocumentUnit)
{
    const double inch = 72;
    const double mm = CLVUnits::unitToPointsConversionFactorForIndex(kUnitsMillimeters);
    const double metre = CLVUnits::unitToPointsConversionFactorForIndex(kUnitsMeters);
    struct Case {
        const char *value;
        double scale;
        std::optional<int> unit;
    };
    const Case cases[] = {
        {"0", inch, kUnitsInches},   {"1", inch, kUnitsInches},           {"2", 864, kUnitsFeet},
        {"4", mm, kUnitsMillimeters}, {"6", metre, kUnitsMeters},          {"8", inch * 1e-6, std::nullopt},
        {"14", metre * 0.1, std::nullopt}, {"19", metre * 9.4607304725808e15, std::nullopt},
        {"20", metre * 3.085678e16, std::nullopt}, {"21", inch, kUnitsInches}, {"-3", inch, kUnitsInches},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<DXFDrawing> drawing = readOK(
            dxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, c.value}, {9, "$X"}, {0, "ENDSEC"}, {0, "EOF"}}));
        ASSERT_TRUE(drawing);
        EXPECT_DOUBLE_EQ(drawing->dxfHeader().autocadUnitScale(), c.scale) << c.value;
        EXPECT_EQ(drawing->dxfHeader().clvUnits(), c.unit) << c.value;
    }
    EXPECT_NEAR(mm, 2.8346, 1e-4);
    // No group 70 before the next variable, or the name pair last in the section: inches.
    for (const QByteArray &data :
         {dxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {9, "$MEASUREMENT"}, {70, "4"}, {0, "ENDSEC"}, {0, "EOF"}}),
          QByteArray("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n0\nEOF\n")}) {
        const std::unique_ptr<DXFDrawing> drawing = readOK(data);
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->dxfHeader().autocadUnits(), kDXFUnitsInches);
    }
    const std::unique_ptr<DXFDrawing> last = readOK("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n0\nEOF\n");
    EXPECT_EQ(last->dxfHeader().findLinePairIndexForValue(QStringLiteral("$insunits")), kDXFNotFound);
}

TEST(DxfHeader, TheExtentTopMapsToTheDocumentOrigin)
{
    const std::unique_ptr<DXFDrawing> drawing =
        readOK(dxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, "4"}, {0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_TRUE(drawing);
    DXFHeaderSection &header = drawing->dxfHeader();
    // Before the extent: the zero rectangle.
    EXPECT_EQ(header.clvPointWithDXF(0, 0), (Point{0, 0}));
    EXPECT_DOUBLE_EQ(header.clvPointWithDXF(1, 0).x, 72 / 25.4);

    BoundedRecord line(drawing->arena(), Rect(10, 20, 100, 0));
    BoundedRecord nothing(drawing->arena(), Rect());
    BoundedRecord upright(drawing->arena(), Rect(110, 20, 0, 50));
    const DXFLinePairBase *entities[] = {&line, &nothing, &upright};
    header.crosslinkHeaderWithEntities(entities);
    EXPECT_EQ(header.dxfBounds(), Rect(10, 20, 100, 50));
    const Point topLeft = header.clvPointWithDXF(10, 70);
    EXPECT_NEAR(topLeft.x, 0, 1e-9);
    EXPECT_NEAR(topLeft.y, 0, 1e-9);
    const Point bottomRight = header.clvPointWithDXF(110, 20);
    EXPECT_NEAR(bottomRight.x, 283.46456692913, 1e-9);
    EXPECT_NEAR(bottomRight.y, 141.73228346457, 1e-9);
    EXPECT_DOUBLE_EQ(header.clvLengthWithDXFLength(25.4), 72);
    EXPECT_EQ(DXFHeaderSection::clvYVectorWithDXFYVector(2), -2);
}

} // namespace velloran
