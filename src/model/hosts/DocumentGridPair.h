// The switches of a document's grid pair that the layer list depends on: whether guide lines
// live on a separate guides layer, and guideline snapping. The snapping subsystem's grid pair
// implements this; the document holds it without owning it.
#pragma once

#include "platform/Geometry.h"

namespace velloran {

class GridPairColorTargets;
class CLVGridPair;
class GridDisplayRole;
class GridPairHost;
class GridPairMoveRole;
class GridPairTangentRole;
class GuideWatchRole;
enum class GridPairGrid : int;

// Posted with the document by whoever changes its grids or snapping switches.
inline constexpr char kGridDidChangeNotification[] = "GridDidChange";

class DocumentGridPair {
public:
    virtual ~DocumentGridPair() = default;

    // The guides-layer setting is on and neither grid snaps.
    [[nodiscard]] virtual bool snappingGuidesLayer() const = 0;
    // The guides-layer setting itself.
    [[nodiscard]] virtual bool guidesLayer() const = 0;
    virtual void setGuidesLayer(bool flag) = 0;
    virtual void setSnapGuidelines(bool flag) = 0;

    // --- display and output ---
    [[nodiscard]] virtual bool showsMajorGrid() const { return false; }
    [[nodiscard]] virtual bool showsMinorGrid() const { return false; }
    [[nodiscard]] virtual bool printsMajorGrid() const { return false; }
    [[nodiscard]] virtual bool printsMinorGrid() const { return false; }
    virtual void setShowsMajorGrid(bool flag) { (void)flag; }
    virtual void setShowsMinorGrid(bool flag) { (void)flag; }
    virtual void setPrintsMajorGrid(bool flag) { (void)flag; }
    virtual void setPrintsMinorGrid(bool flag) { (void)flag; }
    // The major grid's spacing follows the rulers.
    [[nodiscard]] virtual bool linkGridToRulers() const { return false; }
    // The major grid is drawn over the graphics rather than under them.
    [[nodiscard]] virtual bool gridAboveGraphics() const { return false; }
    virtual void setGridOrigin(Point origin) { (void)origin; }
    // The origin last set: where the grids and the ruler ticks a guide line snaps to start.
    [[nodiscard]] virtual Point gridOrigin() const { return {}; }
    // Draws both grids into the rectangle of the current graphics context; printing draws only
    // the grids that print.
    virtual void drawGridPairInRect(const Rect &rect, bool printing) { (void)rect; (void)printing; }
    // The grids' colours for the layer inspector (model/layer/inspector/PaperColorTargets.h);
    // none for a pair that shows none.
    [[nodiscard]] virtual GridPairColorTargets *asGridPairColorTargets() { return nullptr; }

    // --- the interfaces a grid pair takes beside this one ---
    // Each answers the grid pair itself when it takes the interface, none when it does not:
    // what graphics and commands ask, the drawing of the grids, the snapping of a move, the
    // guides watched under the mouse, the tangent search, and the window's own grid pair with
    // its stored form.
    [[nodiscard]] virtual GridPairHost *gridPairHost() { return nullptr; }
    [[nodiscard]] virtual GridDisplayRole *gridDisplay() { return nullptr; }
    [[nodiscard]] virtual GridPairMoveRole *gridPairMove() { return nullptr; }
    [[nodiscard]] virtual GuideWatchRole *guideWatch() { return nullptr; }
    [[nodiscard]] virtual GridPairTangentRole *gridPairTangent() { return nullptr; }
    [[nodiscard]] virtual CLVGridPair *windowGridPair() { return nullptr; }

    // --- what the drawing's attribute bar sets, grid by grid ---
    virtual void setGridAboveGraphics(GridPairGrid grid, bool flag)
    {
        (void)grid;
        (void)flag;
    }
    virtual void setLinkGridToRulers(GridPairGrid grid, bool flag)
    {
        (void)grid;
        (void)flag;
    }
};

} // namespace velloran
