// Brushes, pattern fills and offsets on the wire: profile and artistic brushes read back as
// written (64 samples by default, the nodes exactly as sent), "none" keeping the outlines but
// turning the brush off, a palette brush told by its outline count, refusals in their order
// with counts from the body capped; pattern sets and names in any case, "none" keeping the tile;
// and the offsets of lines, bends and curves on either side.
#include "ApiSpecTestSupport.h"
#include "api/ApiBrushSpec.h"
#include "api/ApiJsonPlist.h"
#include "api/ApiOffsetPath.h"
#include "api/ApiPatternSpec.h"
#include "attributes/CLVMutableBrush.h"
#include "attributes/CLVPattern.h"
#include "model/path/CLVBezier.h"
#include "support/GeometryAssertions.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace velloran {
namespace {

// A line from (0, 0) to (100, 0) on the drawing's layer.
std::shared_ptr<CLVBezier> brushPatternLine(test::ApiSpecDrawing &drawing)
{
    // The layer and the caller share this one object, so a change a test makes through the
    // returned pointer is made to the graphic the document holds.
    auto line = std::make_shared<CLVBezier>();
    line->bezPath().moveTo({0, 0});
    line->bezPath().lineTo({100, 0});
    drawing.document->layers().front()->addGraphic(line);
    return line;
}

// The wire form as a client reads it.
QJsonValue brushJsonOf(const PlistValue &value)
{
    // Nested arrays and dictionaries are converted by recursion, so a whole brush spec, with its
    // outline and nodes, comes through in one call.
    switch (value.type()) {
    case PlistValue::Type::String:
        return value.toString();
    case PlistValue::Type::Boolean:
        return value.toBoolean();
    case PlistValue::Type::Integer:
        // The cast picks QJsonValue's 64-bit integer constructor, so a whole number isn't routed
        // through another overload.
        return qint64(value.toInteger());
    case PlistValue::Type::Real:
        return value.toReal();
    case PlistValue::Type::Array: {
        QJsonArray array;
        for (const PlistValue &entry : value.toArray())
            array.append(brushJsonOf(entry));
        return array;
    }
    case PlistValue::Type::Dictionary: {
        QJsonObject object;
        for (const auto &[key, entry] : value.toDictionary())
            object.insert(key, brushJsonOf(entry));
        return object;
    }
    default:
        // A plist type without a case above becomes JSON null rather than stopping the conversion.
        return QJsonValue();
    }
}

QJsonObject brushPatternSpecOf(const CLVGraphic &graphic)
{
    // QJsonValue::toObject gives an empty object for anything that is no object. A graphic whose
    // brush is off reads as the string "none", so here it would come back with no fields; the
    // tests below use this helper where a brush is on.
    return brushJsonOf(apiBrushSpecForGraphic(graphic)).toObject();
}

TEST(ApiBrushSpec, brushesReadBackAsWrittenAndSwapWithUndo)
{
    test::ApiSpecDrawing drawing;
    const auto line = brushPatternLine(drawing);
    EXPECT_EQ(apiBrushSpecForGraphic(*line).toString(), QStringLiteral("none"));

    // A profile without a density takes 64 samples: 64 points along each side, then the close
    // (and the move-to a close leaves).
    int status = 0;
    QString message;
    // The null base means that every setting must come from the body or from a default, so the 64
    // samples and the "path" style checked below were not borrowed from another brush.
    const auto profile = apiBrushFromSpec(
        test::apiSpecJson(R"({"type": "profile", "strokeWidthBase": 4, "widthProfile": [{"t": 0, "widthScale": 0.5}, {"t": 1, "widthScale": 2}]})"),
        nullptr, &status, &message);
    ASSERT_TRUE(profile) << message.toStdString();
    ASSERT_EQ(profile->nBrushPaths(), 1);
    const CLVBrushPathPtr outline = profile->brushPathWithIndex(0);
    ASSERT_TRUE(outline && outline->pathBrushPath());
    // The sum is 130 elements: one move-to opens the first side, 63 lines finish its 64 points, 64
    // lines make the other side, and the last 2 belong to the close. Another default density would
    // change the middle terms.
    EXPECT_EQ(outline->pathBrushPath()->elementCount(), 1 + 63 + 64 + 2);
    // The widest sample sets the height: base 4 times scale 2 is 8, half of it on each side of the
    // axis, so y runs from -4 to 4. At t = 0 the width is 4 times 0.5, or 2, which lies inside
    // that. The length runs from 0 to 100.
    EXPECT_EQ(outline->pathBrushPath()->controlPointBounds(), Rect(0, -4, 100, 8));
    // The first callback makes the swap and returns the brush it set; the second reads what the
    // line holds now, which gives the helper both sides to compare around the undo.
    drawing.expectSwapUndoes(
        [&] {
            apiSetGraphicBrush(profile, *line, *drawing.document);
            return profile;
        },
        [&] { return line->brush(); });
    const QJsonObject read = brushPatternSpecOf(*line);
    EXPECT_EQ(read.value(QStringLiteral("type")).toString(), QStringLiteral("profile"));
    // The body sent no density, yet the read-back names it: the default is written out as a
    // number, so a client can send the result again and get the same sampling.
    EXPECT_EQ(read.value(QStringLiteral("density")).toInt(), 64);
    EXPECT_EQ(read.value(QStringLiteral("strokeWidthBase")).toDouble(), 4);
    EXPECT_EQ(read.value(QStringLiteral("style")).toString(), QStringLiteral("path"));
    EXPECT_FALSE(read.value(QStringLiteral("curveLinear")).toBool());

    // An artistic outline without "closed" is open, and its nodes read back as sent; "curveLinear"
    // left out keeps the base's.
    CLVMutableBrush linear(*profile, BrushType::Artistic);
    // The profile read back with this flag off, so it is turned on by hand here. A true value in
    // the artistic brush below must then have come from the base, as the body doesn't mention it.
    linear.setCurveLinear(true);
    const QJsonValue nodes = test::apiSpecJson(R"([{"point": [0, 0], "out": [5, 5]}, {"point": [10, 0]}, {"point": [20, 3.5]}])");
    QJsonObject artisticSpec{{QStringLiteral("type"), QStringLiteral("artistic")},
                             {QStringLiteral("outline"), QJsonObject{{QStringLiteral("nodes"), nodes}}}};
    const auto artistic = apiBrushFromSpec(artisticSpec, linear.brush(), &status, &message);
    ASSERT_TRUE(artistic) << message.toStdString();
    EXPECT_TRUE(artistic->curveLinear());
    // The brush path keeps the spec it was made from beside its geometry. That is what lets
    // handles such as "out" be returned as they were sent instead of being worked out again from
    // the path.
    const PlistDictionary source = *artistic->brushPathWithIndex(0)->sourceSpec();
    const PlistDictionary kept = source.value(QStringLiteral("outline")).toDictionary();
    EXPECT_FALSE(kept.value(QStringLiteral("closed")).toBoolean());
    // The sent nodes go through the same JSON to plist conversion before the comparison, so both
    // sides are plist values. The mix of whole numbers and 3.5 shows that neither kind is altered
    // on the way.
    EXPECT_EQ(kept.value(QStringLiteral("nodes")), apiPlistFromJson(nodes));

    // "none" keeps the outlines but turns the brush off.
    const auto off = apiBrushFromSpec(test::apiSpecJson(R"("NONE")"), artistic, &status, &message);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->brushIsOn());
    // The one outline comes from the artistic brush passed as base; the body is a bare string and
    // carries none. Without that base there would be nothing to keep.
    EXPECT_EQ(off->nBrushPaths(), 1);
    apiSetGraphicBrush(off, *line, *drawing.document);
    // The line's brush still holds a path at this point, so the read-back has to go by whether the
    // brush is on and not by whether it has paths.
    EXPECT_EQ(apiBrushSpecForGraphic(*line).toString(), QStringLiteral("none"));

