#include "ui/panels/CLVGraphicPanel.h"

#include "attributes/CLVGraphicStyle.h"

#include "GraphicPanelTestDrawing.h"

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

std::shared_ptr<const CLVGraphicStyle> styleOfLineWidth(double width)
{
    CLVMutableGraphicStyle style;
    style.setLineWidth(width);
    return std::make_shared<const CLVGraphicStyle>(style);
}

void applyLineWidth(double width, const std::shared_ptr<CLVGraphic> &graphic)
{
    CLVGraphicPanel::applyParameter<CLVMutableGraphicStyle>(width, graphic, &CLVGraphic::graphicStyle,
                                                            &CLVGraphic::setGraphicStyle, &CLVGraphicStyle::lineWidth,
                                                            &CLVMutableGraphicStyle::setLineWidth);
}

class GraphicPanelApplyParameterTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {};

} // namespace

// The parameter goes into a new object; the old one, which another graphic still shares, is
// untouched; undo and redo alternate through the same operation.
TEST_F(GraphicPanelApplyParameterTest, NewObjectTakesTheValueAndUndoRedoAlternate)
{
    const auto shared = styleOfLineWidth(2);
    auto changed = addRectangle(shared);
    auto other = addRectangle(shared);

    userStep([&] { applyLineWidth(7, changed); });
    ASSERT_NE(changed->graphicStyle(), shared);
    EXPECT_DOUBLE_EQ(changed->graphicStyle()->lineWidth(), 7);
    EXPECT_DOUBLE_EQ(shared->lineWidth(), 2);
    EXPECT_EQ(other->graphicStyle(), shared);

    undo().undo();
    EXPECT_DOUBLE_EQ(changed->graphicStyle()->lineWidth(), 2);
    undo().redo();
    EXPECT_DOUBLE_EQ(changed->graphicStyle()->lineWidth(), 7);
    undo().undo();
    EXPECT_DOUBLE_EQ(changed->graphicStyle()->lineWidth(), 2);
    EXPECT_FALSE(undo().canUndo());
}

// The object's other parameters are kept: the working copy starts from the installed object.
TEST_F(GraphicPanelApplyParameterTest, OtherParametersAreKept)
{
    CLVMutableGraphicStyle style;
    style.setLineWidth(3);
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(1, 0, 0, 1));
    auto rectangle = addRectangle(std::make_shared<const CLVGraphicStyle>(style));

    userStep([&] { applyLineWidth(4, rectangle); });
    EXPECT_TRUE(rectangle->graphicStyle()->drawsFill());
    ASSERT_TRUE(rectangle->graphicStyle()->fillColor());
    EXPECT_EQ(*rectangle->graphicStyle()->fillColor(), Color::srgb(1, 0, 0, 1));
}

// A graphic outside any drawing still changes, with nothing registered anywhere.
TEST_F(GraphicPanelApplyParameterTest, GraphicWithoutDocumentChangesWithoutUndo)
{
    auto loose = std::make_shared<CLVRectangle>();
    loose->setGraphicStyle(styleOfLineWidth(1));
    applyLineWidth(9, loose);
    EXPECT_DOUBLE_EQ(loose->graphicStyle()->lineWidth(), 9);
    EXPECT_FALSE(undo().canUndo());
    applyLineWidth(9, nullptr);
}
