// The drawing routes through the real server, driven by curl against real documents shown in
// stand-in windows: the wire objects of drawings, layers and nested graphics, finding what a
// route names (UUIDs in any case, names exactly, hidden windows never), status, list, close,
// undo and redo, and every read-only resource of a drawing and its layers.
#include "ApiTestSupport.h"

#include "api/ApiLookup.h"
#include "api/ApiNames.h"
#include "api/ApiOpenSaveRoutes.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiRouter.h"
#include "api/ApiWireObjects.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVProperties.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/MainThreadGate.h"
#include "support/FakeViewHost.h"
#include "support/RecordingDocumentWindows.h"
#include "support/ScopedEnvironmentVariable.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran {
namespace {

// The same token is given to the server through the fixture's tokens and sent by request(), so the
// two must stay equal.
const QString kRoutesToken = QStringLiteral("fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210");
// This UUID and the layer's contain letters, so that lowering their case really changes the text
// and tests that matching ignores case.
const QString kRoutesDrawingUUID = QStringLiteral("ABCDEF01-2345-4678-89AB-CDEF01234567");
const QString kRoutesLayerUUID = QStringLiteral("1A2B3C4D-0000-4000-8000-00000000000A");

std::shared_ptr<CLVRectangle> namedRectangle(const QString &name, double x)
{
    // The rectangles share their size and differ in x. The bounds are invalidated after the
    // outline is set so that they follow the new rectangle; the height of 30 is checked on the
    // wire later.
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(x, 10, 20, 30));
    rectangle->invalidateBounds();
    // An empty name leaves the graphic with no name at all, so its wire object has no
    // "nameGraphic" key.
    if (!name.isEmpty())
        rectangle->setNameGraphic(name);
    return rectangle;
}

std::shared_ptr<CLVGroup> groupOf(std::vector<std::shared_ptr<CLVGraphic>> members)
{
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray(std::move(members));
    return group;
}

class ApiDrawings : public ::testing::Test {
protected:
    // The drawing is complete and its window shown before the server starts, so the first request
    // finds it ready. A fatal failure in here keeps the test body from running, so tests can use
    // the server without checking it.
    void SetUp() override
    {
        // Layer 0: "Box" on top, a group three deep holding another "Box", then an unnamed
        // rectangle. None has a UUID yet.
        document = std::make_shared<CLVDocument>();
        document->setDocumentUUID(kRoutesDrawingUUID);
        layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Plan"));
        layer->setLayerUUID(kRoutesLayerUUID);
        // The layer was built by hand and not read from a file, so it is marked as loaded here.
        layer->setLayerLoaded(true);
        document->addLayer(layer);
        layer->addGraphic(namedRectangle(QStringLiteral("Box"), 0));
        // Kept in a member because tests compare this nested graphic by pointer and by UUID.
        innerBox = namedRectangle(QStringLiteral("Box"), 50);
        // Group holds group holds group, and the innermost holds the unnamed rectangle at index 0
        // and the inner Box at index 1. The path to that Box is therefore four graphics long:
        // three groups and itself.
        layer->addGraphic(groupOf({groupOf({groupOf({namedRectangle(QString(), 40), innerBox})})}));
        layer->addGraphic(namedRectangle(QString(), 90));
        // Building the drawing may leave steps in the history. Clearing it lets tests expect that
        // there is nothing to undo until they make a change themselves.
        document->undoManager().removeAllActions();
        documents.addDocument(document);
        // The routes find a drawing through its window, so adding it to the documents alone would
        // not make it reachable.
        windows.showDocumentWindow(document);

        ApiRouter router;
        router.addTableRoutes();
        ApiContext context;
        context.settings = [this] { return tokens.settings(); };
        context.wireLog = &log;
        context.documents = &documents;
        context.readinessRounds = 25;
        // The router and the context are moved into the server. The context holds plain pointers
        // to the log and the documents, which have to outlive the server.
        server = std::make_unique<ApiHttpServer>(std::move(router), std::move(context));
        ApiServerError error;
        ASSERT_TRUE(server->start(ApiServerOptions{}, &error)) << error.description.toStdString();
    }

    // Sends one authorised request with curl to whatever port the server reports, and gives back
    // the status and the body. The path must already carry its query and any escaping.
    test::CurlAnswer request(const char *method, const QString &path, const QByteArray &body = {})
    {
        QStringList arguments{QStringLiteral("-X"), QLatin1String(method),
                              QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(path),
                              QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + kRoutesToken};
        // A null body sends no data at all, while an empty one that is not null is still sent as
        // data. QByteArray() is the first kind and QByteArray("") the second. The body goes
        // through standard input, so it needs no quoting.
        if (!body.isNull())
            arguments += {QStringLiteral("--data-binary"), QStringLiteral("@-")};
        return test::runCurl(arguments, body);
    }
    // A body that is not a JSON object gives an empty object, and the lookups then give empty
    // values. That is why tests check the status before they read fields.
    static QJsonObject object(const test::CurlAnswer &answer) { return QJsonDocument::fromJson(answer.body).object(); }
    static QJsonArray array(const test::CurlAnswer &answer) { return QJsonDocument::fromJson(answer.body).array(); }
    QString drawingPath(const QString &rest = QString()) const { return QStringLiteral("/v1/drawings/") + kRoutesDrawingUUID + rest; }
    QString layerPath(const QString &rest = QString()) const { return drawingPath(QStringLiteral("/layers/") + kRoutesLayerUUID + rest); }

    test::MemoryTokens tokens{kRoutesToken};
    QTemporaryDir folder;
    // The log is written inside the temporary folder, so the folder has to be declared before it.
    ApiWireLog log{folder.filePath(QStringLiteral("wire.log"))};
    CLVAppDocController documents;
    test::RecordingDocumentWindows windows{documents};
    std::shared_ptr<CLVDocument> document;
    std::shared_ptr<CLVLayer> layer;
    std::shared_ptr<CLVRectangle> innerBox;
    // Declared last so that it is destroyed first: the server stops while the documents, windows,
    // log and tokens it uses still exist. Members added later that the server uses belong above
    // this line.
    std::unique_ptr<ApiHttpServer> server;
};