    // A brush made on the palette keeps no settings: its outlines are counted.
    const auto palette = std::make_shared<const CLVBrushPaths>(
        std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(BezierPath::withRect(Rect(0, 0, 100, 4)), nullptr),
                                     std::make_shared<const CLVBrushPath>(BezierPath::withOval(Rect(0, 0, 100, 4)), nullptr)},
        QStringLiteral("Palette"));
    // The two paths were built with a null second argument, so they have no source spec to report.
    // The brush is put together directly, because a body sent through apiBrushFromSpec would leave
    // settings behind.
    CLVMutableBrush fromPalette(*CLVBrush::sharedDefaultDefault(), BrushType::Artistic, palette);
    fromPalette.setBrushStyle(BrushStyle::FromBrush);
    apiSetGraphicBrush(fromPalette.brush(), *line, *drawing.document);
    const QJsonObject counted = brushPatternSpecOf(*line);
    EXPECT_EQ(counted.value(QStringLiteral("type")).toString(), QStringLiteral("artistic"));
    // One rectangle and one oval make 2. The count stands in for outline settings that these paths
    // can't supply.
    EXPECT_EQ(counted.value(QStringLiteral("pathCount")).toInt(), 2);
    EXPECT_EQ(counted.value(QStringLiteral("style")).toString(), QStringLiteral("brush"));
}

