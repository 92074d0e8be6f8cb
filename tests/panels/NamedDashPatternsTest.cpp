/*
 * Checks how the named dash list is filled from its file in the application support folder,
 * changed and written back, and how inspected indexes are remembered per pattern object. The list
 * is reached through free functions, so it outlives a single test; the fixture deletes the file
 * around each test, and the tests then load or add to bring memory in line with the disk. The last
 * test works on a local InspectedDashIndexes and touches no file.
 */
#include "ui/palettes/dashes/NamedDashPatterns.h"

#include "foundation/CLVError.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/PropertyList.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class NamedDashes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removing the file does not clear the list in memory, so a test has to load or add before
        // it reads names.
        QFile::remove(namedDashesFilePath());
    }
    void TearDown() override { QFile::remove(namedDashesFilePath()); }

    static void writeDashesFile(const QByteArray &bytes)
    {
        // The folder may not exist yet, and opening a file for writing does not create it. The
        // file is closed when the function returns, so a following load sees the complete bytes.
        QDir().mkpath(applicationSupportFolderPath());
        QFile file(namedDashesFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static PlistDictionary dashEntry(const std::vector<double> &lengths, const QString &name, bool on = true)
    {
        CLVMutableDashPattern pattern;
        pattern.setDash(on);
        pattern.setPatternDash(lengths);
        // The count is stored apart from the lengths, so it is derived from them here: {3, 1}
        // gives 2.
        pattern.setCountDash(Index(lengths.size()));
        pattern.setNameDash(name);
        return pattern.propertyListRepresentation();
    }
};

TEST_F(NamedDashes, FirstUseWritesTheFactorySetAndListsItInOrder)
{
    loadNamedDashPatterns();
    ASSERT_TRUE(QFile::exists(namedDashesFilePath()));
    const QStringList expected = {"Long Dash", "Dash Dot", "Dash Dot Tight", "Long Dash Tight",
                                  "Sparse Dot", "Dot Dash", "Dotted"};
    EXPECT_EQ(namedDashNames(), expected);
    ASSERT_EQ(namedDashPatterns().size(), 7u);
    // Index 1 is "Dash Dot" in the order checked above; the size assertion before it keeps the
    // indexing within bounds.
    EXPECT_EQ(namedDashPatterns()[1]->patternDash(), (std::vector<double>{16, 4, 4, 16}));
    EXPECT_TRUE(namedDashPatterns()[6]->dash());
    EXPECT_EQ(namedDashPatterns()[6]->phaseDash(), 0);
}

TEST_F(NamedDashes, AUserPatternEqualToABuiltInOneTakesItsNameAndOthersKeepTheirs)
{
    PlistArray entries;
    // {16, 16} equals the built-in "Long Dash", so "Mine" gives way to that name. Of the five
    // entries two are listed, which puts "Fine" with {3, 1} at index 1.
    entries.append(PlistValue(dashEntry({16, 16}, "Mine")));
    entries.append(PlistValue(dashEntry({3, 1}, "Fine")));
    entries.append(PlistValue(dashEntry({5, 5}, "")));           // no name: not listed
    entries.append(PlistValue(dashEntry({6, 6}, "Off", false))); // dashing off: not listed
    entries.append(PlistValue(dashEntry({7, 7}, "Fine")));       // name taken: not listed
    writeDashesFile(plistToData(PlistValue(entries), PlistFormat::Xml));
    loadNamedDashPatterns();
    EXPECT_EQ(namedDashNames(), (QStringList{"Long Dash", "Fine"}));
    EXPECT_EQ(namedDashPatterns()[1]->patternDash(), (std::vector<double>{3, 1}));
}

TEST_F(NamedDashes, AShortOrUnreadableFileGivesAnEmptyListAndIsLeftAlone)
{
    for (const QByteArray &bytes : {QByteArray("<plist>short</plist>"), QByteArray(64, 'x')}) {
        SCOPED_TRACE(bytes.constData());
        writeDashesFile(bytes);
        loadNamedDashPatterns();
        EXPECT_TRUE(namedDashNames().isEmpty());
        QFile file(namedDashesFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
    }
    // Saving a pattern would replace the unreadable file with one entry: refused, file kept.
    CLVError error;
    EXPECT_FALSE(addNamedDashPattern(CLVDashPattern(), "Lost", &error));
    EXPECT_FALSE(error.description().isEmpty());
    // The loop wrote the 64 x bytes last, so those are what the refused add must have left in
    // place.
    QFile file(namedDashesFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(64, 'x'));
}

TEST_F(NamedDashes, AddingAndRemovingRewriteTheFileAndReload)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    pattern.setPatternDash({2, 3});
    pattern.setCountDash(2);
    // No load comes first: with the file absent, the add has to bring in the seven factory
    // patterns itself, giving 7 + 1 = 8 names and index 7 for the new one.
    ASSERT_TRUE(addNamedDashPattern(pattern, "Two Three"));
    EXPECT_EQ(namedDashNames().size(), 8);
    EXPECT_EQ(namedDashNames().last(), "Two Three");
    // The local pattern was not given the name "Two Three", so the match has to rest on the dash
    // itself.
    EXPECT_EQ(indexOfNamedDashPatternMatching(pattern), 7);

    loadNamedDashPatterns();
    EXPECT_EQ(namedDashNames().last(), "Two Three");
    EXPECT_TRUE(removeNamedDashPattern("Two Three"));
    // The first call took the name out, so a second one finds nothing and reports false.
    EXPECT_FALSE(removeNamedDashPattern("Two Three"));
    EXPECT_EQ(namedDashNames().size(), 7);
    EXPECT_EQ(indexOfNamedDashPatternMatching(pattern), kNotFound);
}

TEST(InspectedDashIndexes, TheInspectedPairIsKeptPerPatternObjectForNinePatterns)
{
    InspectedDashIndexes inspected;
    // The ten patterns are equal in content and differ by address alone. The vector keeps them
    // alive, so no address can be reused during the test.
    std::vector<std::shared_ptr<const CLVDashPattern>> patterns;
    for (int i = 0; i < 10; ++i)
        patterns.push_back(std::make_shared<const CLVDashPattern>());
    inspected.remember(3, patterns[0]);
    inspected.remember(1, patterns[1]);
    EXPECT_EQ(inspected.indexOf(patterns[0].get()), 3);
    // A pattern not listed takes the index last looked up.
    EXPECT_EQ(inspected.indexOf(patterns[5].get()), 3);
    EXPECT_EQ(inspected.indexOf(patterns[1].get()), 1);
    EXPECT_EQ(inspected.indexOf(nullptr), 1);
    // Remembering a listed pattern again changes its index from 3 to 2 but does not make it newer:
    // it is still the first to be dropped below.
    inspected.remember(2, patterns[0]);
    EXPECT_EQ(inspected.indexOf(patterns[0].get()), 2);

    // Eight newer patterns push the oldest one (the first remembered) out.
    for (int i = 2; i < 10; ++i)
        inspected.remember(i, patterns[std::size_t(i)]);
    // Keep this lookup ahead of the next one. The last looked-up index was 2, the same value
    // patterns[0] had stored, so without moving it to 1 a forgotten pattern could not be told from
    // a remembered one.
    EXPECT_EQ(inspected.indexOf(patterns[1].get()), 1);
    EXPECT_EQ(inspected.indexOf(patterns[0].get()), 1); // forgotten: the last looked-up index
    EXPECT_EQ(inspected.indexOf(patterns[9].get()), 9);
}

} // namespace