TEST_F(ApiDrawings, statusNamesTheTransportAndPort)
{
    const test::CurlAnswer answer = request("GET", QStringLiteral("/status"));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    const QJsonObject status = object(answer);
    EXPECT_EQ(status.value(QStringLiteral("status")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(status.value(QStringLiteral("transport")).toString(), QStringLiteral("tcp"));
    EXPECT_EQ(status.value(QStringLiteral("port")).toInt(), 52737);
    EXPECT_FALSE(status.value(QStringLiteral("version")).toString().isEmpty());
    // The socket path is reported for the Unix transport, as the socket test below checks; over
    // TCP the key is absent and not empty.
    EXPECT_FALSE(status.contains(QStringLiteral("socket")));
}

TEST_F(ApiDrawings, layerGraphicsAreWireObjectsWhoseNewUUIDsLast)
{
    // The drawing's UUID in lower case finds it.
    const QString path = QStringLiteral("/v1/drawings/") + kRoutesDrawingUUID.toLower() + QStringLiteral("/layers/") + kRoutesLayerUUID.toLower()
                         + QStringLiteral("/graphics");
    // None of the graphics has a UUID when this request arrives, so the answer has to give them
    // out.
    const test::CurlAnswer first = request("GET", path);
    ASSERT_EQ(first.status, 200) << first.body.constData();
    const QJsonArray graphics = array(first);
    // The size is checked before the elements are read by index.
    ASSERT_EQ(graphics.size(), 3);
    const QJsonObject box = graphics.at(0).toObject();
    EXPECT_EQ(box.value(QStringLiteral("index")).toInt(), 0);
    EXPECT_EQ(box.value(QStringLiteral("type")).toString(), QStringLiteral("rectangle"));
    EXPECT_EQ(box.value(QStringLiteral("nameGraphic")).toString(), QStringLiteral("Box"));
    // The bounds come from the rectangle's own size of 20 x 30.
    EXPECT_EQ(box.value(QStringLiteral("hiddenBounds")).toObject().value(QStringLiteral("height")).toDouble(), 30);
    EXPECT_EQ(box.value(QStringLiteral("locks")).toObject().size(), 4);
    // The key belongs to groups, so a client can tell by its absence that a graphic has no
    // members.
    EXPECT_FALSE(box.contains(QStringLiteral("graphicsCount")));
    const QJsonObject group = graphics.at(1).toObject();
    EXPECT_EQ(group.value(QStringLiteral("type")).toString(), QStringLiteral("group"));
    EXPECT_EQ(group.value(QStringLiteral("graphicsCount")).toInt(), 1) << "direct members only";
    EXPECT_FALSE(graphics.at(2).toObject().contains(QStringLiteral("nameGraphic")));

    const QString given = box.value(QStringLiteral("graphicUUID")).toString();
    // New UUIDs are written in upper case. Their length of 36 is 32 digits and four hyphens.
    EXPECT_EQ(given, given.toUpper());
    EXPECT_EQ(given.size(), 36);
    EXPECT_EQ(layer->graphics().front()->graphicUUID().value_or(QString()), given) << "the UUID is kept in the model";
    // Asking again must give the same UUID; a client could not address a graphic if each request
    // made a new one.
    EXPECT_EQ(array(request("GET", path)).at(0).toObject().value(QStringLiteral("graphicUUID")).toString(), given);
}

TEST_F(ApiDrawings, graphicsByNameReachIntoGroupsWithTheirChains)
{
    const test::CurlAnswer answer = request("GET", drawingPath(QStringLiteral("/graphics?name=Box")));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    const QJsonObject found = object(answer);
    // The two are the top-level Box and the one three groups down, with the top-level one first.
    // That makes index 1 below the nested one.
    ASSERT_EQ(found.value(QStringLiteral("count")).toInt(), 2);
    const QJsonObject nested = found.value(QStringLiteral("graphics")).toArray().at(1).toObject();
    EXPECT_EQ(nested.value(QStringLiteral("index")).toInt(), 1) << "the index within its group";
    EXPECT_EQ(nested.value(QStringLiteral("layerUUID")).toString(), kRoutesLayerUUID);
    EXPECT_EQ(nested.value(QStringLiteral("layerName")).toString(), QStringLiteral("Plan"));
    const QJsonArray chain = nested.value(QStringLiteral("chain")).toArray();
    // The chain runs from the outermost group to the graphic itself, so it holds three groups and
    // the Box, and the last element is the graphic's own UUID.
    ASSERT_EQ(chain.size(), 4);
    EXPECT_EQ(chain.at(3).toString(), innerBox->graphicUUID().value_or(QString()));

    // Names are matched with their case; no name is a 400.
    EXPECT_EQ(object(request("GET", drawingPath(QStringLiteral("/graphics?name=box")))).value(QStringLiteral("count")).toInt(), 0);
    // Leaving the name out is a bad request, while a name that matches nothing is a success with a
    // count of 0.
    EXPECT_EQ(request("GET", drawingPath(QStringLiteral("/graphics"))).status, 400);
}

TEST_F(ApiDrawings, chainsResolveAsTheirSegmentsSay)
{
    ApiContext context;
    context.documents = &documents;
    CLVGraphic &group1 = *layer->graphics()[1];
    // Making the wire object also gives the graphic its UUID. The calls below whose result is
    // dropped are made for that effect alone; the rows need those UUIDs to build their chains.
    const PlistDictionary top = apiGraphicDict(group1, 1);
    // These pointers do not own anything. They stay valid because the layer and the groups hold
    // their members for the whole test.
    auto *group2 = dynamic_cast<CLVGroup &>(group1).groupArray()[0].get();
    auto *group3 = dynamic_cast<CLVGroup *>(group2)->groupArray()[0].get();
    (void)apiGraphicDict(*group2, 0);
    (void)apiGraphicDict(*group3, 0);
    (void)apiGraphicDict(*innerBox, 1);
    (void)apiGraphicDict(*layer->graphics()[2], 2);

    // A row with a null graphic expects a refusal, and its index is not looked at.
    struct Row {
        const char *name;
        QString drawing;
        QStringList chain;
        int status;
        const CLVGraphic *graphic;
        std::int64_t index;
    };
    const QString g1 = group1.graphicUUID()->toLower();
    // A name segment searches one level: given first, it sees the top-level Box, and after three
    // group UUIDs it sees the inner one. In the row through a plain shape the first segment is
    // found, but a rectangle has no members, so the next segment has nowhere to look.
    const Row rows[] = {
        {"one top-level Box, others deeper", kRoutesDrawingUUID, {QStringLiteral("name:Box")}, 0, layer->graphics()[0].get(), 0},
        {"name with another case", kRoutesDrawingUUID, {QStringLiteral("name:box")}, 404, nullptr, 0},
        {"bare prefix", kRoutesDrawingUUID, {QStringLiteral("name:")}, 404, nullptr, 0},
        {"lower-case UUIDs down three groups", kRoutesDrawingUUID.toLower(),
         {g1, group2->graphicUUID()->toLower(), group3->graphicUUID()->toLower(), QStringLiteral("name:Box")}, 0, innerBox.get(), 1},
        {"through a plain shape", kRoutesDrawingUUID, {*layer->graphics()[2]->graphicUUID(), g1}, 404, nullptr, 0},
        {"empty chain", kRoutesDrawingUUID, {}, 404, nullptr, 0},
        {"unknown drawing", QStringLiteral("nope"), {g1}, 404, nullptr, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ApiOutcome outcome;
        const std::optional<ApiGraphicHit> hit = apiResolveGraphic(context, row.drawing, kRoutesLayerUUID, row.chain, outcome);
        // Success leaves the outcome's status at 0; a refusal puts the HTTP status there and gives
        // no hit.
        EXPECT_EQ(outcome.status, row.status) << outcome.message.toStdString();
        if (row.graphic) {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->graphic, row.graphic);
            EXPECT_EQ(hit->index, row.index);
            // The hit names the layer that holds the chain, also when the graphic itself sits deep
            // inside groups.
            EXPECT_EQ(hit->layer, layer.get());
        } else {
            EXPECT_FALSE(hit);
        }
    }
    EXPECT_EQ(top.value(QStringLiteral("graphicsCount")).toInteger(), 1);

    // A second top-level Box makes the name ambiguous; a Box in another layer would not.
    layer->addGraphic(namedRectangle(QStringLiteral("Box"), 200));
    ApiOutcome outcome;
    // The same chain found its graphic in the first row above. The added rectangle makes two
    // matches at one level, and picking either could change the wrong one, so the answer is a
    // conflict and not the first match.
    EXPECT_FALSE(apiResolveGraphic(context, kRoutesDrawingUUID, kRoutesLayerUUID, {QStringLiteral("name:Box")}, outcome));
    EXPECT_EQ(outcome.status, 409);
    EXPECT_EQ(outcome.message, QStringLiteral("More than one graphic has that name; address it by UUID"));
}

TEST_F(ApiDrawings, minimisedOrHiddenDrawingsAreNotFound)
{
    windows.minimised.push_back(document.get());
    const test::CurlAnswer missing = request("GET", drawingPath());
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body.contains("Drawing not found")) << "the plain error page";
    // The list leaves the drawing out as well, so a client is not offered a UUID that the other
    // routes would refuse.
    EXPECT_TRUE(object(request("GET", QStringLiteral("/v1/drawings"))).value(QStringLiteral("drawings")).toArray().isEmpty());
    windows.minimised.clear();
    // Taking the drawing off the list is enough to make it reachable again under the same UUID.
    EXPECT_EQ(request("GET", drawingPath()).status, 200);
}

TEST_F(ApiDrawings, listingGivesAUUIDOnceAndLeavesTheDrawingUnchanged)
{
    // This document gets no UUID here, so the listing has to give it one.
    auto untitled = std::make_shared<CLVDocument>();
    untitled->addLayer(std::make_shared<CLVLayer>());
    untitled->markDocumentSaved(); // unchanged, as a new window's drawing starts
    documents.addDocument(untitled);
    windows.showDocumentWindow(untitled);
    const QJsonArray first = object(request("GET", QStringLiteral("/v1/drawings"))).value(QStringLiteral("drawings")).toArray();
    // The drawing from SetUp and the new one. The newest window is in front and is listed first.
    ASSERT_EQ(first.size(), 2);
    const QJsonObject front = first.at(0).toObject();
    // The model is read after the request, so equality shows that the listed UUID was also kept in
    // the document.
    EXPECT_EQ(front.value(QStringLiteral("uuid")).toString(), untitled->documentUUID().value_or(QString()));
    EXPECT_EQ(front.value(QStringLiteral("DocumentFileName")).toString(), QString()) << "never saved";
    EXPECT_TRUE(front.value(QStringLiteral("pageSize")).toObject().contains(QStringLiteral("width")));
    EXPECT_EQ(front.value(QStringLiteral("layerSelect")).toString(), QStringLiteral("active-only"));
    // The UUID is stored without marking the document as changed.
    EXPECT_FALSE(untitled->isDocumentEdited()) << "a client looking at a blank drawing does not make it ask to be saved";
    const QJsonArray second = object(request("GET", QStringLiteral("/v1/drawings"))).value(QStringLiteral("drawings")).toArray();
    EXPECT_EQ(second.at(0).toObject().value(QStringLiteral("uuid")).toString(), front.value(QStringLiteral("uuid")).toString());
}

TEST_F(ApiDrawings, undoAndRedoNameTheStepAndRefuseAnEmptyHistory)
{
    // SetUp emptied the history, so the first undo is refused before any change is made.
    EXPECT_EQ(request("POST", drawingPath(QStringLiteral("/undo"))).status, 422);
    // A change that registers its own inverse, as the model's setters do.
    int value = 0;
    // The setter registers a call to itself with the old value. When undo runs that call, the
    // setter registers again, and that second registration becomes the redo. The lambdas refer to
    // locals, which must live through the undo and redo requests below.
    std::function<void(int)> set = [&](int next) {
        const int old = value;
        document->undoManager().registerUndo(&value, [&set, old] { set(old); });
        value = next;
    };
    {
        // The group closes at the end of this block, which completes the step under its name. The
        // block must end before the requests, or the step would still be open when they arrive.
        ApiDiscreteUndoGroup group(*document, QStringLiteral("Add Shape"));
        set(5);
    }
    const QJsonObject state = object(request("GET", drawingPath(QStringLiteral("/undo"))));
    EXPECT_TRUE(state.value(QStringLiteral("canUndo")).toBool());
    EXPECT_EQ(state.value(QStringLiteral("undoActionName")).toString(), QStringLiteral("Add Shape"));

    const test::CurlAnswer undone = request("POST", drawingPath(QStringLiteral("/undo")));
    ASSERT_EQ(undone.status, 200) << undone.body.constData();
    EXPECT_EQ(object(undone).value(QStringLiteral("operation")).toString(), QStringLiteral("undo"));
    EXPECT_EQ(object(undone).value(QStringLiteral("actionName")).toString(), QStringLiteral("Add Shape"));
    // Traced: set(5) remembers 0, undo runs set(0) and remembers 5, and redo runs set(5) again.
    EXPECT_EQ(value, 0);
    const test::CurlAnswer nothing = request("POST", drawingPath(QStringLiteral("/undo")));
    EXPECT_EQ(nothing.status, 422);
    // Here the refusal is a JSON object with an "error" text, unlike the plain page given for a
    // drawing that is not found.
    EXPECT_EQ(object(nothing).value(QStringLiteral("error")).toString(), QStringLiteral("Nothing to undo"));
    const test::CurlAnswer redone = request("POST", drawingPath(QStringLiteral("/redo")));
    ASSERT_EQ(redone.status, 200) << redone.body.constData();
    EXPECT_EQ(object(redone).value(QStringLiteral("operation")).toString(), QStringLiteral("redo"));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(object(request("POST", drawingPath(QStringLiteral("/redo")))).value(QStringLiteral("error")).toString(),
              QStringLiteral("Nothing to redo"));
}

TEST_F(ApiDrawings, closeDropsTheDrawingAndAnswersItsLastObject)
{
    const test::CurlAnswer closed = request("DELETE", drawingPath());
    ASSERT_EQ(closed.status, 200) << closed.body.constData();
    // The object describes a drawing that is already closed when the client reads it, so it has to
    // be made before the document goes.
    EXPECT_EQ(object(closed).value(QStringLiteral("uuid")).toString(), kRoutesDrawingUUID);
    ASSERT_EQ(windows.closed.size(), 1u);
    // Closing twice is a 404, since the UUID no longer finds a window.
    EXPECT_EQ(request("DELETE", drawingPath()).status, 404);
    EXPECT_EQ(request("GET", drawingPath()).status, 404);
}

TEST_F(ApiDrawings, everyResourceRouteAnswersOnce)
{
    struct Row {
        QString path;
        const char *key; // a key the answer holds; none for an array
    };
    // These routes read and do not change the drawing, so they can share one fixture, and their
    // order in the table does not matter.
    const Row rows[] = {
        {drawingPath(), "DisplayName"},
        {drawingPath(QStringLiteral("/pages")), "pagesAcross"},
        {drawingPath(QStringLiteral("/pages/setup")), nullptr},
        {drawingPath(QStringLiteral("/pages/layout")), nullptr},
        {drawingPath(QStringLiteral("/grids")), "MajorGrid"},
        {drawingPath(QStringLiteral("/properties")), nullptr},
        {drawingPath(QStringLiteral("/viewport")), "zoom"},
        {drawingPath(QStringLiteral("/layer-configurations")), nullptr},
        {drawingPath(QStringLiteral("/layers")), nullptr},
        {layerPath(), "layerState"},
        {layerPath(QStringLiteral("/scale")), nullptr},
        {layerPath(QStringLiteral("/color-modification")), nullptr},
        {layerPath(QStringLiteral("/state")), nullptr},
        {layerPath(QStringLiteral("/graphics")), nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        const test::CurlAnswer answer = request("GET", row.path);
        ASSERT_EQ(answer.status, 200) << answer.body.constData();
        const QJsonDocument json = QJsonDocument::fromJson(answer.body);
        EXPECT_TRUE(json.isObject() || json.isArray());
        // For an answer that is an array the document's object is empty, so rows of that kind have
        // to keep a null key.
        if (row.key) {
            EXPECT_TRUE(json.object().contains(QLatin1String(row.key)));
        }
    }
    const QJsonObject layerObject = object(request("GET", layerPath()));
    EXPECT_EQ(layerObject.value(QStringLiteral("layerName")).toString(), QStringLiteral("Plan"));
    EXPECT_EQ(layerObject.value(QStringLiteral("graphicsCount")).toInt(), 3);
    // The drawing has its own scale route that goes through the active layer, so no layer UUID is
    // given.
    EXPECT_EQ(request("GET", drawingPath(QStringLiteral("/scale"))).status, 200) << "the active layer's scale";
    // No window configuration to give: the plain 404 page; a layer not in the drawing too.
    const test::CurlAnswer noWindow = request("GET", drawingPath(QStringLiteral("/window")));
    // The drawing exists here, but the missing window configuration gets the same page as an
    // unknown drawing. The status alone does not tell a client which of the two it was.
    EXPECT_EQ(noWindow.status, 404);
    EXPECT_TRUE(noWindow.body.contains("Drawing not found"));
    const test::CurlAnswer noLayer = request("GET", drawingPath(QStringLiteral("/layers/00000000-0000-0000-0000-000000000000")));
    EXPECT_EQ(noLayer.status, 404);
    EXPECT_TRUE(noLayer.body.contains("Layer not found"));
    // This call sends no Authorization header. The drawing exists, so the 401 comes from the
    // missing token alone.
    EXPECT_EQ(test::runCurl({QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(drawingPath())}).status, 401);
}

TEST_F(ApiDrawings, gridsAnswerWhatTheDrawingStoredOverTheFactoryPair)
{
    // Nothing about grids is stored in the drawing yet, so these are the factory values. Numbers
    // and flags travel as text, "72" and "YES", not as JSON numbers and booleans.
    const QJsonObject factory = object(request("GET", drawingPath(QStringLiteral("/grids"))));
    EXPECT_EQ(factory.value(QStringLiteral("SoftSnap")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(factory.value(QStringLiteral("MajorGrid")).toObject().value(QStringLiteral("GridSpacingX")).toString(), QStringLiteral("72"));
    EXPECT_EQ(factory.value(QStringLiteral("MinorGrid")).toObject().value(QStringLiteral("GridSpacingY")).toString(), QStringLiteral("18"));

    // An older file that stored only some keys: those win, the rest keep the factory values.
    PlistDictionary major;
    major.insert(QStringLiteral("ShowsGrid"), PlistValue::string(QStringLiteral("YES")));
    major.insert(QStringLiteral("GridSpacingX"), PlistValue::string(QStringLiteral("36")));
    PlistDictionary stored;
    stored.insert(QStringLiteral("MajorGrid"), major);
    stored.insert(QStringLiteral("SnapEnds"), PlistValue::string(QStringLiteral("YES")));
    // Written straight into the document's stored values, the way a drawing read from a file would
    // carry it.
    document->setStoredDocumentValue(QStringLiteral("CLVGrids"), PlistValue(stored));
    const QJsonObject grids = object(request("GET", drawingPath(QStringLiteral("/grids"))));
    const QJsonObject majorGrid = grids.value(QStringLiteral("MajorGrid")).toObject();
    EXPECT_EQ(majorGrid.value(QStringLiteral("ShowsGrid")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(majorGrid.value(QStringLiteral("GridSpacingX")).toString(), QStringLiteral("36"));
    // The two are merged key by key inside the nested grid as well. GridSpacingX is the stored 36,
    // while GridSpacingY, which was not stored, is still 72. Replacing the whole MajorGrid entry
    // would lose it and the colour.
    EXPECT_EQ(majorGrid.value(QStringLiteral("GridSpacingY")).toString(), QStringLiteral("72"));
    EXPECT_TRUE(majorGrid.contains(QStringLiteral("GridRGB")));
    EXPECT_EQ(grids.value(QStringLiteral("SnapEnds")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(grids.value(QStringLiteral("SoftSnap")).toString(), QStringLiteral("YES"));
}

TEST_F(ApiDrawings, theSameRoutesAnswerOverTheUnixSocket)
{
    QTemporaryDir runtime;
    // The variables are set before the second server is built, and the scoped objects keep the
    // change to this test. The runtime folder is temporary, so no real socket is touched.
    test::ScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path());
    test::ScopedEnvironmentVariable transport("CLV_API_TRANSPORT", QStringLiteral("unix"));
    const QString socket = runtime.path() + QStringLiteral("/api.sock");
    // A second server over the same documents and log; the fixture's TCP server goes on running
    // beside it. Each server needs a router of its own, because the router is moved into it.
    ApiRouter router;
    router.addTableRoutes();
    ApiContext context;
    context.settings = [this] { return tokens.settings(); };
    context.wireLog = &log;
    context.documents = &documents;
    ApiHttpServer unixServer(std::move(router), std::move(context));
    ApiServerError error;
    // The port is given as 0 and the socket path takes its place as the address to listen on.
    ASSERT_TRUE(unixServer.start(ApiServerOptions{0, socket}, &error)) << error.description.toStdString();
    const auto get = [&socket](const QString &path) {
        // Curl connects to the socket, so the host in the URL does not choose where the request
        // goes.
        return test::runCurl({QStringLiteral("--unix-socket"), socket, QStringLiteral("http://localhost") + path,
                              QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + kRoutesToken});
    };
    const QJsonObject status = object(get(QStringLiteral("/status")));
    EXPECT_EQ(status.value(QStringLiteral("transport")).toString(), QStringLiteral("unix"));
    EXPECT_TRUE(status.value(QStringLiteral("socket")).toString().endsWith(QStringLiteral("api.sock")));
    const test::CurlAnswer layers = get(drawingPath(QStringLiteral("/layers")));
    ASSERT_EQ(layers.status, 200) << layers.body.constData();
    EXPECT_TRUE(layers.body.contains(kRoutesLayerUUID.toUtf8()));
}

TEST_F(ApiDrawings, badPageSetupBodiesChangeNothing)
{
    // The raw bytes are kept, so the comparison at the end covers the whole page setup and not
    // just the fields a row names.
    const QByteArray before = request("GET", drawingPath(QStringLiteral("/pages"))).body;
    // A null message means that only the status is checked.
    struct Row {
        const char *body;
        int status;
        const char *message;
    };
    // The rows sit just outside the ranges or mix a good key with a bad one. 101 is one past 100,
    // 1440.5 is past 1440, and 9007199254740993 is more than a double can hold exactly. A mistake
    // in the body is a 400, while a well-formed paper name that is not known is a 422.
    const Row rows[] = {
        {"", 400, "Request body is empty; expected a JSON object of page setup fields"},
        {"[1]", 400, "Request body is not a JSON object"},
        {"{}", 400, nullptr},
        {"{\"pagesAcross\": 2, \"colour\": 1}", 400, "Unrecognized page setup key \"colour\""},
        {"{\"pagesAcross\": \"2\"}", 400, "\"pagesAcross\" must be a whole number, 1 to 100"},
        {"{\"pagesAcross\": 2.5}", 400, "\"pagesAcross\" must be a whole number, 1 to 100"},
        {"{\"pagesAcross\": 101}", 400, "\"pagesAcross\" must be a whole number, 1 to 100"},
        // An overflowing number is no JSON the reader takes.
        {"{\"pagesDown\": 1e400}", 400, "Request body is not a JSON object"},
        {"{\"pagesDown\": 9007199254740993}", 400, "\"pagesDown\" must be a whole number, 1 to 100"},
        {"{\"pagesDown\": {\"n\": 2}}", 400, "\"pagesDown\" must be a whole number, 1 to 100"},
        // A valid paper with a bad margin: nothing of either is applied.
        {"{\"paperSize\": {\"width\": 842, \"height\": 595}, \"margins\": {\"left\": 1440.5}}", 400,
         "Each margin must be a number of points, 0 to 1440"},
        {"{\"margins\": {\"left\": 10, \"middle\": 3}}", 400, "\"margins\" keys are left, right, top, bottom"},
        {"{\"margins\": 5}", 400, "\"margins\" must be an object with any of left, right, top, bottom"},
        {"{\"paperSize\": {\"width\": 0.5, \"height\": 100}}", 400, "\"paperSize\" width and height must be 1 to 14400 points"},
        {"{\"paperSize\": {\"width\": \"wide\", \"height\": 100}}", 400, "\"paperSize\" must be { \"width\": points, \"height\": points }"},
        {"{\"paperSize\": {\"width\": 100, \"height\": 100}, \"paperName\": \"A4\"}", 400, "Give \"paperName\" or \"paperSize\", not both"},
        {"{\"paperName\": \"\"}", 400, "\"paperName\" must be a non-empty string"},
        {"{\"orientation\": \"sideways\"}", 400, "\"orientation\" must be \"portrait\" or \"landscape\""},
        {"{\"numberAcrossFirst\": \"yes\"}", 400, "\"numberAcrossFirst\" must be true or false"},
        {"{\"paperName\": \"No Such Paper\"}", 422, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.body);
        // An empty row still sends a body, because QByteArray made from "" is empty but not null.
        const test::CurlAnswer answer = request("PATCH", drawingPath(QStringLiteral("/pages")), QByteArray(row.body));
        EXPECT_EQ(answer.status, row.status) << answer.body.constData();
        if (row.message) {
            EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QString::fromUtf8(row.message));
        }
    }
    // One comparison after the loop is enough: if any row had applied part of its body, the page
    // setup would differ here.
    EXPECT_EQ(request("GET", drawingPath(QStringLiteral("/pages"))).body, before);
    EXPECT_FALSE(document->undoManager().canUndo());
    const test::CurlAnswer unknownPaper =
        request("PATCH", drawingPath(QStringLiteral("/pages")), QByteArray("{\"paperName\": \"No Such Paper\"}"));
    // The refusal lists the names that would work, so a client can correct itself without a
    // further request.
    EXPECT_TRUE(object(unknownPaper).value(QStringLiteral("error")).toString().contains(QStringLiteral("Paper names: ")));
    // The body is valid, so the 404 comes from the unknown drawing.
    EXPECT_EQ(request("PATCH", QStringLiteral("/v1/drawings/00000000-0000-0000-0000-000000000000/pages"), QByteArray("{\"pagesAcross\": 2}")).status,
              404);
}

TEST_F(ApiDrawings, pageSetupIsOneUndoStep)
{
    const test::CurlAnswer across = request("PATCH", drawingPath(QStringLiteral("/pages")), QByteArray("{\"pagesAcross\": 2}"));
    ASSERT_EQ(across.status, 200) << across.body.constData();
    const QJsonObject pages = object(across);
    EXPECT_EQ(pages.value(QStringLiteral("pagesAcross")).toInt(), 2);
    const double pageWidth = pages.value(QStringLiteral("pageSize")).toObject().value(QStringLiteral("width")).toDouble();
    // Two pages across make the drawing twice as wide as one page. Both widths come from the same
    // answer, so the check does not depend on the paper.
    EXPECT_EQ(pages.value(QStringLiteral("drawingSize")).toObject().value(QStringLiteral("width")).toDouble(), 2 * pageWidth);
    EXPECT_EQ(document->pagesSpec().pagesAcross(), 2);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Page Setup"));
    EXPECT_TRUE(document->isDocumentEdited());
    ASSERT_EQ(request("POST", drawingPath(QStringLiteral("/undo"))).status, 200);
    // Undo goes back to one page, the number the drawing started with.
    EXPECT_EQ(document->pagesSpec().pagesAcross(), 1);
    EXPECT_FALSE(document->undoManager().canUndo()) << "the whole change was one step";
    ASSERT_EQ(request("POST", drawingPath(QStringLiteral("/redo"))).status, 200);
    EXPECT_EQ(document->pagesSpec().pagesAcross(), 2);

    // A custom paper wider than high turns landscape unless the body says otherwise; the edges
    // of each range are accepted.
    const QJsonObject wide = object(request("PATCH", drawingPath(QStringLiteral("/pages")),
                                            QByteArray("{\"paperSize\": {\"width\": 842, \"height\": 595}, \"pagesDown\": 100,"
                                                       " \"margins\": {\"left\": 1440, \"top\": 0}}")));
    // The width of 842 is more than the height of 595 and no orientation was sent, so landscape is
    // worked out from the paper. The 100 pages, the 1440 margin and the 0 margin below are the
    // ends of their ranges, which are allowed.
    EXPECT_EQ(wide.value(QStringLiteral("orientation")).toString(), QStringLiteral("landscape"));
    EXPECT_EQ(wide.value(QStringLiteral("pagesDown")).toInt(), 100);
    EXPECT_EQ(wide.value(QStringLiteral("margins")).toObject().value(QStringLiteral("left")).toDouble(), 1440);
    EXPECT_EQ(wide.value(QStringLiteral("paperSize")).toObject().value(QStringLiteral("width")).toDouble(), 842);
    // The same paper with an orientation given: the body wins over the shape of the paper, and the
    // word is accepted in capitals.
    const QJsonObject upright = object(request("PATCH", drawingPath(QStringLiteral("/pages")),
                                               QByteArray("{\"paperSize\": {\"width\": 842, \"height\": 595}, \"orientation\": \"PORTRAIT\"}")));
    EXPECT_EQ(upright.value(QStringLiteral("orientation")).toString(), QStringLiteral("portrait"));
    EXPECT_EQ(upright.value(QStringLiteral("pointsPerUnit")).toDouble() > 0, true);
}

TEST_F(ApiDrawings, newDrawingsAreShownWithTheirPageSetupAndNoUndoStep)
{
    // Counted first because SetUp has already opened a drawing; the later checks are relative to
    // this number.
    const std::size_t before = documents.documents().size();
    const test::CurlAnswer made =
        request("POST", QStringLiteral("/v1/drawings"), QByteArray("{\"new\": true, \"name\": \"Sketch\", \"pagesAcross\": 2}"));
    ASSERT_EQ(made.status, 201) << made.body.constData();
    const QJsonObject drawing = object(made);
    // Ready means that the drawing can be used at once: the answer is sent after its layers are
    // available.
    EXPECT_TRUE(drawing.value(QStringLiteral("ready")).toBool());
    EXPECT_EQ(drawing.value(QStringLiteral("DisplayName")).toString(), QStringLiteral("Sketch"));
    // A name in the request sets the title shown and does not make a file, so the file name stays
    // empty until a save.
    EXPECT_EQ(drawing.value(QStringLiteral("DocumentFileName")).toString(), QString());
    ASSERT_EQ(documents.documents().size(), before + 1);
    CLVDocument &made1 = *documents.documents().back();
    EXPECT_EQ(windows.front.front(), &made1) << "shown in front";
    EXPECT_EQ(made1.pagesSpec().pagesAcross(), 2);
    // The page setup is part of making the drawing. If it were a step, the first undo would take a
    // new drawing to a state the client did not ask for.
    EXPECT_FALSE(made1.undoManager().canUndo());
    EXPECT_EQ(drawing.value(QStringLiteral("uuid")).toString(), made1.documentUUID().value_or(QString()));

    // A set-up the printer refuses leaves no drawing behind.
    const test::CurlAnswer refused =
        request("POST", QStringLiteral("/v1/drawings"), QByteArray("{\"new\": true, \"paperName\": \"No Such Paper\"}"));
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(documents.documents().size(), before + 1);
    // The refused request must not leave a window either, so the windows are counted as well as
    // the documents.
    EXPECT_EQ(windows.front.size(), before + 1);
}

TEST_F(ApiDrawings, savedDrawingsReopenWithTheUUIDsTheyWereGiven)
{
    EXPECT_EQ(request("POST", drawingPath(QStringLiteral("/save"))).status, 422) << "never saved and no path";
    // The UUID is given out before the first save, so it has to go into the file. It is compared
    // again after the drawing is closed and reopened.
    const QString given = array(request("GET", layerPath(QStringLiteral("/graphics")))).at(0).toObject().value(QStringLiteral("graphicUUID")).toString();
    const QString plan = folder.filePath(QStringLiteral("plan"));
    const test::CurlAnswer saved =
        request("POST", drawingPath(QStringLiteral("/save")), QStringLiteral("{\"path\": \"%1\"}").arg(plan).toUtf8());
    ASSERT_EQ(saved.status, 200) << saved.body.constData();
    // The path was sent without an extension, and the answer gives the full name that was really
    // written.
    const QString file = plan + QStringLiteral(".vlojson");
    EXPECT_EQ(object(saved).value(QStringLiteral("DocumentFileName")).toString(), file) << "the native extension added";
    EXPECT_TRUE(QFileInfo::exists(file));
    // A save settles the unsaved changes, so closing later has nothing to ask about.
    EXPECT_FALSE(document->isDocumentEdited());
    // Its own file again without "overwrite"; another existing file only with it; no foreign format.
    EXPECT_EQ(request("POST", drawingPath(QStringLiteral("/save")), QStringLiteral("{\"path\": \"%1\"}").arg(file).toUtf8()).status, 200);
    EXPECT_EQ(request("POST", drawingPath(QStringLiteral("/save"))).status, 200) << "in place";
    // A save the system refuses says why, as the system said it.
    const test::CurlAnswer refused = request("POST", drawingPath(QStringLiteral("/save")),
                                             QStringLiteral("{\"path\": \"%1/inside.vlojson\"}").arg(file).toUtf8());
    EXPECT_EQ(refused.status, 422);
    // The expected text is taken from strerror here as well, so the check holds whatever wording
    // or language the system uses.
    EXPECT_EQ(object(refused).value(QStringLiteral("error")).toString(),
              QStringLiteral("File Save Error: ") + QString::fromLocal8Bit(std::strerror(ENOTDIR)))
        << refused.body.constData();
    const QString other = folder.filePath(QStringLiteral("other.vlojson"));
    QFile(other).open(QIODevice::WriteOnly);
    // Without "overwrite" an existing file that is not the drawing's own is left alone and the
    // answer is a conflict.
    EXPECT_EQ(request("POST", drawingPath(QStringLiteral("/save")), QStringLiteral("{\"path\": \"%1\"}").arg(other).toUtf8()).status, 409);
    // With "overwrite" the save succeeds, and from here on the drawing belongs to other.vlojson,
    // which the open request below relies on.
    EXPECT_EQ(request("POST", drawingPath(QStringLiteral("/save")), QStringLiteral("{\"path\": \"%1\", \"overwrite\": true}").arg(other).toUtf8()).status,
              200);
    EXPECT_EQ(request("POST", drawingPath(QStringLiteral("/save")), QStringLiteral("{\"path\": \"%1.pdf\"}").arg(plan).toUtf8()).status, 400);

    // Opening the file that is open answers 200 with the same drawing; a copy is a new drawing.
    const QByteArray openOther = QStringLiteral("{\"path\": \"%1\"}").arg(other).toUtf8();
    // The path is the open drawing's own file, so no second document is made: 200 means already
    // open, and 201 means newly opened.
    const test::CurlAnswer again = request("POST", QStringLiteral("/v1/drawings"), openOther);
    ASSERT_EQ(again.status, 200) << again.body.constData();
    EXPECT_EQ(object(again).value(QStringLiteral("uuid")).toString(), kRoutesDrawingUUID);
    const test::CurlAnswer copy =
        request("POST", QStringLiteral("/v1/drawings"), QStringLiteral("{\"path\": \"%1\", \"asCopy\": true}").arg(other).toUtf8());
    ASSERT_EQ(copy.status, 201) << copy.body.constData();
    // The original is still open under its UUID. The copy takes a new one, because two open
    // drawings with one UUID could not be told apart in a route.
    EXPECT_NE(object(copy).value(QStringLiteral("uuid")).toString(), kRoutesDrawingUUID);
    EXPECT_TRUE(object(copy).value(QStringLiteral("documentUUIDReassigned")).toBool());
    // The copy is not tied to the file it came from, so saving it needs a path and cannot
    // overwrite the source by accident.
    EXPECT_EQ(object(copy).value(QStringLiteral("DocumentFileName")).toString(), QString());

    // A second file carrying the same drawing UUID opens under a new one.
    const QString twin = folder.filePath(QStringLiteral("twin.vlojson"));
    // A plain copy of the bytes, so the twin carries the same drawing UUID inside while the
    // original is open.
    ASSERT_TRUE(QFile::copy(other, twin));
    const test::CurlAnswer twinOpened = request("POST", QStringLiteral("/v1/drawings"), QStringLiteral("{\"path\": \"%1\"}").arg(twin).toUtf8());
    ASSERT_EQ(twinOpened.status, 201) << twinOpened.body.constData();
    // Here the UUID is changed because of the clash alone; no copy was asked for.
    EXPECT_NE(object(twinOpened).value(QStringLiteral("uuid")).toString(), kRoutesDrawingUUID);
    EXPECT_TRUE(object(twinOpened).value(QStringLiteral("documentUUIDReassigned")).toBool());

    // Closed and opened again, the drawing and its graphic answer to the same UUIDs.
    ASSERT_EQ(request("DELETE", drawingPath()).status, 200);
    const test::CurlAnswer reopened = request("POST", QStringLiteral("/v1/drawings"), openOther);
    // The same body as before now gives 201, since the close above left no open drawing for that
    // file.
    ASSERT_EQ(reopened.status, 201) << reopened.body.constData();
    // No open drawing holds this UUID any more, as the copy and the twin were given others, so the
    // stored one is kept.
    EXPECT_EQ(object(reopened).value(QStringLiteral("uuid")).toString(), kRoutesDrawingUUID);
    EXPECT_TRUE(object(reopened).value(QStringLiteral("ready")).toBool());
    // The route uses the layer's old UUID, so this also shows that the layer kept it through the
    // save.
    const test::CurlAnswer graphics = request("GET", layerPath(QStringLiteral("/graphics")));
    ASSERT_EQ(graphics.status, 200) << graphics.body.constData();
    EXPECT_EQ(array(graphics).at(0).toObject().value(QStringLiteral("graphicUUID")).toString(), given) << graphics.body.constData();
}

TEST_F(ApiDrawings, openRefusesWhatIsNoRegularFile)
{
    const QString fifo = folder.filePath(QStringLiteral("pipe.vlojson"));
    // Opening a pipe to read waits until something writes to it. The kind of file therefore has to
    // be checked before it is opened, or this request would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Row {
        QByteArray body;
        int status;
        const char *message;
    };
    // The text "yes" is not true, so that row is taken as a request to open a path. A missing file
    // is a 404, while something that exists but is a pipe, a folder or a device is a 422.
    const Row rows[] = {
        {QByteArray(), 400, "Request body is empty; expected JSON with a \"path\" field"},
        {"\"text\"", 400, "Request body is not a JSON object"},
        {"{\"path\": 7}", 400, "Missing or empty \"path\" field"},
        {"{\"new\": \"yes\", \"path\": \"\"}", 400, "Missing or empty \"path\" field"},
        {"{\"path\": \"relative/plan.vlojson\"}", 400, "\"path\" must be an absolute path or start with ~"},
        {QStringLiteral("{\"path\": \"%1\"}").arg(folder.filePath(QStringLiteral("none.vlojson"))).toUtf8(), 404,
         "File does not exist at the supplied path"},
        {QStringLiteral("{\"path\": \"%1\"}").arg(fifo).toUtf8(), 422, "\"path\" is not a regular file"},
        {QStringLiteral("{\"path\": \"%1\"}").arg(folder.path()).toUtf8(), 422, "\"path\" is not a regular file"},
        {"{\"path\": \"/dev/null\"}", 422, "\"path\" is not a regular file"},
    };
    const std::size_t before = documents.documents().size();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.body.constData());
        const test::CurlAnswer answer = request("POST", QStringLiteral("/v1/drawings"), row.body);
        EXPECT_EQ(answer.status, row.status) << answer.body.constData();
        EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QString::fromUtf8(row.message));
    }
    // The refusal repeats the path it was about, next to the message.
    EXPECT_EQ(object(request("POST", QStringLiteral("/v1/drawings"), QStringLiteral("{\"path\": \"%1\"}").arg(fifo).toUtf8()))
                  .value(QStringLiteral("path"))
                  .toString(),
              fifo);
    // None of the refused requests may leave a document behind.
    EXPECT_EQ(documents.documents().size(), before);
}

TEST_F(ApiDrawings, layerNamesAreMadeAcceptableAndRenamedWithUndo)
{
    // "Plan" is taken; "Plan-2" too once a layer has it.
    EXPECT_EQ(apiAcceptableLayerName(QStringLiteral("Plan"), *document, true).value_or(QString()), QStringLiteral("Plan-2"));
    // Without leave to change the name, a taken one gives no answer instead of an altered name.
    EXPECT_FALSE(apiAcceptableLayerName(QStringLiteral("Plan"), *document, false));
    auto second = std::make_shared<CLVLayer>();
    second->setLayerName(QStringLiteral("Plan-2"));
    document->addLayer(second);
    // The numbering starts at 2 and goes on to the first number that is free: "Plan" and "Plan-2"
    // are taken, so the answer is "Plan-3".
    EXPECT_EQ(apiAcceptableLayerName(QStringLiteral("Plan"), *document, true).value_or(QString()), QStringLiteral("Plan-3"));
    EXPECT_FALSE(apiAcceptableLayerName(QStringLiteral(" Plan"), *document, true)) << "a leading space is never made acceptable";
    // A free name comes back as it is, so callers can use the answer without asking whether it was
    // changed.
    EXPECT_EQ(apiAcceptableLayerName(QStringLiteral("Elevation"), *document, false).value_or(QString()), QStringLiteral("Elevation"));

    // Cleared so that the undo below takes back the rename and nothing done while the second layer
    // was added.
    document->undoManager().removeAllActions();
    {
        // The setter registers its own inverse, and the group gives the step its name. The block
        // closes the group before undo is called.
        ApiDiscreteUndoGroup group(*document, QStringLiteral("Rename Layer"));
        apiSetLayerName(QStringLiteral("Section"), *layer, *document);
    }
    EXPECT_EQ(layer->layerName(), QStringLiteral("Section"));
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_EQ(layer->layerName(), QStringLiteral("Plan"));
    ASSERT_TRUE(document->undoManager().redo());
    EXPECT_EQ(layer->layerName(), QStringLiteral("Section"));
}

TEST_F(ApiDrawings, graphicNamesAreUniqueAmongTopLevelGraphicsOnly)
{
    // Index 0 is the top-level Box, and index 2 is the rectangle without a name.
    CLVGraphic &box = *layer->graphics()[0];
    CLVGraphic &plain = *layer->graphics()[2];
    bool conflict = false;
    // The excluded graphic is the one being named: its present name does not count as taken. The
    // answer is the name to use, or nothing when none can be used.
    struct Row {
        const char *name;
        QString wanted;
        const CLVGraphic *excluding;
        bool uniquify;
        std::optional<QString> answer;
        bool conflict;
    };
    // The conflict flag tells the two refusals apart: a taken name sets it and an empty one does
    // not. It starts true from the row before in the uniquified case and must come back false, so
    // each call has to write it. Graphic names get "_01", unlike the "-2" of layer names.
    const Row rows[] = {
        {"its own name", QStringLiteral("Box"), &box, false, QStringLiteral("Box"), false},
        {"taken", QStringLiteral("Box"), &plain, false, std::nullopt, true},
        {"taken, uniquified", QStringLiteral("Box"), &plain, true, QStringLiteral("Box_01"), false},
        {"another case", QStringLiteral("BOX"), &plain, false, QStringLiteral("BOX"), false},
        {"empty", QString(), &plain, true, std::nullopt, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(apiFinalGraphicName(row.wanted, *document, row.excluding, row.uniquify, &conflict), row.answer);
        EXPECT_EQ(conflict, row.conflict);
    }
    // Only the inner Box has the name now: inside a group it is no conflict.
    box.setNameGraphic(std::nullopt);
    // The same question was a conflict in the table. The top-level Box has lost its name since,
    // and the one inside the groups does not count.
    EXPECT_EQ(apiFinalGraphicName(QStringLiteral("Box"), *document, &plain, false, &conflict), QStringLiteral("Box"));

    document->undoManager().removeAllActions();
    {
        ApiDiscreteUndoGroup group(*document, QStringLiteral("Rename Graphic"));
        apiSetGraphicName(QStringLiteral("Door"), plain, *document);
    }
    EXPECT_EQ(plain.nameGraphic(), QStringLiteral("Door"));
    ASSERT_TRUE(document->undoManager().undo());
    // Undo restores the absence of a name and not an empty text, which keeps the "nameGraphic" key
    // off the wire.
    EXPECT_FALSE(plain.nameGraphic()) << "back to no name";
    ASSERT_TRUE(document->undoManager().redo());
    EXPECT_EQ(plain.nameGraphic(), QStringLiteral("Door"));
}

// The canvas's selection as the window's controller keeps it, in the order it was made.
class SelectionController final : public test::FakeDocumentController {
public:
    explicit SelectionController(CLVDocument *document) : test::FakeDocumentController(document, nullptr) {}
    // The raw pointers are valid as long as the selection holds the graphics, so a caller must not
    // keep them past the next change.
    std::vector<CLVGraphic *> orderedSelectedGraphics() const override
    {
        std::vector<CLVGraphic *> graphics;
        for (const auto &graphic : selection)
            graphics.push_back(graphic.get());
        return graphics;
    }
    // Adds to what is selected and does not replace it. Code that wants a new selection has to
    // clear the old one first.
    void selectGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) override
    {
        selection.insert(selection.end(), graphics.begin(), graphics.end());
    }
    void clearSelection() override { selection.clear(); }
    // Counted and not just noted, so a test can see how many times the route ended editing.
    void endEditing() override { ++editingEnded; }
    std::vector<std::shared_ptr<CLVGraphic>> selection;
    int editingEnded = 0;
};

TEST_F(ApiDrawings, theSelectionIsSetFromTopLevelGraphicsOnly)
{
    // A local that the document refers to by plain pointer. The document belongs to the fixture
    // and outlives it, so the test detaches it at the end.
    SelectionController controller(document.get());
    document->setGraphicController(&controller);
    // This request also gives the top-level graphics the UUIDs that the selection is then made
    // from.
    const QJsonArray graphics = array(request("GET", layerPath(QStringLiteral("/graphics"))));
    const QString first = graphics.at(0).toObject().value(QStringLiteral("graphicUUID")).toString();
    const QString last = graphics.at(2).toObject().value(QStringLiteral("graphicUUID")).toString();
    (void)request("GET", drawingPath(QStringLiteral("/graphics?name=Box"))); // gives the inner Box its UUID

    // The last graphic is sent first and in lower case, so the answer shows both that the order
    // asked is kept and that case is ignored.
    const test::CurlAnswer set = request("PUT", drawingPath(QStringLiteral("/selection")),
                                         QStringLiteral("{\"graphics\": [\"%1\", \"%2\"]}").arg(last.toLower(), first).toUtf8());
    ASSERT_EQ(set.status, 200) << set.body.constData();
    EXPECT_EQ(object(set).value(QStringLiteral("count")).toInt(), 2);
    // "requested" is how many graphics the body named. It belongs to the answer to a change, and
    // reading the selection leaves it out, as checked below.
    EXPECT_EQ(object(set).value(QStringLiteral("requested")).toInt(), 2);
    const QJsonObject selected = object(set).value(QStringLiteral("graphics")).toArray().at(0).toObject();
    EXPECT_EQ(selected.value(QStringLiteral("graphicUUID")).toString(), last) << "in the order asked";
    // This is the graphic's index in its layer, not its place in the selection.
    EXPECT_EQ(selected.value(QStringLiteral("index")).toInt(), 2);
    EXPECT_EQ(selected.value(QStringLiteral("layerUUID")).toString(), kRoutesLayerUUID);
    // Text being edited is finished once for the request.
    EXPECT_EQ(controller.editingEnded, 1);
    EXPECT_FALSE(object(request("GET", drawingPath(QStringLiteral("/selection")))).contains(QStringLiteral("requested")));

    struct Row {
        QByteArray body;
        int status;
    };
    // The last row names a good graphic and the inner Box, which exists but lies inside groups.
    // The whole request is refused, and the good one is not selected alone.
    const Row rows[] = {
        {QByteArray(), 400},
        {"{\"graphics\": \"all\"}", 400},
        {"{\"graphics\": [1]}", 400},
        {"{\"graphics\": [null]}", 400},
        {"{\"graphics\": [\"00000000-0000-0000-0000-000000000000\"]}", 404},
        {QStringLiteral("{\"graphics\": [\"%1\", \"%2\"]}").arg(first, *innerBox->graphicUUID()).toUtf8(), 404},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.body.constData());
        EXPECT_EQ(request("PUT", drawingPath(QStringLiteral("/selection")), row.body).status, row.status);
        // The two graphics selected before the loop must still be there, so the old selection may
        // not be cleared until the body has passed its checks.
        EXPECT_EQ(controller.selection.size(), 2u) << "a refused request changes nothing";
    }
    // An empty array is a valid request that clears the selection, unlike a missing body, which
    // was a 400 above.
    const QJsonObject cleared = object(request("PUT", drawingPath(QStringLiteral("/selection")), QByteArray("{\"graphics\": []}")));
    EXPECT_EQ(cleared.value(QStringLiteral("count")).toInt(), 0);
    EXPECT_EQ(cleared.value(QStringLiteral("requested")).toInt(), 0);
    EXPECT_TRUE(controller.selection.empty());
    // Detached before the controller goes out of scope; otherwise the document would keep a
    // pointer to a destroyed object.
    document->setGraphicController(nullptr);
}

TEST_F(ApiDrawings, propertiesChangeAsOneStepOrNotAtAll)
{
    struct Row {
        const char *body;
        const char *message;
    };
    // The last row has a good title next to an unknown key. The check after the loop finds no
    // title, so the body is judged as a whole before anything is set.
    const Row refused[] = {
        {"{\"TitleProperty\": 5}", "\"TitleProperty\" must be a string"},
        {"{\"AuthorsProperty\": \"Ann\"}", "\"AuthorsProperty\" must be an array of strings"},
        {"{\"AuthorsProperty\": [\"Ann\", 2]}", "\"AuthorsProperty\" must contain only strings"},
        {"{\"TitleProperty\": \"Plan\", \"Colour\": \"red\"}", "Unrecognized property key \"Colour\""},
    };
    for (const Row &row : refused) {
        SCOPED_TRACE(row.body);
        const test::CurlAnswer answer = request("PATCH", drawingPath(QStringLiteral("/properties")), QByteArray(row.body));
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QString::fromUtf8(row.message));
    }
    EXPECT_FALSE(document->docProperties().titleProperty());

    // "uuid" is passed over without a refusal, while "Colour" above was refused as unknown.
    const QByteArray change("{\"TitleProperty\": \"Ground Floor\", \"AuthorsProperty\": [\"Ann\"], \"uuid\": \"ignored\"}");
    const test::CurlAnswer changed = request("PATCH", drawingPath(QStringLiteral("/properties")), change);
    ASSERT_EQ(changed.status, 200) << changed.body.constData();
    EXPECT_EQ(document->docProperties().titleProperty(), QStringLiteral("Ground Floor"));
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Drawing Properties"));
    // The same values again make no further step.
    ASSERT_EQ(request("PATCH", drawingPath(QStringLiteral("/properties")), change).status, 200);
    // Two equal requests were sent and a single undo removes the change, so the second one left no
    // step in the history.
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_FALSE(document->docProperties().titleProperty());
    EXPECT_FALSE(document->undoManager().canUndo());
    const test::CurlAnswer missing =
        request("PATCH", QStringLiteral("/v1/drawings/00000000-0000-0000-0000-000000000000/properties"), QByteArray("{}"));
    // An empty object is enough here, because the drawing is not found whatever the body holds.
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body.contains("Drawing not found"));
}

