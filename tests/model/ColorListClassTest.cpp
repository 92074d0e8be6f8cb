/*
 * Tests named colour lists: how keys are formed from colour components, which colours a list takes
 * or drops, its dictionary form, the built-in palettes and what outlives a run. The fixture gives
 * each test an empty list folder and a run that is installed as the colour catalog. Built-in lists
 * are kept for the length of a run, so a file changed after the first request shows up only after
 * nextRun(), which stands for a restart.
 */
#include "model/colorlists/CLVColorList.h"

#include "attributes/ColorCatalog.h"
#include "attributes/ColorListKeys.h"
#include "model/colorlists/ColorListsOfTheRun.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/UserDefaults.h"
#include "support/FreshColorListsOfTheRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace velloran {
namespace {

class ColorListClassTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        // Files outlast a test, so without this the lists one test stores would be read by the
        // next; a CSS list left with 18 colours, for example, would break the tests that count 17.
        // A folder that does not exist yet is no error.
        QDir(colorListFolderPath()).removeRecursively();
    }
};

TEST_F(ColorListClassTest, namesColoursFromTheirComponentsAndNumbersRepeatedRGBNames)
{
    struct Row {
        const char *what;
        Color color;
        const char *name;
    };
    // Each component is scaled by 255 and cut to a whole byte: alpha 0.5 gives 127.5 and so 7F.
    // The cut must allow for rounded input, since 0.062745 x 255 is 15.999975 and still has to
    // give 10 hex, not 0F. Alpha digits are added only when the colour is not opaque.
    const Row rows[] = {
        {"opaque red", Color::srgb(1, 0, 0), "RGB_FF0000"},
        {"half-clear red: digits cut, not rounded", Color::srgb(1, 0, 0, 0.5), "RGB_FF00007F"},
        {"alpha 254/255 still written", Color::srgb(0, 0, 0, 254.9 / 255), "RGB_000000FE"},
        {"Display P3 is an RGB name too", Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0.2, 1), "RGB_0033FF"},
        {"wide-gamut components held to 0-1", Color::srgb(1.2, -0.1, 0.5), "RGB_FF007F"},
        {"a component read back from six decimals keeps its byte", Color::srgb(0.062745, 0.12549, 0), "RGB_102000"},
        {"opaque CMYK", Color::cmyk(0, 1, 1, 0), "CMYK_00FFFF00"},
        {"half-clear CMYK", Color::cmyk(0, 1, 1, 0, 0.5), "CMYK_00FFFF007F"},
    };
    const CLVColorList empty(QStringLiteral("Names"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(CLVColorList::colorNameWithColor(row.color), QLatin1String(row.name));
        const QString listName = row.color.model() == ColorModel::CMYK ? empty.cmykNameWithColor(row.color) : empty.rgbNameWithColor(row.color);
        EXPECT_EQ(listName, QLatin1String(row.name));
    }
    EXPECT_EQ(empty.grayNameWithColor(Color::gray(0.5)), QStringLiteral("GRAY_0.50_1.00"));

    CLVColorList list(QStringLiteral("Reds"));
    const Color red = Color::srgb(1, 0, 0);
    ASSERT_TRUE(list.addColor(red));
    EXPECT_FALSE(list.addColor(red)) << "an equal colour is added once";
    EXPECT_FALSE(list.addColor(Color::srgb(1.0003, 0, 0))) << "equal within the colour tolerance";
    // The second argument lets an equal colour in again; its key then takes the next free suffix,
    // _01 and then _02.
    EXPECT_TRUE(list.addColor(red, true));
    EXPECT_TRUE(list.addColor(red, true));
    EXPECT_EQ(list.allKeys(), QStringList({"RGB_FF0000", "RGB_FF0000_01", "RGB_FF0000_02"}));
    for (int suffix = 3; suffix <= 99; ++suffix)
        list.setColorForKey(QString::asprintf("RGB_FF0000_%02d", suffix), red);
    // The plain name and _01 to _99 are all taken now, so the answer is a key already in use; a
    // caller cannot take it as proof of a free key.
    EXPECT_EQ(list.rgbNameWithColor(red), QStringLiteral("RGB_FF0000")) << "an overfull list answers the plain name";
}

