// The library routes through the real server, against library files the test writes in the
// stored form and opens through the program's library catalogue: list, open (201, then 200),
// the library and its elements and their stored forms, close; an element's graphic placed as
// the layer's last graphic, and an attribute action applied to a graphic, each one undo step,
// and the refusals of both before anything changes.
#include "ApiTestSupport.h"

#include "api/ApiColorText.h"
#include "attributes/CLVGraphicStyle.h"

#include "application/LibraryFiles.h"
#include "application/MenuLibraries.h"
#include "library/CLVLib.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVShadow.h"
#include "library/CLVLibDocument.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVTransfer.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/shapes/CLVRectangle.h"
#include "support/RecordingDocumentWindows.h"

#include <QJsonArray>
#include <QThread>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace velloran {
namespace {

const QString kLibToken = QStringLiteral("11bb1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8");
const QString kLibDrawingUUID = QStringLiteral("11B00000-2345-4678-89AB-CDEF01234567");
const QString kLibLayerUUID = QStringLiteral("11B00000-0000-4000-8000-00000000000A");
// The letters in these UUIDs are upper case, while many requests below send them in lower case.
// Answers are compared with the upper-case form, so the matching must ignore case and the answer
// must keep the stored spelling.
const QString kLibUUID = QStringLiteral("11B00000-AAAA-4000-8000-000000000001");
const QString kLibBoxElement = QStringLiteral("11B00000-AAAA-4000-8000-000000000002");
const QString kLibShadowElement = QStringLiteral("11B00000-AAAA-4000-8000-000000000003");
const QString kLibNestedElement = QStringLiteral("11B00000-AAAA-4000-8000-000000000004");
const QString kLibToolElement = QStringLiteral("11B00000-AAAA-4000-8000-000000000005");

// Writes a graphic element in its stored form. An empty uuid leaves the key out instead of storing
// an empty string, which the test of a library without UUIDs relies on.
PlistDictionary libElement(const QString &uuid, const QString &name, CLVGraphic &graphic)
{
    PlistDictionary element;
    element.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibGraphicElement")));
    if (!uuid.isEmpty())
        element.insert(QStringLiteral("uuid"), PlistValue::string(uuid));
    element.insert(QStringLiteral("NameElement"), PlistValue::string(name));
    element.insert(QStringLiteral("GraphicElement"), PlistValue(graphic.propertyListRepresentation()));
    return element;
}

// A root UUID of none writes a library stored without one.
QByteArray libFileBytesOf(PlistArray members, const QString &rootUUID = kLibUUID);

// A library of a plain rectangle, an attribute action carrying a shadow, and a collection
// whose member only a nested search would find.
QByteArray libFileBytes()
{
    // This one rectangle serves as the graphic of two elements, Crate and the nested Deep. That
    // works because libElement stores its property list, not the object.
    CLVRectangle box;
    box.bezCreateWithRect(Rect(0, 0, 30, 20));
    CLVRectangle shadowed;
    shadowed.bezCreateWithRect(Rect(0, 0, 10, 10));
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadowed.setGraphicShadow(std::make_shared<const CLVShadow>(shadow.propertyListRepresentation()));
    // Real rules always hold every key; the scopes not named here are off.
    PlistDictionary rules = CLVTransfer::noneTransfer().propertyListRepresentation();
    // The scopes are stored as the strings YES and NO. With the graphic scope off and the shadow
    // scope on, the element is listed as an attribute-action, and applying it changes the target's
    // shadow instead of placing a graphic.
    rules.insert(QStringLiteral("UseInstructionsTransfer"), PlistValue::string(QStringLiteral("YES")));
    rules.insert(QStringLiteral("GraphicScopeTransfer"), PlistValue::string(QStringLiteral("NO")));
    rules.insert(QStringLiteral("ShadowScopeTransfer"), PlistValue::string(QStringLiteral("YES")));
    shadowed.setCLVTransfer(std::make_shared<CLVTransfer>(rules));

    // The nested collection gets no uuid of its own, while its member has one. The member's
    // identifier is thus in the file, but a request for it must fail because it is not a direct
    // member of the library.
    PlistDictionary nested;
    nested.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibCollectionElement")));
    PlistArray nestedMembers;
    nestedMembers.append(PlistValue(libElement(kLibNestedElement, QStringLiteral("Deep"), box)));
    nested.insert(QStringLiteral("LibElements"), PlistValue(std::move(nestedMembers)));

    // The order is fixed by the tests: Crate at index 0, Drop Shadow at 1, then the collection and
    // the creation tool. That makes an elementsCount of 4, with the nested collection counted as
    // one and its member not counted.
    PlistArray members;
    members.append(PlistValue(libElement(kLibBoxElement, QStringLiteral("Crate"), box)));
    members.append(PlistValue(libElement(kLibShadowElement, QStringLiteral("Drop Shadow"), shadowed)));
    members.append(PlistValue(std::move(nested)));
    // A creation tool stores a class name and no graphic. Placing it makes a new graphic of that
    // class, here a rectangle.
    PlistDictionary tool;
    tool.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibCreateToolElement")));
    tool.insert(QStringLiteral("uuid"), PlistValue::string(kLibToolElement));
    tool.insert(QStringLiteral("ClassString"), PlistValue::string(QStringLiteral("CLVRectangle")));
    members.append(PlistValue(std::move(tool)));
    return libFileBytesOf(std::move(members));
}

// Wraps the members in a root collection and that in the library dictionary. The library's UUID is
// the one of the root collection, so leaving it out here makes a library without an identifier.
QByteArray libFileBytesOf(PlistArray members, const QString &rootUUID)
{
    PlistDictionary root;
    root.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibCollectionElement")));
    if (!rootUUID.isEmpty())
        root.insert(QStringLiteral("uuid"), PlistValue::string(rootUUID));
    root.insert(QStringLiteral("LibElements"), PlistValue(std::move(members)));
    PlistDictionary library;
    library.insert(QStringLiteral("LibCollection"), PlistValue(std::move(root)));
    // The file says Optimized, while the state route later answers Flat for the same library. The
    // difference shows that the answer is written anew and is not a copy of the file.
    library.insert(QStringLiteral("Serialization"), PlistValue::string(QStringLiteral("Optimized")));
    return plistToData(PlistValue(std::move(library)), PlistFormat::Xml);
}

// Each test gets its own folder, a drawing with one rectangle named Target on its active layer,
// and a running server. The library file is written but not opened, so a test opens it by a
// request when it needs it.
class ApiLibraryFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        libraryPath = writeLibrary(QStringLiteral("Parts"), libFileBytes());

