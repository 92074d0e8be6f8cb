// A drawing's grid pair: the major and the minor grid, the origin the canvas sets before each
// draw, the switches that say what snaps (grids, vertices, guidelines, the drawing, the guides
// layer), the snap radius, the snap sound and the tangent search of the current drag.
//
// The document owns one (CLVDocument::gridPair()); it starts as a copy of the shared default,
// takes what a drawing stored under "CLVGrids" (keys it does not know are carried along), and
// writes its whole list back into the drawing whenever a setting changes, so that a drawing whose
// pair nobody changed keeps its bytes. Copies made for undo and the clipboard write nowhere.
//
// It answers every seam the canvas, the rulers and the layer inspector ask of a grid pair
// (model/hosts: DocumentGridPair, GridPairHost, GridDisplayRole, GridPairMoveRole,
// GuideWatchRole, GridPairTangentRole, RulerLinkedGrid, GridPairColorTargets, and the path's
// AngleConstrainedSnapping).
#pragma once

#include "model/grids/CLVGrid.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridDisplayRole.h"
#include "model/hosts/GridPairHost.h"
#include "model/hosts/GridPairMoveRole.h"
#include "model/hosts/GridPairTangentRole.h"
#include "model/hosts/GuideWatchRole.h"
#include "model/hosts/PathSnapping.h"
#include "model/hosts/RulerLinkedGrid.h"
#include "model/layer/inspector/PaperColorTargets.h"
#include "platform/PropertyList.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class SnapCanvasRole;
class CLVBezSegment;
class CLVSnapDrawing;
class CLVSnapList;
class SoundPlayer;

inline constexpr char kGridPairDefaultsKey[] = "GridPair.Calvorn";

