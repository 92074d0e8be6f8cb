/*
 * Looks up role views by id and passes their calls on to one path graphic. answers() and viewFor()
 * switch over the same fifteen ids, the first without needing an object, the second giving out the
 * view itself. The remaining functions are plain forwarders: they keep no results, check no
 * arguments and hand back what the path answers. A change in behaviour therefore belongs in the
 * path, and a change in a signature has to be made in the role, here and in the path together.
 */
#include "model/path/BezierRoleViews.h"

#include "model/graphic/MeasurementReport.h"
#include "model/path/CLVBezier.h"

namespace velloran {

// A new role needs a case here and one in viewFor(). With only this one, a caller is told the role
// exists and then gets nullptr.
bool BezierRoleViews::answers(RoleId id)
{
    switch (id) {
    case RoleId::DrawingPath:
    case RoleId::Snapping:
    case RoleId::SnapPoints:
    case RoleId::GuidelinePoints:
    case RoleId::TangentSnapping:
    case RoleId::Tape:
    case RoleId::Arrow:
    case RoleId::KnifeTarget:
    case RoleId::Knobs:
    case RoleId::PathConversion:
    case RoleId::ContentMetrics:
    case RoleId::ConnectionPoints:
    case RoleId::TouchBar:
    case RoleId::CsvExport:
    case RoleId::TextTarget:
        return true;
    default:
        return false;
    }
}

// The type named in each case has to be the interface its id stands for: the caller receives a
// plain GraphicRole and can go only by the id it asked for. The view belongs to this object, so
// the caller must not delete it.
GraphicRole *BezierRoleViews::viewFor(RoleId id)
{
    switch (id) {
    case RoleId::DrawingPath: return roleAs<DrawingPathRole>(this);
    case RoleId::Snapping: return roleAs<SnappingRole>(this);
    case RoleId::SnapPoints: return roleAs<SnapPointsRole>(this);
    case RoleId::GuidelinePoints: return roleAs<GuidelinePointsRole>(this);
    case RoleId::TangentSnapping: return roleAs<TangentSnappingRole>(this);
    case RoleId::Tape: return roleAs<TapeRole>(this);
    case RoleId::Arrow: return roleAs<ArrowRole>(this);
    case RoleId::KnifeTarget: return roleAs<KnifeTargetRole>(this);
    case RoleId::Knobs: return roleAs<KnobEditingRole>(this);
    case RoleId::PathConversion: return roleAs<PathConversionRole>(this);
    case RoleId::ContentMetrics: return roleAs<ContentMetricsRole>(this);
    case RoleId::ConnectionPoints: return roleAs<ConnectionPointsRole>(this);
    case RoleId::TouchBar: return roleAs<TouchBarRole>(this);
    case RoleId::CsvExport: return roleAs<CsvExportRole>(this);
    case RoleId::TextTarget: return roleAs<CLVTextTarget>(this);
    // Matches the false that answers() gives for the same ids.
    default: return nullptr;
    }
}

// An empty optional from the path reaches the caller as it is; no other path is put in its place.
std::optional<BezierPath> BezierRoleViews::bezPathForDrawing() { return host_.bezPathForDrawing(); }

// The three guide tests report through the caller's CLVSnap, so running them one after another on
// the same object lets their findings gather there.
void BezierRoleViews::hGuideIntraTest(CLVSnap &snap) { host_.hGuideIntraTest(snap); }
void BezierRoleViews::vGuideIntraTest(CLVSnap &snap) { host_.vGuideIntraTest(snap); }
void BezierRoleViews::oGuideIntraTest(CLVSnap &snap) { host_.oGuideIntraTest(snap); }

// Counts and indexed reads are separate calls to the path. An index is not compared with the count
// here, so a caller should ask for the count again after the path has changed.
Index BezierRoleViews::nSnappingPoints() const { return host_.nSnappingPoints(); }
Point BezierRoleViews::snappingPointAtIndex(Index index) const { return host_.snappingPointAtIndex(index); }
Index BezierRoleViews::nSnappingLines() const { return host_.nSnappingLines(); }
// The two end points come back through a and b, which are handed on without a null test.
void BezierRoleViews::snappingLineAtIndex(Index index, Point *a, Point *b) { host_.snappingLineAtIndex(index, a, b); }
Index BezierRoleViews::orientSegments() const { return host_.orientSegments(); }
void BezierRoleViews::loadOrientWithIndex(Index index, Point *a, Point *b) { host_.loadOrientWithIndex(index, a, b); }
std::optional<BezierPath> BezierRoleViews::bezPathForSnapping() const { return host_.bezPathForSnapping(); }
bool BezierRoleViews::acceptsSnap() const { return host_.acceptsSnap(); }

Index BezierRoleViews::guidelinePoints() const { return host_.guidelinePoints(); }
Point BezierRoleViews::guideLinePointWithIndex(Index index, CLVSnap *snap) { return host_.guideLinePointWithIndex(index, snap); }
Index BezierRoleViews::snapFoundWithIndex(Index index) { return host_.snapFoundWithIndex(index); }

void BezierRoleViews::loadPathsForTangentCheck(std::vector<BezierPath> &paths) const { host_.loadPathsForTangentCheck(paths); }
bool BezierRoleViews::acceptsTangentSnapRefine() const { return host_.acceptsTangentSnapRefine(); }
// There are two results: the angle through the pointer, and the Index as the return value.
Index BezierRoleViews::loadTangentCheckAngle(double *angle, const CLVBezSegment *segment, Point toPoint, Index whichSegment,
                                             Point referencePoint)
{
    return host_.loadTangentCheckAngle(angle, segment, toPoint, whichSegment, referencePoint);
}
// The segment is passed by reference, so the path works on the caller's own object and not on a
// copy.
bool BezierRoleViews::loadExtendCheckSegment(CLVBezSegment &segment, Point *moveVector, Point fromPoint, double checkDistance)
{
    return host_.loadExtendCheckSegment(segment, moveVector, fromPoint, checkDistance);
}

void BezierRoleViews::tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found, std::uint64_t flags)
{
    host_.tapePoint(point, markInfo, radius, found, flags);
}
bool BezierRoleViews::useLengthAndAngleForTapeCreate() const { return host_.useLengthAndAngleForTapeCreate(); }
bool BezierRoleViews::useBoundsWidthAndHeightForTapeCreate() const { return host_.useBoundsWidthAndHeightForTapeCreate(); }
std::int64_t BezierRoleViews::prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo)
{
    return host_.prepareEditingCursorTapePoint(point, markInfo);
}

