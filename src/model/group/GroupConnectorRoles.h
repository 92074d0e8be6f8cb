// What a group asks of connectors while it is built, dissolved and undone, beside what
// ConnectorRole answers: putting a recorded connection target back, attaching one end to the
// group, and letting a text-link path dangle while its group is dissolved. Connector kinds take
// these roles beside CLVGraphic and answer them from roleFor; groups ask role<R>().
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <memory>

namespace velloran {

class CLVGraphic;

class GroupConnectorRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("GroupConnector");

    // Loads the connection target from its stored form (as connectionTargetPropertyListRepresentation
    // wrote it).
    virtual void loadConnectionTargetPropertyList(const PlistDictionary &propertyList) = 0;
    // Attaches the end at the spot (0 or 1) to the graphic, keeping its connection index.
    virtual void setTargetGraphicForSpot(const std::shared_ptr<CLVGraphic> &graphic, Index spot) = 0;

protected:
    ~GroupConnectorRole() = default;
};

// A text-link path: while dangling is allowed, an end may lose its text area without the path
// being removed.
class TextLinkDangleRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("TextLinkDangle");

    virtual void setAllowToDangle(bool flag) = 0;

protected:
    ~TextLinkDangleRole() = default;
};

} // namespace velloran