TEST_F(ColorListClassTest, addsOnlyComponentColoursOfASupportedSpace)
{
    CLVColorList list(QStringLiteral("Kinds"));
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(Qt::red);
    EXPECT_FALSE(list.addColor(Color::pattern(tile)));
    // Refused for its kind, although a grey like the one handed over with it is accepted on its
    // own.
    EXPECT_FALSE(list.addColor(Color::catalog(QStringLiteral("Velloran"), QStringLiteral("HSB_0000FF"), Color::gray(1))));
    Color unsupported = Color::srgb(1, 0, 0);
    unsupported.space = CLVSupportedColorSpace::None;
    EXPECT_FALSE(list.addColor(unsupported));
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.addColor(Color::gray(0.25, 0.5)));
    EXPECT_TRUE(list.addColor(Color::cmyk(0, 1, 1, 0)));
    EXPECT_EQ(list.allKeys(), QStringList({"GRAY_0.25_0.50", "CMYK_00FFFF00"}));
}

TEST_F(ColorListClassTest, dropsTheFirstColourWithinAHundredAndTwentyEighth)
{
    CLVColorList list(QStringLiteral("Drop"));
    list.setColorForKey(QStringLiteral("far"), Color::srgb(0.52, 0.5, 0.5));
    list.setColorForKey(QStringLiteral("near"), Color::srgb(0.505, 0.5, 0.5));
    list.setColorForKey(QStringLiteral("near too"), Color::srgb(0.5, 0.5, 0.5));
    list.setColorForKey(QStringLiteral("cmyk"), Color::cmyk(0, 1, 1, 0));
    // The limit is 1/128, about 0.0078. The colour "far" is 0.02 away in red and stays; "near" is
    // 0.005 away and goes, although "near too" is an exact match, because the first hit in list
    // order is taken and the search ends there.
    list.dropColor(Color::srgb(0.5, 0.5, 0.5));
    EXPECT_EQ(list.allKeys(), QStringList({"far", "near too", "cmyk"}));
    list.dropColor(Color::cmyk(0, 1, 1, 0));
    EXPECT_EQ(list.count(), 3) << "a CMYK colour is never removed";
    // The colour "near too" looks the same as this grey but is stored as RGB, and colours of
    // different models do not match.
    list.dropColor(Color::gray(0.5));
    EXPECT_EQ(list.count(), 3) << "a grey never matches an RGB colour";

    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(Qt::blue);
    list.setColorForKey(QStringLiteral("tile"), Color::pattern(tile));
    QImage sameTile(2, 2, QImage::Format_ARGB32);
    sameTile.fill(Qt::blue);
    list.dropColor(Color::pattern(sameTile));
    EXPECT_EQ(list.indexOfKey(QStringLiteral("tile")), kNotFound);
}

