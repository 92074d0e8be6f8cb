// The named arrows file: seeded from the drawing when missing and never after, a short file kept
// as an empty set, the first entry of a name winning, whole arrows beside shapes, an unreadable
// file kept aside before a save replaces it, failed writes alerted and read back, and the DXF
// reader's view of the file.
#include "NamedArrowsFixture.h"

#include "../support/ScopedEnvironmentVariable.h"

#include "platform/PropertyList.h"

#include <QFileInfo>
#include <QTemporaryFile>

namespace velloran::test {
namespace {

// Runs NamedArrows against a real file in a temporary data folder: a test writes plist bytes by
// hand, calls constructLocalNamedCustomArrows, then compares names, entries, file bytes and
// recorded alerts. Since the set saves itself when an entry is added or removed, later steps read
// the disk again, either as raw bytes or through a second NamedArrows. Names are compared as whole
// ordered lists, so a lost, doubled or moved entry fails the test. Two tests leave the set aside
// and check the conversion of the seed drawing and the read-only view, NamedArrowShapesFromFile.
QStringList namesOf(const NamedArrows &set)
{
    return set.currentArrowNames();
}

// These are the same points as the default outline of shapeEntry, M0 0L-10 4L-10 -4Z, so a shape
// written into the file by hand can be matched against one built in code. Change both together, or
// the matching checks fail.
BezierPath triangleOutline()
{
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({-10, 4});
    outline.lineTo({-10, -4});
    outline.closePath();
    return outline;
}

// gtest builds a new instance for each test, so each starts with a new temporary folder and an
// empty list of alerts. Within one test the alerts add up, which is why later checks expect 2 and
// not 1.
class NamedArrowsFileTest : public ::testing::Test, protected NamedArrowsFolder {};

TEST_F(NamedArrowsFileTest, theFirstReadWritesTheSeedShapesAndLaterReadsKeepTheFile)
{
    // Seeding depends on the file being absent, so this must hold before the first read or the
    // rest proves nothing.
    ASSERT_FALSE(QFileInfo::exists(filePath()));
    NamedArrows set;
    set.constructLocalNamedCustomArrows();
    ASSERT_TRUE(QFileInfo::exists(filePath())) << "the first read writes the seed set as the file";
    // The seed groups hold their members in both orders; each gives a shape.
    EXPECT_EQ(namesOf(set), (QStringList{"Dart", "Kite", "Chevron", "Harpoon", "Pointer", "Drop", "Wedge", "Fork"}));
    // An outline needs a move and two lines to enclose an area, hence at least three elements. An
    // empty path taken from a seed group would show up here.
    for (const NamedArrowEntry &entry : set.entries()) {
        ASSERT_TRUE(entry.isShape());
        EXPECT_GE(entry.shape->arrowShapePath().elementCount(), 3) << entry.name.toStdString();
    }
    EXPECT_TRUE(alerts.shown.empty());

    // A set the user changed is what later reads find, whatever the seed holds.
    writeFile(namedArrowsPlist(shapeEntry(QStringLiteral("Only"))));
    // The same object reads a second time. The eight seed names must be gone, so a read replaces
    // the entries instead of adding to them.
    set.constructLocalNamedCustomArrows();
    EXPECT_EQ(namesOf(set), QStringList{"Only"});
}

TEST_F(NamedArrowsFileTest, aFileOfTwentyBytesOrLessIsAnEmptySetAndIsNeverReplaced)
{
    // The sizes are 0, 16 and 20 bytes, so the limit itself still counts as empty. Twenty spaces
    // are no plist, yet no alert is expected: for so short a file the length decides, not the
    // content.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("<array></array>\n"), QByteArray(20, ' ')}) {
        writeFile(bytes);
        NamedArrows set;
        set.constructLocalNamedCustomArrows();
        EXPECT_TRUE(set.isEmpty()) << bytes.size();
        EXPECT_EQ(fileBytes(), bytes) << "the seed never writes over the user's empty set";
        EXPECT_TRUE(alerts.shown.empty());
    }
}

TEST_F(NamedArrowsFileTest, theFirstEntryOfANameWinsAndUnnamedShapesAreDropped)
{
    // Seven items go in and three come out. The second Twin and the second "Both ends" repeat a
    // name, the null name makes shapeEntry leave out the name key, and the bare string is no
    // dictionary.
    writeFile(namedArrowsPlist(shapeEntry(QStringLiteral("Twin")) + arrowEntry(QStringLiteral("Twin")) +
                               shapeEntry(QString()) + QStringLiteral("<string>not an entry</string>\n") +
                               arrowEntry(QStringLiteral("Both ends"), 20) +
                               shapeEntry(QStringLiteral("Both ends"), QStringLiteral("M0 0L-3 3L-3 -3Z")) +
                               shapeEntry(QStringLiteral("Last"))));
    NamedArrows set;
    set.constructLocalNamedCustomArrows();
    ASSERT_EQ(namesOf(set), (QStringList{"Twin", "Both ends", "Last"}));
    // Twin keeps its shape and "Both ends" keeps its arrow, so the position in the file decides
    // between equal names, not the kind of entry.
    EXPECT_TRUE(set.entryAt(0)->isShape());
    ASSERT_TRUE(set.entryAt(1)->arrow);
    EXPECT_FALSE(set.entryAt(1)->isShape()) << "a dictionary with the menu name is a whole arrow";
    EXPECT_EQ(set.entryAt(1)->arrow->arrowForm(), kArrowFormOpen);
    EXPECT_DOUBLE_EQ(set.entryAt(1)->arrow->arrowSize(), 20);
    EXPECT_TRUE(set.entryAt(1)->arrow->arrowAtFrontEnd());
    EXPECT_EQ(set.currentArrowShapes().size(), 2U) << "only shapes reach the shape list";
    // Indexes count whole arrows too: Last is at 2 although the shape list holds just two items.
    // An index into the set must not be used on the shape list.
    EXPECT_EQ(set.indexOfName(QStringLiteral("Last")), 2);
    EXPECT_EQ(set.matchIndexOfArrow(*set.entryAt(1)->arrow), 1);
    // Twin and Last have the same outline, and the lower index is the answer.
    EXPECT_EQ(set.matchIndexOfShapePath(triangleOutline()), 0);
}

TEST_F(NamedArrowsFileTest, whatIsWrittenReadsBackTheSame)
{
    writeFile(namedArrowsPlist(shapeEntry(QStringLiteral("Tri"))));
    NamedArrows set;
    set.constructLocalNamedCustomArrows();
    CLVMutableArrow arrow;
    arrow.setArrowForm(kArrowFormDiamond);
    arrow.setArrowAtBackEnd(true);
    arrow.setArrowSize(17);
    // Adding saves at once. No save call follows, yet the file read below already holds the new
    // entries.
    ASSERT_TRUE(set.addArrowWithName(arrow, QStringLiteral("Mine")));
    // Doubling moves the corner (-10, 4) to (-20, 8). Big is accepted although its outline is that
    // of Tri at another size, because names have to be unique and outlines do not.
    ASSERT_TRUE(set.addShapeWithName(triangleOutline().transformed(AffineTransform::scaling(2, 2)), QStringLiteral("Big")));
    EXPECT_FALSE(set.addShapeWithName(triangleOutline(), QStringLiteral("Tri"))) << "a name in use is refused";

    // The file as another reader sees it: the whole arrow carries its menu name.
    const PlistValue stored = plistFromData(fileBytes());
    ASSERT_TRUE(stored.isArray());
    ASSERT_EQ(stored.toArray().count(), 3);
    EXPECT_EQ(stored.toArray().at(1).toDictionary().value(u"ArrowMenuName").toString(), QStringLiteral("Mine"));
    EXPECT_EQ(stored.toArray().at(2).toDictionary().value(u"ArrowShapeName").toString(), QStringLiteral("Big"));

    NamedArrows again;
    again.constructLocalNamedCustomArrows();
    ASSERT_EQ(namesOf(again), (QStringList{"Tri", "Mine", "Big"}));
    EXPECT_TRUE(again.entryAt(1)->arrow->targetMatches(arrow));
    // Big was stored at twice the size and still matches the plain triangle, so matching
    // disregards scale.
    EXPECT_TRUE(again.entryAt(2)->shape->matchesArrowShapePath(triangleOutline()));
    // This holds only while the writer gives the same bytes for the same entries, including the
    // order of keys.
    EXPECT_EQ(namedArrowsData(again.entries()), fileBytes()) << "writing what was read changes nothing";

    // Removal saves at once as well, which the third set confirms from the disk. Two entries
    // remain, so index 5 is past the end and is answered with false, not a crash.
    ASSERT_TRUE(again.removeEntryAt(0));
    EXPECT_FALSE(again.removeEntryAt(5));
    NamedArrows third;
    third.constructLocalNamedCustomArrows();
    EXPECT_EQ(namesOf(third), (QStringList{"Mine", "Big"}));
}

TEST_F(NamedArrowsFileTest, anUnreadableFileIsAlertedAndKeptAsideBeforeASaveReplacesIt)
{
    // The text breaks off inside a key and is longer than twenty bytes, so it cannot pass for an
    // empty set and has to reach the parser.
    const QByteArray damaged = QByteArrayLiteral("<?xml version=\"1.0\"?><plist><array><dict><key>Arrow");
    writeFile(damaged);
    NamedArrows set;
    set.constructLocalNamedCustomArrows();
    EXPECT_TRUE(set.isEmpty());
    ASSERT_EQ(alerts.shown.size(), 1U);
    EXPECT_TRUE(alerts.shown[0].recoverySuggestion().contains(QStringLiteral("Arrows.plist.corrupt")));
    EXPECT_EQ(fileBytes(), damaged) << "reading alone changes nothing";

    // The order matters: the damaged bytes must be copied aside before the new file takes their
    // place. The save also clears the unreadable state, as checked below.
    ASSERT_TRUE(set.addShapeWithName(triangleOutline(), QStringLiteral("New")));
    EXPECT_EQ(fileBytes(QStringLiteral(".corrupt")), damaged) << "the user's file is kept beside";
    EXPECT_EQ(namesOf(set), QStringList{"New"});
    EXPECT_FALSE(set.fileUnreadable());

    // A root that is not an array is as unreadable as broken text.
    writeFile(QByteArrayLiteral("<?xml version=\"1.0\"?><plist><dict><key>a</key><string>b</string></dict></plist>"));
    // The set was readable after its save, so this read must raise the state again and add a
    // second alert.
    set.constructLocalNamedCustomArrows();
    EXPECT_TRUE(set.fileUnreadable());
    EXPECT_EQ(alerts.shown.size(), 2U);
}

TEST_F(NamedArrowsFileTest, aFailedWriteIsAlertedAnsweredAndTheSetReadBack)
{
    writeFile(namedArrowsPlist(shapeEntry(QStringLiteral("Kept"))));
    NamedArrows set;
    set.constructLocalNamedCustomArrows();
    ASSERT_EQ(namesOf(set), QStringList{"Kept"});

    // The data folder lies under a plain file, so nothing can be made there.
    QTemporaryFile blocker;
    // QTemporaryFile has no real name until it is opened, and the path built below needs one.
    ASSERT_TRUE(blocker.open());
    {
        // The variable holds for this block, so the file with Kept stays untouched in the
        // fixture's folder while the save goes elsewhere.
        const ScopedEnvironmentVariable data("XDG_DATA_HOME", blocker.fileName() + QStringLiteral("/data"));
        CLVError error;
        EXPECT_FALSE(set.addShapeWithName(triangleOutline(), QStringLiteral("Lost"), &error));
        EXPECT_FALSE(error.isNull());
        EXPECT_EQ(alerts.shown.size(), 1U) << "the write's failure is alerted";
        // The reading back looks in the blocked folder, where Kept does not exist either, so the
        // check is just that Lost has not stayed in memory.
        EXPECT_EQ(set.indexOfName(QStringLiteral("Lost")), kNotFound) << "the set is read back from what is there";
    }
    // No data folder at all: no path, the save error.
    {
        // The XDG rules accept absolute paths only and fall back to a folder under HOME, so both
        // variables must be relative to leave no path.
        const ScopedEnvironmentVariable data("XDG_DATA_HOME", QStringLiteral("relative"));
        const ScopedEnvironmentVariable home("HOME", QStringLiteral("relative"));
        EXPECT_TRUE(customArrowsFilePath().isEmpty());
        CLVError error;
        EXPECT_FALSE(set.addShapeWithName(triangleOutline(), QStringLiteral("Lost"), &error));
        EXPECT_FALSE(error.isNull());
        EXPECT_EQ(alerts.shown.size(), 2U);
    }
    // Both overrides have ended, so this reads the fixture's own folder again.
    set.constructLocalNamedCustomArrows();
    EXPECT_EQ(namesOf(set), QStringList{"Kept"}) << "the failed saves left the file alone";
}

TEST_F(NamedArrowsFileTest, theSeedTakesOnlyTwoMemberGroupsOfItsFirstArrowsLayer)
{
    const auto text = [](const char *name) {
        return QStringLiteral("<dict><key>Class</key><string>CLVTextArea</string><key>Bounds</key>"
                              "<string>{{0, 0}, {50, 20}}</string><key>AttributedText</key><dict><key>String</key>"
                              "<string>%1</string></dict></dict>")
            .arg(QString::fromLatin1(name));
    };
    // The triangle has its tip at (10, 4) and spans 10 by 8, which gives the width of 10 expected
    // at the end.
    const QString path = QStringLiteral("<dict><key>Class</key><string>CLVBezier</string><key>Bounds</key>"
                                        "<string>{{0, 0}, {10, 8}}</string><key>SVGPath</key>"
                                        "<string>M10 4L0 0L0 8Z</string></dict>");
    const auto group = [](const QString &members) {
        return QStringLiteral("<dict><key>Class</key><string>CLVGroup</string><key>GroupGraphics</key><array>%1</array></dict>")
            .arg(members);
    };
    const auto layer = [](const char *name, const QString &graphics) {
        return QStringLiteral("<dict><key>LayerName</key><string>%1</string><key>GraphicsList</key><array>%2</array></dict>")
            .arg(QString::fromLatin1(name), graphics);
    };
    // Paper is passed over for its name, "Three" for having three members, and the second Arrows
    // layer because the first one was found. That leaves "Second order" and "First", in drawing
    // order and whichever member comes first.
    const QString drawing = QStringLiteral("<?xml version=\"1.0\"?><plist><dict><key>CLVLayersList</key><array>%1</array></dict></plist>")
                                .arg(layer("Paper", group(text("Paper shape") + path)) +
                                     layer("Arrows", group(path + text("Second order")) + group(text("Three") + path + path) +
                                                         group(text("First")+ path)) +
                                     layer("Arrows", group(text("Later layer") + path)));
    // The result is in the format of the arrows file, so the ordinary entry reader can take it.
    const QByteArray data = namedArrowsDataFromFactoryDrawing(drawing.toUtf8());
    std::vector<NamedArrowEntry> entries;
    ASSERT_TRUE(namedArrowEntriesFromData(data, entries));
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].name, QStringLiteral("Second order"));
    EXPECT_EQ(entries[1].name, QStringLiteral("First"));
    EXPECT_EQ(entries[1].shape->arrowShapePath().bounds().size.width, 10);

    // Input that gives no shapes must answer with empty bytes, not with a plist of no entries.
    for (const QByteArray &bad : {QByteArrayLiteral("not a plist"),
                                  QByteArrayLiteral("<?xml version=\"1.0\"?><plist><dict></dict></plist>"),
                                  layer("Other", group(text("X") + path)).toUtf8()})
        EXPECT_TRUE(namedArrowsDataFromFactoryDrawing(bad).isEmpty());
}