TEST(ApiBrushSpec, theFieldsOfEachPlacementAreReadAndWritten)
{
    int status = 0;
    QString message;
    // "type" says how the outline is made and "brushType" how it is laid along the path, so one
    // body may carry both. The cycle fields belong to the second part, the width profile to the
    // first.
    const auto outline = apiBrushFromSpec(
        test::apiSpecJson(R"({"type": "profile", "strokeWidthBase": 4, "brushType": "Cycle", "startCycle": 0.2, "endCycle": 0.7,
                              "syncCycle": true, "yScaleCycle": 2, "style": "brush", "brushTransform": [1, 0, 0, 1, 0, 3],
                              "widthProfile": [{"t": 0, "widthScale": 1}, {"t": 1, "widthScale": 2}]})"),
        nullptr, &status, &message);
    ASSERT_TRUE(outline) << message.toStdString();
    EXPECT_EQ(outline->brushType(), BrushType::Cycle);
    EXPECT_DOUBLE_EQ(outline->endCycleFraction(), 0.7);
    EXPECT_TRUE(outline->syncCycle());
    EXPECT_EQ(outline->brushStyle(), BrushStyle::FromBrush);
    // The transform is held behind a pointer-like value, hence the dereference. Its last two
    // numbers are the shift, so this one moves the outline by 3 in y and leaves its size and angle
    // alone.
    EXPECT_EQ(*outline->brushTransform(), (AffineTransform{1, 0, 0, 1, 0, 3}));

    // "brushType" alone lays the graphic's own brush paths by another placement, with the
    // palette's defaults: the 100 by 8 profile set gives an interval of three times 100.
    const auto spaced = apiBrushFromSpec(test::apiSpecJson(R"({"brushType": "Repeat Sequence", "phase": 0.5, "alongReference": "End",
                                                              "sequenceTransform": [1, 0, 0, 1, 2, 0]})"),
                                         outline, &status, &message);
    ASSERT_TRUE(spaced) << message.toStdString();
    // The body has no "type" and no outline, so this one path is the profile taken over from the
    // base brush.
    EXPECT_EQ(spaced->nBrushPaths(), 1);
    EXPECT_DOUBLE_EQ(spaced->intervalSequenceBrush(), 300);
    // Neither "count" nor "interval" was sent. Five copies is the default for this placement, just
    // as 300 is worked out from the width of the set.
    EXPECT_EQ(spaced->countSequenceBrush(), 5u);

    test::ApiSpecDrawing drawing;
    const auto line = brushPatternLine(drawing);
    apiSetGraphicBrush(spaced, *line, *drawing.document);
    const QJsonObject read = brushPatternSpecOf(*line);
    EXPECT_EQ(read.value(QStringLiteral("brushType")).toString(), QStringLiteral("Repeat Sequence"));
    EXPECT_EQ(read.value(QStringLiteral("count")).toInt(), 5);
    EXPECT_EQ(read.value(QStringLiteral("interval")).toDouble(), 300);
    EXPECT_EQ(read.value(QStringLiteral("phase")).toDouble(), 0.5);
    EXPECT_EQ(read.value(QStringLiteral("alongReference")).toString(), QStringLiteral("End"));
    // Index 4 is tX in the order m11, m12, m21, m22, tX, tY, so this finds the 2 that was sent as
    // the shift along x.
    EXPECT_EQ(read.value(QStringLiteral("sequenceTransform")).toArray().at(4).toDouble(), 2);
    EXPECT_EQ(read.value(QStringLiteral("name")).toString(), QStringLiteral("API Brush"));
    // The base was a Cycle brush sent with "startCycle" 0.2, but the new placement is a repeat
    // sequence. The writer lists the fields of the placement in force, so cycle settings must not
    // leak into the read-back.
    EXPECT_FALSE(read.contains(QStringLiteral("startCycle")));

    // Read back as sent, the wire form builds the same brush again.
    const auto again = apiBrushFromSpec(QJsonValue(read), spaced, &status, &message);
    // The read-back now states the defaults as plain values, count 5 and interval 300, so this
    // pass also checks that the writer's own output is accepted by the reader and leads to the
    // same brush.
    ASSERT_TRUE(again) << message.toStdString();
    EXPECT_TRUE(again->targetMatches(*spaced, true, false));
}

