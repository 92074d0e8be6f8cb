// What the details drawer's pages read of graphic kinds that are not in the program yet: corners, the modified
// circles, spirals, math shapes, label texts and walls (the orthogonal paths', the grids', the
// pattern ticker's, the label text's, the cross star's, the braces' and the framed chart shapes' roles came with their kinds). Each role holds what its page shows; it waits here,
// beside the pages that read it, and moves into the kind's room when the kind lands and answers it
// from roleFor. Each names its own id (roleIdNamed), so none is in the core's RoleId. A role no
// graphic answers yet says so above its declaration ("Still to come:", which the whole-program
// test reads); until one does, the page-choice rows of those kinds never match.
//
// Implemented by: corners (predefined chart shapes), and the
// others as each says, each when it comes.
#pragma once

#include "foundation/CLVUnits.h"
#include "model/chart/BoundedShapeParametersRole.h"
#include "model/chart/BraceParametersRole.h"
#include "model/connectors/OrthogonalPathRoles.h"
#include "model/shapes/arcs/SpiralDetailsRole.h"
#include "model/shapes/modcircles/ModifiedCircleDetailsRole.h"
#include "model/walls/WallDetailsRole.h"
#include "model/gridshapes/GridRectangleRole.h"
#include "model/gridshapes/HexGridRole.h"
#include "model/guides/PatternTickerRole.h"
#include "model/math/CornerRoles.h"
#include "model/math/MathShapeRoles.h"
#include "model/properties/LabelTextDetailsRole.h"
#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVLabelSequence;
class CLVWallSpec;

// The brace's role (BraceParametersRole) lives with the braces: model/chart/BraceParametersRole.h.

// The corner's role (CornerShapeRole) lives with the corner: model/math/CornerRoles.h.

// --- the modified circles' numbers the drawer's "Cog" and "FlatCircle" pages show and edit ---
// The role (ModifiedCircleDetailsRole, ModifiedCircleForm) lives with the modified circles:
// model/shapes/modcircles/ModifiedCircleDetailsRole.h.

// --- arcs, pies, spirals and math shapes ---

// The smallest ratio of an arc's axis to its radius.
inline constexpr double kMinAxesArcLimit = 0.03;
// The spiral's role (SpiralDetailsRole, kMinSpiralTurnDelta) lives with the spiral:
// model/shapes/arcs/SpiralDetailsRole.h.

} // namespace velloran
