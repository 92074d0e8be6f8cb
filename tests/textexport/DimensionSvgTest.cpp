// Dimensions through a double: the line with its box just before the text, no box for a style
// that draws nothing, nothing for an empty text, and the ids of angle, centre and diameter lines;
// the centre mark of a centre dimension's target and its faint inside line.
#include "textexport/AnnotationDouble.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/DimensionSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "model/hosts/AnnotationSvgRole.h"
#include "model/hosts/DimensionSvgRole.h"
#include "model/shapes/CLVRectangle.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Checks the SVG written for dimensions by exporting a double that offers a path, a box style,
// helper lines and a centre target, and that holds an annotation double for its text. The fixture
// passes it to svgDimensionRepresentation with a new context on each call. The tests vary the
// kind, the text or the style and compare the ids of the group's children in order, because in SVG
// that order decides what is painted over what.
class DimensionTextDouble : public test::AnnotationDouble {
public:
    DimensionTextDouble()
    {
        kind = QStringLiteral("dimension");
        box = {40, 10, 30, 14};
    }
};

// The helper lines are offered whatever the kind is. A line that turns up in the output was
// therefore chosen by the exporter for that kind, and one that is missing was left out by it.
class DimensionDouble : public SvgDimensionRole {
public:
    SvgDimensionKind svgDimensionKind() const override { return kind; }
    BezierPath svgDimensionPath() override
    {
        BezierPath path;
        path.moveTo({10, 30});
        path.lineTo({110, 30});
        return path;
    }
    // This points at a member, so the annotation lives exactly as long as the dimension and the
    // caller must not delete it.
    SvgAnnotationRole *svgDimensionAnnotation() override { return &text; }
    bool svgDimensionBoxAsked() const override { return true; }
    std::shared_ptr<const CLVGraphicStyle> svgDimensionBoxStyle() const override { return boxStyle; }
    // The gap is added on both sides of the enclosing rectangle: x 40 and width 30 become a box at
    // 40 - 2 = 38 with width 30 + 2 * 2 = 34.
    double svgDimensionVoid() const override { return 2; }
    Rect svgDimensionEnclosingRect() override { return {40, 10, 30, 14}; }
    std::optional<Segment> svgAngleIndicator() override { return Segment{{0, 0}, {10, 0}}; }
    std::optional<Segment> svgAngleReferenceLine() override { return Segment{{0, 0}, {0, 10}}; }
    std::optional<Segment> svgCenterInsideLine() override { return Segment{{1, 1}, {2, 2}}; }
    std::optional<Segment> svgDiameterLine() override { return Segment{{3, 3}, {4, 4}}; }
    CLVGraphic *svgCenterTarget() override { return target.get(); }
    std::optional<std::pair<BezierPath, BezierPath>> svgWitnessLines() override
    {
        // The witness lines stand at the two ends of the dimension path, x 10 and x 110, and pass
        // through its level at y 30 on their way from 0 to 40.
        BezierPath a, b;
        a.moveTo({10, 0});
        a.lineTo({10, 40});
        b.moveTo({110, 0});
        b.lineTo({110, 40});
        return std::pair{a, b};
    }

    SvgDimensionKind kind = SvgDimensionKind::Line;
    DimensionTextDouble text;
    std::shared_ptr<const CLVGraphicStyle> boxStyle;
    std::shared_ptr<CLVGraphic> target;
};

struct DimensionFixture {
    DimensionDouble dimension;
    std::shared_ptr<CLVGraphic> graphic = CLVRectangle::staticGraphicClass().make();
    explicit DimensionFixture(bool boxDraws = true)
    {
        auto run = std::make_shared<TextRunAttributes>();
        run->font = test::dejaVuSans(10);
        dimension.text.text = {QStringLiteral("42 mm"), {{0, 5, run}}};
        auto style = std::make_shared<CLVMutableGraphicStyle>();
        style->setDrawsFill(boxDraws);
        // With the line switched off, the fill flag alone decides whether the style draws
        // anything, so passing false gives a style that draws nothing at all.
        style->setDrawsLine(false);
        style->setFillColor(Color::gray(1));
        dimension.boxStyle = style;
        graphic->setGraphicTagString(QStringLiteral("d1"));
    }
    std::shared_ptr<CLVXMLElement> svg()
    {
        SvgExportContext svgContext{SvgExportOptions()};
        return svgDimensionRepresentation(dimension, *graphic, svgContext);
    }
};

// Lists the direct children in document order. A child without an id is listed by its element
// name, so an unexpected element shows up in a failed comparison instead of being dropped.
std::vector<QString> dimensionChildIds(const CLVXMLElement &element)
{
    std::vector<QString> ids;
    for (const std::shared_ptr<CLVXMLElement> &child : element.children())
        ids.push_back(child->elementID().value_or(child->name()));
    return ids;
}

TEST(DimensionSvg, LineWithItsBoxBeforeTheText)
{
    DimensionFixture fixture;
    const std::shared_ptr<CLVXMLElement> group = fixture.svg();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->elementID(), QStringLiteral("d1_dimension"));
    const std::vector<QString> expected{QStringLiteral("d1_path"), QStringLiteral("d1_dimension_box"), QStringLiteral("d1_dimension_text")};
    EXPECT_EQ(dimensionChildIds(*group), expected);
    const CLVXMLElement &box = *group->children()[1];
    EXPECT_EQ(box.valueForName(u"x"), QStringLiteral("38"));
    EXPECT_EQ(box.valueForName(u"width"), QStringLiteral("34"));
    // The position of the attributes is checked besides their values: the id is written first and
    // the style second.
    EXPECT_EQ(box.attributes()[0].name, QStringLiteral("id"));
    EXPECT_EQ(box.attributes()[1].name, QStringLiteral("style"));

    DimensionFixture bare(false);
    EXPECT_EQ(bare.svg()->children().size(), 2u) << "a box style that draws nothing gives no box";

    DimensionFixture empty;
    empty.dimension.text.text.text.clear();
    // The runs go together with the text, because a run of length 5 would otherwise reach past the
    // end of the empty string.
    empty.dimension.text.text.runs.clear();
    EXPECT_FALSE(empty.svg()) << "an empty dimension text writes nothing";
}