        document = std::make_shared<CLVDocument>();
        document->setDocumentUUID(kLibDrawingUUID);
        layer = std::make_shared<CLVLayer>();
        layer->setLayerUUID(kLibLayerUUID);
        layer->setLayerLoaded(true);
        document->addLayer(layer);
        document->setActiveLayer(layer.get());
        auto target = std::make_shared<CLVRectangle>();
        target->bezCreateWithRect(Rect(100, 100, 40, 40));
        // The name is part of the addresses: requests reach this rectangle as name:Target.
        target->setNameGraphic(QStringLiteral("Target"));
        target->setGraphicDocument(document.get());
        layer->addGraphic(target);
        // Forgets the steps made while building the drawing. Afterwards canUndo is true only if a
        // request recorded a step, and undoActionName names the step of the last request.
        document->undoManager().removeAllActions();
        documents.addDocument(document);
        windows.showDocumentWindow(document);

        // Started last, when the drawing is complete. The server is given the addresses of fixture
        // members, so they have to stay in place while it runs.
        server = std::make_unique<test::TableRoutesServer>(kLibToken, &log, &documents, &libraries);
        ASSERT_TRUE(server->started()) << server->error();
    }

    QString writeLibrary(const QString &name, const QByteArray &bytes)
    {
        // The extension is taken from the program's own file type table, because the open request
        // decides by file whether it is given a library or a drawing.
        const QString path = folder.filePath(name + QStringLiteral(".") + extensionForFileType(FileTypeCode::LibraryText));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed and its bytes flushed when the local QFile goes out of scope, so the
        // caller can hand the path to the server at once.
        file.write(bytes);
        return path;
    }
    test::CurlAnswer request(const char *method, const QString &path, const QByteArray &body = {}) { return server->request(method, path, body); }
    // Gives an empty object when the body is no JSON object, so a bad answer fails in the
    // comparison that follows and not in a crash. Answers that are arrays need to be parsed apart.
    static QJsonObject object(const test::CurlAnswer &answer) { return QJsonDocument::fromJson(answer.body).object(); }
    static QByteArray pathBody(const QString &path) { return QJsonDocument(QJsonObject{{QStringLiteral("path"), path}}).toJson(); }
    // The library is named by kLibUUID in lower case, whichever file was opened. A test that
    // writes its own library file must therefore keep the default root UUID for these bodies to
    // find it.
    static QByteArray elementBody(const QString &element)
    {
        return QJsonDocument(QJsonObject{{QStringLiteral("libraryUUID"), kLibUUID.toLower()}, {QStringLiteral("elementUUID"), element}}).toJson();
    }
    // The three values are filled in by one arg call, so a percent sign within rest would not be
    // taken for a further place marker.
    static QString layerGraphics(const QString &rest = QString())
    {
        return QStringLiteral("/v1/drawings/%1/layers/%2/graphics%3").arg(kLibDrawingUUID, kLibLayerUUID, rest);
    }

    // The order of the members matters: log needs folder, and windows needs documents. The server
    // comes last and is therefore destroyed first, before the things it points to.
    QTemporaryDir folder;
    QString libraryPath;
    ApiWireLog log{folder.filePath(QStringLiteral("wire.log"))};
    LibraryFileCatalogue libraries;
    CLVAppDocController documents;
    test::RecordingDocumentWindows windows{documents};
    std::shared_ptr<CLVDocument> document;
    std::shared_ptr<CLVLayer> layer;
    std::unique_ptr<test::TableRoutesServer> server;
};

