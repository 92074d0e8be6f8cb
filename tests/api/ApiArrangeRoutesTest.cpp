// The routes that rearrange a drawing without its canvas, through the real server and curl:
// layers (add, rename, state, delete, order, display mode and configurations), graphic locks,
// names, painting order, moves to another layer and the members of a group. Every refused request
// must leave the drawing and its undo history as they were.
#include "ApiTestSupport.h"

#include "api/ApiRequestFrame.h"
#include "api/ApiRouter.h"
#include "attributes/CLVLock.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"
#include "support/RecordingDocumentWindows.h"
#include "text/area/CLVTextArea.h"

#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velloran {
namespace {

// SetUp() gives this one constant to the token store and request() puts it in the Authorization
// header, so the two sides agree. Change it here only, or the requests no longer carry the token
// the server's settings hold.
const QString kArrangeToken = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
// The identifiers are fixed rather than generated, so a test can build a route to the drawing or
// to either layer without first asking the server for them.
const QString kArrangeDrawing = QStringLiteral("AAAAAAAA-1111-4000-8000-000000000001");
const QString kArrangePlan = QStringLiteral("AAAAAAAA-2222-4000-8000-000000000002");
const QString kArrangeNotes = QStringLiteral("AAAAAAAA-3333-4000-8000-000000000003");

// Builds a graphic with a known identifier, which the routes and the order checks use to find it
// again. An empty name skips setNameGraphic(), so the graphic stays unnamed; R4 is made that way
// and gets its first name through the API.
std::shared_ptr<CLVRectangle> arrangeRectangle(const QString &uuid, const QString &name, double x)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(x, 10, 20, 30));
    // The path was just replaced, so bounds computed before that must not be reused.
    rectangle->invalidateBounds();
    rectangle->setGraphicUUID(uuid);
    if (!name.isEmpty())
        rectangle->setNameGraphic(name);
    return rectangle;
}

// Holds both ends of each exchange: requests go through a listening server, while the assertions
// read the same document, layers and undo manager through shared pointers. A test can therefore
// compare what was answered with what really changed, and can put the model into a state directly
// before sending a request.
class ApiArrange : public ::testing::Test {
protected:
    // Builds the drawing first, then registers and shows it, and starts the server last, so the
    // first request already finds a complete document. Each test gets its own fixture, so steps
    // and locks left by one test do not reach the next.
    void SetUp() override
    {
        // "Plan" (front, active): rectangles R1 "One", R2 "Two", and a group G of R3 and R4.
        // "Notes" (back): rectangle R5 "Five".
        document = std::make_shared<CLVDocument>();
        document->setDocumentUUID(kArrangeDrawing);
        plan = makeLayer(QStringLiteral("Plan"), kArrangePlan);
        notes = makeLayer(QStringLiteral("Notes"), kArrangeNotes);
        // The list runs from front to back: Plan at index 0 lies in front of Notes. Deleting,
        // ordering and moving between layers are judged against this order.
        document->setLayers({plan, notes});
        // Plan must already be in the stack when it becomes the active layer. The tests for hiding
        // the active layer and for undoing a change of active layer start from this.
        document->setActiveLayer(plan.get());
        plan->addGraphic(arrangeRectangle(QStringLiteral("R1"), QStringLiteral("One"), 0));
        plan->addGraphic(arrangeRectangle(QStringLiteral("R2"), QStringLiteral("Two"), 30));
        auto group = std::make_shared<CLVGroup>();
        // The member order counts: R3 answers as index 0 and R4 as index 1 when the group's
        // members are listed.
        group->setGroupArray({arrangeRectangle(QStringLiteral("R3"), QStringLiteral("Three"), 60),
                              arrangeRectangle(QStringLiteral("R4"), QString(), 90)});
        group->setGraphicUUID(QStringLiteral("G"));
        // Added last, the group is the frontmost graphic of Plan, whose order is then R1, R2, G.
        // Bringing R1 to the front must therefore give it index 2.
        plan->addGraphic(group);
        notes->addGraphic(arrangeRectangle(QStringLiteral("R5"), QStringLiteral("Five"), 0));
        // Drops whatever steps the building above registered. The refusal checks rely on canUndo()
        // being false until a request changes something.
        document->undoManager().removeAllActions();
        documents.addDocument(document);
        windows.showDocumentWindow(document);

        ApiRouter router;
        // The routes must be in the table before the router is moved into the server below;
        // afterwards the local router is no longer usable.
        router.addTableRoutes();
        ApiContext context;
        // The context borrows from the fixture: this lambda captures the fixture itself, and the
        // log and the document list are passed as plain pointers. They have to outlive the server,
        // which the order of the members below ensures.
        context.settings = [this] { return tokens.settings(); };
        context.wireLog = &log;
        context.documents = &documents;
        server = std::make_unique<ApiHttpServer>(std::move(router), std::move(context));
        ApiServerError error;
        // A fatal failure in SetUp() keeps the test body from running, so a server that did not
        // start shows up as one clear message instead of a series of failed requests.
        ASSERT_TRUE(server->start(ApiServerOptions{}, &error)) << error.description.toStdString();
    }

    // Makes an empty layer with a known identifier. It is built in memory and not read from an
    // archive, so it is marked as loaded by hand.
    static std::shared_ptr<CLVLayer> makeLayer(const QString &name, const QString &uuid)
    {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(name);
        layer->setLayerUUID(uuid);
        layer->setLayerLoaded(true);
        return layer;
    }

