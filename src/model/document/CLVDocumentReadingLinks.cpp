// What a finished load leaves to the tag and link bookkeeping: every graphic gets a tag of its
// own and its references resolved, then the graphics that show shared PDF data rebuild their
// images and the shared-data list is dropped.
#include "model/document/CLVDocument.h"

namespace velloran {

void CLVDocument::finishIdentifiersAfterLoad()
{
    makeIDSUnique();
    establishLinks();
}

void CLVDocument::finishSharedDataAfterLoad()
{
    if (!sharedDataArray())
        return;
    buildPDFSharedDataImages();
    setSharedDataArray(std::nullopt);
}

} // namespace velloran
