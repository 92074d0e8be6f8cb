// CLVBezier: the editable path graphic, and the base of every path-like graphic (paths, lines,
// polygons, rectangles and the shapes built on them, connectors, dimensions, walls, arcs). Its
// geometry is one BezierPath in document coordinates, decorated by a dash pattern, arrow heads,
// a brush, crossovers and a text annotation.
//
// The path belongs to the graphic alone: bezPath() gives it for editing in place (the shape
// builders and guides rebuild outlines through it), setBezPath takes a value, and every copy of a
// graphic copies its path. Attribute objects are immutable and shared; a change sets a new one.
// No setter here calls willChange or didChange: the caller brackets a change and registers undo.
//
// The dictionary form stores the path as the system's shared path storage: "PathArchive" (a path
// of 10 elements or more written through the archive store), else "SVGPath", else the element
// array "ClBezierPath".
//
// The implementation is split by concern: CLVBezier.cpp (life cycle, accessors),
// CLVBezierDictionary.cpp, CLVBezierBounds.cpp, CLVBezierDrawing.cpp, CLVBezierHitTest.cpp,
// CLVBezierSnapping.cpp, CLVBezierKnobs.cpp, CLVBezierHandles.cpp, CLVBezierLinks.cpp and
// CLVBezierSvg.cpp.
#pragma once

#include "attributes/CLVArrowShape.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/SharedOnWrite.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/hosts/KnifeRoles.h"
#include "model/path/CLVHighlighter.h"
#include "model/path/periphery/CLVBezierPeriphery.h"
#include "model/roles/ContentMetricsRole.h"
#include "model/roles/SvgWritingRole.h"
#include "model/roles/ConnectionPointsRole.h"
#include "model/roles/PathRole.h"
#include "model/roles/GuidelinePointsRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/SnappingRole.h"
#include "model/roles/TangentSnappingRole.h"
#include "model/roles/TapeRole.h"
#include "model/roles/HighlightsRole.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/PathConversionRole.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class BezierPaintSteps;
class AnnotationExportRoles;
class BezierRoleViews;
class CLVAnnotation;
class ArrowDrawing;
class BrushedStrokeDrawing;
class CLVArrow;
class CLVBezSegment;
class CLVBrush;
class CLVBrushTrail;
class CLVCrossOver;
class CLVMutableCrossOver;
class CLVDashPattern;
class CLVMouseTrail;
class BezierCreationHost;
struct CreationEvent;
class PathTextDropHost;
struct DroppedText;
struct KnifeCut;

// Bits of the flags word that path graphics use.
inline constexpr std::uint32_t kBezierFlagFirstCreateStep = 0x1000000;
inline constexpr std::uint32_t kBezierFlagReversedPath = 0x2000000;
// The path being created, whose segment in progress orients no snapping (CLVPath).
inline constexpr std::uint32_t kBezierFlagCreating = 0x4000000;
// A line drawn out from its centre, both ends moving (CLVLine).
inline constexpr std::uint32_t kBezierFlagCenterCreate = 0x8000000;

// The first knob of a path's vertices: knob 9 + i is the vertex of element i.
inline constexpr Index kBezierFirstVertexKnob = 9;
// The tracking mode of a knob drag that pulls a segment out of a path end (bits 1 and 2 of the
// flags word): none; the new segment stays straight; it continues the path's tangent.
inline constexpr std::uint32_t kBezierTrackingNone = 0;
inline constexpr std::uint32_t kBezierTrackingStraight = 2;
inline constexpr std::uint32_t kBezierTrackingSmooth = 4;
// Without a window controller, lines are drawn at least this wide.
inline constexpr double kBezierFallbackMinLineWidth = 0.5;

