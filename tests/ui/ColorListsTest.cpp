/*
 * Checks the life of colour lists: built or registered in memory, written as files in the Colors
 * folder, and found again by name, by enumeration or through catalog colours stored in drawings.
 * Many tests register a list, call nextRun() so that the lists registered so far no longer answer,
 * and then look the name up so that the file has to supply it. Lookups can also change the disk,
 * because they discard stored copies of built-in lists on a first check and put old-format files
 * aside. That first check is recorded in the user defaults, so tests that depend on it clear the
 * record before the lookup.
 */
#include "model/colorlists/CLVColorList.h"

#include "attributes/ColorCatalog.h"
#include "attributes/ColorListKeys.h"
#include "attributes/ColorPropertyList.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/UserDefaults.h"
#include "support/FreshColorListsOfTheRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Puts the name in unchanged, where colorListFilePath() drops the last extension. Tests of
// Brick.vlodoc therefore pass plain "Brick" here.
QString colorListTestFilePath(const QString &name)
{
    return applicationSupportFolderPath() + QStringLiteral("/Colors/") + name + QStringLiteral(".clr");
}

class ColorListsTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        QDir(applicationSupportFolderPath() + QStringLiteral("/Colors")).removeRecursively();
    }
};

TEST_F(ColorListsTest, HSBToolbarListHoldsTheItemsDefaultGreys)
{
    const std::shared_ptr<const CLVColorList> list = velloranHSBToolbarColorList();
    ASSERT_TRUE(list);
    const QRegularExpression form(QStringLiteral("^HSB_[0-9A-F]{6}$"));
    for (const QString &key : list->allKeys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(form.match(key).hasMatch());
        // Each key spells its own colour, so the key alone gives the expected value and no table
        // of greys is needed.
        EXPECT_EQ(list->colorWithKey(key), colorFromHSBKey(key));
    }
    EXPECT_NE(list->indexOfKey(QStringLiteral("HSB_0000D0")), kNotFound);
    EXPECT_NE(list->indexOfKey(QStringLiteral("HSB_000020")), kNotFound);
}