    // Sends one request with the bearer token and returns curl's answer. A null body, the default,
    // sends no data at all, while QByteArray("") is empty but not null and still passes
    // --data-binary. That keeps "no body" and "an empty body" apart, and the table of bad bodies
    // uses the latter.
    test::CurlAnswer request(const char *method, const QString &path, const QByteArray &body = {})
    {
        // The path is substituted after the port, in a second arg() call, so a percent sign in the
        // path is not taken for a placeholder. A query such as "?force=true" simply travels at the
        // end of the path.
        QStringList arguments{QStringLiteral("-X"), QLatin1String(method),
                              QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(path),
                              QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + kArrangeToken};
        // "@-" makes curl read the body from standard input, and the binary form sends it
        // unaltered, so quotes and line breaks in the JSON need no escaping on the command line.
        if (!body.isNull())
            arguments += {QStringLiteral("--data-binary"), QStringLiteral("@-")};
        return test::runCurl(arguments, body);
    }
    // Anything that is not a JSON object, such as an array or broken text, becomes an empty
    // object, and its fields then read as "", false or 0. A check that expects one of those values
    // proves little alone, so check the status as well. The list of group members is an array and
    // is parsed separately.
    static QJsonObject object(const test::CurlAnswer &answer) { return QJsonDocument::fromJson(answer.body).object(); }
    // The rest is appended as it stands, so it must bring its own leading slash or question mark.
    QString drawingPath(const QString &rest = QString()) const { return QStringLiteral("/v1/drawings/") + kArrangeDrawing + rest; }
    QString layerPath(const QString &layer, const QString &rest = QString()) const
    {
        return drawingPath(QStringLiteral("/layers/") + layer + rest);
    }
    // Addresses graphics in Plan only. The chain is one identifier, or a way down into a group:
    // "G/graphics/R4" gives ".../graphics/G/graphics/R4". R5 lies in Notes and cannot be reached
    // through this helper.
    QString graphicPath(const QString &chain, const QString &rest = QString()) const
    {
        return layerPath(kArrangePlan, QStringLiteral("/graphics/") + chain + rest);
    }
    // Names the newest undo step, read from the model and not from an answer. It shows which step
    // a request registered, or that an earlier step is still on top.
    QString undoName() { return document->undoManager().undoActionName(); }
    // Names from front to back, so front() is the layer drawn on top.
    QStringList layerNames() const
    {
        QStringList names;
        for (const auto &layer : document->layers())
            names << layer->layerName();
        return names;
    }
    // Identifiers from back to front, the opposite direction to layerNames(): the last one is
    // painted on top. A graphic without an identifier gives an empty string, which keeps the
    // positions right.
    QStringList planUUIDs() const
    {
        QStringList uuids;
        for (const auto &graphic : plan->graphics())
            uuids << graphic->graphicUUID().value_or(QString());
        return uuids;
    }

    // Members are destroyed in reverse order of declaration, so the server goes first, while the
    // tokens, log, documents and windows it can reach still exist. The folder has to precede the
    // log, whose path is taken from it, and the documents have to precede the windows built on
    // them. Keep this order when adding members.
    test::MemoryTokens tokens{kArrangeToken};
    QTemporaryDir folder;
    ApiWireLog log{folder.filePath(QStringLiteral("wire.log"))};
    CLVAppDocController documents;
    test::RecordingDocumentWindows windows{documents};
    std::shared_ptr<CLVDocument> document;
    std::shared_ptr<CLVLayer> plan;
    std::shared_ptr<CLVLayer> notes;
    std::unique_ptr<ApiHttpServer> server;
};

// A POST without a body uses the defaults: the name "Layer", the front of the stack and the active
// state. With "active": false the new layer is merely On and the active layer stays where it was.
TEST_F(ApiArrange, newLayersGoInFrontAndTakeTheActiveStateWhenAsked)
{
    const test::CurlAnswer first = request("POST", drawingPath(QStringLiteral("/layers")));
    ASSERT_EQ(first.status, 201) << first.body.constData();
    EXPECT_EQ(object(first).value(QStringLiteral("layerName")).toString(), QStringLiteral("Layer"));
    EXPECT_EQ(object(first).value(QStringLiteral("layerState")).toString(), QStringLiteral("Active"));
    EXPECT_EQ(document->layers().front()->layerName(), QStringLiteral("Layer"));
    EXPECT_EQ(undoName(), QStringLiteral("New Layer"));

    // The drawing keeps its layer names distinct: the second "Layer" is numbered.
    const test::CurlAnswer second = request("POST", drawingPath(QStringLiteral("/layers")), QByteArray(R"({"active": false})"));
    ASSERT_EQ(second.status, 201) << second.body.constData();
    EXPECT_EQ(object(second).value(QStringLiteral("layerState")).toString(), QStringLiteral("On"));
    // The name is enough to tell the two new layers apart, because the second one was numbered:
    // the active layer is still the first one created.
    EXPECT_EQ(document->activeLayer()->layerName(), QStringLiteral("Layer"));
    EXPECT_EQ(document->layers().size(), 4u);

    // Two creations, two undos. If creating a layer and making it active were separate steps, two
    // undos would not bring back both the original stack and Plan as the active layer.
    ASSERT_EQ(request("POST", drawingPath(QStringLiteral("/undo"))).status, 200);
    ASSERT_EQ(request("POST", drawingPath(QStringLiteral("/undo"))).status, 200);
    EXPECT_EQ(layerNames(), (QStringList{QStringLiteral("Plan"), QStringLiteral("Notes")}));
    EXPECT_EQ(document->activeLayer(), plan.get());
}

// A PATCH may carry a name and a state together, and both have to be acceptable before either is
// applied.
TEST_F(ApiArrange, renamingAndStatesAreJudgedWholeBeforeAnythingChanges)
{
    struct Case {
        const char *body;
        int status;
    };
    // The second and third rows pair a usable name with a state that is refused. If the name were
    // applied before the state was judged, Plan would be called "Renamed" after the loop. The
    // statuses separate a name already taken (409), a change the drawing does not allow (422) and
    // a malformed body (400).
    const Case refused[] = {
        {R"({"layerName": "Notes"})", 409},
        {R"({"layerName": "Renamed", "layerState": "off"})", 422}, // the active layer cannot be hidden
        {R"({"layerName": "Renamed", "layerState": "hidden"})", 400},
        {R"({"layerName": ""})", 400},
        {R"({"layerName": 5})", 400},
        {R"({})", 400},
        {R"([1])", 400},
    };
    for (const Case &row : refused) {
        const test::CurlAnswer answer = request("PATCH", layerPath(kArrangePlan), QByteArray(row.body));
        EXPECT_EQ(answer.status, row.status) << row.body << " " << answer.body.constData();
        // The status alone is not enough: each refusal also has to explain itself in a non-empty
        // "error" field.
        EXPECT_FALSE(object(answer).value(QStringLiteral("error")).toString().isEmpty()) << row.body;
    }
    EXPECT_EQ(plan->layerName(), QStringLiteral("Plan"));
    EXPECT_FALSE(document->undoManager().canUndo()) << "a refused request registered a step";

    // The same name was refused with 409 in the table above. With "uniquify" the clash is resolved
    // by a suffix instead, so "Notes" becomes "Notes-2".
    const test::CurlAnswer suffixed = request("PATCH", layerPath(kArrangePlan), QByteArray(R"({"layerName": "Notes", "uniquify": true})"));
    ASSERT_EQ(suffixed.status, 200) << suffixed.body.constData();
    EXPECT_EQ(plan->layerName(), QStringLiteral("Notes-2"));
    EXPECT_EQ(undoName(), QStringLiteral("Rename Layer"));

    // State words are accepted in any case: "OFF" here, lower case in the next request. Notes may
    // be hidden because it is not the active layer.
    const test::CurlAnswer hidden = request("PATCH", layerPath(kArrangeNotes), QByteArray(R"({"layerState": "OFF"})"));
    ASSERT_EQ(hidden.status, 200) << hidden.body.constData();
    EXPECT_EQ(notes->layerState(), LayerState::Off);
    EXPECT_EQ(undoName(), QStringLiteral("Hide Layer"));

    // Notes is hidden at this point, so making it active changes two layers: Notes goes from Off
    // to active, and Plan drops to On, not to Off. The single undo below must take back both,
    // leaving Notes hidden again.
    const test::CurlAnswer active = request("PATCH", layerPath(kArrangeNotes), QByteArray(R"({"layerState": "active"})"));
    ASSERT_EQ(active.status, 200) << active.body.constData();
    EXPECT_EQ(document->activeLayer(), notes.get());
    EXPECT_EQ(plan->layerState(), LayerState::On);
    EXPECT_EQ(undoName(), QStringLiteral("Set Active Layer"));
    ASSERT_EQ(request("POST", drawingPath(QStringLiteral("/undo"))).status, 200);
    EXPECT_EQ(document->activeLayer(), plan.get());
    EXPECT_EQ(notes->layerState(), LayerState::Off);

    // The name is set on the model directly to turn Plan into the layer whose name is reserved.
    // Renaming it is then refused although "Sheet" itself is free. This comes last because the
    // later state of Plan no longer matches the fixture.
    plan->setLayerName(QString::fromLatin1(kPaperLayerName));
    EXPECT_EQ(request("PATCH", layerPath(kArrangePlan), QByteArray(R"({"layerName": "Sheet"})")).status, 422);
}

