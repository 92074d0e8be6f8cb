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
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "platform/KeyedUnarchiver.h"

#include <algorithm>

namespace velloran {

namespace {

QString pasteKey(const char *key)
{
    return QString::fromLatin1(key);
}

std::shared_ptr<CLVGraphic> graphicOfDictionary(const PlistValue &value, CLVArchiveStore *store)
{
    if (!value.isDictionary())
        return nullptr;
    return CLVGraphic::graphicWithPropertyListRepresentation(value, store, nullptr);
}

// The index a paste goes to: the count for kNotFound or anything past it.
Index pasteIndexWithin(const CLVLibCollectionElement &collection, Index index)
{
    return index < 0 || index > collection.count() ? collection.count() : index;
}

void insertPasted(LibraryPasteHost &host, CLVLib &library, std::shared_ptr<CLVLibElement> element, Index index)
{
    CLVLibCollectionElement &collection = library.libCollectionElement();
    collection.insertLibElement(std::move(element), index);
    host.numberOfLibElementsChanged();
    if (collection.count() > 0)
        host.selectLibElement(index);
}

void finishPaste(LibraryPasteHost &host, bool syncs)
{
    host.libraryChanged();
    if (syncs)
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
    DrawingReadBudget budget(DrawingReadBudget::kFloorBytes);
    store->loadPropertyListRepresentation(stored.toDictionary(), &budget);
    return store;
}

Index indexOfDictionaryWithTag(const PlistArray &dictionaries, const QString &tag, Index from = 0)
{
    for (Index i = from; i < Index(dictionaries.count()); ++i) {
        const PlistValue &entry = dictionaries.at(i);
        if (entry.isDictionary() && entry.toDictionary().value(pasteKey(kGraphicIDKey)).toString() == tag)
            return i;
    }
    return kNotFound;
}

// One combining step: false when nothing more combines.
bool combineFirstContainedText(PlistArray &dictionaries, PlistArray &iconImages)
{
    Index textIndex = kNotFound;
    QString holderTag;
    for (Index i = 0; i < Index(dictionaries.count()); ++i) {
        const PlistValue &entry = dictionaries.at(i);
        if (entry.isDictionary() && entry.toDictionary().value(pasteKey(kContainingGraphicKey)).isString()) {
            textIndex = i;
            holderTag = entry.toDictionary().value(pasteKey(kContainingGraphicKey)).toString();
            break;
        }
    }
    if (textIndex == kNotFound)
        return false;
    const Index holderIndex = indexOfDictionaryWithTag(dictionaries, holderTag);
    if (holderIndex == kNotFound || holderIndex == textIndex)
        return false;
    const std::shared_ptr<CLVGraphic> holder = graphicOfDictionary(dictionaries.at(holderIndex), nullptr);
    const std::shared_ptr<CLVGraphic> text = graphicOfDictionary(dictionaries.at(textIndex), nullptr);
    if (!holder || !text)
        return false;
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphic(holder);
    group->groupAddGraphic(text);
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    group->setGraphicTag(tag);
    group->setGraphicTagString(tagString);
    group->didChange();
    if (const CLVGraphicClass *imageClass = graphicClassNamed(u"CLVImage")) {
        const CLVGraphic::GraphicList images = group->convertToClass(*imageClass);
        if (images.size() == 1 && images.front()) {
            PlistDictionary record;
            record.insert(pasteKey(kIconImageRecordTagKey), PlistValue::string(tagString));
            record.insert(pasteKey(kIconImageRecordImageKey), PlistValue(images.front()->propertyListRepresentation()));
            iconImages.append(PlistValue(std::move(record)));
        }
    }
    PlistArray rebuilt;
    for (Index i = 0; i < Index(dictionaries.count()); ++i) {
        if (i == holderIndex)
            continue;
        rebuilt.append(i == textIndex ? PlistValue(group->propertyListRepresentation()) : dictionaries.at(i));
    }
    dictionaries = std::move(rebuilt);
    return true;
}

// The element of one pasted graphic dictionary; none when the factory builds no graphic.
std::shared_ptr<CLVLibGraphicElement> elementOfGraphicDictionary(const PlistValue &value, const PlistArray &iconImages,
                                                                 CLVArchiveStore *store)
{
    std::shared_ptr<CLVGraphic> graphic = graphicOfDictionary(value, store);
    if (!graphic)
        return nullptr;
    const PlistDictionary &dictionary = value.toDictionary();
    std::shared_ptr<CLVGraphic> iconImage;
    if (dictionary.contains(pasteKey(kGraphicIconElementKey)))
        iconImage = graphicOfDictionary(dictionary.value(pasteKey(kGraphicIconElementKey)), nullptr);
    else if (graphic->requiresImageIcon())
        iconImage = iconImageWithArrayOfIconImages(iconImages, graphic->graphicTagString());
    auto element = std::make_shared<CLVLibGraphicElement>(graphic, std::nullopt, std::move(iconImage));
    if (dictionary.contains(pasteKey(kButtonIconElementKey)))
        element->setIconLibElement(graphicOfDictionary(dictionary.value(pasteKey(kButtonIconElementKey)), nullptr));
    return element;
}

QString graphicElementName(const CLVGraphic &graphic)
{
    if (graphic.nameGraphic() && !graphic.nameGraphic()->isEmpty())
        return *graphic.nameGraphic();
    return graphic.graphicClass().typeNameForMenu();
}

bool pasteGraphicsListDictionary(LibraryPasteHost &host, const PlistDictionary &dictionary, Index index)
{
    const PlistArray list = dictionary.value(pasteKey(kElementsGraphicsListKey)).toArray();
    if (list.isEmpty())
        return false;
    const std::unique_ptr<CLVArchiveStore> store = archiveStoreOf(dictionary);
    return pasteGraphicsWithArrayOfPropertyLists(host, list, {}, index, store.get());
}

PlistValue propertyListOfData(const QByteArray &data)
{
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
    const QString name = element->nameElement().value_or(QString());
    element->setNameElement(host.acceptableElementName(name.isEmpty() ? fallbackName : name));
    insertPasted(host, *library, std::move(element), index);
    if (collection.count() > 0)
        host.selectLibElement(index);
    finishPaste(host, true);
    return true;
}

// Graphic dictionaries nest (groups in groups); a record deeper than this is no icon record.
constexpr int kIconRecordDepthLimit = 200;

// The plain tree an archived object stands for: strings, data, arrays and dictionaries decoded,
// numbers, booleans and dates as they are.
PlistValue plainArchivedValue(const KeyedUnarchiver &archive, const PlistValue &object, int depth)
{
    if (depth > kIconRecordDepthLimit)
        return {};
    const PlistValue &resolved = archive.resolve(object);
    if (std::optional<QString> text = archive.decodeString(resolved))
        return PlistValue::string(std::move(*text));
    if (std::optional<QByteArray> bytes = archive.decodeData(resolved))
        return PlistValue::data(std::move(*bytes));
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

QString LibraryPasteHost::acceptableElementName(const QString &proposed)
{
    CLVLib *library = pasteLibrary();
    return library ? library->acceptableElementNameWithinNameStr(proposed) : CLVLib::acceptableLibraryElementName(proposed);
}

// --- handing elements out ------------------------------------------------------------------------

std::optional<PlistDictionary> elementsDictionaryWithIndexSet(const CLVLibCollectionElement &collection,
                                                              const std::vector<Index> &indexes)
{
    std::vector<Index> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const CLVLibCollectionElement::Members elements = collection.libraryElementsWithElementSet(sorted);
    if (elements.empty())
        return std::nullopt;
    PlistArray list;
    std::shared_ptr<CLVLibElement> lastTool;
    for (const std::shared_ptr<CLVLibElement> &element : elements) {
        const std::shared_ptr<CLVGraphic> graphic = element->graphicElement();
        if (!graphic) {
            lastTool = element;
            continue;
        }
        if (element->nameElement())
            graphic->setNameGraphic(QString(*element->nameElement()));
        PlistDictionary entry = graphic->propertyListRepresentation();
        if (const std::shared_ptr<CLVGraphic> &icon = element->iconLibElement())
            entry.insert(pasteKey(kButtonIconElementKey), PlistValue(icon->propertyListRepresentation()));
        if (element->elementClass() == LibElementClass::Graphic) {
            if (const auto &image = static_cast<const CLVLibGraphicElement &>(*element).graphicIconImage())
                entry.insert(pasteKey(kGraphicIconElementKey), PlistValue(image->propertyListRepresentation()));
        }
        list.append(PlistValue(std::move(entry)));
    }
    PlistDictionary dictionary;
    if (lastTool)
        dictionary.insert(pasteKey(kElementsActionToolKey), PlistValue(lastTool->propertyListRepresentation()));
    else
        dictionary.insert(pasteKey(kElementsGraphicsListKey), PlistValue(std::move(list)));
    return dictionary;
}

bool canDropWithGraphicsDictionary(const PlistDictionary &dictionary)
{
    return !dictionary.value(pasteKey(kElementsGraphicsListKey)).toArray().isEmpty();
}

QByteArray libraryPasteboardData(const CLVLib &library, const std::vector<std::shared_ptr<CLVLibElement>> &elements)
{
    PlistArray list;
    for (const std::shared_ptr<CLVLibElement> &element : elements) {
        if (element)
            list.append(PlistValue(element->propertyListRepresentation()));
    }
    PlistDictionary dictionary;
    const QString identity = library.libIDString();
    if (!identity.isEmpty())
        dictionary.insert(pasteKey(kLibraryPathKey), PlistValue::string(identity));
    dictionary.insert(pasteKey(kLibraryElementsKey), PlistValue(std::move(list)));
    return plistToData(PlistValue(std::move(dictionary)), PlistFormat::Binary);
}

// --- taking graphics in --------------------------------------------------------------------------

void checkAndRebuildDictsAndCombineContainText(PlistArray &dictionaries, PlistArray &iconImages)
{
    // Each step takes one dictionary out, so the steps end.
    while (dictionaries.count() >= 2 && combineFirstContainedText(dictionaries, iconImages)) {
    }
}

std::shared_ptr<CLVGraphic> iconImageWithArrayOfIconImages(const PlistArray &iconImages, const QString &tag)
{
    for (const PlistValue &record : iconImages) {
        if (!record.isDictionary())
            continue;
        const PlistDictionary &entry = record.toDictionary();
        if (entry.value(pasteKey(kIconImageRecordTagKey)).toString() == tag)
            return graphicOfDictionary(entry.value(pasteKey(kIconImageRecordImageKey)), nullptr);
    }
    return nullptr;
}

bool pasteGraphicsWithArrayOfPropertyLists(LibraryPasteHost &host, PlistArray dictionaries, PlistArray iconImages,
                                           Index index, CLVArchiveStore *archiveStore)
{
    CLVLib *library = host.pasteLibrary();
    if (!library || dictionaries.isEmpty())
        return false;
    CLVLibCollectionElement &collection = library->libCollectionElement();
    if (index == kNotFound)
        index = collection.count();
    checkAndRebuildDictsAndCombineContainText(dictionaries, iconImages);
    bool pasted = false;
    for (const PlistValue &dictionary : dictionaries) {
        std::shared_ptr<CLVLibGraphicElement> element = elementOfGraphicDictionary(dictionary, iconImages, archiveStore);
        if (!element)
            continue;
        element->setNameElement(host.acceptableElementName(graphicElementName(*element->graphicElement())));
        if (library->libraryUUID())
            element->recurseUUID(true);
        insertPasted(host, *library, std::move(element), index);
        pasted = true;
    }
    if (pasted)
        finishPaste(host, false);
    return pasted;
}

bool pasteGraphicsWithDictionary(LibraryPasteHost &host, const PlistDictionary &dictionary, const PlistArray &iconImages,
                                 Index index)
{
    const PlistArray list = dictionary.value(pasteKey(kElementsGraphicsListKey)).toArray();
    if (list.isEmpty())
        return false;
    const std::unique_ptr<CLVArchiveStore> store = archiveStoreOf(dictionary);
    return pasteGraphicsWithArrayOfPropertyLists(host, list, iconImages, index, store.get());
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
    const std::unique_ptr<CLVArchiveStore> store = archiveStoreOf(dictionary);
    CLVLibCollectionElement &collection = library->libCollectionElement();
    index = pasteIndexWithin(collection, index);
    bool pasted = false;
    for (Index i = Index(elements.count()) - 1; i >= 0; --i) {
        if (!elements.at(i).isDictionary())
            continue;
        std::shared_ptr<CLVLibElement> element =
            CLVLibElement::elementLibWithPropertyListRepresentation(elements.at(i).toDictionary(), store.get());
        if (!element)
            continue;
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
        finishPaste(host, true);
    return pasted;
}

// --- single attributes and tools -----------------------------------------------------------------

bool pasteAttributeWithData(LibraryPasteHost &host, LibraryAttributeKind kind, const QByteArray &data, Index index)
{
    if (data.isEmpty())
        return false;
    const PlistValue parsed = propertyListOfData(data);
    const PlistDictionary dictionary = parsed.isDictionary() ? parsed.toDictionary() : PlistDictionary();
    const bool reads = parsed.isDictionary();
    switch (kind) {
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
        return pasteGraphicsListDictionary(
            host, crossOverGraphicsListDictWithCrossOver(reads ? std::make_shared<const CLVCrossOver>(dictionary) : nullptr), index);
    case LibraryAttributeKind::Shadow:
        return pasteGraphicsListDictionary(host, shadowGraphicsListDictWithShadow(std::make_shared<const CLVShadow>(dictionary)), index);
    case LibraryAttributeKind::Annotation: {
        CLVAnnotation annotation;
        const bool loaded = annotation.loadPropertyListRepresentation(parsed);
        return pasteGraphicsListDictionary(host, annotationGraphicsListDictWithAnnotation(loaded ? &annotation : nullptr), index);
    }
    case LibraryAttributeKind::Dimension: {
        CLVDimensionAnnotation dimension(CLVDimensionAnnotation::makeDefaultDefault());
        const bool loaded = CLVDimensionAnnotation::isStoredDimension(parsed) && dimension.loadPropertyListRepresentation(parsed);
        return pasteGraphicsListDictionary(host, dimensionGraphicsListDictWithDimension(loaded ? &dimension : nullptr), index);
    }
    }
    return false;
}

bool pasteColor(LibraryPasteHost &host, const std::optional<Color> &color, const QByteArray &graphicStyleData, Index index)
{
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
    element->setIconLibElement(nullptr);
    return pasteToolElement(host, std::move(element), QStringLiteral("Tool"), index);
}

bool pasteArrangeToolWithData(LibraryPasteHost &host, const QByteArray &data, Index index)
{
    const PlistValue parsed = propertyListOfData(data);
    if (!parsed.isDictionary())
        return false;
    return pasteToolElement(host, std::make_shared<CLVLibArrangeToolElement>(parsed.toDictionary()), QStringLiteral("Arrange"),
                            index);
}

// --- moves ---------------------------------------------------------------------------------------

LibraryMovedRange moveElementsWithSet(LibraryPasteHost &host, const std::vector<Index> &indexes, Index target)
{
    CLVLib *library = host.pasteLibrary();
    if (!library || indexes.empty())
        return {};
    CLVLibCollectionElement &collection = library->libCollectionElement();
    if (target >= collection.count() || target < 0)
        target = collection.count() - 1;
    std::vector<Index> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<std::shared_ptr<CLVLibElement>> held;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (*it < 0 || *it >= collection.count())
            continue;
        held.push_back(collection.libElementAtIndex(*it));
        collection.removeLibElementAtIndex(*it);
    }
    target = std::clamp<Index>(target, 0, collection.count());
    // Held from the last to the first: inserting each at the target restores their order.
    for (const std::shared_ptr<CLVLibElement> &element : held)
        collection.insertLibElement(element, target);
    host.libraryChanged();
    return {target, Index(held.size())};
}

} // namespace velloran