TEST_F(ApiDrawings, aDrawingWhoseLayersNeverLoadIsNotReady)
{
    // The readiness wait is called directly, without the server, so the test supplies its own
    // context. The small number of rounds keeps the cases that time out short.
    ApiContext context;
    context.documents = &documents;
    context.readinessRounds = 10;
    MainThreadGate gate;
    context.mainThread = &gate;
    // The wait runs on another thread and reaches the documents through the gate on this one. This
    // thread therefore has to keep pumping events; waiting for the result in a plain way would
    // block both.
    const auto waitFor = [&context](const QString &uuid) {
        auto ready = std::async(std::launch::async, [&context, uuid] { return apiWaitUntilDocumentReady(context, uuid); });
        return test::pumpUntilReady(ready);
    };
    // Both the document's phase and its layers are set to loaded, so the first case has nothing
    // left to wait for.
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    for (const std::shared_ptr<CLVLayer> &each : document->layers())
        each->setLayerLoaded(true);
    EXPECT_TRUE(waitFor(kRoutesDrawingUUID));
    // Still being read: never ready within the rounds; a minimised or unknown drawing neither.
    document->setDocLoadPhase(kDocLoadPhaseNew);
    EXPECT_FALSE(waitFor(kRoutesDrawingUUID));
    // Back to loaded, so that the minimised window is the one reason left for the next answer.
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    windows.minimised.push_back(document.get());
    EXPECT_FALSE(waitFor(kRoutesDrawingUUID));
    EXPECT_FALSE(waitFor(QStringLiteral("nope")));
}

