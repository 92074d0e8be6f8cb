/*
 * Checks the process-wide state that initApplicationStatics sets up, and the helpers that read
 * tooltips, the language test and locale numbers. The registered defaults, the default miter limit
 * and the localisation switch are shared by every test in the process, so a test that changes one
 * puts it back before it ends. Bundle contents come from temporary folders, which lets a missing,
 * broken or translated resource be tried without touching the source resources.
 */
#include "application/ApplicationFactoryDefaults.h"
#include "application/ApplicationStateKeys.h"
#include "application/ApplicationStatics.h"
#include "foundation/LocalizedStrings.h"
#include "platform/BezierPath.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace velloran;

namespace {

// A resources folder of its own, with the files a test writes into it.
class StaticsBundleFolder {
public:
    // EXPECT is used because a fatal ASSERT returns from its function and does not compile in a
    // constructor.
    StaticsBundleFolder() { EXPECT_TRUE(folder_.isValid()); }
    void write(const QString &relativePath, const QByteArray &bytes)
    {
        const QString path = folder_.filePath(relativePath);
        // Opening a QFile for writing creates the file but not its folders, so a path such as
        // en.lproj/testLaunch.strings needs its parent made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    [[nodiscard]] QString path() const { return folder_.path(); }

private:
    // The folder is deleted with this object, so path() is of use only while the object lives.
    QTemporaryDir folder_;
};

} // namespace

TEST(ApplicationStatics, BuiltOncePerProcess)
{
    initApplicationStatics();
    const QString statesKey = QString::fromLatin1(kApplicationStatesKey);
    UserDefaults &defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.registeredDefaults().value(statesKey).toDictionary(), applicationFactoryStates());
    EXPECT_EQ(defaultRGBColorSpace(), CLVSupportedColorSpace::SRGB);
    // The source resources hold no translation: localisation is off.
    EXPECT_FALSE(applicationStatics().localizationEnabled);
    EXPECT_EQ(applicationStatics().words.naDashed, QStringLiteral("--NA--"));
    // LC_ALL is pinned to C for the tests.
    EXPECT_EQ(applicationStatics().localeNumbers.decimalSeparator, QStringLiteral("."));

    // A second run changes nothing: the registration stays as it was left.
    PlistDictionary replaced;
    // An empty dictionary under the states key acts as a marker: if the second run registered
    // again, the factory states would replace it and the check below would fail.
    replaced.insert(statesKey, PlistDictionary());
    defaults.registerDefaults(replaced);
    initApplicationStatics();
    EXPECT_TRUE(defaults.registeredDefaults().value(statesKey).toDictionary().isEmpty());
    // Puts the factory states back, since the standard defaults outlive this test.
    registerApplicationFactoryDefaults(defaults);
}

TEST(ApplicationStatics, NewPathsTakeTheApplicationsMiterLimit)
{
    BezierPath before;
    before.moveTo({0, 0});
    // The limit is read, not assumed, because another test may already have run the initialisation
    // in this process.
    const double earlier = before.miterLimit();
    initApplicationStatics();
    BezierPath path;
    EXPECT_EQ(path.miterLimit(), kApplicationPathMiterLimit);
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    EXPECT_EQ(path.miterLimit(), kApplicationPathMiterLimit);
    // A path already made keeps its own; a path's own limit still wins.
    EXPECT_EQ(before.miterLimit(), earlier);
    path.setMiterLimit(7);
    EXPECT_EQ(path.miterLimit(), 7);
    // Nonsense limits are refused.
    for (const double refused : {0.5, -3.0, std::nan(""), HUGE_VAL}) {
        // 0.5 shows that being positive is not enough, and NaN needs care because every ordered
        // comparison with it is false. After each attempt a new path must still get the earlier
        // default.
        BezierPath::setDefaultMiterLimit(refused);
        EXPECT_EQ(BezierPath().miterLimit(), kApplicationPathMiterLimit);
    }
}

TEST(ApplicationStatics, ImageTooltipsFromTheBundle)
{
    StaticsBundleFolder missing;
    EXPECT_TRUE(imageTooltipsFromBundle(Bundle(missing.path())).isEmpty());

    StaticsBundleFolder broken;
    // The JSON stops after the colon, so parsing fails; the result is the same empty dictionary as
    // for a missing file.
    broken.write(QStringLiteral("imageTooltips.json"), "{\"Crop\": ");
    EXPECT_TRUE(imageTooltipsFromBundle(Bundle(broken.path())).isEmpty());

    StaticsBundleFolder good;
    good.write(QStringLiteral("imageTooltips.json"), "{\"Crop\": \"Crops the image\"}");
    const PlistDictionary tooltips = imageTooltipsFromBundle(Bundle(good.path()));
    EXPECT_EQ(tooltips.value(u"Crop").toString(), QStringLiteral("Crops the image"));
}

TEST(ApplicationStatics, LocalisationTest)
{
    struct LocalisationCase {
        const char *name;
        const char *table;  // empty: no "testLaunch" table at all
        bool enabled;
        // 0 does not by itself mean that localisation is off: an unknown translation also gives 0,
        // but with enabled true.
        int languageIndex;
    };
    const LocalisationCase cases[] = {
        {"no table", "", false, 0},
        {"English", "\"Test English\" = \"Test English\";", false, 0},
        {"German", "\"Test English\" = \"Test German\";", true, 2},
        {"Swedish", "\"Test English\" = \"Test Swedish\";", true, 11},
        {"unknown language", "\"Test English\" = \"Test Klingon\";", true, 0},
    };
    for (const LocalisationCase &row : cases) {
        SCOPED_TRACE(row.name);
        // A new folder for each row keeps one row's table from being found by the next.
        StaticsBundleFolder folder;
        if (*row.table)
            folder.write(QStringLiteral("en.lproj/testLaunch.strings"), row.table);
        const LocalizationTest test = localizationTestOfBundle(Bundle(folder.path()));
        EXPECT_EQ(test.enabled, row.enabled);
        EXPECT_EQ(test.languageIndex, row.languageIndex);
    }
}

TEST(ApplicationStatics, LocaleNumbersAndCommonWords)
{
    const LocaleNumbers german = localeNumbersOf(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(german.usesMetricSystem);
    EXPECT_EQ(german.decimalSeparator, QStringLiteral(","));
    // The decimal comma comes first, then the plain point; the American locale, whose separator is
    // already the point, has an empty set.
    EXPECT_EQ(german.localSeparatorCharacters, QStringLiteral(",."));
    const LocaleNumbers american = localeNumbersOf(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(american.usesMetricSystem);
    EXPECT_TRUE(american.localSeparatorCharacters.isEmpty());
    // Qt gives this locale its own imperial UK system, so a plain comparison with the metric
    // system would answer false here.
    EXPECT_TRUE(localeNumbersOf(QLocale(QLocale::English, QLocale::UnitedKingdom)).usesMetricSystem);

    // With localisation off every word is its key.
    const bool wasEnabled = localizationEnabled();
    setLocalizationEnabled(false);
    // The words are looked up while the switch is off and kept as strings, so restoring the switch
    // before the checks does not alter them.
    const CommonWords words = makeCommonWords();
    setLocalizationEnabled(wasEnabled);
    EXPECT_EQ(words.factoryDefaults, QStringLiteral("Factory Defaults"));
    EXPECT_EQ(words.none, words.nonePlain);
    EXPECT_EQ(words.naDashed, QStringLiteral("--NA--"));
}
