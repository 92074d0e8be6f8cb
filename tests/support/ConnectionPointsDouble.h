// The connection points of a test double that gives some of its own: it derives from this beside
// CLVGraphic, overrides what it gives, answers ConnectionPointsRole from roleFor, and the rest
// answer as any graphic's do (the bounds points).
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/roles/ConnectionPointsRole.h"
#include "support/RoleAnswers.h"

namespace velloran::test {

class ConnectionPointsDouble : public ConnectionPointsRole {
public:
    Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &spec) override
    {
        return graphic().boundsMaxConnectionsForConnectorSpec(spec);
    }
    Point pointForConnectionIndex(Index index, const CLVConnectorSpec &spec) override
    {
        return graphic().boundsPointForConnectionIndex(index, spec);
    }
    Index connectionIndexNearestPoint(Point point, const CLVConnectorSpec &spec, const CLVGraphic *excluding) override
    {
        return graphic().nearestConnectionIndex(point, spec, excluding);
    }
    CLVGraphic *graphicWithConnectionIndex(Index, const CLVConnectorSpec *) override { return &graphic(); }

protected:
    ~ConnectionPointsDouble() = default;

private:
    CLVGraphic &graphic() { return dynamic_cast<CLVGraphic &>(*this); }
};

} // namespace velloran::test
