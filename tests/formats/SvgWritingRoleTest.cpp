// The SVG writer asks each graphic its form and nothing else: every kind with an SVG form answers
// the role; a kind the writer has never heard of is written through the form it names, with the
// protocol around it (style, id, vector shadow); a graphic that answers no role writes nothing.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/roles/SvgWritingRole.h"
#include "text/TextGraphicClasses.h"

#include <gtest/gtest.h>

#include <set>

namespace velloran {
namespace {

// A kind of its own that the writer knows nothing of: a path form with a triangle for geometry.
class TriangleKind final : public CLVGraphic, public SvgWritingRole, public SvgPathForm {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::SvgWriting ? roleAs<SvgWritingRole>(this) : CLVGraphic::roleFor(id);
    }
    std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override { return writer.writePath(*this, *this); }
    std::optional<CLVXMLElement> svgElement() override
    {
        ++elementsBuilt;
        CLVXMLElement element(QStringLiteral("polygon"));
        element.appendAttribute(QStringLiteral("points"), QStringLiteral("0,0 10,0 5,8"));
        return element;
    }
    std::shared_ptr<const CLVArrow> svgArrow() const override { return nullptr; }
    std::optional<BezierPath> svgArrowPath() override { return std::nullopt; }
    bool acceptsShadow() const override { return true; }
    bool acceptsStyle() const override { return true; }

    int elementsBuilt = 0;
};

std::shared_ptr<TriangleKind> triangle()
{
    auto made = std::make_shared<TriangleKind>();
    made->setGraphicTagString(QStringLiteral("t1"));
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    style->setFillColor(Color::srgb(1, 0, 0));
    made->setGraphicStyle(style);
    return made;
}

TEST(SvgWritingRole, everyRegisteredKindButTheBareGraphicAnswersItsForm)
{
    registerTextGraphicClasses();
    std::set<QString> formless;
    for (const QString &name : registeredGraphicClassNames()) {
        const CLVGraphicClass *graphicClass = graphicClassNamed(name);
        ASSERT_TRUE(graphicClass);
        if (!graphicClass->make)
            continue;
        const std::shared_ptr<CLVGraphic> graphic = graphicClass->make();
        if (graphic && !graphic->role<SvgWritingRole>())
            formless.insert(name);
    }
    EXPECT_EQ(formless, (std::set<QString>{QStringLiteral("CLVGraphic")}));
}

TEST(SvgWritingRole, aKindTheWriterDoesNotKnowIsWrittenThroughTheFormItNames)
{
    const std::shared_ptr<TriangleKind> shape = triangle();
    SvgExportContext svgContext{SvgExportOptions()};
    const std::shared_ptr<CLVXMLElement> own = svgRepresentationCallTop0(*shape, svgContext);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->name(), QStringLiteral("polygon"));
    EXPECT_EQ(own->elementID(), QStringLiteral("t1"));
    EXPECT_TRUE(own->valueForName(u"style").value_or(QString()).contains(QStringLiteral("fill:#ff0000")));
    EXPECT_EQ(own->valueForName(u"points"), QStringLiteral("0,0 10,0 5,8"));
    EXPECT_FALSE(svgWritesAsGroup(*shape));

    // A vector shadow: the copy in the shadow colour under the element, both built from the form.
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Vector);
    shape->setGraphicShadow(shadow);
    shape->elementsBuilt = 0;
    const std::shared_ptr<CLVXMLElement> shadowed = svgRepresentationCallTop0(*shape, svgContext);
    ASSERT_TRUE(shadowed);
    EXPECT_EQ(shadowed->elementID(), QStringLiteral("t1_shadowGroup"));
    ASSERT_EQ(shadowed->children().size(), 2u);
    EXPECT_EQ(shadowed->children()[0]->elementID(), QStringLiteral("t1_shadow"));
    EXPECT_EQ(shadowed->children()[1]->elementID(), QStringLiteral("t1"));
    // Asking the form builds no geometry: each element is built once.
    EXPECT_EQ(shape->elementsBuilt, 2);
    EXPECT_EQ(shape->graphicTagString(), QStringLiteral("t1"));
}

TEST(SvgWritingRole, aGraphicAnsweringNoFormWritesNothing)
{
    const std::shared_ptr<CLVGraphic> bare = CLVGraphic::staticGraphicClass().make();
    bare->setGraphicTagString(QStringLiteral("g1"));
    SvgExportContext svgContext{SvgExportOptions()};
    EXPECT_FALSE(svgGraphicRepresentation(*bare, svgContext));
    EXPECT_FALSE(svgRepresentationCallTop0(*bare, svgContext));
}

} // namespace
} // namespace velloran
