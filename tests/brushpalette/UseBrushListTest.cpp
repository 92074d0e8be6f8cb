// The use-brush list without a window: unique names, insertion indexes and duplicates, reorders,
// deletion, the file read whole and in part, the factory brushes and the import check.
#include "ui/palettes/brushes/UseBrushList.h"

#include "support/BrushTestBrushes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A brush of the type laying a band of the width, under the name (none: unnamed).
std::shared_ptr<const CLVBrush> band(BrushType type, double width, const QString &name = {})
{
    // The band is centred on y 0, so a width of 4 spans -2 to 2. Length and colour are fixed,
    // which leaves type and width as the only settings that tell two bands apart. The tests below
    // build equal or different brushes by choosing those two.
    const std::shared_ptr<const CLVBrush> brush =
        brushLaying(type, brushPathSet({BezierPath::withRect(Rect(0, -width / 2, 100, width))}, brushPathStyle(Color::srgb(0, 0, 1))));
    if (name.isEmpty())
        return brush;
    // The brush is held as const, so the name has to be set through a mutable one built from it.
    CLVMutableBrush named(*brush);
    named.setNameBrush(name);
    return named.brush();
}

QStringList namesOf(const BrushList &brushes)
{
    QStringList names;
    for (const auto &brush : brushes)
        names.append(brush->nameBrush());
    return names;
}

// Five different brushes named A to E.
BrushList fiveBrushes()
{
    BrushList list;
    // The widths run with the letters: A is 2, B 3, C 4, D 5 and E 6. Later tests recreate an
    // entry by its width, so changing this formula changes which brushes count as duplicates.
    for (int i = 0; i < 5; ++i)
        list.push_back(band(BrushType::Artistic, 2 + i, QString(QChar('A' + i))));
    return list;
}

TEST(UseBrushList, NamesAreMadeUniqueKeepingTheEarliest)
{
    // The last two are unnamed and take their type's name, then get numbered like any other
    // repeat.
    BrushList list{band(BrushType::Artistic, 2, QStringLiteral("Ribbon")), band(BrushType::Artistic, 3, QStringLiteral("Ribbon")),
                   band(BrushType::Artistic, 4, QStringLiteral("Ribbon")), band(BrushType::Stretch, 5),
                   band(BrushType::Stretch, 6)};
    makeUseBrushNamesUnique(list);
    EXPECT_EQ(namesOf(list), (QStringList{QStringLiteral("Ribbon"), QStringLiteral("Ribbon_01"), QStringLiteral("Ribbon_02"),
                                          QStringLiteral("Stretch"), QStringLiteral("Stretch_01")}));
    // A type's name given to an unnamed brush is numbered, whichever brush holds it: the user's
    // own "Stretch" further down keeps its name.
    BrushList named{band(BrushType::Stretch, 5), band(BrushType::Artistic, 6, QStringLiteral("Stretch"))};
    makeUseBrushNamesUnique(named);
    EXPECT_EQ(namesOf(named), (QStringList{QStringLiteral("Stretch_01"), QStringLiteral("Stretch")}));
}

TEST(UseBrushList, InsertionIndexesKeepTheGroupsOrder)
{
    struct Case {
        std::int64_t index;
        QStringList expected;
    };
    const QStringList appended{"A", "B", "C", "D", "E", "X", "Y", "Z"};
    // Index 2 puts the group before C. Index 5 equals the size, 6 is past it and the negatives
    // have no place in the list, so all four append.
    const std::vector<Case> cases = {
        {2, {"A", "B", "X", "Y", "Z", "C", "D", "E"}},
        {0, {"X", "Y", "Z", "A", "B", "C", "D", "E"}},
        {5, appended},
        {6, appended},
        {-1, appended},
        {-7, appended},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // The insertion changes the list in place, so each case starts from a fresh one.
        BrushList list = fiveBrushes();
        const UseBrushInsertion insertion = insertUseBrushes(
            list, {band(BrushType::Stretch, 10, "X"), band(BrushType::Stretch, 11, "Y"), band(BrushType::Stretch, 12, "Z")}, c.index);
        EXPECT_EQ(insertion.inserted, 3u);
        EXPECT_TRUE(insertion.duplicates.empty());
        EXPECT_EQ(namesOf(list), c.expected);
    }
}

TEST(UseBrushList, ADuplicateUnderAnotherNameIsFoundAndNotInserted)
{
    BrushList list = fiveBrushes();
    // The first brush has C's type and width under another name, so it is a duplicate. The second
    // shares the width 4 but not the type, so it goes in, and at index 1 itself, because the
    // refused one takes up no place.
    const UseBrushInsertion insertion =
        insertUseBrushes(list, {band(BrushType::Artistic, 4, QStringLiteral("Other")), band(BrushType::Proportional, 4, "New")}, 1);
    ASSERT_EQ(insertion.duplicates.size(), 1u);
    // The duplicate reported is the list's entry, C, and not the offered "Other", so the message
    // can name a brush the user finds in the table.
    EXPECT_EQ(insertion.duplicates.front()->nameBrush(), QStringLiteral("C"));
    EXPECT_EQ(insertion.inserted, 1u);
    EXPECT_EQ(namesOf(list), (QStringList{"A", "New", "B", "C", "D", "E"}));
    EXPECT_EQ(duplicateBrushesMessage(insertion.duplicates), QStringLiteral("Brush: C already present in your Use table"));
    // New now sits at index 1, which makes list[3] C.
    EXPECT_EQ(duplicateBrushesMessage({list[0], list[3]}), QStringLiteral("Brushes: A, C already present in your Use table"));
}

