/*
 * Checks user tool sets on three levels: the property list of one tool, the grid of cells in a
 * set, and the folder of set files. The dictionary tests feed hand-built property lists to
 * fromPropertyList and compare what propertyListRepresentation gives back. The file tests put
 * files in a folder, directly or through the saving functions, and then read them back as sets, as
 * names or as raw bytes. Tests that use SetFolder share one path, which it empties before and
 * after, so they must not run at the same time on the same application folder. The icon lookup is
 * shared state too, and ScopedIconLookup clears it again.
 */
#include "application/usertools/CLVUserTools.h"
#include "application/usertools/UserToolSetFiles.h"
#include "attributes/images/ToolIconData.h"
#include "platform/KeyedUnarchiver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// A null class or action leaves its key out altogether, so a tool can be known by class alone or
// by action alone. The tool tip is there in either case.
PlistDictionary toolDictionary(const char *className, const char *action)
{
    PlistDictionary tool;
    if (className)
        tool.insert(QStringLiteral("Class"), PlistValue::string(QString::fromLatin1(className)));
    if (action)
        tool.insert(QStringLiteral("Action"), PlistValue::string(QString::fromLatin1(action)));
    tool.insert(QStringLiteral("ToolTip"), PlistValue::string(QStringLiteral("tip")));
    return tool;
}

// Two across, two down: a rectangle, an empty cell, a number (empty too), Align Left; the
// stored key "Editor" is one this version does not read.
PlistDictionary mineSet()
{
    PlistDictionary set;
    set.insert(QStringLiteral("NameUserTools"), PlistValue::string(QStringLiteral("Mine")));
    // The counts are stored as strings, not as integers, which is also the form the set writes
    // them in.
    set.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QStringLiteral("2")));
    set.insert(QStringLiteral("NDownUserTools"), PlistValue::string(QStringLiteral("2")));
    set.insert(QStringLiteral("TopLeftCorner"), PlistValue::string(QStringLiteral("{40, 60}")));
    set.insert(QStringLiteral("Editor"), PlistValue::string(QStringLiteral("kept")));
    // Cells are stored row by row, so the index is down times the across count plus across. With
    // two across, Align Left at index 3 is the cell (1, 1), and the number at index 2 is (0, 1).
    PlistArray cells;
    cells.append(PlistValue(toolDictionary("CLVRectangle", nullptr)));
    cells.append(PlistValue::string(QStringLiteral("None")));
    cells.append(PlistValue::integer(7));
    cells.append(PlistValue(toolDictionary(nullptr, "AlignLeft")));
    set.insert(QStringLiteral("UserToolsArray"), PlistValue(cells));
    return set;
}

// An empty icon name sets no text, which makes the image an icon without a name. The size is 8 by
// 8 so that the pixels the tests look at, up to (4, 4), lie inside.
QImage filled(QColor colour, const QString &iconName = {})
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    if (!iconName.isEmpty())
        image.setText(QString::fromLatin1(kToolIconNameText), iconName);
    return image;
}

// PNG loses nothing, so the tests can compare exact colours after a round trip.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A failed assertion here returns from this helper and not from the test that called it; the
// failure is recorded and the test goes on. The file is closed when the function returns, so a
// read right after it sees all the bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as no bytes, just like an empty one. Comparing the result with
// known contents that aren't empty therefore also shows that the file exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixed seed gives the same bytes on each run, so a file of noise that fails to parse once
// fails every time.
QByteArray randomBytes(int count, quint32 seed)
{
    QByteArray noise(count, '\0');
    QRandomGenerator generator(seed);
    for (char &byte : noise)
        byte = char(generator.bounded(256));
    return noise;
}

// The set keeps the two by two counts of mineSet but holds a single cell. The name goes inside the
// file and is independent of the file's own name, which the caller chooses.
QByteArray setFileBytes(const QString &name, const char *className = "CLVRectangle")
{
    PlistDictionary set = mineSet();
    set.insert(QStringLiteral("NameUserTools"), PlistValue::string(name));
    PlistArray cells;
    cells.append(PlistValue(toolDictionary(className, nullptr)));
    set.insert(QStringLiteral("UserToolsArray"), PlistValue(cells));
    return plistToData(PlistValue(set), PlistFormat::Xml);
}

