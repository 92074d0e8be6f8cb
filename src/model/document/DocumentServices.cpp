/*
 * Hands out a document's services, or one shared default set when there is no document, so callers
 * need no null check. Without a font-map host the window counts as hidden.
 */
#include "model/hosts/DocumentServices.h"

#include "model/hosts/FontMapSyncHost.h"
#include "model/hosts/GraphicDocumentContext.h"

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
    return document ? documentContextOf(document)->services() : DocumentServices::none();
}

} // namespace velloran
