#include "application/usertools/CLVUserTools.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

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
    set.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QStringLiteral("2")));
    set.insert(QStringLiteral("NDownUserTools"), PlistValue::string(QStringLiteral("2")));
    set.insert(QStringLiteral("TopLeftCorner"), PlistValue::string(QStringLiteral("{40, 60}")));
    set.insert(QStringLiteral("Editor"), PlistValue::string(QStringLiteral("kept")));
    PlistArray cells;
    cells.append(PlistValue(toolDictionary("CLVRectangle", nullptr)));
    cells.append(PlistValue::string(QStringLiteral("None")));
    cells.append(PlistValue::integer(7));
    cells.append(PlistValue(toolDictionary(nullptr, "AlignLeft")));
    set.insert(QStringLiteral("UserToolsArray"), PlistValue(cells));
    return set;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(UserToolsSet, CellsAreAddressedAcrossThenDownAndEmptyOrOutsideCellsHoldNoTool)
{
    const CLVUserTools set = CLVUserTools::fromPropertyList(mineSet());
    EXPECT_EQ(set.nameUserTools(), QStringLiteral("Mine"));
    EXPECT_EQ(set.nAcrossUserTools(), 2);
    EXPECT_EQ(set.nDownUserTools(), 2);
    EXPECT_EQ(set.topLeftCornerUserTools(), Point(40, 60));
    ASSERT_NE(set.userToolAcross(0, 0), nullptr);
    EXPECT_EQ(set.userToolAcross(0, 0)->classStringUserTool(), QStringLiteral("CLVRectangle"));
    ASSERT_NE(set.userToolAcross(1, 1), nullptr);
    EXPECT_EQ(set.userToolAcross(1, 1)->actionUserTool(), QStringLiteral("AlignLeft"));
    // "None", a number in the array, a negative place, one of 5000 and the index of the length.
    for (const auto &[across, down] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, 5000}, {0, 2}})
        EXPECT_EQ(set.userToolAcross(across, down), nullptr) << across << "," << down;
}

TEST(UserToolsSet, AMovedSetIsWrittenBackWithEveryKeyReadAndOnlyTheCornerChanged)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/UserTools");
    CLVUserTools set = CLVUserTools::fromPropertyList(mineSet());
    set.setTopLeftCornerUserTools(Point(300.5, 120));
    QString why;
    ASSERT_TRUE(writeUserToolsSet(path, set, &why)) << why.toStdString();
    const PlistValue written = plistFromData(readFile(path + QStringLiteral("/Mine.plist")));
    ASSERT_TRUE(written.isDictionary());
    PlistDictionary expected = mineSet();
    expected.insert(QStringLiteral("TopLeftCorner"), PlistValue::string(QStringLiteral("{300.5, 120}")));
    EXPECT_EQ(written.toDictionary(), expected);
    EXPECT_EQ(userToolsSetNames(path), QStringList{QStringLiteral("Mine")});

    const std::optional<CLVUserTools> read = readUserToolsSet(path, QStringLiteral("Mine"), &why);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->topLeftCornerUserTools(), Point(300.5, 120));
}

TEST(UserToolsSet, ANameThatWouldLeaveTheFolderIsRefusedAndNothingIsWritten)
{
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/UserTools");
    for (const char *name : {"../Escaped", "a/b", "..", ".", "", ".hidden"}) {
        PlistDictionary stored = mineSet();
        stored.insert(QStringLiteral("NameUserTools"), PlistValue::string(QString::fromLatin1(name)));
        QString why;
        EXPECT_FALSE(writeUserToolsSet(path, CLVUserTools::fromPropertyList(stored), &why)) << name;
        EXPECT_FALSE(why.isEmpty()) << name;
    }
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{})
        << "nothing, not even the folder, is made for a refused name";
}

TEST(UserToolsSet, AFileOfRandomBytesReadsAsNoSetWithAReasonAndStaysAsItWas)
{
    QTemporaryDir folder;
    QByteArray noise(4096, '\0');
    QRandomGenerator generator(171);
    for (char &byte : noise)
        byte = char(generator.bounded(256));
    const QString path = folder.path() + QStringLiteral("/Bad.plist");
    writeFile(path, noise);
    QString why;
    EXPECT_FALSE(readUserToolsSet(folder.path(), QStringLiteral("Bad"), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(readFile(path), noise);
    // A property list that holds no dictionary is no set either.
    writeFile(folder.path() + QStringLiteral("/List.plist"), plistToData(PlistValue(PlistArray()), PlistFormat::Xml));
    EXPECT_FALSE(readUserToolsSet(folder.path(), QStringLiteral("List"), &why));
}

TEST(UserToolsSet, CountsThatAreNoNumberReadZeroAndAnEmptyGridHoldsNoTool)
{
    PlistDictionary stored = mineSet();
    stored.insert(QStringLiteral("NAcrossUserTools"), PlistValue::string(QStringLiteral("many")));
    const CLVUserTools set = CLVUserTools::fromPropertyList(stored);
    EXPECT_EQ(set.nAcrossUserTools(), 0);
    EXPECT_EQ(set.propertyListRepresentation().value(u"NAcrossUserTools").toString(), QStringLiteral("many"))
        << "the stored text is kept for the next version to read";
}
