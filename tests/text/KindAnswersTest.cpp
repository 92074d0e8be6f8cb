// The model asks a graphic what it is through roles and its class's kind facts. For every
// registered class each answer must agree with the kind the answer stands for, so that a new kind
// (or one that stops answering a role) is found here and not by a group, a snap or a conversion
// that quietly treats it as something else.
#include "model/connectors/CLVOrthogonalPath.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVBlend.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/guides/CLVGuideLine.h"
#include "model/hosts/BlendSvgRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/KnifeRoles.h"
#include "model/hosts/SwapRoles.h"
#include "model/image/CLVImage.h"
#include "model/knife/CLVKnife.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"
#include "model/roles/CropPathRole.h"
#include "model/roles/FreeTransformGroupRole.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "text/TextGraphicClasses.h"
#include "text/area/CLVTextArea.h"
#include "text/links/CLVTextLinkPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

using namespace velloran;

namespace {

// Subclasses count, since isKindOf accepts a class derived from the kind. An empty list answers
// false.
bool isKindOfAny(const CLVGraphicClass &graphicClass, std::initializer_list<const CLVGraphicClass *> kinds)
{
    for (const CLVGraphicClass *kind : kinds) {
        if (graphicClass.isKindOf(*kind))
            return true;
    }
    return false;
}

// Compares addresses, so a subclass of a listed class does not count. This needs each class to be
// represented by one object, which the static accessors hand out by reference.
bool isOneOf(const CLVGraphicClass &graphicClass, std::initializer_list<const CLVGraphicClass *> classes)
{
    for (const CLVGraphicClass *c : classes) {
        if (&graphicClass == c)
            return true;
    }
    return false;
}

} // namespace

