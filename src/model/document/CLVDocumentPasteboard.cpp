// Graphics leave and enter a drawing through the pasteboard as a graphics dictionary: the list
// of their dictionaries and the archive store their shared attributes refer to, with the shared
// data they show.
#include "model/document/CLVDocument.h"

#include "foundation/DrawingReadBudget.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonReader.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/SharedPdfDataWriting.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/document/CLVSharedData.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/SwapRoles.h"
#include "model/roles/PdfImagesRole.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

// Writing and reading both go through these four keys, so changing one makes graphics copied under
// the old key unreadable.
constexpr char kPasteboardGraphicsListKey[] = "GraphicsList";
constexpr char kPasteboardArchiveStoreKey[] = "ArchiveMatchStore";
constexpr char kPasteboardSharedDataKey[] = "SharedDataArchiveArray";
// This key is added to each shared data entry on top of its own property list, and an entry
// without it is skipped when read.
constexpr char kPasteboardSharedDataTagKey[] = "SharedDataTagPeek";

// An empty result or an error text both count as failure, so a caller gets either a complete
// archive or no value.
std::optional<QByteArray> pasteboardBinaryData(const PlistDictionary &dictionary)
{
    QString error;
    QByteArray data = plistToData(PlistValue(dictionary), PlistFormat::Binary, &error);
    if (data.isEmpty() || !error.isEmpty())
        return std::nullopt;
    return data;
}

// A missing array, or a value of another type, installs nothing and is not an error.
void installPasteboardSharedData(CLVDocument &document, const PlistDictionary &dictionary)
{
    const PlistValue &shared = dictionary.value(QString::fromLatin1(kPasteboardSharedDataKey));
    if (shared.isArray())
        document.installSharedDataWithArray(shared.toArray());
}

} // namespace

// The store and the scale are lent to each graphic only while it is being written. The caller
// keeps ownership of the store and, by passing null, has the graphics written without one.
PlistArray CLVDocument::dictionariesForGraphics(const GraphicList &graphics, bool withScale, CLVArchiveStore *archiveStore)
{
    PlistArray dictionaries;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // The store has to be in place before the property list is built, because the graphic puts
        // its shared attributes there while it is written.
        if (archiveStore)
            graphic->setArchiveStoreRef(archiveStore);
        // A graphic that stands in no layer has no scale to take along and is written without one.
        if (withScale && graphic->graphicLayer())
            graphic->setTravelingScaleDictionary(graphic->graphicLayer()->clvScale().propertyListRepresentation());
        dictionaries.append(PlistValue(graphic->propertyListRepresentation()));
        // Both loans are ended before the next graphic. The store is a local of the calling method
        // below, so a reference left behind would outlive it.
        graphic->setTravelingScaleDictionary(std::nullopt);
        graphic->setArchiveStoreRef(nullptr);
    }
    return dictionaries;
}

// The graphics are written first, filling the archive store on the way; the store's own list is
// taken afterwards. The shared data then comes from two sources, the document's array and the
// records gathered for PDF pages, and both end up in one array.
PlistDictionary CLVDocument::dictionaryForGraphics(const GraphicList &graphics, bool withScale)
{
    // Pages of one PDF are copied naming one record, which goes along with them.
    const std::shared_ptr<const SharedPdfDataWriting> pdfData = sharedPdfDataWriting(&graphics);
    // This scope has to be open while the graphics are written, as it is what makes the gathered
    // records known to them.
    const SharedPdfDataScope writingPdfData(pdfData.get());
    CLVArchiveStore store;
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kPasteboardGraphicsListKey),
                      PlistValue(dictionariesForGraphics(graphics, withScale, &store)));
    if (const std::optional<PlistDictionary> stored = store.propertyListRepresentation())
        dictionary.insert(QString::fromLatin1(kPasteboardArchiveStoreKey), PlistValue(*stored));
    // PDF pages that still name the drawing's shared data take it along.
    PlistArray records;
    for (const SharedPdfDataWriting::Record &record : pdfData->records()) {
        PlistDictionary entry = sharedDataPropertyList(CLVSharedData(record.data, record.tag, record.subscribers));
        entry.insert(QString::fromLatin1(kPasteboardSharedDataTagKey), PlistValue::string(record.tag));
        records.append(PlistValue(entry));
    }
    // Only pages holding no bytes of their own and naming a tag need the document's data. Each tag
    // is listed once, so ten pages of one PDF carry its data a single time.
    if (sharedDataArray_) {
        GraphicList pages;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (auto *holder = roleOf<PdfImagesRole>(graphic.get()))
                holder->loadPDFImages(pages);
        }
        QStringList tags;
        for (const std::shared_ptr<CLVGraphic> &page : pages) {
            const auto *pdf = roleOf<PdfPageRole>(page.get());
            const QString tag = pdf && pdf->pdfPageBytes().isEmpty() ? pdf->pdfSharedDataTag() : QString();
            if (!tag.isEmpty() && !tags.contains(tag))
                tags.append(tag);
        }
        if (!tags.isEmpty())
            dictionary = addSharedDataWithTags(tags, dictionary);
    }
    // The records must be appended after the tagged data, because addSharedDataWithTags replaces
    // the whole array under this key. Two tagged entries and one record give three entries.
    if (!records.isEmpty()) {
        PlistArray carried = dictionary.value(QString::fromLatin1(kPasteboardSharedDataKey)).toArray();
        for (const PlistValue &record : records)
            carried.append(record);
        dictionary.insert(QString::fromLatin1(kPasteboardSharedDataKey), PlistValue(carried));
    }
    return dictionary;
}