// Follows one layer through refusal, forced deletion and the rule that one layer must remain. The
// steps build on each other: only the forced deletion leaves Plan alone in the drawing.
TEST_F(ApiArrange, deletingNeedsAnotherLayerAndNoDeleteLock)
{
    auto lock = std::make_shared<CLVMutableLock>();
    lock->setDeleteLock(true);
    // R5 is the only graphic in Notes, and its lock alone is enough to stop the whole layer from
    // being deleted. The 423 answer names the lock that was in the way, so a client can tell why.
    notes->graphics().front()->setCLVLock(std::make_shared<const CLVLock>(*lock));
    const test::CurlAnswer locked = request("DELETE", layerPath(kArrangeNotes));
    ASSERT_EQ(locked.status, 423) << locked.body.constData();
    EXPECT_TRUE(object(locked).value(QStringLiteral("locks")).toObject().value(QStringLiteral("deleteLock")).toBool());
    EXPECT_FALSE(document->undoManager().canUndo());

    // The same request with force=true passes over the delete lock and answers with the layer that
    // was removed.
    const test::CurlAnswer forced = request("DELETE", layerPath(kArrangeNotes, QStringLiteral("?force=true")));
    ASSERT_EQ(forced.status, 200) << forced.body.constData();
    EXPECT_EQ(object(forced).value(QStringLiteral("layerName")).toString(), QStringLiteral("Notes"));
    EXPECT_EQ(layerNames(), QStringList{QStringLiteral("Plan")});
    EXPECT_EQ(undoName(), QStringLiteral("Delete Layer"));

    // Plan is now the only layer. This refusal is a 422 and not a 423, since no lock is involved.
    const test::CurlAnswer only = request("DELETE", layerPath(kArrangePlan));
    EXPECT_EQ(only.status, 422);
    EXPECT_EQ(object(only).value(QStringLiteral("error")).toString(), QStringLiteral("Cannot delete the only layer"));
    EXPECT_EQ(undoName(), QStringLiteral("Delete Layer")) << "the refusal left a step of its own";
}

TEST_F(ApiArrange, layersMoveWithinTheEndsOfTheStack)
{
    struct Case {
        const char *uuidOf;
        const char *to;
        const char *expectedFront;
    };
    // Plan is already in front, so "forward" has nowhere to go: the order stays as it is and the
    // answer still describes the layer. Going backward from the back, below, is likewise a success
    // and not an error.
    EXPECT_EQ(object(request("POST", layerPath(kArrangePlan, QStringLiteral("/order")), QByteArray(R"({"to": "forward"})")))
                  .value(QStringLiteral("layerName")).toString(),
              QStringLiteral("Plan"));
    EXPECT_EQ(layerNames().front(), QStringLiteral("Plan"));
    ASSERT_EQ(request("POST", layerPath(kArrangeNotes, QStringLiteral("/order")), QByteArray(R"({"to": "BACKWARD"})")).status, 200);
    EXPECT_EQ(layerNames().back(), QStringLiteral("Notes"));
    // From [Plan, Notes] this gives [Notes, Plan], a real move, so it registers a step with its
    // own name.
    ASSERT_EQ(request("POST", layerPath(kArrangeNotes, QStringLiteral("/order")), QByteArray(R"({"to": "front"})")).status, 200);
    EXPECT_EQ(layerNames().front(), QStringLiteral("Notes"));
    EXPECT_EQ(undoName(), QStringLiteral("Layer To Front"));
    // "top" is not one of the accepted words, even though its meaning could be guessed; "front"
    // is.
    EXPECT_EQ(request("POST", layerPath(kArrangeNotes, QStringLiteral("/order")), QByteArray(R"({"to": "top"})")).status, 400);
}

// Covers the two fields a PATCH on the drawing itself takes: the display mode, and the name of a
// saved configuration to apply.
TEST_F(ApiArrange, theDisplayModeAndSavedConfigurations)
{
    const test::CurlAnswer all = request("PATCH", drawingPath(), QByteArray(R"({"layerSelect": "show-all"})"));
    ASSERT_EQ(all.status, 200) << all.body.constData();
    EXPECT_EQ(object(all).value(QStringLiteral("layerSelect")).toString(), QStringLiteral("show-all"));
    // The word "show-all" in the answer stands for mode 3 in the model. The check further down
    // that the mode is still 3 depends on this change having been made.
    EXPECT_EQ(document->layerSelect(), LayerSelectMode(3));
    EXPECT_EQ(undoName(), QStringLiteral("Layer Display Mode"));
    EXPECT_EQ(request("PATCH", drawingPath(), QByteArray(R"({"layerSelect": "all"})")).status, 400);

    // A configuration recorded with Notes hidden and mode 1; then Notes shown again.
    notes->setLayerState(LayerState::Off);
    // The configuration records the document as it is at this moment. Notes must therefore be
    // hidden before this line and shown only after it; otherwise applying the configuration would
    // change nothing visible.
    CLVLayersConfiguration saved(QStringLiteral("Quiet"), *document);
    PlistDictionary stored = saved.propertyListRepresentation();
    // The route finds a configuration by its name, so the stored dictionary must hold "Quiet"
    // under this key.
    stored.insert(QLatin1String(kNameLayersConfigKey), PlistValue::string(QStringLiteral("Quiet")));
    PlistArray configurations;
    configurations.append(PlistValue(stored));
    document->setLayersConfigurations(configurations);
    notes->setLayerState(LayerState::On);

    // The mode in this body is valid and could be applied on its own. The request must still fail
    // as a whole, so the configuration has to be looked up before the mode is touched.
    const test::CurlAnswer unknown =
        request("PATCH", drawingPath(), QByteArray(R"({"layerConfiguration": "Loud", "layerSelect": "select-all"})"));
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(document->layerSelect(), LayerSelectMode(3)) << "the mode changed although the configuration was unknown";

    const test::CurlAnswer applied = request("PATCH", drawingPath(), QByteArray(R"({"layerConfiguration": "Quiet"})"));
    ASSERT_EQ(applied.status, 200) << applied.body.constData();
    EXPECT_EQ(notes->layerState(), LayerState::Off);
    EXPECT_EQ(undoName(), QStringLiteral("Apply Layer Configuration"));
    // A single undo has to bring back the layer states the configuration changed.
    ASSERT_EQ(request("POST", drawingPath(QStringLiteral("/undo"))).status, 200);
    EXPECT_EQ(notes->layerState(), LayerState::On);
}

