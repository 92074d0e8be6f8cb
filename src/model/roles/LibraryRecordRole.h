// LibraryRecordRole: a graphic that draws its library record itself rather than as its picture
// scaled into the record. Groups take it (each member draws its own record where it lies in the
// group) and free-transform groups change it; CLVGraphic::drawLibRecordInRect asks it first.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

namespace velloran {

class LibraryRecordRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::LibraryRecord;

    virtual void drawLibraryRecord(const Rect &rect) = 0;
};

} // namespace velloran
