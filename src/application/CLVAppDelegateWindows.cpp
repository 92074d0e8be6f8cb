// The delegate's operations that reach the windows, through the hosts src/ui/ sets.
#include "application/AppDelegateHosts.h"
#include "application/CLVAppDelegate.h"
#include "application/GraphicTagPersistence.h"
#include "foundation/ArchivedImage.h"


namespace velloran {

namespace {

// File URLs and plain URLs share one clipboard format on this desktop.
constexpr char kUriListMimeType[] = "text/uri-list";
constexpr char kRichTextMimeType[] = "text/rtf";

// Drops empty names as well as repeats, so a type named by several sources keeps the place where
// it came first.
void appendClipboardTypeOnce(QStringList &types, const QString &type)
{
    if (!type.isEmpty() && !types.contains(type))
        types.append(type);
}

} // namespace

// The cached list was built from the answers of the host being replaced, so it is dropped here and
// built again on the next request.
void CLVAppDelegate::setClipboardHost(AppClipboardHost *host)
{
    clipboardHost_ = host;
    clipboardReadableTypes_.reset();
}

void CLVAppDelegate::setWindowsHost(AppWindowsHost *host)
{
    windowsHost_ = host;
    tagPersistence_->setWindowsHost(host);
}

// The list is built once per host and then kept. The returned reference points into that cache, so
// it must not be held across setClipboardHost(). With no host the empty list is not cached, and a
// host set later still gets its full list.
const QStringList &CLVAppDelegate::clipboardReadableTypes()
{
    static const QStringList noTypes;
    if (!clipboardHost_)
        return noTypes;
    if (clipboardReadableTypes_)
        return *clipboardReadableTypes_;
    QStringList types;
    const auto append = [&types](const QString &type) { appendClipboardTypeOnce(types, type); };
    for (const QString &type : clipboardHost_->canvasPasteboardTypes())
        append(type);
    append(QString::fromLatin1(kUriListMimeType));
    append(clipboardHost_->bezierPathDragType());
    for (const QString &type : clipboardHost_->preferencePasteTypes())
        append(type);
    for (const QByteArray &type : readableImageMimeTypes())
        append(QString::fromLatin1(type));
    append(QString::fromLatin1(kRichTextMimeType));
    for (const QString &type : clipboardHost_->applicationTextTypes())
        append(type);
    append(QString::fromLatin1(kUriListMimeType));
    clipboardReadableTypes_ = std::move(types);
    return *clipboardReadableTypes_;
}

// One offered type that is also readable is enough: the drawing is made once and the search stops.
// With no host or no match nothing happens.
void CLVAppDelegate::clvNewFromClipboard()
{
    if (!clipboardHost_)
        return;
    const QStringList &readable = clipboardReadableTypes();
    for (const QString &offered : clipboardHost_->clipboardOfferedTypes()) {
        if (readable.contains(offered)) {
            clipboardHost_->newDrawingFromClipboard();
            return;
        }
    }
}

// Toggles by asking the host whether the panel shows, so no flag kept here can fall out of step.
void CLVAppDelegate::clvUndoManager()
{
    if (!windowsHost_)
        return;
    if (windowsHost_->undoPanelVisible())
        windowsHost_->closeUndoPanel();
    else
        windowsHost_->showUndoPanel();
}

} // namespace velloran