TEST_F(ApiArrange, locksChangeOnlyWhatIsNamed)
{
    // The answer has two parts: "locks" tells which locks are set now, "accepts" which ones this
    // graphic can take. A rectangle accepts a size lock even while none is set.
    const QJsonObject read = object(request("GET", graphicPath(QStringLiteral("R1"), QStringLiteral("/lock"))));
    EXPECT_FALSE(read.value(QStringLiteral("locks")).toObject().value(QStringLiteral("moveLock")).toBool());
    EXPECT_TRUE(read.value(QStringLiteral("accepts")).toObject().value(QStringLiteral("sizeLock")).toBool());

    // Only true and false count as lock values. The string "yes", the number 1 and null are
    // refused and not converted, and a body that names no lock is an error, not a change of
    // nothing.
    for (const char *bad : {R"({"sizeLock": "yes"})", R"({"moveLock": 1})", R"({})", R"({"moveLock": null})"}) {
        const test::CurlAnswer answer = request("PATCH", graphicPath(QStringLiteral("R1"), QStringLiteral("/lock")), QByteArray(bad));
        EXPECT_EQ(answer.status, 400) << bad;
    }
    EXPECT_FALSE(document->undoManager().canUndo());

    // A PATCH touches the locks it names and no others: moveLock turns true while deleteLock,
    // which the body leaves out, stays false.
    const test::CurlAnswer moved = request("PATCH", graphicPath(QStringLiteral("R1"), QStringLiteral("/lock")), QByteArray(R"({"moveLock": true})"));
    ASSERT_EQ(moved.status, 200) << moved.body.constData();
    const QJsonObject locks = object(moved).value(QStringLiteral("locks")).toObject();
    EXPECT_TRUE(locks.value(QStringLiteral("moveLock")).toBool());
    EXPECT_FALSE(locks.value(QStringLiteral("deleteLock")).toBool());
    EXPECT_EQ(undoName(), QStringLiteral("Lock"));
    // The undo step is named by direction: setting a lock registers "Lock", releasing it "Unlock".
    ASSERT_EQ(request("PATCH", graphicPath(QStringLiteral("R1"), QStringLiteral("/lock")), QByteArray(R"({"moveLock": false})")).status, 200);
    EXPECT_EQ(undoName(), QStringLiteral("Unlock"));

    // The layer's own lock blocks changes to the locks of its graphics with 423. Reading still
    // works, also for a member of a group, and force=true lets the change through. The layer stays
    // locked for the remaining requests of this test.
    plan->setLayerLock(true);
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("R1"), QStringLiteral("/lock")), QByteArray(R"({"sizeLock": true})")).status, 423);
    EXPECT_EQ(request("GET", graphicPath(QStringLiteral("G/graphics/R3"), QStringLiteral("/lock"))).status, 200);
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("R1"), QStringLiteral("/lock?force=true")), QByteArray(R"({"sizeLock": true})")).status, 200);
}

// Runs as one sequence on one drawing, so each step starts from what the last one left: R1 is
// renamed, then brought to the front, and R2 then leaves Plan for Notes. Inserting or reordering
// requests changes what the later checks see.
TEST_F(ApiArrange, namesOrderMovesAndMembers)
{
    // "Two" belongs to R2 on the same layer, so the name is taken.
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("R1"), QStringLiteral("/name")), QByteArray(R"({"name": "Two"})")).status, 409);
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("R1"), QStringLiteral("/name")), QByteArray(R"({"name": "One"})")).status, 200)
        << "its own name is no conflict";
    // Names inside groups do not count; a nested graphic can be named.
    ASSERT_EQ(request("PATCH", graphicPath(QStringLiteral("R1"), QStringLiteral("/name")), QByteArray(R"({"name": "Three"})")).status, 200);
    // The chain addresses R4 inside G. R4 had no name until now, so this also covers naming an
    // unnamed graphic.
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("G/graphics/R4"), QStringLiteral("/name")), QByteArray(R"({"name": "Four"})")).status, 200);
    EXPECT_EQ(undoName(), QStringLiteral("Name Graphic"));

    // Before this the order is R1, R2, G. Taking R1 out and putting it at the end gives R2, G, R1,
    // so the answer must report index 2.
    const test::CurlAnswer front = request("POST", graphicPath(QStringLiteral("R1"), QStringLiteral("/order")), QByteArray(R"({"to": "FRONT"})"));
    ASSERT_EQ(front.status, 200) << front.body.constData();
    EXPECT_EQ(object(front).value(QStringLiteral("index")).toInt(), 2);
    EXPECT_EQ(planUUIDs(), (QStringList{QStringLiteral("R2"), QStringLiteral("G"), QStringLiteral("R1")}));
    EXPECT_EQ(undoName(), QStringLiteral("Bring To Front"));
    // Painting order can be changed only for graphics that lie directly on the layer. R4 belongs
    // to a group, so the request is refused with 422 even though "back" is a valid word.
    EXPECT_EQ(request("POST", graphicPath(QStringLiteral("G/graphics/R4"), QStringLiteral("/order")), QByteArray(R"({"to": "back"})")).status, 422);

    // By name, any case; Notes lies after Plan, so the graphic goes on top of it.
    const test::CurlAnswer moved =
        request("POST", graphicPath(QStringLiteral("R2"), QStringLiteral("/move-to-layer")), QByteArray(R"({"layer": "notes"})"));
    ASSERT_EQ(moved.status, 200) << moved.body.constData();
    EXPECT_EQ(object(moved).value(QStringLiteral("graphicUUID")).toString(), QStringLiteral("R2"));
    // The last graphic in the list is painted on top, so back() must be R2, above R5, which was
    // there before.
    EXPECT_EQ(notes->graphics().back()->graphicUUID(), QStringLiteral("R2"));
    EXPECT_EQ(undoName(), QStringLiteral("Move to Layer"));
    // Moving to the layer the graphic is already on is refused as 422, while a layer name that
    // does not exist gives 404.
    EXPECT_EQ(request("POST", graphicPath(QStringLiteral("R1"), QStringLiteral("/move-to-layer")), QByteArray(R"({"layer": "Plan"})")).status, 422);
    EXPECT_EQ(request("POST", graphicPath(QStringLiteral("R1"), QStringLiteral("/move-to-layer")), QByteArray(R"({"layer": "Nowhere"})")).status, 404);
    // Plan is unlocked here: the lock on the destination alone is enough to refuse the move.
    notes->setLayerLock(true);
    EXPECT_EQ(request("POST", graphicPath(QStringLiteral("R1"), QStringLiteral("/move-to-layer")), QByteArray(R"({"layer": "Notes"})")).status, 423);

    // The members come back as a bare array in the group's own order, each with its index: R3 at
    // 0, R4 at 1.
    const test::CurlAnswer members = request("GET", graphicPath(QStringLiteral("G"), QStringLiteral("/graphics")));
    ASSERT_EQ(members.status, 200) << members.body.constData();
    const QJsonArray list = QJsonDocument::fromJson(members.body).array();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).toObject().value(QStringLiteral("graphicUUID")).toString(), QStringLiteral("R3"));
    EXPECT_EQ(list.at(1).toObject().value(QStringLiteral("index")).toInt(), 1);
    // A graphic that exists but is not a group gets the same 404 and message as a group that
    // cannot be found.
    const test::CurlAnswer notGroup = request("GET", graphicPath(QStringLiteral("R1"), QStringLiteral("/graphics")));
    EXPECT_EQ(notGroup.status, 404);
    EXPECT_TRUE(notGroup.body.contains("Group not found, or graphic is not a group"));
}

