// The clipboard side of the library presentations: the kinds of data a library takes from drops
// and pastes, and how it takes them. Drawings' graphics (the program's own copy, its XML form
// first, then its JSON form) become graphic elements.
#include "ui/library/CLVLibPresentationView.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"

#include <QMimeData>

namespace velloran {

namespace {

// The JSON writer's first buffer for elements on the clipboard.
constexpr qsizetype kLibElementsJSONBytes = 2097152;

std::optional<PlistDictionary> libCopyDictionaryOfMimeData(const QMimeData &data)
{
    if (hasPasteboardData(data, kCopyPasteboardType)) {
        const PlistValue value = plistFromData(pasteboardData(data, kCopyPasteboardType));
        if (value.isDictionary())
            return value.toDictionary();
    }
    if (hasPasteboardData(data, kCopyJSONPasteboardType)) {
        PlistDictionary dictionary;
        if (jsonDictionaryWithData(pasteboardData(data, kCopyJSONPasteboardType), dictionary))
            return dictionary;
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<QMimeData> CLVLibPresentationView::mimeDataWithElements(const PlistDictionary &elements)
{
    QString reason;
    const QByteArray xml = plistToData(PlistValue(elements), PlistFormat::Xml, &reason);
    QByteArray json;
    json.reserve(kLibElementsJSONBytes);
    if (xml.isEmpty() || !jsonDataWithDictionary(elements, json, nullptr))
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), xml);
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyJSONPasteboardType)), json);
    return data;
}

QStringList CLVLibPresentationView::dragTypesAllowedLibPresentationView()
{
    return {mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
            mimeTypeForPasteboardType(QString::fromLatin1(kCopyJSONPasteboardType))};
}

Qt::DropAction CLVLibPresentationView::clvDragOperationForMimeData(const QMimeData &data) const
{
    return hasPasteboardData(data, kCopyPasteboardType) || hasPasteboardData(data, kCopyJSONPasteboardType)
        ? Qt::CopyAction
        : Qt::IgnoreAction;
}

bool CLVLibPresentationView::pasteGraphicsWithPasteboard(const QMimeData &data, Index index)
{
    const std::optional<PlistDictionary> copy = libCopyDictionaryOfMimeData(data);
    if (!copy)
        return false;
    pasteGraphicsWithDictionary(*copy, nullptr, index);
    return true;
}

} // namespace velloran
