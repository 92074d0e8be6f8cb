// SVG markers read into arrows: end markers become custom head shapes sized for the stroke, two
// ends of different colours a second arrow on an invisible copy, mid markers small graphics at
// the interior vertices; references to nothing are ignored and to other definitions refused.
#include "formats/svg/in/SvgImport.h"
#include "formats/svg/in/SvgMarkers.h"
#include "formats/svg/in/SvgValues.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/ErrorCatalogue.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"

#include "SvgTestSupport.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <map>

namespace velloran {
namespace {

SvgImportOutcome markersImport(const char *name)
{
    const QString path = test::testDataPath(QStringLiteral("svg/") + QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    settings.nextGraphicTag = 0x100;
    settings.fileURL = path;
    return importSvgDrawing(file.readAll(), settings);
}

// Top-level graphics by the name of the graphic itself or, for a marker group, of its first member.
std::map<QString, std::shared_ptr<CLVGraphic>> markersByName(const SvgImportOutcome &outcome)
{
    std::map<QString, std::shared_ptr<CLVGraphic>> graphics;
    for (const auto &layer : outcome.layers) {
        for (const auto &graphic : layer->graphics()) {
            const CLVGroup *group = CLVGroup::asGroup(graphic.get());
            const CLVGraphic &named = group ? *group->groupArray().front() : *graphic;
            graphics[named.nameGraphic().value_or(named.graphicTagString())] = graphic;
        }
    }
    return graphics;
}

const CLVArrow &markersArrowOf(const CLVGraphic &graphic)
{
    const auto *bezier = dynamic_cast<const CLVBezier *>(&graphic);
    EXPECT_TRUE(bezier);
    return *bezier->arrow();
}

// The scale of the head's transform, whichever way the head is turned.
double markersScaleOf(const std::optional<CLVArrowShape> &shape)
{
    EXPECT_TRUE(shape && shape->arrowShapeTransform());
    return shape && shape->arrowShapeTransform()
               ? std::hypot(shape->arrowShapeTransform()->m11, shape->arrowShapeTransform()->m12)
               : 0;
}

TEST(SvgMarkers, endMarkersBecomeHeadShapesSizedForTheStroke)
{
    const SvgImportOutcome outcome = markersImport("markers.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = markersByName(outcome);

    // Red and blue heads cannot share one arrow style: the line keeps the front end and an
    // invisible copy grouped with it carries the back end.
    const CLVGroup *pair = CLVGroup::asGroup(graphics.at(QStringLiteral("twoColours")).get());
    ASSERT_TRUE(pair);
    ASSERT_EQ(pair->memberCount(), 2);
    const CLVArrow &front = markersArrowOf(*pair->groupArray()[0]);
    EXPECT_TRUE(front.arrowAtFrontEnd());
    EXPECT_FALSE(front.arrowAtBackEnd());
    EXPECT_FALSE(front.useCurveFillAndStrokeColor());
    ASSERT_TRUE(front.startArrowShape());
    EXPECT_EQ(front.startArrowShape()->arrowShapeName(), QStringLiteral("redHead"));
    EXPECT_TRUE(front.startArrowShape()->onArrowShape());
    // View box 3 to marker size 6 (2), a 20-unit outline at an arrow size of 10 (2), a stroke
    // of 2 (2): a head 80 units long, as the marker draws it.
    EXPECT_NEAR(markersScaleOf(front.startArrowShape()), 8, 1e-6);
    EXPECT_NEAR(front.startArrowShape()->referenceVector().x, -1, 1e-6);
    EXPECT_NEAR(front.arrowSize(), 10, 1e-9);
    const CLVGraphic &copy = *pair->groupArray()[1];
    const CLVArrow &back = markersArrowOf(copy);
    EXPECT_FALSE(back.arrowAtFrontEnd());
    EXPECT_TRUE(back.arrowAtBackEnd());
    ASSERT_TRUE(back.endArrowShape());
    EXPECT_EQ(back.endArrowShape()->arrowShapeName(), QStringLiteral("blueHead"));
    // User-space units: only the untransformed outline's 2.
    EXPECT_NEAR(markersScaleOf(back.endArrowShape()), 2, 1e-6);
    EXPECT_FALSE(copy.graphicStyle()->drawsLine());
    EXPECT_FALSE(copy.graphicStyle()->drawsFill());

    // Heads of one colour share one arrow on the line itself.
    const auto &same = graphics.at(QStringLiteral("sameColour"));
    ASSERT_FALSE(CLVGroup::asGroup(same.get()));
    const CLVArrow &both = markersArrowOf(*same);
    EXPECT_TRUE(both.arrowAtFrontEnd() && both.arrowAtBackEnd());
    EXPECT_EQ(both.endArrowShape()->arrowShapeName(), QStringLiteral("redTail"));

    // The arrow is stored with its shapes and reads back the same.
    const CLVArrow reread(both.propertyListRepresentation());
    EXPECT_EQ(reread.startArrowShape(), both.startArrowShape());
    EXPECT_EQ(reread.endArrowShape(), both.endArrowShape());

    // A marker without content and a reference to nothing give no arrow.
    EXPECT_FALSE(markersArrowOf(*graphics.at(QStringLiteral("noMarker"))).arrowIsOn());
    EXPECT_FALSE(markersArrowOf(*graphics.at(QStringLiteral("missing"))).arrowIsOn());
}

TEST(SvgMarkers, midMarkersSitAtInteriorVerticesAndBeforeAClose)
{
    const SvgImportOutcome outcome = markersImport("markers.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = markersByName(outcome);

    const CLVGroup *polyline = CLVGroup::asGroup(graphics.at(QStringLiteral("midMarks")).get());
    ASSERT_TRUE(polyline);
    ASSERT_EQ(polyline->memberCount(), 4);
    const Point vertices[] = {{50, 100}, {50, 140}, {90, 140}};
    for (int i = 0; i < 3; ++i) {
        const CLVGraphic &mark = *polyline->groupArray()[std::size_t(i) + 1];
        EXPECT_EQ(mark.graphicClass().className(), QStringLiteral("CLVPolygon"));
        const Rect bounds = mark.bezPath()->bounds();
        EXPECT_NEAR(bounds.center().x, vertices[i].x, 1e-6);
        EXPECT_NEAR(bounds.center().y, vertices[i].y, 1e-6);
        // Turned to the bisector of a right angle: the square's diagonal stands upright.
        EXPECT_NEAR(bounds.width(), 2 * std::sqrt(2.0), 1e-6);
    }

    // A closed path's vertex before its close is an interior vertex as well: its mark turns from
    // the last segment into the closing line. The close's return to the start is the end's.
    const CLVGroup *closed = CLVGroup::asGroup(graphics.at(QStringLiteral("closedMid")).get());
    ASSERT_TRUE(closed);
    ASSERT_EQ(closed->memberCount(), 3);
    const Point closedVertices[] = {{50, 300}, {50, 340}};
    for (int i = 0; i < 2; ++i) {
        const Rect bounds = closed->groupArray()[std::size_t(i) + 1]->bezPath()->bounds();
        EXPECT_NEAR(bounds.center().x, closedVertices[i].x, 1e-6);
        EXPECT_NEAR(bounds.center().y, closedVertices[i].y, 1e-6);
    }
}

TEST(SvgMarkers, midMarkerVerticesOfArcsSubpathsAndCloses)
{
    // One vertex where each command ends, not where an arc's curves meet; a later subpath's start
    // is a vertex of its own, turned along its first segment alone.
    const QByteArray data = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'><defs>"
                            "<marker id='dot' markerWidth='2' markerHeight='2' refX='1' refY='1'><rect width='2' height='2'/></marker></defs>"
                            "<path id='arcs' d='M10,100 A40,40 0 0 1 90,100 A40,40 0 1 1 170,100 L170,150' fill='none' stroke='black' marker-mid='url(#dot)'/>"
                            "<path id='subpaths' d='M10,20 L50,20 M60,20 L100,20 L100,60' fill='none' stroke='black' marker-mid='url(#dot)'/>"
                            "<polygon id='triangle' points='100,100 130,160 70,160' fill='none' stroke='black' marker-mid='url(#dot)'/></svg>";
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    const SvgImportOutcome outcome = importSvgDrawing(data, settings);
    ASSERT_TRUE(outcome.ok);
    const auto graphics = markersByName(outcome);
    const std::pair<const char *, std::vector<Point>> expected[] = {
        {"arcs", {{90, 100}, {170, 100}}},
        {"subpaths", {{50, 20}, {60, 20}, {100, 20}}},
        {"triangle", {{130, 160}, {70, 160}}},
    };
    for (const auto &[name, vertices] : expected) {
        const CLVGroup *group = CLVGroup::asGroup(graphics.at(QString::fromLatin1(name)).get());
        ASSERT_TRUE(group) << name;
        ASSERT_EQ(group->memberCount(), Index(vertices.size() + 1)) << name;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Rect bounds = group->groupArray()[i + 1]->bezPath()->bounds();
            EXPECT_NEAR(bounds.center().x, vertices[i].x, 1e-6) << name << " " << i;
            EXPECT_NEAR(bounds.center().y, vertices[i].y, 1e-6) << name << " " << i;
        }
    }
}

// A marker property naming another kind of definition is not given: the line is drawn without
// the marker and the property noted.
TEST(SvgMarkers, aMarkerReferenceNamingAnotherDefinitionIsNotGiven)
{
    const SvgImportOutcome outcome = markersImport("marker-names-gradient.svg");
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.droppedFeatures, std::vector<std::string>{"marker-end"});
    ASSERT_EQ(outcome.layers.size(), 1u);
    ASSERT_EQ(outcome.layers.front()->graphics().size(), 1u);
    EXPECT_EQ(outcome.layers.front()->graphics().front()->graphicClass().className(), QStringLiteral("CLVLine"));
}

// context-stroke and context-fill in a marker's content take the paint of the path it is drawn
// for: the same marker gives each path a head of that path's stroke colour.
TEST(SvgMarkers, contextPaintsTakeTheHostsPaint)
{
    const SvgImportOutcome outcome = markersImport("context-paint-markers.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    EXPECT_TRUE(outcome.droppedFeatures.empty());
    std::vector<PlistDictionary> styles;
    for (const auto &graphic : outcome.layers.front()->graphics()) {
        const auto *bezier = dynamic_cast<const CLVBezier *>(graphic.get());
        if (!bezier || !bezier->arrow() || bezier->arrow()->useCurveFillAndStrokeColor())
            continue;
        styles.push_back(bezier->arrow()->arrowGraphicStyle()->immutablePropertyList());
    }
    ASSERT_EQ(styles.size(), 3u);
    const auto value = [](const PlistDictionary &style, const char *key) {
        for (const auto &[name, entry] : style)
            if (name == QLatin1String(key))
                return entry;
        return PlistValue();
    };
    // A head of no paint of its own draws the path's stroke colour, red for one, blue for the other.
    EXPECT_EQ(value(styles[0], "DrawsFill").toString(), QStringLiteral("YES"));
    EXPECT_EQ(value(styles[1], "DrawsFill").toString(), QStringLiteral("YES"));
    EXPECT_FALSE(value(styles[0], "FillRGB") == value(styles[1], "FillRGB"));
    // A dot filled with the path's fill and outlined in its stroke.
    EXPECT_EQ(value(styles[2], "DrawsFill").toString(), QStringLiteral("YES"));
    EXPECT_EQ(value(styles[2], "DrawsLine").toString(), QStringLiteral("YES"));
    EXPECT_FALSE(value(styles[2], "FillRGB") == value(styles[2], "LineRGB"));
}

TEST(SvgMarkers, intaglioArrowCodesGiveStandardHeadsAndOmitTheirRepeats)
{
    const SvgImportOutcome outcome = markersImport("intaglio-arrows.svg");
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = markersByName(outcome);
    ASSERT_EQ(graphics.size(), 3u);
    // Equal codes: one form at both ends, grown for a line of 6.
    const CLVArrow &diodes = markersArrowOf(*graphics.at(QStringLiteral("diodes")));
    EXPECT_EQ(diodes.arrowFormName(), QStringLiteral("Diode"));
    EXPECT_TRUE(diodes.arrowAtFrontEnd() && diodes.arrowAtBackEnd());
    EXPECT_NEAR(diodes.arrowSize(), 16, 1e-9);
    // Different codes: the path keeps the front head, a grouped copy draws the back one at the back.
    const CLVGroup *mixed = CLVGroup::asGroup(graphics.at(QStringLiteral("mixed")).get());
    ASSERT_TRUE(mixed);
    const CLVArrow &front = markersArrowOf(*mixed->groupArray()[0]);
    EXPECT_TRUE(front.arrowAtFrontEnd());
    EXPECT_FALSE(front.arrowAtBackEnd());
    const CLVArrow &back = markersArrowOf(*mixed->groupArray()[1]);
    EXPECT_EQ(back.arrowFormName(), QStringLiteral("Open"));
    EXPECT_FALSE(back.arrowAtFrontEnd());
    EXPECT_TRUE(back.arrowAtBackEnd());
    EXPECT_EQ(graphics.count(QStringLiteral("kept")), 1u);
}


TEST(SvgMarkers, orientUnitsViewBoxFitAndReferenceKeywordsAreRead)
{
    const double pi = std::numbers::pi;
    const struct {
        const char *name;
        XmlAttributes attributes;
        std::int32_t orient;
        double angle;
        Size scale;
        Point reference;
    } rows[] = {
        {"defaults", {}, kSvgMarkerOrientAuto, 0, {1, 1}, {0, 0}},
        {"auto-start-reverse", {{"orient", "auto-start-reverse"}}, kSvgMarkerOrientAutoStartReverse, 0, {1, 1}, {0, 0}},
        {"degrees without a unit", {{"orient", "-90"}}, kSvgMarkerOrientAngle, -pi / 2, {1, 1}, {0, 0}},
        {"turns", {{"orient", "0.125turn"}}, kSvgMarkerOrientAngle, pi / 4, {1, 1}, {0, 0}},
        {"grads", {{"orient", "100grad"}}, kSvgMarkerOrientAngle, pi / 2, {1, 1}, {0, 0}},
        // A 20 x 10 view box in a 6 x 6 marker: meet takes the smaller scale, slice the larger,
        // none each its own.
        {"meet", {{"viewBox", "0 0 20 10"}, {"markerWidth", "6"}, {"markerHeight", "6"}}, kSvgMarkerOrientAuto, 0,
         {0.3, 0.3}, {0, 0}},
        {"slice",
         {{"viewBox", "0 0 20 10"}, {"markerWidth", "6"}, {"markerHeight", "6"}, {"preserveAspectRatio", "xMinYMin slice"}},
         kSvgMarkerOrientAuto, 0, {0.6, 0.6}, {0, 0}},
        {"none", {{"viewBox", "0 0 20 10"}, {"markerWidth", "6"}, {"markerHeight", "6"}, {"preserveAspectRatio", "none"}},
         kSvgMarkerOrientAuto, 0, {0.3, 0.6}, {0, 0}},
        // Keywords are places in the view box (in the content's points, here 0.5 per unit), or in
        // the marker's own box without one, whose content is in the marker's units unscaled.
        {"keywords in the view box", {{"viewBox", "10 20 40 30"}, {"refX", "right"}, {"refY", " center "}},
         kSvgMarkerOrientAuto, 0, {0.075, 0.075}, {25, 17.5}},
        {"keywords without a view box", {{"markerWidth", "8"}, {"markerHeight", "4"}, {"refX", "center"}, {"refY", "top"}},
         kSvgMarkerOrientAuto, 0, {1, 1}, {2, 0}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVSVGMarker marker;
        SvgScratch scratch;
        CLVError error;
        ASSERT_TRUE(marker.loadFromAttributes(row.attributes, {100, 100}, scratch, 0.5, &error))
            << error.failureReason().toStdString();
        EXPECT_EQ(marker.orientMark(), row.orient);
        EXPECT_NEAR(marker.angleOrientMark(), row.angle, 1e-9);
        EXPECT_NEAR(marker.viewBoxScale().width, row.scale.width, 1e-9);
        EXPECT_NEAR(marker.viewBoxScale().height, row.scale.height, 1e-9);
        EXPECT_NEAR(marker.refMarker().x, row.reference.x, 1e-9);
        EXPECT_NEAR(marker.refMarker().y, row.reference.y, 1e-9);
    }
    // An orient that is no angle is still the element's error.
    CLVSVGMarker marker;
    SvgScratch scratch;
    CLVError error;
    EXPECT_FALSE(marker.loadFromAttributes({{"orient", "sideways"}}, {100, 100}, scratch, 1, &error));
}

// The direction the head's transform turns the x axis to, in radians (none for a head drawn as
// its outline stands).
double markersTurnOf(const std::optional<CLVArrowShape> &shape)
{
    EXPECT_TRUE(shape);
    return shape && shape->arrowShapeTransform() ? std::atan2(shape->arrowShapeTransform()->m12, shape->arrowShapeTransform()->m11)
                                                 : 0;
}

TEST(SvgMarkers, orientTurnsTheHeadsAndTheMidMarkers)
{
    const double pi = std::numbers::pi;
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    // Running up the page, a head of 90 degrees points down wherever the line runs.
    const QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400"><defs>
<marker id="auto" orient="auto"><path d="M0,0 L10,5 L0,10 z"/></marker>
<marker id="reverse" orient="auto-start-reverse" refX="2"><path d="M0,0 L10,5 L0,10 z"/></marker>
<marker id="down" orient="90deg"><path d="M0,0 L10,5 L0,10 z"/></marker>
<marker id="square" orient="0.125turn" markerUnits="userSpaceOnUse"><path d="M0,0 L4,0 L4,2 L0,2 z"/></marker>
</defs>
<line id="up" x1="50" y1="300" x2="50" y2="100" stroke="black" marker-start="url(#down)" marker-end="url(#down)"/>
<line id="reversed" x1="100" y1="100" x2="300" y2="100" stroke="black" marker-start="url(#reverse)" marker-end="url(#auto)"/>
<line id="turned" x1="100" y1="200" x2="300" y2="200" stroke="black" transform="rotate(90 200 200)" marker-end="url(#down)"/>
<polyline id="fixedMid" points="10,350 60,350 60,390 110,390" fill="none" stroke="black" marker-mid="url(#square)"/>
</svg>)svg";
    const SvgImportOutcome outcome = importSvgDrawing(svg, settings);
    ASSERT_TRUE(outcome.ok) << outcome.error.failureReason().toStdString();
    const auto graphics = markersByName(outcome);

    // The path runs at -90 degrees at both ends: the heads turn by 180 degrees to point down.
    const CLVArrow &up = markersArrowOf(*graphics.at(QStringLiteral("up")));
    EXPECT_NEAR(std::abs(markersTurnOf(up.startArrowShape())), pi, 1e-9);
    EXPECT_NEAR(std::abs(markersTurnOf(up.endArrowShape())), pi, 1e-9);
    // Along the path the heads keep their shape's direction; the reversed start is not turned
    // round, so it points away from the line, its reference vector as a back end's.
    const CLVArrow &reversed = markersArrowOf(*graphics.at(QStringLiteral("reversed")));
    EXPECT_NEAR(markersTurnOf(reversed.startArrowShape()), 0, 1e-9);
    EXPECT_NEAR(markersTurnOf(reversed.endArrowShape()), 0, 1e-9);
    const Point first = reversed.startArrowShape()->arrowShapePath().elementPoints(0).back();
    EXPECT_EQ(first, (Point{0, 0}));
    EXPECT_NEAR(reversed.startArrowShape()->referenceVector().x, 2, 1e-9);
    EXPECT_EQ(reversed.startArrowShape()->arrowShapePath().elementPoints(1).back(),
              reversed.endArrowShape()->arrowShapePath().elementPoints(1).back())
        << "the reversed start keeps the outline as drawn, as an end does";
    // The angle is the user space's: under a quarter turn the line runs down and 90 degrees
    // points to the left.
    const CLVArrow &turned = markersArrowOf(*graphics.at(QStringLiteral("turned")));
    EXPECT_NEAR(std::abs(markersTurnOf(turned.endArrowShape())), pi / 2, 1e-6);

    // A fixed angle turns every mid marker the same way: 45 degrees, whatever the bisector.
    const CLVGroup *fixedMid = CLVGroup::asGroup(graphics.at(QStringLiteral("fixedMid")).get());
    ASSERT_TRUE(fixedMid);
    ASSERT_EQ(fixedMid->memberCount(), 3);
    for (int i = 1; i < 3; ++i) {
        const BezierPath mark = *fixedMid->groupArray()[std::size_t(i)]->bezPath();
        const Point a = mark.elementPoints(0).back();
        const Point b = mark.elementPoints(1).back();
        EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x), pi / 4, 1e-9);
    }
}

} // namespace
} // namespace velloran
