// Reading the layers clipboard data for a drawing: the layers are built as the drawing reads its
// own, within the budget of pasted data of its size.
#include "model/document/LayersPasteboardReading.h"

#include "foundation/CLVError.h"
#include "foundation/DrawingReadBudget.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"

#include <QThreadPool>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kPastedLayersListKey[] = "CLVLayersList";

// The parsed data is as large as the layers built from it, and taking apart its hundreds of
// thousands of entries is work the paste need not wait for: a worker thread lets it go. The
// trees' counts are atomic, and the layers share nothing with it that they change.
void releaseOffMainThread(PlistValue value)
{
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { held = PlistValue(); });
}

bool refuseLayersPasteboardData(CLVError *error, const QString &reason)
{
    return setFirstError(error, CLVError(CLVErrorCode::DrawingReadFileType,
                                         QStringLiteral("The layers on the clipboard cannot be read"), reason,
                                         QStringLiteral("Nothing was pasted; the drawing is unchanged.")));
}

} // namespace

std::vector<std::shared_ptr<CLVLayer>> layersFromPasteboardData(CLVDocument &document, const QByteArray &data,
                                                                CLVError *error)
{
    const auto bytes = std::uint64_t(data.size());
    // Judged before parsing: a property list of this size would take several times as much to
    // hold parsed.
    if (bytes > kLayersPasteboardDataLimit) {
        refuseLayersPasteboardData(error, QStringLiteral("The data on the clipboard is larger than %1 MB.")
                                              .arg(kLayersPasteboardDataLimit >> 20));
        return {};
    }
    QString parseError;
    PlistValue value = plistFromData(data, nullptr, &parseError);
    if (!parseError.isEmpty() || !value.isDictionary()) {
        refuseLayersPasteboardData(error, QStringLiteral("The data on the clipboard is not a list of layers."));
        return {};
    }
    const PlistDictionary &dictionary = value.toDictionary();
    const PlistValue &list = dictionary.value(QString::fromLatin1(kPastedLayersListKey));
    if (!list.isArray()) {
        refuseLayersPasteboardData(error, QStringLiteral("The data on the clipboard is not a list of layers."));
        return {};
    }
    // Nothing was copied: nothing to refuse either.
    if (std::none_of(list.toArray().begin(), list.toArray().end(), [](const PlistValue &entry) { return entry.isDictionary(); }))
        return {};
    CLVError readError;
    std::vector<std::shared_ptr<CLVLayer>> layers = document.layersFromDocumentDictionary(dictionary, &readError, bytes);
    if (!readError.isNull()) {
        // Too much to build for data of its size is said as a paste says it.
        const QString reason = readError.code() == CLVErrorCode::DrawingTooLarge
                                   ? CLVDocument::readBudgetForFileBytes(bytes)->pasteExceededError().failureReason()
                                   : (readError.failureReason().isEmpty() ? readError.description() : readError.failureReason());
        refuseLayersPasteboardData(error, reason);
        return {};
    }
    releaseOffMainThread(std::move(value));
    return layers;
}

} // namespace velloran