// The roles that drawing, writing and the canvas's lists ask of every path (its path, annotation,
// crossovers, highlights and SVG form) are bases; the others (snapping, knobs, the tape, the
// knife, conversions, reports, connection points, the touch bar, CSV and text targets) are answered by a
// BezierRoleViews made when one of them is first asked for, which hands each call back to the
// path's own virtual function of that name: a drawing of a million lines holds no role pointers
// it never uses.
class CLVBezier : public CLVBezierPeriphery,
                  public PathRole,
                  public AnnotationRole,
                  public CrossOverRole,
                  public HighlightsRole,
                  public SvgWritingRole,
                  public SvgPathForm {
public:
    // --- life cycle ----------------------------------------------------------------------------

    // An empty path; the dash pattern, arrow and brush for new graphics; no annotation.
    CLVBezier();
    // initWithGraphic: the source's common attributes and bounds; for a path source also a copy
    // of its path and its decorations, for any other graphic the factory decorations and no path.
    explicit CLVBezier(const CLVGraphic &source);
    ~CLVBezier() override;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The S-shaped default outline in the rectangle (a width of 0 gives 140 x 75), inset by half
    // the line width, on a new graphic of the class.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithBounds(const CLVGraphicClass &graphicClass,
                                                                           const Rect &bounds);
    // Appends the S curve for the frame to the graphic's path.
    void appendDefaultShape(const Rect &frame);

    // The superclass copy, then the path (copied), reversed flag, arrow, brush, dash pattern, a
    // copy of the annotation, the last tickled vertex and a copy of the crossover.
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    // Loads this graphic from another path graphic: its path with quadratics raised to cubics,
    // annotation, common attributes and identity, decorations, highlighters and tickled vertex.
    // Kinds that hold their outline in another form (quadratics, say) convert it here.
    virtual void clvinitWithCLVBez(const CLVBezier &source);
    void loadNullProperties() override;
    void transferAttributesFromGraphic(const CLVGraphic &graphic) override;

    // Every path kind answers the path role, its drawing path, the snapping to its own points, its
    // SVG form and its annotation; text editing as the periphery answers it.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    [[nodiscard]] CLVBezier &pathGraphic() override { return *this; }
    [[nodiscard]] const CLVBezier &pathGraphic() const override { return *this; }

    // --- path ----------------------------------------------------------------------------------

    [[nodiscard]] BezierPath &bezPath() override { return bezPath_; }
    [[nodiscard]] std::optional<BezierPath> bezPath() const override { return bezPath_; }
    [[nodiscard]] const BezierPath &path() const override { return bezPath_; }
    void setBezPath(BezierPath path) override { bezPath_ = std::move(path); }
    // What drawing, hit tests and the brush use; subclasses that draw another outline override.
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override { return bezPath_; }
    [[nodiscard]] virtual std::optional<BezierPath> bezPathForArrows() { return bezPathForDrawing(); }
    // The line the annotation lays its text along: the path itself, or a line of the kind's own
    // (a dimension writes its text on its dimension line).
    [[nodiscard]] virtual BezierPath bezPathForAnnotation() const { return bezPath_; }
    [[nodiscard]] BezierPath bezPathForDistribute() override { return bezPath_; }
    [[nodiscard]] std::optional<BezierPath> flowAroundPathFilled(bool *filled) override;
    // Shapes built from parameters rebuild their outline after loading and store no path.
    [[nodiscard]] bool implementsBezCreate() const override { return false; }

    // --- SVG writing (CLVBezierSvg.cpp) ---------------------------------------------------------

    // The path form: the drawn outline as one "path"; kinds with an element of their own override.
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    [[nodiscard]] std::optional<CLVXMLElement> svgElement() override;
    [[nodiscard]] std::shared_ptr<const CLVArrow> svgArrow() const override { return decorations_->arrow; }
    [[nodiscard]] std::optional<BezierPath> svgArrowPath() override { return bezPathForArrows(); }
    [[nodiscard]] std::optional<BrushedHost> svgBrushedHost() override;
    void svgTextForGraphic(QString &text, const PathTextExportHost &host) const override
    {
        CLVBezierPeriphery::svgPathDataText(text, host);
    }

    // --- decorations ---------------------------------------------------------------------------

    [[nodiscard]] const std::shared_ptr<const CLVArrow> &arrow() const override { return decorations_->arrow; }
    void setArrow(std::shared_ptr<const CLVArrow> arrow) override;
    // The arrow's own style, and a new arrow, a copy of the current one, with another style.
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> arrowGraphicStyle() const;
    void setArrowGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style);
    // The custom heads of the arrow; setting one gives the path a new arrow with it.
    [[nodiscard]] std::optional<CLVArrowShape> arrowStartShape() const;
    [[nodiscard]] std::optional<CLVArrowShape> arrowEndShape() const;
    void setArrowStartShape(std::optional<CLVArrowShape> shape);
    void setArrowEndShape(std::optional<CLVArrowShape> shape);
    // With round or square caps, an arrow whose offset is below 0.51 of the line width (and not
    // negative) is given that offset, so that the cap does not show beyond the head.
    [[nodiscard]] std::shared_ptr<const CLVArrow> adjustArrowForLineEnd(const std::shared_ptr<const CLVArrow> &arrow) const;
    [[nodiscard]] const std::shared_ptr<const CLVBrush> &brush() const override { return decorations_->brush; }
    void setBrush(std::shared_ptr<const CLVBrush> brush) override;
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPattern() const override { return decorations_->dashPattern; }
    void setDashPattern(std::shared_ptr<const CLVDashPattern> pattern) override;
    [[nodiscard]] const std::shared_ptr<const CLVCrossOver> &crossOver() const override { return decorations_->crossOver; }
    void setCrossOver(std::shared_ptr<const CLVCrossOver> crossOver) override;
    // Takes the other path's arrow, brush, dash pattern and crossover block when it holds the
    // same ones, so that paths a reader builds alike one after another share one block.
    void shareDecorationsWhenSame(const CLVBezier &other) { decorations_.shareWhenSame(other.decorations_); }
    [[nodiscard]] CLVAnnotation *annotation() const override { return annotation_.get(); }
    void setAnnotation(std::unique_ptr<CLVAnnotation> annotation) override;
    [[nodiscard]] const CLVBrushTrail *recordedMouseOrBrushTrail() const { return bezierRare().recordedTrail.get(); }
    void setRecorededMouseOrBrushTrail(std::unique_ptr<CLVBrushTrail> trail);
    [[nodiscard]] bool reversedPath() const { return testFlag(kBezierFlagReversedPath); }
    void setReversedPath(bool flag) { setFlag(kBezierFlagReversedPath, flag); }
    [[nodiscard]] bool firstCreateStep() const { return testFlag(kBezierFlagFirstCreateStep); }
    void setFirstCreateStep(bool flag) { setFlag(kBezierFlagFirstCreateStep, flag); }
    [[nodiscard]] Index lastTickledVertex() const override { return bezierRare().lastTickledVertex; }
    void setLastTickledVertex(Index index) override
    {
        if (bezierRare_ || index != 0)
            bezierRareToChange().lastTickledVertex = index;
    }
    [[nodiscard]] bool brushIsOn() const override;
    // How far beyond its copies' outlines a brushed path is hit: half the widest line its brush
    // paints (at least 0.5).
    [[nodiscard]] double brushHitOutset() const;
    [[nodiscard]] bool arrowIsOn() const override;
    [[nodiscard]] bool annotationInUse() const override;
    [[nodiscard]] Index annotationKnobUnderPoint(Point point) override;
    [[nodiscard]] bool annotationText(AttributedText &text) const override;
    [[nodiscard]] std::int32_t annotationShowMode() const override;
    void removeAnnotation() override;
    void setAnnotationText(const AttributedText &text, std::int32_t showMode) override;
    // The crossover is present and active.
    [[nodiscard]] bool activeCrossOver() const override;
    // Active at the Automatic position: the canvas lists such paths apart.
    [[nodiscard]] bool crossOverHasActiveBounds() const override;

    // --- archiving -----------------------------------------------------------------------------

    void setArchiveStoreRef(CLVArchiveStore *store) override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // False exactly when the stored path will take the place of the bounds whatever the store
    // does: the path is written (archived or as path data) and all its points are finite.
    [[nodiscard]] bool writesBoundsKey() const override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- bounds --------------------------------------------------------------------------------

    Rect generateHiddenBounds() override;
    [[nodiscard]] Rect exactBounds() override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    void moveEffectesWithVector(double dx, double dy) override;
    // The annotation's layout follows the path: bounds invalidation marks it stale, a change lays
    // it out again while it is in use in a document.
    void invalidateBounds() override;
    void clearEffects() override;
    [[nodiscard]] bool exactBoundsRequired() const;
    [[nodiscard]] Rect bezierPreciseBounds() const;
    [[nodiscard]] virtual Rect preciseBounds() const { return bezierPreciseBounds(); }
    [[nodiscard]] bool hasActiveAutomaticCrossover() const override;

    // --- crossovers ---
    // Strokes the drawing path with its crossovers through the steps: finds where they belong,
    // then rebuilds the line with a jumper at each (or strokes it whole with a mark over each),
    // and takes the jumpers into the visible bounds. A path in no document shows one crossover
    // at mid-length whatever its position.
    void crossOverStrokeWithPath(BezierPaintSteps &steps, const BezierPath &path, const CLVGraphicStyle &style,
                                 const CLVDashPattern *dash);
    // The four placements (Percent, Across, Down, Automatic): true when a crossing was recorded
    // on the working crossover's segments.
    bool loadPercentFixedPositionCrossOversWithPath(const BezierPath &path);
    bool loadXFixedPositionCrossOversWithPath(const BezierPath &path);
    bool loadYFixedPositionCrossOversWithPath(const BezierPath &path);
    bool loadAutomaticCrossOversWithPath(const BezierPath &path);
    // The path graphics drawn beneath this one (groups give their member paths) whose bounds
    // meet the rectangle; a copy drawn outside its layer takes its copy list instead.
    void beziersToCrossOverCheck(GraphicList &graphics, const Rect &rect);
    // What other paths test their crossings against.
    [[nodiscard]] std::optional<BezierPath> crossOverCheckPath() { return bezPathForDrawing(); }
    // Before a copy is drawn outside its layer: the copied paths beneath it become its candidates.
    void loadOnCopeeGraphicsToCheck(const GraphicList &graphics) override;
    [[nodiscard]] const GraphicList &onCopeeGraphicsToCheck() const { return bezierRare().onCopeeGraphicsToCheck; }
    void setOnCopeeGraphicsToCheck(GraphicList graphics)
    {
        if (bezierRare_ || !graphics.empty())
            bezierRareToChange().onCopeeGraphicsToCheck = std::move(graphics);
    }
    // The jumpers' bounds worked out as a drawing would, for bounds asked before the first
    // drawing (a conversion's page); the working crossover made is kept for the drawing's bounds.
    std::optional<Rect> crossOverBoundsBeforeDrawing();
    // What a drawing strokes for the line with its crossovers, for writers that place it as
    // drawn: the line broken or jumped where it crosses (none when it is stroked whole) and the
    // marks filled over it in the line colour. None when no crossover shows on the line.
    struct CrossOverLine {
        std::optional<BezierPath> line;
        BezierPath marks;
    };
    [[nodiscard]] std::optional<CrossOverLine> crossOverLineForWriting();
    // The working crossover of the last drawing, none before the first.
    [[nodiscard]] const CLVMutableCrossOver *mutableCrossOver() const { return bezierRare().mutableCrossOver.get(); }

    // --- drawing and hit testing ----------------------------------------------------------------

    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    // The same layers painted through the given steps.
    void drawWithSteps(BezierPaintSteps &steps, const Rect &rect, const CLVColorModification *colorModification);
    // The brush's copies along the drawn path, laid anew only when the brush or the path changed
    // since the last redraw; none without a brush.
    [[nodiscard]] std::shared_ptr<const BrushedStrokeDrawing> brushDrawingForPath(const BezierPath &drawn);
    // Strokes the path in the current context; kinds that draw their own dashes override it.
    virtual void strokePath(const BezierPath &path);
    // Whether strokePath draws the dash pattern itself, so that the drawing hands it dashed
    // strokes too instead of stroking them with the pattern's dashed pen.
    [[nodiscard]] virtual bool drawsOwnDashes() const { return false; }
    [[nodiscard]] bool graphicIsUnderPoint(Point point) override;
    [[nodiscard]] bool graphicHitPoint(Point point, double tolerance) override;
    [[nodiscard]] bool containsPoint(Point point) override;
    void generateBezPathForRubberbandSelect() override;
    [[nodiscard]] bool acceptsCombine() const override;
    // Any path may be joined to another by a fillet; closed kinds say no.
    [[nodiscard]] bool acceptsFilletWeld() const override { return true; }
    [[nodiscard]] virtual bool hasContent(std::int32_t metric);
    [[nodiscard]] virtual std::int32_t primaryContentMetric();
    [[nodiscard]] virtual double metricForContent(std::int32_t metric);
    // The minimum line width of the window, or the fallback without one.
    [[nodiscard]] double minLineWidth() const;

    // --- snapping points and distances ----------------------------------------------------------

    [[nodiscard]] virtual Index nSnappingPoints() const { return vertexOnlyNSnappingPoints(); }
    [[nodiscard]] virtual Point snappingPointAtIndex(Index index) const { return vertexOnlySnappingPointAtIndex(index); }
    [[nodiscard]] Index vertexOnlyNSnappingPoints() const;
    [[nodiscard]] Point vertexOnlySnappingPointAtIndex(Index index) const;
    // Vertices and edge midpoints with the centre first; never below 0.
    [[nodiscard]] Index midPointSnappingPoints() const;
    [[nodiscard]] Point midPointSnappingPointAtIndex(Index index, bool includeCenter = true) const;
    // Vertices and midpoints of an open outline.
    [[nodiscard]] Index midPointOpenNSnappingPoints() const;
    [[nodiscard]] Point midPointOpenSnappingPointAtIndex(Index index) const;
    [[nodiscard]] virtual std::optional<BezierPath> bezPathForSnapping() const { return bezPath_; }
    // Straight lines offered to snapping and the segments that orient it: none unless the kind
    // has some, the outputs left alone for an index past the end.
    [[nodiscard]] virtual Index nSnappingLines() const { return 0; }
    virtual void snappingLineAtIndex(Index, Point *, Point *) {}
    [[nodiscard]] virtual Index orientSegments() const { return 0; }
    virtual void loadOrientWithIndex(Index, Point *, Point *) {}
    [[nodiscard]] virtual bool acceptsSnap() const { return true; }
    [[nodiscard]] virtual bool acceptsTangentSnapRefine() const { return false; }
    [[nodiscard]] virtual bool loadExtendCheckSegment(CLVBezSegment &, Point *, Point, double) { return false; }
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override;
    [[nodiscard]] double bestPathDistanceFromPoint(Point p, Point *pointFound, const CLVGraphic *callingGraphic,
                                                   bool includeCenter);
    virtual void loadPathsForTangentCheck(std::vector<BezierPath> &paths) const;
    [[nodiscard]] virtual Index loadTangentCheckAngle(double *angle, const CLVBezSegment *segment, Point toPoint,
                                              Index whichSegment, Point referencePoint);
    [[nodiscard]] double nearestDistanceToPoint(Point point) override;
    [[nodiscard]] double averageDistanceToPoint(Point point) const;
    [[nodiscard]] double greatestDistanceToPoint(Point point) const;

    // --- tape and guide snapping (snapping/CLVBezierTapeSnapping.cpp) -----------------------------

    // The path's own tape search; the point found goes to the mark's xPoint and yPoint.
    virtual void tapePoint(Point point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                   std::uint64_t flags);
    // Whether a graphic made from the tape takes the length and angle, or the width and height.
    [[nodiscard]] virtual bool useLengthAndAngleForTapeCreate() const { return false; }
    [[nodiscard]] virtual bool useBoundsWidthAndHeightForTapeCreate() const { return false; }
    // The read-out mark while the path is edited: none unless the kind says.
    virtual std::int64_t prepareEditingCursorTapePoint(Point point, TapeMarkInfo *markInfo);
    virtual void bezPathTapePoint(Point *point, TapeMarkInfo *markInfo, double radius, std::int64_t *found,
                                  std::uint64_t flags);
    // The box's four corners and centre, then one point per element of the snapping path: the
    // first and last of kind 8, the others of kind 3.
    [[nodiscard]] virtual Index guidelinePoints() const;
    [[nodiscard]] virtual Point guideLinePointWithIndex(Index index, CLVSnap *snap);
    [[nodiscard]] virtual Index snapFoundWithIndex(Index index);
    // Lines the dragged point up with the path's own element points (never with itself, the box
    // corners or the centre): x for the horizontal test, y for the vertical one.
    virtual void hGuideIntraTest(CLVSnap &snap);
    virtual void vGuideIntraTest(CLVSnap &snap);
    virtual void oGuideIntraTest(CLVSnap &) {}

    // --- knobs, nodes and highlighters ----------------------------------------------------------

    [[nodiscard]] Index maxKnobIndex() const override;
    [[nodiscard]] std::uint32_t knobMask() const override { return 0; }
    [[nodiscard]] Index nKnobs() const override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    [[nodiscard]] Index nodeUnderPoint(Point point) override;
    virtual void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect);
    virtual void highlightSelectedNodes(std::span<const CLVNode> nodes) { highlightNodeKnobs(nodes); }
    [[nodiscard]] virtual Rect selectedBoundsRectForNode(const CLVNode &node) { return nodeKnobRepaintRect(node); }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    virtual void tickleVertexWithknob(Index knob);
    [[nodiscard]] virtual bool editKnobAllowedWithNodes(Index, std::span<const CLVNode>, std::optional<CLVNode> *) const
    {
        return true;
    }
    // Paths show no knob tracking line; rectangles do.
    virtual void checkKnobTrackingWithModifiers(std::uint64_t) {}

    [[nodiscard]] const std::optional<std::vector<CLVHighlighter>> &highlightVertices() const { return bezierRare().highlightVertices; }
    void setHighlightVertices(std::optional<std::vector<CLVHighlighter>> highlighters);
    void clearAllHighlighters();
    // Replaces the highlighter of the same element.
    void addHighlighter(const CLVHighlighter &highlighter);
    [[nodiscard]] const CLVHighlighter *highlighterForVertex(Index index) const;
    // None unless the document's highlighters are on.
    [[nodiscard]] const CLVHighlighter *highlighterForVertexCheckWithDocument(Index index) const;
    [[nodiscard]] bool anyHighlights() const override;

    // The colour of the handle at a vertex; kinds whose vertices mean more (connector ends) answer
    // their own.
    [[nodiscard]] virtual GraphicsColor graphicHandleColorForIndex(Index index) const;
    [[nodiscard]] virtual GraphicsColor controlHandleColor() const;
    [[nodiscard]] GraphicsColor smoothControlHandleColor() const;
    [[nodiscard]] GraphicsColor controlHandleHighlightColor() const;
    [[nodiscard]] GraphicsColor control1HandleColorForIndex(Index index) const;
    [[nodiscard]] GraphicsColor control2HandleColorForIndex(Index index) const;
    void drawControlLine(Point from, Point to, const GraphicsColor &color);
    void drawTrackingLinkForKnob(Index knob);
    void drawHandlesInView(GraphicViewHost *view) override;

    // --- moving vertices and control points (CLVBezierVertexMoves.cpp) ---------------------------

    // Bits 1 and 2 of the flags word; the canvas clears them before each drag and they stay set
    // after it.
    [[nodiscard]] std::uint32_t trackingMode() const { return graphicFlag() & kGraphicFlagKnobDragMask; }
    void setTrackingMode(std::uint32_t mode)
    {
        setGraphicFlag((graphicFlag() & ~std::uint32_t{kGraphicFlagKnobDragMask}) | (mode & kGraphicFlagKnobDragMask));
    }
    // Before a drag with Command or Option: a copy with one element added, so that dragging an
    // end or a middle line vertex pulls out a new segment; none to drag the receiver itself.
    // May advance *knob by one.
    [[nodiscard]] std::shared_ptr<CLVGraphic> requireReplaceAndPrepareForTrackingKnob(Index *knob,
                                                                                    std::uint64_t modifierFlags) override;
    // The overridable entry for moving vertex i: *vector may be changed by snapping, so that the
    // caller sees the move actually applied. An index outside the path does nothing.
    virtual void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags);
    void bezMovePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags);
    // Vertex knobs move vertices, control knobs the control points (not snapped); answers the knob.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The element whose vertex or control point the knob drags (the vertex a press on it
    // tickles); kNotFound for any other knob.
    [[nodiscard]] Index elementOfVertexKnob(Index knob) const;
    // Moves the element's vertex there; a close element moves the start of its subpath.
    virtual void movePointAtIndexToPoint(Index index, Point point);
    // The loose vertex moved while the path is being made: the vertex alone, unless the kind keeps
    // its shape while a corner follows the pointer (polygons, and the rectangle among them).
    virtual void movePointAtIndexForCreate(Index index, Point point) { movePointAtIndexToPoint(index, point); }
    // The undoable vertex move of trim and extend, made with snapping off.
    void swapPoint(Point newPoint, Index index, Point oldPoint);
    void moveBy(double dx, double dy) override;

    // --- capabilities, conversions and point access (CLVBezierCapabilities.cpp) ------------------

    // The element's end point in document coordinates; the zero point outside the path.
    [[nodiscard]] Point screenPointAtIndex(Index index) const;
    // The vertex before and after the element; the zero point outside the path.
    [[nodiscard]] virtual Point backPointAtIndex(Index index) const;
    [[nodiscard]] virtual Point upPointAtIndex(Index index) const;
    // The element's point in the layer's scale coordinates, and its inverse; the zero point (and
    // nothing moved) outside the path. Without a layer the document coordinates are used.
    [[nodiscard]] Point docPointAtIndex(Index index) const;
    void movePointAtIndexToDocPoint(Index index, Point docPoint);

    [[nodiscard]] bool acceptsDashes() const override { return true; }
    [[nodiscard]] bool acceptsStyle() const override { return true; }
    [[nodiscard]] bool acceptsPattern() const override { return true; }
    [[nodiscard]] bool acceptsHatch() const override { return true; }
    [[nodiscard]] bool acceptsShadow() const override { return true; }
    [[nodiscard]] bool acceptsGradientFill() const override { return true; }
    [[nodiscard]] bool acceptsCropMaster() const override { return true; }
    [[nodiscard]] bool acceptsRotationTransform() const override { return true; }
    [[nodiscard]] bool acceptsScalingTransform() const override { return true; }
    [[nodiscard]] virtual bool acceptsReversePath() const { return true; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return true; }
    [[nodiscard]] bool acceptsDoubleVertices() const override { return true; }
    [[nodiscard]] bool acceptsJoin() const override { return true; }
    [[nodiscard]] bool acceptsBlend() const override { return true; }
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int) const override { return true; }
    // An open drawn path of more than a single straight segment.
    [[nodiscard]] bool acceptsConvertToClosed() const override;
    [[nodiscard]] bool isGraphicClosedBezier() const override { return bezierIsGraphicClosedBezier(); }
    // Some element is a close.
    [[nodiscard]] bool bezierIsGraphicClosedBezier() const;
    [[nodiscard]] bool requiresImageIcon() const override;
    // The stroke's outline as a new filled graphic (model/path/filled/FilledShapes.h).
    [[nodiscard]] virtual bool acceptsConvertToFilledShape() const;
    virtual void convertToFilledShapes(GraphicList &shapes);

    // Flips a graphic whose own outline cannot be flipped: converts it to a plain path and flips
    // that about its centre (kinds 1 to 5 as flipWithFlipSpec); the receiver when it cannot be
    // converted.
    [[nodiscard]] std::shared_ptr<CLVGraphic> bezFlipWithFlipSpec(int flipSpec);
    // In place: every curve becomes a line to its end point.
    void newPathFromOldLines();
    // In place: every line becomes a cubic with controls at its thirds; an open close gets a
    // closing cubic first.
    void newBezFromOldLines();
    // The curve form of the path's first subpath: lines raised to cubics, closed by a cubic back
    // to its start, without a close element; nothing after the first close.
    [[nodiscard]] static BezierPath addControlsToBezier(const BezierPath &path);

    // Offers dropped text to the graphic; whether it was taken.
    bool clvDropFromDraggingInfo(const DroppedText &drop, PathTextDropHost &host);
    // Centred text when the drop lies nearer the centre than the bounds' origin corner, plain
    // text otherwise (a tie included).
    bool insertTextFromDraggingInfo(const DroppedText &drop, PathTextDropHost &host);

    // --- conversions and pieces (conversions/CLVBezierConversions.cpp) ----------------------------

    // Every conversion answers new graphics carrying the receiver's attributes and leaves the
    // receiver as it was; reversePath alone may change it. Classes that other parts of the
    // program build are offered and made only once they are registered.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &target) const override;
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &target) override;
    // closedBezier for a curved drawn path, else closedPolygon.
    [[nodiscard]] GraphicList convertToClosed() override;
    // The polygon through the vertices, closed; a last vertex within two half handles of the
    // first is dropped. Nothing below three elements.
    [[nodiscard]] GraphicList closedPolygon();
    // The path closed back to its start: an end within a half handle of it is moved onto it,
    // else a straight piece of the last element's kind is added. Below two elements the
    // receiver itself; nothing when the path does not start with a move.
    [[nodiscard]] GraphicList closedBezier();
    // One graphic per element after the first move: lines, curves, quadratics.
    [[nodiscard]] GraphicList chopBezToCurves() override;
    // One line per element after the first move, from the current point to the element's end.
    [[nodiscard]] GraphicList chopBezToLines();
    [[nodiscard]] virtual bool hasDashes() const;
    // One graphic per dash of the dash pattern, in path order, without dashes of its own;
    // nothing when the pattern is off or empty, the path too short, or the pieces would number
    // more than 4999.
    [[nodiscard]] virtual GraphicList dashesToStrokes();
    // The shadow as one path of its own in the shadow's colour; nothing while the shadow is off.
    [[nodiscard]] virtual GraphicList seperateShadow();
    // A new wall of the class following the path; null when the class's graphics are no walls.
    [[nodiscard]] std::shared_ptr<CLVBezier> buildWallPathWithClass(const CLVGraphicClass &wallClass);
    // The path reversed in place; with an arrow at one end only, a copy with the arrow ends
    // swapped takes the reversed path instead, so that the heads stay on their points.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> reversePath();

    // --- join, unjoin and fillet (model/fillet/) ---------------------------------------------------

    // More than one subpath in the drawn outline.
    [[nodiscard]] bool canUnjoin() const override;
    [[nodiscard]] GraphicList unjoinGraphicPath() override;
    // One dashed line per pen jump, in path order.
    [[nodiscard]] GraphicList joinLines() override;
    // The corner where this path and another path graphic meet: one new graphic of
    // filletResultClass(), or nothing when the other is no path or the ends are parallel.
    [[nodiscard]] GraphicList filletWithGraphic(CLVGraphic &other, double radius, int type, Point *circleCenter) override;
    // Smoothing through the segments' midpoints, as the periphery builds it.
    [[nodiscard]] GraphicList shapePathWithFactor(double factor) override
    {
        return CLVBezierPeriphery::shapePathWithFactor(factor);
    }
    // A free path has no corners of its own to round; the shapes built on it have.
    [[nodiscard]] GraphicList filletWithRadius(double, int, bool) override { return {}; }
    [[nodiscard]] virtual const CLVGraphicClass &filletResultClass() const;

    // --- the knife and vertex counts (CLVBezierKnife.cpp) -----------------------------------------

    // Every path stops a knife stroke (guides do not); only ovals cut at two marks at once.
    [[nodiscard]] virtual bool acceptsKnife() { return true; }
    [[nodiscard]] virtual bool acceptsKnifeCutPair() const { return false; }
    // A knife's crossing slices the path into plain paths; one snapped to a vertex drops it. Any
    // other tool leaves the path whole.
    [[nodiscard]] virtual GraphicList cutWithKnife(CLVGraphic &knife);
    // The vertex removal when the cut snapped to a vertex, else the slice.
    [[nodiscard]] GraphicList cutToHeadClass(const CLVGraphicClass &headClass, const CLVGraphicClass &tailClass,
                                             const KnifeCut &cut) const;
    [[nodiscard]] virtual GraphicList dropVertexToClass(const CLVGraphicClass &headClass, const KnifeCut &cut);
    // Whether the knife may snap to the vertex of element `index` and drop it: always above two
    // elements, else never for a vertex knob.
    [[nodiscard]] bool acceptsDropVertex(Index index) const override;
    [[nodiscard]] virtual const CLVGraphicClass &classWithInsert() const;
    [[nodiscard]] virtual const CLVGraphicClass &classWithDoubleVertices() const;
    // The insert picker's crossing as a new vertex; any other tool adds nothing.
    [[nodiscard]] virtual GraphicList addVertexWithInsertPicker(CLVGraphic &insertPicker);
    // One graphic of classWithInsert() with a vertex added at the crossing.
    [[nodiscard]] GraphicList addVertexWithInsertPicker(const KnifeCut &cut);
    [[nodiscard]] bool acceptsHalveVertices() const override { return path().elementCount() > 2; }
    // Every segment split in two halves (lines at their middles, curves at t = 0.5).
    [[nodiscard]] GraphicList doubleVertices() override;
    // Every two segments become one cubic through the same points, as a plain path; a path
    // without segments gives one with just its move-to.
    [[nodiscard]] std::shared_ptr<CLVGraphic> halveVertices() override;

    // --- dimensions and connection points (conversions/CLVBezierDimensions.cpp) ------------------

    // The path that connection points and reports measure.
    [[nodiscard]] virtual BezierPath bezPathForDimensions() const { return bezPath_; }
    // The segments of that path, along which connection points are spaced.
    [[nodiscard]] Index numSegments();
    // The base count, one more past 20 segments and past 40, one per decoration in use.
    [[nodiscard]] Index graphicCount() const override;
    // Divisor x segments, the centre when connected, the end of an open path.
    [[nodiscard]] virtual Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &spec);
    // Index i lies on segment i / divisor at parameter (i mod divisor) / divisor.
    [[nodiscard]] virtual Point pointForConnectionIndex(Index index, const CLVConnectorSpec &spec);
    // The nearest of those points within snapping distance, as for any graphic.
    [[nodiscard]] virtual Index connectionIndexNearestPoint(Point point, const CLVConnectorSpec &spec,
                                                    const CLVGraphic *excludingGraphic)
    {
        return nearestConnectionIndex(point, spec, excludingGraphic);
    }
    [[nodiscard]] virtual CLVGraphic *graphicWithConnectionIndex(Index, const CLVConnectorSpec *) { return this; }
    [[nodiscard]] virtual bool supportsDimensionReport(std::int32_t kind);
    [[nodiscard]] virtual std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec);
    // The "Bezier" report of segment v: its start, then its controls or its extent.
    [[nodiscard]] std::vector<CLVReportInfo> bezierSegmentReport(Index v) const;

    // --- creation by mouse (CLVBezierCreation.cpp) ------------------------------------------------

    // The creation hooks (BezierCreationSteps), each overridden as a whole by the kinds that draw
    // other paths.
    // Starts the path at the point and answers the trail that fits its trailing element.
    [[nodiscard]] virtual std::unique_ptr<CLVMouseTrail> firstPointBez(Point point);
    [[nodiscard]] virtual std::int32_t pathConstraint() const { return 6; }
    virtual void createWithPoint(CLVMouseTrail *trail, Point point);
    // Commits the trailing segment and starts the next at the trail's last point.
    virtual void addSegmentForTrail(CLVMouseTrail *trail);
    // Drops the trailing segment; the one before becomes the segment in progress.
    virtual void dropSegmentForTrail(CLVMouseTrail *trail);
    virtual void removeLastPoint();
    void closeClBez();
    // The closing step of a finished creation: leaves the path without its element in progress.
    virtual void lastPointBezInView(BezierCreationHost *view);
    [[nodiscard]] virtual bool lastTwoPointsDistinct() const { return true; }
    virtual void addPointBez();
    [[nodiscard]] virtual Index minElementsForCreate() const { return 2; }
    [[nodiscard]] virtual bool acceptsMultiSegmentCreate() const { return true; }
    [[nodiscard]] virtual bool acceptsTabCreate() const { return true; }
    // The centre of Shift's 15-degree constraint: the vertex before the last element.
    [[nodiscard]] Point refPointForCreate() const;
    [[nodiscard]] double distinctDistance() const { return halfHandleWidth(); }
    [[nodiscard]] bool pointAtIndexDistinctFromPointAtIndex(Index i, Index j) const;

    // --- document links and change propagation -------------------------------------------------

    void notifyConnectedGraphicsOfChange() override;
    void transformGraphic(const CLVAffineTrans &transform) override;
    // The annotation's fonts (and a dimension's drawn lengths) follow a transform that scales.
    void transformAttachedAnnotation(const CLVAffineTrans &transform) override;
    [[nodiscard]] const char *classForTransformProperties(std::uint32_t) const override { return nullptr; }

    // --- capabilities --------------------------------------------------------------------------

    [[nodiscard]] bool acceptsArrow() const override { return true; }
    [[nodiscard]] bool acceptsArrowForm(int) const override { return true; }
    [[nodiscard]] bool acceptsBrush() const override { return true; }
    [[nodiscard]] bool acceptsCrossOver() const override { return true; }
    [[nodiscard]] bool acceptsAnnotation() const override { return true; }
    [[nodiscard]] bool acceptsFill() const override { return true; }
    [[nodiscard]] bool acceptsTextAttach() const override { return true; }
    [[nodiscard]] virtual bool hasLastTickledVertex() const { return true; }

