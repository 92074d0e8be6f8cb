// Text annotations through a double of the laid-out annotation: the group of host and text, the
// block's turn only past 1.5 degrees, contour text one span per character, the vector shadow
// copy, and none of it under a Tiny profile.
#include "attributes/CLVShadow.h"
#include "textexport/AnnotationDouble.h"
#include "formats/svg/AnnotationSvg.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "model/shapes/CLVRectangle.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using AnnotationDouble = test::AnnotationDouble;

// Checks the SVG written for a text annotation. The fixture hands svgAnnotationRepresentation the
// annotation double, a rectangle that supplies the tag for the ids, and a bare path element as
// host, and the tests read the element tree that comes back. Each export builds its own context,
// so a test can change the double and export again. The last test goes another way: a graphic that
// answers the annotation role itself is written through svgRepresentationCallTop0.
struct AnnotationFixture {
    AnnotationDouble annotation;
    std::shared_ptr<CLVGraphic> path = CLVRectangle::staticGraphicClass().make();
    AnnotationFixture()
    {
        auto run = std::make_shared<TextRunAttributes>();
        run->font = test::dejaVuSans(12);
        run->foreColor = Color::gray(0);
        // A run is given as start, length and attributes, so this one run covers all five
        // characters of the text.
        annotation.text = {QStringLiteral("Label"), {{0, 5, run}}};
        path->setGraphicTagString(QStringLiteral("p1"));
    }
    std::shared_ptr<CLVXMLElement> svg(SvgProfile profile = SvgProfile::Svg11)
    {
        SvgExportOptions options;
        options.profile = profile;
        SvgExportContext svgContext(options);
        // The host element is made anew for each call, so nothing an earlier export added to it
        // can show up in the next result.
        return svgAnnotationRepresentation(annotation, *path, std::make_shared<CLVXMLElement>(QStringLiteral("path")), svgContext);
    }
};

TEST(AnnotationSvg, HorizontalBlockIsHostThenText)
{
    AnnotationFixture fixture;
    const std::shared_ptr<CLVXMLElement> group = fixture.svg();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->elementID(), QStringLiteral("p1_annotation"));
    ASSERT_EQ(group->children().size(), 2u);
    EXPECT_EQ(group->children()[0]->name(), QStringLiteral("path"));
    const CLVXMLElement &text = *group->children()[1];
    EXPECT_EQ(text.elementID(), QStringLiteral("p1_annotation_text"));
    ASSERT_EQ(text.children().size(), 1u);
    // The span stands at the starting point of the double's one line, not at the corner of the
    // box, hence 51 and not 40.
    EXPECT_EQ(text.children()[0]->valueForName(u"x"), QStringLiteral("50"));
    EXPECT_EQ(text.children()[0]->valueForName(u"y"), QStringLiteral("51"));
    EXPECT_FALSE(text.valueForName(u"transform"));

    const std::shared_ptr<CLVXMLElement> tiny = fixture.svg(SvgProfile::Tiny12);
    EXPECT_EQ(tiny->name(), QStringLiteral("path")) << "Tiny profiles write the bare host";
}

TEST(AnnotationSvg, OnlyATurnPastOneAndAHalfDegreesIsWritten)
{
    // One angle lies on each side of the limit: 30 must give a transform on the text, 1 must give
    // none.
    for (const double degrees : {30.0, 1.0}) {
        AnnotationFixture fixture;
        fixture.annotation.degrees = degrees;
        const std::optional<QString> transform = fixture.svg()->children()[1]->valueForName(u"transform");
        EXPECT_EQ(bool(transform), degrees > 1.5) << degrees;
        // The matrix starts with the cosine of the angle, and cos 30° is 0.866. The check is
        // skipped for 1 degree, where there is no value to read.
        if (transform)
            EXPECT_TRUE(transform->startsWith(QStringLiteral("matrix(0.866"))) << transform->toStdString();
    }
}