TEST_F(NamedArrowsFileTest, theReadersShapesFollowTheFileWithoutWritingOrAlerting)
{
    // One object serves the whole test and is never told to reload, so each answer has to follow
    // the file by itself.
    const NamedArrowShapesFromFile shapes;
    EXPECT_TRUE(shapes.currentArrowShapes().empty()) << "no file: no shapes, and none seeded";
    EXPECT_FALSE(QFileInfo::exists(filePath()));

    writeFile(namedArrowsPlist(shapeEntry(QStringLiteral("One")) + arrowEntry(QStringLiteral("Whole"))));
    ASSERT_EQ(shapes.currentArrowShapes().size(), 1U);
    EXPECT_EQ(shapes.currentArrowShapes()[0].arrowShapeName(), QStringLiteral("One"));

    writeFile(namedArrowsPlist(shapeEntry(QStringLiteral("One")) + shapeEntry(QStringLiteral("Two, longer"))));
    EXPECT_EQ(shapes.currentArrowShapes().size(), 2U) << "a changed file is read again";

    // At 43 bytes this is past the short-file limit, so the empty answer comes from failed
    // parsing. NamedArrows would alert here; this reader stays silent.
    writeFile(QByteArrayLiteral("garbage that is more than twenty bytes long"));
    EXPECT_TRUE(shapes.currentArrowShapes().empty());
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace velloran::test
