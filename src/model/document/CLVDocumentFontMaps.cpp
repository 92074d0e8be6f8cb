// A document's part in the fonts of foreign files: its graphics' conversion records, and the font
// map set written once a foreign read has recorded the names it met.
#include "model/document/CLVDocument.h"

#include "model/archive/CLVFontMap.h"
#include "model/document/services/DocumentLayerFanOuts.h"
#include "model/hosts/FontMapSyncHost.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace velloran {

void CLVDocument::loadFontConversionInfo(std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records) const
{
    documentLoadFontConversionInfo(*this, records);
}

void CLVDocument::saveFontMapsAfterRead(const std::shared_ptr<CLVFontMapSet> &set, FileTypeCode type)
{
    if (!set)
        return;
    writeFontMapSetFile(*set, {}, services().fontMapAlerts);
    if (!services().fontMapSync)
        return;
    // The window is told once the event loop runs again, when the drawing is in its window; a
    // drawing closed meanwhile is not shown.
    QCoreApplication *application = QCoreApplication::instance();
    std::weak_ptr<CLVDocument> weak = weak_from_this();
    if (!application || weak.expired()) {
        services().fontMapSync->syncFontMapsAfterRead(type, FontMapDirection::Import, *this);
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [weak, type] {
            const std::shared_ptr<CLVDocument> document = weak.lock();
            if (FontMapSyncHost *host = document ? document->services().fontMapSync : nullptr)
                host->syncFontMapsAfterRead(type, FontMapDirection::Import, *document);
        },
        Qt::QueuedConnection);
}

} // namespace velloran