TEST(ApiBrushSpec, fieldsOutOfTheirRangeAreRefused)
{
    // The samples carry no "widthScale", which is allowed. Status and message may be null when the
    // caller doesn't want them.
    const auto base = apiBrushFromSpec(
        test::apiSpecJson(R"({"type": "profile", "strokeWidthBase": 4, "widthProfile": [{"t": 0}, {"t": 1}]})"), nullptr, nullptr, nullptr);
    ASSERT_TRUE(base);
    // Each row holds a label, the body, the status and the exact message. The guide row breaks the
    // middle comparison alone: 0.9 and 0.5 both lie between 0.05 and 0.95, but the start is past
    // the end. The cycle scale row shows that 0 itself is outside its range, while "count" and
    // "interval" both accept 0.
    const test::ApiSpecRefusal rows[] = {
        {"an unknown type name", R"({"brushType": "Spray"})", 422, R"(brush "brushType" must be a brush type's name, from "None" to "Cycle")"},
        {"guides out of order", R"({"brushType": "Stretch Between", "startGuide": 0.9, "endGuide": 0.5})", 422,
         R"(brush guides must run 0.05 <= "startGuide" <= "endGuide" <= 0.95)"},
        {"a count of copies beyond the cap", R"({"brushType": "Sequence", "count": 1e9})", 422,
         R"(brush "count" must be a whole number from 0 to 10000)"},
        {"a negative interval", R"({"brushType": "Interval", "interval": -3})", 422, R"(brush "interval" must be a distance from 0 to 1000000)"},
        {"a cycle scale of 0", R"({"brushType": "Cycle", "xScaleCycle": 0})", 422, R"(brush "xScaleCycle" must be a number above 0 and up to 100)"},
        {"a transform of five numbers", R"({"brushType": "Artistic", "brushTransform": [1, 0, 0, 1, 0]})", 422,
         R"(brush "brushTransform" must be [m11, m12, m21, m22, tX, tY] of finite numbers, or null)"},
        {"another style", R"({"brushType": "Artistic", "style": "ink"})", 422, R"(brush "style" must be "path" or "brush")"},
    };
    // Every row runs over a valid base, so a refusal can't be blamed on a missing outline. The
    // callback reduces the result to whether a brush was made at all.
    test::expectApiSpecRefusals(rows, [&](const QJsonValue &spec, int *status, QString *message) {
        return apiBrushFromSpec(spec, base, status, message) != nullptr;
    });
    QString message;
    int status = 0;
    // A body with "brushType" and no outline relies on the base for its brush paths. With a null
    // base there are none to lay, so the answer is a refusal and not an empty brush.
    EXPECT_FALSE(apiBrushFromSpec(test::apiSpecJson(R"({"brushType": "Stretch"})"), nullptr, &status, &message));
    EXPECT_EQ(status, 422);
}