// The library menu's libraries (read without documents) come first, in menu order, marked as in
// the menu; a document of the same file is not listed again.
TEST_F(ApiLibraryFiles, theMenusLibrariesAreListedFirst)
{
    // An empty library with a UUID of its own, so the two menu libraries differ by identifier as
    // well as by file.
    const QString menuPath = writeLibrary(QStringLiteral("Menu Shapes"), libFileBytesOf({}, QStringLiteral("A0A0A0A0-0000-4000-8000-00000000000A")));
    std::vector<std::shared_ptr<CLVLib>> menus{MenuLibraries::openMenuLibrary(menuPath), MenuLibraries::openMenuLibrary(libraryPath)};
    ASSERT_TRUE(menus[0] && menus[1]);
    // The catalogue keeps a pointer to this local vector. It is set back to null at the end of the
    // test because the catalogue is a fixture member and outlives the vector.
    libraries.setMenuLibraries(&menus);
    // The file is already in the menus as menus[1], yet opening it still answers 201: being read
    // for the menu does not count as being open.
    ASSERT_EQ(request("POST", QStringLiteral("/v1/libraries"), pathBody(libraryPath)).status, 201);
    const QJsonArray listed = object(request("GET", QStringLiteral("/v1/libraries"))).value(QStringLiteral("libraries")).toArray();
    // Three sources, two entries: the two menu libraries and the opened document, which is of the
    // same file as the second and is folded into it.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).toObject().value(QStringLiteral("DisplayName")).toString(), QStringLiteral("Menu Shapes"));
    EXPECT_EQ(listed.at(1).toObject().value(QStringLiteral("DisplayName")).toString(), QStringLiteral("Parts"));
    for (const QJsonValue &library : listed)
        EXPECT_TRUE(library.toObject().value(QStringLiteral("inMenu")).toBool());
    EXPECT_EQ(listed.at(1).toObject().value(QStringLiteral("elementsCount")).toInt(), 4);
    libraries.setMenuLibraries(nullptr);
}

TEST_F(ApiLibraryFiles, aLibraryFileOpensOnceAndIsReadAndClosed)
{
    // The file lies in the folder from SetUp on, but it is not listed before a request has opened
    // it.
    EXPECT_EQ(object(request("GET", QStringLiteral("/v1/libraries"))).value(QStringLiteral("libraries")).toArray().size(), 0);
    const test::CurlAnswer opened = request("POST", QStringLiteral("/v1/libraries"), pathBody(libraryPath));
    ASSERT_EQ(opened.status, 201) << opened.body.constData();
    EXPECT_EQ(object(opened).value(QStringLiteral("uuid")).toString(), kLibUUID);
    EXPECT_EQ(object(opened).value(QStringLiteral("elementsCount")).toInt(), 4);
    // The second open of the same path finds the library already open. It answers 200 instead of
    // 201 with the same identifier, and the list still holds one library.
    const test::CurlAnswer again = request("POST", QStringLiteral("/v1/libraries"), pathBody(libraryPath));
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(object(again).value(QStringLiteral("uuid")).toString(), kLibUUID);
    EXPECT_EQ(object(request("GET", QStringLiteral("/v1/libraries"))).value(QStringLiteral("libraries")).toArray().size(), 1);

    const QString library = QStringLiteral("/v1/libraries/") + kLibUUID.toLower();
    EXPECT_EQ(object(request("GET", library)).value(QStringLiteral("DisplayName")).toString(), QStringLiteral("Parts"));
    // This route answers with a bare array, not with an object around it, so the object helper
    // would give nothing here.
    const QJsonArray elements = QJsonDocument::fromJson(request("GET", library + QStringLiteral("/elements")).body).array();
    ASSERT_EQ(elements.size(), 4);
    EXPECT_EQ(elements.at(0).toObject().value(QStringLiteral("nameElement")).toString(), QStringLiteral("Crate"));
    EXPECT_EQ(elements.at(1).toObject().value(QStringLiteral("elementType")).toString(), QStringLiteral("attribute-action"));
    // The state route gives the stored form, with the file's own key names, where the plain
    // library route gives a description. All four direct members are in it, the nested collection
    // included.
    const QJsonObject state = object(request("GET", library + QStringLiteral("/state")));
    EXPECT_EQ(state.value(QStringLiteral("Serialization")).toString(), QStringLiteral("Flat"));
    EXPECT_EQ(state.value(QStringLiteral("LibCollection")).toObject().value(QStringLiteral("LibElements")).toArray().size(), 4);
    const test::CurlAnswer element = request("GET", library + QStringLiteral("/elements/") + kLibBoxElement.toLower() + QStringLiteral("/state"));
    ASSERT_EQ(element.status, 200) << element.body.constData();
    EXPECT_EQ(object(element).value(QStringLiteral("NameElement")).toString(), QStringLiteral("Crate"));
    // The library exists and the element does not, so the error text speaks of both: one message
    // serves whichever part of the address fails.
    const test::CurlAnswer unknown = request("GET", library + QStringLiteral("/elements/nope/state"));
    EXPECT_EQ(unknown.status, 404);
    EXPECT_TRUE(unknown.body.contains("Library or element not found"));

    // Open, yet neither in a menu nor shown by a palette (the program has neither yet).
    const QJsonObject listed = object(request("GET", QStringLiteral("/v1/libraries"))).value(QStringLiteral("libraries")).toArray().at(0).toObject();
    EXPECT_EQ(listed.value(QStringLiteral("uuid")).toString(), kLibUUID);
    EXPECT_FALSE(listed.value(QStringLiteral("inMenu")).toBool());
    EXPECT_FALSE(listed.value(QStringLiteral("paletteOpen")).toBool());
    // Closing answers with the description of the library just closed. After that its address is
    // gone, and a second DELETE gets 404 rather than another success.
    const test::CurlAnswer closed = request("DELETE", library);
    EXPECT_EQ(closed.status, 200);
    EXPECT_EQ(object(closed).value(QStringLiteral("uuid")).toString(), kLibUUID);
    EXPECT_TRUE(libraries.openLibraries().empty());
    EXPECT_EQ(request("GET", library).status, 404);
    EXPECT_EQ(request("DELETE", library).status, 404);
}