TEST(ApiWireTypes, annotationsAndLocksAnswerWhatTheGraphicCarries)
{
    auto path = std::make_shared<CLVBezier>();
    // A graphic without an annotation still gets a dictionary, with "hasAnnotation" false, so
    // readers need not handle a missing answer.
    EXPECT_FALSE(apiAnnotationDict(*path).value(QStringLiteral("hasAnnotation")).toBoolean());
    auto annotation = std::make_unique<CLVAnnotation>();
    annotation->setAnnotateText(AttributedText{QStringLiteral("3.5 m"), {}});
    annotation->setAnnotationFormat(6);
    annotation->setAnnotationShowMode(2);
    // The path takes ownership, so the local pointer is empty after this line and the values are
    // read back through the path.
    path->setAnnotation(std::move(annotation));
    const PlistDictionary annotated = apiAnnotationDict(*path);
    EXPECT_TRUE(annotated.value(QStringLiteral("hasAnnotation")).toBoolean());
    EXPECT_EQ(annotated.value(QStringLiteral("text")).toString(), QStringLiteral("3.5 m"));
    // The stored numbers go out as words: format 6 is "Dimension" and show mode 2 is "Shadow
    // Only".
    EXPECT_EQ(annotated.value(QStringLiteral("annotationFormat")).toString(), QStringLiteral("Dimension"));
    EXPECT_EQ(annotated.value(QStringLiteral("annotationShow")).toString(), QStringLiteral("Shadow Only"));
    EXPECT_FALSE(annotated.value(QStringLiteral("type")).toString().isEmpty());
    EXPECT_FALSE(apiAnnotationDict(CLVRectangle()).value(QStringLiteral("hasAnnotation")).toBoolean());

    const PlistDictionary locks = apiLockStateDict(*path);
    EXPECT_EQ(locks.value(QStringLiteral("accepts")).toDictionary().count(), 3);
    // The path was not put in a layer, so there is no layer whose lock could apply.
    EXPECT_FALSE(locks.value(QStringLiteral("locks")).toDictionary().value(QStringLiteral("layerLock")).toBoolean());
}