// Sends refused requests to many routes and compares the drawing only once, after the last one.
// Nothing resets the drawing between rows, so a change made by any of them would still show at the
// end. A new row must be refused too, or the final checks fail.
TEST_F(ApiArrange, badBodiesAreRefusedAndChangeNothing)
{
    struct Case {
        const char *method;
        QString path;
        const char *body;
    };
    const QString r1 = QStringLiteral("R1");
    // Some rows are broken JSON or hold the wrong type, others are well formed but impossible: R1
    // listed twice, R5 from another layer, R3 from inside a group, or 1e999, which exceeds the
    // range of a double.
    const Case cases[] = {
        {"PATCH", layerPath(kArrangePlan), "{\"layerState\": 3}"},
        {"PATCH", layerPath(kArrangePlan), "not json"},
        {"POST", drawingPath(QStringLiteral("/layers")), "[]"},
        {"POST", layerPath(kArrangePlan, QStringLiteral("/order")), "{\"to\": 1}"},
        {"PATCH", drawingPath(), "{\"layerConfiguration\": 7}"},
        {"PATCH", drawingPath(), "{}"},
        {"PATCH", graphicPath(r1, QStringLiteral("/lock")), "{\"deleteLock\": \"true\"}"},
        {"PATCH", graphicPath(r1, QStringLiteral("/name")), "{\"name\": null}"},
        {"PATCH", graphicPath(r1, QStringLiteral("/name")), ""},
        {"POST", graphicPath(r1, QStringLiteral("/order")), "{\"to\": \"top\"}"},
        {"POST", graphicPath(r1, QStringLiteral("/move-to-layer")), "{\"layer\": \"\"}"},
        {"POST", graphicPath(r1, QStringLiteral("/move-to-layer")), "{\"layer\": \"Notes\", \"index\": 1e999}"},
        {"POST", layerPath(kArrangePlan, QStringLiteral("/groups")), "{\"graphics\": [\"R1\"]}"},
        {"POST", layerPath(kArrangePlan, QStringLiteral("/groups")), "{\"graphics\": [\"R1\", \"R1\"]}"},
        {"POST", layerPath(kArrangePlan, QStringLiteral("/groups")), "{\"graphics\": [\"R1\", \"R5\"]}"},
        {"POST", layerPath(kArrangePlan, QStringLiteral("/combine")), "{\"operation\": \"xor\", \"graphics\": [\"R1\", \"R2\"]}"},
        {"POST", layerPath(kArrangePlan, QStringLiteral("/combine")), "{\"operation\": \"union\", \"graphics\": [\"R1\", \"R1\"]}"},
        {"POST", layerPath(kArrangePlan, QStringLiteral("/combine")), "{\"operation\": \"union\", \"graphics\": [\"R1\", \"R3\"]}"},
        {"POST", graphicPath(r1, QStringLiteral("/ungroup")), ""},
        {"POST", graphicPath(QStringLiteral("G/graphics/R3"), QStringLiteral("/ungroup")), ""},
        {"POST", graphicPath(r1, QStringLiteral("/flip")), "{\"axis\": \"diagonal\"}"},
        {"POST", graphicPath(QStringLiteral("G/graphics/R3"), QStringLiteral("/duplicate")), ""},
    };
    const QStringList before = planUUIDs();
    for (const Case &row : cases) {
        // Rows with "" send a body of length zero, since QByteArray("") is not null and request()
        // passes it on.
        const test::CurlAnswer answer = request(row.method, row.path, QByteArray(row.body));
        // Any status from 400 to 499 will do, as the exact code of a route is checked in its own
        // test. A 5xx would mean that the server failed on the body instead of refusing it.
        EXPECT_GE(answer.status, 400) << row.method << " " << row.path.toStdString() << " " << row.body;
        EXPECT_LT(answer.status, 500) << row.method << " " << row.path.toStdString() << " " << row.body << " "
                                      << answer.body.constData();
        EXPECT_TRUE(answer.body.contains("\"error\"")) << row.body;
    }
    EXPECT_EQ(planUUIDs(), before);
    EXPECT_EQ(layerNames(), (QStringList{QStringLiteral("Plan"), QStringLiteral("Notes")}));
    EXPECT_FALSE(document->undoManager().canUndo()) << "a refused request registered a step";
}

