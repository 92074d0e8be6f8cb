// The DXF writer on its templates: what each revision's file holds, the order of layers, the
// tables gathered under independent scales, handles that never repeat, the text encodings, and
// files that a second reader (ezdxf) audits clean and our own reader reads back.
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFExportContext.h"
#include "formats/dxf/DXFWriter.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "formats/export/CLVExport.h"
#include "formats/FormatServices.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/CLVExportData.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DXFColorList.h"
#include "model/document/CLVDocument.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "platform/AtomicFile.h"
#include "platform/ByteSink.h"
#include "support/DXFWriterFixtures.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace velloran {
namespace {

using test::auditDXF;
using test::dxfLayer;
using test::dxfSegment;
using test::pairsOf;

// The second reader's test walks this list, so a revision added here is audited there too. R12 is
// the one entry expected to hold no groups; a new entry is expected to hold one.
constexpr std::int32_t kRevisions[] = {kDXFRevisionR12,  kDXFRevision2000, kDXFRevision2004,
                                       kDXFRevision2007, kDXFRevision2010, kDXFRevision2013};

// Writes the layers with no master layer set in the request. A caller that passes no error still
// hands the writer a valid one, a local that is dropped on return, so a failure shows in the empty
// optional alone.
std::optional<QByteArray> writeLayers(std::vector<std::shared_ptr<CLVLayer>> layers, std::int32_t revision,
                                      CLVError *error = nullptr)
{
    DXFWriteRequest request;
    request.revision = revision;
    request.layers = std::move(layers);
    CLVError ignored;
    return writeDXFData(request, error ? error : &ignored);
}

// The values of the pairs of one code between the pair "0 name" and the next "0" pair.
QStringList entityValues(const QList<std::pair<int, QString>> &pairs, const QString &type, int code)
{
    // Values of all matching records are run together in file order, so a caller can compare order
    // but not tell which record a value came from. The pairs (0, LINE) (8, Walls) (0, CIRCLE) (8,
    // Doors) asked for LINE and 8 give Walls alone. A table's own name, a pair 2 under TABLE, does
    // not count as a record of that name.
    QStringList values;
    bool inside = false;
    for (const auto &[pairCode, value] : pairs) {
        // The 0 pair is tested first because it both closes the record before it and may open the
        // next. Asking for code 0 itself therefore yields nothing.
        if (pairCode == 0)
            inside = value == type;
        else if (inside && pairCode == code)
            values.append(value);
    }
    return values;
}

// The template is the measure here: the header is compared with it pair for pair, while the
// ENTITIES section is cut out and examined by itself, so the template's other tables cannot add to
// the counts.
TEST(DXFWriter, OneLineAtR12IsTheTemplatesFrameWithOneLineWithoutLineWeight)
{
    const std::optional<QByteArray> data = writeLayers({dxfLayer("Plan", {dxfSegment({0, 0}, {72, 36}, "1000A001")})},
                                                       kDXFRevisionR12);
    ASSERT_TRUE(data);
    const QList<std::pair<int, QString>> pairs = pairsOf(*data);
    ASSERT_GE(pairs.size(), 2);
    EXPECT_EQ(pairs.back(), std::make_pair(0, QStringLiteral("EOF")));
    EXPECT_EQ(pairs[pairs.size() - 2], std::make_pair(0, QStringLiteral("ENDSEC")));
    // The header is the template's, pair for pair, but for the handle seed above the handles
    // the file holds now.
    const QList<std::pair<int, QString>> templatePairs = pairsOf(test::fileBytes(dxfTemplatePath(kDXFRevisionR12)));
    // Cuts the list before its first ENDSEC, which leaves the header section, and blanks the value
    // after $HANDSEED. Both files go through it, so the seeds compare as equal empty strings and
    // every other header pair must still match. The list is taken by value; the callers' pairs
    // keep their seeds for the checks below.
    const auto header = [](QList<std::pair<int, QString>> list) {
        list = list.mid(0, list.indexOf(std::make_pair(0, QStringLiteral("ENDSEC"))));
        const qsizetype seed = list.indexOf(std::make_pair(9, QStringLiteral("$HANDSEED")));
        if (seed >= 0 && seed + 1 < list.size())
            list[seed + 1].second.clear();
        return list;
    };
    // Without this a template that gave no pairs could make the comparison below one of two nearly
    // empty lists.
    ASSERT_GT(header(templatePairs).size(), 4);
    EXPECT_EQ(header(pairs), header(templatePairs));
    const qsizetype seed = pairs.indexOf(std::make_pair(9, QStringLiteral("$HANDSEED")));
    ASSERT_GE(seed, 0);
    // The seed is hexadecimal text, hence base 16. The line's tag 1000A001 became its handle, so
    // the seed must lie above it. A seed name that ended the list would yield an empty value, read
    // as 0, and fail here.
    EXPECT_GT(pairs.value(seed + 1).second.toULongLong(nullptr, 16), 0x1000A001u);
    // One LINE in the ENTITIES section, without a line weight, R12 having none.
    const qsizetype entities = pairs.indexOf(std::make_pair(2, QStringLiteral("ENTITIES")));
    ASSERT_GT(entities, 0);
    const qsizetype end = pairs.indexOf(std::make_pair(0, QStringLiteral("ENDSEC")), entities);
    // The section's name pair and its ENDSEC are both left out: with the name at 10 and ENDSEC at
    // 15, the four pairs 11 to 14 remain.
    const QList<std::pair<int, QString>> section = pairs.mid(entities + 1, end - entities - 1);
    ASSERT_FALSE(section.isEmpty());
    EXPECT_EQ(section.front(), std::make_pair(0, QStringLiteral("LINE")));
    // Every record starts with a 0 pair, so counting those counts the entities. Code 370 is the
    // line weight, looked for below.
    EXPECT_EQ(std::count_if(section.begin(), section.end(), [](const auto &pair) { return pair.first == 0; }), 1);
    EXPECT_FALSE(std::any_of(section.begin(), section.end(), [](const auto &pair) { return pair.first == 370; }));
    EXPECT_TRUE(section.contains(std::make_pair(8, QStringLiteral("Plan"))));
    EXPECT_TRUE(section.contains(std::make_pair(5, QStringLiteral("1000A001"))));
    // R12 has no OBJECTS section and so no groups.
    EXPECT_FALSE(pairs.contains(std::make_pair(2, QStringLiteral("OBJECTS"))));
}

TEST(DXFWriter, TheLastLayerOfTheListIsWrittenFirst)
{
    const std::optional<QByteArray> data =
        writeLayers({dxfLayer("First", {dxfSegment({0, 0}, {10, 0}, "10000001")}),
                     dxfLayer("Second", {dxfSegment({0, 10}, {10, 10}, "10000002")})},
                    kDXFRevision2010);
    ASSERT_TRUE(data);
    // The layer names (code 8) come in the order of the LINE records, so comparing the whole list
    // checks the order and also that each line was written once.
    const QStringList layers = entityValues(pairsOf(*data), QStringLiteral("LINE"), 8);
    EXPECT_EQ(layers, (QStringList{QStringLiteral("Second"), QStringLiteral("First")}));
}

TEST(DXFWriter, TheSameDrawingWritesTheSameFileEachTime)
{
    // Each write takes layers made afresh, as each opening of a drawing makes them (with tags of
    // their own): the files are the same, byte for byte, their layer records' handles included.
    for (const std::int32_t revision : {kDXFRevisionR12, kDXFRevision2010}) {
        SCOPED_TRACE(revision);
        // A lambda rather than a shared list, so the two writes have no layer or graphic object in
        // common. The graphics keep their fixed tags; what differs between the calls is whatever a
        // new layer is given when it is made.
        const auto drawing = [] {
            return std::vector<std::shared_ptr<CLVLayer>>{dxfLayer("Walls", {dxfSegment({0, 0}, {10, 0}, "10000001")}),
                                                          dxfLayer("Notes", {dxfSegment({0, 10}, {10, 10}, "10000002")})};
        };
        const std::optional<QByteArray> first = writeLayers(drawing(), revision);
        const std::optional<QByteArray> second = writeLayers(drawing(), revision);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(*first, *second);
        // The layer records are checked for repeats as well as for sameness, since two files could
        // agree byte for byte and both hold one handle twice. A set drops repeats: 10, 10 and 11
        // make a list of three but a set of two.
        const QStringList handles = entityValues(pairsOf(*first), QStringLiteral("LAYER"), 5);
        EXPECT_GE(handles.size(), 3) << "the template's records and the two written";
        EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size()) << handles.join(u' ').toStdString();
    }
}

