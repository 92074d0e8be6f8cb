#include "model/document/DocumentServices.h"

#include "model/document/CLVDocument.h"

namespace velloran {

const DocumentServices &DocumentServices::none()
{
    static const DocumentServices services;
    return services;
}

const DocumentServices &documentServicesOf(const CLVDocument *document)
{
    return document ? document->services() : DocumentServices::none();
}

} // namespace velloran