// A text area "T" holding "Hello world" in one run, and a path "P" whose annotation reads "Note".
class ApiTextRuns : public ApiArrange {
protected:
    // Extends the drawing the base class built, so the base SetUp() must run first: it creates
    // Plan and the undo manager used below. The server is already running by then, but no request
    // has been sent.
    void SetUp() override
    {
        ApiArrange::SetUp();
        // Undo registration is off while the text and the path are built, and the history is
        // emptied at the end as well, so the tests start with nothing to undo. The call that
        // enables it again must stay paired with this one, or later changes would register no
        // steps.
        document->undoManager().disableUndoRegistration();
        area = std::make_shared<CLVTextArea>();
        // The bounds are given directly and marked as valid, so the text area has a known size
        // before it receives its text.
        area->setHiddenBounds({{0, 100}, {200, 40}});
        area->setHiddenBoundsValid(true);
        area->setGraphicUUID(QStringLiteral("T"));
        plan->addGraphic(area);
        area->setClvAttributedContents(plainText(QStringLiteral("Hello world")));
        path = std::make_shared<CLVBezier>();
        path->bezPath().moveTo({0, 0});
        path->bezPath().lineTo({100, 0});
        path->setGraphicUUID(QStringLiteral("P"));
        plan->addGraphic(path);
        // The annotation starts out visible and with text. The annotation test needs both, because
        // it checks that emptying the text changes the show mode to "Hide".
        path->setAnnotation(std::make_unique<CLVAnnotation>());
        path->annotation()->setAnnotateText(plainText(QStringLiteral("Note")));
        path->annotation()->setAnnotationShowMode(kAnnotationShowShow);
        document->undoManager().enableUndoRegistration();
        document->undoManager().removeAllActions();
    }
    // Wraps a string in one run that covers it completely: "Hello world" gives a run at 0 with
    // length 11. Later run counts depend on starting from a single run. It is static so that the
    // typing controller, which has no fixture object, can call it too.
    static AttributedText plainText(const QString &plain)
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        QFont font(QStringLiteral("Sans"));
        font.setPointSizeF(12);
        attributes->font = font;
        return AttributedText{plain, {TextRun{0, plain.size(), attributes}}};
    }
    // Fetches the runs exactly as the server writes them, ready to be sent back in a PUT. A failed
    // request gives an empty array, so an expected count also catches errors.
    QJsonArray runsOf(const QString &uuid)
    {
        const test::CurlAnswer answer = request("GET", graphicPath(uuid, QStringLiteral("/text/runs")));
        return object(answer).value(QStringLiteral("runs")).toArray();
    }

    std::shared_ptr<CLVTextArea> area;
    std::shared_ptr<CLVBezier> path;
};

