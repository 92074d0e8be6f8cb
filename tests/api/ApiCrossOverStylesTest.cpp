// The crossover style names: names and aliases in any case give the code written, codes read back
// as the first row that lists them (the jumper as "Hop (Round)"), and the catalogue's order.
#include "api/ApiCrossOverStyles.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(ApiCrossOverStyles, namesAliasesAndCodesMeet)
{
    struct Row {
        const char *name;
        std::optional<int> code;
    };
    const Row rows[] = {{"hop (round)", 9}, {"JUMPER", 9}, {"Bridge", 9}, {"dashopen", 2}, {"Loop (Open)", 4}, {"Eye", 4}, {"Wave", std::nullopt}};
    for (const Row &row : rows)
        EXPECT_EQ(apiCrossOverStyleForName(QString::fromLatin1(row.name)), row.code) << row.name;
    EXPECT_EQ(apiCrossOverNameForStyle(1), QStringLiteral("Hop (Round)"));
    EXPECT_EQ(apiCrossOverNameForStyle(0), QStringLiteral("Gap (Plain)"));
    EXPECT_EQ(apiCrossOverNameForStyle(14), std::nullopt);

    const PlistDictionary catalog = apiCrossOverCatalog();
    const PlistArray styles = catalog.value(u"crossoverStyles").toArray();
    ASSERT_EQ(styles.count(), 13);
    EXPECT_EQ(styles.at(0).toDictionary().value(u"name").toString(), QStringLiteral("Junction"));
    EXPECT_EQ(styles.at(3).toDictionary().value(u"aliases").toArray().at(1).toString(), QStringLiteral("Jumper"));
    EXPECT_EQ(styles.at(12).toDictionary().value(u"family").toString(), QStringLiteral("marker"));
    EXPECT_EQ(catalog.value(u"positions").toArray().at(3).toString(), QStringLiteral("Automatic"));
    EXPECT_EQ(catalog.value(u"directions").toArray().count(), 3);
}

} // namespace
} // namespace velloran
