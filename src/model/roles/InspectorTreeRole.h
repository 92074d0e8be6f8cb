// InspectorTreeRole: a graphic that the inspector shows as a row with rows below it, and the
// rows of its own beyond those of every graphic. Groups take it (their members are the rows
// below, front-most first); a graphic without it is a leaf row showing its name, tag, type and
// position (CLVGraphic::gPropertyForKey asks the role first for any key).
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVGraphic;

class InspectorTreeRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::InspectorTree;

    // The text of a row that this kind shows and other graphics do not; none for any other key.
    [[nodiscard]] virtual std::optional<QString> treePropertyForKey(const QString &key) = 0;
    [[nodiscard]] virtual Index gPropertyChildrenCount() const = 0;
    [[nodiscard]] virtual bool gPropertyIsExpandable() const = 0;
    // None past the ends.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> gPropertyChildAtIndex(Index index) const = 0;
};

} // namespace velloran
