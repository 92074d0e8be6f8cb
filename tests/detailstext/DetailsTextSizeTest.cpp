// The text page's size tab and bubble parameter, typed as the user types them: sizes never
// below half the half-handle width, a stretch that keeps the left edge, a text inside a shape
// whose geometry is the shape's, refused stretches, and the bubble parameters kept in range.
#include "detailstext/DetailsTextFixture.h"

#include "canvas/CLVDocumentController.h"
#include "model/properties/CLVDisplayDetails.h"
#include "text/kinds/CLVCloudTextBubble.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/CLVRoundedTextBubble.h"
#include "ui/details/text/DetailsTextActions.h"

#include <QSlider>

#include <numbers>

namespace velloran::test {
namespace {

struct TextSize : ::testing::Test, DetailsTextFixture {
    [[nodiscard]] QString typedRatio(double ratio) const
    {
        return QString::number(document->displayDetails().percentFormat().valueWithRatio(ratio), 'f', 12);
    }
    [[nodiscard]] QString typedDegrees(double degrees) const
    {
        const double radians = degrees * std::numbers::pi / 180;
        return QString::number(
            document->displayDetails().angleFormat().valueWithAngle(radians, layer().clvScale().plusDown()), 'f', 12);
    }
};

TEST_F(TextSize, sizesKeepTheirSmallestAndStretchesKeepTheLeftEdge)
{
    const auto text = addText(QStringLiteral("abc"), {{100, 100}, {100, 40}});
    select({text});
    ASSERT_EQ(shownPage(), QStringLiteral("Text"));
    const double smallest = controller->graphicHalfHandleWidth() / 2;

    type("textWidthTextField", typedLength(0));
    EXPECT_DOUBLE_EQ(text->hiddenBounds().size.width, smallest);
    EXPECT_EQ(lastStep(), QStringLiteral("Change Text Width"));
    undo();
    type("textHeightTextField", typedLength(-5));
    EXPECT_DOUBLE_EQ(text->hiddenBounds().size.height, smallest);
    undo();
    EXPECT_EQ(text->hiddenBounds(), (Rect{{100, 100}, {100, 40}}));

    type("textStretchWidthTextField", typedRatio(1.5));
    EXPECT_NEAR(text->hiddenBounds().size.width, 150, 1e-9);
    EXPECT_NEAR(text->hiddenBounds().origin.x, 100, 1e-9);
    EXPECT_NEAR(text->xStretch(), 1.5, 1e-9);
    EXPECT_EQ(lastStep(), QStringLiteral("Change Text Stretch Width"));
    undo();
    EXPECT_NEAR(text->hiddenBounds().size.width, 100, 1e-9);
    EXPECT_NEAR(text->xStretch(), 1, 1e-9);

    // The centre typed as shown changes nothing; another moves the text, and undo moves it back.
    // (A centre of 144 points shows exactly in inches and points alike.)
    const auto centred = addText(QStringLiteral("abc"), {{94, 100}, {100, 40}});
    select({centred});
    document->undoManager().removeAllActions();
    type("textXTextField", this->text("textXTextField"));
    EXPECT_FALSE(canUndo());
    type("textXTextField", typedAcross(300));
    EXPECT_NEAR(centred->hiddenBounds().origin.x, 250, 1e-9);
    EXPECT_EQ(lastStep(), QStringLiteral("Change Text X"));
    undo();
    EXPECT_NEAR(centred->hiddenBounds().origin.x, 94, 1e-9);
}

TEST_F(TextSize, aStretchOfZeroOrLessIsRefusedAndTheStoredRatioShown)
{
    const auto text = addText(QStringLiteral("abc"), {{100, 100}, {100, 40}});
    select({text});
    type("textStretchHeightTextField", typedRatio(1.25));
    const QString shown = this->text("textStretchHeightTextField");
    document->undoManager().removeAllActions();
    for (double refused : {0.0, -0.5}) {
        SCOPED_TRACE(refused);
        type("textStretchHeightTextField", typedRatio(refused));
        EXPECT_NEAR(text->yStretch(), 1.25, 1e-9);
        EXPECT_NEAR(text->hiddenBounds().size.height, 50, 1e-9);
        EXPECT_EQ(this->text("textStretchHeightTextField"), shown);
        EXPECT_FALSE(canUndo());
    }
    // The next stretch still divides by a ratio above 0.
    type("textStretchHeightTextField", typedRatio(2.5));
    EXPECT_NEAR(text->hiddenBounds().size.height, 100, 1e-9);
}

TEST_F(TextSize, aTextInsideAShapeShowsStretchOneWithItsGeometryDisabled)
{
    const auto text = addText(QStringLiteral("abc"), {{100, 100}, {100, 40}});
    text->setXStretch(2);
    text->setContainingGraphicTagString(QStringLiteral("7"));
    select({text});
    const auto free = addText(QStringLiteral("abc"), {{100, 300}, {100, 40}});
    free->setXStretch(1);
    for (const char *name : {"textXTextField", "textYTextField", "textWidthTextField", "textHeightTextField",
                             "textStretchWidthTextField", "textStretchHeightTextField"})
        EXPECT_FALSE(field(name)->isEnabled()) << name;
    for (const char *name : {"textStretchWidthSlider", "textStretchHeightSlider"})
        EXPECT_FALSE(drawer().detailsTabView()->findChild<QSlider *>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(field("textAngleTextField")->isEnabled());
    const QString containedStretch = this->text("textStretchWidthTextField");
    select({free});
    EXPECT_TRUE(field("textStretchWidthTextField")->isEnabled());
    EXPECT_EQ(this->text("textStretchWidthTextField"), containedStretch);
    // The angle still turns the contained text.
    select({text});
    type("textAngleTextField", typedDegrees(30));
    EXPECT_NEAR(text->rotateRadiansText(), std::numbers::pi / 6, 1e-9);
}

TEST_F(TextSize, cornerBelongsToRoundedBubblesAndTurnsIntoTipForGood)
{
    const auto cloud = addText<CLVCloudTextBubble>(QStringLiteral("hm"), {{100, 100}, {120, 60}});
    const auto rounded = addText<CLVRoundedTextBubble>(QStringLiteral("hi"), {{300, 100}, {120, 60}});
    const auto plain = addText(QStringLiteral("abc"), {{100, 300}, {100, 40}});
    select({cloud});
    QComboBox &bubble = *popup("txtSupplimentPopupButton");
    EXPECT_TRUE(bubble.isVisible());
    EXPECT_EQ(bubble.count(), 7);
    EXPECT_EQ(bubble.currentData().toInt(), 9928);
    bubble.activated(bubble.findData(9930));
    EXPECT_EQ(bubble.currentData().toInt(), 9928);
    EXPECT_EQ(drawer().inspectingTxtBubbleIndex(), 9928);
    select({rounded});
    EXPECT_EQ(bubble.currentData().toInt(), 9928);
    bubble.activated(bubble.findData(9930));
    EXPECT_EQ(bubble.currentData().toInt(), 9930);
    type("txtSupplimentTextField", typedLength(12));
    EXPECT_NEAR(rounded->radiusTextBubble(), 12, 1e-6);
    EXPECT_EQ(lastStep(), QStringLiteral("Change Radius"));
    select({plain});
    EXPECT_FALSE(bubble.isVisible());
    EXPECT_FALSE(field("txtSupplimentTextField")->isVisible());
}

TEST_F(TextSize, bubbleParametersAreKeptInTheirRanges)
{
    const auto bubble = addText<CLVOvalTextBubble>(QStringLiteral("hi"), {{100, 100}, {200, 100}});
    bubble->setPositionAcrossFractTip(0.5);
    bubble->setPositionDownFractTip(1);
    select({bubble});
    QComboBox &parameter = *popup("txtSupplimentPopupButton");
    const auto choose = [&](std::int32_t code) {
        parameter.activated(parameter.findData(code));
        ASSERT_EQ(parameter.currentData().toInt(), code);
    };
    const struct {
        std::int32_t code;
        bool angle;
        double typed;
        double stored;
        double (CLVTextBubble::*read)() const;
        const char *step;
    } rows[] = {
        {9924, true, 75, 60, &CLVTextBubble::angleBendDegreesTip, "Change Bend"},
        {9924, true, 300, -60, &CLVTextBubble::angleBendDegreesTip, "Change Bend"},
        {9924, true, 20, 20, &CLVTextBubble::angleBendDegreesTip, "Change Bend"},
        {9927, false, 0.7, 0.5, &CLVTextBubble::baseWidthFractTip, "Change Base"},
        {9927, false, -0.2, 0, &CLVTextBubble::baseWidthFractTip, "Change Base"},
        {9928, false, 5, 0.8, &CLVTextBubble::lengthFractTip, "Change Tip"},
        {9928, false, -1, 0.1, &CLVTextBubble::lengthFractTip, "Change Tip"},
        {9928, false, 2.5, 2.5, &CLVTextBubble::lengthFractTip, "Change Tip"},
        {9929, true, 10, 10, &CLVTextBubble::angleFromNormalDegreesTip, "Change Tip"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::to_string(row.code) + " " + std::to_string(row.typed));
        choose(row.code);
        const double before = ((*bubble).*row.read)();
        type("txtSupplimentTextField", row.angle ? typedDegrees(row.typed) : typedRatio(row.typed));
        EXPECT_NEAR(((*bubble).*row.read)(), row.stored, 1e-9);
        EXPECT_EQ(lastStep(), row.step);
        undo();
        EXPECT_NEAR(((*bubble).*row.read)(), before, 1e-9);
    }
}

TEST_F(TextSize, acrossAndDownEntriesCarryTheTipRoundTheCorners)
{
    const struct {
        double entered, across, down;
        BubbleTipPlace place;
    } rows[] = {
        // Across 0.3 with the tip on the left edge low down: onto the bottom edge.
        {0.3, 0, 0.8, {0.3, 1, false}},
        // Past the left end from the top edge: onto the left edge, the overshoot down it.
        {-0.2, 0.4, 0, {0, 0.2, true}},
        // Past the right end from the bottom edge: onto the right edge, up from the bottom.
        {1.3, 0.6, 1, {1, 0.7, true}},
        // Near 0 from near 1 is exactly 0, and near 1 from near 0 exactly 1.
        {0.005, 0.999, 0, {0, 0, false}},
        {0.995, 0.004, 1, {1, 1, false}},
        // Overshoots beyond the side's length stop short of its far end.
        {-1.5, 0.5, 0, {0, 0.9, true}},
        {2.5, 0.5, 1, {1, 0.1, true}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.entered);
        const BubbleTipPlace place = bubbleTipPlaceForAcross(row.entered, row.across, row.down);
        EXPECT_NEAR(place.across, row.place.across, 1e-12);
        EXPECT_NEAR(place.down, row.place.down, 1e-12);
        EXPECT_EQ(place.turnedCorner, row.place.turnedCorner);
    }

    // Through the field: the page then shows the other of the two, and undo puts the tip back.
    const auto bubble = addText<CLVOvalTextBubble>(QStringLiteral("hi"), {{100, 100}, {200, 100}});
    bubble->setPositionAcrossFractTip(0.4);
    bubble->setPositionDownFractTip(0);
    bubble->updateEdgeForTip();
    select({bubble});
    QComboBox &parameter = *popup("txtSupplimentPopupButton");
    parameter.activated(parameter.findData(9925));
    type("txtSupplimentTextField", typedRatio(-0.2));
    EXPECT_NEAR(bubble->positionAcrossFractTip(), 0, 1e-12);
    EXPECT_NEAR(bubble->positionDownFractTip(), 0.2, 1e-9);
    EXPECT_EQ(bubble->edgeForTip(), 0u);
    EXPECT_EQ(parameter.currentData().toInt(), 9926);
    EXPECT_EQ(lastStep(), QStringLiteral("Change Across"));
    undo();
    EXPECT_NEAR(bubble->positionAcrossFractTip(), 0.4, 1e-9);
    EXPECT_NEAR(bubble->positionDownFractTip(), 0, 1e-9);
    // Down past the bottom from the right edge: onto the bottom edge, across back from the right.
    bubble->setPositionAcrossFractTip(1);
    bubble->setPositionDownFractTip(0.5);
    bubble->updateEdgeForTip();
    drawer().syncGDetailsDrawer();
    parameter.activated(parameter.findData(9926));
    type("txtSupplimentTextField", typedRatio(1.25));
    EXPECT_NEAR(bubble->positionDownFractTip(), 1, 1e-12);
    EXPECT_NEAR(bubble->positionAcrossFractTip(), 0.75, 1e-9);
    EXPECT_EQ(bubble->edgeForTip(), 3u);
    EXPECT_EQ(parameter.currentData().toInt(), 9925);
}

} // namespace
} // namespace velloran::test