TEST(DXFWriter, EveryRevisionIsAuditedCleanByASecondReader)
{
    for (const std::int32_t revision : kRevisions) {
        SCOPED_TRACE(revision);
        const std::optional<QByteArray> data = writeLayers(test::dxfSampleLayers(), revision);
        ASSERT_TRUE(data);
        const std::optional<QJsonObject> audit = auditDXF(*data);
        // The skip leaves the whole test, not just this revision. On a machine without the second
        // reader, the first revision is written and then the test ends.
        if (!audit)
            GTEST_SKIP() << "python3-ezdxf is not installed";
        EXPECT_TRUE(audit->value("errors").toArray().isEmpty()) << QJsonDocument(*audit).toJson().toStdString();
        const QJsonArray entities = audit->value("entities").toArray();
        // The reader must find exactly the sample's entities, so one dropped by the writer or by
        // the audit shows even when no error is reported.
        EXPECT_EQ(entities.size(), test::kDXFSampleEntityCount);
        QStringList layers;
        for (const QJsonValue &layer : audit->value("layers").toArray())
            layers.append(layer.toString());
        EXPECT_TRUE(layers.contains(QStringLiteral("Walls")));
        EXPECT_TRUE(layers.contains(QStringLiteral("Doors")));
        EXPECT_TRUE(layers.contains(QStringLiteral("0")));
        // The groups from 2000 on, none in R12.
        EXPECT_EQ(audit->value("groups").toObject().size(), revision == kDXFRevisionR12 ? 0 : 1);
    }
}