class CLVGridPair final : public DocumentGridPair,
                          public GridPairHost,
                          public GridDisplayRole,
                          public GridPairMoveRole,
                          public GuideWatchRole,
                          public GridPairTangentRole,
                          public RulerLinkedGrid,
                          public GridPairColorTargets,
                          public AngleConstrainedSnapping {
public:
    // A copy of the shared default, then what the document stored under "CLVGrids" (the document
    // may be null: a pair of no drawing, as the clipboard makes).
    explicit CLVGridPair(CLVDocument *document);
    // The factory values: one-inch major and quarter-inch minor grids, nothing shown or snapped,
    // soft snapping three knob half-widths wide, no sound.
    [[nodiscard]] static CLVGridPair makeDefaultDefault();
    // The settings of the other pair, for this pair's own document; the transient state is not
    // copied. A copy writes into no drawing until it is its document's pair.
    CLVGridPair(const CLVGridPair &other);
    CLVGridPair &operator=(const CLVGridPair &other);
    ~CLVGridPair() override;

    [[nodiscard]] CLVDocument *graphicDocument() const { return document_; }
    void setGraphicDocument(CLVDocument *document) { document_ = document; }

    // --- the grids ---
    [[nodiscard]] const CLVGrid &grid(GridPairGrid which) const { return which == GridPairGrid::Major ? major_ : minor_; }
    [[nodiscard]] const CLVGrid &majorGrid() const { return major_; }
    [[nodiscard]] const CLVGrid &minorGrid() const { return minor_; }
    void setMajorGrid(const CLVGrid &grid);
    void setMinorGrid(const CLVGrid &grid);
    // The minor grid when it snaps, else the major grid.
    [[nodiscard]] const CLVGrid &snapGrid() const { return minor_.snapsToGrid() ? minor_ : major_; }
    [[nodiscard]] Point gridOrigin() const override { return origin_; }
    void setShowsGrid(GridPairGrid which, bool flag);
    void setPrintsGrid(GridPairGrid which, bool flag);
    // Whole minor intervals in one major interval: at least 2, else the rounded ratio from 3.
    [[nodiscard]] int numberXMinorPerMajor() const;
    [[nodiscard]] int numberYMinorPerMajor() const;

    // --- snapping ---
    // The nearest point of the snap grid; the point itself when neither grid snaps.
    [[nodiscard]] Point snappedToGrids(Point point) const;
    // The radius in document points: the setting, times the knob half-width when dynamic.
    [[nodiscard]] double snapRadius() const override;
    // How near a found point must come to count as the same, in document points.
    [[nodiscard]] double matchRadius() const;
    [[nodiscard]] double snapRadiusGrid() const { return snapRadiusGrid_; }
    // A radius that is not a finite number, or is negative, leaves the setting as it was.
    void setSnapRadiusGrid(double radius);
    [[nodiscard]] bool dynamicSnapGrid() const { return dynamicSnapGrid_; }
    void setDynamicSnapGrid(bool flag);
    // The point of the rectangle the graphic's grid reference names.
    [[nodiscard]] static Point gridReferencePoint(const Rect &rect, CLVGraphic &graphic, Point mousePoint);

    // --- sound ---
    // What plays the snap sound; not owned, none: the pair stays silent.
    void setSoundPlayer(SoundPlayer *player);
    [[nodiscard]] SoundPlayer *soundPlayer() const { return soundPlayer_; }
    // After every snap decision of the engine: sounds once when a snap is first found, again
    // only after it was lost or more than five seconds after the last play.
    void doSnapSound(bool snapped);
    // The same at a given time on the steady clock (what the engine's call does at now).
    void doSnapSound(bool snapped, std::chrono::steady_clock::time_point now);

    // --- the stored form ---
    // The list as stored: the keys this pair knows over those it carried from the drawing.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    [[nodiscard]] const PlistDictionary &propertyList() const { return representation_; }
    // In place, in the stored read order; a missing or unusable key keeps its value, keys not
    // known are carried along. Written back into the drawing.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);
    // Replaces every setting from a drawing's stored list: the shared default, then the list.
    // Nothing is written back (the drawing holds that list already).
    void readStoredPropertyList(const PlistValue &stored);
    [[nodiscard]] bool targetMatches(const CLVGridPair &other) const;

    // --- DocumentGridPair ---
    [[nodiscard]] GridPairHost *gridPairHost() override { return this; }
    [[nodiscard]] GridDisplayRole *gridDisplay() override { return this; }
    [[nodiscard]] GridPairMoveRole *gridPairMove() override { return this; }
    [[nodiscard]] GuideWatchRole *guideWatch() override { return this; }
    [[nodiscard]] GridPairTangentRole *gridPairTangent() override { return this; }
    [[nodiscard]] CLVGridPair *windowGridPair() override { return this; }
    [[nodiscard]] GridPairColorTargets *asGridPairColorTargets() override { return this; }
    [[nodiscard]] bool snappingGuidesLayer() const override { return guidesLayer_ && !snapsToGrid(); }
    [[nodiscard]] bool guidesLayer() const override { return guidesLayer_; }
    void setGuidesLayer(bool flag) override;
    void setSnapGuidelines(bool flag) override;
    [[nodiscard]] bool showsMajorGrid() const override { return major_.showsGrid(); }
    [[nodiscard]] bool showsMinorGrid() const override { return minor_.showsGrid(); }
    [[nodiscard]] bool printsMajorGrid() const override { return major_.printsGrid(); }
    [[nodiscard]] bool printsMinorGrid() const override { return minor_.printsGrid(); }
    void setShowsMajorGrid(bool flag) override { setShowsGrid(GridPairGrid::Major, flag); }
    void setShowsMinorGrid(bool flag) override { setShowsGrid(GridPairGrid::Minor, flag); }
    void setPrintsMajorGrid(bool flag) override { setPrintsGrid(GridPairGrid::Major, flag); }
    void setPrintsMinorGrid(bool flag) override { setPrintsGrid(GridPairGrid::Minor, flag); }
    void setGridOrigin(Point origin) override { origin_ = origin; }
    [[nodiscard]] bool linkGridToRulers() const override { return major_.linkGridToRulers(); }
    [[nodiscard]] bool gridAboveGraphics() const override { return major_.gridAboveGraphics(); }
    void setGridAboveGraphics(GridPairGrid which, bool flag) override;
    void setLinkGridToRulers(GridPairGrid which, bool flag) override;
    // On the canvas the minor grid and then the major one over it; printing, each that prints.
    void drawGridPairInRect(const Rect &rect, bool printing) override;

    // --- GridDisplayRole ---
    [[nodiscard]] bool majorShowsGrid() const override { return major_.showsGrid(); }
    [[nodiscard]] bool minorShowsGrid() const override { return minor_.showsGrid(); }
    [[nodiscard]] Size majorGridSpacing() const override { return major_.gridSpacing(); }

    // --- GridPairHost ---
    void snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &graphic, std::uint64_t modifierFlags) override;
    [[nodiscard]] Point pointSnap(Point point, CLVGraphic &graphic) override;
    // A vertex dragged along a constrained direction: the segment the caller built through it
    // snaps onto the crossings of the paths on screen near the point, marked as an extension;
    // answers the point and leaves the vector to the caller.
    [[nodiscard]] Point snapExtendAngleConstrainedToPath(Point vector, Point fromPoint, const CLVBezSegment &callingSegment,
                                                         CLVGraphic &callingGraphic) override;
    // The guideline step of the snap alone, shown in the canvas's guide markers; nothing snaps
    // without a canvas.
    [[nodiscard]] Point snapGuidelinesWithVector(Point *vector, Point fromPoint, CLVGraphic &graphic, bool *snapped) override;
    // Every marker of the drawing's canvas stops showing.
    void clearSnaps() override;
    [[nodiscard]] Point snapOnDiagnolPoint(Point point) override { return snapGrid().snapOnDiagnolPoint(point, origin_); }
    // A grid snaps, or vertices or guidelines do.
    [[nodiscard]] bool snapsToGrid() const override
    {
        return snapGrid().snapsToGrid() || snapEnds_ || snapGuidelines_;
    }
    // The switches, each off while a grid snaps: grid snapping excludes them.
    [[nodiscard]] bool snappingEnds() const override { return snapEnds_ && !eitherGridSnaps(); }
    [[nodiscard]] bool snappingGuidelines() const override { return snapGuidelines_ && !eitherGridSnaps(); }
    [[nodiscard]] bool snapsToGrid(GridPairGrid which) const override { return grid(which).snapsToGrid(); }
    void setSnapsToGrid(GridPairGrid which, bool flag) override;
    [[nodiscard]] Size spacingOfGrid(GridPairGrid which) const override { return grid(which).gridSpacing(); }
    [[nodiscard]] bool snapEnds() const override { return snapEnds_; }
    [[nodiscard]] bool snapGuidelines() const override { return snapGuidelines_; }
    [[nodiscard]] bool snapDrawing() const override { return snapDrawing_; }
    [[nodiscard]] std::uint32_t returnAndClearSnapState() override;
    void restoreSnapState(std::uint32_t state) override;
    void setSnapEnds(bool flag) override;
    void setSnapDrawing(bool flag) override;
    [[nodiscard]] bool softSnap() const override { return softSnap_; }
    void setSoftSnap(bool flag) override;
    [[nodiscard]] QString snapSound() const override { return snapSound_; }
    void setSnapSound(const QString &name) override;
    void loadSnapSound() override;
    void playSnapSound() override;
    void setLookForTangent(SnapLookFor lookFor) override { lookForTangent_ = int(lookFor); }

    // --- GridPairMoveRole ---
    [[nodiscard]] Point gridRefPointWithRect(const Rect &rect, CLVGraphic &graphic, Point mousePoint) override
    {
        return gridReferencePoint(rect, graphic, mousePoint);
    }
    void moveSnapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &keyGraphic, bool useSnapList,
                               std::uint64_t modifierFlags) override;
    // The canvas's list marker gathers the scene and the moving graphics for the move.
    void buildSnapListWithMovingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, bool snapEnds,
                                         bool snapGuidelines) override;
    // The list marker keeps the key graphic's geometric bounds for the drawing snap.
    void recordStartingBounds(const Rect &bounds, CLVGraphic &keyGraphic) override;

    // --- GridPairTangentRole ---
    void setLookForTangent(TangentSearch search) override { lookForTangent_ = int(search); }
    void setTangentFound(bool found) override { tangentFound_ = found; }
    [[nodiscard]] int lookForTangent() const { return lookForTangent_; }
    [[nodiscard]] bool tangentFound() const { return tangentFound_; }

    // --- RulerLinkedGrid ---
    void setMajorGridSpacing(Size spacing) override;
    void setMinorGridSpacing(Size spacing) override;

    // --- GridPairColorTargets ---
    [[nodiscard]] ColorSpaceTarget *majorGridColorTarget() override;
    [[nodiscard]] ColorSpaceTarget *minorGridColorTarget() override;