// A library stored without UUIDs is named on the wire by identifiers its items keep, the same
// in every answer; the library itself is left as the user chose it: no UUID (the palette's UUID
// item stays off), nothing to save, and the same dictionary to write.
TEST_F(ApiLibraryFiles, listingALibraryWithoutUUIDsLeavesItAsItWas)
{
    CLVRectangle box;
    box.bezCreateWithRect(Rect(0, 0, 30, 20));
    PlistArray members;
    // Neither the element nor, through the empty root UUID below, the library gets an identifier.
    // What the server sends as uuid must therefore be made up by it.
    members.append(PlistValue(libElement(QString(), QStringLiteral("Crate"), box)));
    const QString plainPath = writeLibrary(QStringLiteral("Plain"), libFileBytesOf(std::move(members), QString()));
    // A second, separate reading of the file gives the text to compare with. It is taken before
    // the server sees the file, so nothing a request does can change it.
    CLVLibDocument asRead;
    ASSERT_TRUE(asRead.readFromURL(plainPath));
    const auto writtenText = [](CLVLib &lib) { return plistToData(PlistValue(lib.propertyListRepresentation()), PlistFormat::Xml).toStdString(); };
    const std::string storedText = writtenText(asRead.clvLib());

    // This catalogue is given the document controller, so the library it opens appears in
    // documents.libraryDocuments() and can be looked at from within. The fixture's own catalogue
    // was made without it.
    LibraryFileCatalogue opened(&documents);
    const test::TableRoutesServer over(kLibToken, &log, &documents, &opened);
    ASSERT_TRUE(over.started()) << over.error();
    const test::CurlAnswer open = over.request("POST", QStringLiteral("/v1/libraries"), pathBody(plainPath));
    ASSERT_EQ(open.status, 201) << open.body.constData();
    const QString uuid = object(open).value(QStringLiteral("uuid")).toString();
    ASSERT_FALSE(uuid.isEmpty());
    const QJsonArray listed = object(over.request("GET", QStringLiteral("/v1/libraries"))).value(QStringLiteral("libraries")).toArray();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.at(0).toObject().value(QStringLiteral("uuid")).toString(), uuid);
    const QString library = QStringLiteral("/v1/libraries/") + uuid;
    // Asks the server anew at each call. Comparing two results shows that the element's identifier
    // is kept between requests and not made afresh for each answer.
    const auto elementUUID = [&] {
        return QJsonDocument::fromJson(over.request("GET", library + QStringLiteral("/elements")).body).array().at(0).toObject().value(
            QStringLiteral("uuid")).toString();
    };
    const QString element = elementUUID();
    ASSERT_FALSE(element.isEmpty());
    EXPECT_EQ(elementUUID(), element);
    // The made-up identifier is not just stable, it also works in an address, although the file
    // knows nothing of it.
    EXPECT_EQ(over.request("GET", library + QStringLiteral("/elements/") + element + QStringLiteral("/state")).status, 200);
    EXPECT_EQ(over.request("POST", QStringLiteral("/v1/libraries"), pathBody(plainPath)).status, 200);
    EXPECT_EQ(object(over.request("GET", library)).value(QStringLiteral("uuid")).toString(), uuid);

    ASSERT_EQ(documents.libraryDocuments().size(), 1u);
    CLVLibDocument &shown = *documents.libraryDocuments().front();
    // The wire identifiers must be kept outside the stored fields: the library and its first
    // member still have no UUID, the document is not marked as edited, and the text it would write
    // equals the first reading. These checks precede the DELETE, which closes the library that
    // shown refers to.
    EXPECT_FALSE(shown.clvLib().libraryUUID());
    EXPECT_FALSE(shown.clvLib().libCollectionElement().members().front()->libraryUUID());
    EXPECT_FALSE(shown.isDocumentEdited());
    EXPECT_EQ(writtenText(shown.clvLib()), storedText);
    EXPECT_EQ(over.request("DELETE", library).status, 200);
}