TEST_F(ApiDrawings, inTheSandboxARefusedOpenNamesTheReachableFolders)
{
    {
        test::ScopedEnvironmentVariable outside("FLATPAK_ID", QString());
        // Outside the sandbox the answer is no value at all, which differs from a sandbox with an
        // empty list of folders.
        EXPECT_FALSE(apiSandboxReachableFolders());
    }
    QTemporaryDir home;
    // The home folder is a temporary one, because the call below makes a folder in it.
    test::ScopedEnvironmentVariable homeFolder("HOME", home.path());
    test::ScopedEnvironmentVariable sandbox("FLATPAK_ID", QStringLiteral("org.example.Drawing"));
    const std::optional<QStringList> reachable = apiSandboxReachableFolders();
    ASSERT_TRUE(reachable);
    // The application's id is part of the path, so the expected folder is built from the same id
    // that was set above.
    const QString documentsFolder = home.path() + QStringLiteral("/.var/app/org.example.Drawing/Documents");
    EXPECT_EQ(*reachable, QStringList{documentsFolder});
    EXPECT_TRUE(QFileInfo(documentsFolder).isDir()) << "made when missing";
    // Both codes count as a refusal of access. A missing file does not, since naming other folders
    // would not help there.
    EXPECT_TRUE(apiIsPermissionError(EACCES));
    EXPECT_TRUE(apiIsPermissionError(EPERM));
    EXPECT_FALSE(apiIsPermissionError(ENOENT));

    // The checks above need no refusal and have already run; the skip leaves out only the part
    // that depends on file permissions.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads any file: no refusal to show";
    const QString locked = folder.filePath(QStringLiteral("locked.vlojson"));
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file exists and is a regular one, so it passes the earlier checks, and opening it is
    // what fails.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const test::CurlAnswer refused = request("POST", QStringLiteral("/v1/drawings"), QStringLiteral("{\"path\": \"%1\"}").arg(locked).toUtf8());
    EXPECT_EQ(refused.status, 422);
    // The reason and the folders let a client explain where the file would have to be put.
    EXPECT_EQ(object(refused).value(QStringLiteral("reason")).toString(), QStringLiteral("sandbox"));
    EXPECT_EQ(object(refused).value(QStringLiteral("reachable")).toArray().at(0).toString(), documentsFolder);
}