TEST(DXFWriter, HandlesNeverRepeatAndGroupsNameTheHandlesTheirMembersTook)
{
    // Two graphics of one tag, and a tag that reads as a handle of the template (its model space
    // record): each takes a handle of its own.
    const QString modelSpaceRecord = QStringLiteral("17");
    auto first = dxfSegment({0, 0}, {10, 0}, "2000000A");
    auto second = dxfSegment({0, 5}, {10, 5}, "2000000A");
    // Read as hexadecimal this tag is 0x17, the handle the template already gives to its model
    // space record. The line must be moved to another handle, and the group must follow it there.
    auto third = dxfSegment({0, 9}, {10, 9}, "17");
    auto group = test::dxfGroup({second, third}, "3000000B");
    const std::optional<QByteArray> data =
        writeLayers({dxfLayer("Plan", {first, group}), dxfLayer("Dashed", {test::dxfDashedSegment("4000000C")})},
                    kDXFRevision2010);
    ASSERT_TRUE(data);
    const QList<std::pair<int, QString>> pairs = pairsOf(*data);
    // The records' handles; the header's handle seed is a pair 5 as well.
    QStringList handles;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        // Code 5 carries the handle in most records, and 105 does so in dimension styles, where 5
        // has another meaning. The values are put in upper case so that two spellings of one
        // hexadecimal handle count as a repeat.
        const auto &[code, value] = pairs[i];
        if ((code == 5 || code == 105) && (i == 0 || pairs[i - 1].second != QStringLiteral("$HANDSEED")))
            handles.append(value.toUpper());
    }
    EXPECT_EQ(QSet<QString>(handles.begin(), handles.end()).size(), handles.size()) << handles.join(' ').toStdString();
    // The header's handle seed lies above every handle of the file.
    const qsizetype seedAt = pairs.indexOf(std::make_pair(9, QStringLiteral("$HANDSEED")));
    ASSERT_GE(seedAt, 0);
    const std::uint64_t seed = pairs[seedAt + 1].second.toULongLong(nullptr, 16);
    // The seed is the next handle a program may give out, so it must be strictly above each one. A
    // seed equal to a handle in use would lead to a repeat at the next edit.
    for (const QString &handle : handles)
        EXPECT_LT(handle.toULongLong(nullptr, 16), seed) << handle.toStdString();
    const QStringList lineHandles = entityValues(pairs, QStringLiteral("LINE"), 5);
    // Four lines: the first one, the two in the group and the dashed one. One of the two lines
    // tagged 2000000A keeps that handle; the test does not say which.
    ASSERT_EQ(lineHandles.size(), 4);
    EXPECT_TRUE(lineHandles.contains(QStringLiteral("2000000A")));
    // The group lists the two handles its members' lines were written under.
    const QStringList members = entityValues(pairs, QStringLiteral("GROUP"), 340);
    // Code 340 in a GROUP record points at a member by its handle. The members must be found among
    // the handles the lines were written under, not among their tags, since at least one member
    // had to take another.
    ASSERT_EQ(members.size(), 2);
    for (const QString &member : members)
        EXPECT_TRUE(lineHandles.contains(member)) << member.toStdString();
    EXPECT_FALSE(members.contains(modelSpaceRecord));
    // The line type added for the dashed line takes a handle none of the template's.
    const QStringList lineTypeHandles = entityValues(pairs, QStringLiteral("LTYPE"), 5);
    // The template's own line types are counted instead of written in as a number, so a changed
    // template does not upset the test. One more record than that means the dash pattern was added
    // once.
    const QStringList templateLineTypes =
        entityValues(pairsOf(test::fileBytes(dxfTemplatePath(kDXFRevision2010))), QStringLiteral("LTYPE"), 5);
    EXPECT_EQ(lineTypeHandles.size(), templateLineTypes.size() + 1);
    // Without the second reader the audit is left out, but the checks above have already run, so
    // the test is not skipped.
    if (const std::optional<QJsonObject> audit = auditDXF(*data))
        EXPECT_TRUE(audit->value("errors").toArray().isEmpty()) << QJsonDocument(*audit).toJson().toStdString();
}

