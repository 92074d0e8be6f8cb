// Reading the document dictionary back: the drawing's settings, its identity, and layers built
// straight from the layers list.

#include "model/CLVDocument.h"

#include "attributes/GridRefPositions.h"
#include "foundation/CLVError.h"
#include "foundation/DateText.h"
#include "model/CLVArchiveStore.h"
#include "model/CLVDrawingVersion.h"
#include "model/CLVGraphic.h"
#include "model/CLVGroup.h"
#include "model/CLVLayer.h"
#include "model/LayerSelectModeNames.h"
#include "model/CLVPagesSpec.h"
#include "model/CLVPrintInfo.h"
#include "model/CLVSharedData.h"
#include "model/DocumentDictionary.h"
#include "model/DocumentWriting.h"

#include <QDateTime>
#include <QUuid>

#include <charconv>

namespace velloran {

namespace {

QString readKey(const char *key) { return QString::fromLatin1(key); }

// Tells a text that is stored from one that is not: a missing key or a value of another type gives
// none, while an empty text is returned as it is. Callers rely on this to leave a setting alone
// when the file says nothing about it.
std::optional<QString> storedText(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(readKey(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// Exact and case-sensitive: "yes", "1" or an empty text all count as no.
bool storedYes(const QString &text) { return text == u"YES"; }

// The non-negative whole number a count's text starts with; none for other text.
std::optional<std::uint64_t> storedCount(const QString &text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    std::uint64_t value = 0;
    // Reads digits from the start and ignores what follows: "12 colours" gives 12. The unsigned
    // form takes no sign, so "-3" gives none, as does a number too large for 64 bits. Leading
    // blanks would also stop it, hence the trimming above.
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (error != std::errc() || end == bytes.constData())
        return std::nullopt;
    return value;
}

// Calls the setter only with a date that converts, so a missing or unreadable stamp leaves the
// document's present one in place.
void applyDate(const PlistDictionary &dictionary, const char *key, const std::function<void(const QDateTime &)> &set)
{
    const std::optional<QString> text = storedText(dictionary, key);
    if (!text)
        return;
    const QDateTime date = dateFromString(*text, kDateStyleStored);
    if (date.isValid())
        set(date);
}

// The stored UUID, or a new one when another open drawing already carries it.
QString uniqueDocumentUUID(const CLVDocument &document, const QString &stored, bool *reassigned)
{
    for (const CLVDocument *other : openDocuments()) {
        // The document being read may itself be in the list of open drawings; without this test a
        // drawing read again would clash with its own UUID.
        if (other == &document || !other || !other->documentUUID())
            continue;
        // UUID texts that differ only in case name the same identity.
        if (other->documentUUID()->compare(stored, Qt::CaseInsensitive) == 0) {
            *reassigned = true;
            return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        }
    }
    // The flag is written only on a clash, so the caller has to start it at false.
    return stored;
}

} // namespace

// Takes each setting by itself, so one bad entry does not stop the rest. Most settings keep their
// present value when the dictionary has none, but the drawing version, the master layer name and
// the UUID are set on every call: a missing name becomes empty, and a missing UUID leaves the
// document without one.
void CLVDocument::loadPrimaryProperties(const PlistDictionary &dictionary)
{
    // 1: which release wrote the drawing.
    setDrawingVersion(std::make_shared<const CLVDrawingVersion>(storedText(dictionary, kVelloranVersionKey),
                                                                storedText(dictionary, kDocumentVersionKey),
                                                                storedText(dictionary, kOldVelloranVersionKey)));

    // 2: the layer settings kept with the window state; the rest of it is kept as it is.
    const PlistValue &windowState = dictionary.value(readKey(kWindowStateKey));
    if (windowState.isDictionary()) {
        const PlistDictionary &state = windowState.toDictionary();
        if (const std::optional<QString> select = storedText(state, kWindowStateLayerSelectKey))
            setLayerSelect(layerSelectModeFromName(*select, false));
        if (const std::optional<QString> above = storedText(state, kWindowStateLayerActiveAboveKey))
            setLayerShowActiveAbove(storedYes(*above));
        // The whole state is kept, including the two layer settings just read from it.
        setStoredDocumentValue(readKey(kWindowStateKey), windowState);
    }

    // 3-5: master layer, toolbar pairs, layer configurations.
    setMasterLayerName(storedText(dictionary, kDocMasterLayerNameKey).value_or(QString()));
    const PlistValue &pairs = dictionary.value(readKey(kToolbarSelectedButtonPairsKey));
    if (pairs.isArray()) {
        DocumentDictionaryHost *host = documentDictionaryHost();
        // With a host the pairs pass through its validation first; without one they are held as
        // stored.
        setHoldToolbarSelectedButtonPairs(host ? host->validatedSelectedButtonPairs(pairs.toArray()) : pairs.toArray());
    }
    const PlistValue &configurations = dictionary.value(readKey(kLayerConfigurationsKey));
    if (configurations.isArray())
        setLayersConfigurations(configurations.toArray());

    // 6: time stamps that convert.
    applyDate(dictionary, kCreateTimeStampKey, [this](const QDateTime &date) { setCreateTimeStamp(date); });
    applyDate(dictionary, kChangeTimeStampKey, [this](const QDateTime &date) { setChangeTimeStamp(date); });
    applyDate(dictionary, kSaveTimeStampKey, [this](const QDateTime &date) { setSaveTimeStamp(date); });

    // 7: identity, unique among the open drawings.
    std::optional<QString> uuid = storedText(dictionary, kDocumentUUIDKey);
    if (uuid) {
        bool reassigned = false;
        uuid = uniqueDocumentUUID(*this, *uuid, &reassigned);
        if (reassigned)
            setDocumentUUIDReassigned(true);
    }
    // Also run with none, which takes the drawing out of UUID use. The reassigned mark is only
    // ever raised here, so an earlier one stays.
    setDocumentUUID(uuid);

    // 8: flags and counts, each only when stored.
    if (const std::optional<QString> independent = storedText(dictionary, kIndependentLayersKey))
        setIndependentLayerScales(storedYes(*independent));
    if (const std::optional<QString> groupEdit = storedText(dictionary, kGroupEditKey))
        setGroupEdit(CLVGroup::groupEditFromString(*groupEdit, false));
    if (const std::optional<QString> hide = storedText(dictionary, kHideExtensionKey))
        setHideExtension(storedYes(*hide));
    if (const std::optional<QString> count = storedText(dictionary, kNumberColorsKey)) {
        // Two tests: the key must hold a text, and the text must start with a number. Otherwise
        // the present count stays.
        if (const std::optional<std::uint64_t> value = storedCount(*count))
            setNColorsToListInContextMenu(*value);
    }
    if (const std::optional<QString> count = storedText(dictionary, kNumberPairColorsKey)) {
        if (const std::optional<std::uint64_t> value = storedCount(*count))
            setNPairColorsToListInContextMenu(*value);
    }

    // 9-10: version texts and the pin position.
    const PlistValue &versionStrings = dictionary.value(readKey(kArrayVersionStringsKey));
    if (versionStrings.isArray())
        readVersionKeysWithArray(versionStrings.toArray());
    if (const std::optional<QString> pin = storedText(dictionary, kPinPositionKey))
        setPinGridRefPosition(std::int32_t(gridRefPositionFromName(*pin, false)));
}

// Loads what belongs to the document first, then the window's settings, which go to one of two
// places: to the host when there is one, else into the stored document values under their own
// keys.
void CLVDocument::loadControllerProperties(const PlistDictionary &dictionary)
{
    DocumentDictionaryHost *host = documentDictionaryHost();
    // Gives a copy of the dictionary under the key, or none when the value is missing or of
    // another type, so that each setting below can be skipped by itself.
    const auto dictionaryAt = [&dictionary](const char *key) -> std::optional<PlistDictionary> {
        const PlistValue &value = dictionary.value(readKey(key));
        if (!value.isDictionary())
            return std::nullopt;
        return value.toDictionary();
    };

    const PlistValue &sharedData = dictionary.value(readKey(kSharedDataKey));
    if (sharedData.isArray())
        loadSharedDataFromArchiveArray(sharedData.toArray());
    if (const std::optional<PlistDictionary> stored = dictionaryAt(kPagesSpecKey)) {
        // Works on a copy of the document's present pages and hands it back through the setter;
        // changing the copy alone would leave the document as it was. The print info below goes
        // the same way.
        CLVPagesSpec pages = pagesSpec();
        pages.loadPropertyListRepresentation(*stored);
        setPagesSpec(pages);
    }
    // The document's text style goes; the stored one, when there is one, takes its place.
    setStoredDocumentValue(readKey(kDocTextStyleKey), PlistValue());
    // Reset first, so that a dictionary without a scope does not leave the one from before.
    setFontScope(0);
    if (const std::optional<QString> scope = storedText(dictionary, kDocFontScopeKey))
        setFontScope(fontScopeFromStoredName(*scope));
    if (const std::optional<PlistDictionary> stored = dictionaryAt(kPrintInfoKey)) {
        CLVPrintInfo printInfo = clvPrintInfo();
        printInfo.loadPropertyListRepresentation(*stored);
        setCLVPrintInfo(printInfo);
    }
    for (const char *key : documentStoredSettingsKeys()) {
        if (const std::optional<PlistDictionary> stored = dictionaryAt(key))
            setStoredDocumentValue(readKey(key), *stored);
    }

    // The window's settings; kept as they are while the drawing has no window.
    const std::optional<PlistDictionary> exportSettings = dictionaryAt(kExportDocKey);
    const std::optional<PlistDictionary> rulerStyle = dictionaryAt(kDocumentRulerKey);
    const std::optional<PlistDictionary> duplicateArray = dictionaryAt(kDupArrayValuesKey);
    if (host) {
        if (exportSettings)
            host->loadExportSettings(*exportSettings);
        if (rulerStyle)
            host->loadRulerStyle(*rulerStyle);
        if (duplicateArray)
            host->loadDuplicateArrayValues(*duplicateArray);
        // The host has taken the settings, so none are kept as stored values; what follows is for
        // a drawing without a window.
        return;
    }
    for (const auto &[key, value] : {std::pair{kExportDocKey, exportSettings}, std::pair{kDocumentRulerKey, rulerStyle},
                                     std::pair{kDupArrayValuesKey, duplicateArray}}) {
        if (value)
            setStoredDocumentValue(readKey(key), *value);
    }
    const PlistValue &ignoredWords = dictionary.value(readKey(kIgnoredSpellingWordsKey));
    if (ignoredWords.isArray())
        setStoredDocumentValue(readKey(kIgnoredSpellingWordsKey), ignoredWords);
}

// The array holds pairs, the text first and the tag of its graphic second: in a list of text, tag,
// text, tag the second graphic gets the third entry. A last entry without a partner is ignored.
void CLVDocument::readVersionKeysWithArray(const PlistArray &pairs)
{
    if (pairs.count() < 2)
        return;
    // Gathered once for all pairs. Only graphics the document holds at this moment can receive a
    // text; nothing is remembered for those that arrive later.
    const GraphicList graphics = graphicsForAllInstanciatedLayersIncludeGuides(false);
    for (Index at = 0; at + 1 < pairs.count(); at += 2) {
        const QString tagString = pairs.at(at + 1).toString();
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (graphic->graphicTagString() != tagString)
                continue;
            if (auto *versionString = dynamic_cast<DocumentVersionStringGraphic *>(graphic.get()))
                versionString->setVersionStr(pairs.at(at).toString());
            // The first graphic with the tag settles the pair, even when it is not a version text
            // and so takes nothing.
            break;
        }
    }
}

void CLVDocument::loadSharedDataFromArchiveArray(const PlistArray &array)
{
    // An empty array leaves the present registry untouched, whereas a filled one replaces it as a
    // whole. Entries that are not dictionaries are skipped, so an array without any dictionary
    // sets an empty list.
    if (array.isEmpty())
        return;
    SharedDataList list;
    for (const PlistValue &entry : array) {
        if (entry.isDictionary())
            list.push_back(sharedDataFromPropertyList(entry.toDictionary()));
    }
    setSharedDataArray(std::move(list));
}

PlistArray CLVDocument::layersListDictsWithDocumentDictionary(const PlistDictionary &dictionary)
{
    const PlistValue &list = dictionary.value(readKey(kLayersListKey));
    // A missing or mistyped list reads as no layers, so callers can loop over the result without a
    // test of their own.
    return list.isArray() ? list.toArray() : PlistArray();
}

// Only collects the words and changes nothing in the document. Entries that are not texts are left
// out; the others keep their order and any repeats.
QStringList CLVDocument::ignoredSpellingWordsWithDocumentDictionary(const PlistDictionary &dictionary)
{
    QStringList words;
    const PlistValue &list = dictionary.value(readKey(kIgnoredSpellingWordsKey));
    if (!list.isArray())
        return words;
    for (const PlistValue &word : list.toArray()) {
        if (word.isString())
            words.append(word.toString());
    }
    return words;
}

// Builds the layers and returns them in list order without inserting them into the document. It is
// all or nothing: when one entry fails to load, the layers already built are dropped and the
// result is empty. An empty result alone does not mean failure, since a dictionary without layers
// gives the same; the error tells them apart.
CLVDocument::LayerList CLVDocument::layersFromDocumentDictionary(const PlistDictionary &dictionary, CLVError *error)
{
    auto store = std::make_shared<CLVArchiveStore>();
    const PlistValue &storeDictionary = dictionary.value(readKey(kArchiveMatchStoreKey));
    // Filled before any layer loads, because the layers look up their shared attributes in it.
    // Without a stored dictionary it stays as constructed and loading still goes on.
    if (storeDictionary.isDictionary())
        store->loadPropertyListRepresentation(storeDictionary.toDictionary());

    LayerList layers;
    // Every entry by its place in the list: names may be missing or repeated.
    for (const PlistValue &entry : layersListDictsWithDocumentDictionary(dictionary)) {
        // An entry of another type is passed over and is no error: a dictionary, a text and a
        // dictionary give two layers.
        if (!entry.isDictionary())
            continue;
        auto layer = std::make_shared<CLVLayer>();
        // The layer gets a plain pointer that is good only while this function holds the store.
        layer->setArchiveStore(store.get());
        setDocLoadingArchiveStore(store);
        CLVError readError;
        const bool loaded = layer->loadLayerPropertyListRepresentation(entry.toDictionary(), this, &readError);
        // Both references are cleared before the result is tested, so a failed load leaves no
        // pointer to the store behind either.
        layer->setArchiveStore(nullptr);
        setDocLoadingArchiveStore(nullptr);
        if (!loaded) {
            setFirstError(error, readError);
            return {};
        }
        // The graphics learn their document before the layer is marked as loaded.
        layer->setDocumentForAllGraphic(this);
        layer->setLayerLoaded(true);
        layers.push_back(std::move(layer));
    }
    return layers;
}

void CLVDocument::loadVisibleGraphics(std::vector<std::shared_ptr<CLVGraphic>> &graphics, const Rect &bounds,
                                      const CLVLayer *excludingLayer) const
{
    std::vector<CLVLayer *> visible;
    loadVisibleLayers(&visible);
    for (CLVLayer *layer : visible) {
        // Each visible layer gets the same list and bounds, in the order in which the layers were
        // gathered. The excluded layer is told by its address; null excludes none.
        if (layer != excludingLayer)
            layer->loadVisibleGraphics(graphics, bounds);
    }
}

} // namespace velloran