protected:
    // The graphic's scratch segment for distance queries, made on first use.
    [[nodiscard]] CLVBezSegment &scratchSegment();
    // Half the window's handle width, 0 without a window.
    [[nodiscard]] double halfHandleWidth() const;
    // Whether the graphic's window is the main one (theme colours differ); true without one.
    [[nodiscard]] bool windowIsMain() const;

private:
    // The parts of bezMovePointAtIndex, one for each kind of element whose vertex is dragged; the
    // first snaps a line vertex's move (Shift holds it on a 15-degree direction).
    void snapLineVertexMove(Index index, Point old, Point *vector, std::uint64_t modifierFlags);
    void moveLineVertex(Index index, Point *vector, std::uint64_t modifierFlags);
    void moveCurveVertex(Index index, Point *vector, std::uint64_t modifierFlags);
    void moveQuadraticVertex(Index index, Point *vector, std::uint64_t modifierFlags);
    // The views that answer the roles the path does not derive from, made on first use.
    [[nodiscard]] BezierRoleViews *roleViews();
    // The body of the two line-up tests: x offsets when alongX, else y offsets.
    void lineUpWithOwnPoints(CLVSnap &snap, bool alongX);
    void loadPathFromPropertyList(const PlistDictionary &propertyList);
    void writePathToPropertyList(PlistDictionary &propertyList, const ArchiveWriting &writing);
    void copyDecorationsFrom(const CLVBezier &source);

    // The path's own annotation is in use (kinds may answer annotationInUse for text of theirs).
    [[nodiscard]] bool ownAnnotationInUse() const;

    // The decorations drawn along the path, in one block that paths with the same ones share:
    // paths made while the palettes' defaults stay as they are share the defaults' set, paths
    // read without decorations in their dictionary the factory defaults' set.
    struct PathDecorationSet {
        std::shared_ptr<const CLVArrow> arrow;
        std::shared_ptr<const CLVBrush> brush;
        std::shared_ptr<const CLVDashPattern> dashPattern;
        std::shared_ptr<const CLVCrossOver> crossOver;
        friend bool operator==(const PathDecorationSet &, const PathDecorationSet &) = default;
    };
    // The set of the palettes' defaults for new paths, made anew when one of them changed.
    [[nodiscard]] static SharedBlock<PathDecorationSet> newPathDecorationSet();
    // The factory defaults: what a read gives the decorations a dictionary leaves out, and what
    // a path made from a graphic of another kind starts with.
    [[nodiscard]] static const SharedBlock<PathDecorationSet> &factoryDecorationSet();

    BezierPath bezPath_;
    SharedOnWrite<PathDecorationSet> decorations_;
    std::unique_ptr<CLVAnnotation> annotation_;

    // What few paths hold, or hold only while they are drawn with heads, brushes or crossovers or
    // edited: out of line, made the first time a field is set to anything but its default, so
    // that a drawing of millions of plain paths pays one pointer for it in each.
    struct BezierRareState {
        // The annotation's roles, made when first asked for.
        std::unique_ptr<AnnotationExportRoles> annotationRoles;
        // The roles that are not bases, made when first asked for (BezierRoleViews.h).
        std::unique_ptr<BezierRoleViews> roleViews;
        // Rebuilt at every drawing: the crossings, the stroke and the jumpers' bounds of that pass.
        std::unique_ptr<CLVMutableCrossOver> mutableCrossOver;
        // The heads' drawing of the last plain redraw (no colour modification, no outline), kept
        // while the path, arrow, style and least line width it was made for stay (it checks them
        // itself at each redraw, since the path is edited in place through bezPath()); dropped
        // with the arrow. Written only by drawWithSteps, on the main thread, which alone draws
        // graphics (loading threads build them but never draw them); a copy of the graphic
        // starts without one.
        std::shared_ptr<const ArrowDrawing> keptArrowDrawing;
        // The brush's copies laid along the path at the last redraw, kept as the heads' drawing
        // is (the drawing checks the brush and path it was made for).
        std::shared_ptr<const BrushedStrokeDrawing> keptBrushDrawing;
        GraphicList onCopeeGraphicsToCheck;
        std::optional<std::vector<CLVHighlighter>> highlightVertices;
        Index lastTickledVertex = 0;
        std::unique_ptr<CLVBezSegment> tmpBezSeg;
        std::unique_ptr<CLVBrushTrail> recordedTrail;
        // Older archived path data read but not decoded, written back while the path stays empty.
        std::optional<QByteArray> legacyPathData;
    };
    // The path's rare state, or the defaults of every field while it has none.
    [[nodiscard]] const BezierRareState &bezierRare() const { return bezierRare_ ? *bezierRare_ : noBezierRareState(); }
    // The rare state to change, made when the path has none.
    [[nodiscard]] BezierRareState &bezierRareToChange();
    [[nodiscard]] static const BezierRareState &noBezierRareState();
    // The source's highlighted vertices, as they are.
    void copyHighlightVerticesFrom(const CLVBezier &source);

    std::unique_ptr<BezierRareState> bezierRare_;
};

// A path whose drawn area was `drawn` tells the crossover graphics among `crossOvers` painted
// above it that meet the area to work their crossovers out again. A path no longer in a drawing
// has no painting order: every crossover graphic meeting the area it left is told.
void notifyCrossOversOfChange(const CLVGraphic &changed, std::span<const std::shared_ptr<CLVGraphic>> crossOvers,
                              const Rect &drawn);

} // namespace velloran