TEST_F(ColorListsTest, BuiltInListsAreSavedAndReadBackInTheirOrder)
{
    const std::shared_ptr<const CLVColorList> built = velloranHSBToolbarColorList();
    ASSERT_TRUE(QFile::exists(colorListTestFilePath(QStringLiteral("Velloran"))));
    // Asking for the built-in list above also wrote its file. Without this call the list in memory
    // could answer, and the test would prove nothing about the file.
    colorLists.nextRun();
    const std::shared_ptr<const CLVColorList> read = savedColorListNamed(QStringLiteral("Velloran"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->allKeys(), built->allKeys());
    // Components are stored as six-decimal text.
    for (const QString &key : built->allKeys())
        EXPECT_TRUE(colorsAreEqual(*read->colorWithKey(key), *built->colorWithKey(key))) << key.toStdString();
}

TEST_F(ColorListsTest, UnreadableOrUnknownListsAreNone)
{
    // SetUp() removed the folder and QFile does not create missing folders, so opening the files
    // below would fail without this.
    QDir().mkpath(applicationSupportFolderPath() + QStringLiteral("/Colors"));
    struct Case {
        const char *name;
        QByteArray contents;
    };
    // The rows fail at different depths: XML that breaks off, a well-formed property list whose
    // root is an array, and a proper dictionary with one key but no colours.
    const Case cases[] = {
        {"Truncated", QByteArrayLiteral("<?xml version=\"1.0\"?><plist><dict><key>ColorListName</key>")},
        {"NotADictionary", QByteArrayLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>")},
        {"CountsDiffer", QByteArrayLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ColorListColors</key><array/>"
                                           "<key>ColorListKeys</key><array><string>A</string></array>"
                                           "<key>ColorListName</key><string>CountsDiffer</string></dict></plist>")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QFile file(colorListTestFilePath(QString::fromLatin1(row.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.contents);
        file.close();
        EXPECT_FALSE(savedColorListNamed(QString::fromLatin1(row.name)));
    }
    EXPECT_FALSE(savedColorListNamed(QStringLiteral("Missing")));
    EXPECT_FALSE(savedColorListNamed(QStringLiteral("../Velloran")));
    EXPECT_FALSE(savedColorListNamed(QString()));
}

TEST_F(ColorListsTest, CatalogColoursOfDrawingsResolveThroughTheLists)
{
    // Builds the stored form of a catalog colour and reads it back. The result is empty when the
    // list or the key can't be found.
    const auto catalogColor = [](const char *catalog, const char *key) {
        PlistDictionary dictionary;
        dictionary.insert(QStringLiteral("Catalog"), PlistValue::string(QString::fromLatin1(catalog)));
        dictionary.insert(QStringLiteral("Catalog-Color"), PlistValue::string(QString::fromLatin1(key)));
        return colorFromPropertyList(dictionary);
    };
    // The built-in lists answer before anything built them this run.
    const std::optional<Color> red = catalogColor("VLO_WebSafe", "WS_FF0000");
    ASSERT_TRUE(red && red->isCatalog());
    // The component colour is expected in the default RGB space, so the reference colour is
    // converted before the two are compared.
    EXPECT_TRUE(colorsAreEqual(red->componentColor(),
                               colorConvertedToSupportedColorSpace(colorFromWebSafeKey(QStringLiteral("WS_FF0000")),
                                                                   defaultRGBColorSpace())));
    EXPECT_TRUE(catalogColor("Velloran", "HSB_0000FF"));
    // Drawings saved by earlier builds name the web-safe list by its earlier name.
    EXPECT_TRUE(catalogColor("Web Safe Colors", "WS_FF0000"));
    // A list the user saved serves as a catalog too; unknown lists and keys give no colour.
    CLVColorList mine(QStringLiteral("Mine"));
    mine.setColorForKey(QStringLiteral("Ink"), Color::gray(0.25));
    ASSERT_TRUE(registerAndSaveColorList(mine));
    // After this, Mine has to come from its saved file rather than from the registration above.
    colorLists.nextRun();
    const std::optional<Color> ink = catalogColor("Mine", "Ink");
    ASSERT_TRUE(ink);
    EXPECT_EQ(ink->catalogColorName(), QStringLiteral("Ink"));
    EXPECT_FALSE(catalogColor("Mine", "Paper"));
    EXPECT_FALSE(catalogColor("Nobody's", "Ink"));
    EXPECT_FALSE(catalogColor("../Mine", "Ink"));
    // Mine and Ink gave a colour a few lines earlier, so the failure that follows comes from the
    // missing catalog and not from the list.
    setColorCatalog(nullptr);
    EXPECT_FALSE(catalogColor("Mine", "Ink"));
}

TEST_F(ColorListsTest, RepeatedKeysInAStoredListAreRefused)
{
    CLVColorList list(QStringLiteral("Twice"));
    list.setColorForKey(QStringLiteral("A"), Color::gray(0.5));
    PlistDictionary stored = list.propertyList();
    PlistArray keys = stored.value(u"ColorListKeys").toArray();
    PlistArray colors = stored.value(u"ColorListColors").toArray();
    // Keys and colours are parallel arrays. Both grow from one entry to two, so their counts still
    // agree and the repeated key is the only reason left to refuse the list.
    keys.append(PlistValue::string(QStringLiteral("A")));
    colors.append(colors.at(0));
    stored.insert(QStringLiteral("ColorListKeys"), keys);
    stored.insert(QStringLiteral("ColorListColors"), colors);
    QString error;
    EXPECT_FALSE(CLVColorList::fromPropertyList(stored, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The name goes in whole, extension included: Brick.vlodoc gives CheckOnceKey_Brick.vlodoc_clr,
// although the file itself is Brick.clr.
QString colorListTestCheckOnceKey(const QString &name)
{
    return QStringLiteral("CheckOnceKey_") + name + QStringLiteral("_clr");
}

// A failed ASSERT_TRUE leaves only this helper, not the calling test, and it compiles only because
// the return type is void. The file is flushed and closed when the QFile goes out of scope.
void colorListTestWriteFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A file that can't be opened reads as empty, so comparing the result with non-empty bytes also
// proves that the file exists.
QByteArray colorListTestFileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A list of the old archived form, as the platform's colour panel once wrote them.
const QByteArray kColorListTestOldFormat = QByteArrayLiteral("\x04\x0bstreamtyped\x81\xe8\x03\x84\x01@\x84\x84\x84\x0bNSColorList");

TEST_F(ColorListsTest, ListFilesAreNamedWithoutTheLastExtension)
{
    const QString folder = applicationSupportFolderPath() + QStringLiteral("/Colors/");
    // Only a last extension is dropped: Brick.vlodoc becomes Brick.clr, while names without a dot
    // are kept whole. A name that climbs out of the folder gives an empty path.
    EXPECT_EQ(colorListFilePath(QStringLiteral("Brick.vlodoc")), folder + QStringLiteral("Brick.clr"));
    EXPECT_EQ(colorListFilePath(QStringLiteral("VLO_Windows16")), folder + QStringLiteral("VLO_Windows16.clr"));
    EXPECT_EQ(colorListFilePath(QStringLiteral("DXF_HATCHES")), folder + QStringLiteral("DXF_HATCHES.clr"));
    EXPECT_TRUE(colorListFilePath(QStringLiteral("../Brick")).isEmpty());
}

TEST_F(ColorListsTest, FirstLookupOfABuiltInListDiscardsItsStoredCopyAndLaterLookupsReadIt)
{
    const QString name = QStringLiteral("Brick.vlodoc");
    CLVColorList brick(name);
    brick.setPatternImageForKey(QStringLiteral("Red"), QImage(4, 4, QImage::Format_ARGB32_Premultiplied));
    ASSERT_TRUE(registerAndSaveColorList(brick));
    colorLists.nextRun();
    // An empty value clears the record of the check, so the next lookup counts as the first one
    // for this name.
    UserDefaults::standard().setValue(colorListTestCheckOnceKey(name), PlistValue());

    // The file was written just before, yet the lookup finds nothing: on the first check it
    // deletes the stored copy and records 9 in the defaults.
    EXPECT_FALSE(savedColorListNamed(name));
    EXPECT_FALSE(QFile::exists(colorListTestFilePath(QStringLiteral("Brick"))));
    EXPECT_EQ(UserDefaults::standard().integerValue(colorListTestCheckOnceKey(name)), 9);

    // The builder writes the list again; the next lookup reads it back under its full name.
    ASSERT_TRUE(registerAndSaveColorList(brick));
    // The record is not cleared this time, so the lookup takes the later path and leaves the new
    // file in place.
    colorLists.nextRun();
    const std::shared_ptr<const CLVColorList> read = savedColorListNamed(name);
    ASSERT_TRUE(read);
    // The file is called Brick.clr, so the full name can't be derived from the file name.
    EXPECT_EQ(read->name(), name);
    EXPECT_EQ(read->allKeys(), QStringList{QStringLiteral("Red")});
    EXPECT_TRUE(read->colorWithKey(QStringLiteral("Red"))->isPattern());
}

TEST_F(ColorListsTest, AUsersListIsReadOnItsFirstLookup)
{
    CLVColorList mine(QStringLiteral("Mine"));
    mine.setColorForKey(QStringLiteral("Ink"), Color::gray(0.25));
    ASSERT_TRUE(registerAndSaveColorList(mine));
    colorLists.nextRun();
    // The same preparation as for Brick.vlodoc, with the opposite result: Mine is not a built-in
    // name, so even a first check reads the file and keeps it.
    UserDefaults::standard().setValue(colorListTestCheckOnceKey(QStringLiteral("Mine")), PlistValue());
    ASSERT_TRUE(savedColorListNamed(QStringLiteral("Mine")));
    EXPECT_TRUE(QFile::exists(colorListTestFilePath(QStringLiteral("Mine"))));
}

TEST_F(ColorListsTest, OldFormatFilesAreNeverReadButKept)
{
    const QString old = colorListTestFilePath(QStringLiteral("Old"));
    const QString other = colorListTestFilePath(QStringLiteral("Other"));
    colorListTestWriteFile(old, kColorListTestOldFormat);
    CLVColorList list(QStringLiteral("Other"));
    list.setColorForKey(QStringLiteral("A"), Color::gray(0.5));
    ASSERT_TRUE(registerAndSaveColorList(list));
    colorLists.nextRun();

    // By the lookup: put aside under a name no lookup reads, its bytes unchanged.
    EXPECT_FALSE(savedColorListNamed(QStringLiteral("Old")));
    EXPECT_FALSE(QFile::exists(old));
    // The suffix follows the whole file name, giving Old.clr.old-format, so the name no longer
    // ends in .clr.
    EXPECT_EQ(colorListTestFileContents(old + QStringLiteral(".old-format")), kColorListTestOldFormat);

    // By the enumeration, whatever the case of the extension; the other list is untouched.
    const QString capitals = applicationSupportFolderPath() + QStringLiteral("/Colors/Older.CLR");
    colorListTestWriteFile(capitals, kColorListTestOldFormat);
    QStringList names;
    // Enumerating has side effects too: this call renames Older.CLR while it gathers the lists.
    for (const auto &available : availableAndApplicationColorLists())
        names.append(available->name());
    EXPECT_EQ(names, QStringList{QStringLiteral("Other")});
    EXPECT_FALSE(QFile::exists(capitals));
    EXPECT_TRUE(QFile::exists(capitals + QStringLiteral(".old-format")));
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(ColorListsTest, ColourPanelCopiesAreCleanedOnTheFirstCheckAndWeededLater)
{
    const QString name = QStringLiteral("Brick.vlodoc");
    const QString panel = applicationSupportFolderPath() + QStringLiteral("/ColorPanel/");
    const QString copy = panel + QStringLiteral("Brick.vlodoc.clr");
    const QString capitals = panel + QStringLiteral("Brick.vlodoc.CLR");
    colorListTestWriteFile(copy, QByteArrayLiteral("<plist/>"));
    colorListTestWriteFile(capitals, kColorListTestOldFormat);
    UserDefaults::standard().setValue(colorListTestCheckOnceKey(name), PlistValue());
    // No Brick list was saved, so the lookup fails in any case; what counts is its effect on the
    // panel folder. The first check deletes the exact name even though its contents are not
    // old-format, and leaves the .CLR file alone even though its contents are.
    EXPECT_FALSE(savedColorListNamed(name));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(capitals));

    // Later checks keep a current copy and put an old-format one aside.
    colorListTestWriteFile(copy, QByteArrayLiteral("<plist/>"));
    EXPECT_FALSE(savedColorListNamed(name));
    EXPECT_TRUE(QFile::exists(copy));
    colorListTestWriteFile(copy, kColorListTestOldFormat);
    EXPECT_FALSE(savedColorListNamed(name));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(copy + QStringLiteral(".old-format")));
    // SetUp() clears only the Colors folder, so this one has to be removed here.
    QDir(panel).removeRecursively();
}

TEST_F(ColorListsTest, AnEmptyListIsAPatternListAndNeverAPlainOne)
{
    CLVColorList empty(QStringLiteral("New"));
    EXPECT_TRUE(empty.potentialPatternList());
    CLVColorList plain(QStringLiteral("Plain"));
    plain.setColorForKey(QStringLiteral("A"), Color::gray(0.5));
    EXPECT_FALSE(plain.potentialPatternList());
    // Works on a copy, so plain keeps no pattern and can still be expected among the non-pattern
    // lists below. One pattern among plain colours is enough to make mixed a potential pattern
    // list.
    CLVColorList mixed = plain;
    mixed.setPatternImageForKey(QStringLiteral("P"), QImage(2, 2, QImage::Format_ARGB32_Premultiplied));
    EXPECT_TRUE(mixed.potentialPatternList());

    ASSERT_TRUE(registerAndSaveColorList(empty));
    ASSERT_TRUE(registerAndSaveColorList(plain));
    // A stored list without colours is no list; the empty list made this run still answers.
    EXPECT_TRUE(QFile::exists(colorListTestFilePath(QStringLiteral("New"))));
    // Deletes the file only. The registered list stays in memory and answers the next lookup with
    // a count of 0.
    removeApplicationColorListFile(QStringLiteral("New"));
    EXPECT_FALSE(QFile::exists(colorListTestFilePath(QStringLiteral("New"))));
    const std::shared_ptr<const CLVColorList> answered = savedColorListNamed(QStringLiteral("New"));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->count(), 0);
    colorLists.nextRun();
    // Writes the file without registering the list, so after nextRun() only the empty stored copy
    // is left, and the lookup refuses it.
    ASSERT_TRUE(writeApplicationColorList(empty));
    EXPECT_FALSE(savedColorListNamed(QStringLiteral("New")));

    auto names = [](const std::vector<std::shared_ptr<const CLVColorList>> &lists) {
        QStringList result;
        for (const auto &list : lists)
            result.append(list->name());
        return result;
    };
    // The enumeration does include the empty stored list that the lookup by name has just refused.
    // With no colours it counts as a pattern list, so it appears here and not among the plain
    // ones.
    EXPECT_EQ(names(availablePatternColorLists()), QStringList{QStringLiteral("New")});
    EXPECT_EQ(names(availableNonPatternColorLists()), QStringList{QStringLiteral("Plain")});
}

} // namespace
} // namespace velloran
