// The attribute routes and the clear-layer route through the real server, driven by curl against
// real documents: each attribute read, replaced and read again equal as one named undo step; the
// capability, lock and builder refusals that leave the drawing and its undo stack untouched; the
// exact classes whose path is editable; and a layer cleared as one step that undo restores.
#include "ApiTestSupport.h"

#include "attributes/CLVLock.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/walls/CLVPathPath.h"
#include "support/RecordingDocumentWindows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velloran {
namespace {

// Runs HTTP requests against a server that shares its documents with the test, so an answer can be
// checked both by a second request and by looking straight at the model. The fixture builds one
// drawing with two layers, empties the undo stack and starts the server last. Tests then address
// graphics by name through graphicPath, and use the undo stack as the witness of what a request
// did: its top name, its number of steps, or its being empty after a refusal. The fixed UUIDs let
// the routes be written without asking the server first.
const QString kAttrToken = QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f9");
const QString kAttrDrawingUUID = QStringLiteral("5E1F0000-2345-4678-89AB-CDEF01234567");
const QString kAttrLayerUUID = QStringLiteral("5E1F0000-0000-4000-8000-00000000000A");
const QString kAttrOtherLayerUUID = QStringLiteral("5E1F0000-0000-4000-8000-00000000000B");

// The bounds are invalidated after the path is set, since bounds worked out earlier would not
// match it. The name matters as much as the shape: routes find the graphic by it, as in
// "name:Box".
std::shared_ptr<CLVRectangle> attrRectangle(const QString &name)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(10, 10, 40, 30));
    rectangle->invalidateBounds();
    rectangle->setNameGraphic(name);
    return rectangle;
}

// The path is never closed, which is what lets it take an arrow or a crossover. Its three points
// are the three nodes that the path route is expected to list.
std::shared_ptr<CLVBezier> attrOpenPath(const QString &name)
{
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo({0, 0});
    path->bezPath().lineTo({100, 20});
    path->bezPath().lineTo({150, 80});
    path->invalidateBounds();
    path->setNameGraphic(name);
    return path;
}

// A wall along two segments, as a conduit made elsewhere would be.
std::shared_ptr<CLVPathPath> attrConduit(const QString &name)
{
    // The two segments meet at (80, 100), so the wall has a corner as well as two ends. It starts
    // with default conduit settings, which the tests rely on when a body leaves a value out.
    auto wall = std::make_shared<CLVPathPath>();
    wall->bezPath().moveTo({0, 100});
    wall->bezPath().lineTo({80, 100});
    wall->bezPath().lineTo({80, 160});
    wall->invalidateBounds();
    wall->setNameGraphic(name);
    return wall;
}

