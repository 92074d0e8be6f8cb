// The parts of kinds built above the graphic core that the core itself has to call: the text
// area, which reflows when a graphic it wraps around changes, and the connector, which detaches
// from a graphic that stops offering connection points. Those kinds derive from CLVGraphic and
// from their role here; the core finds the role with dynamic_cast, which also answers whether a
// graphic is of that kind.
#pragma once

#include "platform/PropertyList.h"

namespace velloran {

class CLVGraphic;

class TextAreaRole {
public:
    // Lay the text out again before it is next drawn.
    virtual void setNeedsReflow(bool needsReflow) = 0;

protected:
    ~TextAreaRole() = default;
};

class ConnectorRole {
public:
    // Detaches the connector's ends that are attached to the graphic.
    virtual void disconnectFromGraphic(CLVGraphic &graphic) = 0;
    // The connector's connection target as it writes itself.
    [[nodiscard]] virtual PlistDictionary connectionTargetPropertyListRepresentation() const = 0;

protected:
    ~ConnectorRole() = default;
};

} // namespace velloran
