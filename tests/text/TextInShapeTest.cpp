// A real text area inside a real path: the path finds it as its contained text, the paragraph
// settings it offers are the area's own, and a group that holds both treats the text as the
// shape's (read back tied to it, left out of the members it picks, moved once).
#include "model/archive/CLVParagraph.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "text/TextGraphicClasses.h"
#include "text/area/CLVTextArea.h"

#include "support/PathFixtures.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A closed path with a text area tied to it as the canvas ties them.
struct ShapeWithText {
    ShapeWithText()
    {
        shape->setGraphicTagString(QStringLiteral("SHAPE001"));
        text->setGraphicTagString(QStringLiteral("TEXT0001"));
        text->setHiddenBounds(shape->hiddenBounds());
        text->setHiddenBoundsValid(true);
        text->setContainingGraphicO(shape);
        text->setContainingGraphicTagString(shape->graphicTagString());
        shape->registerConnectionFromGraphic(text);
    }

    std::shared_ptr<CLVBezier> shape =
        test::pathGraphicWith<CLVBezier>(test::polylinePath({{0, 0}, {100, 0}, {100, 60}, {0, 60}}, true));
    std::shared_ptr<CLVTextArea> text = std::make_shared<CLVTextArea>();
};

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

TEST(TextInShape, theTextAnswersForTheShapeItSitsIn)
{
    ShapeWithText pair;
    const auto *role = roleOf<TextContainmentRole>(pair.text.get());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->containingGraphic(), pair.shape);
    EXPECT_EQ(role->containingGraphicTagString(), QStringLiteral("SHAPE001"));
}

TEST(TextInShape, aGroupReadBackTiesTheTextToItsShapeAgain)
{
    registerTextGraphicClasses();
    ShapeWithText pair;
    CLVGroup group;
    group.groupAddGraphics({pair.shape, pair.text});

    const auto read = std::dynamic_pointer_cast<CLVGroup>(
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(group.propertyListRepresentation()), nullptr, nullptr));
    ASSERT_TRUE(read);
    const std::shared_ptr<CLVGraphic> readShape = read->groupGraphicWithTagString(QStringLiteral("SHAPE001"));
    const std::shared_ptr<CLVGraphic> readText = read->groupGraphicWithTagString(QStringLiteral("TEXT0001"));
    ASSERT_TRUE(readShape);
    ASSERT_TRUE(readText);
    EXPECT_EQ(readShape->textContained(), readText);
}

TEST(TextInShape, aGroupPicksTheShapeAndMovesItsTextOnlyThroughIt)
{
    ShapeWithText pair;
    auto standing = std::make_shared<CLVTextArea>();
    standing->setHiddenBounds({200, 0, 50, 20});
    standing->setHiddenBoundsValid(true);
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics({pair.shape, pair.text, standing});

    const CLVGraphic::GraphicList picked = group->groupArrayNoContainedObjects();
    EXPECT_EQ(picked, (CLVGraphic::GraphicList{pair.shape, standing}));

    const Rect before = pair.text->hiddenBounds();
    group->makeBoundsValid();
    group->didMoveWithVector(10, 5);
    const Rect after = pair.text->hiddenBounds();
    EXPECT_DOUBLE_EQ(after.minX() - before.minX(), 10);
    EXPECT_DOUBLE_EQ(after.minY() - before.minY(), 5);
    EXPECT_DOUBLE_EQ(standing->hiddenBounds().minX(), 210);
}

} // namespace
} // namespace velloran