// The icon lookup the window program installs, for one test.
struct ScopedIconLookup {
    explicit ScopedIconLookup(UserToolIconLookup lookup) { setUserToolIconLookup(std::move(lookup)); }
    // This installs an empty lookup and does not bring back an earlier one, so two of these must
    // not be nested.
    ~ScopedIconLookup() { setUserToolIconLookup({}); }
};

// A folder of set files under the test's own application folder.
struct SetFolder {
    SetFolder() : path(userToolsFolderPath())
    {
        // Clears what an interrupted run may have left behind. The folder must then be made again,
        // because opening a file for writing does not create its directory.
        QDir(path).removeRecursively();
        QDir().mkpath(path);
    }
    ~SetFolder() { QDir(path).removeRecursively(); }
    [[nodiscard]] QString file(const QString &name) const { return userToolsFilePath(path, name); }
    QString path;
};

} // namespace

// --- the dictionaries ---------------------------------------------------------------------------

TEST(UserToolDictionary, ReadingTakesOnlyTheFormsTheKeysAllowAndWritesBackOnlyWhatIsSet)
{
    // A null quickKey or useUserImage means the key is not stored at all, which differs from the
    // stored empty string in the third row. A readKey of 0 stands for no quick key.
    struct Case {
        const char *what;
        const char *quickKey;
        const char *useUserImage;
        char16_t readKey;
        bool readFlag;
    };
    // A quick key counts only when the string has exactly one character: "q" reads as that
    // character, while "qw" is not cut to its first one but reads as none. The flag is compared
    // with its case, so "yes" is off.
    const Case cases[] = {
        {"one character", "q", nullptr, u'q', false},
        {"two characters", "qw", nullptr, 0, false},
        {"empty", "", nullptr, 0, false},
        {"flag YES", nullptr, "YES", 0, true},
        {"flag other than YES", nullptr, "yes", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlistDictionary stored = toolDictionary("CLVOval", nullptr);
        if (c.quickKey)
            stored.insert(QStringLiteral("QuickKey"), PlistValue::string(QString::fromLatin1(c.quickKey)));
        if (c.useUserImage)
            stored.insert(QStringLiteral("UseUserImage"), PlistValue::string(QString::fromLatin1(c.useUserImage)));
        const CLVUserTool tool = CLVUserTool::fromPropertyList(stored);
        EXPECT_EQ(tool.quickKey(), c.readKey);
        EXPECT_EQ(tool.useUserImage(), c.readFlag);
        const PlistDictionary written = tool.propertyListRepresentation();
        // What was refused on reading is gone on writing: "qw" leaves no QuickKey, and "yes"
        // leaves no UseUserImage instead of some word for off.
        EXPECT_EQ(written.contains(u"QuickKey"), c.readKey != 0);
        EXPECT_EQ(written.contains(u"UseUserImage"), c.readFlag);
        if (c.readFlag) {
            EXPECT_EQ(written.value(u"UseUserImage").toString(), QStringLiteral("YES"));
        }
        EXPECT_EQ(written.value(u"Class").toString(), QStringLiteral("CLVOval"));
        // Parts the tool doesn't have are left out, not written as empty strings.
        EXPECT_FALSE(written.contains(u"Action"));
        EXPECT_FALSE(written.contains(u"NameUserTool"));
    }
}

// What a newer version adds to a tool survives this one's edits of it (the editor's tool tip), as
// the set's own unread keys do.
TEST(UserToolDictionary, KeysThisVersionDoesNotReadAreWrittenBackThroughEdits)
{
    PlistDictionary stored = toolDictionary("CLVOval", nullptr);
    stored.insert(QStringLiteral("Newer"), PlistValue::string(QStringLiteral("kept")));
    // This key is one the tool reads, but its value is refused. It separates the two rules: unread
    // keys pass through as stored, while known keys are written from the tool's own state.
    stored.insert(QStringLiteral("QuickKey"), PlistValue::string(QStringLiteral("qw")));
    PlistArray cells;
    cells.append(PlistValue(stored));
    PlistDictionary file;
    file.insert(QStringLiteral("UserToolsArray"), PlistValue(cells));
    CLVUserTools set = CLVUserTools::fromPropertyList(file);
    // The edits go through the set, which addresses a tool by its index in the array. Two in a row
    // show that the unread key is carried from one edited tool to the next.
    set.loadToolTip(QStringLiteral("Round"), 0);
    set.setUseUserImage(true, 0);
    const PlistDictionary written =
        set.propertyListRepresentation().value(u"UserToolsArray").toArray().at(0).toDictionary();
    EXPECT_EQ(written.value(u"Newer").toString(), QStringLiteral("kept"));
    EXPECT_EQ(written.value(u"ToolTip").toString(), QStringLiteral("Round"));
    EXPECT_FALSE(written.contains(u"QuickKey")) << "a key it reads is written as read, not as stored";
}

TEST(UserToolDictionary, PicturesAreKeyedArchivesOfPngAndOlderFormsStillRead)
{
    const QImage red = filled(Qt::red);
    const CLVUserTool tool = CLVUserTool().withImage(red).withUserImage(filled(Qt::blue));
    const PlistDictionary written = tool.propertyListRepresentation();
    const QByteArray archive = written.value(u"Image").toData();
    // The archive is taken apart by hand, from the root object to the data it stands for, so that
    // the stored form itself is checked and not just that reading undoes writing.
    const std::optional<KeyedUnarchiver> unarchived = KeyedUnarchiver::fromData(archive);
    ASSERT_TRUE(unarchived) << "the icon is a keyed archive";
    const std::optional<QByteArray> png = unarchived->decodeData(unarchived->resolve(unarchived->topObject(u"root")));
    ASSERT_TRUE(png);
    // The escape ends before the P, which is no hexadecimal digit, so this is the byte 0x89
    // followed by the letters PNG, the start of the PNG signature.
    EXPECT_TRUE(png->startsWith("\x89PNG"));

    const CLVUserTool read = CLVUserTool::fromPropertyList(written);
    EXPECT_EQ(read.imageUserTool().pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(read.userImageUserTool().pixelColor(4, 4), QColor(Qt::blue));
    // Pictures are part of the match, so this holds only if both come back equal after being
    // encoded and decoded.
    EXPECT_TRUE(read.targetMatches(tool));
    // Plain image bytes, as older files carry them, and data too short to hold a picture.
    PlistDictionary older;
    older.insert(QStringLiteral("Image"), PlistValue::data(pngBytes(red)));
    // Three bytes are less than a PNG signature. The user picture comes out null, while the icon
    // stored beside it still loads: one unreadable picture does not cost the tool its other parts.
    older.insert(QStringLiteral("UserImage"), PlistValue::data(QByteArray("\x89PN")));
    const CLVUserTool old = CLVUserTool::fromPropertyList(older);
    EXPECT_EQ(old.imageUserTool().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(old.userImageUserTool().isNull());
    EXPECT_TRUE(KeyedUnarchiver::fromData(old.propertyListRepresentation().value(u"Image").toData()))
        << "plain image bytes are written back as a keyed archive";
}

TEST(UserToolDictionary, ThePalettesIconWinsOverTheStoredOneAndAColourFormOfItDropsTheUserPicture)
{
    PlistDictionary stored = toolDictionary("CLVRectangle", nullptr);
    // The stored icon is red and has no name, and the user picture is yellow and has one. A live
    // icon below is green, so the colour tells where a picture came from.
    stored.insert(QStringLiteral("Image"), PlistValue::data(toolIconArchiveData(filled(Qt::red))));
    stored.insert(QStringLiteral("UserImage"),
                  PlistValue::data(toolIconArchiveData(filled(Qt::yellow, QStringLiteral("Tool-0401-Rectangle-Highlight")))));
    {
        // This part needs no lookup to be installed. It runs before the loop below, and other
        // tests clear theirs through ScopedIconLookup.
        SCOPED_TRACE("no palettes: the stored pictures");
        const CLVUserTool tool = CLVUserTool::fromPropertyList(stored);
        EXPECT_EQ(tool.imageUserTool().pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(toolIconName(tool.userImageUserTool()), QStringLiteral("Tool-0401-Rectangle-Highlight"));
    }
    struct Case {
        const char *what;
        const char *liveName;
        bool keepsUserPicture;
    };
    // The names of two colour forms differ only in their last part. Tool-0401-Rectangle-Color and
    // the stored Tool-0401-Rectangle-Highlight share the rest, so the user picture is dropped;
    // Tool-0402-Oval-Color does not, and an icon without a name can't be matched, so both leave it
    // in place.
    const Case cases[] = {
        {"another colour form of the same icon", "Tool-0401-Rectangle-Color", false},
        {"an icon of another name", "Tool-0402-Oval-Color", true},
        {"an icon without a name", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The lookup holds a reference to the row. That works because it is cleared at the end of
        // the same pass of the loop. For any class but the rectangle it answers with a null image.
        ScopedIconLookup lookup([&c](const QString &className, const QString &) {
            return className == u"CLVRectangle" ? filled(Qt::green, QString::fromLatin1(c.liveName)) : QImage();
        });
        const CLVUserTool tool = CLVUserTool::fromPropertyList(stored);
        EXPECT_EQ(tool.imageUserTool().pixelColor(0, 0), QColor(Qt::green));
        EXPECT_EQ(tool.userImageUserTool().isNull(), !c.keepsUserPicture);
    }
}

TEST(UserToolDictionary, ACreateToolDictionaryTakesTheClassesMenuNameAndTheDraggedIcon)
{
    // A dragged tool uses other keys than a stored one: ToolAction, Name and ToolIcon in place of
    // Action, NameUserTool and Image. The quick key is not in the dictionary and is passed beside
    // it.
    PlistDictionary drag;
    drag.insert(QStringLiteral("ToolAction"), PlistValue::string(QStringLiteral("Union")));
    drag.insert(QStringLiteral("Name"), PlistValue::string(QStringLiteral("Union")));
    drag.insert(QStringLiteral("ToolTip"), PlistValue::string(QStringLiteral("Combine")));
    drag.insert(QStringLiteral("ToolIcon"), PlistValue::data(pngBytes(filled(Qt::cyan))));
    drag.insert(QStringLiteral("UseUserImage"), PlistValue::string(QStringLiteral("YES")));
    const CLVUserTool tool = CLVUserTool::fromCreateToolDictionary(drag, u'u');
    EXPECT_EQ(tool.actionUserTool(), QStringLiteral("Union"));
    EXPECT_EQ(tool.nameUserTool(), QStringLiteral("Union"));
    EXPECT_EQ(tool.toolTipUserTool(), QStringLiteral("Combine"));
    EXPECT_EQ(tool.quickKey(), u'u');
    EXPECT_TRUE(tool.useUserImage());
    EXPECT_EQ(tool.imageUserTool().pixelColor(1, 1), QColor(Qt::cyan));
    // The flag can be on while there is no user picture; the dragged icon becomes the tool's icon
    // and is not copied to the user picture.
    EXPECT_TRUE(tool.userImageUserTool().isNull());
}

TEST(UserToolsSet, CellsKeepTheirPlacesPadAndEmptyOrOutsideCellsHoldNoTool)
{
    CLVUserTools set = CLVUserTools::fromPropertyList(mineSet());
    EXPECT_EQ(set.nameUserTools(), QStringLiteral("Mine"));
    EXPECT_EQ(set.topLeftCornerUserTools(), Point(40, 60));
    // Asserted, not just expected, because the next line follows the pointer. An empty cell is a
    // null pointer, so callers have to test it. Of the places tried below, (0, 2) has index 2 * 2
    // + 0 = 4, one past the last cell.
    ASSERT_NE(set.userToolAcross(0, 0), nullptr);
    EXPECT_EQ(set.userToolAcross(0, 0)->classStringUserTool(), QStringLiteral("CLVRectangle"));
    ASSERT_NE(set.userToolAcross(1, 1), nullptr) << "a number in the array keeps the later cell at its index";
    EXPECT_EQ(set.userToolAcross(1, 1)->actionUserTool(), QStringLiteral("AlignLeft"));
    // "None", a number, a negative place, one of 5000 and the index of the length.
    for (const auto &[across, down] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, 5000}, {0, 2}})
        EXPECT_EQ(set.userToolAcross(across, down), nullptr) << across << "," << down;

    const PlistArray written = set.propertyListRepresentation().value(u"UserToolsArray").toArray();
    ASSERT_EQ(written.count(), 4);
    EXPECT_EQ(written.at(2).toString(), QStringLiteral("None")) << "anything that is no tool is written as None";

    CLVUserTools padded;
    // Loading at index 7 of a set without cells first fills the indexes 0 to 6 with empty ones,
    // which gives eight cells, seven of them null.
    padded.loadUserTool(set.userTools().front(), 7);
    ASSERT_EQ(padded.userTools().size(), 8u);
    EXPECT_EQ(std::count(padded.userTools().begin(), padded.userTools().end(), nullptr), 7);
    padded.removeUserToolAtIndex(7);
    EXPECT_EQ(padded.userTools().size(), 8u) << "removing empties the cell and keeps the length";
    // A set without cells leaves the array key out and does not write an empty array.
    EXPECT_FALSE(CLVUserTools().propertyListRepresentation().contains(u"UserToolsArray"));
}

TEST(UserToolsSet, TheCornerIsNoChangeButTheNameCountsAndCellPlacesAre)
{
    const CLVUserTools mine = CLVUserTools::fromPropertyList(mineSet());
    struct Case {
        const char *what;
        std::function<void(CLVUserTools &)> change;
        bool matches;
    };
    // Index 1 is the "None" cell, so a tool tip there has no tool to go to and the set still
    // matches. Index 3 and the place (1, 1) are the same Align Left cell, so the flag and the icon
    // each change a real tool.
    const Case cases[] = {
        {"the same", [](CLVUserTools &) {}, true},
        {"another corner", [](CLVUserTools &set) { set.setTopLeftCornerUserTools(Point(900, 10)); }, true},
        {"another name", [](CLVUserTools &set) { set.setNameUserTools(QStringLiteral("Yours")); }, false},
        {"another column count", [](CLVUserTools &set) { set.setNAcrossUserTools(3); }, false},
        {"an empty cell moved",
         [](CLVUserTools &set) {
             // This has to be a copy of the cell, not a reference: the next line empties the slot,
             // and a reference would then load nothing at index 1.
             const CLVUserTools::Cell first = set.userTools()[0];
             set.removeUserToolAtIndex(0);
             set.loadUserTool(first, 1);
         },
         false},
        {"a tool tip changed", [](CLVUserTools &set) { set.loadToolTip(QStringLiteral("new"), 0); }, false},
        {"a tool tip set on an empty cell", [](CLVUserTools &set) { set.loadToolTip(QStringLiteral("new"), 1); }, true},
        {"the flag on", [](CLVUserTools &set) { set.setUseUserImage(true, 3); }, false},
        {"an icon", [](CLVUserTools &set) { set.loadImage(filled(Qt::red), 1, 1); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Copying the set copies the pointers to its tools. An edit must replace the tool in the
        // changed set; editing it in place would also alter mine, which the last check of the loop
        // would show.
        CLVUserTools changed = mine;
        c.change(changed);
        EXPECT_EQ(changed.targetMatches(mine), c.matches);
        EXPECT_TRUE(CLVUserTools::fromPropertyList(mineSet()).targetMatches(mine)) << "the copy shares, never changes, tools";
    }
}

TEST(UserToolsSet, LoadingKeepsWhatTheDictionaryLeavesOutAndCountsBelowOneReadOne)
{
    // The set starts out filled so that the test can tell a value that was kept from a default.
    // The name and the cells are kept when their keys are missing, but a missing corner is reset.
    CLVUserTools set = CLVUserTools::fromPropertyList(mineSet());
    PlistDictionary nameless;
    nameless.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QStringLiteral("0")));
    // A string that is no number is treated like "0": both counts come out as 1, so the grid has
    // at least one column and one row.
    nameless.insert(QStringLiteral("NDownUserTools"), PlistValue::string(QStringLiteral("many")));
    set.loadPropertyListRepresentation(nameless);
    EXPECT_EQ(set.nameUserTools(), QStringLiteral("Mine"));
    EXPECT_EQ(set.nAcrossUserTools(), 1);
    EXPECT_EQ(set.nDownUserTools(), 1);
    // The grid is now one by one, yet the four cells remain; lowering the counts does not cut the
    // array.
    EXPECT_EQ(set.userTools().size(), 4u) << "no array leaves the cells";
    EXPECT_EQ(set.topLeftCornerUserTools(), Point()) << "no corner reads (0, 0)";

    // A new set has no name to write, but its counts and corner are written even at their
    // defaults: two across, five down, at the origin.
    CLVUserTools unnamed;
    const PlistDictionary written = unnamed.propertyListRepresentation();
    EXPECT_FALSE(written.contains(u"NameUserTools"));
    EXPECT_EQ(written.value(u"NAcrossUserTools").toString(), QStringLiteral("2"));
    EXPECT_EQ(written.value(u"NDownUserTools").toString(), QStringLiteral("5"));
    EXPECT_EQ(written.value(u"TopLeftCorner").toString(), QStringLiteral("{0, 0}"));
    EXPECT_EQ(CLVUserTools::fromPropertyList(mineSet()).propertyListRepresentation().value(u"Editor").toString(),
              QStringLiteral("kept"))
        << "a key this version does not read is written back";
}

// --- the set files ------------------------------------------------------------------------------

TEST(UserToolSetFiles, ASetWrittenReadsBackAndMovingItChangesOnlyItsCorner)
{
    SetFolder folder;
    CLVUserTools set = CLVUserTools::fromPropertyList(mineSet());
    // The half point shows that the corner is not rounded on its way to the file, and 120 shows
    // that a whole number is written without decimals.
    set.setTopLeftCornerUserTools(Point(300.5, 120));
    CLVError error;
    ASSERT_TRUE(saveUserToolsSet(folder.path, set, &error)) << error.description().toStdString();
    // The expected dictionary is built from what the set writes, not from mineSet itself, because
    // writing turns the number cell into "None". With just the corner replaced, comparing whole
    // dictionaries proves that nothing else in the file changed.
    PlistDictionary expected = CLVUserTools::fromPropertyList(mineSet()).propertyListRepresentation();
    expected.insert(QStringLiteral("TopLeftCorner"), PlistValue::string(QStringLiteral("{300.5, 120}")));
    EXPECT_EQ(plistFromData(readFile(folder.file(QStringLiteral("Mine")))).toDictionary(), expected);
    EXPECT_TRUE(readFile(folder.file(QStringLiteral("Mine"))).startsWith("<?xml"));
    const UserToolSetsLoad load = loadUserToolSets(folder.path);
    ASSERT_EQ(load.sets.size(), 1u);
    // The corner needs its own check, since targetMatches leaves it out.
    EXPECT_EQ(load.sets.front().topLeftCornerUserTools(), Point(300.5, 120));
    EXPECT_TRUE(load.sets.front().targetMatches(set));
}

TEST(UserToolSetFiles, ANameThatWouldLeaveTheFolderIsRefusedAndNothingIsWritten)
{
    // The set folder lies one level below the listed root and has not been made yet. A file
    // written through "../Escaped" would thus land in the root, where the listing below finds it;
    // hidden entries are listed as well.
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/UserTools");
    for (const char *name : {"../Escaped", "a/b", "", ".hidden"}) {
        CLVUserTools set = CLVUserTools::fromPropertyList(mineSet());
        set.setNameUserTools(QString::fromLatin1(name));
        EXPECT_FALSE(saveUserToolsSet(path, set)) << name;
    }
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{})
        << "nothing, not even the folder, is made for a refused name";
}

TEST(UserToolSetFiles, ASetFileThatDoesNotParseIsSkippedAndTheLoadingGoesOn)
{
    SetFolder folder;
    writeFile(folder.file(QStringLiteral("A")), setFileBytes(QStringLiteral("A")));
    const QByteArray noise = randomBytes(4096, 171);
    writeFile(folder.file(QStringLiteral("B")), noise);
    // This file parses, but its outermost value is an array, not the dictionary a set needs, so it
    // is skipped like the noise.
    writeFile(folder.file(QStringLiteral("C")), plistToData(PlistValue(PlistArray()), PlistFormat::Xml));
    writeFile(folder.file(QStringLiteral("D")), setFileBytes(QStringLiteral("D"), "CLVOval"));
    // Not set files: a hidden one, and ".plist" alone.
    writeFile(folder.file(QStringLiteral(".E")), setFileBytes(QStringLiteral("E")));
    writeFile(folder.path + QStringLiteral("/.plist"), setFileBytes(QStringLiteral("F")));

    // Names are listed without looking into the files, so B and C are included here and turn up as
    // skipped only when the sets are loaded.
    EXPECT_EQ(userToolsFileNames(folder.path), (QStringList{"A", "B", "C", "D"}));
    const UserToolSetsLoad load = loadUserToolSets(folder.path);
    ASSERT_EQ(load.sets.size(), 2u);
    EXPECT_EQ(load.sets[0].nameUserTools(), QStringLiteral("A"));
    EXPECT_EQ(load.sets[1].nameUserTools(), QStringLiteral("D")) << "the set after the bad file still loads";
    EXPECT_EQ(load.skipped, (QStringList{"B", "C"}));
    // Skipping leaves the file as it was, so its bytes are still there for the user.
    EXPECT_EQ(readFile(folder.file(QStringLiteral("B"))), noise);
    // A folder that does not exist gives no list at all, which callers can tell from the empty
    // list of an empty folder.
    EXPECT_FALSE(userToolsFileNames(folder.path + QStringLiteral("/missing")));
}

TEST(UserToolSetFiles, ANameIsRefusedWhenItOrAnythingAtItsPathExistsAndTheCheckLeavesNothing)
{
    SetFolder folder;
    writeFile(folder.file(QStringLiteral("Mine")), setFileBytes(QStringLiteral("Mine")));
    // This makes a directory at the path where the set file would go, so the name is taken
    // although no set of that name exists.
    QDir().mkpath(folder.file(QStringLiteral("Folder")));
    // The link points at nothing. A plain test for existence follows the link and reports false,
    // so the check has to look at the link itself to find the name taken.
    QFile::link(folder.path + QStringLiteral("/nowhere"), folder.file(QStringLiteral("Dangling")));
    const QByteArray mine = readFile(folder.file(QStringLiteral("Mine")));
    // On a volume that ignores case, "mine" names the file "Mine.plist" and is taken.
    const bool ignoresCase = QFileInfo::exists(folder.file(QStringLiteral("MINE")));
    struct Case {
        const char *name;
        bool usable;
    };
    const Case cases[] = {
        {"Mine", false},       {"", false},           {".Hidden", false},       {"a/b", false},
        {"Folder", false},     {"Dangling", false},   {"Fresh", true},          {"mine", !ignoresCase},
        {"Fresh.plist", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canUseUserToolsName(folder.path, QString::fromLatin1(c.name)), c.usable);
    }
    // Past what a file name can hold: the file system refuses the test file.
    EXPECT_FALSE(canUseUserToolsName(folder.path, QString(300, u'x')));
    // The name "Mine" was tried while its file was there; a check that opened the path for writing
    // would have emptied it.
    EXPECT_EQ(readFile(folder.file(QStringLiteral("Mine"))), mine);
    // The directory and the dangling link are not listed either, so only a real file counts as a
    // set.
    EXPECT_EQ(userToolsFileNames(folder.path), QStringList{QStringLiteral("Mine")}) << "no test file is left behind";
    // A folder made on the way.
    const QString fresh = folder.path + QStringLiteral("/sub");
    // For a usable name the check creates the folder it was given, whereas saving under a refused
    // name creates none.
    EXPECT_TRUE(canUseUserToolsName(fresh, QStringLiteral("New")));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
}

TEST(UserToolSetFiles, NewNamesTakeTheFirstFreeNumberUpTo49)
{
    SetFolder folder;
    EXPECT_EQ(newUserToolsName(folder.path), QStringLiteral("User Tools 1"));
    // With 1, 2 and 4 taken the answer is the gap at 3, not 5 after the highest. The files hold no
    // valid set, so a number counts as taken because of the file name alone.
    for (int number : {1, 2, 4})
        writeFile(folder.file(QStringLiteral("User Tools %1").arg(number)), "x");
    EXPECT_EQ(newUserToolsName(folder.path), QStringLiteral("User Tools 3"));
    for (int number = 1; number <= 49; ++number)
        writeFile(folder.file(QStringLiteral("User Tools %1").arg(number)), "x");
    // With 1 to 49 all taken the result is an empty string, which callers must treat as no name,
    // not as a name to save under.
    EXPECT_EQ(newUserToolsName(folder.path), QString());
}

TEST(UserToolSetFiles, RemovingAndRenamingPutTheOldFileInTheTrash)
{
    SetFolder folder;
    // The freedesktop trash keeps its files in Trash/files below XDG_DATA_HOME, so that variable
    // has to be set for the run.
    const QString trash = QDir(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))).filePath(QStringLiteral("Trash/files"));
    writeFile(folder.file(QStringLiteral("Gone")), setFileBytes(QStringLiteral("Gone")));
    CLVError error;
    ASSERT_TRUE(removeUserToolsFile(folder.path, QStringLiteral("Gone"), &error));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Gone"))));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/Gone.plist")));

    writeFile(folder.file(QStringLiteral("Old")), setFileBytes(QStringLiteral("Old")));
    CLVUserTools set = loadUserToolSets(folder.path).sets.front();
    ASSERT_TRUE(renameUserToolsSet(folder.path, set, QStringLiteral("New"), &error));
    // The rename changes the set the caller holds as well as the disk, so the set can be saved
    // again without making a file under the old name.
    EXPECT_EQ(set.nameUserTools(), QStringLiteral("New"));
    EXPECT_EQ(userToolsFileNames(folder.path), QStringList{QStringLiteral("New")});
    // The name stored inside the file has to change along with the file name; moving the file
    // alone would leave the old one in it.
    EXPECT_EQ(plistFromData(readFile(folder.file(QStringLiteral("New")))).toDictionary().value(u"NameUserTools").toString(),
              QStringLiteral("New"));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/Old.plist")));
}