TEST(ApiBrushSpec, refusalsComeInTheirOrder)
{
    // A value of the wrong kind gives 400, an object with wrong fields 422. The row with one
    // sample also has a width of 0, so its message proves that the samples are checked first. In
    // the row beyond doubles both factors are finite, but 1e308 times 1e308 overflows to infinity,
    // so the product has to be tested and not just the inputs. Densities of -1 and 10001 sit just
    // outside the two ends of the range.
    const test::ApiSpecRefusal rows[] = {
        {"a number", "5", 400, R"(brush must be "none" or { type: "profile" | "artistic", ... })"},
        {"no type", "{}", 422, R"(brush "type" must be "profile" or "artistic")"},
        {"another type", R"({"type": "spray"})", 422, R"(brush "type" must be "profile" or "artistic")"},
        {"one sample, before the width", R"({"type": "profile", "strokeWidthBase": 0, "widthProfile": [{"t": 0}]})", 422,
         R"(profile brush needs "widthProfile": [{t, widthScale}, ...] (2 or more))"},
        {"no width", R"({"type": "profile", "widthProfile": [{"t": 0}, {"t": 1}]})", 422, R"(profile brush needs a positive "strokeWidthBase")"},
        {"a width of 0", R"({"type": "profile", "strokeWidthBase": 0, "widthProfile": [{"t": 0}, {"t": 1}]})", 422,
         R"(profile brush needs a positive "strokeWidthBase")"},
        {"a density beyond the cap", R"({"type": "profile", "strokeWidthBase": 2, "density": 10001, "widthProfile": [{"t": 0}, {"t": 1}]})", 422,
         R"(profile brush "density" must be a sample count from 0 to 10000)"},
        {"a negative density", R"({"type": "profile", "strokeWidthBase": 2, "density": -1, "widthProfile": [{"t": 0}, {"t": 1}]})", 422,
         R"(profile brush "density" must be a sample count from 0 to 10000)"},
        {"widths beyond doubles", R"({"type": "profile", "strokeWidthBase": 1e308, "widthProfile": [{"t": 0, "widthScale": 1e308}, {"t": 1}]})", 422,
         "profile brush widths must be finite"},
        {"no outline", R"({"type": "artistic"})", 422, R"(artistic brush needs "outline": { closed, nodes:[{point, in, out}, ...] } (2 or more nodes))"},
        {"one node", R"({"type": "artistic", "outline": {"nodes": [{"point": [0, 0]}]}})", 422,
         R"(artistic brush needs "outline": { closed, nodes:[{point, in, out}, ...] } (2 or more nodes))"},
        {"a node without a point", R"({"type": "artistic", "outline": {"nodes": [{"point": [0, 0]}, {"at": [1, 1]}]}})", 422,
         R"(each node needs a "point": [x, y]; "in"/"out" are optional [x, y])"},
    };
    // The base is null in this table, so no missing field can be filled from an earlier brush and
    // each message speaks for the body alone.
    test::expectApiSpecRefusals(rows, [](const QJsonValue &spec, int *status, QString *message) {
        return apiBrushFromSpec(spec, nullptr, status, message) != nullptr;
    });
}

