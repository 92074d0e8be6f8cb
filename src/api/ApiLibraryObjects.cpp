/*
 * Describes libraries and their elements as property-list dictionaries and answers which libraries
 * a catalogue holds. The catalogue functions share one rule for when two library objects are the
 * same: the same object, or the same file path. A null catalogue is accepted and gives an empty
 * result. Describing is not purely reading: a library, element or graphic without a UUID is given
 * one first, so a later description of the same object repeats it.
 */
#include "api/ApiLibraryObjects.h"

#include "api/ApiWireObjects.h"
#include "application/LibraryCatalogue.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"

#include <algorithm>

namespace velloran {

namespace {

// The path is that of the library sought, passed in so that a search over many candidates fetches
// it once. A null candidate matches nothing.
bool sameLibrary(const LibraryItem *candidate, const LibraryItem &library, const std::optional<QString> &path)
{
    if (candidate == &library)
        return true;
    // A library without a file is matched by identity only.
    return candidate && path && candidate->fullFilePathLib() == path;
}

bool anyIsLibrary(const std::vector<LibraryItem *> &libraries, const LibraryItem &library)
{
    const std::optional<QString> path = library.fullFilePathLib();
    return std::any_of(libraries.begin(), libraries.end(),
                       [&](const LibraryItem *candidate) { return sameLibrary(candidate, library, path); });
}

// The element's own kind for a graphic element: an empty one is a graphic, a properties-only
// transfer an attribute action, anything else the graphic described.
void addGraphicElementKeys(const LibraryElementItem &element, PlistDictionary &dictionary)
{
    const std::shared_ptr<CLVGraphic> graphic = element.graphicElement();
    const bool group = CLVGroup::asGroup(graphic.get()) != nullptr;
    // A group is left out of this case even when its transfer flags are set, so it is always
    // answered as a graphic.
    if (graphic && !group && element.graphicCarriesTransfer() && element.propertiesOnlyTransfer()) {
        dictionary.insert(QStringLiteral("elementType"), PlistValue::string(QStringLiteral("attribute-action")));
        return;
    }
    dictionary.insert(QStringLiteral("elementType"), PlistValue::string(QStringLiteral("graphic")));
    // An element without a graphic still gets its type, but none of the keys that follow.
    if (!graphic)
        return;
    // This writes to the graphic held by the element, although the element itself is passed as
    // const.
    if (!graphic->graphicUUID())
        graphic->setGraphicUUID(apiNewUUIDString());
    dictionary.insert(QStringLiteral("graphicUUID"), PlistValue::string(*graphic->graphicUUID()));
    apiAddTypeKeys(*graphic, dictionary);
    if (graphic->nameGraphic())
        dictionary.insert(QStringLiteral("nameGraphic"), PlistValue::string(*graphic->nameGraphic()));
    if (group)
        dictionary.insert(QStringLiteral("graphicsCount"),
                          PlistValue::integer(std::int64_t(CLVGroup::asGroup(graphic.get())->groupArray().size())));
}

} // namespace

PlistDictionary apiLibraryDict(LibraryItem &library, bool inMenu, bool paletteOpen)
{
    if (!library.libraryUUID())
        library.setLibraryUUID(apiNewUUIDString());
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("uuid"), PlistValue::string(library.libraryUUID().value_or(QString())));
    dictionary.insert(QStringLiteral("DisplayName"), PlistValue::string(library.titleLib()));
    dictionary.insert(QStringLiteral("DocumentFileName"), PlistValue::string(library.fullFilePathLib().value_or(QString())));
    dictionary.insert(QStringLiteral("inMenu"), PlistValue::boolean(inMenu));
    dictionary.insert(QStringLiteral("paletteOpen"), PlistValue::boolean(paletteOpen));
    dictionary.insert(QStringLiteral("elementsCount"), PlistValue::integer(std::int64_t(library.libraryElements().size())));
    return dictionary;
}

// Gives menu membership first and palette membership second; a library whose file is open there
// through another object counts as present.
ApiLibraryState apiLibraryState(const LibraryCatalogue *catalogue, const LibraryItem &library)
{
    if (!catalogue)
        return {};
    return {anyIsLibrary(catalogue->menuLibraries(), library), anyIsLibrary(catalogue->paletteLibraries(), library)};
}

