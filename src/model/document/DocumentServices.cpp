#include "model/hosts/DocumentServices.h"

#include "model/document/CLVDocument.h"
#include "model/hosts/FontMapSyncHost.h"

namespace velloran {

const DocumentServices &DocumentServices::none()
{
    static const DocumentServices services;
    return services;
}

bool DocumentServices::fontMapWindowVisible() const
{
    return fontMapSync && fontMapSync->fontMapWindowVisible();
}

const DocumentServices &documentServicesOf(const CLVDocument *document)
{
    return document ? document->services() : DocumentServices::none();
}

} // namespace velloran