// Makes one graphic for each registered class that can be made and puts every row of the table to
// it. The comparison works both ways: a class of the kind that fails to answer is an error, and so
// is a class outside the kind that does answer.
TEST(KindAnswers, EveryRegisteredClassAnswersTheRolesAndFactsOfItsKind)
{
    // Comes before the registry is walked below, so that the classes it registers are among the
    // names tested.
    registerTextGraphicClasses();
    // One row pairs two independent ways to the same truth: answered asks the live graphic, as the
    // model does, and kind works it out from the class hierarchy. The text in what names the row
    // when they differ.
    struct Answer {
        const char *what;
        std::function<bool(CLVGraphic &)> answered;
        std::function<bool(const CLVGraphicClass &)> kind;
    };
    // Picture and AttachedEnds are each asked twice. hasKindFact must hold for subclasses too,
    // while declaresKindFact must hold for the one class that states the fact. A connector
    // subclass therefore has AttachedEnds by inheritance and must not declare it again, or the
    // last row fails.
    const Answer answers[] = {
        {"path role: a path", [](CLVGraphic &g) { return g.role<PathRole>() != nullptr; },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVBezier::staticGraphicClass()); }},
        {"picture fact: an image", [](CLVGraphic &g) { return g.graphicClass().hasKindFact(KindFact::Picture); },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVImage::staticGraphicClass()); }},
        {"text area role: a text area", [](CLVGraphic &g) { return g.role<TextAreaRole>() != nullptr; },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVTextArea::staticGraphicClass()); }},
        {"knife role: a knife", [](CLVGraphic &g) { return g.role<KnifeRole>() != nullptr; },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVKnife::staticGraphicClass()); }},
        {"free-transform role: a free-transform group",
         [](CLVGraphic &g) { return g.role<FreeTransformGroupRole>() != nullptr; },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVFreeTransformInteractive::staticGraphicClass()); }},
        {"blend role: a blend", [](CLVGraphic &g) { return g.role<BlendSvgRole>() != nullptr; },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVBlend::staticGraphicClass()); }},
        {"crop role: a crop", [](CLVGraphic &g) { return g.role<CropPathRole>() != nullptr; },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVCrop::staticGraphicClass()); }},
        {"arc role: an arc", [](CLVGraphic &g) { return g.role<ArcRole>() != nullptr; },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVArc::staticGraphicClass()); }},
        {"guide fact: a guide line", [](CLVGraphic &g) { return g.graphicClass().hasKindFact(KindFact::GuideLine); },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVGuideLine::staticGraphicClass()); }},
        {"text link fact: a text link", [](CLVGraphic &g) { return g.graphicClass().hasKindFact(KindFact::TextLink); },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVTextLinkPath::staticGraphicClass()); }},
        {"attached ends: a connector", [](CLVGraphic &g) { return g.graphicClass().hasKindFact(KindFact::AttachedEnds); },
         [](const CLVGraphicClass &c) { return c.isKindOf(CLVConnector::staticGraphicClass()); }},
        {"curved outline", [](CLVGraphic &g) { return g.graphicClass().hasKindFact(KindFact::CurvedOutline); },
         [](const CLVGraphicClass &c) {
             // These five kinds are the full list for this fact. A new curved class that derives
             // from none of them has to be added here when it gets the fact; one derived from
             // CLVOval, say, is covered already.
             return isKindOfAny(c, {&CLVContinuousBezier::staticGraphicClass(), &CLVOval::staticGraphicClass(),
                                    &CLVArc::staticGraphicClass(), &CLVQuadraticBezier::staticGraphicClass(),
                                    &CLVQuadContinuousBezier::staticGraphicClass()});
         }},
        {"polygon outline", [](CLVGraphic &g) { return g.graphicClass().hasKindFact(KindFact::PolygonOutline); },
         [](const CLVGraphicClass &c) {
             // Rectangles are listed beside equilateral polygons, so both families, with their
             // subclasses, must report the polygon fact and other classes must not.
             return isKindOfAny(c, {&CLVEquilateralPolygon::staticGraphicClass(), &CLVRectangle::staticGraphicClass()});
         }},
        // What a conversion makes is asked of the class itself, its subclasses not included.
        {"picture: the image itself", [](CLVGraphic &g) { return g.graphicClass().declaresKindFact(KindFact::Picture); },
         [](const CLVGraphicClass &c) { return &c == &CLVImage::staticGraphicClass(); }},
        {"orthogonal steps: the orthogonal connectors a user makes",
         [](CLVGraphic &g) { return g.graphicClass().declaresKindFact(KindFact::OrthogonalSteps); },
         [](const CLVGraphicClass &c) {
             // Exact classes, unlike the two outline rows: a subclass of one of these three that
             // declared OrthogonalSteps itself would fail until it was listed.
             return isOneOf(c, {&CLVOrthConnector::staticGraphicClass(), &CLVOrthogonalPath::staticGraphicClass(),
                                &CLVOrthRadiusPath::staticGraphicClass()});
         }},
        {"attached ends declared: the plain connector",
         [](CLVGraphic &g) { return g.graphicClass().declaresKindFact(KindFact::AttachedEnds); },
         [](const CLVGraphicClass &c) { return &c == &CLVConnector::staticGraphicClass(); }},
    };
    // Counts the graphics really made, for the check after the loop.
    int made = 0;
    for (const QString &name : registeredGraphicClassNames()) {
        const CLVGraphicClass *graphicClass = graphicClassNamed(name);
        // A listed name that cannot be looked up ends the test, because the pointer is used on the
        // next line.
        ASSERT_NE(graphicClass, nullptr) << name.toStdString();
        // A class without a make function has no instance to ask, so it is passed over and not
        // counted.
        if (!graphicClass->make)
            continue;
        const std::shared_ptr<CLVGraphic> graphic = graphicClass->make();
        ASSERT_NE(graphic, nullptr) << name.toStdString();
        ++made;
        // Not fatal, so one run reports every class and row that disagree, each with the class
        // name and the row's text.
        for (const Answer &answer : answers)
            EXPECT_EQ(answer.answered(*graphic), answer.kind(*graphicClass)) << name.toStdString() << ": " << answer.what;
    }
    // Keeps the test from passing on an empty or shrunken registry, where the loop would compare
    // little or nothing. At least 61 classes must have been made.
    EXPECT_GT(made, 60);
}
