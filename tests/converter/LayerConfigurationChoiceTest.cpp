#include "converter/LayerConfigurationChoice.h"

#include <gtest/gtest.h>

using namespace velloran;

namespace {

std::vector<std::optional<QString>> namesForFiles(const std::vector<LayerConfigurationEntry> &entries, Index count)
{
    std::vector<std::optional<QString>> names;
    for (Index k = 0; k < count; ++k)
        names.push_back(layerConfigurationNameAt(entries, k));
    return names;
}

const std::optional<QString> kNoName;
const QString kPlan = QStringLiteral("Plan");

TEST(LayerConfigurationChoice, TheThreeDesignedCases)
{
    // -L Plan a b: the first file only.
    EXPECT_EQ(namesForFiles({{QStringLiteral("-L"), kPlan, 0}}, 2), (std::vector<std::optional<QString>>{kPlan, kNoName}));
    // a -L Plan b: both files.
    EXPECT_EQ(namesForFiles({{QStringLiteral("-L"), kPlan, 1}}, 2), (std::vector<std::optional<QString>>{kPlan, kPlan}));
    // -l Plan a b: the first file only.
    EXPECT_EQ(namesForFiles({{QStringLiteral("-l"), kPlan, 0}}, 2), (std::vector<std::optional<QString>>{kPlan, kNoName}));
    // a -l Plan b: the second file only.
    EXPECT_EQ(namesForFiles({{QStringLiteral("-l"), kPlan, 1}}, 2), (std::vector<std::optional<QString>>{kNoName, kPlan}));
}

TEST(LayerConfigurationChoice, LaterUpperCaseOverridesAndLowerCaseEndsTheScan)
{
    const std::vector<LayerConfigurationEntry> entries = {
        {QStringLiteral("-L"), QStringLiteral("first"), 0},
        {QStringLiteral("-L"), QStringLiteral("second"), 1},
        {QStringLiteral("-l"), QStringLiteral("own"), 2},
        {QStringLiteral("-L"), QStringLiteral("never"), 3},
    };
    EXPECT_EQ(namesForFiles(entries, 4), (std::vector<std::optional<QString>>{
                                             QStringLiteral("second"), QStringLiteral("second"),
                                             QStringLiteral("own"), QStringLiteral("never")}));
    // An -l entry further on ends the scan for file 1: the -L entry after it never names it.
    const std::vector<LayerConfigurationEntry> lowerFirst = {
        {QStringLiteral("-l"), QStringLiteral("own"), 2},
        {QStringLiteral("-L"), QStringLiteral("later"), 3},
    };
    EXPECT_EQ(layerConfigurationNameAt(lowerFirst, 1), kNoName);
}

TEST(LayerConfigurationChoice, RemovalsKeepEntriesOnTheirFiles)
{
    // "-L A x.txt a -l B b": x.txt (position 0) leaves the list; A named it and goes with it.
    std::vector<LayerConfigurationEntry> entries = {
        {QStringLiteral("-L"), QStringLiteral("A"), 0},
        {QStringLiteral("-l"), QStringLiteral("B"), 2},
    };
    removeLayerConfigurationPosition(entries, 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].position, 1);
    EXPECT_EQ(namesForFiles(entries, 2), (std::vector<std::optional<QString>>{kNoName, QStringLiteral("B")}));
    // A removal after every entry changes nothing.
    removeLayerConfigurationPosition(entries, 5);
    EXPECT_EQ(entries[0].position, 1);
}

} // namespace
