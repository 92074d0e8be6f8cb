#include "text/TextServices.h"

namespace velloran {

const TextServices &TextServices::none()
{
    static const TextServices services;
    return services;
}

} // namespace velloran