bool BezierRoleViews::arrowIsOn() const { return host_.arrowIsOn(); }

bool BezierRoleViews::acceptsKnife() { return host_.acceptsKnife(); }
bool BezierRoleViews::acceptsKnifeCutPair() const { return host_.acceptsKnifeCutPair(); }
// The knife is only borrowed for the call, while the pieces come back as shared pointers that the
// caller holds together with any other owner.
std::vector<std::shared_ptr<CLVGraphic>> BezierRoleViews::cutWithKnife(CLVGraphic &knife) { return host_.cutWithKnife(knife); }
std::vector<std::shared_ptr<CLVGraphic>> BezierRoleViews::addVertexWithInsertPicker(CLVGraphic &insertPicker)
{
    return host_.addVertexWithInsertPicker(insertPicker);
}

// The list is the caller's own, and the path changes it in place.
void BezierRoleViews::selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) { host_.selectNodes(nodes, rect); }
void BezierRoleViews::highlightSelectedNodes(std::span<const CLVNode> nodes) { host_.highlightSelectedNodes(nodes); }
Rect BezierRoleViews::selectedBoundsRectForNode(const CLVNode &node) { return host_.selectedBoundsRectForNode(node); }
// The answer and the conflicting node travel separately: the bool is returned and the node, if
// there is one, is written through conflict.
bool BezierRoleViews::editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes, std::optional<CLVNode> *conflict) const
{
    return host_.editKnobAllowedWithNodes(knob, nodes, conflict);
}
void BezierRoleViews::checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) { host_.checkKnobTrackingWithModifiers(modifierFlags); }
bool BezierRoleViews::hasLastTickledVertex() const { return host_.hasLastTickledVertex(); }

