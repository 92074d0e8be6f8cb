/*
 * Passes the font map window's requests on to the application delegate and hands the fonts of a
 * drawing just read to the shared window. The host keeps no set or preference of its own, so each
 * call works on the delegate's present state.
 */
#include "ui/fontmap/FontMapProgramHosts.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "model/archive/CLVFontConversionRecord.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "ui/fontmap/CLVFontMapController.h"

namespace velloran {

std::shared_ptr<CLVFontMapSet> AppFontMapWindowHost::currentFontMapSet() const
{
    return delegate_.fontMapSet();
}

void AppFontMapWindowHost::setCurrentFontMapSet(std::shared_ptr<CLVFontMapSet> set)
{
    delegate_.setFontMapSet(std::move(set));
}

void AppFontMapWindowHost::recordFontMapSetName(const QString &name)
{
    delegate_.recordAppState(PlistValue::string(name), QString::fromLatin1(kAppFontMapSetNameKey));
}

bool AppFontMapWindowHost::preferEmbeddedGlyphs() const
{
    return delegate_.fields().preferEmbeddedGlyphs;
}

void AppFontMapWindowHost::setPreferEmbeddedGlyphs(bool prefer)
{
    delegate_.fields().preferEmbeddedGlyphs = prefer;
    // The record alone would not do: preferEmbeddedGlyphs() reads the field, which therefore
    // changes along with it.
    delegate_.recordAppState(prefer ? PlistValue::string(QStringLiteral("YES")) : PlistValue(),
                             QString::fromLatin1(kPreferEmbeddedGlyphsKey));
}

bool FontMapWindowSync::fontMapWindowVisible() const
{
    return CLVFontMapController::sharedPanelVisible();
}

void FontMapWindowSync::syncFontMapsAfterRead(FileTypeCode type, FontMapDirection direction, CLVDocument &document)
{
    // Asked first because sharedPanelController() below would make the window if there were none.
    if (!CLVFontMapController::sharedPanelVisible())
        return;
    // The document's distinct records, each once.
    std::vector<std::shared_ptr<const CLVFontConversionRecord>> found;
    // One vector goes through all layers, since a vector per layer could not keep out a record
    // that two layers share.
    for (const std::shared_ptr<CLVLayer> &layer : document.layers())
        layer->loadFontConversionInfo(found);
    // The window takes records by value, so the shared ones are copied and null pointers dropped.
    // An empty list is still passed on: the window then only focuses the map.
    std::vector<CLVFontConversionRecord> records;
    for (const std::shared_ptr<const CLVFontConversionRecord> &record : found) {
        if (record)
            records.push_back(*record);
    }
    CLVFontMapController::sharedPanelController().syncFontMapPanelWithFileType(type, direction, records,
                                                                              document.displayName());
}

} // namespace velloran
