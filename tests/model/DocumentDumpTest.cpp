#include "model/document/CLVDocument.h"
#include "model/document/DocumentDump.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Round-trip tests compare dumps, so members of groups must show: a member lost or reordered
// inside a group would otherwise pass unseen.
TEST(DocumentDump, ListsGroupMembersUnderTheirGroup)
{
    auto document = std::make_shared<CLVDocument>();
    auto inner = std::make_shared<CLVGroup>();
    inner->groupAddGraphic(std::make_shared<CLVGraphic>());
    auto outer = std::make_shared<CLVGroup>();
    outer->groupAddGraphic(std::make_shared<CLVGraphic>());
    outer->groupAddGraphic(inner);
    document->activeLayer()->insertGraphic(outer, 0);

    const QStringList lines = documentDump(*document).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << documentDump(*document).toStdString();
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("  0 CLVGroup"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("    0 CLVGraphic"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QLatin1String("    1 CLVGroup"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].startsWith(QLatin1String("      0 CLVGraphic"))) << lines[5].toStdString();
}

} // namespace
} // namespace velloran
