/*
 * Turns pasteboard data into new library elements, and writes elements out as such data. Single
 * attributes are wrapped as a graphics list dictionary and handed to the host, which makes the
 * elements; library elements and tools are built here and inserted directly. Direct inserts follow
 * one order: clamp the index, make the name acceptable, insert and select, then report the change
 * once through finishPaste. A paste returns false when the host has no library or the data holds
 * nothing usable.
 */
#include "library/LibraryPaste.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "foundation/DrawingReadBudget.h"
#include "library/CLVLib.h"
#include "library/CLVLibAttributeElements.h"
#include "library/CLVLibElement.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "platform/KeyedUnarchiver.h"

namespace velloran {

namespace {

QString pasteKey(const char *key)
{
    return QString::fromLatin1(key);
}

// The index a paste goes to: the count for kNotFound or anything past it.
Index pasteIndexWithin(const CLVLibCollectionElement &collection, Index index)
{
    // An index equal to the count is valid and means the end. With 4 elements, 2 stays 2, while -1
    // and 9 both become 4.
    return index < 0 || index > collection.count() ? collection.count() : index;
}

// Takes over the element and expects an index already clamped by pasteIndexWithin. The host hears
// of the new count before the selection is set, so that its rows include the new element when it
// is asked to select it.
void insertPasted(LibraryPasteHost &host, CLVLib &library, std::shared_ptr<CLVLibElement> element, Index index)
{
    CLVLibCollectionElement &collection = library.libCollectionElement();
    collection.insertLibElement(std::move(element), index);
    host.numberOfLibElementsChanged();
    if (collection.count() > 0)
        host.selectLibElement(index);
}

// Called once after the last insert, so a paste of many elements is reported as a single change.
void finishPaste(LibraryPasteHost &host)
{
    host.libraryChanged();
    host.requestSyncPalette();
    host.libraryViewSelectionDidChange();
}

// A store loaded from the dictionary's "ArchiveMatchStore"; none without one.
std::unique_ptr<CLVArchiveStore> archiveStoreOf(const PlistDictionary &dictionary)
{
    const PlistValue &stored = dictionary.value(pasteKey(kElementsArchiveStoreKey));
    if (!stored.isDictionary())
        return nullptr;
    auto store = std::make_unique<CLVArchiveStore>();
    // Only the dictionary is known here, not the size of the data it came from, so the store is
    // read against the fixed floor budget.
    DrawingReadBudget budget(DrawingReadBudget::kFloorBytes);
    store->loadPropertyListRepresentation(stored.toDictionary(), &budget);
    return store;
}

bool pasteGraphicsListDictionary(LibraryPasteHost &host, const PlistDictionary &dictionary, Index index)
{
    // Attribute pastes bring no ready icon images, hence the null. A dictionary whose graphics
    // list is empty comes back as false.
    return pasteGraphicsWithDictionary(host, dictionary, nullptr, index);
}

PlistValue propertyListOfData(const QByteArray &data)
{
    // Callers test the type of the result instead of an error, so empty data is refused by the
    // same check as data of the wrong kind.
    return data.isEmpty() ? PlistValue() : plistFromData(data);
}

// The tool element of tool drag data, named and inserted as every tool paste does.
bool pasteToolElement(LibraryPasteHost &host, std::shared_ptr<CLVLibElement> element, const QString &fallbackName, Index index)
{
    CLVLib *library = host.pasteLibrary();
    if (!library)
        return false;
    CLVLibCollectionElement &collection = library->libCollectionElement();
    index = pasteIndexWithin(collection, index);
    // The element's own name is preferred; the fallback serves only when that name is missing or
    // empty. Either one still passes through the host's name rules.
    const QString name = element->nameElement().value_or(QString());
    element->setNameElement(host.acceptableElementName(name.isEmpty() ? fallbackName : name));
    insertPasted(host, *library, std::move(element), index);
    if (collection.count() > 0)
        host.selectLibElement(index);
    finishPaste(host);
    return true;
}

// Graphic dictionaries nest (groups in groups); a record deeper than this is no icon record.
constexpr int kIconRecordDepthLimit = 200;

// The plain tree an archived object stands for: strings, data, arrays and dictionaries decoded,
// numbers, booleans and dates as they are.
PlistValue plainArchivedValue(const KeyedUnarchiver &archive, const PlistValue &object, int depth)
{
    // The root has depth 0, so values down to depth 200 are decoded and anything deeper becomes a
    // null value. The limit also ends the walk through an archive whose objects refer back to each
    // other, which would otherwise recurse until the stack ran out.
    if (depth > kIconRecordDepthLimit)
        return {};
    // Members of a keyed archive are usually references into its object table, so the reference is
    // followed before the kind of value is tested.
    const PlistValue &resolved = archive.resolve(object);
    if (std::optional<QString> text = archive.decodeString(resolved))
        return PlistValue::string(std::move(*text));
    if (std::optional<QByteArray> bytes = archive.decodeData(resolved))
        return PlistValue::data(std::move(*bytes));
    // Members are decoded one level deeper and keep their order. One that is too deep stays in the
    // array as a null value, so the positions of the others do not shift.
    if (const auto members = archive.decodeArray(resolved)) {
        PlistArray array;
        for (const PlistValue *member : *members)
            array.append(plainArchivedValue(archive, *member, depth + 1));
        return PlistValue(std::move(array));
    }
    if (const auto entries = archive.decodeDictionary(resolved)) {
        PlistDictionary dictionary;
        for (const auto &[key, value] : *entries)
            dictionary.insert(key, plainArchivedValue(archive, *value, depth + 1));
        return PlistValue(std::move(dictionary));
    }
    return resolved;
}

} // namespace

// Empty data, an unreadable archive and a root that is not an array all give an empty array, so a
// caller cannot tell these cases apart.
PlistArray iconImageRecordsFromData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(data);
    if (!archive)
        return {};
    const PlistValue root = plainArchivedValue(*archive, archive->topObject(u"root"), 0);
    return root.isArray() ? root.toArray() : PlistArray();
}

