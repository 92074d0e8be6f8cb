/*
 * Checks the operations behind editing font map sets: choosing, duplicating, renaming and removing
 * sets that are kept as property lists in one folder. The tests build real files there, call the
 * operations, then look at the returned sets, the files and the alerts collected by EditingAlerts.
 * The fixture deletes the folder before and after a test, so the tests must not share it with
 * another process.
 */
#include "model/archive/CLVFontMap.h"
#include "support/PlistTestValues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::key;

class EditingAlerts : public FontMapAlertPresenter {
public:
    void presentFontMapError(const CLVError &error) override { errors.push_back(error); }
    std::vector<CLVError> errors;
};

class FontMapEditing : public ::testing::Test {
protected:
    void SetUp() override { QDir(fontMapsFolderPath()).removeRecursively(); }
    void TearDown() override { QDir(fontMapsFolderPath()).removeRecursively(); }
    // Writes a set with one import row to the folder and returns it. A function with a result
    // cannot use ASSERT, so a failed write is reported with EXPECT and the test goes on.
    static std::shared_ptr<CLVFontMapSet> storedSet(const QString &name)
    {
        auto set = std::make_shared<CLVFontMapSet>();
        set->setNameFontMapSet(name);
        CLVFontMap map;
        map.setDirectionFontMap(FontMapDirection::Import);
        map.setFontMapRecords({CLVFontMapRecord{key("Serif"), key("Foo Sans"), std::nullopt, false}});
        set->addFontMap(map);
        EXPECT_TRUE(writeFontMapSetFile(*set));
        return set;
    }
    static bool stored(const QString &name)
    {
        return QFile::exists(fontMapsFolderPath() + u'/' + name + QStringLiteral(".plist"));
    }
    EditingAlerts alerts;
};

// Every set operation refuses a name that is no file name in the folder, with the alert, and
// touches no file.
TEST_F(FontMapEditing, UnsafeSetNamesAreRefused)
{
    const QString outside = QStringLiteral("../outside");
    const std::shared_ptr<CLVFontMapSet> mine = storedSet(key("Mine"));
    // The last name has a null character in its middle, which would cut the path short in a C
    // interface.
    for (const QString &name : {key("."), key(".."), outside, key("a/b"), QStringLiteral("nul%1x").arg(QChar(0))}) {
        SCOPED_TRACE(name.toStdString());
        alerts.errors.clear();
        EXPECT_FALSE(fontMapSetNameIsSafe(name));
        EXPECT_FALSE(chooseFontMapSetNamed(*mine, name, &alerts));
        EXPECT_FALSE(renameFontMapSet(*mine, name, &alerts));
        EXPECT_EQ(startingFontMapSetName(name, &alerts), key("Default"));
        // A copy takes the bad name, so that mine keeps its own and can be checked below.
        CLVFontMapSet named(*mine);
        named.setNameFontMapSet(name);
        EXPECT_FALSE(duplicateFontMapSet(named, &alerts));
        EXPECT_FALSE(removeFontMapSet(named, &alerts));
        // One alert from each operation: choose, rename, starting name, duplicate and remove.
        EXPECT_EQ(alerts.errors.size(), 5U);
        EXPECT_EQ(mine->nameFontMapSet(), key("Mine"));
    }
    EXPECT_TRUE(stored(key("Mine")));
    EXPECT_FALSE(QFile::exists(fontMapsFolderPath() + QStringLiteral("/../outside.plist")));
    EXPECT_EQ(startingFontMapSetName(std::nullopt, &alerts), key("Default"));
    EXPECT_EQ(startingFontMapSetName(key("Mine"), &alerts), key("Mine"));
    // Still the five of the last round: neither a missing name nor a stored one raises an alert.
    EXPECT_EQ(alerts.errors.size(), 5U);
}

TEST_F(FontMapEditing, ChooseDuplicateRenameRemove)
{
    const std::shared_ptr<CLVFontMapSet> mine = storedSet(key("Mine"));
    writeFontMapSetFile(CLVFontMapSet()); // Default
    // A file whose name starts with a dot must not be listed as a set.
    QFile hidden(fontMapsFolderPath() + QStringLiteral("/.hidden.plist"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    EXPECT_EQ(storedFontMapSetNames(), (QStringList{key("Default"), key("Mine")}));

    // Choosing writes the current set first.
    mine->recordUnmappedFont(key("Bar Serif"), FileTypeCode::PDF, FontMapDirection::Import);
    const std::shared_ptr<CLVFontMapSet> chosen = chooseFontMapSetNamed(*mine, key("Default"), &alerts);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->nameFontMapSet(), key("Default"));
    EXPECT_TRUE(loadFontMapSetNamed(key("Mine"))->fontMapWithFileType(FileTypeCode::PDF, FontMapDirection::Import));

    const std::shared_ptr<CLVFontMapSet> copy = duplicateFontMapSet(*mine, &alerts);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->nameFontMapSet(), key("Mine Copy"));
    EXPECT_TRUE(stored(key("Mine Copy")));
    // The Default set is not copied as "Default Copy".
    EXPECT_EQ(duplicateFontMapSet(*chosen, &alerts)->nameFontMapSet(), key("Font Map Copy"));

    // Renaming moves the file; a name another set has is not taken over.
    EXPECT_FALSE(renameFontMapSet(*copy, key("Mine"), &alerts));
    EXPECT_EQ(alerts.errors.size(), 1U);
    EXPECT_EQ(copy->nameFontMapSet(), key("Mine Copy"));
    EXPECT_TRUE(renameFontMapSet(*copy, key("Ours"), &alerts));
    EXPECT_EQ(copy->nameFontMapSet(), key("Ours"));
    EXPECT_TRUE(stored(key("Ours")));
    EXPECT_FALSE(stored(key("Mine Copy")));
    // A set's own name and an empty name are refused quietly; the count of alerts is still 1 at
    // the end.
    EXPECT_FALSE(renameFontMapSet(*copy, key("Ours"), &alerts));
    EXPECT_FALSE(renameFontMapSet(*copy, QString(), &alerts));

    // Removing puts the file in the trash and makes the Default set current.
    const std::shared_ptr<CLVFontMapSet> next = removeFontMapSet(*copy, &alerts);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->nameFontMapSet(), key("Default"));
    EXPECT_FALSE(stored(key("Ours")));
    EXPECT_TRUE(QFile::exists(QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Trash/files/Ours.plist"))));
    EXPECT_EQ(alerts.errors.size(), 1U);
}

} // namespace
} // namespace velloran
