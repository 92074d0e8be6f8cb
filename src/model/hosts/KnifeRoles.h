// What a group asks of the knife tools when it hands them its members: the knife, the knife that
// leaves several cut marks along one stroke, and the picker that inserts a vertex. The tools are
// path graphics built above the graphic core; they take these roles beside CLVGraphic and answer
// them from roleFor (RoleId::Cutting, RoleId::MultiKnife), so that a group and the path kinds ask
// the tool for them. A tool that takes no role cuts nothing.
//
// The other side is KnifeTargetRole (RoleId::KnifeTarget): what a knife stroke acts on. Path kinds
// (CLVBezier and every kind built on it) and groups (CLVGroup and its kinds, through their
// members) take it; any other graphic is left whole by a cut or a vertex insertion.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

// Where a knife crosses a path: the segment (segment i runs from the end of element i to the end
// of element i + 1), the parameter on it, the crossing and the element whose vertex is snapped
// to (-1 for none).
struct KnifeCut {
    Index cutSegment = 0;
    double uCut = 0;
    Point cutPoint;
    Index cutVertex = -1;
};

// The knife and the vertex-insert picker: both intersect themselves with a list of target
// graphics and remember the graphic they would act on and where.
class KnifeRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Cutting;
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // The graphics the tool may act on (held by the tool).
    [[nodiscard]] virtual GraphicList graphicsForKnife() const = 0;
    virtual void setGraphicsForKnife(GraphicList graphics) = 0;
    // Intersects the tool with its graphics and records the graphic to cut and the cut point.
    virtual void runIntersectCheckWithFlags(std::uint32_t flags) = 0;
    [[nodiscard]] virtual bool haveCutPoint() const = 0;
    // The graphic found by the last check; null when none.
    [[nodiscard]] virtual CLVGraphic *graphicToCut() const = 0;
    [[nodiscard]] virtual Point cutPoint() const = 0;
    // The last crossing as a path's cut or vertex insertion takes it.
    [[nodiscard]] virtual KnifeCut knifeCut() const = 0;

protected:
    ~KnifeRole() = default;
};

// One place where a knife stroke crosses a graphic.
struct CutMark {
    const CLVGraphic *graphicToCut = nullptr;
    Point cutPoint;
};

// The knife that one stroke can leave several cut marks with. Its copyWithZone() copies the
// marks, so that a group can run a copy over its members without disturbing the caller's knife.
class MultiKnifeRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::MultiKnife;
    // Every mark of the last check, in the order found.
    [[nodiscard]] virtual std::vector<CutMark> knifeCutMarks() const = 0;
    // Makes the mark at the index the knife's current graphic to cut and cut point; an index
    // beyond the marks leaves none chosen.
    virtual void prepForCutMark(Index index) = 0;
    // The crossings of the focused mark and its partner, in that order; empty without both.
    [[nodiscard]] virtual std::vector<Point> cutMarkPairPoints() const = 0;

protected:
    ~MultiKnifeRole() = default;
};

// A graphic the knife tools act on.
class KnifeTargetRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::KnifeTarget;

    // Whether a knife stroke may stop on the graphic.
    [[nodiscard]] virtual bool acceptsKnife() = 0;
    // Whether the knife's marks on the graphic are cut two at a time (an oval opens into arcs).
    [[nodiscard]] virtual bool acceptsKnifeCutPair() const = 0;
    // The pieces the knife (a KnifeRole) leaves; the graphic alone when it cuts nothing, none
    // when the cut is refused.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> cutWithKnife(CLVGraphic &knife) = 0;
    // The graphic with a vertex where the picker crosses it; the graphic alone when it inserts
    // nothing.
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> addVertexWithInsertPicker(CLVGraphic &insertPicker) = 0;

protected:
    ~KnifeTargetRole() = default;
};

} // namespace velloran