TEST(AnnotationSvg, ContourTextWritesOneTurnedSpanPerCharacter)
{
    AnnotationFixture fixture;
    // Five character boxes, 10 apart, are turned by 0, 10, 20, 30 and 40 degrees, one for each
    // letter of the text. The span at index 3 must therefore carry 30.
    for (int i = 0; i < 5; ++i)
        fixture.annotation.characters.push_back({{50.0 + 10 * i, 40, 8, 14}, 10.0 * i});
    const std::shared_ptr<CLVXMLElement> group = fixture.svg();
    const CLVXMLElement &text = *group->children().back();
    ASSERT_EQ(text.children().size(), 5u);
    for (const std::shared_ptr<CLVXMLElement> &span : text.children()) {
        EXPECT_TRUE(span->valueForName(u"rotate"));
        EXPECT_TRUE(span->valueForName(u"x"));
    }
    EXPECT_EQ(text.children()[3]->valueForName(u"rotate"), QStringLiteral("30"));
    // The turn sits on the spans, so the text element itself must not be turned as well.
    EXPECT_FALSE(text.valueForName(u"transform"));
}

TEST(AnnotationSvg, VectorShadowGoesBeforeTheTextInItsColour)
{
    AnnotationFixture fixture;
    fixture.annotation.degrees = 30;
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Vector);
    shadow->setShadowColor(Color::srgb(1, 0, 0));
    // The double keeps a pointer to the same shadow object, so the later change to the bitmap
    // method reaches it without setting the field again.
    fixture.annotation.shadow = shadow;
    const std::shared_ptr<CLVXMLElement> group = fixture.svg();
    // The shadow wrapper stands between host and text. SVG paints in document order, so the text
    // comes out on top of its shadow.
    ASSERT_EQ(group->children().size(), 3u);
    const CLVXMLElement &wrapper = *group->children()[1];
    EXPECT_EQ(wrapper.elementID(), QStringLiteral("p1_annotation_shadow_transform"));
    EXPECT_TRUE(wrapper.valueForName(u"transform"));
    ASSERT_EQ(wrapper.children().size(), 1u);
    EXPECT_EQ(wrapper.children()[0]->elementID(), QStringLiteral("p1_annotation_shadow_text"));
    EXPECT_TRUE(wrapper.children()[0]->valueForName(u"transform"));
    EXPECT_TRUE(wrapper.children()[0]->text().contains(QStringLiteral("#ff0000")));
    // The shadow copy is red while the annotation's own text must still be grey after the export,
    // which is why the double's stored text is read here and not the output.
    EXPECT_EQ(fixture.annotation.text.runs[0].attributes->foreColor, Color::gray(0)) << "the text is put back";

    shadow->setShadowMethod(ShadowMethod::Bitmap);
    EXPECT_EQ(fixture.svg()->children().size(), 2u) << "a bitmap shadow writes no copy";
}

// A rectangle answering its annotation role as an annotated path does.
class AnnotatedRectangle : public CLVRectangle, public AnnotationDouble {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        // Just the annotation role is answered here. Any other id goes on to the rectangle, which
        // keeps the roles it has as a plain shape.
        return id == SvgAnnotationRole::kRoleId ? roleAs<SvgAnnotationRole>(this) : CLVRectangle::roleFor(id);
    }
};

TEST(AnnotationSvg, AGraphicAnsweringTheRoleIsWrittenWithItsTextInItsLayer)
{
    auto shape = std::make_shared<AnnotatedRectangle>();
    shape->bezCreateWithRect({{10, 10}, {40, 20}});
    shape->setGraphicTagString(QStringLiteral("r1"));
    auto run = std::make_shared<TextRunAttributes>();
    run->font = test::dejaVuSans(12);
    shape->text = {QStringLiteral("Label"), {{0, 5, run}}};
    SvgExportContext svgContext{SvgExportOptions()};
    const std::shared_ptr<CLVXMLElement> placed = svgRepresentationCallTop0(*shape, svgContext);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->elementID(), QStringLiteral("r1_annotation"));
    ASSERT_EQ(placed->children().size(), 2u);
    // The shape keeps its own tag as id and the group around it takes the derived one, so the two
    // ids do not clash.
    EXPECT_EQ(placed->children()[0]->elementID(), QStringLiteral("r1"));
    EXPECT_EQ(placed->children()[1]->elementID(), QStringLiteral("r1_annotation_text"));
}

} // namespace
} // namespace velloran
