/*
 * Checks how a bundle resolves localized strings and resource files against a fixture folder, with
 * a temporary folder for the caching case. Most tests build a Bundle on fixtureResources(), set
 * the preferred languages and then look something up, so the list set just before decides the
 * expected answer. Files found by path are told apart by the text inside them. The main bundle is
 * checked only when the environment names its folder.
 */
#include "platform/Bundle.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <thread>
#include <vector>

using namespace velloran;

namespace {

QString fixtureResources()
{
    return test::testDataPath(QStringLiteral("resources"));
}

// An unreadable file gives an empty string, so a match with non-empty text also proves that the
// path leads to a file.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

} // namespace

TEST(Bundle, MainBundleUsesTheResourcesVariable)
{
    const QString expected = qEnvironmentVariable("VELLORAN_RESOURCES");
    // Without the variable there is no expected path to compare with, so the test counts as
    // skipped, not passed.
    if (expected.isEmpty())
        GTEST_SKIP() << "VELLORAN_RESOURCES is not set";
    EXPECT_EQ(Bundle::main().resourcesPath(), expected);
    EXPECT_FALSE(Bundle::main().pathForResource(QStringLiteral("Localizable"), QStringLiteral("strings")).isEmpty());
}

TEST(Bundle, PreferredLanguagesAreCodesWithEnglishLast)
{
    Bundle bundle(fixtureResources());
    // Both de-CH and de_AT shorten to de, which is kept once; FR is lowercased and dropped as a
    // repeat of fr; "../x" and the empty string yield no code; en is added because nobody asked
    // for it.
    bundle.setPreferredLanguages({"de-CH", "de_AT", "fr", "../x", "", "FR"});
    EXPECT_EQ(bundle.preferredLanguages(), QStringList({"de", "fr", "en"}));
    // English that was asked for keeps its place, so de stays behind it and no second en is added.
    bundle.setPreferredLanguages({"en-GB", "de"});
    EXPECT_EQ(bundle.preferredLanguages(), QStringList({"en", "de"}));
    bundle.setPreferredLanguages({});
    EXPECT_EQ(bundle.preferredLanguages(), QStringList({"en"}));
}

TEST(Bundle, LocalizedStringFallsBackToEnglishThenValueThenKey)
{
    Bundle bundle(fixtureResources());
    // The French table is malformed: it is skipped (with a warning) as if it were missing.
    bundle.setPreferredLanguages({"fr", "de"});
    EXPECT_EQ(bundle.localizedString("Create"), "Erstellen");
    EXPECT_EQ(bundle.localizedString("Size \"%1\""), QString::fromUtf8("Größe „%1“"));
    // The German table has no such key, so the search moves on to English.
    EXPECT_EQ(bundle.localizedString("English only"), "Only in English");
    EXPECT_EQ(bundle.localizedString("Nowhere", "Default text"), "Default text");
    EXPECT_EQ(bundle.localizedString("Nowhere"), "Nowhere");
    EXPECT_EQ(bundle.localizedString("Rectangle", {}, "Tools"), "Rechteck"); // a UTF-16 table
    // These four bytes are one character above U+FFFF, a surrogate pair in a QString, so both
    // halves have to survive the table's decoding.
    EXPECT_EQ(bundle.localizedString("Emoji", {}, "Tools"), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(bundle.localizedString("Create", {}, "Missing"), "Create");
    EXPECT_EQ(bundle.localizedString("Create", {}, "../en.lproj/Localizable"), "Create");

    bundle.setPreferredLanguages({"it"});
    EXPECT_EQ(bundle.localizedString("Create"), "Create");
    // The answer differs from the key, which proves that the English table was read; "Create"
    // alone could be the key coming back.
    EXPECT_EQ(bundle.localizedString("Colour"), "Color");
    EXPECT_EQ(bundle.localizedString("Rectangle", {}, "Tools"), "Rectangle tool");
}

TEST(Bundle, TablesAreReadOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("en.lproj"));
    const QString path = dir.filePath("en.lproj/Localizable.strings");
    // The file closes as the lambda returns, so the text is on disk before the next lookup. A
    // failed open leaves only the lambda, not the test.
    const auto write = [&path](const QByteArray &text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write("\"Open\" = \"Open...\";");
    Bundle bundle(dir.path());
    EXPECT_EQ(bundle.localizedString("Open"), "Open...");
    // The new text must stay unseen, since the first lookup already loaded the table into this
    // bundle.
    write("\"Open\" = \"Changed\";");
    EXPECT_EQ(bundle.localizedString("Open"), "Open...");
}

TEST(Bundle, PathForResourcePrefersLanguageFolders)
{
    Bundle bundle(fixtureResources());
    bundle.setPreferredLanguages({"de"});
    EXPECT_EQ(readAll(bundle.pathForResource("Help", "txt")), "de");
    bundle.setPreferredLanguages({"it"});
    EXPECT_EQ(readAll(bundle.pathForResource("Help", "txt")), "en");
    EXPECT_EQ(bundle.pathForResource("Icons", "plist"), fixtureResources() + "/Icons.plist");
    EXPECT_EQ(bundle.pathForResource("readme"), fixtureResources() + "/readme");
    EXPECT_TRUE(bundle.pathForResource("Missing", "plist").isEmpty());
    // This path leads back to the existing Icons.plist, so an empty answer means the name was
    // refused, not that the file was missing. The absolute path below works the same way.
    EXPECT_TRUE(bundle.pathForResource("../resources/Icons", "plist").isEmpty());
    EXPECT_TRUE(bundle.pathForResource(fixtureResources() + "/Icons", "plist").isEmpty());
    EXPECT_TRUE(bundle.pathForResource({}).isEmpty());
}

TEST(Bundle, LookupsFromWorkerThreads)
{
    // No lookup is made before the threads start, so their first calls compete to load both
    // tables.
    Bundle bundle(fixtureResources());
    bundle.setPreferredLanguages({"de"});
    std::vector<std::thread> workers;
    std::atomic<int> wrong = 0;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&bundle, &wrong] {
            for (int i = 0; i < 200; ++i) {
                if (bundle.localizedString("Move") != "Bewegen" || bundle.localizedString("Rectangle", {}, "Tools") != "Rechteck")
                    ++wrong;
            }
        });
    }
    // Joining comes before the count is read, and before the bundle and counter that the workers
    // hold by reference go away.
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(wrong, 0);
}