TEST_F(ColorListClassTest, dictionaryFormRoundTripsAndDuplicatesReverseTheOrder)
{
    CLVColorList list(QStringLiteral("Trip"));
    list.setCLVColorListName(QStringLiteral("Own Name"));
    list.setColorForKey(QStringLiteral("K1"), Color::srgb(1, 0, 0));
    list.setColorForKey(QStringLiteral("K2"), Color::cmyk(0.1, 0.2, 0.3, 0.4, 0.5));
    list.setColorForKey(QStringLiteral("K3"), Color::gray(0.75));
    EXPECT_EQ(list.name(), QStringLiteral("Own Name"));

    PlistDictionary dictionary = list.propertyListRepresentation();
    EXPECT_EQ(dictionary.value(QString::fromLatin1(kColorListOwnNameKey)).toString(), QStringLiteral("Own Name"));
    dictionary.insert(QStringLiteral("not a colour"), PlistValue::string(QStringLiteral("x")));
    CLVColorList read(QStringLiteral("?"));
    // Loading replaces the contents, so this key must be gone afterwards, as must the
    // constructor's name.
    read.setColorForKey(QStringLiteral("stale"), Color::gray(0));
    read.loadPropertyListRepresentation(dictionary);
    EXPECT_EQ(read.name(), QStringLiteral("Own Name"));
    EXPECT_EQ(read.allKeys(), QStringList({"K1", "K2", "K3"}));
    for (const QString &key : list.allKeys())
        EXPECT_TRUE(colorsAreEqual(read.colorWithKey(key), list.colorWithKey(key))) << key.toStdString();

    // Keys come out last first, while each key keeps its colour. Code that relies on positions
    // cannot use a duplicate in place of the original.
    const CLVColorList copy = list.duplicateWithNewName(QStringLiteral("Copy"));
    EXPECT_EQ(copy.name(), QStringLiteral("Copy"));
    EXPECT_EQ(copy.allKeys(), QStringList({"K3", "K2", "K1"}));
    EXPECT_EQ(copy.colorWithKey(QStringLiteral("K2")), list.colorWithKey(QStringLiteral("K2")));
}

TEST_F(ColorListClassTest, builtInListsFollowTheirRulesAndAreWrittenOnce)
{
    const std::shared_ptr<const CLVColorList> hsb = velloranHSBToolbarColorList();
    const std::shared_ptr<const CLVColorList> webSafe = webSafeColorList();
    const std::shared_ptr<const CLVColorList> css = cssKeywordColorList();
    const std::shared_ptr<const CLVColorList> windows = windows16ColorList();
    ASSERT_TRUE(hsb && webSafe && css && windows);
    EXPECT_EQ(hsb->name(), QStringLiteral("Velloran"));
    EXPECT_EQ(webSafe->name(), QStringLiteral("VLO_WebSafe"));
    EXPECT_EQ(css->name(), QStringLiteral("VLO_CSSKeyWord"));
    EXPECT_EQ(windows->count(), 16);
    EXPECT_EQ(velloranHSBToolbarColorList(), hsb) << "one list a run";

    ASSERT_EQ(hsb->count(), 256);
    EXPECT_EQ(QSet<QString>(hsb->allKeys().begin(), hsb->allKeys().end()).size(), 256);
    // The digits are hue, saturation and brightness. White comes first, then greys from 00 up to
    // E0 in steps of 10 hex at indexes 1 to 15; the hues start at index 16, which leaves 240 keys
    // for them.
    EXPECT_EQ(hsb->allKeys().mid(0, 3), QStringList({"HSB_0000FF", "HSB_000000", "HSB_000010"}));
    EXPECT_EQ(hsb->allKeys().mid(15, 3), QStringList({"HSB_0000E0", "HSB_10FFFF", "HSB_10C0FF"}));
    EXPECT_EQ(hsb->allKeys().constLast(), QStringLiteral("HSB_F04040"));
    // Six levels for each of three channels give 6 x 6 x 6 = 216. Black and white stand at the
    // front, and the other keys follow.
    ASSERT_EQ(webSafe->count(), 216);
    EXPECT_EQ(QSet<QString>(webSafe->allKeys().begin(), webSafe->allKeys().end()).size(), 216);
    EXPECT_EQ(webSafe->allKeys().mid(0, 3), QStringList({"WS_000000", "WS_FFFFFF", "WS_333333"}));
    EXPECT_EQ(webSafe->allKeys().constLast(), QStringLiteral("WS_FF3300"));
    ASSERT_EQ(css->count(), 17);
    EXPECT_EQ(css->allKeys().constFirst(), QStringLiteral("maroon"));
    // The exact comparison matters: 128 / 255 would give about 0.502, not 0.5.
    EXPECT_EQ(css->colorWithKey(QStringLiteral("maroon"))->components[0], 0.5) << "half levels exactly 0.5";
    EXPECT_NEAR(css->colorWithKey(QStringLiteral("orange"))->components[1], 165 / 255.0, 1e-9);

    // Red under hue F0 shows that F0, not FF, is a full turn: read as a fraction of 255 it would
    // be about 0.94, a red with some blue in it.
    for (const auto &[list, key] : {std::pair{hsb, "HSB_F0FFFF"}, std::pair{webSafe, "WS_FF0000"}, std::pair{css, "red"}}) {
        SCOPED_TRACE(key);
        const std::optional<Color> red = list->colorWithKey(QString::fromLatin1(key));
        ASSERT_TRUE(red);
        EXPECT_EQ(red->model(), ColorModel::RGB);
        EXPECT_NEAR(red->components[0], 1, 1e-9);
        EXPECT_NEAR(red->components[1] + red->components[2], 0, 1e-9);
    }
    for (const char *file : {"Velloran.clr", "VLO_WebSafe.clr", "VLO_CSSKeyWord.clr"})
        EXPECT_TRUE(QFile::exists(colorListFolderPath() + u'/' + QLatin1String(file))) << file;

    // The next run reads the stored copies: a list stored with a passing test colour is used as
    // it stands, even with an extra key.
    CLVColorList stored = *savedColorListNamed(QStringLiteral("VLO_CSSKeyWord"));
    stored.setColorForKey(QStringLiteral("mine"), Color::srgb(0.1, 0.2, 0.3));
    ASSERT_TRUE(writeApplicationColorList(stored));
    // The list already built is kept for this run; a new run has to read the file, which now holds
    // 17 + 1 colours.
    colorLists.nextRun();
    EXPECT_EQ(cssKeywordColorList()->count(), 18);
}

