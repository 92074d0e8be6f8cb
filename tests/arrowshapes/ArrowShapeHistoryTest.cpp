// The outline history on its own, over a folder of its own: recording, the depth, names from the
// named set, reading damaged files (kept aside before the next recording replaces them), the
// stepper's wrap, clearing without writing, and a failed write.
#include "ArrowShapesFixture.h"

#include "foundation/CLVError.h"
#include "ui/palettes/arrows/ArrowShapeHistory.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Drives ArrowShapeHistory directly, on a history file beneath a temporary XDG_DATA_HOME. Outlines
// from triangle() go in through record(), along with a lookup that gives a name from the named
// set, or an empty string to leave the naming to the history. The results are then read both in
// memory, through entries() and index(), and from the file's bytes, which
// arrowShapeHistoryFromData parses.
QString noNamedShape(const BezierPath &)
{
    return {};
}

std::vector<QString> namesOf(const std::vector<CLVArrowShape> &entries)
{
    std::vector<QString> names;
    for (const CLVArrowShape &entry : entries)
        names.push_back(entry.arrowShapeName());
    return names;
}

// GoogleTest makes a new fixture object for each test, so the variable already points at an empty
// temporary folder when a body makes its first history.
class ArrowShapeHistoryTest : public ::testing::Test, protected OwnDataFolder {};

TEST_F(ArrowShapeHistoryTest, newOutlinesAreAppendedAndAMatchingNamedEntryMovesWithoutAddingOne)
{
    ArrowShapeHistory history;
    EXPECT_FALSE(history.read()) << "no file yet";
    for (int kind = 0; kind < 3; ++kind)
        ASSERT_TRUE(history.record(triangle(kind), noNamedShape));
    EXPECT_EQ(namesOf(history.entries()), (std::vector<QString>{"Shape_00", "Shape_01", "Shape_02"}));
    // The index is a position counted from 0 and follows the newest entry: 2 for three entries.
    EXPECT_EQ(history.index(), 2);

    // The first outline again, three times larger and elsewhere: its entry moves to the end.
    ASSERT_TRUE(history.record(triangle(0, 3, {50, 20}), noNamedShape));
    // The moved entry keeps the name it was given first. The size stays 3, so the index stays 2.
    const std::vector<QString> moved{"Shape_01", "Shape_02", "Shape_00"};
    EXPECT_EQ(namesOf(history.entries()), moved);
    EXPECT_EQ(history.index(), 2);
    const std::optional<std::vector<CLVArrowShape>> stored = arrowShapeHistoryFromData(historyFileBytes());
    ASSERT_TRUE(stored) << "every recording rewrites the file";
    EXPECT_EQ(namesOf(*stored), moved);
}

TEST_F(ArrowShapeHistoryTest, aFullHistoryDropsItsOldestAndNamesTheNewcomerByTheCountOrTheNamedSet)
{
    ArrowShapeHistory history;
    // The names expected below hold for a depth of 15: kinds 0 to 14 fill the history as Shape_00
    // to Shape_14, then kind 15 pushes out Shape_00 and is named by the count. Another depth needs
    // other literals here.
    for (int kind = 0; kind < kArrowShapeHistoryDepth; ++kind)
        ASSERT_TRUE(history.record(triangle(kind), noNamedShape));
    ASSERT_TRUE(history.record(triangle(15), noNamedShape));
    ASSERT_EQ(history.entries().size(), std::size_t(kArrowShapeHistoryDepth));
    EXPECT_EQ(history.entries().front().arrowShapeName(), QStringLiteral("Shape_01"));
    EXPECT_EQ(history.entries().back().arrowShapeName(), QStringLiteral("Shape_15"));

    // An outline the named set holds takes that name.
    const auto named = [](const BezierPath &outline) {
        // The lookup compares by shape, so kind 20 recorded at scale 2 still matches the unscaled
        // one. Kind 20 was not recorded before, which makes it a newcomer that drops Shape_01.
        return CLVArrowShape(triangle(20), {}, false).matchesArrowShapePath(outline) ? QStringLiteral("Barb") : QString();
    };
    ASSERT_TRUE(history.record(triangle(20, 2), named));
    EXPECT_EQ(history.entries().back().arrowShapeName(), QStringLiteral("Barb"));
    EXPECT_EQ(history.entries().size(), std::size_t(kArrowShapeHistoryDepth));
    EXPECT_EQ(history.entries().front().arrowShapeName(), QStringLiteral("Shape_02"));
}

