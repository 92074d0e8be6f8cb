// The roles a path graphic answers without deriving from them: each is a view that hands every
// call to the path's own virtual function of the same name, so that the kinds built on CLVBezier
// override those functions as before. A path makes its views the first time one of these roles
// is asked for and keeps them while it lives (what roleFor answers lives as long as the graphic);
// paths that are only drawn or written never make them, and each holds no role pointers for them.
#pragma once

#include "model/hosts/CLVTextTarget.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/KnifeRoles.h"
#include "model/roles/ConnectionPointsRole.h"
#include "model/roles/ContentMetricsRole.h"
#include "model/roles/CsvExportRole.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/PathConversionRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/SnappingRole.h"
#include "model/roles/TangentSnappingRole.h"
#include "model/roles/TapeRole.h"
#include "model/roles/TouchBarRole.h"

namespace velloran {

// A declaration is enough because only a reference is stored here. The full class is needed just
// in the source file, which keeps this header from drawing in the path's own.
class CLVBezier;

// One object carries all fifteen interfaces, so a path needs a single allocation for them and the
// views share one reference. The class is final: special behaviour goes into an override in a kind
// of CLVBezier, not into a subclass of this.
class BezierRoleViews final : public DrawingPathRole,
                              public SnappingRole,
                              public SnapPointsRole,
                              public GuidelinePointsRole,
                              public TangentSnappingRole,
                              public TapeRole,
                              public ArrowRole,
                              public KnifeTargetRole,
                              public KnobEditingRole,
                              public PathConversionRole,
                              public ContentMetricsRole,
                              public ConnectionPointsRole,
                              public TouchBarRole,
                              public CsvExportRole,
                              public CLVTextTarget {
public:
    // Only the reference is taken, so the path has to outlive its views.
    explicit BezierRoleViews(CLVBezier &host) : host_(host) {}
    // Pointers from viewFor() refer to this very object. A copy would be a second set of views for
    // the same path, with addresses of its own.
    BezierRoleViews(const BezierRoleViews &) = delete;
    BezierRoleViews &operator=(const BezierRoleViews &) = delete;

    // Whether the role is one of these views, which a path answers without making them first.
    [[nodiscard]] static bool answers(RoleId id);
    // The view of the role, none for a role these views do not answer.
    [[nodiscard]] GraphicRole *viewFor(RoleId id);

    // --- DrawingPathRole ---
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override;
    // --- SnappingRole ---
    void hGuideIntraTest(CLVSnap &snap) override;
    // The guide tests are not const and return nothing; what they find is left in snap.
    void vGuideIntraTest(CLVSnap &snap) override;
    void oGuideIntraTest(CLVSnap &snap) override;
    // --- SnapPointsRole ---
    [[nodiscard]] Index nSnappingPoints() const override;
    // Meant for indexes from 0 up to, but not including, nSnappingPoints(): a count of 4 gives 0
    // to 3.
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override;
    // Fills a and b with the ends of one line, counted by nSnappingLines(). Unlike the reading of
    // points it is not const.
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index orientSegments() const override;
    // Goes with orientSegments() in the way snappingLineAtIndex() goes with nSnappingLines().
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] std::optional<BezierPath> bezPathForSnapping() const override;
    [[nodiscard]] bool acceptsSnap() const override;
    // --- GuidelinePointsRole ---
    [[nodiscard]] Index guidelinePoints() const override;
    // The snap comes as a pointer here and as a reference in the guide tests, so an implementation
    // in the path has to reckon with null.
    [[nodiscard]] Point guideLinePointWithIndex(Index index, CLVSnap *snap) override;
    [[nodiscard]] Index snapFoundWithIndex(Index index) override;
    // --- TangentSnappingRole ---
    void loadPathsForTangentCheck(std::vector<BezierPath> &paths) const override;
    [[nodiscard]] bool acceptsTangentSnapRefine() const override;
    // The angle is meaningful only together with the returned Index, which is why the result may
    // not be ignored.
    [[nodiscard]] Index loadTangentCheckAngle(double *angle, const CLVBezSegment *segment, Point toPoint,
                                              Index whichSegment, Point referencePoint) override;
    // Both segment and moveVector can be written to; the bool tells the caller whether to use
    // them.
    [[nodiscard]] bool loadExtendCheckSegment(CLVBezSegment &segment, Point *moveVector, Point fromPoint,
                                              double checkDistance) override;
    // --- TapeRole ---
    void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags) override;
    [[nodiscard]] bool useLengthAndAngleForTapeCreate() const override;
    [[nodiscard]] bool useBoundsWidthAndHeightForTapeCreate() const override;
    // The return value may be dropped here, since some callers can want only what is put into
    // markInfo.
    std::int64_t prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo) override;
    // --- ArrowRole ---
    [[nodiscard]] bool arrowIsOn() const override;
    // --- KnifeTargetRole ---
    [[nodiscard]] bool acceptsKnife() override;
    [[nodiscard]] bool acceptsKnifeCutPair() const override;
    // An empty vector is a valid answer, so callers must not count on a first element.
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> cutWithKnife(CLVGraphic &knife) override;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> addVertexWithInsertPicker(CLVGraphic &insertPicker) override;
    // --- KnobEditingRole ---
    void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) override;
    // The span does not own its nodes; they need to stay in place only until the call returns.
    void highlightSelectedNodes(std::span<const CLVNode> nodes) override;
    [[nodiscard]] Rect selectedBoundsRectForNode(const CLVNode &node) override;
    // A const question: it may name a conflict through the pointer but cannot change the nodes.
    [[nodiscard]] bool editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                std::optional<CLVNode> *conflict) const override;
    void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) override;
    [[nodiscard]] bool hasLastTickledVertex() const override;
    // --- PathConversionRole ---
    [[nodiscard]] bool acceptsReversePath() const override;
    // May hold null, as any shared pointer can, so acceptsReversePath() is the question to ask
    // first.
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override;
    [[nodiscard]] bool hasDashes() const override;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> dashesToStrokes() override;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> seperateShadow() override;
    [[nodiscard]] bool acceptsConvertToFilledShape() const override;
    // Adds to a list that the caller owns, so several graphics can be gathered into one vector.
    void convertToFilledShapes(std::vector<std::shared_ptr<CLVGraphic>> &shapes) override;
    // --- ContentMetricsRole ---
    [[nodiscard]] bool hasContent(std::int32_t metric) override;
    [[nodiscard]] std::int32_t primaryContentMetric() override;
    [[nodiscard]] double metricForContent(std::int32_t metric) override;
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    // The index picks one report of the given kind. The connector spec is a pointer, so null can
    // stand for none.
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *connectorSpec) override;
    // --- ConnectionPointsRole ---
    [[nodiscard]] Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec) override;
    [[nodiscard]] Point pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec) override;
    // The excluded graphic is a pointer, which lets a caller pass null when nothing is to be left
    // out.
    [[nodiscard]] Index connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                                    const CLVGraphic *excludingGraphic) override;
    // The pointer is borrowed; do not keep it beyond the life of the graphic it names.
    [[nodiscard]] CLVGraphic *graphicWithConnectionIndex(Index connectionIndex,
                                                         const CLVConnectorSpec *connectorSettings) override;
    // --- TouchBarRole ---
    [[nodiscard]] QString preferredTouchBar() const override;
    void touchBarSetTextColor(const GraphicsColor &color, bool withUndo) override;
    // --- CsvExportRole ---
    [[nodiscard]] QString exportCSVString(const PathTextExportHost &host) const override;
    // --- CLVTextTarget ---
    void loadAttributedStrings(AttributedStringList &strings, bool annotative) override;

private:
    // A reference cannot be reseated, so the views stay with one path for life. It also lets the
    // const functions above call functions of the path that are not const.
    CLVBezier &host_;
};

} // namespace velloran
