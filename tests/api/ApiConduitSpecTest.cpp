// Conduits on the wire, as a table of (base, spec, expected read-back) and of refusals: a new
// conduit's butt caps and miter joins, one cap setting both corners of its end, names in any case,
// refusals in their order making nothing, the graphic built from a body, and the setter as one
// swap whose undo brings back the former values.
#include "ApiSpecTestSupport.h"
#include "api/ApiConduitSpec.h"
#include "model/walls/CLVPathPath.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QJsonObject conduitBody(const char *text)
{
    // Text that doesn't parse, or isn't an object, gives an empty object without an error, so a
    // slip in a test's JSON would behave like a body with no fields.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// 6 points thick, relief start, round end, round joins, limit 3.
CLVWallSpec conduitBase()
{
    // The join, caps and limit differ from what a new conduit gets (miter, butt, 4), so a value
    // kept from this base can't be mistaken for a default. A cap is stored as two corner shapes,
    // left and right, and both are set for each end.
    CLVWallSpec base;
    base.setWallThickness(6);
    base.setStartLeftWallCornerShape(kWallCornerRelief);
    base.setStartRightWallCornerShape(kWallCornerRelief);
    base.setEndLeftWallCornerShape(kWallCornerRound);
    base.setEndRightWallCornerShape(kWallCornerRound);
    base.setNodesWallJoinStyle(kWallJoinRound);
    base.setMiterLimit(3);
    return base;
}

TEST(ApiConduitSpec, specsRoundTripOverTheirBase)
{
    struct Row {
        const char *name;
        bool withBase;
        const char *body;
        double thickness;
        const char *join;
        const char *startCap;
        const char *endCap;
        double miterLimit;
        // This is checked on the spec itself, because the wire has one name for an end and can't
        // show that its right corner was set along with the left.
        std::uint32_t endRight;
    };
    // In the last row each value has the wrong type and is passed over, so the expected numbers
    // and names are simply those of the base: 6, round, relief, round and 3.
    const Row rows[] = {
        {"a new conduit from a thickness alone", false, R"({"thickness": 12})", 12, "miter", "butt", "butt", 4, kWallCornerButt},
        {"an end cap alone keeps the rest and sets both end corners", true, R"({"endCap": "open"})", 6, "round", "relief", "open", 3,
         kWallCornerOpen},
        {"names in capitals", true, R"({"join": "BEVEL", "startCap": "Extend", "endCap": "MITER", "miterLimit": 8})", 6, "bevel", "extend",
         "miter", 8, kWallCornerMiter},
        {"values of other types are ignored", true, R"({"thickness": "9", "join": 2, "endCap": null, "miterLimit": "1"})", 6, "round",
         "relief", "round", 3, kWallCornerRound},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVWallSpec base = conduitBase();
        // Both start with values that success must replace. If the function left them alone when
        // it makes a spec, the checks for 0 and an empty message would fail.
        int status = -1;
        QString message = QStringLiteral("stale");
        const std::shared_ptr<const CLVWallSpec> made =
            apiConduitSpecFromBody(conduitBody(row.body), row.withBase ? &base : nullptr, &status, &message);
        ASSERT_TRUE(made);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(message.isEmpty());
        EXPECT_FALSE(made->autoMate());
        EXPECT_EQ(made->endRightWallCornerShape(), row.endRight);
        // A join named, or a new conduit's miter, goes to the ends as well as the inner nodes.
        if (!row.withBase || QByteArray(row.body).contains("\"join\": \"")) {
            EXPECT_EQ(made->startWallJoinStyle(), made->nodesWallJoinStyle());
            EXPECT_EQ(made->endWallJoinStyle(), made->nodesWallJoinStyle());
        }
        // The wire form is read from a graphic, so the spec is first placed on a wall to make the
        // round trip complete.
        CLVPathPath wall;
        wall.setWallSpec(*made);
        const PlistDictionary spec = apiConduitSpecForGraphic(wall).toDictionary();
        EXPECT_DOUBLE_EQ(spec.value(u"thickness").toReal(), row.thickness);
        EXPECT_EQ(spec.value(u"join").toString(), QLatin1String(row.join));
        EXPECT_EQ(spec.value(u"startCap").toString(), QLatin1String(row.startCap));
        EXPECT_EQ(spec.value(u"endCap").toString(), QLatin1String(row.endCap));
        EXPECT_DOUBLE_EQ(spec.value(u"miterLimit").toReal(), row.miterLimit);
    }

    // Codes the wire has no name for read as the fallbacks; a path that is no wall reads "none".
    CLVPathPath joined;
    CLVWallSpec odd;
    // One corner and the inner joins get codes without a wire name. The reader must still answer
    // with a name that a client can send back.
    odd.setStartLeftWallCornerShape(66233);
    odd.setNodesWallJoinStyle(1);
    joined.setWallSpec(odd);
    const PlistDictionary read = apiConduitSpecForGraphic(joined).toDictionary();
    EXPECT_EQ(read.value(u"startCap").toString(), QStringLiteral("butt"));
    EXPECT_EQ(read.value(u"join").toString(), QStringLiteral("miter"));
    EXPECT_EQ(apiConduitSpecForGraphic(CLVPath()).toString(), QStringLiteral("none"));
}

TEST(ApiConduitSpec, refusalsMakeNothingAndTheSwapUndoes)
{
    const CLVWallSpec base = conduitBase();
    // Rows with two faults fix the order: thickness, then join, then caps. A thickness of 0 is
    // refused even though the base has 6, since a number that was sent is judged and not replaced.
    // In the same way an empty string is a name that doesn't exist, whereas null in the table
    // above was ignored.
    const test::ApiSpecRefusal overBase[] = {
        {"a zero thickness", R"({"thickness": 0})", 422, "\"thickness\" must be positive"},
        {"a negative thickness before a bad join", R"({"thickness": -1, "join": "sharp"})", 422, "\"thickness\" must be positive"},
        {"an unknown join before a bad cap", R"({"join": "sharp", "startCap": "square"})", 422, "\"join\" must be bevel, round, or miter"},
        {"a square start", R"({"startCap": "square"})", 422, "\"startCap\" must be open, butt, relief, extend, miter, or round"},
        {"an empty end", R"({"endCap": ""})", 422, "\"endCap\" must be open, butt, relief, extend, miter, or round"},
    };
    test::expectApiSpecRefusals(overBase, [&](const QJsonValue &spec, int *status, QString *message) {
        return apiConduitSpecFromBody(spec.toObject(), &base, status, message) != nullptr;
    });
    // A new conduit is checked for its number of nodes, then its thickness, then its caps, and the
    // nodes themselves are read last: the final row has two entries, the second without a point,
    // yet the cap is what gets refused. Missing parts give 400, bad names 422. Text as a thickness
    // counts as none.
    const test::ApiSpecRefusal newConduit[] = {
        {"no nodes", R"({"thickness": 4})", 400, "a conduit needs a \"nodes\" array of at least 2 nodes (the centerline path)"},
        {"one node", R"({"thickness": 4, "nodes": [{"point": [0, 0]}]})", 400,
         "a conduit needs a \"nodes\" array of at least 2 nodes (the centerline path)"},
        {"no thickness", R"({"nodes": [{"point": [0, 0]}, {"point": [9, 0]}]})", 400, "a conduit needs a positive \"thickness\""},
        {"a thickness that is text", R"({"thickness": "4", "nodes": [{"point": [0, 0]}, {"point": [9, 0]}]})", 400,
         "a conduit needs a positive \"thickness\""},
        {"a bad cap before the nodes are read", R"({"thickness": 4, "endCap": "flat", "nodes": [{"point": [0, 0]}, {}]})", 422,
         "\"endCap\" must be open, butt, relief, extend, miter, or round"},
    };
    test::expectApiSpecRefusals(newConduit, [&](const QJsonValue &spec, int *status, QString *message) {
        return apiConduitGraphicForBody(spec.toObject(), status, message) != nullptr;
    });
    // The node reader's own refusal passes through.
    int status = 0;
    QString message;
    // Two entries satisfy the count, but the second has a handle and no point. The status is 422
    // from reading the nodes, unlike the 400 for too few of them; the wording is left open here.
    EXPECT_FALSE(apiConduitGraphicForBody(conduitBody(R"({"thickness": 4, "nodes": [{"point": [0, 0]}, {"in": [1, 1]}]})"), &status, &message));
    EXPECT_EQ(status, 422);
    EXPECT_FALSE(message.isEmpty());

    // A body makes a wall along its centre line, not yet in any layer.
    const std::shared_ptr<CLVGraphic> made = apiConduitGraphicForBody(
        conduitBody(R"({"thickness": 5, "join": "round", "closed": true, "nodes": [{"point": [10, 20]}, {"point": [110, 20]}, {"point": [110, 70]}]})"),
        &status, &message);
    ASSERT_TRUE(made);
    auto *wall = dynamic_cast<CLVPathPath *>(made.get());
    ASSERT_TRUE(wall);
    EXPECT_FALSE(made->graphicLayer());
    // The bounds are those of the centre line, from (10, 20) to (110, 70), so the thickness of 5
    // adds nothing to them.
    EXPECT_EQ(wall->path().controlPointBounds(), Rect(10, 20, 100, 50));
    EXPECT_TRUE(made->hiddenBoundsValid());
    EXPECT_DOUBLE_EQ(wall->wallSpec().wallThickness(), 5);
    EXPECT_EQ(wall->wallSpec().nodesWallJoinStyle(), kWallJoinRound);

    // Undo gives back the former values although the wall keeps its settings by value.
    test::ApiSpecDrawing drawing;
    // The cast shares ownership with the first pointer, so the layer, the test and the undo steps
    // all deal with the same wall.
    auto conduit = std::dynamic_pointer_cast<CLVPathPath>(made);
    drawing.document->layers().front()->addGraphic(conduit);
    // This must be a copy: the wall's own settings are about to be replaced, and the copy is both
    // the base for the new spec and the value expected after the undo.
    const CLVWallSpec before = conduit->wallSpec();
    // Clearing the history first means that the undo below takes back the swap and not the adding
    // of the wall.
    drawing.document->undoManager().removeAllActions();
    // The explicit group makes the swap a single step, so one undo and one redo cover it
    // completely.
    drawing.document->undoManager().beginUndoGrouping();
    apiSetGraphicConduitSpec(apiConduitSpecFromBody(conduitBody(R"({"thickness": 9, "endCap": "round"})"), &before, nullptr, nullptr),
                             *conduit, *drawing.document);
    drawing.document->undoManager().endUndoGrouping();
    const CLVWallSpec after = conduit->wallSpec();
    EXPECT_DOUBLE_EQ(after.wallThickness(), 9);
    // The body named a round end, so the left corner has to change with it, while the join stays
    // as it was in the base.
    EXPECT_EQ(after.endLeftWallCornerShape(), kWallCornerRound);
    ASSERT_TRUE(drawing.document->undoManager().undo());
    // Whole specs are compared, so a setting that the body didn't name would also be noticed if
    // the undo failed to restore it.
    EXPECT_EQ(conduit->wallSpec(), before);
    ASSERT_TRUE(drawing.document->undoManager().redo());
    EXPECT_EQ(conduit->wallSpec(), after);
}

} // namespace
} // namespace velloran
