#include "model/colorlists/DefaultPatternColorLists.h"

#include "model/archive/ApplicationSupportFiles.h"
#include "model/colorlists/BuiltInPatternTiles.h"
#include "model/colorlists/DefaultColorListNames.h"
#include "platform/UserDefaults.h"
#include "support/FreshColorListsOfTheRun.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

class DefaultPatternColorListsTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        QDir(applicationSupportFolderPath() + QStringLiteral("/Colors")).removeRecursively();
    }
    void TearDown() override
    {
        QDir(applicationSupportFolderPath() + QStringLiteral("/Colors")).removeRecursively();
    }
};

TEST_F(DefaultPatternColorListsTest, ToolbarListsHoldTheirKeysInOrder)
{
    const CLVColorList patterns = buildPatternToolbarColorList();
    ASSERT_EQ(patterns.count(), 108);
    EXPECT_EQ(patterns.allKeys().constFirst(), QStringLiteral("Toolbar_02"));
    EXPECT_EQ(patterns.allKeys().constLast(), QStringLiteral("Toolbar_110"));
    EXPECT_EQ(patterns.indexOfKey(QStringLiteral("Toolbar_64")), 62);
    EXPECT_NE(patterns.indexOfKey(QStringLiteral("Toolbar_824")), kNotFound);
    EXPECT_NE(patterns.indexOfKey(QStringLiteral("Thin Toolbar_103")), kNotFound);
    EXPECT_EQ(patterns.indexOfKey(QStringLiteral("Toolbar_101")), kNotFound);
    EXPECT_EQ(patterns.indexOfKey(QStringLiteral("Toolbar_84")), kNotFound);
    // Toolbar_02 shows the heritage tile of the same number.
    EXPECT_EQ(*patterns.patternImageWithKey(QStringLiteral("Toolbar_02")), builtInPatternTile(QStringLiteral("ClarisDraw_02")));

    const CLVColorList textures = buildTextureToolbarColorList();
    ASSERT_EQ(textures.count(), 33);
    EXPECT_EQ(textures.allKeys().constFirst(), QStringLiteral("Ancient"));
    EXPECT_EQ(textures.allKeys().constLast(), QStringLiteral("Skin"));
    EXPECT_EQ(textures.indexOfKey(QStringLiteral("Cherry")), kNotFound);
}

TEST_F(DefaultPatternColorListsTest, BuiltInListsByName)
{
    struct Case {
        const char *name;
        Index count;
        const char *firstKey;
        const char *lastKey;
    };
    const Case cases[] = {
        {"Brick.vlodoc", 6, "Ancient", "Yellow"},
        {"Squares.vlodoc", 5, "Dash", "Thin Dense"},
        {"Cross.vlodoc", 9, "Back Forth", "Xs"},
        {"MacDrawII.vlodoc", 50, "MacDrawII_3", "MacDrawII_52"},
        {"MacDrawOrig.vlodoc", 33, "MacDrawOrig_4", "MacDrawOrig_36"},
        {"ClarisDraw.vlodoc", 62, "ClarisDraw_02", "ClarisDraw_63"},
        {"AW_Wallpaper.vlodoc", 100, "AW_Gonzo_00", "AW_Textiles_19"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<const CLVColorList> list = defaultPatternColorListWithName(QString::fromLatin1(row.name));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), row.count);
        EXPECT_EQ(list->allKeys().constFirst(), QString::fromLatin1(row.firstKey));
        EXPECT_EQ(list->allKeys().constLast(), QString::fromLatin1(row.lastKey));
        EXPECT_TRUE(list->potentialPatternList());
    }
    // The Squares list shows its own tiles under the Slants list's keys.
    const auto squares = defaultPatternColorListWithName(QStringLiteral("Squares.vlodoc"));
    EXPECT_EQ(*squares->patternImageWithKey(QStringLiteral("Dash")), builtInPatternTile(QStringLiteral("Squares_Black")));
    // Key 10 of the original heritage list shows the tile one number below.
    const auto original = defaultPatternColorListWithName(QStringLiteral("MacDrawOrig.vlodoc"));
    EXPECT_EQ(*original->patternImageWithKey(QStringLiteral("MacDrawOrig_10")), builtInPatternTile(QStringLiteral("MacDrawII_9")));
    EXPECT_FALSE(defaultPatternColorListWithName(QStringLiteral("Toolbar.vlodoc")));
    EXPECT_FALSE(defaultPatternColorListWithName(QStringLiteral("Mine.vlodoc")));
    // Held for the run: the second call answers the same list.
    EXPECT_EQ(defaultPatternColorListWithName(QStringLiteral("Brick.vlodoc")), defaultPatternColorListWithName(QStringLiteral("Brick.vlodoc")));

    const std::shared_ptr<const CLVColorList> windows = nuWindows16ColorList();
    ASSERT_EQ(windows->count(), 16);
    const Color silver = *windows->colorWithKey(QStringLiteral("Silver"));
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(silver.components[static_cast<std::size_t>(i)], 0.8);
    EXPECT_FALSE(windows->potentialPatternList());
}