TEST_F(ApiLibraryFiles, openingRefusesWhatIsNoLibrary)
{
    // The XML is cut off in the middle. The path itself is good, so this file passes the path
    // checks and fails when it is read.
    const QString damaged = writeLibrary(QStringLiteral("Damaged"), QByteArray("<plist><dict>"));
    // Opening a named pipe for reading waits until somebody writes to it, so the path has to be
    // refused by its file type before it is opened. Its extension is that of a real library, which
    // leaves the type as the one ground for refusal.
    const QString fifo = folder.filePath(QStringLiteral("pipe.") + extensionForFileType(FileTypeCode::LibraryText));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The rows follow the checks from the outside in: the body (400), the path field (400), the
    // existence of the file (404), and its type (422). A folder gets the same answer as a pipe.
    const struct {
        QByteArray body;
        int status;
        const char *error;
    } cases[] = {
        {"", 400, "Request body is empty; expected JSON with a \"path\" field"},
        {"[]", 400, "Request body is not a JSON object"},
        {R"({"path": 3})", 400, "Missing or empty \"path\" field"},
        {R"({"path": "relative.lib"})", 400, "\"path\" must be an absolute path or start with ~"},
        {pathBody(folder.filePath(QStringLiteral("missing.lib"))), 404, "File does not exist at the supplied path"},
        {pathBody(fifo), 422, "\"path\" is not a regular file"},
        {pathBody(folder.path()), 422, "\"path\" is not a regular file"},
    };
    for (const auto &c : cases) {
        const test::CurlAnswer answer = request("POST", QStringLiteral("/v1/libraries"), c.body);
        EXPECT_EQ(answer.status, c.status) << c.body.constData() << answer.body.constData();
        EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QString::fromUtf8(c.error));
    }
    // Tested apart from the table because the answer also carries the path, and its error text is
    // left open here.
    const test::CurlAnswer unreadable = request("POST", QStringLiteral("/v1/libraries"), pathBody(damaged));
    EXPECT_EQ(unreadable.status, 422);
    EXPECT_EQ(object(unreadable).value(QStringLiteral("path")).toString(), damaged);
    EXPECT_TRUE(libraries.openLibraries().empty());
}

// A drawing given as a library opens as a drawing in its window all the same.
TEST_F(ApiLibraryFiles, aDrawingFileOpensAsADrawingAndIsNoLibrary)
{
    // Given without an extension: the save request adds .vlojson, which is why the copy below
    // starts from that name.
    const QString plan = folder.filePath(QStringLiteral("plan"));
    ASSERT_EQ(request("POST", QStringLiteral("/v1/drawings/%1/save").arg(kLibDrawingUUID), pathBody(plan)).status, 200);
    // The saved file belongs to the drawing that is already open. The copy has a path no open
    // document has, so opening it must raise the number of documents by exactly one.
    const QString copy = folder.filePath(QStringLiteral("copy.vlojson"));
    ASSERT_TRUE(QFile::copy(plan + QStringLiteral(".vlojson"), copy));
    const std::size_t before = documents.documents().size();
    const test::CurlAnswer answer = request("POST", QStringLiteral("/v1/libraries"), pathBody(copy));
    // The request fails as a library request although the file was opened, so the 422 does not
    // mean that nothing happened: the drawing is there afterwards, and the list of libraries stays
    // empty.
    EXPECT_EQ(answer.status, 422);
    EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QStringLiteral("File opened but is not a library document"));
    EXPECT_EQ(object(answer).value(QStringLiteral("path")).toString(), copy);
    EXPECT_EQ(documents.documents().size(), before + 1);
    EXPECT_NE(documents.documentForURL(copy), nullptr);
    EXPECT_TRUE(libraries.openLibraries().empty());
}

// A library open that outlasts the wait answers 500; the open itself goes on.
class LibSlowOpen final : public LibraryCatalogue {
public:
    std::vector<LibraryItem *> menuLibraries() const override { return {}; }
    std::vector<LibraryItem *> paletteLibraries() const override { return {}; }
    OpenOutcome openLibraryFile(const QString &) override
    {
        // Sleeps for 600 ms, well over the limit of 150 given to the server in the test below, so
        // the wait runs out with a wide margin.
        QThread::msleep(600);
        ++opens;
        // The result comes after the answer was settled. Its text "late" must not reach the
        // client, which is told of the time-out instead.
        return {nullptr, false, false, QStringLiteral("late")};
    }
    int opens = 0;
};

