// The clipboard side of the library presentations: the kinds of data a library takes from drops
// and pastes and how it takes them (ui/library/LibraryPasteboard.h), and what the pastes ask of the
// view.
#include "ui/library/CLVLibPresentationView.h"

#include "platform/NotificationCenter.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibraryPasteboard.h"

#include <QMimeData>

namespace velloran {

std::unique_ptr<QMimeData> CLVLibPresentationView::mimeDataWithElements(const PlistDictionary &elements)
{
    return libraryDragMimeData(elements);
}

QStringList CLVLibPresentationView::dragTypesAllowedLibPresentationView()
{
    return libraryDropMimeTypes();
}

Qt::DropAction CLVLibPresentationView::clvDragOperationForMimeData(const QMimeData &data) const
{
    // The grid has already settled drags from itself; any other source offers a copy.
    return clvDragOperationForDraggingInfo(data, nullptr, this, Qt::CopyAction);
}

bool CLVLibPresentationView::pasteGraphicsWithPasteboard(const QMimeData &data, Index index)
{
    return velloran::pasteGraphicsWithPasteboard(*this, data, index);
}

void CLVLibPresentationView::libraryChanged()
{
    if (hostLibPalette_)
        hostLibPalette_->updateChangeCount();
}

void CLVLibPresentationView::requestSyncPalette()
{
    if (hostLibPalette_)
        hostLibPalette_->requestSyncPalette();
}

void CLVLibPresentationView::libraryViewSelectionDidChange()
{
    if (hostLibPalette_)
        NotificationCenter::defaultCenter().postNotificationName(
            QString::fromLatin1(kLibraryViewSelectionDidChangeNotification), hostLibPalette_);
}

QString CLVLibPresentationView::acceptableElementName(const QString &proposed)
{
    return hostLibPalette_ ? hostLibPalette_->acceptableElementName(proposed) : LibraryPasteHost::acceptableElementName(proposed);
}

} // namespace velloran