bool BezierRoleViews::acceptsReversePath() const { return host_.acceptsReversePath(); }
std::shared_ptr<CLVGraphic> BezierRoleViews::reversePath() { return host_.reversePath(); }
bool BezierRoleViews::hasDashes() const { return host_.hasDashes(); }
std::vector<std::shared_ptr<CLVGraphic>> BezierRoleViews::dashesToStrokes() { return host_.dashesToStrokes(); }
// The spelling has to stay as it is in the role and in CLVBezier, or the override no longer
// matches.
std::vector<std::shared_ptr<CLVGraphic>> BezierRoleViews::seperateShadow() { return host_.seperateShadow(); }
bool BezierRoleViews::acceptsConvertToFilledShape() const { return host_.acceptsConvertToFilledShape(); }
// Results go into the caller's vector, which is not emptied here first.
void BezierRoleViews::convertToFilledShapes(std::vector<std::shared_ptr<CLVGraphic>> &shapes) { host_.convertToFilledShapes(shapes); }

// Metrics and report kinds are plain integers, so an unknown value is not stopped here; the path
// decides what it means.
bool BezierRoleViews::hasContent(std::int32_t metric) { return host_.hasContent(metric); }
std::int32_t BezierRoleViews::primaryContentMetric() { return host_.primaryContentMetric(); }
double BezierRoleViews::metricForContent(std::int32_t metric) { return host_.metricForContent(metric); }
bool BezierRoleViews::supportsDimensionReport(std::int32_t kind) { return host_.supportsDimensionReport(kind); }
// No report and an empty report stay distinct: the first is an empty optional, the second an
// optional holding an empty vector.
std::optional<std::vector<CLVReportInfo>> BezierRoleViews::dimensionReport(std::int32_t kind, Index index,
                                                                          const CLVConnectorSpec *connectorSpec)
{
    return host_.dimensionReport(kind, index, connectorSpec);
}

Index BezierRoleViews::maxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec)
{
    return host_.maxConnectionsForConnectorSpec(connectorSpec);
}
Point BezierRoleViews::pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec)
{
    return host_.pointForConnectionIndex(index, connectorSpec);
}
Index BezierRoleViews::connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                                   const CLVGraphic *excludingGraphic)
{
    return host_.connectionIndexNearestPoint(point, connectorSpec, excludingGraphic);
}
// Here the connector settings are a pointer and may be left out, unlike the references in the
// three calls above. The graphic returned is a plain pointer that passes on no ownership.
CLVGraphic *BezierRoleViews::graphicWithConnectionIndex(Index connectionIndex, const CLVConnectorSpec *connectorSettings)
{
    return host_.graphicWithConnectionIndex(connectionIndex, connectorSettings);
}

QString BezierRoleViews::preferredTouchBar() const { return host_.preferredTouchBar(); }
// Nothing is registered for undo here; the flag goes on to the path, which has to act on it.
void BezierRoleViews::touchBarSetTextColor(const GraphicsColor &color, bool withUndo) { host_.touchBarSetTextColor(color, withUndo); }

QString BezierRoleViews::exportCSVString(const PathTextExportHost &host) const { return host_.exportCSVString(host); }

void BezierRoleViews::loadAttributedStrings(AttributedStringList &strings, bool annotative)
{
    host_.loadAttributedStrings(strings, annotative);
}

} // namespace velloran