TEST(UseBrushList, ReorderKeepsTheListsOwnEntriesAndDeletionComparesNames)
{
    BrushList list = fiveBrushes();
    // Shared pointers compare by address. The order passed below holds a newly built C, so the
    // later comparison with ownC holds only if the list kept its own object.
    const std::shared_ptr<const CLVBrush> ownC = list[2];
    reorderUseBrushes(list, {band(BrushType::Artistic, 4, "C"), list[0], list[1], list[3], list[4]});
    EXPECT_EQ(namesOf(list), (QStringList{"C", "A", "B", "D", "E"}));
    EXPECT_EQ(list[0], ownC);
    // The same settings under another name delete nothing.
    EXPECT_EQ(deleteUseBrushes(list, {band(BrushType::Artistic, 3, "Q"), band(BrushType::Artistic, 5, "D")}), 1u);
    // Q had B's type and width, yet B is still here.
    EXPECT_EQ(namesOf(list), (QStringList{"C", "A", "B", "E"}));
}

class UseBrushFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // This must come before a test asks for the list's path, so that the file lands in the
        // temporary folder and not among the user's own data.
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    }
    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = QDir(folder.path()).filePath(name);
        // The file is closed when it goes out of scope at the return, which flushes the data
        // before the caller hands the path to a reader.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(UseBrushFiles, TheListIsWrittenNamedAndReadBack)
{
    BrushList list{band(BrushType::Artistic, 2), band(BrushType::Interval, 3, QStringLiteral("Dots"))};
    ASSERT_TRUE(writeUseBrushesFile(list, nullptr));
    EXPECT_TRUE(useBrushesFilePath().endsWith(QStringLiteral("velloran/Brushes.plist")));
    const BrushList read = readUseBrushesFile(useBrushesFilePath());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(namesOf(read), (QStringList{QStringLiteral("Artistic"), QStringLiteral("Dots")}));
    // The brush read back is a different object, so it is compared by its settings and not by
    // pointer.
    EXPECT_TRUE(read[1]->targetMatches(*list[1], true, true));
    // A second write replaces the file.
    list.pop_back();
    ASSERT_TRUE(writeUseBrushesFile(list, nullptr));
    EXPECT_EQ(readUseBrushesFile(useBrushesFilePath()).size(), 1u);
}

TEST_F(UseBrushFiles, ADamagedFileReadsInPartOrNotAtAll)
{
    const QByteArray good = brushesPropertyListData({band(BrushType::Artistic, 2, "Kept")});
    QByteArray mixed = good;
    // The replacement works on the XML text and touches every occurrence of the tag. Entries that
    // are not dictionaries are skipped without losing the brush beside them.
    mixed.replace("<array>", "<array><string>junk</string><integer>4</integer>");
    EXPECT_EQ(namesOf(readUseBrushesFile(write("mixed.plist", mixed))), QStringList{QStringLiteral("Kept")});
    EXPECT_TRUE(readUseBrushesFile(write("dict.plist", QByteArray("<?xml version=\"1.0\"?><plist><dict/></plist>"))).empty());
    // Half of the XML is not well formed, so nothing is read from it.
    EXPECT_TRUE(readUseBrushesFile(write("cut.plist", good.left(good.size() / 2))).empty());
    EXPECT_TRUE(readUseBrushesFile(QDir(folder.path()).filePath("missing.plist")).empty());
    EXPECT_TRUE(readUseBrushesFile(folder.path()).empty());
}

TEST_F(UseBrushFiles, TheImportCheckLooksAtExtensionSizeAndForm)
{
    const QByteArray brushes = brushesPropertyListData({band(BrushType::Artistic, 2, "Imported")});
    QByteArray noType = brushes;
    // With only this key renamed, the file is still a valid property list of the same shape, so
    // its refusal comes from the missing type.
    noType.replace("<key>BrushType</key>", "<key>Kind</key>");
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    struct Case {
        QString path;
        bool acceptable;
    };
    // The same bytes pass as plist or TXT and fail as json, so the extension decides there,
    // whatever its case. The huge file adds only trailing spaces to good data, so its size is what
    // refuses it. A folder is accepted without an extension.
    const std::vector<Case> cases = {
        {write("good.plist", brushes), true},
        {write("good.TXT", brushes), true},
        {write("good.json", brushes), false},
        {write("tiny.plist", QByteArray("<plist><array><dict/></array></plist>")), false},
        {write("notype.txt", noType), false},
        {write("huge.plist", brushes + QByteArray(200000, ' ')), false},
        {QDir(folder.path()).filePath("sub"), true},
        {QDir(folder.path()).filePath("absent.plist"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(brushImportFileAcceptable(c.path), c.acceptable);
    }
}

TEST(FactoryBrushes, TheResourceCoversEveryTypeAndOnlyMissingOnesAreOffered)
{
    const BrushList factory = factoryBrushes();
    // This has to stop the test on failure, since front() and begin() + 1 below need a brush to be
    // there.
    ASSERT_GE(factory.size(), 12u);
    std::set<int> types;
    for (const auto &brush : factory) {
        types.insert(int(brush->brushType()));
        EXPECT_FALSE(brush->nameBrush().isEmpty());
        EXPECT_GT(brush->nBrushPaths(), 0);
    }
    // The set folds repeats together, and the exact comparison also rules out a type outside 1 to
    // 9.
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(missingFactoryBrushes({}, factory).size(), factory.size());
    // Leaving out just the first brush makes it the one expected back, as the same object.
    BrushList list(factory.begin() + 1, factory.end());
    const BrushList missing = missingFactoryBrushes(list, factory);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing.front(), factory.front());
    EXPECT_TRUE(factoryBrushesFromDrawing(QByteArray("not a drawing")).empty());
}

} // namespace
} // namespace velloran::test