TEST_F(ApiLibraryFiles, aLibraryOpenIsWaitedForAtMostTheLimit)
{
    LibSlowOpen slow;
    // The last argument sets a short wait for this server alone; the fixture's server keeps its
    // default and runs beside it with the same drawing documents.
    const test::TableRoutesServer impatient(kLibToken, &log, &documents, &slow, 150);
    ASSERT_TRUE(impatient.started()) << impatient.error();
    const test::CurlAnswer answer = impatient.request("POST", QStringLiteral("/v1/libraries"), pathBody(libraryPath));
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QStringLiteral("Timed out waiting for library open to complete"));
    EXPECT_EQ(object(answer).value(QStringLiteral("path")).toString(), libraryPath);
    // The open was started once and ran to its end; the time-out neither cancelled it nor started
    // it again.
    EXPECT_EQ(slow.opens, 1);
}

TEST_F(ApiLibraryFiles, elementsArePlacedAndAppliedAsOneStep)
{
    ASSERT_EQ(request("POST", QStringLiteral("/v1/libraries"), pathBody(libraryPath)).status, 201);
    // Target has index 0, so the placed graphic gets index 1. The source rectangle had no name,
    // and the new graphic takes the element's name, Crate.
    const test::CurlAnswer placed = request("POST", layerGraphics(), elementBody(kLibBoxElement));
    ASSERT_EQ(placed.status, 201) << placed.body.constData();
    ASSERT_EQ(layer->graphics().size(), 2u);
    EXPECT_EQ(object(placed).value(QStringLiteral("index")).toInt(), 1);
    EXPECT_EQ(object(placed).value(QStringLiteral("nameGraphic")).toString(), QStringLiteral("Crate"));
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Paste"));
    // One undo removes the placed graphic completely, which shows that placing it and naming it
    // form a single step.
    document->undoManager().undo();
    EXPECT_EQ(layer->graphics().size(), 1u);
    // A creation tool gives a new graphic of its class.
    const test::CurlAnswer created = request("POST", layerGraphics(), elementBody(kLibToolElement));
    ASSERT_EQ(created.status, 201) << created.body.constData();
    EXPECT_EQ(object(created).value(QStringLiteral("type")).toString(), QStringLiteral("rectangle"));
    // Brings the layer back to Target alone, so the checks after the refusals can count from one
    // graphic and an empty undo list.
    document->undoManager().undo();

    // The first row sends an action where a graphic is placed, and a later one sends a graphic
    // where an action is applied; each error names the other route. The row with an empty
    // elementUUID has an unknown library too and gets 400, so the fields are checked before the
    // lookup. The nested address is refused though its body is empty and no graphic Inner exists.
    const struct {
        const char *method;
        QString path;
        QByteArray body;
        int status;
        const char *error;
    } refused[] = {
        {"POST", layerGraphics(), elementBody(kLibShadowElement), 422,
         "Library element is an attribute-action; use action on this endpoint applies only to graphic and create-tool elements"},
        {"POST", layerGraphics(), elementBody(kLibNestedElement), 404, "Library element not found"},
        {"POST", layerGraphics(), R"({"libraryUUID": "x", "elementUUID": ""})", 400, "Missing or empty \"libraryUUID\" / \"elementUUID\""},
        {"POST", layerGraphics(), R"({"libraryUUID": "x", "elementUUID": "y"})", 404, "Library not found"},
        {"POST", layerGraphics(QStringLiteral("/name:Target/attributes")), elementBody(kLibBoxElement), 422,
         "Library element is not an attribute-action; use POST .../graphics to place graphic or create-tool elements"},
        {"POST", layerGraphics(QStringLiteral("/name:Target/graphics/name:Inner/attributes")), QByteArray(), 422,
         "Attribute apply on a nested (grouped) graphic is not supported in v1; target a top-level layer graphic"},
    };
    for (const auto &r : refused) {
        const test::CurlAnswer answer = request(r.method, r.path, r.body);
        EXPECT_EQ(answer.status, r.status) << r.path.toStdString() << answer.body.constData();
        EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QString::fromUtf8(r.error));
    }
    // With the layer locked, a request that succeeded above gives 423, and the answer says which
    // lock stands in the way.
    layer->setLayerLock(true);
    const test::CurlAnswer locked = request("POST", layerGraphics(), elementBody(kLibBoxElement));
    EXPECT_EQ(locked.status, 423);
    EXPECT_TRUE(object(locked).value(QStringLiteral("locks")).toObject().value(QStringLiteral("layerLock")).toBool());
    layer->setLayerLock(false);
    EXPECT_EQ(layer->graphics().size(), 1u);
    // The two steps above were undone and now wait for redo, so an entry here could come only from
    // a refused request.
    EXPECT_FALSE(document->undoManager().canUndo());

    // The reference stays good through the changes below, since the graphic itself is kept and its
    // shadow is exchanged. That is why the shadow is fetched again for each check.
    const CLVGraphic &target = *layer->graphics().front();
    EXPECT_FALSE(target.graphicShadow() && target.graphicShadow()->shadowOn());
    const test::CurlAnswer applied = request("POST", layerGraphics(QStringLiteral("/name:Target/attributes")), elementBody(kLibShadowElement));
    ASSERT_EQ(applied.status, 200) << applied.body.constData();
    EXPECT_TRUE(target.graphicShadow() && target.graphicShadow()->shadowOn());
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Transfer, Shadow"));
    document->undoManager().undo();
    EXPECT_FALSE(target.graphicShadow() && target.graphicShadow()->shadowOn());
}

