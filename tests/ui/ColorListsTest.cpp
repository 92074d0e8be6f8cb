#include "model/colorlists/CLVColorList.h"

#include "attributes/ColorCatalog.h"
#include "attributes/ColorListKeys.h"
#include "attributes/ColorPropertyList.h"
#include "model/archive/ApplicationSupportFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QString colorListTestFilePath(const QString &name)
{
    return applicationSupportFolderPath() + QStringLiteral("/ColorLists/") + name + QStringLiteral(".plist");
}

class ColorListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forgetRegisteredColorLists();
        QDir(applicationSupportFolderPath() + QStringLiteral("/ColorLists")).removeRecursively();
    }
    void TearDown() override { forgetRegisteredColorLists(); }
};

TEST_F(ColorListsTest, HSBToolbarListHas256HSBKeysWithTheItemsDefaultGreys)
{
    const std::shared_ptr<const CLVColorList> list = velloranHSBToolbarColorList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->name(), QStringLiteral("Velloran"));
    ASSERT_EQ(list->count(), 256);
    const QRegularExpression form(QStringLiteral("^HSB_[0-9A-F]{6}$"));
    for (const QString &key : list->allKeys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(form.match(key).hasMatch());
        EXPECT_EQ(list->colorWithKey(key), colorFromHSBKey(key));
    }
    EXPECT_EQ(QSet<QString>(list->allKeys().begin(), list->allKeys().end()).size(), 256);
    EXPECT_NE(list->indexOfKey(QStringLiteral("HSB_0000D0")), kNotFound);
    EXPECT_NE(list->indexOfKey(QStringLiteral("HSB_000020")), kNotFound);
    // Built once: the second call answers the same list.
    EXPECT_EQ(velloranHSBToolbarColorList(), list);
}

TEST_F(ColorListsTest, WebSafeListHasThe216Keys)
{
    const std::shared_ptr<const CLVColorList> list = webSafeColorList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 216);
    EXPECT_EQ(list->allKeys().constFirst(), QStringLiteral("WS_000000"));
    EXPECT_EQ(list->allKeys().constLast(), QStringLiteral("WS_FFFFFF"));
    EXPECT_EQ(list->indexOfKey(QStringLiteral("WS_3366CC")), 1 * 36 + 2 * 6 + 4);
    EXPECT_EQ(list->colorWithKey(QStringLiteral("WS_3366CC")), colorFromWebSafeKey(QStringLiteral("WS_3366CC")));
}

TEST_F(ColorListsTest, BuiltInListsAreSavedAndReadBackInTheirOrder)
{
    const std::shared_ptr<const CLVColorList> built = velloranHSBToolbarColorList();
    ASSERT_TRUE(QFile::exists(colorListTestFilePath(QStringLiteral("Velloran"))));
    forgetRegisteredColorLists();
    const std::shared_ptr<const CLVColorList> read = savedColorListNamed(QStringLiteral("Velloran"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->allKeys(), built->allKeys());
    // Components are stored as six-decimal text.
    for (const QString &key : built->allKeys())
        EXPECT_TRUE(colorsAreEqual(*read->colorWithKey(key), *built->colorWithKey(key))) << key.toStdString();
}

TEST_F(ColorListsTest, UnreadableOrUnknownListsAreNone)
{
    QDir().mkpath(applicationSupportFolderPath() + QStringLiteral("/ColorLists"));
    struct Case {
        const char *name;
        QByteArray contents;
    };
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
    installColorListCatalog();
    const auto catalogColor = [](const char *catalog, const char *key) {
        PlistDictionary dictionary;
        dictionary.insert(QStringLiteral("Catalog"), PlistValue::string(QString::fromLatin1(catalog)));
        dictionary.insert(QStringLiteral("Catalog-Color"), PlistValue::string(QString::fromLatin1(key)));
        return colorFromPropertyList(dictionary);
    };
    // The built-in lists answer before anything built them this run.
    const std::optional<Color> red = catalogColor("Web Safe Colors", "WS_FF0000");
    ASSERT_TRUE(red && red->isCatalog());
    EXPECT_TRUE(colorsAreEqual(red->componentColor(),
                               colorConvertedToSupportedColorSpace(colorFromWebSafeKey(QStringLiteral("WS_FF0000")),
                                                                   defaultRGBColorSpace())));
    EXPECT_TRUE(catalogColor("Velloran", "HSB_0000FF"));
    // A list the user saved serves as a catalog too; unknown lists and keys give no colour.
    CLVColorList mine(QStringLiteral("Mine"));
    mine.setColorForKey(QStringLiteral("Ink"), Color::gray(0.25));
    ASSERT_TRUE(registerAndSaveColorList(mine));
    forgetRegisteredColorLists();
    const std::optional<Color> ink = catalogColor("Mine", "Ink");
    ASSERT_TRUE(ink);
    EXPECT_EQ(ink->catalogColorName(), QStringLiteral("Ink"));
    EXPECT_FALSE(catalogColor("Mine", "Paper"));
    EXPECT_FALSE(catalogColor("Nobody's", "Ink"));
    EXPECT_FALSE(catalogColor("../Mine", "Ink"));
    setColorCatalogFunction({});
    EXPECT_FALSE(catalogColor("Mine", "Ink"));
}

TEST_F(ColorListsTest, RepeatedKeysInAStoredListAreRefused)
{
    CLVColorList list(QStringLiteral("Twice"));
    list.setColorForKey(QStringLiteral("A"), Color::gray(0.5));
    PlistDictionary stored = list.propertyList();
    PlistArray keys = stored.value(u"ColorListKeys").toArray();
    PlistArray colors = stored.value(u"ColorListColors").toArray();
    keys.append(PlistValue::string(QStringLiteral("A")));
    colors.append(colors.at(0));
    stored.insert(QStringLiteral("ColorListKeys"), keys);
    stored.insert(QStringLiteral("ColorListColors"), colors);
    QString error;
    EXPECT_FALSE(CLVColorList::fromPropertyList(stored, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace velloran