// Collects menu, palette and open libraries in that order, each once. If the menu and a palette
// hold different objects for the same file, the menu's object is the one returned, so the order of
// the lists decides which object callers get.
std::vector<LibraryItem *> apiKnownLibraries(const LibraryCatalogue *catalogue)
{
    std::vector<LibraryItem *> known;
    if (!catalogue)
        return known;
    for (const std::vector<LibraryItem *> &libraries : {catalogue->menuLibraries(), catalogue->paletteLibraries(), catalogue->openLibraries()}) {
        for (LibraryItem *library : libraries) {
            if (library && !anyIsLibrary(known, *library))
                known.push_back(library);
        }
    }
    return known;
}

// Looks for the library among palettes first and then open libraries; the menu is not searched.
// The result may be a different object from the one passed in, sharing only its file path, and is
// null when neither list has it.
LibraryItem *apiOpenLibraryDocument(const LibraryCatalogue *catalogue, const LibraryItem &library)
{
    if (!catalogue)
        return nullptr;
    const std::optional<QString> path = library.fullFilePathLib();
    for (const std::vector<LibraryItem *> &libraries : {catalogue->paletteLibraries(), catalogue->openLibraries()}) {
        for (LibraryItem *candidate : libraries) {
            if (sameLibrary(candidate, library, path))
                return candidate;
        }
    }
    return nullptr;
}

// Wraps the graphic's own property list, extended with the element's name and icons, as the single
// entry of a "GraphicsList". The graphic comes from the caller and is not compared with the one
// the element holds.
PlistDictionary apiLibraryElementPasteDictionary(const LibraryElementItem &element, CLVGraphic &graphic)
{
    PlistDictionary entry = graphic.propertyListRepresentation();
    if (const std::optional<QString> name = element.nameElement())
        entry.insert(QStringLiteral("NameGraphic"), PlistValue::string(*name));
    if (const std::shared_ptr<CLVGraphic> icon = element.iconGraphic())
        entry.insert(QStringLiteral("CLVLibButtonIconElement"), PlistValue(icon->propertyListRepresentation()));
    // The icon image is asked for only on graphic elements, while the icon graphic above may come
    // from an element of any kind.
    if (element.elementKind() == LibraryElementKind::Graphic) {
        if (std::optional<PlistDictionary> image = element.graphicIconImagePropertyList())
            entry.insert(QStringLiteral("CLVLibGraphicIconElement"), PlistValue(std::move(*image)));
    }
    PlistArray list;
    list.append(PlistValue(std::move(entry)));
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("GraphicsList"), PlistValue(std::move(list)));
    return dictionary;
}

// Writes the common keys, then those of the element's kind. The index is the caller's and is
// repeated unchecked.
PlistDictionary apiLibraryElementDict(LibraryElementItem &element, std::int64_t index, const ArrangeToolNames *toolNames)
{
    if (!element.libraryUUID())
        element.setLibraryUUID(apiNewUUIDString());
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("index"), PlistValue::integer(index));
    dictionary.insert(QStringLiteral("uuid"), PlistValue::string(element.libraryUUID().value_or(QString())));
    if (const std::optional<QString> name = element.nameElement())
        dictionary.insert(QStringLiteral("nameElement"), PlistValue::string(*name));
    switch (element.elementKind()) {
    case LibraryElementKind::Graphic:
        addGraphicElementKeys(element, dictionary);
        break;
    case LibraryElementKind::CreateTool: {
        dictionary.insert(QStringLiteral("elementType"), PlistValue::string(QStringLiteral("create-tool")));
        if (const std::optional<QString> className = element.createToolClassName()) {
            // A name that matches no known class still yields a "toolType", made from the name
            // itself; the key is absent only when the element has no class name.
            const CLVGraphicClass *graphicClass = graphicClassNamed(*className);
            dictionary.insert(QStringLiteral("toolType"),
                              PlistValue::string(graphicClass ? apiTypeForClass(graphicClass) : apiKebabTypeToken(*className)));
        }
        break;
    }
    case LibraryElementKind::ArrangeTool:
        dictionary.insert(QStringLiteral("elementType"), PlistValue::string(QStringLiteral("arrange-tool")));
        // Without a name table, or with a tag the table cannot name, "toolName" is left out and
        // the element is still described.
        if (const std::optional<QString> name = toolNames ? toolNames->arrangeToolNameWithTag(element.arrangeButtonTag()) : std::nullopt)
            dictionary.insert(QStringLiteral("toolName"), PlistValue::string(*name));
        break;
    case LibraryElementKind::Other:
        dictionary.insert(QStringLiteral("elementType"), PlistValue::string(apiKebabTypeToken(element.elementClassName())));
        break;
    }
    return dictionary;
}

} // namespace velloran