TEST(ApiWireTypes, classNamesBecomeKebabTokens)
{
    // Each capital starts a new part, so "HParallelogram" gives "h-parallelogram" and "NSView"
    // gives "n-s-view". The CLV prefix is dropped when something follows it; "CLV" alone is split
    // like any other name, and an empty name falls back to "graphic".
    const std::pair<const char *, const char *> rows[] = {
        {"CLVRectangle", "rectangle"}, {"CLVRadiusRectangle", "radius-rectangle"}, {"CLVHParallelogram", "h-parallelogram"},
        {"CLVLibCollectionElement", "lib-collection-element"}, {"NSView", "n-s-view"}, {"CLV", "c-l-v"}, {"", "graphic"},
    };
    for (const auto &[name, token] : rows)
        EXPECT_EQ(apiKebabTypeToken(QString::fromLatin1(name)), QLatin1String(token)) << name;
    // A layer state of 0 gives empty text, while an unknown selection mode such as 9 gives
    // "other". The two functions do not treat odd values alike.
    EXPECT_EQ(apiLayerStateToken(0), QString());
    EXPECT_EQ(apiLayerStateToken(3), QStringLiteral("Active"));
    EXPECT_EQ(apiLayerSelectToken(0), QStringLiteral("active-only"));
    EXPECT_EQ(apiLayerSelectToken(9), QStringLiteral("other"));
}

} // namespace
} // namespace velloran