private:
    class GridColorTarget;
    CLVGridPair() = default;
    [[nodiscard]] bool eitherGridSnaps() const { return major_.snapsToGrid() || minor_.snapsToGrid(); }
    CLVGrid &gridOf(GridPairGrid which) { return which == GridPairGrid::Major ? major_ : minor_; }
    void copySettings(const CLVGridPair &source);
    // The stored keys into the fields and the carried list; nothing written back.
    void readKeys(const PlistDictionary &dictionary);
    // After a setting changed: the stored list again, into the drawing when this is its pair.
    void changed();
    [[nodiscard]] GridDrawingTarget drawingTarget(bool printing) const;
    // The canvas of the drawing's window, for the graphics on screen and the markers; none
    // without a window.
    [[nodiscard]] SnapCanvasRole *snapCanvas() const;
    // The canvas's list and drawing markers; none without a canvas.
    [[nodiscard]] CLVSnapList *snapList() const;
    [[nodiscard]] CLVSnapDrawing *snapDrawingMarker() const;
    // The list's snaps of a moving selection, in order; answers whether one took.
    bool moveSnapWithList(Point *vector, CLVGraphic &keyGraphic, CLVSnapList &list);
    // The steps of a snap, each answering the point and setting *vector to it from fromPoint:
    // the nearest vertex, end or marked centre of the graphics on screen within the radius, else
    // their nearest crossing (not with Command), else the dragged segment's extension onto them
    // (not with Control), shown in the vertex marker; the guidelines of the graphics on screen
    // within the visible rectangle, shown in the guide markers.
    Point snapEndWithVector(Point *vector, Point fromPoint, CLVGraphic &graphic, bool *snapped, std::uint64_t modifierFlags,
                            SnapCanvasRole &canvas);
    Point snapGuidelinesWithVector(Point *vector, Point fromPoint, CLVGraphic &graphic, bool *snapped, SnapCanvasRole &canvas);
    // The dragged segment turned about its fixed end until it touches (adder 0) or meets at a
    // right angle (adder pi/2) a curve of the candidates near the graphic; the vertex marker
    // shows the point touched. Then every later call slides along that direction.
    Point snapCheckTangent(Point *vector, Point fromPoint, CLVGraphic &graphic,
                           const std::vector<std::shared_ptr<CLVGraphic>> &candidates, bool *snapped, double adder,
                           SnapCanvasRole &canvas);
    [[nodiscard]] std::optional<Point> tangentPointOn(const CLVBezSegment &curve, Point s0, Point s1, double draggedAngle,
                                                      double adder, double reach) const;
    Point continueAlongTangent(Point *vector, Point fromPoint, SnapCanvasRole *canvas);
    [[nodiscard]] std::optional<Point> nearestCrossing(const std::vector<CLVGraphic *> &graphics, Point target,
                                                       const Rect &watch, double radius) const;
    [[nodiscard]] std::optional<Point> nearestExtension(CLVGraphic &graphic, Point *vector, Point fromPoint,
                                                        const std::vector<CLVGraphic *> &graphics, Point target,
                                                        const Rect &watch, double radius) const;
    [[nodiscard]] std::optional<Point> nearestCrossingWithSegment(CLVBezSegment &segment,
                                                                  const std::vector<CLVGraphic *> &graphics, Point target,
                                                                  const Rect &watch, double radius) const;

    CLVDocument *document_ = nullptr;
    CLVGrid major_;
    CLVGrid minor_;
    Point origin_;
    bool snapEnds_ = false;
    bool snapGuidelines_ = false;
    bool softSnap_ = true;
    bool snapDrawing_ = false;
    bool guidesLayer_ = false;
    bool dynamicSnapGrid_ = true;
    double snapRadiusGrid_ = 3.0;
    QString snapSound_;
    SoundPlayer *soundPlayer_ = nullptr;
    // --- transient: not stored, not copied ---
    bool snapPlayed_ = false;
    int lookForTangent_ = 0;
    bool tangentFound_ = false;
    Point tangentSnapPoint_;
    double cAngle_ = 0;
    // The list last read, for the keys this pair does not know.
    PlistDictionary carried_;
    // The list as it would be stored now.
    PlistDictionary representation_;
    // What the drawing held when the pair was read, and the list the pair made of it.
    PlistValue readStored_;
    PlistDictionary pristine_;
    std::unique_ptr<GridColorTarget> majorColorTarget_;
    std::unique_ptr<GridColorTarget> minorColorTarget_;
};

// The process-wide default new drawings start from: the factory pair with the user defaults'
// "GridPair.Calvorn" laid over it, made on first use.
[[nodiscard]] const CLVGridPair &sharedDefaultGridPair();
// The same pair for the grid palette, which edits it while no drawing is open (main thread only).
[[nodiscard]] CLVGridPair &editableSharedDefaultGridPair();

} // namespace velloran