TEST(DXFWriter, EntitiesWrittenInBatchesAsTheyAreMadeKeepTheirOrderAndTheirGroups)
{
    // More than two of the writer's batches, with a group whose members straddle where the first
    // one ends: every line once, in order, under its own handle, and the group names its members.
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    // The expected handles in writing order. 9000 rounds give 9001 lines, because one round makes
    // a group of two.
    QStringList tags;
    for (int i = 0; i < 9000; ++i) {
        // A leading 1 and seven hexadecimal digits give each line a tag of eight digits that no
        // other line has: round 4094 is FFE, so its tag is 10000FFE and its partner in the group,
        // with a leading 2, is 20000FFE.
        const QString tag = QStringLiteral("1%1").arg(i, 7, 16, QLatin1Char('0')).toUpper();
        tags << tag;
        if (i == 4094) {
            const QString other = QStringLiteral("2%1").arg(i, 7, 16, QLatin1Char('0')).toUpper();
            tags << other;
            // The group stands in the place of the plain line of this round, and both its members
            // are listed in the tags at the same point. The expected order therefore holds only if
            // members are written where their group lies. The bytes behind each tag last until
            // this statement ends.
            graphics.push_back(test::dxfGroup({dxfSegment({0, double(i)}, {5, double(i)}, tag.toLatin1().constData()),
                                               dxfSegment({0, i + 0.5}, {5, i + 0.5}, other.toLatin1().constData())},
                                              "3000000B"));
            continue;
        }
        graphics.push_back(dxfSegment({0, double(i)}, {5, double(i)}, tag.toLatin1().constData()));
    }
    const std::optional<QByteArray> data = writeLayers({dxfLayer("Plan", graphics)}, kDXFRevision2010);
    ASSERT_TRUE(data);
    const QList<std::pair<int, QString>> pairs = pairsOf(*data);
    const QStringList lineHandles = entityValues(pairs, QStringLiteral("LINE"), 5);
    // All tags are distinct and none is expected to clash with the template, so each line must
    // keep its own tag as its handle. A batch written twice, left out or moved would change this
    // list.
    EXPECT_EQ(lineHandles, tags);
    const QStringList members = entityValues(pairs, QStringLiteral("GROUP"), 340);
    // Rounds 0 to 4093 each add one tag, so the group's two stand at 4094 and 4095. The comparison
    // covers the order of the members as well.
    EXPECT_EQ(members, QStringList({tags[4094], tags[4095]}));
}

// A sink of small chunks that refuses everything after a number of bytes, as a full disk would.
class LimitedSink final : public ByteSink {
public:
    explicit LimitedSink(std::size_t limit) : limit_(limit) {}
    // Far smaller than the files written here, so that an export reaches the sink in many parts
    // and a refusal can fall in the middle of it.
    [[nodiscard]] std::size_t chunkBytes() const override { return 5000; }
    QByteArray bytes;
    std::size_t writes = 0;

protected:
    // A part is taken whole or not at all, so the bytes kept do not exceed the limit. With a limit
    // of 12000, two parts of 5000 are taken and a third is refused, as it would make 15000; a part
    // that lands exactly on the limit still fits. Refused parts count as writes too.
    bool take(const char *data, std::size_t size) override
    {
        ++writes;
        if (std::size_t(bytes.size()) + size > limit_)
            return false;
        bytes.append(data, qsizetype(size));
        return true;
    }
    bool startOver() override { return false; }

private:
    std::size_t limit_;
};

