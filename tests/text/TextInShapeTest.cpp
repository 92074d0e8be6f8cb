// A real text area inside a real path: the path finds it as its contained text, and the
// paragraph settings it offers are the area's own.
#include "model/archive/CLVParagraph.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"

#include "support/PathFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(TextInShape, aPathReachesTheParagraphOfItsContainedTextArea)
{
    const auto shape = test::pathGraphicWith<CLVBezier>(test::polylinePath({{0, 0}, {100, 0}, {100, 60}}, true));
    const auto area = std::make_shared<CLVTextArea>();
    area->setGraphicTagString(QStringLiteral("text-in-shape"));
    EXPECT_FALSE(shape->graphicParagraph().has_value());

    shape->registerConnectionFromGraphic(area);
    ASSERT_EQ(shape->textContained(), area);
    area->setLineFragmentPadding(6);
    ASSERT_TRUE(shape->graphicParagraph().has_value());
    EXPECT_EQ(shape->graphicParagraph()->lineFragmentPadding(), 6);
    EXPECT_TRUE(shape->acceptsParagraph());
}

} // namespace
} // namespace velloran