// Holds one fresh drawing and server for each test, so locks, changes and undo steps do not carry
// over from one to the next.
class ApiAttributes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Layer "Plan": "Box" (a rectangle), "Line" (an open path), "Set" (a group holding "Inner"),
        // "Duct" (a conduit).
        // Layer "Other", not active: two rectangles.
        document = std::make_shared<CLVDocument>();
        document->setDocumentUUID(kAttrDrawingUUID);
        layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Plan"));
        layer->setLayerUUID(kAttrLayerUUID);
        layer->setLayerLoaded(true);
        document->addLayer(layer);
        other = std::make_shared<CLVLayer>();
        other->setLayerName(QStringLiteral("Other"));
        other->setLayerUUID(kAttrOtherLayerUUID);
        other->setLayerLoaded(true);
        document->addLayer(other);
        // The layer that the clearing test empties is deliberately not the active one, so that
        // test can tell whether clearing moves the active layer.
        document->setActiveLayer(layer.get());
        layer->addGraphic(attrRectangle(QStringLiteral("Box")));
        layer->addGraphic(attrOpenPath(QStringLiteral("Line")));
        auto group = std::make_shared<CLVGroup>();
        // Members of a group are reached by a longer chain, "name:Set/graphics/name:Inner", and
        // not through the layer's own list.
        group->setGroupArray({attrRectangle(QStringLiteral("Inner")), attrRectangle(QStringLiteral("Spare"))});
        group->setNameGraphic(QStringLiteral("Set"));
        layer->addGraphic(group);
        layer->addGraphic(attrConduit(QStringLiteral("Duct")));
        other->addGraphic(attrRectangle(QStringLiteral("A")));
        other->addGraphic(attrRectangle(QStringLiteral("B")));
        for (const auto &graphic : layer->graphics())
            graphic->setGraphicDocument(document.get());
        for (const auto &graphic : other->graphics())
            graphic->setGraphicDocument(document.get());
        // Building the drawing may have left undo actions. They are dropped here so that the
        // counts and the canUndo checks see nothing but what requests did.
        document->undoManager().removeAllActions();
        documents.addDocument(document);
        windows.showDocumentWindow(document);

        // The server comes last, when the drawing is complete and registered. A fatal failure in
        // SetUp keeps the test body from running against a server that did not start.
        server = std::make_unique<test::TableRoutesServer>(kAttrToken, &log, &documents);
        ASSERT_TRUE(server->started()) << server->error();
    }

    test::CurlAnswer request(const char *method, const QString &path, const QByteArray &body = {}) { return server->request(method, path, body); }
    // A body that is not a JSON object gives an empty object here, and look-ups in it give empty
    // values instead of failing. That is why tests check the status or print the body as well.
    static QJsonObject object(const test::CurlAnswer &answer) { return QJsonDocument::fromJson(answer.body).object(); }
    // The suffix brings its own slash and may carry a query. Chain "name:Set/graphics/name:Inner"
    // with suffix "/shadow" ends the path in "/graphics/name:Set/graphics/name:Inner/shadow". The
    // four values are put in by one arg call, so a percent sign in one of them is not taken for a
    // place marker.
    static QString graphicPath(const QString &chain, const QString &suffix, const QString &layerUUID = kAttrLayerUUID)
    {
        return QStringLiteral("/v1/drawings/%1/layers/%2/graphics/%3%4").arg(kAttrDrawingUUID, layerUUID, chain, suffix);
    }
    // The count of undo steps, found by undoing them all and redoing them again.
    int undoSteps()
    {
        UndoManager &undo = document->undoManager();
        int steps = 0;
        while (undo.canUndo()) {
            undo.undo();
            ++steps;
        }
        // Redoes as many steps as were undone and does not run until nothing is left to redo, so
        // steps that were already undone before the call stay undone. The drawing ends in the
        // state it had.
        for (int i = 0; i < steps; ++i)
            undo.redo();
        return steps;
    }

    // The order of these members matters. The log's path needs the folder, the windows need the
    // documents, and the server is given pointers to the log and the documents. Destruction runs
    // in reverse, so the server goes first, while what it points to still exists.
    QTemporaryDir folder;
    ApiWireLog log{folder.filePath(QStringLiteral("wire.log"))};
    CLVAppDocController documents;
    test::RecordingDocumentWindows windows{documents};
    std::shared_ptr<CLVDocument> document;
    std::shared_ptr<CLVLayer> layer;
    std::shared_ptr<CLVLayer> other;
    std::unique_ptr<test::TableRoutesServer> server;
};

