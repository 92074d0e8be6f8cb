/*
 * Translates between pasteboard type names and MIME names through one table, passing unknown names
 * through unchanged, and looks data up under either name.
 */
#include "canvas/clipboard/PasteboardTypes.h"

#include <QMimeData>

namespace velloran {

QString mimeTypeForPasteboardType(QStringView type)
{
    for (const PasteboardTypeName &entry : kPasteboardTypeNames) {
        if (type == QLatin1String(entry.type))
            return QString::fromLatin1(entry.mimeType);
    }
    return type.toString();
}

QString pasteboardTypeForMimeType(QStringView mimeType)
{
    for (const PasteboardTypeName &entry : kPasteboardTypeNames) {
        // MIME names match in any letter case, whereas pasteboard types above must match exactly.
        if (mimeType.compare(QLatin1String(entry.mimeType), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.type);
    }
    return mimeType.toString();
}

bool hasPasteboardData(const QMimeData &data, const char *type)
{
    const QString name = QString::fromLatin1(type);
    return data.hasFormat(mimeTypeForPasteboardType(name)) || data.hasFormat(name);
}

QByteArray pasteboardData(const QMimeData &data, const char *type)
{
    const QString name = QString::fromLatin1(type);
    const QString mime = mimeTypeForPasteboardType(name);
    // The MIME name wins when both are offered; with neither, Qt returns an empty array, so call
    // hasPasteboardData first to tell absent from empty.
    return data.hasFormat(mime) ? data.data(mime) : data.data(name);
}

} // namespace velloran
