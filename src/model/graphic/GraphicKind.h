// A graphic as its own kind, for the kind's own code: the copy that copyWithZone made from the
// graphic's own class, the default a class table made for the kind. The class table is the
// graphic's kind tag (every kind answers graphicClass(), and a kind's class names its superclass
// as the C++ class does), so the check is a walk up the superclass chain and no RTTI, as
// CLVGroup::asGroup answers for groups. Code outside a kind asks for a role instead.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"

#include <type_traits>

namespace velloran {

// The graphic as Kind when its class is Kind's or a class built on it; none otherwise (and for
// none). Kind names its class table entry with staticGraphicClass().
template <class Kind, class Graphic>
[[nodiscard]] auto graphicOfKind(Graphic *graphic) -> std::conditional_t<std::is_const_v<Graphic>, const Kind *, Kind *>
{
    static_assert(std::is_base_of_v<CLVGraphic, Kind>);
    if (!graphic || !graphic->graphicClass().isKindOf(Kind::staticGraphicClass()))
        return nullptr;
    return static_cast<std::conditional_t<std::is_const_v<Graphic>, const Kind *, Kind *>>(graphic);
}

} // namespace velloran
