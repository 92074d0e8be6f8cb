// Libraries on the wire: where a library stands (the very object or one of the same file, in the
// menus or on a palette), its object and the objects of its elements by kind, and the resource
// route that finds a library by UUID in any case.
#include "ApiTestSupport.h"

#include "api/ApiLibraryObjects.h"
#include "api/ApiLookup.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiRouter.h"
#include "application/LibraryCatalogue.h"
#include "model/group/CLVGroup.h"
#include "model/shapes/CLVRectangle.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace velloran {
namespace {

// The token store and the curl header use this same constant, so the requests of the route test
// pass the token check.
const QString kLibrariesToken = QStringLiteral("0123abcd0123abcd0123abcd0123abcd0123abcd0123abcd0123abcd0123abcd");

// A library element whose answers are plain public fields, so a test row sets just what matters to
// it. setLibraryUUID writes to the field that libraryUUID reads, which lets a test see an
// identifier given during a call.
class TestLibraryElement final : public LibraryElementItem {
public:
    std::optional<QString> libraryUUID() const override { return uuid; }
    void setLibraryUUID(const QString &value) override { uuid = value; }
    std::optional<QString> nameElement() const override { return name; }
    LibraryElementKind elementKind() const override { return kind; }
    QString elementClassName() const override { return className; }
    std::shared_ptr<CLVGraphic> graphicElement() const override { return graphic; }
    bool graphicCarriesTransfer() const override { return transfer; }
    bool propertiesOnlyTransfer() const override { return propertiesOnly; }
    std::optional<QString> createToolClassName() const override { return toolClass; }
    int arrangeButtonTag() const override { return arrangeTag; }

    std::optional<QString> uuid;
    std::optional<QString> name;
    LibraryElementKind kind = LibraryElementKind::Graphic;
    QString className;
    // Null unless a test sets it. Combined with the default kind Graphic, this is the empty
    // graphic element of the table below.
    std::shared_ptr<CLVGraphic> graphic;
    bool transfer = false;
    bool propertiesOnly = false;
    std::optional<QString> toolClass;
    int arrangeTag = 0;
};

// A library made of public fields. Its elements are raw pointers that it does not own, so the
// elements must outlive the use of the library.
class TestLibrary final : public LibraryItem {
public:
    std::optional<QString> libraryUUID() const override { return uuid; }
    void setLibraryUUID(const QString &value) override { uuid = value; }
    QString titleLib() const override { return title; }
    std::optional<QString> fullFilePathLib() const override { return path; }
    std::vector<LibraryElementItem *> libraryElements() const override { return elements; }

    std::optional<QString> uuid;
    QString title;
    std::optional<QString> path;
    std::vector<LibraryElementItem *> elements;
};

// Keeps the menu and palette lists apart so that a test can put a library in one and not the
// other. The pointers are not owned.
class TestLibraries final : public LibraryCatalogue {
public:
    std::vector<LibraryItem *> menuLibraries() const override { return menus; }
    std::vector<LibraryItem *> paletteLibraries() const override { return palettes; }
    std::vector<LibraryItem *> menus, palettes;
};

class TestToolNames final : public ArrangeToolNames {
public:
    std::optional<QString> arrangeToolNameWithTag(int tag) const override
    {
        // Tag 1000 is the one tag with a name; another tag, such as the 5 used below, gets nullopt
        // and stands for a tool without a name.
        return tag == 1000 ? std::optional<QString>(QStringLiteral("Align Left Edges")) : std::nullopt;
    }
};

// Checks the two ways a library counts as listed, by being the same object or by having the same
// file path, and then the dictionary made for it.
TEST(ApiLibraries, aLibraryStandsWhereItsObjectOrItsFileIsListed)
{
    TestLibrary filed, sameFile, unfiled, otherUnfiled;
    // Two distinct objects share one path, while unfiled and otherUnfiled have none. That
    // separates a match by file from a match by identity.
    filed.path = sameFile.path = QStringLiteral("/home/u/Parts.vlolib");
    TestLibraries catalogue;
    catalogue.menus = {&filed, &unfiled};
    catalogue.palettes = {&sameFile};
    struct Row {
        const char *name;
        const LibraryItem *library;
        bool inMenu, paletteOpen;
    };
    // filed is found in the menus as itself and on the palette through sameFile, which has its
    // path; sameFile is found the other way round. otherUnfiled matches nothing, although unfiled
    // also lacks a path: two absent paths are not the same file.
    const Row rows[] = {
        {"listed in the menus, its file on a palette", &filed, true, true},
        {"another object of the same file", &sameFile, true, true},
        {"without a file, by identity", &unfiled, true, false},
        {"without a file, another object", &otherUnfiled, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ApiLibraryState state = apiLibraryState(&catalogue, *row.library);
        EXPECT_EQ(state.inMenu, row.inMenu);
        EXPECT_EQ(state.paletteOpen, row.paletteOpen);
    }
    // A null catalogue is allowed and means that the library is listed nowhere.
    EXPECT_FALSE(apiLibraryState(nullptr, filed).inMenu);

    TestLibraryElement element;
    filed.title = QStringLiteral("Parts");
    filed.elements = {&element};
    // filed has no UUID before this call. Building the dictionary stores one in the library
    // through setLibraryUUID, which is why the function needs a library it may change.
    const PlistDictionary object = apiLibraryDict(filed, true, false);
    // This has to be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(filed.uuid) << "a library without a UUID is given one";
    EXPECT_EQ(object.value(u"uuid").toString(), *filed.uuid);
    EXPECT_EQ(object.value(u"DisplayName").toString(), QStringLiteral("Parts"));
    EXPECT_EQ(object.value(u"DocumentFileName").toString(), *filed.path);
    EXPECT_EQ(object.value(u"elementsCount").toInteger(), 1);
    EXPECT_EQ(apiLibraryDict(filed, true, false).value(u"uuid").toString(), *filed.uuid) << "and keeps it";
    // For a library without a file the name reads as an empty string. The check holds whether the
    // key is left out or stored empty.
    EXPECT_EQ(apiLibraryDict(unfiled, false, false).value(u"DocumentFileName").toString(), QString());
}

// Runs one table over the element kinds and checks which keys are present and absent, then checks
// a few values that depend on the kind.
TEST(ApiLibraries, elementsAreDescribedByTheirKind)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(0, 0, 10, 10));
    rectangle->setNameGraphic(QStringLiteral("Door"));
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray({std::make_shared<CLVRectangle>(), std::make_shared<CLVRectangle>()});