// First shows that refused operations leave the single run alone, then splits it, writes it back,
// replaces it and undoes that, and at the end checks which locks count.
TEST_F(ApiTextRuns, operationsChangeRunsAndRefusalsChangeNothing)
{
    const QJsonObject read = object(request("GET", graphicPath(QStringLiteral("T"), QStringLiteral("/text/runs"))));
    EXPECT_EQ(read.value(QStringLiteral("textTarget")).toString(), QStringLiteral("text"));
    EXPECT_EQ(read.value(QStringLiteral("charCount")).toInt(), 11);
    ASSERT_EQ(read.value(QStringLiteral("runs")).toArray().size(), 1);
    // R1 is a rectangle with neither text nor annotation, so there are no runs to answer with.
    EXPECT_EQ(request("GET", graphicPath(QStringLiteral("R1"), QStringLiteral("/text/runs"))).status, 422);

    struct Case {
        const char *body;
        int status;
    };
    // 400 marks an operation that is malformed, 422 one that is well formed but does not fit this
    // text. The range at 8 with length 4 would end at 12, one past the 11 characters, and "moon"
    // does not occur. Occurrence 0 is malformed, although "o" is in the text.
    const Case refused[] = {
        {R"({"operations": []})", 400},
        {R"({"operations": [{"all": true}]})", 400},
        {R"({"operations": [{"all": true, "set": {"fontSize": -1}}]})", 400},
        {R"({"operations": [{"all": true, "set": {"sparkle": 1}}]})", 400},
        {R"({"operations": [{"range": {"location": 8, "length": 4}, "set": {"bold": true}}]})", 422},
        {R"({"operations": [{"match": "moon", "set": {"bold": true}}]})", 422},
        {R"({"operations": [{"match": "o", "occurrence": 0, "set": {"bold": true}}]})", 400},
        {R"({"operations": [{"all": true, "clear": ["nothing"]}]})", 400},
        // A run always has its font, size, traits and alignment: they are set, never cleared.
        {R"({"operations": [{"all": true, "clear": ["fontSize"]}]})", 400},
        {R"({"operations": [{"all": true, "clear": ["bold"]}]})", 400},
        {R"({"operations": [{"all": true, "clear": ["alignment"]}]})", 400},
        {R"({"operations": [{"all": true, "set": {"alignment": "middle"}}]})", 400},
    };
    for (const Case &row : refused) {
        const test::CurlAnswer answer = request("PATCH", graphicPath(QStringLiteral("T"), QStringLiteral("/text/attributes")), QByteArray(row.body));
        EXPECT_EQ(answer.status, row.status) << row.body << " " << answer.body.constData();
    }
    // The search runs over the raw bytes of the answer, where the quotes inside the JSON string
    // are still escaped. That is why the expected text contains backslashes.
    EXPECT_TRUE(request("PATCH", graphicPath(QStringLiteral("T"), QStringLiteral("/text/attributes")),
                        QByteArray(R"({"operations": [{"all": true, "set": {"alignment": "middle"}}]})"))
                    .body.contains(R"(\"alignment\" must be left, center, right, justified, or natural)"));
    EXPECT_EQ(runsOf(QStringLiteral("T")).size(), 1);
    EXPECT_FALSE(document->undoManager().canUndo());

    // "world" starts at 6 and has 5 characters, so the single run splits into 0 to 6 and 6 to 11.
    // Only the second part takes the new attributes.
    const test::CurlAnswer bold = request("PATCH", graphicPath(QStringLiteral("T"), QStringLiteral("/text/attributes")),
                                          QByteArray(R"({"operations": [{"match": "world", "set": {"bold": true, "color": "#FF0000"}}]})"));
    ASSERT_EQ(bold.status, 200) << bold.body.constData();
    const QJsonArray runs = object(bold).value(QStringLiteral("runs")).toArray();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(1).toObject().value(QStringLiteral("range")).toObject().value(QStringLiteral("location")).toInt(), 6);
    EXPECT_TRUE(runs.at(1).toObject().value(QStringLiteral("attributes")).toObject().value(QStringLiteral("bold")).toBool());
    EXPECT_EQ(runs.at(1).toObject().value(QStringLiteral("attributes")).toObject().value(QStringLiteral("color")).toString(), QStringLiteral("#FF0000"));
    EXPECT_TRUE(object(bold).value(QStringLiteral("layout")).toObject().contains(QStringLiteral("fits")));
    EXPECT_EQ(undoName(), QStringLiteral("Text Attributes"));

    // The runs GET answered, written back: the same text and runs, one more step.
    QJsonObject put;
    // What GET answers has to be valid input for PUT. The body holds no separate "text", so the
    // server must rebuild "Hello world" from the runs alone, and the split and its attributes must
    // come back unchanged.
    put.insert(QStringLiteral("runs"), runsOf(QStringLiteral("T")));
    const test::CurlAnswer rewritten =
        request("PUT", graphicPath(QStringLiteral("T"), QStringLiteral("/text/runs")), QJsonDocument(put).toJson());
    ASSERT_EQ(rewritten.status, 200) << rewritten.body.constData();
    EXPECT_EQ(object(rewritten).value(QStringLiteral("text")).toString(), QStringLiteral("Hello world"));
    EXPECT_EQ(object(rewritten).value(QStringLiteral("runs")).toArray(), runs);

    // With an empty list of runs the plain "text" is used, and the server makes one run for it.
    // Replacing the text is one step, so a single undo brings back "Hello world".
    const test::CurlAnswer fresh = request("PUT", graphicPath(QStringLiteral("T"), QStringLiteral("/text/runs")),
                                           QByteArray(R"({"runs": [], "text": "Goodbye"})"));
    ASSERT_EQ(fresh.status, 200) << fresh.body.constData();
    EXPECT_EQ(area->clvContents(), QStringLiteral("Goodbye"));
    EXPECT_EQ(object(fresh).value(QStringLiteral("runs")).toArray().size(), 1);
    ASSERT_EQ(request("POST", drawingPath(QStringLiteral("/undo"))).status, 200);
    EXPECT_EQ(area->clvContents(), QStringLiteral("Hello world"));

    // The layer's lock does block text changes, in contrast to the graphic's own move and delete
    // locks tried next.
    plan->setLayerLock(true);
    EXPECT_EQ(request("PUT", graphicPath(QStringLiteral("T"), QStringLiteral("/text/runs")), QByteArray(R"({"runs": []})")).status, 423);
    // The graphic's own locks never block text changes.
    plan->setLayerLock(false);
    auto lock = std::make_shared<CLVMutableLock>();
    lock->setMoveLock(true);
    lock->setDeleteLock(true);
    area->setCLVLock(std::make_shared<const CLVLock>(*lock));
    EXPECT_EQ(request("PUT", graphicPath(QStringLiteral("T"), QStringLiteral("/text/runs")), QByteArray(R"({"runs": []})")).status, 200);
}

// Follows a shadow through the JSON, the model and back, including the defaults for missing parts
// and the change of sign for y.
TEST_F(ApiTextRuns, shadowsAreSetReadBackAndCleared)
{
    struct Case {
        const char *set;
        int status;
    };
    // An offset must be an object with both x and y as numbers: an array, a missing y or a quoted
    // "1" is refused, not filled in. An empty shadow object, by contrast, is accepted further
    // down.
    const Case refused[] = {
        {R"("shadow": 5)", 400},
        {R"("shadow": {"offset": [1, 2]})", 400},
        {R"("shadow": {"offset": {"x": 1}})", 400},
        {R"("shadow": {"offset": {"x": "1", "y": 2}})", 400},
        {R"("shadow": {"color": "green"})", 400},
        {R"("shadow": {"color": 3})", 400},
    };
    for (const Case &row : refused) {
        // Each row holds only the content of "set". The tail closes, in this order, the set, the
        // operation, the list and the body.
        const QByteArray body = QByteArray(R"({"operations": [{"all": true, "set": {)") + row.set + "}}]}";
        const test::CurlAnswer answer = request("PATCH", graphicPath(QStringLiteral("T"), QStringLiteral("/text/attributes")), body);
        EXPECT_EQ(answer.status, row.status) << row.set << " " << answer.body.constData();
    }
    EXPECT_FALSE(document->undoManager().canUndo());

    // Two operations in one request, applied to separate parts of the text: "world" at 6 to 11 and
    // the range 3 to 5. The boundaries at 3, 5 and 6 cut the text into four runs, so index 3 is
    // "world", index 1 the range with the empty shadow, and the other two have no shadow.
    const test::CurlAnswer set = request(
        "PATCH", graphicPath(QStringLiteral("T"), QStringLiteral("/text/attributes")),
        QByteArray(R"({"operations": [{"match": "world", "set": {"shadow": {"offset": {"x": 3, "y": -4}, "blur": 5, "color": "#00FF00"}}},)"
                   R"( {"range": {"location": 3, "length": 2}, "set": {"shadow": {}}}]})"));
    ASSERT_EQ(set.status, 200) << set.body.constData();
    const QJsonArray runs = object(set).value(QStringLiteral("runs")).toArray();
    ASSERT_EQ(runs.size(), 4);
    const QJsonObject given = runs.at(3).toObject().value(QStringLiteral("attributes")).toObject().value(QStringLiteral("shadow")).toObject();
    EXPECT_EQ(given.value(QStringLiteral("offset")).toObject(), (QJsonObject{{QStringLiteral("x"), 3}, {QStringLiteral("y"), -4}}));
    EXPECT_EQ(given.value(QStringLiteral("blur")).toDouble(), 5);
    EXPECT_EQ(given.value(QStringLiteral("color")).toString(), QStringLiteral("#00FF00"));
    // An empty shadow object means a shadow with default values, not the absence of one: offset 2
    // and -2, blur 2, black.
    const QJsonObject defaults = runs.at(1).toObject().value(QStringLiteral("attributes")).toObject().value(QStringLiteral("shadow")).toObject();
    EXPECT_EQ(defaults.value(QStringLiteral("offset")).toObject(), (QJsonObject{{QStringLiteral("x"), 2}, {QStringLiteral("y"), -2}}));
    EXPECT_EQ(defaults.value(QStringLiteral("blur")).toDouble(), 2);
    EXPECT_EQ(defaults.value(QStringLiteral("color")).toString(), QStringLiteral("#000000"));
    // A negative y falls below the text: the drawn shift points down the page.
    const TextRun &world = area->clvAttributedContents().runs.back();
    // Stops here if a pointer is missing, because the next two lines dereference them.
    ASSERT_TRUE(world.attributes && world.attributes->shadow && world.attributes->shadow->shadowOn());
    EXPECT_NEAR(world.attributes->shadow->shadowShift().x, 3, 1e-9);
    // The y of -4 from the request is 4 in the model, while x keeps its sign.
    EXPECT_NEAR(world.attributes->shadow->shadowShift().y, 4, 1e-9);

    // The runs GET answered, written back, keep their shadows (the first character has none, so
    // the runs without one stay without).
    QJsonObject put;
    put.insert(QStringLiteral("runs"), runsOf(QStringLiteral("T")));
    const test::CurlAnswer rewritten =
        request("PUT", graphicPath(QStringLiteral("T"), QStringLiteral("/text/runs")), QJsonDocument(put).toJson());
    ASSERT_EQ(rewritten.status, 200) << rewritten.body.constData();
    EXPECT_EQ(object(rewritten).value(QStringLiteral("runs")).toArray(), runs);

    // The shadows were the only difference between the runs. Once they are cleared, the four runs
    // join into one again, and the "shadow" key is left out of the answer altogether.
    const test::CurlAnswer cleared = request("PATCH", graphicPath(QStringLiteral("T"), QStringLiteral("/text/attributes")),
                                             QByteArray(R"({"operations": [{"all": true, "clear": ["shadow"]}]})"));
    ASSERT_EQ(cleared.status, 200) << cleared.body.constData();
    ASSERT_EQ(object(cleared).value(QStringLiteral("runs")).toArray().size(), 1);
    EXPECT_FALSE(object(cleared).value(QStringLiteral("runs")).toArray().at(0).toObject().value(QStringLiteral("attributes")).toObject().contains(
        QStringLiteral("shadow")));
}

// The in-place editor holds typing until it ends: the route ends it before reading the text.
TEST_F(ApiTextRuns, textBeingTypedIsKeptBeforeTheRunsChange)
{
    // Stands in for the editor: the text counts as typed but reaches the text area only when
    // endEditing() is called. If the route looked for "typed" before ending the editing, it would
    // search "Hello world" and find nothing.
    struct TypingController : test::FakeDocumentController {
        using test::FakeDocumentController::FakeDocumentController;
        void endEditing() override
        {
            if (typedInto)
                typedInto->setClvAttributedContents(plainText(QStringLiteral("Hello typed world")));
            // Writes the pending text once only. A second call to endEditing() must not overwrite
            // the runs the request has changed in the meantime.
            typedInto = nullptr;
        }
        CLVTextArea *typedInto = nullptr;
    };
    TypingController typing(document.get(), nullptr);
    typing.typedInto = area.get();
    // The document holds a plain pointer to an object on this test's stack. It is taken away again
    // before the first ASSERT, since a failed ASSERT returns at once and would leave the document
    // pointing at a destroyed controller.
    document->setGraphicController(&typing);
    const test::CurlAnswer bold = request("PATCH", graphicPath(QStringLiteral("T"), QStringLiteral("/text/attributes")),
                                          QByteArray(R"({"operations": [{"match": "typed", "set": {"bold": true}}]})"));
    document->setGraphicController(nullptr);
    ASSERT_EQ(bold.status, 200) << bold.body.constData();
    EXPECT_EQ(area->clvContents(), QStringLiteral("Hello typed world"));
    // "typed" lies at 6 to 11 of the 17 characters, which leaves a run before it, the bold one,
    // and a run after it.
    EXPECT_EQ(object(bold).value(QStringLiteral("runs")).toArray().size(), 3);
}

// The same run routes work on a path, where they act on the annotation's text; "textTarget" tells
// a client which of the two it is getting.
TEST_F(ApiTextRuns, annotationsAreReadAndRewritten)
{
    const QJsonObject runs = object(request("GET", graphicPath(QStringLiteral("P"), QStringLiteral("/text/runs"))));
    EXPECT_EQ(runs.value(QStringLiteral("textTarget")).toString(), QStringLiteral("annotation"));
    EXPECT_EQ(runs.value(QStringLiteral("text")).toString(), QStringLiteral("Note"));

    const QJsonObject read = object(request("GET", graphicPath(QStringLiteral("P"), QStringLiteral("/annotation"))));
    EXPECT_TRUE(read.value(QStringLiteral("hasAnnotation")).toBool());
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("P"), QStringLiteral("/annotation/text")), QByteArray(R"({"text": 5})")).status, 400);
    // T is a text area, whose text belongs to the graphic itself, so the annotation route refuses
    // it with 422 even though the body is valid.
    EXPECT_EQ(request("PATCH", graphicPath(QStringLiteral("T"), QStringLiteral("/annotation/text")), QByteArray(R"({"text": "x"})")).status, 422);
    EXPECT_FALSE(document->undoManager().canUndo());

    const test::CurlAnswer renamed = request("PATCH", graphicPath(QStringLiteral("P"), QStringLiteral("/annotation/text")), QByteArray(R"({"text": "Wall A"})"));
    ASSERT_EQ(renamed.status, 200) << renamed.body.constData();
    EXPECT_EQ(object(renamed).value(QStringLiteral("text")).toString(), QStringLiteral("Wall A"));
    EXPECT_EQ(undoName(), QStringLiteral("Set Annotation Text"));
    // In "Wall A" the "A" is the one character at 5, so the text splits into 0 to 5 and 5 to 6.
    // The answer has no "layout" part here, unlike the answer for a text area.
    const test::CurlAnswer italic = request("PATCH", graphicPath(QStringLiteral("P"), QStringLiteral("/text/attributes")),
                                            QByteArray(R"({"operations": [{"range": {"location": 5, "length": 1}, "set": {"italic": true}}]})"));
    ASSERT_EQ(italic.status, 200) << italic.body.constData();
    EXPECT_EQ(object(italic).value(QStringLiteral("runs")).toArray().size(), 2);
    EXPECT_FALSE(object(italic).contains(QStringLiteral("layout")));

    // An empty string is a valid text and empties the annotation; it is not refused like the
    // number 5 above.
    const test::CurlAnswer emptied = request("PATCH", graphicPath(QStringLiteral("P"), QStringLiteral("/annotation/text")), QByteArray(R"({"text": ""})"));
    ASSERT_EQ(emptied.status, 200) << emptied.body.constData();
    EXPECT_EQ(object(emptied).value(QStringLiteral("text")).toString(), QString());
    // As in the Annotation palette: no text hides the annotation, text given to it again shows it,
    // and undo takes both back.
    EXPECT_EQ(object(emptied).value(QStringLiteral("annotationShow")).toString(), QStringLiteral("Hide"));
    const test::CurlAnswer again = request("PATCH", graphicPath(QStringLiteral("P"), QStringLiteral("/annotation/text")), QByteArray(R"({"text": "Wall B"})"));
    ASSERT_EQ(again.status, 200) << again.body.constData();
    EXPECT_EQ(object(again).value(QStringLiteral("annotationShow")).toString(), QStringLiteral("Show"));
    // Undoes on the model directly, in a single step. Both the text and the show mode must return
    // to what they were before "Wall B", so the two changes have to share one step.
    ASSERT_TRUE(document->undoManager().undo());
    const QJsonObject undone = object(request("GET", graphicPath(QStringLiteral("P"), QStringLiteral("/annotation"))));
    EXPECT_EQ(undone.value(QStringLiteral("annotationShow")).toString(), QStringLiteral("Hide"));
    EXPECT_EQ(undone.value(QStringLiteral("text")).toString(), QString());
}

} // namespace
} // namespace velloran