// Attribute actions that carry only the fill colour or only the line colour of their source.
PlistValue libStyleAction(const QString &uuid, const char *scope, bool drawsLine)
{
    CLVRectangle source;
    source.bezCreateWithRect(Rect(0, 0, 10, 10));
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(apiColorFromHexString(QStringLiteral("#FF0000")));
    style.setDrawsLine(drawsLine);
    style.setLineColor(apiColorFromHexString(QStringLiteral("#0000FF")));
    // Width 7 is there to be left behind: no scope used here may carry it to the target, and the
    // test compares the target's width with its former value.
    style.setLineWidth(7);
    source.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    // Real rules always hold every key; the scopes not named here are off.
    PlistDictionary rules = CLVTransfer::noneTransfer().propertyListRepresentation();
    rules.insert(QStringLiteral("UseInstructionsTransfer"), PlistValue::string(QStringLiteral("YES")));
    rules.insert(QStringLiteral("GraphicScopeTransfer"), PlistValue::string(QStringLiteral("NO")));
    rules.insert(QStringLiteral("ColorAndStyleScopeTransfer"), PlistValue::string(QStringLiteral("NO")));
    // Set after the NO entries, so the named scope is the one colour scope that is on; the wider
    // colour and style scope stays off and cannot bring in the rest.
    rules.insert(QString::fromLatin1(scope), PlistValue::string(QStringLiteral("YES")));
    source.setCLVTransfer(std::make_shared<CLVTransfer>(rules));
    return PlistValue(libElement(uuid, QStringLiteral("Style"), source));
}

TEST_F(ApiLibraryFiles, fillAndLineScopesCarryOnlyTheirColour)
{
    const QString fillOnly = QStringLiteral("11B00000-BBBB-4000-8000-000000000001");
    const QString lineOnly = QStringLiteral("11B00000-BBBB-4000-8000-000000000002");
    const QString noLine = QStringLiteral("11B00000-BBBB-4000-8000-000000000003");
    PlistArray members;
    // The three actions share one source and differ in scope and line: fill with the line on, line
    // with the line on, and line with the line off.
    members.append(libStyleAction(fillOnly, "FillColorScopeTransfer", true));
    members.append(libStyleAction(lineOnly, "LineStyleScopeTransfer", true));
    members.append(libStyleAction(noLine, "LineStyleScopeTransfer", false));
    // Written with the default root UUID, the one elementBody sends. The fixture's Parts file has
    // that UUID too, but it is not opened in this test, so the identifier leads to this library.
    const QString path = writeLibrary(QStringLiteral("Styles"), libFileBytesOf(std::move(members)));
    ASSERT_EQ(request("POST", QStringLiteral("/v1/libraries"), pathBody(path)).status, 201);

    const CLVGraphic &target = *layer->graphics().front();
    // The values before the first action are kept as the base for the later checks. The fill must
    // be off at this point, or finding it on afterwards would prove nothing.
    const std::optional<QString> black = apiHexStringForColor(target.graphicStyle()->lineColor());
    const double width = target.graphicStyle()->lineWidth();
    ASSERT_FALSE(target.graphicStyle()->drawsFill());
    const auto apply = [&](const QString &element) {
        const test::CurlAnswer answer = request("POST", layerGraphics(QStringLiteral("/name:Target/attributes")), elementBody(element));
        EXPECT_EQ(answer.status, 200) << answer.body.constData();
    };

    // The fill scope brings the red and also switches the fill on. The source's blue line and its
    // width are left out.
    apply(fillOnly);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Transfer, Color"));
    EXPECT_TRUE(target.graphicStyle()->drawsFill());
    EXPECT_EQ(apiHexStringForColor(target.graphicStyle()->fillColor()), QStringLiteral("#FF0000"));
    EXPECT_EQ(apiHexStringForColor(target.graphicStyle()->lineColor()), black);
    EXPECT_EQ(target.graphicStyle()->lineWidth(), width);

    // The line scope brings the blue but not width 7, and it leaves the red fill of the previous
    // step alone.
    apply(lineOnly);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Transfer, Line Style"));
    EXPECT_EQ(apiHexStringForColor(target.graphicStyle()->lineColor()), QStringLiteral("#0000FF"));
    EXPECT_EQ(target.graphicStyle()->lineWidth(), width);
    EXPECT_TRUE(target.graphicStyle()->drawsLine());
    EXPECT_EQ(apiHexStringForColor(target.graphicStyle()->fillColor()), QStringLiteral("#FF0000"));

    // The source's line is off, and that state is carried as well: the target's line is switched
    // off, not merely recoloured.
    apply(noLine);
    EXPECT_FALSE(target.graphicStyle()->drawsLine());
    // The three steps are taken back last first. The first undo switches the line on again, still
    // blue; the second brings back the former line colour while the fill remains; the third
    // removes the fill.
    document->undoManager().undo();
    document->undoManager().undo();
    EXPECT_TRUE(target.graphicStyle()->drawsLine());
    EXPECT_EQ(apiHexStringForColor(target.graphicStyle()->lineColor()), black);
    EXPECT_TRUE(target.graphicStyle()->drawsFill());
    document->undoManager().undo();
    EXPECT_FALSE(target.graphicStyle()->drawsFill());
}

