#include "canvas/clipboard/ClipboardChangeCount.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace velloran {

namespace {

struct ClipboardWatch {
    QPointer<QClipboard> clipboard;
    std::int64_t count = 0;
};

ClipboardWatch &clipboardWatch()
{
    static ClipboardWatch watch;
    return watch;
}

} // namespace

std::int64_t clipboardChangeCount()
{
    ClipboardWatch &watch = clipboardWatch();
    if (!watch.clipboard && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // A new application (tests make several) brings a new clipboard: watch that one.
        watch.clipboard = QGuiApplication::clipboard();
        QObject::connect(watch.clipboard, &QClipboard::dataChanged, watch.clipboard, [] { ++clipboardWatch().count; });
        ++watch.count;
    }
    return watch.count;
}

} // namespace velloran