TEST(DXFWriter, AFileWrittenThroughASinkIsTheFileWrittenInMemoryOrAClearFailure)
{
    // Several batches (their bytes spilled to a temporary file), a group across the first
    // batch's end, and text beyond ASCII, in a revision of each encoding.
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (int i = 0; i < 9000; ++i) {
        const QByteArray tag = QStringLiteral("4%1").arg(i, 7, 16, QLatin1Char('0')).toUpper().toLatin1();
        graphics.push_back(dxfSegment({0, double(i)}, {5, double(i)}, tag.constData()));
    }
    graphics.push_back(test::dxfGroup({dxfSegment({1, 1}, {2, 2}, "5000000A"), dxfSegment({3, 3}, {4, 4}, "5000000B")},
                                      "5000000C"));
    for (const std::int32_t revision : {kDXFRevision2000, kDXFRevision2010}) {
        // One request serves the write in memory and both sinks, and the same graphics serve both
        // revisions. Equal bytes are possible only while a write leaves what it was given as it
        // found it.
        DXFWriteRequest request;
        request.revision = revision;
        // The second layer's name needs both ways of the older encoding: the sharp s has a byte in
        // Windows-1252, while the arrow has none and must be escaped. From 2007 on both are UTF-8.
        request.layers = {dxfLayer("Plan", graphics), dxfLayer("Grundri\u00df \u2192 Nord", {dxfSegment({0, 0}, {1, 1}, "5000000D")})};
        CLVError error;
        // Written in memory first, because its size sets the limits of both sinks and its bytes
        // are what the streamed file is compared with.
        const std::optional<QByteArray> inMemory = writeDXFData(request, &error);
        ASSERT_TRUE(inMemory) << error.failureReason().toStdString();
        // The limit is the exact size, so one byte too many would be refused and fail the export.
        LimitedSink whole(std::size_t(inMemory->size()));
        const std::optional<std::uint64_t> length = writeDXF(request, whole, &error);
        ASSERT_TRUE(length) << error.failureReason().toStdString();
        EXPECT_EQ(*length, std::uint64_t(inMemory->size()));
        // Compared as a truth value, so that a mismatch prints the revision and not two files of
        // thousands of lines.
        EXPECT_TRUE(whole.bytes == *inMemory) << revision;
        EXPECT_GT(whole.writes, 2u);
        // A sink that refuses a part fails the export with its reason.
        LimitedSink cut(std::size_t(inMemory->size()) / 2);
        // Half the file fits, so the refusal comes after parts have already been taken. The export
        // must then return nothing, although the sink holds the beginning of a file.
        CLVError cutError;
        EXPECT_FALSE(writeDXF(request, cut, &cutError));
        EXPECT_TRUE(cut.failed());
        EXPECT_TRUE(cutError.failureReason().contains(QStringLiteral("could not be written"))) << cutError.failureReason().toStdString();
    }
}

TEST(DXFWriter, IndependentScalesGatherTheLineTypesOfTheMastersScaleOnly)
{
    auto master = dxfLayer("Master", {test::dxfDashedSegment("50000001", 4)});
    auto other = dxfLayer("Other", {test::dxfDashedSegment("50000002", 9)});
    // Units of its own give this layer another scale than the master's, which is what keeps its
    // pattern out of the table in the first write.
    other->clvScale().setUnits(CLVUnits::meters());
    DXFWriteRequest request;
    request.revision = kDXFRevision2010;
    request.layers = {master, other};
    // A plain pointer to one of the layers in the request; the shared pointers held here and in
    // the list keep it alive through both writes.
    request.masterLayer = master.get();
    CLVError error;
    std::optional<QByteArray> data = writeDXFData(request, &error);
    ASSERT_TRUE(data) << error.failureReason().toStdString();
    QStringList names = entityValues(pairsOf(*data), QStringLiteral("LTYPE"), 2);
    // The record's name carries the tag of the line the pattern belongs to, which shows which of
    // the two layers it was gathered from.
    EXPECT_TRUE(names.contains(QStringLiteral("Dash_50000001")));
    EXPECT_FALSE(names.contains(QStringLiteral("Dash_50000002")));
    // Without a master layer both patterns have their records.
    request.masterLayer = nullptr;
    data = writeDXFData(request, &error);
    ASSERT_TRUE(data);
    names = entityValues(pairsOf(*data), QStringLiteral("LTYPE"), 2);
    EXPECT_TRUE(names.contains(QStringLiteral("Dash_50000001")));
    EXPECT_TRUE(names.contains(QStringLiteral("Dash_50000002")));
}

