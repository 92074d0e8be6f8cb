// What the model asks of the font map window after a foreign drawing was read: the read looked
// its fonts up in the current font map set, which may have recorded names no map knew, and its
// graphics carry font conversion records. The window, when it is visible, shows the set again
// with the focus on the file type and direction and lists the document's records for the user
// to map. A document reaches it through its services (DocumentServices::fontMapSync).
#pragma once

#include "model/archive/CLVFontMap.h"
#include "model/archive/FileTypes.h"

namespace velloran {

class CLVDocument;

class FontMapSyncHost {
public:
    virtual ~FontMapSyncHost() = default;
    // Whether the window shows: readers make font conversion records for their graphics only
    // then. Asked on the main thread when a read starts.
    [[nodiscard]] virtual bool fontMapWindowVisible() const = 0;
    // Main thread, after the set was written. The document is the one just read.
    virtual void syncFontMapsAfterRead(FileTypeCode type, FontMapDirection direction, CLVDocument &document) = 0;
};

} // namespace velloran
