// A document's part in the fonts of foreign files: its graphics' conversion records, and the font
// map set written once a foreign read has recorded the names it met.
#include "model/document/CLVDocument.h"

#include "model/archive/CLVFontMap.h"
#include "model/document/services/DocumentLayerFanOuts.h"
#include "model/hosts/FontMapSyncHost.h"

namespace velloran {

void CLVDocument::loadFontConversionInfo(std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records) const
{
    documentLoadFontConversionInfo(*this, records);
}

void CLVDocument::saveFontMapsAfterRead(const std::shared_ptr<CLVFontMapSet> &set, FileTypeCode type)
{
    if (!set)
        return;
    writeFontMapSetFile(*set);
    if (FontMapSyncHost *host = fontMapSyncHost())
        host->syncFontMapsAfterRead(type, FontMapDirection::Import, *this);
}

} // namespace velloran
