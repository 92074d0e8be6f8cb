// Building the document dictionary: the drawing's settings, its layers (through one archive store
// unless the drawing is written flat), shared data and version stamps.

#include "model/document/CLVDocument.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVProperties.h"
#include "model/properties/CLVTimeFormat.h"

#include "attributes/GridRefPositions.h"
#include "foundation/DateText.h"
#include "foundation/DrawingReadBudget.h"
#include "model/graphic/CLVGraphic.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/SharedPdfDataWriting.h"
#include "model/layer/StreamedLayersList.h"
#include "model/document/CLVSharedData.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/hosts/DocumentServices.h"
#include "model/document/FileTypeWriting.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/document/CLVLayersConfiguration.h"
#include "model/layer/LayerSelectModeNames.h"

#include <QDateTime>

namespace velloran {

namespace {

QString documentDictionaryKey(const char *key) { return QString::fromLatin1(key); }

// Flags are stored as the texts YES and NO rather than as booleans. The reading side compares with
// exactly "YES", so the spelling here must stay as it is.
PlistValue dictionaryYesNo(bool flag) { return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")); }

// Counts are stored as decimal text, for instance 12 as "12"; storedDictionaryCount turns them
// back into numbers when the drawing is read.
PlistValue dictionaryIntegerText(std::uint64_t value) { return PlistValue::string(QString::number(value)); }

// A date that is invalid, or that formats to empty text, leaves its key out altogether. On
// reading, a missing key leaves the document's stamp untouched, so no placeholder is ever stored
// for an unset date.
void insertDictionaryDate(PlistDictionary &dictionary, const char *key, const QDateTime &date)
{
    if (!date.isValid())
        return;
    const QString text = stringFromDate(date, kDateStyleStored);
    if (!text.isEmpty())
        dictionary.insert(documentDictionaryKey(key), PlistValue::string(text));
}

// Only a missing optional leaves the key out; a dictionary that is present but empty is still
// written.
void insertIfPresent(PlistDictionary &dictionary, const char *key, const std::optional<PlistDictionary> &value)
{
    if (value)
        dictionary.insert(documentDictionaryKey(key), *value);
}

// The overload for values of any kind. A none value leaves the key out, so the result of
// storedDocumentValue can be passed straight in without a check at the call.
void insertIfPresent(PlistDictionary &dictionary, const char *key, const PlistValue &value)
{
    if (!value.isNone())
        dictionary.insert(documentDictionaryKey(key), value);
}

PlistArray dictionaryStringArray(const QStringList &strings)
{
    PlistArray array;
    array.reserve(strings.size());
    for (const QString &text : strings)
        array.append(PlistValue::string(text));
    return array;
}

// The layers as fullDictionariesForLayers makes them, through a store of that file type unless
// storeFileType is negative, its first pass done (*filled false when the inspection stopped it).
std::shared_ptr<StreamedLayersList> streamedLayersList(const CLVDocument &document, const CLVDocument::LayerList &layers,
                                                       std::int32_t storeFileType,
                                                       std::shared_ptr<const SharedPdfDataWriting> pdfData,
                                                       const StreamedLayersList::Inspection &inspect, bool *filled)
{
    std::vector<StreamedLayersList::Entry> entries;
    entries.reserve(layers.size());
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        // The second member starts empty and stays so for a loaded layer. Only an unloaded layer
        // is given a ready dictionary, because its contents are not in memory to be written from.
        StreamedLayersList::Entry entry{layer, std::nullopt};
        if (!layer->layerLoaded()) {
            // An unloaded layer is written from the dictionary it was read from. When pages share
            // file data, that dictionary is rewritten first so that it names the shared records
            // too; without any stored dictionary the skeleton at least keeps the layer's own
            // settings.
            const std::optional<PlistDictionary> stored = document.layerDictionaryForLayer(layer.get());
            entry.stored = stored ? (pdfData ? pdfData->rewrittenStored(*stored) : *stored)
                                  : layer->skeletonPropertyListRepresentation();
        }
        entries.push_back(std::move(entry));
    }
    // A negative file type gives the list no store at all, so store() is null later and the caller
    // writes no match store. The entries and the shared data are moved in and must not be used
    // here afterwards.
    auto list = std::make_shared<StreamedLayersList>(
        std::move(entries), storeFileType < 0 ? nullptr : std::make_unique<CLVArchiveStore>(storeFileType), std::move(pdfData));
    *filled = list->fill(inspect);
    // The list is returned even when the inspection stopped the pass, so a caller has to look at
    // *filled before it relies on the store's contents.
    return list;
}

} // namespace

// Builds the whole tree in memory. Passing null for the streamed list makes
// documentDictionaryWithLayers put the layers into the dictionary itself.
PlistDictionary CLVDocument::documentDictionaryForDocumentIncludeLayers(bool includeLayers, FileTypeCode outputFileType)
{
    return documentDictionaryWithLayers(includeLayers, outputFileType, nullptr);
}

// Returns the dictionary without its layers list, together with the key the list belongs under and
// the list itself, so that the layers need not all stand in memory as one array. Including the
// layers and passing a pointer is what makes documentDictionaryWithLayers fill that pointer.
PlistStreamedValue CLVDocument::streamedDocumentDictionary(FileTypeCode outputFileType)
{
    std::shared_ptr<StreamedLayersList> layers;
    PlistDictionary dictionary = documentDictionaryWithLayers(true, outputFileType, &layers);
    return {PlistValue(std::move(dictionary)), documentDictionaryKey(kLayersListKey), std::move(layers)};
}

// Makes the streamed dictionary only when a reader would accept it. The layers are charged while
// they are first gone through and the match store after them, against a budget sized as the
// reading side sizes it. On failure the result is empty and the error tells why.
std::optional<PlistStreamedValue> CLVDocument::streamedDocumentDictionaryWithinReadBudget(FileTypeCode outputFileType,
                                                                                         std::uint64_t fileBytes,
                                                                                         CLVError *error)
{
    // The same function sizes the budget in layersFitReadBudget, so for equal file bytes and an
    // equal memory limit the write and the read apply one limit.
    const std::shared_ptr<DrawingReadBudget> budget = readBudgetForFileBytes(fileBytes);
    CLVError exceeded;
    // Charged as a whole tree is charged: every charge only adds, so value by value comes to the same.
    const auto charge = [&budget, &exceeded](const PlistValue &value) {
        // The result goes back to the list's first pass, where false stops it, so a drawing that
        // is too large is not worked through to its end. The reason is kept in exceeded, which is
        // looked at once the dictionary has been made.
        return CLVGraphic::storedGraphicsFitReadBudget(value, *budget, &exceeded);
    };
    std::shared_ptr<StreamedLayersList> layers;
    PlistDictionary dictionary = documentDictionaryWithLayers(true, outputFileType, &layers, charge);
    // A drawing without layers is refused just as a read would refuse it: an empty list is handed
    // to the reader's own check, which sets its usual error. That check cannot succeed on an empty
    // list, so its result is dropped.
    if (!layers || layers->count() == 0) {
        PlistDictionary withoutLayers;
        withoutLayers.insert(documentDictionaryKey(kLayersListKey), PlistArray());
        (void)layerDictionariesOfDocumentDictionary(withoutLayers, error);
        return std::nullopt;
    }
    // The match store is charged last because it is complete only after the layers have been gone
    // through. It is skipped when the layers alone went over the limit.
    if (exceeded.isNull())
        (void)charge(dictionary.value(documentDictionaryKey(kArchiveMatchStoreKey)));
    // One test covers both charges, since the layers and the match store report into the same
    // error.
    if (!exceeded.isNull()) {
        setFirstError(error, exceeded);
        return std::nullopt;
    }
    return PlistStreamedValue{PlistValue(std::move(dictionary)), documentDictionaryKey(kLayersListKey), std::move(layers)};
}

// The one builder behind the public variants. With a null streamedLayers the layers go into the
// dictionary; otherwise they are handed out through the pointer and the layers list key is left
// for the caller to supply. Without includeLayers the key holds skeletons in either case. The call
// also changes the document, because it sets the save time stamp.
PlistDictionary CLVDocument::documentDictionaryWithLayers(bool includeLayers, FileTypeCode outputFileType,
                                                          std::shared_ptr<StreamedLayersList> *streamedLayers,
                                                          const std::function<bool(const PlistValue &)> &inspectLayers)
{
    // A null host means the document has no window. Each setting that a window would supply is
    // then taken from what the document kept when it was read, so that opening and saving without
    // a window does not lose it.
    DocumentDictionaryHost *host = dictionaryHost_;
    const int serialization = documentSerialization();
    PlistDictionary dictionary;

    // What other objects give, and the version stamps.
    const std::optional<PlistArray> versionPairs = documentIDVersionStringPairs();
    std::optional<PlistArray> sharedData = sharedDataArchiveArray();
    // Pages that show one file are written naming one record, which goes with the shared data.
    const std::shared_ptr<const SharedPdfDataWriting> pdfData = includeLayers ? sharedPdfDataWriting(nullptr) : nullptr;
    // The shared PDF records follow the document's own shared data in one array. The array is
    // created here only when there are records to hold, so a drawing with neither kind gets no
    // shared data key.
    if (pdfData && !pdfData->records().empty()) {
        if (!sharedData)
            sharedData.emplace();
        for (const PlistValue &record : sharedPdfDataRecords(*pdfData))
            sharedData->append(record);
    }
    insertVersionStamps(dictionary, outputFileType, serialization);

    // The duplicate-array values, when they are saved with the drawing.
    if (host)
        insertIfPresent(dictionary, kDupArrayValuesKey, host->duplicateArrayValuesToSave());
    else
        insertIfPresent(dictionary, kDupArrayValuesKey, storedDocumentValue(documentDictionaryKey(kDupArrayValuesKey)));

    // The layers, whole or as skeletons.
    PlistArray layersList;
    // The pointer is filled only when layers are included. The test before the layers list is
    // inserted relies on this: a caller that passes a pointer but wants no layers still gets the
    // skeletons in the dictionary.
    if (includeLayers && streamedLayers) {
        // Stays true unless the inspection stops the pass. The flat form passes -1 as the store's
        // file type, which means no store.
        bool filled = true;
        *streamedLayers = streamedLayersList(*this, layers_, serialization == kDocumentSerializationFlat ? -1 : std::int32_t(outputFileType),
                                             pdfData, inspectLayers, &filled);
        // The store gathers its contents while the layers are gone through, so it is written only
        // after a completed pass, and not at all for the flat form.
        if (filled && (*streamedLayers)->store())
            insertIfPresent(dictionary, kArchiveMatchStoreKey, (*streamedLayers)->store()->propertyListRepresentation());
    } else if (includeLayers) {
        // Makes the shared PDF data current for the calls below, since fullDictionariesForLayers
        // takes it from the scope and not as a parameter. It has to stay in place until the layers
        // of either branch are written.
        const SharedPdfDataScope writingPdfData(pdfData.get());
        if (serialization == kDocumentSerializationFlat) {
            layersList = fullDictionariesForLayers(layers_, nullptr);
        } else {
            // One store serves all layers of this save and lives only in this block. Its own
            // property list must be taken after the layers are written, because writing them is
            // what fills it.
            CLVArchiveStore store{std::int32_t(outputFileType)};
            layersList = fullDictionariesForLayers(layers_, &store);
            insertIfPresent(dictionary, kArchiveMatchStoreKey, store.propertyListRepresentation());
        }
    }
    if (includeLayers) {
        // The extra skeleton list is written only when there are at least two layers and some are
        // not visible. With three layers of which two are visible, 2 < 3 and the list is written;
        // with all three visible, or with a single layer, it is left out.
        if (layers_.size() >= 2) {
            std::vector<CLVLayer *> visible;
            loadVisibleLayers(&visible);
            if (visible.size() < layers_.size())
                dictionary.insert(documentDictionaryKey(kSkeletonLayersListKey), skeletonDictionariesOfLayers(layers_));
        }
    } else {
        // Here the skeletons are the layers list itself and go under its ordinary key, not under
        // the separate skeleton key used above.
        layersList = skeletonDictionariesOfLayers(layers_);
    }

    // The layers list and the settings of this document and its window.
    if (!streamedLayers || !*streamedLayers)
        dictionary.insert(documentDictionaryKey(kLayersListKey), layersList);
    // These settings are written back just as the document holds them; loadControllerProperties
    // goes through the same keys on reading. A key without a value is left out.
    for (const char *key : documentStoredSettingsKeys())
        insertIfPresent(dictionary, key, storedDocumentValue(documentDictionaryKey(key)));
    dictionary.insert(documentDictionaryKey(kDisplayGraphicDetailsKey), displayDetails_->propertyListRepresentation());
    // Properties only when they differ from the factory ones; numbering and time format only once
    // the drawing has been numbered or given a format.
    if (docProperties_->anyPropertiesPresent())
        dictionary.insert(documentDictionaryKey(kPropertiesKey), docProperties_->propertyListRepresentation());
    if (clvNumerate_->numerateUsedOnce())
        dictionary.insert(documentDictionaryKey(kNumerateKey), clvNumerate_->propertyListRepresentation());
    if (clvTimeFormat_->timeFormatUsedOnce())
        dictionary.insert(documentDictionaryKey(kTimeFormatKey), clvTimeFormat_->propertyListRepresentation());
    if (host) {
        // A command line run has a host but no toolbar selection worth keeping, so the host is not
        // asked for one.
        if (!services_->commandLine) {
            const PlistArray pairs = host->selectedToolbarButtonPairs();
            if (!pairs.isEmpty())
                dictionary.insert(documentDictionaryKey(kToolbarSelectedButtonPairsKey), pairs);
        }
        insertIfPresent(dictionary, kDocumentRulerKey, host->rulerStylePropertyList());
        insertIfPresent(dictionary, kExportDocKey, host->exportSettingsPropertyList());
    } else {
        // Without a window, what the file held for it is written back.
        if (!holdToolbarSelectedButtonPairs().isEmpty())
            dictionary.insert(documentDictionaryKey(kToolbarSelectedButtonPairsKey), holdToolbarSelectedButtonPairs());
        insertIfPresent(dictionary, kDocumentRulerKey, storedDocumentValue(documentDictionaryKey(kDocumentRulerKey)));
        insertIfPresent(dictionary, kExportDocKey, storedDocumentValue(documentDictionaryKey(kExportDocKey)));
    }
    if (!layersConfigurations().isEmpty())
        dictionary.insert(documentDictionaryKey(kLayerConfigurationsKey), layersConfigurations());
    if (sharedData)
        dictionary.insert(documentDictionaryKey(kSharedDataKey), *sharedData);
    if (versionPairs)
        dictionary.insert(documentDictionaryKey(kArrayVersionStringsKey), *versionPairs);
    // Position 0 is not written. Other positions are stored by name, and one that has no name is
    // left out rather than stored as empty text.
    if (pinGridRefPosition() != 0) {
        const QString name = nameFromGridRefPosition(GridRefPosition(pinGridRefPosition()), false);
        if (!name.isEmpty())
            dictionary.insert(documentDictionaryKey(kPinPositionKey), PlistValue::string(name));
    }
    // The test is for presence and not for content, so a tag that is set but empty is still
    // written.
    if (documentTagString())
        dictionary.insert(documentDictionaryKey(kDocumentTagKey), PlistValue::string(*documentTagString()));
    if (documentUUID())
        dictionary.insert(documentDictionaryKey(kDocumentUUIDKey), PlistValue::string(*documentUUID()));
    // Scope 0 is stored by leaving the key out. The reader matches this by setting the scope to 0
    // before it looks for the key.
    if (fontScope() != 0) {
        const QString name = fontScopeStoredName(fontScope());
        if (!name.isEmpty())
            dictionary.insert(documentDictionaryKey(kDocFontScopeKey), PlistValue::string(name));
    }
    dictionary.insert(documentDictionaryKey(kWindowStateKey), docWindowConfiguratonDictionary());
    if (host) {
        const QStringList ignoredWords = host->ignoredSpellingWords();
        if (!ignoredWords.isEmpty())
            dictionary.insert(documentDictionaryKey(kIgnoredSpellingWordsKey), dictionaryStringArray(ignoredWords));
    } else {
        // The stored value is written back as it was read, without being turned into a list of
        // words and back.
        insertIfPresent(dictionary, kIgnoredSpellingWordsKey, storedDocumentValue(documentDictionaryKey(kIgnoredSpellingWordsKey)));
    }

    // The save time stamp, then the master layer and the page settings.
    setSaveTimeStamp(QDateTime::currentDateTimeUtc());
    if (!masterLayerName().isEmpty())
        dictionary.insert(documentDictionaryKey(kDocMasterLayerNameKey), PlistValue::string(masterLayerName()));
    dictionary.insert(documentDictionaryKey(kPagesSpecKey), pagesSpec().propertyListRepresentation());
    CLVPrintInfo printInfo = clvPrintInfo();
    dictionary.insert(documentDictionaryKey(kPrintInfoKey), printInfo.propertyListRepresentation());

    // The preview picture, made by a document with a window (the converter writes none).
    std::optional<QuicklookPicture> quicklook;
    if (includeLayers && host)
        quicklook = quicklookDataLoadKey();

    // Time stamps, flags and counts.
    insertDictionaryDate(dictionary, kCreateTimeStampKey, createTimeStamp());
    insertDictionaryDate(dictionary, kChangeTimeStampKey, changeTimeStamp());
    // This is the stamp set earlier in this same call, so the file carries the time of its own
    // saving. Moving setSaveTimeStamp below this line would store the time of the previous save.
    insertDictionaryDate(dictionary, kSaveTimeStampKey, saveTimeStamp());
    dictionary.insert(documentDictionaryKey(kHideExtensionKey), dictionaryYesNo(hideExtension()));
    // Only a true flag is written. A file without the key makes the reader leave the document's
    // flag as it stands.
    if (independentLayerScales())
        dictionary.insert(documentDictionaryKey(kIndependentLayersKey), dictionaryYesNo(true));
    if (const std::optional<QString> name = CLVGroup::groupEditName(groupEdit(), false))
        dictionary.insert(documentDictionaryKey(kGroupEditKey), PlistValue::string(*name));
    dictionary.insert(documentDictionaryKey(kNumberColorsKey), dictionaryIntegerText(nColorsToListInContextMenu()));
    dictionary.insert(documentDictionaryKey(kNumberPairColorsKey), dictionaryIntegerText(nPairColorsToListInContextMenu()));

    // The picture, unless it is too small to be one.
    if (quicklook && !quicklook->key.isEmpty() && quicklook->data.size() > kQuicklookDataMaxIgnoredLength)
        dictionary.insert(quicklook->key, PlistValue::data(quicklook->data));
    return dictionary;
}

// Makes one dictionary for each layer, in the order of the list. A loaded layer writes itself; an
// unloaded one is written from its stored dictionary or, failing that, as a skeleton. A null store
// means the layers are written without one.
PlistArray CLVDocument::fullDictionariesForLayers(const LayerList &layers, CLVArchiveStore *store)
{
    PlistArray dictionaries;
    dictionaries.reserve(Index(layers.size()));
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        if (store)
            layer->setArchiveStore(store);
        if (layer->layerLoaded()) {
            dictionaries.append(layer->propertyListRepresentation());
        } else {
            // The reader's dictionary for this very layer; without one the layer keeps at least
            // its own settings.
            const std::optional<PlistDictionary> stored = layerDictionaryForLayer(layer.get());
            // Null when no scope is active, in which case the stored dictionary goes in unchanged.
            const SharedPdfDataWriting *pdfData = SharedPdfDataScope::current();
            dictionaries.append(stored ? (pdfData ? pdfData->rewrittenStored(*stored) : *stored)
                                       : layer->skeletonPropertyListRepresentation());
        }
        // The layer must let go of the store before the call ends: the caller's store is a local
        // object, and a layer that still pointed to it would be left with a dangling pointer.
        if (store)
            layer->setArchiveStore(nullptr);
    }
    return dictionaries;
}