TEST_F(ColorListClassTest, storedListsFailingTheirTestColourAreBuiltAgain)
{
    // Lists of another rule: the earlier HSB wheel's key order with a hue that is not pure red,
    // a web-safe list named after its file, a CSS list whose orange is not orange.
    CLVColorList oldHSB(QStringLiteral("Velloran"));
    oldHSB.setColorForKey(QStringLiteral("HSB_0000FF"), Color::gray(1));
    // The key is present and only its colour is off, blue being 0.1 instead of 0, so a check for
    // the key alone would accept this list.
    oldHSB.setColorForKey(QStringLiteral("HSB_F0FFFF"), Color::srgb(1, 0, 0.1));
    CLVColorList oldCSS(QStringLiteral("VLO_CSSKeyWord"));
    oldCSS.setColorForKey(QStringLiteral("orange"), Color::srgb(1, 0.3, 0));
    CLVColorList oldWebSafe(QStringLiteral("VLO_WebSafe"));
    oldWebSafe.setColorForKey(QStringLiteral("WS_FF0000"), Color::srgb(0.9, 0, 0));
    for (const CLVColorList *list : {&oldHSB, &oldCSS, &oldWebSafe}) {
        ASSERT_TRUE(writeApplicationColorList(*list));
        // Records the current check level for each list, so the rebuild below cannot come from a
        // missing entry in the defaults.
        UserDefaults::standard().setInteger(QStringLiteral("CheckOnceKey_%1_clr").arg(list->name()), kColorListCheckOnceLevel);
    }
    EXPECT_EQ(velloranHSBToolbarColorList()->count(), 256);
    EXPECT_EQ(cssKeywordColorList()->count(), 17);
    EXPECT_EQ(webSafeColorList()->count(), 216);
    colorLists.nextRun();
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Velloran"))->count(), 256) << "the rebuilt list replaced the file";
}