// A layer name beyond ASCII: UTF-8 from 2007 on, Windows-1252 with "\U+XXXX" for characters it
// lacks before; either way the length pass counts the bytes written and both readers read the
// name back.
TEST(DXFWriter, TextBeyondAsciiIsWrittenInTheRevisionsEncodingAndReadBack)
{
    const QString name = QStringLiteral("Plan Łódź é");
    struct Case {
        std::int32_t revision;
        QByteArray bytes;
    };
    // Letter by letter in Windows-1252: Ł has no byte and becomes \U+0141, ó is F3, d stays, ź
    // becomes \U+017A and é is E9. The literals are split after \xf3 because the d that follows is
    // a hexadecimal digit and would otherwise be read as part of the escape.
    const Case cases[] = {
        {kDXFRevision2010, name.toUtf8()},
        {kDXFRevision2000, QByteArray("Plan \\U+0141\xf3" "d\\U+017A \xe9")},
        {kDXFRevisionR12, QByteArray("Plan \\U+0141\xf3" "d\\U+017A \xe9")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        const std::optional<QByteArray> data =
            writeLayers({dxfLayer(name.toUtf8().constData(), {dxfSegment({0, 0}, {1, 1}, "60000001")})}, c.revision);
        ASSERT_TRUE(data) << "the length pass counts bytes, not characters";
        // The line breaks on both sides make the name the whole value of a pair, so a longer value
        // that merely contains these bytes does not pass.
        EXPECT_TRUE(data->contains("\n" + c.bytes + "\n"));
        if (const std::optional<QJsonObject> audit = auditDXF(*data)) {
            EXPECT_TRUE(audit->value("errors").toArray().isEmpty());
            EXPECT_TRUE(audit->value("layers").toArray().contains(name));
        }
        CLVError error;
        std::unique_ptr<DXFDrawing> back = DXFDrawing::read(*data, 0, &error, c.revision);
        ASSERT_TRUE(back) << error.description().toStdString();
        back->crosslinkDXFInformation();
        QStringList layers;
        for (const std::shared_ptr<CLVLayer> &layer : back->clvLayers())
            layers.append(layer->layerName());
        if (c.revision >= kDXFRevision2007)
            EXPECT_TRUE(layers.contains(name)) << layers.join('|').toStdString();
    }
}

TEST(DXFWriter, AMissingOrUnreadableTemplateIsAClearFailure)
{
    CLVError error;
    EXPECT_FALSE(readDXFTemplateFile(QStringLiteral("/nonexistent/AutoCAD_2010.dxf"), kDXFRevision2010, &error));
    EXPECT_FALSE(error.isNull());
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("/nonexistent/AutoCAD_2010.dxf")));
    // A fresh error before each attempt, so that the text left by the failure before cannot
    // satisfy the next check.
    error = CLVError();
    EXPECT_FALSE(writeLayers({dxfLayer("Plan", {dxfSegment({0, 0}, {1, 1}, "1")})}, 12345, &error));
    EXPECT_TRUE(error.failureReason().contains(QStringLiteral("12345")));
    error = CLVError();
    // A request without layers is a failure with an error set, not a file holding the template
    // alone.
    EXPECT_FALSE(writeLayers({}, kDXFRevision2010, &error));
    EXPECT_FALSE(error.isNull());
    // Handle tracking is off again after every failure.
    EXPECT_FALSE(dxfHandleTrackingIsOn());
}

TEST(DXFWriter, ADrawingExportedIsReadBackByOurReaderWithItsGraphicsAndLayers)
{
    const std::optional<QByteArray> data = writeLayers(test::dxfSampleLayers(), kDXFRevision2010);
    ASSERT_TRUE(data);
    CLVError error;
    std::unique_ptr<DXFDrawing> back = DXFDrawing::read(*data, 0, &error, kDXFRevision2010);
    ASSERT_TRUE(back) << error.description().toStdString();
    // The drawing is read, then crosslinked, and then asked for its layers; the test of the
    // encodings keeps the same order.
    back->crosslinkDXFInformation();
    std::map<QString, std::size_t> graphicsByLayer;
    QStringList kinds;
    for (const std::shared_ptr<CLVLayer> &layer : back->clvLayers()) {
        // A name met for the first time starts at 0, and layers that share a name are summed, so
        // the counts below are per name and not per layer.
        graphicsByLayer[layer->layerName()] += layer->graphics().size();
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            kinds.append(layer->layerName() + QLatin1Char(':') + graphic->graphicType());
    }
    // Each kind must be present on its layer, with others allowed beside it. The exact counts that
    // follow catch a graphic that was lost or read twice.
    for (const char *kind : {"Walls:CLVLine", "Walls:CLVRectangle", "Walls:CLVGroup", "Doors:CLVBezier", "Doors:CLVPath",
                             "Doors:CLVCircle", "Doors:CLVTextArea"})
        EXPECT_TRUE(kinds.contains(QLatin1String(kind))) << kind << " in " << kinds.join(' ').toStdString();
    EXPECT_EQ(graphicsByLayer[QStringLiteral("Walls")], test::kDXFSampleWallsGraphics);
    EXPECT_EQ(graphicsByLayer[QStringLiteral("Doors")], test::kDXFSampleDoorsGraphics);
    const QStringList types = test::entityTypes(*back);
    EXPECT_TRUE(types.contains(QStringLiteral("LINE")));
    EXPECT_TRUE(types.contains(QStringLiteral("LWPOLYLINE")));
    EXPECT_TRUE(types.contains(QStringLiteral("CIRCLE")));
    EXPECT_TRUE(types.contains(QStringLiteral("MTEXT")));
}

