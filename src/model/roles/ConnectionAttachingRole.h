// ConnectionAttachingRole: a graphic in another graphic's registry that takes that graphic as
// its holder when the holder establishes its connections (after reading, undo and paste) and lets
// it go when the holder removes them. Text areas take it (CLVTextArea and every text kind: the
// shape their text sits in). Connectors keep their ends themselves and answer none; a graphic
// that answers none is not told.
#pragma once

#include "model/graphic/GraphicRole.h"

namespace velloran {

class CLVGraphic;

class ConnectionAttachingRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ConnectionAttaching;

    virtual void registerConnectionToGraphic(CLVGraphic &graphic) = 0;
    virtual void unRegisterConnectionToGraphic(CLVGraphic &graphic) = 0;

protected:
    ~ConnectionAttachingRole() = default;
};

} // namespace velloran