    // Each row holds its element by value, so an identifier given during the loop lands in the
    // row's copy and not in the variable it was copied from. The graphic is a shared pointer, so
    // copy and variable still share it.
    struct Row {
        const char *name;
        TestLibraryElement element;
        const char *elementType;
        std::vector<const char *> present;
        std::vector<const char *> absent;
    };
    TestLibraryElement empty;
    TestLibraryElement action;
    action.graphic = rectangle;
    // Both flags are needed for this case: the graphic carries a transfer, and only its properties
    // are meant. Such an element is described without a graphicUUID, as its graphic is just a
    // carrier.
    action.transfer = action.propertiesOnly = true;
    TestLibraryElement shape;
    shape.graphic = rectangle;
    shape.name = QStringLiteral("Door element");
    TestLibraryElement groupAction;
    groupAction.graphic = group;
    // The same two flags as the action above, yet on a group. The expected type stays "graphic",
    // so the group test must win over the flags.
    groupAction.transfer = groupAction.propertiesOnly = true;
    TestLibraryElement creator;
    creator.kind = LibraryElementKind::CreateTool;
    creator.toolClass = QStringLiteral("CLVFooBar");
    TestLibraryElement namelessCreator;
    namelessCreator.kind = LibraryElementKind::CreateTool;
    TestLibraryElement arranger;
    arranger.kind = LibraryElementKind::ArrangeTool;
    arranger.arrangeTag = 1000;
    TestLibraryElement unnamedArranger;
    unnamedArranger.kind = LibraryElementKind::ArrangeTool;
    // TestToolNames knows no tag 5, so toolName must be left out and not sent empty.
    unnamedArranger.arrangeTag = 5;
    TestLibraryElement collection;
    // A kind without a name of its own takes its type from the class name: CLVLibCollectionElement
    // loses CLV, and its words are put in lower case and joined by hyphens, giving
    // lib-collection-element.
    collection.kind = LibraryElementKind::Other;
    collection.className = QStringLiteral("CLVLibCollectionElement");
    // Not const, because describing an element without a UUID stores a new one in the row.
    Row rows[] = {
        {"an empty graphic element", empty, "graphic", {"uuid", "index"}, {"graphicUUID", "hiddenBounds", "locks"}},
        {"a properties-only transfer", action, "attribute-action", {}, {"graphicUUID", "type"}},
        {"a graphic", shape, "graphic", {"graphicUUID", "type", "nameGraphic", "nameElement"}, {"graphicsCount", "hiddenBounds"}},
        {"a group is never an action", groupAction, "graphic", {"graphicUUID", "graphicsCount"}, {}},
        {"a creation tool", creator, "create-tool", {"toolType"}, {}},
        {"a creation tool naming no class", namelessCreator, "create-tool", {}, {"toolType"}},
        {"an arrange tool", arranger, "arrange-tool", {"toolName"}, {}},
        {"an arrange tool without a name", unnamedArranger, "arrange-tool", {}, {"toolName"}},
        {"another class", collection, "lib-collection-element", {}, {"type"}},
    };
    const TestToolNames names;
    for (Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The index is handed in by the caller and copied to the dictionary, as an element does
        // not know its own position.
        const PlistDictionary object = apiLibraryElementDict(row.element, 4, &names);
        EXPECT_EQ(object.value(u"elementType").toString(), QLatin1String(row.elementType));
        EXPECT_EQ(object.value(u"index").toInteger(), 4);
        // Stops the test before the dereference below. It also shows that the call gave the
        // element an identifier and that the dictionary holds that same one.
        ASSERT_TRUE(row.element.uuid);
        EXPECT_EQ(object.value(u"uuid").toString(), *row.element.uuid);
        for (const char *key : row.present)
            EXPECT_TRUE(object.contains(QString::fromLatin1(key))) << key;
        for (const char *key : row.absent)
            EXPECT_FALSE(object.contains(QString::fromLatin1(key))) << key;
    }
    // The class name is turned into a wire name: CLVFooBar loses its CLV prefix and becomes
    // foo-bar. The class need not exist for this.
    EXPECT_EQ(apiLibraryElementDict(creator, 0, &names).value(u"toolType").toString(), QStringLiteral("foo-bar"));
    EXPECT_EQ(apiLibraryElementDict(arranger, 0, &names).value(u"toolName").toString(), QStringLiteral("Align Left Edges"));
    EXPECT_EQ(apiLibraryElementDict(groupAction, 0, &names).value(u"graphicsCount").toInteger(), 2);
    // The shape row of the loop described this same rectangle, so its graphic already had a UUID
    // sent out. Describing it again must not replace that one.
    EXPECT_EQ(rectangle->graphicUUID(), apiLibraryElementDict(shape, 0, &names).value(u"graphicUUID").toString())
        << "the element's graphic keeps the UUID it was given";
}