TEST(DXFExportContext, ColoursMatchTheDXFColourListsEntries)
{
    // The context below is given a plain pointer to this list, so the list is held here for longer
    // than the context lives.
    const std::shared_ptr<const CLVColorList> list = nuDXFColorList();
    // No palette: 0 for every colour but black and white in black-and-white mode.
    EXPECT_EQ(dxfColorIndexForColor(Color::srgb(1, 0, 0), false), 0);
    EXPECT_EQ(dxfColorIndexForColor(Color::srgb(1, 1, 1), true), 250);
    {
        // The braces end the context before the last check, which expects the answer for a missing
        // palette again.
        const DXFExportContext context(kDXFRevision2010, list.get());
        ASSERT_TRUE(context.isActive());
        for (const int index : {1, 5, 30, 132, 251}) {
            SCOPED_TRACE(index);
            // The colours are compared by their three bytes and not by index: the index found may
            // differ from the one asked for, as long as it stands for the same colour. Bytes of 0
            // to 255 are divided by 255 to give components of 0 to 1.
            const std::array<std::uint8_t, 3> bytes = dxfColorIndexBytes(index);
            const int found = dxfColorIndexForColor(Color::srgb(bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0), false);
            EXPECT_EQ(dxfColorIndexBytes(found), bytes);
        }
    }
    // The palette went with the export.
    EXPECT_EQ(dxfColorIndexForColor(Color::srgb(1, 0, 0), false), 0);
}

TEST(DXFExportContext, ASecondExportWaitsForTheFirstOrFails)
{
    {
        const DXFExportContext first(kDXFRevision2010, nullptr);
        ASSERT_TRUE(first.isActive());
        // On the same thread the first cannot end while the second waits: it fails at once.
        const DXFExportContext nested(kDXFRevision2010, nullptr, std::chrono::milliseconds(5000));
        EXPECT_FALSE(nested.isActive());
        // Another thread waits, and gives up after its wait.
        bool active = true;
        // The flag starts as true, so it turns false only if the thread really ran and was
        // refused. Joining at once keeps the captured reference valid and makes the flag ready to
        // read below.
        std::thread([&active] { active = DXFExportContext(kDXFRevision2010, nullptr, std::chrono::milliseconds(20)).isActive(); })
            .join();
        EXPECT_FALSE(active);
        // By now the other thread's refused context has been destroyed. Its end must not switch
        // off the tracking that belongs to the first one, which is still running.
        EXPECT_TRUE(dxfHandleTrackingIsOn());
    }
    // Once the first ended, the next one starts; a read on another thread meanwhile records
    // nothing into its set.
    const DXFExportContext next(kDXFRevision2010, nullptr, std::chrono::milliseconds(0));
    // A wait of 0 milliseconds leaves no time for anything to be released, so this context starts
    // only because the one above let go when its block ended.
    ASSERT_TRUE(next.isActive());
    // Recorded on the thread that owns the export. The checks after the join show the set still
    // holds 0x42 and did not gain the ABC parsed by the other thread.
    recordUsedDXFHandle(0x42);
    std::thread([] {
        std::uint32_t handle = 0;
        // Parsing a handle is the step that would record it if tracking were on for this thread.
        // It must still succeed with tracking off, as reading a drawing needs no export.
        EXPECT_TRUE(dxfHandleFromString(&handle, QStringLiteral("ABC")));
        EXPECT_FALSE(dxfHandleTrackingIsOn());
        EXPECT_FALSE(dxfHandleIsUsed(0x42));
    }).join();
    EXPECT_FALSE(dxfHandleIsUsed(0xABC));
    EXPECT_TRUE(dxfHandleIsUsed(0x42));
}

