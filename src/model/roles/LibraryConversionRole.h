// LibraryConversionRole: a graphic that the library stores in another form, or shows by a
// picture of itself in place of its own drawing. Groups (for their members), circles, squares
// and text areas take it; a graphic without it is stored as it is and drawn as its icon.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <memory>

namespace velloran {

class CLVGraphic;

class LibraryConversionRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::LibraryConversion;

    [[nodiscard]] virtual bool requiresLibraryConversion() const = 0;
    // The form the library stores; none when the graphic has none of its own.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> convertForLibrary() = 0;
    [[nodiscard]] virtual bool requiresLibraryImageIcon() const = 0;
};

} // namespace velloran