TEST_F(ArrowShapeHistoryTest, aFileThatDoesNotReadIsIgnoredAndKeptAsideBeforeTheNextRecording)
{
    // The length is given by hand: two bytes that no UTF-8 text contains, then 40 of markup. It
    // has to be counted again when the literal changes.
    const QByteArray notUtf8("\xff\xfe<array><dict><key>A</key></dict></array>", 42);
    // A well-formed list whose entry has a name but no outline, so it parses as a property list
    // and fails only as a history.
    PlistDictionary unnamedOutline;
    unnamedOutline.insert(QStringLiteral("ArrowShapeName"), PlistValue::string(QStringLiteral("Empty")));
    PlistArray withoutOutlines;
    withoutOutlines.append(PlistValue(unnamedOutline));
    const struct {
        const char *name;
        QByteArray bytes;
        bool keptAside;
    } cases[] = {
        {"ten bytes", QByteArray("<array/>  "), false},
        {"twenty characters", QByteArray("<array>\xc3\xa9\xc3\xa9\xc3\xa9</array>"), true},
        {"not UTF-8", notUtf8, true},
        {"not a property list", QByteArray("this is not a property list, only text"), true},
        {"a dictionary", plistToData(PlistValue(PlistDictionary()), PlistFormat::Xml), true},
        {"entries without outlines", plistToData(PlistValue(withoutOutlines), PlistFormat::Xml), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder. Without this, a copy left by the case before could satisfy
        // the checks of this one.
        QFile::remove(historyFilePath() + QStringLiteral(".corrupt"));
        writeHistoryFile(c.bytes);
        ArrowShapeHistory history;
        EXPECT_FALSE(history.read());
        EXPECT_TRUE(history.isEmpty());
        // Emptied after the read, so that the count below covers just the alerts raised by the
        // recording.
        alerts.shown.clear();
        ASSERT_TRUE(history.record(triangle(1), noNamedShape));
        QFile aside(historyFilePath() + QStringLiteral(".corrupt"));
        EXPECT_EQ(aside.exists(), c.keptAside);
        EXPECT_EQ(alerts.shown.size(), c.keptAside ? 1U : 0U) << "the user hears of the file kept aside";
        if (c.keptAside && aside.open(QIODevice::ReadOnly))
            EXPECT_EQ(aside.readAll(), c.bytes);
        ASSERT_TRUE(arrowShapeHistoryFromData(historyFileBytes()));
        // Nothing of the unreadable content is carried over: the rewritten file holds the new
        // outline alone.
        EXPECT_EQ(arrowShapeHistoryFromData(historyFileBytes())->size(), 1U);
    }
}

TEST_F(ArrowShapeHistoryTest, aFileOverTheReadCapIsNotReadAndIsKept)
{
    QFile file(historyFilePath());
    // The temporary folder starts empty and opening a file for writing does not create its parent
    // folders.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(historyFilePath()).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Resizing gives the file its length, one byte above the cap, without building the content in
    // memory.
    ASSERT_TRUE(file.resize(kArrowShapeHistoryFileMaxBytes + 1));
    file.close();
    ArrowShapeHistory history;
    EXPECT_FALSE(history.read());
    ASSERT_TRUE(history.record(triangle(1), noNamedShape));
    EXPECT_EQ(QFileInfo(historyFilePath() + QStringLiteral(".corrupt")).size(), kArrowShapeHistoryFileMaxBytes + 1);
}

TEST_F(ArrowShapeHistoryTest, theStepperComparesItsValueWithTheIndexAndWraps)
{
    ArrowShapeHistory history;
    EXPECT_FALSE(history.step(0)) << "an empty history has nothing to show";
    for (int kind = 0; kind < 3; ++kind)
        ASSERT_TRUE(history.record(triangle(kind), noNamedShape));
    // The rows run on one history, so each starts from the index the row before left, the first
    // from 2. Traced: 3 > 2 goes on and wraps to 0; 1 > 0 goes to 1; 1 equals the index, which
    // counts as back, to 0; 0 again goes back and wraps to 2; 2 goes back to 1. Reordering the
    // rows changes their expected results.
    const struct {
        int value;
        int index;
    } steps[] = {
        {3, 0},  // above the newest: the oldest
        {1, 1},  // above the index: on
        {1, 0},  // not above: back
        {0, 2},  // below the oldest: the newest
        {2, 1},
    };
    for (const auto &s : steps) {
        const std::optional<BezierPath> shown = history.step(s.value);
        ASSERT_TRUE(shown);
        EXPECT_EQ(history.index(), s.index) << "stepper value " << s.value;
        EXPECT_TRUE(history.entries()[std::size_t(s.index)].matchesArrowShapePath(*shown));
    }
}

TEST_F(ArrowShapeHistoryTest, clearingLeavesTheFileSoThatTheNextStartReadsItAgain)
{
    ArrowShapeHistory history;
    ASSERT_TRUE(history.record(triangle(0), noNamedShape));
    ASSERT_TRUE(history.record(triangle(1), noNamedShape));
    const QByteArray before = historyFileBytes();
    EXPECT_TRUE(history.clear());
    EXPECT_FALSE(history.clear()) << "nothing left to clear";
    EXPECT_TRUE(history.isEmpty());
    EXPECT_EQ(historyFileBytes(), before);

    // A second history over the same folder stands for the next start; its read() hands back the
    // newest outline and puts the index on it.
    ArrowShapeHistory restarted;
    const std::optional<BezierPath> newest = restarted.read();
    ASSERT_TRUE(newest);
    EXPECT_EQ(namesOf(restarted.entries()), (std::vector<QString>{"Shape_00", "Shape_01"}));
    EXPECT_EQ(restarted.index(), 1);
    EXPECT_TRUE(restarted.entries().back().matchesArrowShapePath(*newest));
}

TEST_F(ArrowShapeHistoryTest, aFailedWriteIsAnsweredAndKeepsTheRecordingInMemory)
{
    // The application's folder is a plain file, so nothing can be written there.
    QFile blocker(dataHome.filePath(QStringLiteral("velloran")));
    // Opening for writing creates the blocker, a plain file under the name the folder would need.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ArrowShapeHistory history;
    CLVError error;
    EXPECT_FALSE(history.record(triangle(0), noNamedShape, &error));
    EXPECT_FALSE(error.isNull());
    // The entry is added although record() answers false, so a false result does not mean that the
    // history is unchanged.
    EXPECT_EQ(history.entries().size(), 1U);
}

} // namespace
} // namespace velloran::test
