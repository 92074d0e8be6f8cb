// A drawing in a real document window with its canvas, shown offscreen and served by a real
// automation server on 127.0.0.1, driven by curl: what the graphic routes need, since they change
// drawings through the canvas's own commands. The drawing holds one layer "Plan" with a rectangle
// named "Box" and a group "Pair" of two rectangles ("Left", "Right"), and no undo history.
#pragma once

#include "../api/ApiTestSupport.h"

#include "api/ApiRouter.h"
#include "application/LibraryFiles.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasToolPalette.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeDocumentGridPair.h"
#include "support/RecordingDocumentWindows.h"

#include <QFile>
#include <QJsonArray>
#include <QMainWindow>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace velloran::test {

// Builds a one-layer drawing in an offscreen window, serves it over HTTP and gives tests helpers
// to send curl requests and inspect the result. SetUp prepares the document first, then the
// controller and its view, then the graphics, and starts the server last, when everything its
// context points to is in place. Requests go out through curl and change the same document, layer
// and graphics that the fixture holds, so a test can compare the answer with the model directly. A
// derived fixture sets canvasServices and graphicTransfer before calling this SetUp, and opens
// libraries only after it.
inline const QString kRigToken = QStringLiteral("abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789");
inline const QString kRigDrawingUUID = QStringLiteral("5E1F0C2A-7B3D-4C9E-8A61-2D4F6B8C0E13");
inline const QString kRigLayerUUID = QStringLiteral("9C3B5A71-1E2D-4F60-8B7A-0C1D2E3F4A5B");

// No graphic class is ever current, so the canvas behaves as with no drawing tool chosen.
class RigToolPalette : public CanvasToolPalette {
public:
    const CLVGraphicClass *currentGraphicClass() const override { return nullptr; }
    void clearAllToolSelections() override {}
};

inline std::shared_ptr<CLVRectangle> rigRectangle(const QString &name, const Rect &rect, const QString &uuid)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(rect);
    rectangle->invalidateBounds();
    rectangle->setNameGraphic(name);
    rectangle->setGraphicUUID(uuid);
    return rectangle;
}

// A library file's bytes: one collection holding one graphic element.
inline QByteArray rigLibraryBytes(const QString &libraryUUID, const QString &elementUUID, const QString &name, CLVGraphic &graphic)
{
    // The nesting, from outside in, is LibCollection, then LibElements, then the element, then
    // GraphicElement. It is built from the inside out because each dictionary is moved into the
    // one around it and must not be used afterwards.
    PlistDictionary element;
    element.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibGraphicElement")));
    element.insert(QStringLiteral("uuid"), PlistValue::string(elementUUID));
    element.insert(QStringLiteral("NameElement"), PlistValue::string(name));
    element.insert(QStringLiteral("GraphicElement"), PlistValue(graphic.propertyListRepresentation()));
    PlistArray members;
    members.append(PlistValue(std::move(element)));
    PlistDictionary root;
    root.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibCollectionElement")));
    root.insert(QStringLiteral("uuid"), PlistValue::string(libraryUUID));
    root.insert(QStringLiteral("LibElements"), PlistValue(std::move(members)));
    PlistDictionary library;
    library.insert(QStringLiteral("LibCollection"), PlistValue(std::move(root)));
    return plistToData(PlistValue(std::move(library)), PlistFormat::Xml);
}

class ApiCanvasRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        document->setDocumentUUID(kRigDrawingUUID);
        layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Plan"));
        layer->setLayerUUID(kRigLayerUUID);
        layer->setLayerState(LayerState::Active);
        layer->setLayerLoaded(true);
        document->setLayers({layer});
        // The document gets a plain pointer here; the layer is kept alive by the shared pointers
        // in the fixture and in the list just set.
        document->setActiveLayer(layer.get());
        document->setGridPair(&grid);
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        // The services are handed over here, so a fixture that changes canvasServices later would
        // come too late for the controller's construction.
        controller = std::make_unique<CLVDocumentController>(document.get(), canvasServices);
        controller->setToolPalette(&palette);
        view = controller->documentView();
        // Adding the graphics would otherwise leave undo steps. Registration is switched on again
        // below, and the stack is then cleared, so a test's first change is the first step.
        document->undoManager().disableUndoRegistration();
        // The shapes lie apart: Box covers x 100 to 140, Left 200 to 220 and Right 240 to 260. Box
        // is added before the group, and a test of attribute actions expects index 0 for it in the
        // answer.
        box = rigRectangle(QStringLiteral("Box"), Rect(100, 100, 40, 30), QStringLiteral("B0B0B0B0-0000-4000-8000-000000000001"));
        document->addGraphic(box);
        left = rigRectangle(QStringLiteral("Left"), Rect(200, 100, 20, 20), QStringLiteral("B0B0B0B0-0000-4000-8000-000000000002"));
        right = rigRectangle(QStringLiteral("Right"), Rect(240, 100, 20, 20), QStringLiteral("B0B0B0B0-0000-4000-8000-000000000003"));
        pair = std::make_shared<CLVGroup>();
        // Left and Right enter the drawing only as members of the group, so a path reaches them
        // through it, as in name:Pair/graphics/name:Left.
        pair->setGroupArray({left, right});
        pair->setNameGraphic(QStringLiteral("Pair"));
        pair->setGraphicUUID(QStringLiteral("B0B0B0B0-0000-4000-8000-000000000004"));
        document->addGraphic(pair);
        document->undoManager().enableUndoRegistration();
        document->undoManager().removeAllActions();
        controller->window()->resize(500, 400);
        // The window is shown before any request arrives. The result of the wait is dropped, so a
        // platform that never reports the window as exposed does not fail the setup by itself.
        controller->window()->show();
        (void)QTest::qWaitForWindowExposed(controller->window());
        documents.addDocument(document);
        windows.showDocumentWindow(document);

        ApiRouter router;
        router.addTableRoutes();
        ApiContext context;
        // The settings are fetched through a call, while the pointers below are copied once.
        // graphicTransfer therefore has to be set before this SetUp runs.
        context.settings = [this] { return tokens.settings(); };
        context.wireLog = &log;
        context.documents = &documents;
        context.libraries = &libraries;
        context.graphicTransfer = graphicTransfer;
        server = std::make_unique<ApiHttpServer>(std::move(router), std::move(context));
        ApiServerError error;
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which can cope because the controller exists by now.
        ASSERT_TRUE(server->start(ApiServerOptions{}, &error)) << error.description.toStdString();
    }
    void TearDown() override
    {
        // The server goes first, so that no route can reach the drawing while its window and view
        // are being taken down.
        server.reset();
        controller->cleanControllerTriad();
    }

    CurlAnswer request(const char *method, const QString &path, const QByteArray &body = {})
    {
        // The port is filled in first and the path last, so a percent escape in the path is not
        // taken for another placeholder.
        QStringList arguments{QStringLiteral("-X"), QLatin1String(method),
                              QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(path),
                              QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + kRigToken};
        // A null body, the default, sends no data at all, while an empty but non-null one still
        // sends an empty body. The bytes reach curl on standard input, and --data-binary keeps
        // their line breaks.
        if (!body.isNull())
            arguments += {QStringLiteral("--data-binary"), QStringLiteral("@-")};
        return runCurl(arguments, body);
    }
    // Writes the library file and opens it through the interface.
    void openRigLibrary(const QString &name, const QByteArray &bytes)
    {
        // The extension comes from the program's own table, so the file carries the name its type
        // expects.
        const QString path = folder.filePath(name + QLatin1Char('.') + extensionForFileType(FileTypeCode::LibraryText));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before the server is asked to open the file by its
        // path.
        file.close();
        const CurlAnswer opened = request("POST", QStringLiteral("/v1/libraries"), QJsonDocument(QJsonObject{{QStringLiteral("path"), path}}).toJson());
        // A failed assertion leaves only this helper. Called from SetUp it still keeps the test
        // body from running; called from a test, the lines after the call go on.
        ASSERT_EQ(opened.status, 201) << opened.body.constData();
    }
    // A body that is not a JSON object gives an empty one, whose missing values read as 0 or an
    // empty string; check the status before trusting such a value.
    static QJsonObject object(const CurlAnswer &answer) { return QJsonDocument::fromJson(answer.body).object(); }
    static QString layerPath(const QString &rest) { return QStringLiteral("/v1/drawings/") + kRigDrawingUUID + QStringLiteral("/layers/") + kRigLayerUUID + rest; }
    // The chain is appended unescaped, so a caller has to encode names that hold characters
    // special in a URL.
    static QString graphicPath(const QString &chain) { return layerPath(QStringLiteral("/graphics/") + chain); }

    // The undo steps on the stack, counted by undoing them all and redoing them again.
    int undoSteps()
    {
        // Counts steps as the user would undo them, so a group of changes counts once. The same
        // number of redos follows: with one step it undoes once and redoes once, leaving the
        // drawing as it was and the step ready to undo again.
        int steps = 0;
        while (document->undoManager().canUndo() && document->undoManager().undo())
            ++steps;
        for (int i = 0; i < steps; ++i)
            document->undoManager().redo();
        return steps;
    }

    MemoryTokens tokens{kRigToken};
    QTemporaryDir folder;
    // Built from folder, which therefore has to be declared before it.
    ApiWireLog log{folder.filePath(QStringLiteral("wire.log"))};
    FakeDocumentGridPair grid;
    RigToolPalette palette;
    // What the canvas and the routes are handed, set by a fixture before SetUp; none by default.
    CanvasServices canvasServices;
    GraphicTransferHost *graphicTransfer = nullptr;
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    std::shared_ptr<CLVLayer> layer;
    std::unique_ptr<CLVDocumentController> controller;
    // Borrowed from the controller, so it is valid only between SetUp and TearDown.
    CLVDocumentView *view = nullptr;
    std::shared_ptr<CLVRectangle> box, left, right;
    std::shared_ptr<CLVGroup> pair;
    CLVAppDocController documents;
    RecordingDocumentWindows windows{documents};
    LibraryFileCatalogue libraries;
    // Declared last, so even without TearDown it would be destroyed before the tokens, log,
    // documents and libraries its context points to.
    std::unique_ptr<ApiHttpServer> server;
};

} // namespace velloran::test