TEST_F(ColorListClassTest, namesTheFixedPalettesByKind)
{
    EXPECT_EQ(nameFromCLVColorList(0), QStringLiteral("VLO_WebSafe"));
    EXPECT_EQ(nameFromCLVColorList(1), QStringLiteral("VLO_CSSKeyWord"));
    EXPECT_TRUE(nameFromCLVColorList(2).isEmpty());
    EXPECT_EQ(colorListFromString(QStringLiteral("VLO_CSSKeyWord")), 1);
    EXPECT_EQ(colorListFromString(QStringLiteral("VLO_WebSafe")), 0);
    // An unknown name falls back to 0, the web-safe kind, so the answer 0 alone does not show that
    // the name was recognised.
    EXPECT_EQ(colorListFromString(QStringLiteral("anything")), 0);
}

// What a run registers and builds is its own: the next run starts from the files, and the run
// installed as the catalog is the one catalog colours look in.
TEST_F(ColorListClassTest, eachRunKeepsItsOwnRegisteredAndBuiltInLists)
{
    // An empty list can be found while the run that registered it lasts, but not through its file.
    CLVColorList fresh(QStringLiteral("Fresh"));
    ASSERT_TRUE(registerAndSaveColorList(fresh));
    CLVColorList inked(QStringLiteral("Inked"));
    inked.setColorForKey(QStringLiteral("Ink"), Color::gray(0.25));
    ASSERT_TRUE(registerAndSaveColorList(inked));
    const std::shared_ptr<const CLVColorList> toolbar = velloranHSBToolbarColorList();
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(velloranHSBToolbarColorList(), toolbar) << "made once a run";
    ASSERT_TRUE(savedColorListNamed(QStringLiteral("Fresh"))) << "a new empty list answers in its run";
    EXPECT_TRUE(catalogColorNamed(QStringLiteral("Inked"), QStringLiteral("Ink")));

    colorLists.nextRun();
    EXPECT_EQ(installedColorListsOfTheRun().get(), &colorLists.run());
    EXPECT_FALSE(savedColorListNamed(QStringLiteral("Fresh"))) << "its file holds no colour";
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Inked"))->allKeys(), QStringList{QStringLiteral("Ink")});
    const std::shared_ptr<const CLVColorList> again = velloranHSBToolbarColorList();
    ASSERT_TRUE(again);
    // The variable toolbar still holds the old list, so its address cannot have been reused and a
    // different pointer means a new object.
    EXPECT_NE(again, toolbar);
    EXPECT_EQ(again->allKeys(), toolbar->allKeys());
}

// A process that installed no run (or another catalog) still reads and writes the saved lists;
// it keeps nothing between calls.
TEST_F(ColorListClassTest, withoutARunTheListsComeFromTheFilesAlone)
{
    // The fixture's run still exists but is no longer the catalog, so the functions below have to
    // work without it.
    setColorCatalog(nullptr);
    EXPECT_FALSE(installedColorListsOfTheRun());
    CLVColorList fresh(QStringLiteral("Fresh"));
    ASSERT_TRUE(registerAndSaveColorList(fresh));
    EXPECT_FALSE(savedColorListNamed(QStringLiteral("Fresh")));
    CLVColorList inked(QStringLiteral("Inked"));
    inked.setColorForKey(QStringLiteral("Ink"), Color::gray(0.25));
    ASSERT_TRUE(registerAndSaveColorList(inked));
    EXPECT_EQ(savedColorListNamed(QStringLiteral("Inked"))->count(), 1);
    EXPECT_EQ(webSafeColorList()->count(), 216);
    EXPECT_EQ(cssKeywordColorList()->count(), 17);
    // The list itself was found by name above, but a colour lookup goes through the catalog and so
    // finds nothing.
    EXPECT_FALSE(catalogColorNamed(QStringLiteral("Inked"), QStringLiteral("Ink"))) << "no catalog installed";
}

} // namespace
} // namespace velloran