std::optional<QByteArray> CLVDocument::documentDataForGraphics(const GraphicList &graphics)
{
    // The layer's scale is left out here, and a failure is returned without telling the user.
    return pasteboardBinaryData(dictionaryForGraphics(graphics, false));
}

std::optional<QByteArray> CLVDocument::documentCopeePasteDataForGraphics(const GraphicList &graphics)
{
    // Copying takes each layer's scale along, so the receiving drawing can learn the scale the
    // graphics were drawn at.
    std::optional<QByteArray> data = pasteboardBinaryData(dictionaryForGraphics(graphics, true));
    // What the writer refuses is nesting beyond what a property list holds: groups in groups.
    if (!data && controller_)
        controller_->presentError(copyNestingError());
    return data;
}

// Empty data, unreadable data and a property list whose top level is not a dictionary all give no
// value.
std::optional<PlistDictionary> CLVDocument::copeePasteDictionaryFromData(const QByteArray &data)
{
    if (data.isEmpty())
        return std::nullopt;
    const PlistValue value = plistFromData(data);
    if (!value.isDictionary())
        return std::nullopt;
    return value.toDictionary();
}

std::optional<PlistDictionary> CLVDocument::copeePasteDictionaryFromJSONData(const QByteArray &data)
{
    PlistDictionary dictionary;
    if (data.isEmpty() || !jsonDictionaryWithData(data, dictionary))
        return std::nullopt;
    return dictionary;
}

// Entries that are not dictionaries, or that lack a non-empty text tag, are passed over one by
// one, so a bad entry does not stop the ones after it.
void CLVDocument::installSharedDataWithArray(const PlistArray &array)
{
    for (const PlistValue &entry : array) {
        if (!entry.isDictionary())
            continue;
        const PlistValue &tag = entry.toDictionary().value(QString::fromLatin1(kPasteboardSharedDataTagKey));
        // Shared data already present under the tag is never replaced.
        if (!tag.isString() || tag.toString().isEmpty() || sharedDataDataWithTag(tag.toString()))
            continue;
        // The data is decoded only after the tag has passed the checks, so a duplicate costs no
        // decoding.
        addSharedData(sharedDataFromPropertyList(entry.toDictionary()));
    }
}

// The result is a copy; the given dictionary stays as it was. Entries follow the order of the
// tags, a tag the document does not hold adds none, and the array is stored even when it ends up
// empty, replacing whatever stood under the key.
PlistDictionary CLVDocument::addSharedDataWithTags(const QStringList &tags, const PlistDictionary &dictionary) const
{
    PlistDictionary withData = dictionary;
    PlistArray array;
    for (const QString &tag : tags) {
        if (!sharedDataArray_)
            break;
        for (const std::shared_ptr<CLVSharedData> &shared : *sharedDataArray_) {
            if (shared->sharedDataTagString() != tag)
                continue;
            PlistDictionary entry = sharedDataPropertyList(*shared);
            entry.insert(QString::fromLatin1(kPasteboardSharedDataTagKey), PlistValue::string(tag));
            array.append(PlistValue(entry));
            // One entry per tag is enough: the first match wins and the search moves on to the
            // next tag.
            break;
        }
    }
    withData.insert(QString::fromLatin1(kPasteboardSharedDataKey), PlistValue(array));
    return withData;
}

