// Reading the document dictionary back: the drawing's settings, its identity, and layers built
// straight from the layers list.

#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVProperties.h"
#include "model/properties/CLVTimeFormat.h"

#include "attributes/GridRefPositions.h"
#include "foundation/CLVError.h"
#include "foundation/DateText.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocDictOperation.h"
#include "foundation/DrawingReadBudget.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/document/CLVSharedData.h"
#include "model/document/DocOperationQueue.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "model/group/CLVGroup.h"
#include "model/document/CLVInstantiateLayerOperation.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"
#include "model/layer/LayerSelectModeNames.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"

#include <QDateTime>
#include <QUuid>

#include <charconv>

namespace velloran {

namespace {

QString readDictionaryKey(const char *key) { return QString::fromLatin1(key); }

// A value of another type counts as missing, so callers have one case to handle for both a damaged
// entry and an absent one.
std::optional<QString> storedDictionaryText(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(readDictionaryKey(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// Only this exact spelling counts as yes; "yes", "1" and empty text all read as no.
bool isStoredYes(const QString &text) { return text == u"YES"; }

// The non-negative whole number a count's text starts with; none for other text.
std::optional<std::uint64_t> storedDictionaryCount(const QString &text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    std::uint64_t value = 0;
    // Reads the leading digits and ignores what follows: " 12 items" is trimmed and gives 12. Text
    // such as "abc" or "-3" gives none, because no digit comes first, and so does a number too
    // large for 64 bits.
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (error != std::errc() || end == bytes.constData())
        return std::nullopt;
    return value;
}

// The setter is called only for text that converts to a valid date, so a missing or unreadable
// stamp leaves the document's present one in place.
void applyStoredDate(const PlistDictionary &dictionary, const char *key, const std::function<void(const QDateTime &)> &set)
{
    const std::optional<QString> text = storedDictionaryText(dictionary, key);
    if (!text)
        return;
    const QDateTime date = dateFromString(*text, kDateStyleStored);
    if (date.isValid())
        set(date);
}

// The stored UUID, or a new one when another open drawing already carries it.
QString uniqueDocumentUUID(const CLVDocument &document, const QString &stored, bool *reassigned)
{
    // The service is a callable that may be unset. No other drawings are known then, and the
    // stored UUID is kept.
    const auto &openDocuments = document.services().openDocuments;
    for (const CLVDocument *other : openDocuments ? openDocuments() : std::vector<const CLVDocument *>()) {
        // The document itself may be among the open ones, and matching its own UUID would hand it
        // a new identity for nothing.
        if (other == &document || !other || !other->documentUUID())
            continue;
        // Letter case is ignored, since the same UUID may be written in capitals or in small
        // letters.
        if (other->documentUUID()->compare(stored, Qt::CaseInsensitive) == 0) {
            *reassigned = true;
            // The new UUID is written in capitals without braces. Setting the flag lets the caller
            // record that the identity no longer is the one in the file.
            return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        }
    }
    return stored;
}

} // namespace

// Takes the version, window state, time stamps, identity, flags and counts from the dictionary.
// Most of these leave the document's present value alone when their key is missing; the master
// layer name and the UUID are the exceptions and are cleared.
void CLVDocument::loadPrimaryProperties(const PlistDictionary &dictionary)
{
    // Which release wrote the drawing.
    setDrawingVersion(std::make_shared<const CLVDrawingVersion>(storedDictionaryText(dictionary, kVelloranVersionKey),
                                                                storedDictionaryText(dictionary, kDocumentVersionKey),
                                                                storedDictionaryText(dictionary, kOldVelloranVersionKey)));

    // The layer settings kept with the window state; the rest of it is kept as it is.
    const PlistValue &windowState = dictionary.value(readDictionaryKey(kWindowStateKey));
    if (windowState.isDictionary()) {
        // Two layer settings are taken out for direct use, each only when stored. The whole value,
        // those two included, is then kept under its key.
        const PlistDictionary &state = windowState.toDictionary();
        if (const std::optional<QString> select = storedDictionaryText(state, kWindowStateLayerSelectKey))
            setLayerSelect(layerSelectModeFromName(*select, false));
        if (const std::optional<QString> above = storedDictionaryText(state, kWindowStateLayerActiveAboveKey))
            setLayerShowActiveAbove(isStoredYes(*above));
        setStoredDocumentValue(readDictionaryKey(kWindowStateKey), windowState);
    }

    // Master layer, toolbar pairs, layer configurations.
    setMasterLayerName(storedDictionaryText(dictionary, kDocMasterLayerNameKey).value_or(QString()));
    const PlistValue &pairs = dictionary.value(readDictionaryKey(kToolbarSelectedButtonPairsKey));
    // With a window the host checks the pairs first. Without one they are held just as read, and a
    // later save without a window writes them back from there.
    if (pairs.isArray()) {
        DocumentDictionaryHost *host = documentDictionaryHost();
        setHoldToolbarSelectedButtonPairs(host ? host->validatedSelectedButtonPairs(pairs.toArray()) : pairs.toArray());
    }
    const PlistValue &configurations = dictionary.value(readDictionaryKey(kLayerConfigurationsKey));
    if (configurations.isArray())
        setLayersConfigurations(configurations.toArray());

    // Time stamps that convert.
    applyStoredDate(dictionary, kCreateTimeStampKey, [this](const QDateTime &date) { setCreateTimeStamp(date); });
    applyStoredDate(dictionary, kChangeTimeStampKey, [this](const QDateTime &date) { setChangeTimeStamp(date); });
    applyStoredDate(dictionary, kSaveTimeStampKey, [this](const QDateTime &date) { setSaveTimeStamp(date); });

    // Identity, unique among the open drawings.
    std::optional<QString> uuid = storedDictionaryText(dictionary, kDocumentUUIDKey);
    // The flag is only ever raised here; a drawing that keeps its stored UUID does not lower it.
    if (uuid) {
        bool reassigned = false;
        uuid = uniqueDocumentUUID(*this, *uuid, &reassigned);
        if (reassigned)
            setDocumentUUIDReassigned(true);
    }
    // Also called with none, so a drawing whose file has no UUID ends up without one instead of
    // keeping an earlier one.
    setDocumentUUID(uuid);

    // Flags and counts, each only when stored.
    if (const std::optional<QString> independent = storedDictionaryText(dictionary, kIndependentLayersKey))
        setIndependentLayerScales(isStoredYes(*independent));
    if (const std::optional<QString> groupEdit = storedDictionaryText(dictionary, kGroupEditKey))
        setGroupEdit(CLVGroup::groupEditFromString(*groupEdit, false));
    if (const std::optional<QString> hide = storedDictionaryText(dictionary, kHideExtensionKey))
        setHideExtension(isStoredYes(*hide));
    // Both the key and a readable number are needed. Text that does not start with digits leaves
    // the count as it was, rather than setting it to 0.
    if (const std::optional<QString> count = storedDictionaryText(dictionary, kNumberColorsKey)) {
        if (const std::optional<std::uint64_t> value = storedDictionaryCount(*count))
            setNColorsToListInContextMenu(*value);
    }
    if (const std::optional<QString> count = storedDictionaryText(dictionary, kNumberPairColorsKey)) {
        if (const std::optional<std::uint64_t> value = storedDictionaryCount(*count))
            setNPairColorsToListInContextMenu(*value);
    }

    // Version texts and the pin position.
    const PlistValue &versionStrings = dictionary.value(readDictionaryKey(kArrayVersionStringsKey));
    if (versionStrings.isArray())
        readVersionKeysWithArray(versionStrings.toArray());
    if (const std::optional<QString> pin = storedDictionaryText(dictionary, kPinPositionKey))
        setPinGridRefPosition(std::int32_t(gridRefPositionFromName(*pin, false)));
}

// Reads the settings that belong to the page, the print setup, the text and the window. The
// window's part goes to the host when there is one and is otherwise kept in the document for the
// next save.
void CLVDocument::loadControllerProperties(const PlistDictionary &dictionary)
{
    DocumentDictionaryHost *host = documentDictionaryHost();
    // Treats a value that is not a dictionary as missing, so none of the loaders below is handed
    // one of the wrong type.
    const auto dictionaryAt = [&dictionary](const char *key) -> std::optional<PlistDictionary> {
        const PlistValue &value = dictionary.value(readDictionaryKey(key));
        if (!value.isDictionary())
            return std::nullopt;
        return value.toDictionary();
    };

    const PlistValue &sharedData = dictionary.value(readDictionaryKey(kSharedDataKey));
    if (sharedData.isArray())
        loadSharedDataFromArchiveArray(sharedData.toArray());
    if (const std::optional<PlistDictionary> stored = dictionaryAt(kPagesSpecKey)) {
        // The stored values are loaded into a copy that is then set as a whole, so the change
        // passes through the setter. The print info and the time format below are handled in the
        // same way.
        CLVPagesSpec pages = pagesSpec();
        pages.loadPropertyListRepresentation(*stored);
        setPagesSpec(pages);
    }
    // The document's text style goes; the stored one, when there is one, takes its place.
    setStoredDocumentValue(readDictionaryKey(kDocTextStyleKey), PlistValue());
    // The writer leaves the key out for scope 0, so the reset has to come first; without it a file
    // with no key would keep the scope the document had before.
    setFontScope(0);
    if (const std::optional<QString> scope = storedDictionaryText(dictionary, kDocFontScopeKey))
        setFontScope(fontScopeFromStoredName(*scope));
    if (const std::optional<PlistDictionary> stored = dictionaryAt(kPrintInfoKey)) {
        CLVPrintInfo printInfo = clvPrintInfo();
        printInfo.loadPropertyListRepresentation(*stored);
        setCLVPrintInfo(printInfo);
    }
    // The same keys that the writer goes through. A missing one leaves the document's value in
    // place.
    for (const char *key : documentStoredSettingsKeys()) {
        if (const std::optional<PlistDictionary> stored = dictionaryAt(key))
            setStoredDocumentValue(readDictionaryKey(key), *stored);
    }
    if (const std::optional<PlistDictionary> stored = dictionaryAt(kDisplayGraphicDetailsKey))
        displayDetails_->loadPropertyListRepresentation(*stored);
    // Called whether or not the file held display details, and after they are loaded, so that it
    // works from the loaded values where there are any.
    displayDetails_->loadDisplayDimensions();
    if (const std::optional<PlistDictionary> stored = dictionaryAt(kPropertiesKey))
        docProperties_->loadPropertyListRepresentation(*stored);
    if (const std::optional<PlistDictionary> stored = dictionaryAt(kNumerateKey))
        clvNumerate_->loadPropertyListRepresentation(*stored);
    if (const std::optional<PlistDictionary> stored = dictionaryAt(kTimeFormatKey)) {
        // Unlike the properties and the numbering, which are loaded in place, the time format is
        // loaded into a copy and replaced through its setter.
        CLVTimeFormat format = *clvTimeFormat_;
        format.loadPropertyListRepresentation(*stored);
        setCLVTimeFormat(format);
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
        // With a window nothing is kept in the document for these keys, and the ignored words are
        // not read here; ignoredSpellingWordsWithDocumentDictionary gives them as a list of
        // strings.
        return;
    }
    // Kept under their own keys, where documentDictionaryWithLayers finds them when it saves
    // without a host.
    for (const auto &[key, value] : {std::pair{kExportDocKey, exportSettings}, std::pair{kDocumentRulerKey, rulerStyle},
                                     std::pair{kDupArrayValuesKey, duplicateArray}}) {
        if (value)
            setStoredDocumentValue(readDictionaryKey(key), *value);
    }
    // Kept whole, entries that are not text included, and written back in the same form.
    const PlistValue &ignoredWords = dictionary.value(readDictionaryKey(kIgnoredSpellingWordsKey));
    if (ignoredWords.isArray())
        setStoredDocumentValue(readDictionaryKey(kIgnoredSpellingWordsKey), ignoredWords);
}

// Gives stored version texts back to their graphics, which are found by tag. It searches the
// graphics of instantiated layers only, so the layers have to be in the document before this can
// have any effect.
void CLVDocument::readVersionKeysWithArray(const PlistArray &pairs)
{
    if (pairs.count() < 2)
        return;
    // Listed once for all pairs rather than once for each.
    const GraphicList graphics = graphicsForAllInstanciatedLayersIncludeGuides(false);
    // Even places hold the version text and odd places the tag. A last entry without a partner is
    // ignored: with five entries the pairs at 0 and 2 are read, and at 4 the test 5 < 5 ends the
    // loop.
    for (Index at = 0; at + 1 < pairs.count(); at += 2) {
        const QString tagString = pairs.at(at + 1).toString();
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (graphic->graphicTagString() != tagString)
                continue;
            // The first graphic with the tag settles the pair, even when it has no version text to
            // set; later graphics with the same tag are not looked at.
            if (auto *versionString = graphic->role<DocumentVersionStringGraphic>())
                versionString->setVersionStr(pairs.at(at).toString());
            break;
        }
    }
}

void CLVDocument::loadSharedDataFromArchiveArray(const PlistArray &array)
{
    // An empty array leaves the document's shared data as it is, whereas an array that holds
    // entries replaces it.
    if (array.isEmpty())
        return;
    SharedDataList list;
    for (const PlistValue &entry : array) {
        // Entries that are not dictionaries are skipped. If none is left, the document still gets
        // the new list, which is then empty.
        if (entry.isDictionary())
            list.push_back(sharedDataFromPropertyList(entry.toDictionary()));
    }
    setSharedDataArray(std::move(list));
}

// The lenient way to get the list: a missing or mistyped one gives an empty array and no error,
// and the entries are not checked.
PlistArray CLVDocument::layersListDictsWithDocumentDictionary(const PlistDictionary &dictionary)
{
    const PlistValue &list = dictionary.value(readDictionaryKey(kLayersListKey));
    return list.isArray() ? list.toArray() : PlistArray();
}

// Keeps only the entries that are text; a missing or mistyped list gives no words.
QStringList CLVDocument::ignoredSpellingWordsWithDocumentDictionary(const PlistDictionary &dictionary)
{
    QStringList words;
    const PlistValue &list = dictionary.value(readDictionaryKey(kIgnoredSpellingWordsKey));
    if (!list.isArray())
        return words;
    for (const PlistValue &word : list.toArray()) {
        if (word.isString())
            words.append(word.toString());
    }
    return words;
}

// The strict counterpart of layersListDictsWithDocumentDictionary: it keeps only dictionaries and
// fails when none is left. A result that is present therefore holds at least one entry, which
// layersFromDocumentDictionary relies on.
std::optional<PlistArray> CLVDocument::layerDictionariesOfDocumentDictionary(const PlistDictionary &dictionary,
                                                                           CLVError *error)
{
    const PlistValue &list = dictionary.value(readDictionaryKey(kLayersListKey));
    PlistArray dictionaries;
    // Dropping an entry moves the later ones up: with a text between two dictionaries, the second
    // dictionary comes out at place 1 and not 2.
    for (const PlistValue &entry : list.toArray()) {
        if (entry.isDictionary())
            dictionaries.append(entry);
    }
    if (dictionaries.isEmpty()) {
        // Said plainly, since every route (window, converter, thumbnails) refuses such a drawing
        // with this one error.
        const CLVError catalogue = drawingReadFileTypeError();
        // Code, description and suggestion are those of the general error. Only the reason
        // differs, and it tells an empty list from a missing one.
        setFirstError(error, CLVError(catalogue.code(), catalogue.description(),
                                      list.isArray() ? QStringLiteral("The drawing's layer list holds no layer.")
                                                     : QStringLiteral("The drawing has no layer list."),
                                      catalogue.recoverySuggestion()));
        return std::nullopt;
    }
    return dictionaries;
}

// Each call makes a new budget with nothing charged, so a check and the read after it do not add
// up to twice the charge.
std::shared_ptr<DrawingReadBudget> CLVDocument::readBudgetForFileBytes(std::uint64_t fileBytes)
{
    return std::make_shared<DrawingReadBudget>(DrawingReadBudget::bytesForFile(fileBytes, docMemoryLimitBytes()));
}

// Adds up what the layers and the match store ask for without building any of it. The budget is
// used for this check alone and is then dropped.
bool CLVDocument::layersFitReadBudget(const PlistDictionary &documentDictionary, const PlistArray &layerDictionaries,
                                      std::uint64_t fileBytes, CLVError *error)
{
    // Both parts go into one array so that they are charged against a single budget. Scanned
    // apart, each with its own, they could together go over the limit unnoticed.
    PlistArray scanned;
    scanned.append(PlistValue(layerDictionaries));
    scanned.append(documentDictionary.value(readDictionaryKey(kArchiveMatchStoreKey)));
    return CLVGraphic::storedGraphicsFitReadBudget(PlistValue(std::move(scanned)), *readBudgetForFileBytes(fileBytes), error);
}

// Builds the layers in list order, or none: the first failure returns an empty list and sets the
// error. Since a dictionary without layers is refused at the start, an empty result always means
// failure and never an empty drawing.
CLVDocument::LayerList CLVDocument::layersFromDocumentDictionary(const PlistDictionary &dictionary, CLVError *error,
                                                                 std::optional<std::uint64_t> fileBytes)
{
    const std::optional<PlistArray> dictionaries = layerDictionariesOfDocumentDictionary(dictionary, error);
    if (!dictionaries)
        return {};
    // Without a known size, the drawing is budgeted as a file of the largest size the document
    // accepts.
    const std::uint64_t budgetFileBytes = fileBytes.value_or(maximumDocumentFileBytes());
    // What the stored counts ask for is known before anything is built: a drawing that asks for
    // too much is refused at once rather than part-way through building it.
    if (!layersFitReadBudget(dictionary, *dictionaries, budgetFileBytes, error))
        return {};
    // A new budget for the building itself; the check above charged its own.
    const std::shared_ptr<DrawingReadBudget> budget = readBudgetForFileBytes(budgetFileBytes);
    auto store = std::make_shared<CLVArchiveStore>();
    const PlistValue &storeDictionary = dictionary.value(readDictionaryKey(kArchiveMatchStoreKey));
    // The store has to be loaded before any layer is read, because all the reads share it. A file
    // without a match store, such as a flat one, leaves it empty.
    if (storeDictionary.isDictionary())
        store->loadPropertyListRepresentation(storeDictionary.toDictionary(), budget.get());
    // Loading the store draws on the same budget as the layers, so it may be used up before the
    // first layer is read.
    if (budget->spent()) {
        setFirstError(error, budget->exceededError());
        return {};
    }

    // Every entry by its place in the list (names may be missing or repeated), each on a worker
    // thread of a queue of its own, as many at once as the window's background load reads. A
    // drawing of one layer, most of them, is read on this thread: a worker would only be started
    // and joined around it, which costs a small file's read more than the read itself.
    std::vector<std::shared_ptr<CLVInstantiateLayerOperation>> reads;
    reads.reserve(std::size_t(dictionaries->count()));
    for (const PlistValue &entry : *dictionaries)
        reads.push_back(std::make_shared<CLVInstantiateLayerOperation>(entry.toDictionary(), this));
    // The reads are given only their dictionary and this document, so the shared store and budget
    // are placed on the document for them. Both have to be set before the first read starts.
    setDocLoadingArchiveStore(store);
    setDocLoadingReadBudget(budget);
    if (reads.size() == 1) {
        reads.front()->start();
    } else {
        DocOperationQueue queue;
        queue.addOperations({reads.begin(), reads.end()});
        // Every read must have ended before the store and the budget are taken off the document
        // below, and before the results are looked at.
        queue.waitUntilAllOperationsAreFinished();
    }
    setDocLoadingArchiveStore(nullptr);
    setDocLoadingReadBudget(nullptr);

    LayerList layers;
    // Goes by the order of the list and not by the order in which the workers finished, so the
    // layers, and the error reported when several fail, are the same on each run.
    for (const std::shared_ptr<CLVInstantiateLayerOperation> &read : reads) {
        const CLVError readError = read->layerReadError();
        std::shared_ptr<CLVLayer> layer = read->layer();
        // The first layer in the list that could not be read fails the whole read.
        if (!readError.isNull() || !layer) {
            // A read that gave neither a layer nor an error is reported with the general file
            // error. The layers collected so far are dropped with the local list.
            setFirstError(error, readError.isNull() ? drawingReadFileTypeError() : readError);
            return {};
        }
        // Done on this thread, after the reads have ended, so the graphics are tied to the
        // document one layer at a time.
        layer->setDocumentForAllGraphic(this);
        // From here on fullDictionariesForLayers writes this layer from its own contents and no
        // longer from the dictionary it was read from.
        layer->setLayerLoaded(true);
        layers.push_back(std::move(layer));
    }
    return layers;
}

// Adds to the graphics already in the vector without clearing it, in the order loadVisibleLayers
// gives the layers. Each layer picks its own graphics for the bounds; a null excludingLayer leaves
// no layer out.
void CLVDocument::loadVisibleGraphics(std::vector<std::shared_ptr<CLVGraphic>> &graphics, const Rect &bounds,
                                      const CLVLayer *excludingLayer) const
{
    std::vector<CLVLayer *> visible;
    loadVisibleLayers(&visible);
    for (CLVLayer *layer : visible) {
        if (layer != excludingLayer)
            layer->loadVisibleGraphics(graphics, bounds);
    }
}

} // namespace velloran