TEST(ApiPatternSpec, setsAndNamesInAnyCaseAndNoneKeepsTheTile)
{
    const PlistArray catalogue = apiPatternSetsCatalog();
    // This has to stop the test when it fails, because the next lines take the first set and its
    // first pattern by index.
    ASSERT_FALSE(catalogue.isEmpty());
    const PlistDictionary firstSet = catalogue.at(0).toDictionary();
    const QString set = firstSet.value(QStringLiteral("name")).toString();
    const QString name = firstSet.value(QStringLiteral("patterns")).toArray().at(0).toString();
    // Sets have an internal file name and a displayed name. A file name without a displayed name
    // of its own is returned unchanged, and the way back ignores case.
    EXPECT_EQ(apiDisplayPatternSetForInternal(QStringLiteral("Toolbar.vlodoc")), QStringLiteral("Favorites"));
    EXPECT_EQ(apiDisplayPatternSetForInternal(QStringLiteral("Mine.vlodoc")), QStringLiteral("Mine.vlodoc"));
    EXPECT_EQ(apiInternalPatternSetForDisplay(QStringLiteral("favorite TEXTURES")), QStringLiteral("ToolbarTextures.vlodoc"));

    test::ApiSpecDrawing drawing;
    // The names come from the catalogue and are sent in the opposite extremes of case, so an exact
    // comparison would miss them. The overlay is sent as the number 1 to show that it counts as
    // true.
    QJsonObject spec{{QStringLiteral("set"), set.toUpper()}, {QStringLiteral("name"), name.toLower()}, {QStringLiteral("overlay"), 1}};
    int status = 0;
    QString message;
    const auto pattern = apiPatternFromSpec(spec, nullptr, &status, &message);
    ASSERT_TRUE(pattern) << message.toStdString();
    drawing.expectSwapUndoes(
        [&] {
            apiSetGraphicPattern(pattern, *drawing.rectangle, *drawing.document);
            return pattern;
        },
        [&] { return drawing.rectangle->graphicPattern(); });
    const PlistDictionary read = apiPatternSpecForGraphic(*drawing.rectangle).toDictionary();
    // The read-back gives the catalogue's spelling, not the upper and lower case that was sent.
    EXPECT_EQ(read.value(QStringLiteral("set")).toString(), set);
    EXPECT_EQ(read.value(QStringLiteral("name")).toString(), name);
    EXPECT_TRUE(read.value(QStringLiteral("overlay")).toBoolean());

    const auto none = apiPatternFromSpec(test::apiSpecJson(R"("none")"), pattern, &status, &message);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->patternFill());
    EXPECT_FALSE(none->patternOverlay());
    // The fill and the overlay are both off, but the name and the colours stay those of the base
    // pattern, so the tile can be turned on again without being chosen anew.
    EXPECT_EQ(none->patternColorName(), name);
    EXPECT_EQ(none->patternColorList(), pattern->patternColorList());

    // The set name is known at run time, so this body is joined together here. With a set that
    // exists, the check for the set passes and the one for the pattern name is reached.
    const QByteArray unknownName = QByteArray(R"({"set": ")") + set.toUtf8() + R"(", "name": "no such tile"})";
    const test::ApiSpecRefusal rows[] = {
        {"a number", "5", 400, R"(pattern must be "none" or { set, name, overlay })"},
        {"no name", R"({"set": "Brick"})", 422, R"(pattern needs a "set" and a "name"; GET /v1/pattern-sets for the choices)"},
        {"an unknown set", R"({"set": "Wallpaper", "name": "x"})", 422, "unknown pattern set; GET /v1/pattern-sets for the set names"},
        {"an unknown name", unknownName, 422, "unknown pattern name in that set; GET /v1/pattern-sets for the names"},
    };
    test::expectApiSpecRefusals(rows, [](const QJsonValue &value, int *refusal, QString *text) {
        return apiPatternFromSpec(value, nullptr, refusal, text) != nullptr;
    });
}