// Sends real HTTP requests to a server with a single route, so the route pattern, the library
// lookup and the error answer are tested together.
TEST(ApiLibraries, theResourceRouteFindsALibraryByUUIDInAnyCase)
{
    test::MemoryTokens tokens{kLibrariesToken};
    QTemporaryDir folder;
    ApiWireLog log{folder.filePath(QStringLiteral("wire.log"))};
    TestLibrary menuLibrary, paletteLibrary;
    // The leading letters matter: they give the lower-case request something to change, which a
    // UUID of digits alone would not.
    menuLibrary.uuid = QStringLiteral("AAAAAAAA-1111-4222-8333-444444444444");
    menuLibrary.title = QStringLiteral("Menu");
    paletteLibrary.uuid = QStringLiteral("BBBBBBBB-1111-4222-8333-444444444444");
    paletteLibrary.title = QStringLiteral("Palette");
    TestLibraries catalogue;
    // One library is in the menus alone and the other on a palette alone, so finding both proves
    // that the lookup searches both lists.
    catalogue.menus = {&menuLibrary};
    catalogue.palettes = {&paletteLibrary};

    ApiRouter router;
    // The handler receives a library that was already found. The lookup and its 404 belong to
    // apiLibraryResource, and the handler just describes what it gets.
    router.add("GET", apiRoutePattern("/v1/libraries/{library}"), ApiRouteKind::Resource, false,
               apiLibraryResource([](LibraryItem &library, const ApiContext &) { return PlistValue(apiLibraryDict(library, false, false)); }));
    ApiContext context;
    // The context refers to tokens, log and catalogue without owning them. They are declared
    // before the server and so are destroyed after it, even if an ASSERT leaves the test early.
    context.settings = [&tokens] { return tokens.settings(); };
    context.wireLog = &log;
    context.libraries = &catalogue;
    ApiHttpServer server(std::move(router), std::move(context));
    ApiServerError error;
    ASSERT_TRUE(server.start(ApiServerOptions{}, &error)) << error.description.toStdString();
    // The port is asked of the running server for each request, not fixed in the test, so the
    // request goes wherever the server came to listen.
    const auto get = [&](const QString &uuid) {
        return test::runCurl({QStringLiteral("http://127.0.0.1:%1/v1/libraries/%2").arg(server.port()).arg(uuid),
                              QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + kLibrariesToken});
    };
    const test::CurlAnswer inMenu = get(menuLibrary.uuid->toLower());
    ASSERT_EQ(inMenu.status, 200) << inMenu.body.constData();
    EXPECT_EQ(QJsonDocument::fromJson(inMenu.body).object().value(QStringLiteral("DisplayName")).toString(), QStringLiteral("Menu"));
    const test::CurlAnswer onPalette = get(*paletteLibrary.uuid);
    EXPECT_EQ(QJsonDocument::fromJson(onPalette.body).object().value(QStringLiteral("DisplayName")).toString(), QStringLiteral("Palette"));
    const test::CurlAnswer unknown = get(QStringLiteral("CCCCCCCC-1111-4222-8333-444444444444"));
    EXPECT_EQ(unknown.status, 404);
    EXPECT_TRUE(unknown.body.contains("Library not found"));
    server.stop();
}

} // namespace
} // namespace velloran
