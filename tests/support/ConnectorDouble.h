// What makes a test double a connector: it derives from this beside CLVGraphic and answers
// ConnectorRole from roleFor. Disconnecting does nothing and the connection target it writes is
// empty, it may not dangle and has nothing to straighten, unless the double overrides them.
#pragma once

#include "model/hosts/GraphicRoles.h"
#include "support/RoleAnswers.h"

namespace velloran::test {

class ConnectorDouble : public ConnectorRole {
public:
    void disconnectFromGraphic(CLVGraphic &) override {}
    PlistDictionary connectionTargetPropertyListRepresentation() const override { return {}; }
    bool allowToDangle() const override { return false; }
    void checkOrthogonal() override {}
    void setConnectionTargetEndsWithUndo(const ConnectionTargetEnds &, bool) override {}

protected:
    ~ConnectorDouble() = default;
};

} // namespace velloran::test