// The first point opens the path and the others are joined to it by lines; an empty list gives an
// empty path. The path is not closed, which suits the open faces expected below.
BezierPath offsetPolyline(std::initializer_list<Point> points)
{
    BezierPath path;
    for (const Point &p : points) {
        if (path.isEmpty())
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

TEST(ApiOffsetPath, aPathIsOffsetAsAWallFaceWithButtEnds)
{
    test::ApiSpecDrawing drawing;
    const auto line = brushPatternLine(drawing);
    // With y growing downwards, the left of a line drawn towards positive x is the side of
    // negative y, which is why the expected left face lies at -5 and the right one at 5.
    const std::optional<BezierPath> left = apiOffsetBezierPathForGraphic(*line, true, 5);
    const std::optional<BezierPath> right = apiOffsetBezierPathForGraphic(*line, false, 5);
    ASSERT_TRUE(left && right);
    // Out from the start to the face, along it and back in; the right one from the end.
    test::expectPathNear(*left, offsetPolyline({{0, 0}, {0, -5}, {100, -5}, {100, 0}}), 1e-9);
    test::expectPathNear(*right, offsetPolyline({{100, 0}, {100, 5}, {0, 5}, {0, 0}}), 1e-9);
    // NaN compares false with every number, so a plain test for "not above zero" written as a
    // comparison could let it through, and infinity is above zero. Both need their own row beside
    // 0 and -1.
    for (const double refused : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(apiOffsetBezierPathForGraphic(*line, true, refused));

    // A bend is bevelled on its outside and cut on its inside.
    auto bent = std::make_shared<CLVBezier>();
    // The path runs right and then down, so its left is the outside of the bend and its right the
    // inside.
    bent->setBezPath(offsetPolyline({{0, 0}, {10, 0}, {10, 10}}));
    // The outer faces end at (10, -2) and begin again at (12, 0). The bevel joins those two
    // directly and never reaches the sharp corner at (12, -2). An absent result turns into an
    // empty path, so it shows up as a mismatch and is not dereferenced.
    test::expectPathNear(apiOffsetBezierPathForGraphic(*bent, true, 2).value_or(BezierPath()),
                         offsetPolyline({{0, 0}, {0, -2}, {10, -2}, {12, 0}, {12, 10}, {10, 10}}), 1e-9);
    // The inner faces lie on y = 2 and x = 8 and would overlap past each other, so both are cut
    // where they cross, at (8, 2). As with the straight line, the right side starts from the
    // path's end.
    test::expectPathNear(apiOffsetBezierPathForGraphic(*bent, false, 2).value_or(BezierPath()),
                         offsetPolyline({{10, 10}, {8, 10}, {8, 2}, {0, 2}, {0, 0}}), 1e-9);

    // A straight line drawn as a curve offsets as the straight line does.
    auto curved = std::make_shared<CLVBezier>();
    curved->bezPath().moveTo({0, 0});
    // The end point comes first, then the two control points. All of them lie on y = 0, so the
    // curve has no bend.
    curved->bezPath().curveTo({100, 0}, {30, 0}, {70, 0});
    const std::optional<BezierPath> straight = apiOffsetBezierPathForGraphic(*curved, false, 5);
    ASSERT_TRUE(straight);
    test::expectPathNear(*straight, *right, 1e-9);

    auto point = std::make_shared<CLVBezier>();
    point->bezPath().moveTo({0, 0});
    // A lone move-to has no length and so no direction to offset from; the result is absent, not
    // an empty path.
    EXPECT_FALSE(apiOffsetBezierPathForGraphic(*point, true, 5));
    // The rectangle shows that other graphics can be offset too. An absent result and an empty
    // path both fail this check.
    EXPECT_FALSE(apiOffsetBezierPathForGraphic(*drawing.rectangle, true, 5).value_or(BezierPath()).isEmpty());
}

TEST(ApiOffsetPath, aCurveIsFollowedNotCutAcrossAtItsVertices)
{
    // A circle of radius 50 has four curve elements: its face must keep to radius 45 or 55 all
    // round rather than run along the square of its four vertices.
    auto circle = std::make_shared<CLVBezier>();
    circle->bezPath().appendOval(Rect{{0, 0}, {100, 100}});
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        // Both sides are tried, since one runs outside the circle and the other inside.
        const std::optional<BezierPath> offset = apiOffsetBezierPathForGraphic(*circle, left, 5);
        ASSERT_TRUE(offset);
        // More than 16 elements for four curves means that each curve was followed through several
        // points. The check also guarantees that the loop below collects radii, so taking the
        // first one is valid.
        ASSERT_GT(offset->elementCount(), 16);
        std::vector<double> radii;
        // The first and last points are the butt ends on the circle itself.
        for (Index i = 1; i + 1 < offset->elementCount(); ++i) {
            const Point p = offset->elementPoints(i).back();
            // The oval fills a 100 by 100 box, so its centre is (50, 50) and this is the distance
            // from it.
            radii.push_back(std::hypot(p.x - 50, p.y - 50));
        }
        // Which side is the outer one depends on the direction in which the oval is drawn, so the
        // first point decides between 55 and 45 and all the others must agree with it. For scale,
        // a chord between neighbouring vertices passes about 35.4 from the centre (50 divided by
        // the square root of 2), far beyond the tolerance of 0.5.
        const double side = radii.front() > 50 ? 55 : 45;
        for (const double radius : radii)
            EXPECT_NEAR(radius, side, 0.5);
    }
}

} // namespace
} // namespace velloran