TEST_F(DefaultPatternColorListsTest, TilesAreTheSameEveryTimeAndUnknownNamesHaveNone)
{
    for (const char *name : {"Brick_Red", "Dot_Black", "ClarisDraw_40", "AW_Paper_07"}) {
        const QImage tile = builtInPatternTile(QString::fromLatin1(name));
        ASSERT_FALSE(tile.isNull()) << name;
        EXPECT_EQ(tile, builtInPatternTile(QString::fromLatin1(name))) << name;
    }
    EXPECT_NE(builtInPatternTile(QStringLiteral("ClarisDraw_40")), builtInPatternTile(QStringLiteral("ClarisDraw_41")));
    EXPECT_TRUE(builtInPatternTile(QStringLiteral("Nothing_1")).isNull());
    EXPECT_TRUE(builtInPatternTile(QStringLiteral("Brick")).isNull());
}

TEST_F(DefaultPatternColorListsTest, InstallationWritesEachBuiltInListOnce)
{
    installDefaultPatternColorList();
    const QString folder = applicationSupportFolderPath() + QStringLiteral("/Colors/");
    for (const char *file : {"Brick.clr", "Squares.clr", "MacDrawII.clr", "ClarisDraw.clr", "AW_Wallpaper.clr", "DXF.clr"})
        EXPECT_TRUE(QFile::exists(folder + QString::fromLatin1(file))) << file;
    // The toolbar lists come from their picks; the hatches ship no tiles.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Toolbar.clr")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("DXF_HATCHES.clr")));
    // A stored family list is the one later lookups use: the builder answers none.
    colorLists.nextRun();
    const std::shared_ptr<const CLVColorList> stored = savedColorListNamed(QStringLiteral("Wood.vlodoc"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->count(), 7);
}

TEST_F(DefaultPatternColorListsTest, InstallationReadsNoStoredListAndEveryListStaysReachable)
{
    const QString folder = applicationSupportFolderPath() + QStringLiteral("/Colors/");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A list of the old archived form is put aside only when it is read.
    const QString old = folder + QStringLiteral("Mine.clr");
    QFile oldFile(old);
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    oldFile.write(QByteArray("\x04\x0bstreamtyped\x81\xe8\x03", 16));
    oldFile.close();
    // A user's own list under a default name stays as it is.
    CLVColorList wood(QStringLiteral("Wood.vlodoc"));
    wood.setColorForKey(QStringLiteral("Oak"), Color::srgb(0.5, 0.3, 0.1));
    ASSERT_TRUE(writeApplicationColorList(wood));
    colorLists.nextRun();

    installMissingDefaultPatternColorLists();
    EXPECT_TRUE(QFile::exists(old));
    EXPECT_FALSE(QFile::exists(old + QStringLiteral(".old-format")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Brick.clr")));

    QStringList names;
    for (const std::shared_ptr<const CLVColorList> &list : availableAndApplicationColorLists())
        names.append(list->name());
    EXPECT_TRUE(names.contains(QStringLiteral("Brick"))) << names.join(u',').toStdString();
    EXPECT_TRUE(QFile::exists(old + QStringLiteral(".old-format")));
    const std::shared_ptr<const CLVColorList> stored = savedColorListNamed(QStringLiteral("Wood.vlodoc"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->count(), 1);
}

} // namespace
} // namespace velloran