// Without a library there are no other elements to compare with, so only the rules for a name by
// itself apply.
QString LibraryPasteHost::acceptableElementName(const QString &proposed)
{
    CLVLib *library = pasteLibrary();
    return library ? library->acceptableElementNameWithinNameStr(proposed) : CLVLib::acceptableLibraryElementName(proposed);
}

// Looks at the same list that pasteGraphicsWithDictionary refuses when empty, which keeps the
// answer given for a drop in step with the paste that follows.
bool canDropWithGraphicsDictionary(const PlistDictionary &dictionary)
{
    return !dictionary.value(pasteKey(kElementsGraphicsListKey)).toArray().isEmpty();
}

QByteArray libraryPasteboardData(const CLVLib &library, const std::vector<std::shared_ptr<CLVLibElement>> &elements)
{
    PlistArray list;
    // Null entries are skipped, so the written list can be shorter than the one passed in.
    for (const std::shared_ptr<CLVLibElement> &element : elements) {
        if (element)
            list.append(PlistValue(element->propertyListRepresentation()));
    }
    PlistDictionary dictionary;
    const QString identity = library.libIDString();
    // A library without an identity leaves the path out altogether.
    // CLVLibNameDataSource::namesMovedWithinLibrary then has to rely on its drag flag to recognise
    // the library's own rows.
    if (!identity.isEmpty())
        dictionary.insert(pasteKey(kLibraryPathKey), PlistValue::string(identity));
    dictionary.insert(pasteKey(kLibraryElementsKey), PlistValue(std::move(list)));
    return plistToData(PlistValue(std::move(dictionary)), PlistFormat::Binary);
}

bool pasteGraphicsWithDictionary(LibraryPasteHost &host, const PlistDictionary &dictionary, const PlistArray *iconImages,
                                 Index index)
{
    const PlistArray list = dictionary.value(pasteKey(kElementsGraphicsListKey)).toArray();
    if (!host.pasteLibrary() || list.isEmpty())
        return false;
    // The store lives only until this function returns. The host gets a plain pointer and must not
    // keep it.
    const std::unique_ptr<CLVArchiveStore> store = archiveStoreOf(dictionary);
    // The index is passed on as it came, kNotFound included; it is not clamped on this route.
    host.pasteGraphicsWithArrayOfPropertyLists(list, iconImages, index, store.get());
    return true;
}