// Each kind the transfer carries names itself in the step, in the order applied.
TEST_F(ApiLibraryFiles, attributeActionStepNamesTheKindsItApplies)
{
    // The source has something to give for each of the five scopes switched on below. Every kind
    // has to be set up, because the step is expected to name all five.
    CLVRectangle source;
    source.bezCreateWithRect(Rect(0, 0, 10, 10));
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    source.setGradientFill(std::make_shared<const CLVGradientFill>(gradient));
    CLVMutableDashPattern dashes;
    dashes.setDash(true);
    dashes.setCountDash(2);
    // Two lengths, in agreement with the count of 2 set just before.
    dashes.setPatternDash({6, 3});
    source.setDashPattern(std::make_shared<const CLVDashPattern>(dashes));
    PlistDictionary heads;
    heads.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    source.setArrow(std::make_shared<const CLVArrow>(heads));
    CLVMutableCrossOver hops;
    hops.setActiveCrossOver(true);
    // This style is the one the crossover route later reads back as "Hop (Square)".
    hops.setStyleCrossOver(10);
    source.setCrossOver(hops.crossOver());
    auto label = std::make_unique<CLVAnnotation>();
    label->setAnnotateText(AttributedText{QStringLiteral("North wall"), {}});
    label->setAnnotationShowMode(kAnnotationShowShow);
    // The rectangle takes over the annotation, and label is null from here on. Text and show mode
    // must be set before this line.
    source.setAnnotation(std::move(label));
    // Real rules always hold every key; the scopes not named here are off.
    PlistDictionary rules = CLVTransfer::noneTransfer().propertyListRepresentation();
    rules.insert(QStringLiteral("UseInstructionsTransfer"), PlistValue::string(QStringLiteral("YES")));
    rules.insert(QStringLiteral("GraphicScopeTransfer"), PlistValue::string(QStringLiteral("NO")));
    // Each scope is switched on by its own key, and the others stay as noneTransfer wrote them.
    // The keys stand in the order in which the step's name lists the kinds.
    for (const char *scope : {"GradientScoptTransfer", "DashesScopeTransfer", "CrossOverScopeTransfer", "ArrowsScopeTransfer",
                              "AnnotationScopeTransfer"})
        rules.insert(QString::fromLatin1(scope), PlistValue::string(QStringLiteral("YES")));
    source.setCLVTransfer(std::make_shared<CLVTransfer>(rules));
    const QString element = QStringLiteral("11C00000-CCCC-4000-8000-000000000001");
    PlistArray members;
    members.append(PlistValue(libElement(element, QStringLiteral("Kinds"), source)));
    const QString path = writeLibrary(QStringLiteral("Kinds"), libFileBytesOf(std::move(members)));
    ASSERT_EQ(request("POST", QStringLiteral("/v1/libraries"), pathBody(path)).status, 201);

    const test::CurlAnswer answer = request("POST", layerGraphics(QStringLiteral("/name:Target/attributes")), elementBody(element));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    // Five kinds make one entry on the undo list with one joined name, so a single undo takes them
    // all back.
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Transfer, Gradient Fill, Dash, Cross Over, Arrow, Annotation"));
    // The hop is checked through its own route and not on the object, which also shows that the
    // change is visible to later requests.
    const QJsonObject crossOver = QJsonDocument::fromJson(request("GET", layerGraphics(QStringLiteral("/name:Target/crossover"))).body).object();
    EXPECT_EQ(crossOver.value(QStringLiteral("crossover")).toObject().value(QStringLiteral("style")).toString(), QStringLiteral("Hop (Square)"));
    // The annotation arrives whole, and one undo takes it away with the rest; redo brings it back.
    const auto &target = static_cast<const CLVBezier &>(*layer->graphics().front());
    ASSERT_TRUE(target.annotation());
    EXPECT_TRUE(target.annotation()->annotationInUse());
    // Looks at the target anew at each call and tests for null first, since undo takes the
    // annotation away. The search runs over the XML text of the whole annotation, where the
    // label's words stand as they were typed.
    const auto labelled = [&target] {
        return target.annotation() && plistToData(PlistValue(target.annotation()->propertyListRepresentation()), PlistFormat::Xml).contains("North wall");
    };
    EXPECT_TRUE(labelled());
    document->undoManager().undo();
    EXPECT_FALSE(target.annotation());
    // The redo must restore the text itself and not just an annotation without content, hence the
    // check by labelled.
    document->undoManager().redo();
    EXPECT_TRUE(labelled());
}

} // namespace
} // namespace velloran