TEST(DimensionSvg, AngleCentreAndDiameterLinesCarryTheirIds)
{
    struct Case {
        SvgDimensionKind kind;
        std::vector<const char *> ids;
    };
    // The lists give document order, which differs by kind. The box comes before the pointer in a
    // centre dimension but after it in a diameter dimension, and the two angle lines follow the
    // text.
    const Case cases[] = {
        {SvgDimensionKind::Angle, {"d1_path", "d1_dimension_box", "d1_dimension_text", "d1_AngleIndicator", "d1_AngleReferenceLine"}},
        {SvgDimensionKind::Center,
         {"d1_CenterDimGroup_dimension_box", "d1_CenterDimGroup_Pointer", "d1_dimension_text", "t1_CenterMark", "d1_CenterDimGroup_InsideLine"}},
        {SvgDimensionKind::Diameter, {"d1_DiameterDimGroup_Pointer", "d1_DiameterDimGroup_dimension_box", "d1_dimension_text", "d1_DiameterDimGroup_DiameterLine"}},
    };
    for (const Case &c : cases) {
        DimensionFixture fixture;
        fixture.dimension.kind = c.kind;
        // The centre dimension's target shows its centre mark in the export, not on its own.
        fixture.dimension.target = CLVRectangle::staticGraphicClass().make();
        // The target is held by its base type, so the cast is needed to reach the rectangle's own
        // geometry call.
        std::dynamic_pointer_cast<CLVRectangle>(fixture.dimension.target)->bezCreateWithRect({100, 100, 40, 20});
        // The centre mark is named after the target and not after the dimension, giving
        // t1_CenterMark among ids that start with d1. Every kind gets a target here, yet the mark
        // is expected for the centre kind alone.
        fixture.dimension.target->setGraphicTagString(QStringLiteral("t1"));
        const std::shared_ptr<CLVXMLElement> group = fixture.svg();
        ASSERT_TRUE(group);
        std::vector<QString> expected;
        for (const char *id : c.ids)
            expected.push_back(QString::fromLatin1(id));
        EXPECT_EQ(dimensionChildIds(*group), expected) << int(c.kind);
        EXPECT_FALSE(fixture.dimension.target->markCenter()) << "the target's own setting is back";
        if (c.kind == SvgDimensionKind::Center) {
            // The mark is fourth in the centre list above and the inside line is last, so a change
            // to that list must be carried over to these two lookups.
            const QString mark = group->children()[3]->valueForName(u"d").value_or(QString());
            EXPECT_TRUE(mark.startsWith(QStringLiteral("M"))) << "the mark crosses the target's centre";
            const QString faint = group->children().back()->valueForName(u"style").value_or(QString());
            EXPECT_TRUE(faint.contains(QStringLiteral("stroke-opacity:0.25"))) << faint.toStdString();
        }
    }
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// The free kind nests differently: the outer group takes the plain tag d1, and the text sits one
// level deeper, in the fourth child, together with the dimension line.
TEST(DimensionSvg, AFreeDimensionWritesItsWitnessLinesThenTheBoxThenItsLineUnderTheText)
{
    DimensionFixture fixture;
    fixture.dimension.kind = SvgDimensionKind::Free;
    const std::shared_ptr<CLVXMLElement> group = fixture.svg();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), QStringLiteral("g"));
    EXPECT_EQ(group->elementID(), QStringLiteral("d1"));
    const std::vector<QString> expected{QStringLiteral("d1_dimension_a"), QStringLiteral("d1_dimension_b"),
                                        QStringLiteral("d1_dimension_box"), QStringLiteral("d1_dimension")};
    EXPECT_EQ(dimensionChildIds(*group), expected);
    // This is the first witness line of the double, from (10, 0) to (10, 40), written without any
    // shift.
    EXPECT_EQ(group->children()[0]->valueForName(u"d"), QStringLiteral("M10,0 L10,40"));
    const std::vector<QString> text{QStringLiteral("d1_dimension_path"), QStringLiteral("d1_dimension_text")};
    EXPECT_EQ(dimensionChildIds(*group->children()[3]), text) << "the line is handed to the text";

    DimensionFixture empty;
    empty.dimension.kind = SvgDimensionKind::Free;
    empty.dimension.text.text.text.clear();
    empty.dimension.text.text.runs.clear();
    // An empty text makes a line dimension return nothing, but a free one still returns its group.
    // The box and the inner text group disappear, and the dimension line moves up to stand beside
    // the witness lines.
    const std::shared_ptr<CLVXMLElement> bare = empty.svg();
    ASSERT_TRUE(bare);
    const std::vector<QString> lines{QStringLiteral("d1_dimension_a"), QStringLiteral("d1_dimension_b"),
                                     QStringLiteral("d1_dimension_path")};
    EXPECT_EQ(dimensionChildIds(*bare), lines) << "without text the lines are written alone";
}

} // namespace
} // namespace velloran