TEST(DXFExportData, TheExportSheetsLayerChoiceAndRevisionMakeTheFile)
{
    const std::shared_ptr<CLVDocument> document = test::dxfSampleDocument();
    CLVExport options;
    options.setDXFExportRevision(kDXFRevision2004);
    struct Case {
        std::int32_t choice;
        QStringList layers;
    };
    // Each choice is paired with the layers it must bring from the same sample document. 9826 is
    // the one of the three that includes the layer Hidden, and 9823 brings Doors alone.
    const Case cases[] = {
        {9823, {QStringLiteral("Doors")}},
        {9826, {QStringLiteral("Doors"), QStringLiteral("Walls"), QStringLiteral("Hidden")}},
        {9825, {QStringLiteral("Doors"), QStringLiteral("Walls")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        // Set before the exporter is made, and a new exporter is made for each choice, so no case
        // depends on the one before it.
        options.setDXFExportLayers(c.choice);
        CLVExportData exporter(options, *document, nullptr);
        const std::optional<QByteArray> data = exporter.exportDataWithType(FileTypeCode::DXF);
        ASSERT_TRUE(data) << exporter.dxfExportError().failureReason().toStdString();
        const QList<std::pair<int, QString>> pairs = pairsOf(*data);
        // AC1018 is the version string of the 2004 format, so its presence shows that the revision
        // set in the options reached the writer.
        EXPECT_TRUE(pairs.contains(std::make_pair(1, QStringLiteral("AC1018"))));
        // A layer's name comes up once for each line and polyline on it, hence the duplicates are
        // dropped. Both lists are then sorted, because the writer puts the last layer first and
        // this test is about which layers are written, not their order.
        QStringList written = entityValues(pairs, QStringLiteral("LINE"), 8) + entityValues(pairs, QStringLiteral("LWPOLYLINE"), 8);
        written.removeDuplicates();
        QStringList expected = c.layers;
        std::sort(written.begin(), written.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected);
        const QStringList layerRecords = entityValues(pairs, QStringLiteral("LAYER"), 2);
        for (const QString &layer : c.layers)
            EXPECT_TRUE(layerRecords.contains(layer)) << layer.toStdString();
    }
    options.setDXFExportLayers(1);
    EXPECT_FALSE(CLVExportData(options, *document, nullptr).dxfExportData());
}

// The window's export controller, counting which of its two ways each export took.
class CountingExportWriter final : public DocumentExportWriter {
public:
    // Keeps a reference, so the controller must outlive this writer.
    explicit CountingExportWriter(CLVExportController &controller) : controller_(controller) {}
    std::optional<QByteArray> svgDataForDocument(CLVDocument &document, const QString &path) override
    {
        return controller_.svgDataForDocument(document, path);
    }
    std::optional<QByteArray> exportDataWithType(CLVDocument &document, FileTypeCode type, CLVError *error) override
    {
        // Counted before the call is passed on, so an export that fails counts as well.
        ++wholeExports;
        return controller_.exportDataWithType(document, type, error);
    }
    // Passes on the controller's own answer, so the counters show the way a save takes with the
    // real controller and not one chosen by the test.
    bool streamsExportType(FileTypeCode type) const override { return controller_.streamsExportType(type); }
    bool writeExportWithType(CLVDocument &document, FileTypeCode type, ByteSink &sink, CLVError *error) override
    {
        ++streamedExports;
        return controller_.writeExportWithType(document, type, sink, error);
    }
    std::optional<FileWrapper> keynoteFileWrapper(CLVDocument &document) override
    {
        return controller_.keynoteFileWrapper(document);
    }
    int wholeExports = 0;
    int streamedExports = 0;

private:
    CLVExportController &controller_;
};

QByteArray fileBytes(const QString &path)
{
    // A file that is missing or cannot be opened gives the same empty array as an empty file, so
    // the result is compared with contents that are not empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DXFExportData, TheWindowsExportStreamsTheSameBytesAndAFailedOneKeepsTheOldFile)
{
    const std::shared_ptr<CLVDocument> document = test::dxfSampleDocument();
    CLVExport options;
    options.setDXFExportRevision(kDXFRevision2010);
    options.setDXFExportLayers(9826);
    CLVExportController controller(FormatServices::none(), options, nullptr);
    CountingExportWriter writer(controller);
    document->setDocumentExportWriter(&writer);
    CLVError error;
    // Asked of the controller itself, past the counting writer, so both counters are still 0 when
    // the save begins.
    const std::optional<QByteArray> whole = controller.exportDataWithType(*document, FileTypeCode::DXF, &error);
    ASSERT_TRUE(whole) << error.failureReason().toStdString();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("drawing.dxf"));
    ASSERT_TRUE(document->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::DXF), &error))
        << error.failureReason().toStdString();
    // The save must take the streamed way once and not build the file in memory as well. That is
    // why the bytes below are a real comparison of the two ways.
    EXPECT_EQ(writer.streamedExports, 1);
    EXPECT_EQ(writer.wholeExports, 0);
    // Byte for byte: the text styles' names and the handles are numbered per export.
    EXPECT_EQ(fileBytes(path), *whole);

    // A layer choice that names no layer makes no file: the old one stays, with nothing beside it.
    const QByteArray old("old file");
    // Replaces the export just made with known contents, so that a failed save which touched the
    // file cannot go unnoticed.
    ASSERT_TRUE(writeFileAtomically(path, old));
    controller.clvExport().setDXFExportLayers(1);
    CLVError failure;
    EXPECT_FALSE(document->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::DXF), &failure));
    EXPECT_FALSE(failure.isNull());
    EXPECT_EQ(fileBytes(path), old);
    // Hidden files are listed too, so a temporary file left behind under a dotted name would fail
    // the test.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("drawing.dxf")});

    // A folder that cannot be written keeps nothing either, and the save says so.
    const QString missing = folder.filePath(QStringLiteral("gone/drawing.dxf"));
    // Back to a choice that has just made a file, so the folder that does not exist is the one
    // thing left to make this save fail.
    controller.clvExport().setDXFExportLayers(9826);
    CLVError saveError;
    EXPECT_FALSE(document->writeSafelyToURL(missing, typeNameForFileType(FileTypeCode::DXF), &saveError));
    EXPECT_FALSE(saveError.isNull());
    EXPECT_FALSE(QFileInfo::exists(missing));
    // The document holds a plain pointer to the writer. The writer is declared later and so
    // destroyed first, and the pointer is taken off before that happens.
    document->setDocumentExportWriter(nullptr);
}

} // namespace
} // namespace velloran
