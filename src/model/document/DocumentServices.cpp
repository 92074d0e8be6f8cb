#include "model/document/DocumentServices.h"

namespace velloran {

const DocumentServices &DocumentServices::none()
{
    static const DocumentServices services;
    return services;
}

} // namespace velloran