// The fault mended: the old file went to the trash before the new one was written, so a failed
// write left the set only in the trash.
TEST(UserToolSetFiles, ARenameWhoseWriteFailsKeepsTheOldFileAndName)
{
    SetFolder folder;
    writeFile(folder.file(QStringLiteral("Old")), setFileBytes(QStringLiteral("Old")));
    const QByteArray old = readFile(folder.file(QStringLiteral("Old")));
    CLVUserTools set = loadUserToolSets(folder.path).sets.front();
    CLVError error;
    // A name too long for the file system: the write itself fails.
    EXPECT_FALSE(renameUserToolsSet(folder.path, set, QString(300, u'n'), &error));
    // The caller learns the reason, and the set in memory still carries the name of the file on
    // disk, so the two agree after the failure.
    EXPECT_FALSE(error.isNull());
    EXPECT_EQ(set.nameUserTools(), QStringLiteral("Old"));
    EXPECT_EQ(readFile(folder.file(QStringLiteral("Old"))), old);
    EXPECT_EQ(userToolsFileNames(folder.path), QStringList{QStringLiteral("Old")});
    // The same through the editor's save of a set renamed in it.
    CLVUserTools renamed = set;
    // Here the set already carries the new name before it is saved, so the old name is passed
    // separately to say which file it replaces.
    renamed.setNameUserTools(QString(300, u'n'));
    EXPECT_FALSE(saveUserToolsSetReplacing(folder.path, renamed, QStringLiteral("Old")));
    EXPECT_EQ(readFile(folder.file(QStringLiteral("Old"))), old);
}