// Gives a flat array in which each version text is followed by the tag of its graphic: two such
// graphics give four entries, text, tag, text, tag. readVersionKeysWithArray depends on this
// order.
std::optional<PlistArray> CLVDocument::documentIDVersionStringPairs() const
{
    PlistArray pairs;
    // The layers' own lists, bottom layer first and the guides only when active, as
    // graphicsForAllInstanciatedLayersIncludeGuides(false) lists them: every save asks, and a
    // copy of that list would raise and lower every graphic's count for the few that answer.
    const CLVLayer *guides = guidesLayer();
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        // The guides layer is passed over unless it is the active one.
        if (layer->get() == guides && layer->get() != activeLayer_)
            continue;
        for (const std::shared_ptr<CLVGraphic> &graphic : (*layer)->graphics()) {
            if (const auto *versionString = graphic->role<DocumentVersionStringGraphic>()) {
                pairs.append(PlistValue::string(versionString->versionStr()));
                pairs.append(PlistValue::string(graphic->graphicTagString()));
            }
        }
    }
    // None rather than an empty array, so that the caller leaves the key out.
    if (pairs.isEmpty())
        return std::nullopt;
    return pairs;
}

std::optional<PlistArray> CLVDocument::sharedDataArchiveArray() const
{
    // No list at all gives none, while a list that is present but empty gives an empty array, and
    // the caller then still writes the key.
    if (!sharedDataArray())
        return std::nullopt;
    PlistArray array;
    for (const std::shared_ptr<CLVSharedData> &shared : *sharedDataArray())
        array.append(sharedDataPropertyList(*shared));
    return array;
}

} // namespace velloran