TEST_F(ApiAttributes, eachAttributeRoundTripsAsOneNamedUndoStep)
{
    struct Case {
        const char *chain;
        const char *key;
        const char *body;
        const char *actionName;
    };
    // The rows run on one drawing and add up: "Line" gets an arrow, then a profile brush, then an
    // artistic brush that replaces it, then a crossover. Later checks depend on this order.
    const Case cases[] = {
        {"name:Box", "dash", R"({"dash": {"pattern": [6, 3], "phase": 3}})", "Dashes"},
        {"name:Box", "shadow", R"({"shadow": {"color": "#336699", "drop": 4, "angle": 30, "blur": 2}})", "Shadow"},
        {"name:Box", "gradient", R"({"gradient": {"type": "linear", "angle": 45, "stops": [{"color": "#FF0000", "location": 0}, {"color": "#0000FF", "location": 1}]}})", "Gradient"},
        {"name:Line", "arrow", R"({"arrow": {"form": "open dot", "ends": "both", "size": 2}})", "Arrow"},
        {"name:Line", "brush", R"({"brush": {"type": "profile", "strokeWidthBase": 6, "density": 16, "widthProfile": [{"t": 0, "widthScale": 0.2}, {"t": 1, "widthScale": 1}]}})", "Brush"},
        {"name:Line", "brush", R"({"brush": {"type": "artistic", "curveLinear": true, "outline": {"closed": true, "nodes": [{"point": [0, 0]}, {"point": [10, 5]}, {"point": [0, 10]}]}}})", "Brush"},
        {"name:Line", "crossover", R"({"crossover": {"style": "Hop", "position": "Down", "down": 40, "size": {"width": 5, "height": 3}}})", "Crossover"},
        {"name:Duct", "conduit", R"({"conduit": {"thickness": 8, "startCap": "ROUND", "join": "bevel", "miterLimit": 6}})", "Conduit"},
        {"name:Set/graphics/name:Inner", "shadow", R"({"shadow": {"color": "#00000080", "drop": 2, "angle": 90, "blur": 0}})", "Shadow"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.body);
        const QString route = graphicPath(QLatin1String(c.chain), QLatin1Char('/') + QLatin1String(c.key));
        const test::CurlAnswer changed = request("PATCH", route, QByteArray(c.body));
        ASSERT_EQ(changed.status, 200) << changed.body.constData();
        // Undoing would take back this change next, so the name on top of the stack belongs to the
        // request just made.
        EXPECT_EQ(document->undoManager().undoActionName(), QLatin1String(c.actionName));
        const test::CurlAnswer read = request("GET", route);
        ASSERT_EQ(read.status, 200) << read.body.constData();
        EXPECT_EQ(object(read), object(changed)) << "the change answers what a reading answers after it";
        EXPECT_TRUE(object(read).value(QLatin1String(c.key)).isObject()) << read.body.constData();
    }
    // Nine rows must give nine steps. Fewer would mean that changes were merged or lost, more that
    // one request made several or that a reading made one. The count restores the drawing, so the
    // checks below still see the changes.
    EXPECT_EQ(undoSteps(), int(std::size(cases)));

    // The brush kept the settings it was made from; "none" turns it off again.
    const QString brush = graphicPath(QStringLiteral("name:Line"), QStringLiteral("/brush"));
    // The artistic row ran after the profile row on the same path, so its type, flag and three
    // outline nodes are what remains.
    const QJsonObject artistic = object(request("GET", brush)).value(QStringLiteral("brush")).toObject();
    EXPECT_EQ(artistic.value(QStringLiteral("type")).toString(), QStringLiteral("artistic"));
    EXPECT_TRUE(artistic.value(QStringLiteral("curveLinear")).toBool());
    EXPECT_EQ(artistic.value(QStringLiteral("outline")).toObject().value(QStringLiteral("nodes")).toArray().size(), 3);
    ASSERT_EQ(request("PATCH", brush, R"({"brush": "NONE"})").status, 200);
    EXPECT_EQ(object(request("GET", brush)).value(QStringLiteral("brush")).toString(), QStringLiteral("none"));

    // The conduit kept what the body left out; one cap set both corners of its end.
    const QJsonObject conduit = object(request("GET", graphicPath(QStringLiteral("name:Duct"), QStringLiteral("/conduit"))));
    // The body said "ROUND" and reads back in lower case. It did not mention the end cap, which
    // still shows the wall's own "extend".
    EXPECT_EQ(conduit.value(QStringLiteral("conduit")).toObject().value(QStringLiteral("startCap")).toString(), QStringLiteral("round"));
    EXPECT_EQ(conduit.value(QStringLiteral("conduit")).toObject().value(QStringLiteral("endCap")).toString(), QStringLiteral("extend"));
    EXPECT_TRUE(conduit.value(QStringLiteral("conduitable")).toBool());

    // The member changed, not its group.
    EXPECT_EQ(object(request("GET", graphicPath(QStringLiteral("name:Set"), QStringLiteral("/shadow")))).value(QStringLiteral("shadow")).toString(),
              QStringLiteral("none"));
}

TEST_F(ApiAttributes, styleChangesAnswerTheGraphicAndUndoBack)
{
    const QString route = graphicPath(QStringLiteral("name:Box"), QStringLiteral("/style"));
    const QJsonObject before = object(request("GET", route));
    const test::CurlAnswer changed = request("PATCH", route, R"({"fill": {"color": "#FF0000"}, "stroke": {"width": 3, "join": "round"}})");
    ASSERT_EQ(changed.status, 200) << changed.body.constData();
    // Unlike the attribute routes above, this one answers the whole graphic with the style nested
    // in it, while a reading of the same route answers the style alone. Hence the comparison with
    // the inner object below.
    const QJsonObject answer = object(changed);
    EXPECT_EQ(answer.value(QStringLiteral("nameGraphic")).toString(), QStringLiteral("Box"));
    const QJsonObject style = answer.value(QStringLiteral("style")).toObject();
    // Seven characters are "#" and six digits; cutting there and raising the case leaves the check
    // independent of an alpha tail and of letter case.
    EXPECT_EQ(style.value(QStringLiteral("fill")).toObject().value(QStringLiteral("color")).toString().left(7).toUpper(), QStringLiteral("#FF0000"));
    EXPECT_EQ(style.value(QStringLiteral("stroke")).toObject().value(QStringLiteral("width")).toDouble(), 3);
    EXPECT_EQ(object(request("GET", route)), style);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Color and Style"));
    // One undo must bring back both the fill and the stroke, so the two parts of the body have to
    // be a single step.
    document->undoManager().undo();
    EXPECT_EQ(object(request("GET", route)), before);
}

TEST_F(ApiAttributes, refusalsComeInOrderAndChangeNothing)
{
    // The lock stays on for the whole first table. A row that expects something other than 423
    // thereby shows that its check comes before the lock.
    layer->setLayerLock(true);
    struct Case {
        const char *method;
        const char *chain;
        const char *suffix;
        QByteArray body;
        int status;
        const char *error;
    };
    const Case cases[] = {
        // The capability refusal comes before the lock.
        {"PATCH", "name:Set", "/arrow", R"({"arrow": "none"})", 422, "This graphic type does not accept an arrow (only open paths do)"},
        {"PATCH", "name:Set", "/brush", R"({"brush": "none"})", 422, "This graphic type does not accept a brush (only bezier paths do)"},
        {"PATCH", "name:Set", "/crossover", R"({"crossover": "none"})", 422, "This graphic type does not accept a crossover (only open paths do)"},
        {"PATCH", "name:Line", "/conduit", R"({"conduit": {"thickness": 4}})", 422, "This graphic is not a conduit"},
        {"PATCH", "name:Line", "/arrow", R"({"arrow": "none"})", 423, "Layer is locked. Retry with ?force=true to override."},
        {"PATCH", "name:Box", "/style", R"({"fill": null})", 423, "Layer is locked. Retry with ?force=true to override."},
        // Body checks run before any look-up.
        {"PATCH", "name:Nobody", "/conduit", R"({"conduit": "thick"})", 400, "Provide \"conduit\": { thickness?, join?, startCap?, endCap?, miterLimit? }"},
        {"PATCH", "name:Box", "/dash", R"({"pattern": [1, 2]})", 400, "Provide \"dash\": \"none\" | <builtin name> | { pattern, phase }"},
        {"PATCH", "name:Box", "/dash", "", 400, "Request body is empty; expected JSON { \"dash\": ... }"},
        {"PATCH", "name:Box", "/shadow", "[1]", 400, "Request body is not a JSON object"},
        {"PATCH", "name:Box", "/style", R"({"color": "#FF0000"})", 400, "Provide \"fill\" and/or \"stroke\""},
        {"GET", "name:Nobody", "/dash", QByteArray(), 404, "Graphic not found at the given UUID chain"},
        {"GET", "00000000-0000-4000-8000-000000000000", "/hatch", QByteArray(), 404, "Graphic not found at the given UUID chain"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.suffix + " " + c.body.toStdString());
        const test::CurlAnswer answer = request(c.method, graphicPath(QLatin1String(c.chain), QLatin1String(c.suffix)), c.body);
        EXPECT_EQ(answer.status, c.status) << answer.body.constData();
        EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QString::fromUtf8(c.error));
    }
    // Checked once after the table: a single row that had changed the drawing through an undo step
    // would show here.
    EXPECT_FALSE(document->undoManager().canUndo());

    // Builder refusals, with the layer open again: a null dash is judged by the dash builder.
    layer->setLayerLock(false);
    // These rows compare the status and ask merely for some message. A null dash is the wrong kind
    // of value and gives 400; the pattern [0, 0] has the right form but cannot be used and gives
    // 422.
    const struct {
        const char *suffix;
        QByteArray body;
        int status;
    } builders[] = {
        {"/dash", R"({"dash": null})", 400},
        {"/dash", R"({"dash": {"pattern": [0, 0]}})", 422},
        {"/shadow", R"({"shadow": {"blur": -1}})", 422},
        {"/gradient", R"({"gradient": {"type": "conic", "stops": []}})", 422},
        {"/pattern", R"({"pattern": {"set": "No Such Set", "name": "x"}})", 422},
        {"/hatch", R"({"hatch": {"name": "No Such Hatch"}})", 422},
        {"/conduit", R"({"conduit": {"thickness": -2}})", 422},
        {"/conduit", R"({"conduit": {"endCap": "square"}})", 422},
    };
    for (const auto &b : builders) {
        // Conduit bodies must go to the wall. Sent to "Box", they would be refused with 422 for
        // not being a conduit, and the row would pass without the builder having judged the value.
        const char *target = QByteArray(b.suffix) == "/conduit" ? "name:Duct" : "name:Box";
        const test::CurlAnswer answer = request("PATCH", graphicPath(QLatin1String(target), QLatin1String(b.suffix)), b.body);
        EXPECT_EQ(answer.status, b.status) << b.suffix << answer.body.constData();
        EXPECT_FALSE(object(answer).value(QStringLiteral("error")).toString().isEmpty());
    }
    EXPECT_FALSE(document->undoManager().canUndo());

    // Forced, a locked layer takes the change.
    layer->setLayerLock(true);
    // This is the same change that the table above saw refused with 423, so the query alone makes
    // the difference.
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("name:Line"), QStringLiteral("/arrow?force=true")), R"({"arrow": "none"})").status, 200);
}

TEST_F(ApiAttributes, onlyTheExactPathClassesAreEditableAndTheCataloguesAnswer)
{
    const QJsonObject line = object(request("GET", graphicPath(QStringLiteral("name:Line"), QStringLiteral("/path"))));
    EXPECT_TRUE(line.value(QStringLiteral("editable")).toBool());
    EXPECT_EQ(line.value(QStringLiteral("path")).toObject().value(QStringLiteral("nodes")).toArray().size(), 3);
    const QJsonObject box = object(request("GET", graphicPath(QStringLiteral("name:Box"), QStringLiteral("/path"))));
    EXPECT_FALSE(box.value(QStringLiteral("editable")).toBool()) << "a rectangle is a path subclass, not an editable path";
    EXPECT_TRUE(box.value(QStringLiteral("path")).isObject());
    // Reading the conduit of a plain path is answered with "none" and conduitable false, while
    // changing it is refused with 422.
    const QJsonObject conduit = object(request("GET", graphicPath(QStringLiteral("name:Line"), QStringLiteral("/conduit"))));
    EXPECT_EQ(conduit.value(QStringLiteral("conduit")).toString(), QStringLiteral("none"));
    EXPECT_FALSE(conduit.value(QStringLiteral("conduitable")).toBool());

    const test::CurlAnswer sets = request("GET", QStringLiteral("/v1/pattern-sets"));
    ASSERT_EQ(sets.status, 200);
    EXPECT_TRUE(object(sets).value(QStringLiteral("sets")).isArray());
}

TEST_F(ApiAttributes, aLayerIsClearedAsOneStepThatUndoRestores)
{
    const QString otherGraphics = QStringLiteral("/v1/drawings/%1/layers/%2/graphics").arg(kAttrDrawingUUID, kAttrOtherLayerUUID);
    // A delete lock on the second graphic refuses the whole request.
    CLVMutableLock lock;
    lock.setDeleteLock(true);
    // Index 1 is "B", so the unlocked "A" stands before it. A clearing that deleted as it went
    // would already have removed "A" when it met the lock.
    other->graphics().at(1)->setCLVLock(std::make_shared<const CLVLock>(lock));
    const test::CurlAnswer refused = request("DELETE", otherGraphics);
    EXPECT_EQ(refused.status, 423) << refused.body.constData();
    EXPECT_EQ(object(refused).value(QStringLiteral("error")).toString(),
              QStringLiteral("A graphic on this layer is locked (Graphic has delete-lock). Retry with ?force=true to override."));
    EXPECT_FALSE(object(refused).contains(QStringLiteral("locks")));
    // Both graphics are still there, so the locks are examined before anything is deleted.
    EXPECT_EQ(other->graphics().size(), 2u);

    const test::CurlAnswer cleared = request("DELETE", otherGraphics + QStringLiteral("?force=true"));
    ASSERT_EQ(cleared.status, 200) << cleared.body.constData();
    EXPECT_EQ(object(cleared).value(QStringLiteral("deleted")).toInt(), 2);
    EXPECT_TRUE(other->graphics().empty());
    EXPECT_EQ(document->activeLayer(), layer.get()) << "the active layer stays the active layer";
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Clear Layer"));
    // Two graphics went, yet there is one step. The count undoes and redoes it, which leaves the
    // layer cleared again for the undo that follows.
    EXPECT_EQ(undoSteps(), 1);
    document->undoManager().undo();
    EXPECT_EQ(other->graphics().size(), 2u);
    EXPECT_EQ(document->activeLayer(), layer.get());

    // An empty layer answers 0 and makes no step; a locked layer is refused.
    document->undoManager().removeAllActions();
    other->setLayerLock(true);
    EXPECT_EQ(request("DELETE", otherGraphics).status, 423);
    other->setLayerLock(false);
    // Force is needed even with the layer open, because the delete lock given to "B" was never
    // taken off.
    ASSERT_EQ(request("DELETE", otherGraphics + QStringLiteral("?force=true")).status, 200);
    // The forced clearing made a step of its own. Without dropping it, the canUndo check below
    // could not show that clearing an empty layer adds none.
    document->undoManager().removeAllActions();
    const test::CurlAnswer empty = request("DELETE", otherGraphics);
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(object(empty).value(QStringLiteral("deleted")).toInt(), 0);
    EXPECT_FALSE(document->undoManager().canUndo());
    EXPECT_EQ(request("DELETE", QStringLiteral("/v1/drawings/%1/layers/nope/graphics").arg(kAttrDrawingUUID)).status, 404);
}

} // namespace
} // namespace velloran
