// What makes a test double a connector: it derives from this beside CLVGraphic and answers
// ConnectorRole from roleFor. Disconnecting does nothing and the connection target it writes is
// empty unless the double overrides them.
#pragma once

#include "model/hosts/GraphicRoles.h"
#include "support/RoleAnswers.h"

namespace velloran::test {

class ConnectorDouble : public ConnectorRole {
public:
    void disconnectFromGraphic(CLVGraphic &) override {}
    PlistDictionary connectionTargetPropertyListRepresentation() const override { return {}; }

protected:
    ~ConnectorDouble() = default;
};

} // namespace velloran::test