bool pasteGraphicsWithLibData(LibraryPasteHost &host, const QByteArray &data, Index index)
{
    CLVLib *library = host.pasteLibrary();
    const PlistValue parsed = propertyListOfData(data);
    if (!library || !parsed.isDictionary())
        return false;
    const PlistDictionary &dictionary = parsed.toDictionary();
    const PlistArray elements = dictionary.value(pasteKey(kLibraryElementsKey)).toArray();
    if (elements.isEmpty())
        return false;
    // The elements build no more than a library of the data's size may: as a library file is.
    PlistDictionary members;
    // The elements are wrapped in the layout of a library file, LibElements inside LibCollection
    // with ArchiveMatchStore beside it, so that the library's own scan can measure them.
    members.insert(QStringLiteral("LibElements"), PlistValue(elements));
    PlistDictionary scanned;
    scanned.insert(QStringLiteral("LibCollection"), PlistValue(std::move(members)));
    scanned.insert(QStringLiteral("ArchiveMatchStore"), dictionary.value(pasteKey(kElementsArchiveStoreKey)));
    // The check runs before any element is built or inserted, so data over the budget is refused
    // whole and leaves the library as it was.
    if (!CLVLib::storedElementsFitReadBudget(scanned, *CLVDocument::readBudgetForFileBytes(std::uint64_t(data.size()))))
        return false;
    const std::unique_ptr<CLVArchiveStore> store = archiveStoreOf(dictionary);
    CLVLibCollectionElement &collection = library->libCollectionElement();
    index = pasteIndexWithin(collection, index);
    bool pasted = false;
    // Runs backwards because each insert at the same index pushes the earlier ones down. Pasting
    // A, B, C at 2 puts C at 2, then B at 2, then A at 2, which leaves A, B, C at 2, 3, 4 with A
    // selected last. The index needs no new clamping, since the collection only grows in this
    // loop.
    for (Index i = Index(elements.count()) - 1; i >= 0; --i) {
        // An entry that is no dictionary, or that yields no element, is passed over and the rest
        // are still pasted.
        if (!elements.at(i).isDictionary())
            continue;
        std::shared_ptr<CLVLibElement> element =
            CLVLibElement::elementLibWithPropertyListRepresentation(elements.at(i).toDictionary(), store.get());
        if (!element)
            continue;
        // The name is settled before this element goes in but after the ones behind it have, so
        // two elements of the same name within the data are checked against each other too.
        element->setNameElement(host.acceptableElementName(element->nameElement().value_or(QString())));
        // A collection's members, and every UUID, must be unique in this library too.
        if (element->elementClass() == LibElementClass::Collection)
            library->makeElementUnique(*element);
        else if (element->libraryUUID())
            element->setLibraryUUID(library->acceptableElementUUIDWithUUID(*element->libraryUUID()));
        insertPasted(host, *library, std::move(element), index);
        pasted = true;
    }
    if (pasted)
        finishPaste(host);
    return pasted;
}

// --- single attributes and tools -----------------------------------------------------------------