// Graphics are returned without being placed in any layer; placing them is up to the caller. A
// dictionary without a graphics list gives an empty result and leaves the error unset, whereas a
// refused one gives an empty result with the error set. The byte count of the source data decides
// how large the reading budget is.
CLVDocument::GraphicList CLVDocument::graphicsFromDocumentDictionary(const PlistDictionary &dictionary, CLVError *error,
                                                                      std::uint64_t dataBytes)
{
    const auto text = [&dictionary](const char *key) -> std::optional<QString> {
        const PlistValue &value = dictionary.value(QString::fromLatin1(key));
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    const PlistValue &list = dictionary.value(QString::fromLatin1(kPasteboardGraphicsListKey));
    if (!list.isArray())
        return {};
    const PlistValue &stored = dictionary.value(QString::fromLatin1(kPasteboardArchiveStoreKey));
    // Pasted data is judged as a drawing's file is: what its counts ask to build and what its
    // patterns decode is charged first, without building anything, and then once more while
    // the graphics are built. A refused paste changes nothing in the drawing.
    const auto refused = [&](const DrawingReadBudget &spent) {
        const CLVError exceeded = spent.pasteExceededError();
        setFirstError(error, exceeded);
        return GraphicList();
    };
    const std::uint64_t budgetBytes = readBudgetForFileBytes(dataBytes)->totalBytes();
    {
        // The list and the archive store are wrapped in one array so that both are charged to the
        // same budget; judged apart, each could use up the full amount.
        DrawingReadBudget scan(budgetBytes);
        PlistArray scanned;
        scanned.append(list);
        scanned.append(stored);
        if (!CLVGraphic::storedGraphicsFitReadBudget(PlistValue(std::move(scanned)), scan, nullptr))
            return refused(scan);
    }
    // Building starts with a fresh budget of the same size, so what the scan spent does not count
    // against it.
    DrawingReadBudget budget(budgetBytes);
    const CLVDrawingVersion version(text("AAAA_VelloranVersion"), text("AAAA_CLVDocumentVersion"),
                                    text("CLVVelloranVersion"));
    // The store is loaded before any graphic because the entries refer to attributes in it, and it
    // lives until the method returns. Without a stored dictionary the pointer stays null and the
    // graphics are read without one.
    std::unique_ptr<CLVArchiveStore> store;
    if (stored.isDictionary()) {
        store = std::make_unique<CLVArchiveStore>();
        store->loadPropertyListRepresentation(stored.toDictionary(), &budget);
    }
    GraphicList graphics;
    for (const PlistValue &entry : list.toArray()) {
        if (budget.spent())
            return refused(budget);
        // An entry that cannot be read is left out and the others are kept; its error stays in
        // this local and does not reach the caller.
        CLVError entryError;
        if (std::shared_ptr<CLVGraphic> graphic =
                CLVGraphic::graphicWithPropertyListRepresentation(entry, store.get(), &version, &entryError, &budget))
            graphics.push_back(std::move(graphic));
    }
    // The check inside the loop runs before each entry, so only this one notices that the last
    // entry used up the budget. Either refusal drops the graphics already built.
    if (budget.spent())
        return refused(budget);
    // The shared data the graphics show comes in with them, and only with them; pasted pages
    // that name it take its bytes at once, so that they measure and draw before they are placed.
    if (!graphics.empty()) {
        // Installation comes first because the pages below look their bytes up in the document. A
        // page whose tag was already present takes the document's existing data, not the pasted
        // copy.
        installPasteboardSharedData(*this, dictionary);
        GraphicList pages;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (auto *holder = roleOf<PdfImagesRole>(graphic.get()))
                holder->loadPDFImages(pages);
        }
        for (const std::shared_ptr<CLVGraphic> &page : pages) {
            auto *pdf = roleOf<PdfPageRole>(page.get());
            // A page that arrived with its own bytes keeps them.
            if (!pdf || !pdf->pdfPageBytes().isEmpty())
                continue;
            if (const std::optional<QByteArray> data = sharedDataDataWithTag(pdf->pdfSharedDataTag()))
                pdf->takePdfPageBytes(*data);
        }
    }
    return graphics;
}

} // namespace velloran
