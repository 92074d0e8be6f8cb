// SVG markers read into arrows: end markers become custom head shapes sized for the stroke, two
// ends of different colours a second arrow on an invisible copy, mid markers small graphics at
// the interior vertices; references to nothing are ignored and to other definitions refused.
#include "formats/svg/in/SvgImport.h"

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

double markersScaleOf(const std::optional<CLVArrowShape> &shape)
{
    EXPECT_TRUE(shape && shape->arrowShapeTransform());
    return shape && shape->arrowShapeTransform() ? shape->arrowShapeTransform()->m11 : 0;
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
    // View box 3 to marker size 6 (2), a 20-unit outline (2.5), a stroke of 2 (2).
    EXPECT_NEAR(markersScaleOf(front.startArrowShape()), 10, 1e-6);
    EXPECT_NEAR(front.startArrowShape()->referenceVector().x, -1, 1e-6);
    EXPECT_NEAR(front.arrowSize(), 10, 1e-9);
    const CLVGraphic &copy = *pair->groupArray()[1];
    const CLVArrow &back = markersArrowOf(copy);
    EXPECT_FALSE(back.arrowAtFrontEnd());
    EXPECT_TRUE(back.arrowAtBackEnd());
    ASSERT_TRUE(back.endArrowShape());
    EXPECT_EQ(back.endArrowShape()->arrowShapeName(), QStringLiteral("blueHead"));
    // User-space units: only the untransformed outline's 2.5.
    EXPECT_NEAR(markersScaleOf(back.endArrowShape()), 2.5, 1e-6);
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

TEST(SvgMarkers, midMarkersSitAtInteriorVerticesButNotBeforeAClose)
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

    const CLVGroup *closed = CLVGroup::asGroup(graphics.at(QStringLiteral("closedMid")).get());
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->memberCount(), 2);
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
        if (!bezier || !bezier->arrow() || !bezier->arrow()->arrowGraphicStyleDictionary())
            continue;
        styles.push_back(*bezier->arrow()->arrowGraphicStyleDictionary());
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

} // namespace
} // namespace velloran