bool pasteAttributeWithData(LibraryPasteHost &host, LibraryAttributeKind kind, const QByteArray &data, Index index)
{
    if (data.isEmpty())
        return false;
    const PlistValue parsed = propertyListOfData(data);
    // Data that is present but no dictionary is not refused here. Most kinds then build their
    // attribute from an empty dictionary, and those that check whether the data reads pass null to
    // their builder instead.
    const PlistDictionary dictionary = parsed.isDictionary() ? parsed.toDictionary() : PlistDictionary();
    const bool reads = parsed.isDictionary();
    switch (kind) {
    // Brush data is an array. Each brush is pasted on its own, and one success is enough for true;
    // the |= does not short-circuit, so later brushes are pasted whatever became of the earlier
    // ones.
    case LibraryAttributeKind::Brush: {
        bool pasted = false;
        for (const PlistValue &brush : parsed.toArray()) {
            if (brush.isDictionary())
                pasted |= pasteGraphicsListDictionary(
                    host, brushGraphicsListDictWithGraphicBrush(std::make_shared<const CLVBrush>(brush.toDictionary())), index);
        }
        return pasted;
    }
    case LibraryAttributeKind::Pattern: {
        // Tiles are decoded only within what a drawing of the smallest size may hold.
        DrawingReadBudget budget(DrawingReadBudget::kFloorBytes);
        std::shared_ptr<const CLVPattern> pattern;
        // The tiles are charged before the pattern is constructed. If they exceed the budget, the
        // pattern stays null and no tile is decoded.
        if (reads && CLVPattern::chargeStoredTiles(dictionary, budget))
            pattern = std::make_shared<const CLVPattern>(dictionary);
        return pasteGraphicsListDictionary(host, patternGraphicsListDictWithPattern(std::move(pattern)), index);
    }
    case LibraryAttributeKind::Hatch:
        return pasteGraphicsListDictionary(host, hatchGraphicsListDictWithHatch(std::make_shared<const CLVHatch>(dictionary)), index);
    case LibraryAttributeKind::LineStyle:
        return pasteGraphicsListDictionary(
            host, lineStyleGraphicsListDictWithGraphicStyle(std::make_shared<const CLVGraphicStyle>(dictionary)), index);
    case LibraryAttributeKind::ColorAndStyle:
        return pasteGraphicsListDictionary(
            host, colorAndStyleGraphicsListDictWithGraphicStyle(std::make_shared<const CLVGraphicStyle>(dictionary)), index);
    case LibraryAttributeKind::Gradient:
        return pasteGraphicsListDictionary(
            host, gradientGraphicsListDictWithGradientFill(std::make_shared<const CLVGradientFill>(dictionary)), index);
    case LibraryAttributeKind::Arrow:
        return pasteGraphicsListDictionary(host, arrowGraphicsListDictWithGraphicArrow(std::make_shared<const CLVArrow>(dictionary)), index);
    case LibraryAttributeKind::Dashes:
        return pasteGraphicsListDictionary(
            host, dashGraphicsListDictWithDashPattern(std::make_shared<const CLVDashPattern>(dictionary)), index);
    case LibraryAttributeKind::CrossOver:
        // Unlike the hatch or arrow cases, unreadable data gives the builder null and not a
        // cross-over made from an empty dictionary.
        return pasteGraphicsListDictionary(
            host, crossOverGraphicsListDictWithCrossOver(reads ? std::make_shared<const CLVCrossOver>(dictionary) : nullptr), index);
    case LibraryAttributeKind::Shadow:
        return pasteGraphicsListDictionary(host, shadowGraphicsListDictWithShadow(std::make_shared<const CLVShadow>(dictionary)), index);
    case LibraryAttributeKind::Annotation: {
        CLVAnnotation annotation;
        // A failed load passes null, so a partly filled annotation is never pasted. The pointer
        // refers to a local and is good only for the duration of the call.
        const bool loaded = annotation.loadPropertyListRepresentation(parsed);
        return pasteGraphicsListDictionary(host, annotationGraphicsListDictWithAnnotation(loaded ? &annotation : nullptr), index);
    }
    case LibraryAttributeKind::Dimension: {
        CLVDimensionAnnotation dimension(CLVDimensionAnnotation::makeDefaultDefault());
        // The stored form is recognised before loading. Without that test, other data could leave
        // the defaults set above in place and have them pasted as if they had been copied.
        const bool loaded = CLVDimensionAnnotation::isStoredDimension(parsed) && dimension.loadPropertyListRepresentation(parsed);
        return pasteGraphicsListDictionary(host, dimensionGraphicsListDictWithDimension(loaded ? &dimension : nullptr), index);
    }
    }
    // Every case above returns, so only a kind without a case gets here.
    return false;
}

bool pasteColor(LibraryPasteHost &host, const std::optional<Color> &color, const QByteArray &graphicStyleData, Index index)
{
    // A given colour wins and the style data is then not even parsed. The style's fill colour is
    // used only when no colour came, and with neither nothing is pasted.
    std::optional<Color> pasted = color;
    if (!pasted && !graphicStyleData.isEmpty()) {
        const PlistValue parsed = propertyListOfData(graphicStyleData);
        if (parsed.isDictionary())
            pasted = CLVGraphicStyle(parsed.toDictionary()).fillColor();
    }
    if (!pasted)
        return false;
    return pasteGraphicsListDictionary(host, colorGraphicsListDictWithColor(*pasted), index);
}

bool pasteToolWithData(LibraryPasteHost &host, const QByteArray &data, Index index)
{
    const PlistValue parsed = propertyListOfData(data);
    if (!parsed.isDictionary())
        return false;
    auto element = std::make_shared<CLVLibCreateToolElement>(parsed.toDictionary());
    // Cleared before the insert, so the tool enters the library with no icon element set, whatever
    // its dictionary held.
    element->setIconLibElement(nullptr);
    return pasteToolElement(host, std::move(element), QStringLiteral("Tool"), index);
}

bool pasteArrangeToolWithData(LibraryPasteHost &host, const QByteArray &data, Index index)
{
    const PlistValue parsed = propertyListOfData(data);
    if (!parsed.isDictionary())
        return false;
    // Takes the same route as the other tools, with "Arrange" as the name only when the dictionary
    // supplies none.
    return pasteToolElement(host, std::make_shared<CLVLibArrangeToolElement>(parsed.toDictionary()), QStringLiteral("Arrange"),
                            index);
}

} // namespace velloran
