// What graphics ask of their document's grid pair: the snapping engine that pulls a drag onto
// the grid, vertices, guidelines and tangents, and the switches that say what it snaps to. The
// snapping subsystem implements it; a graphic reaches it through its window controller.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <cstdint>

namespace velloran {

class CLVGraphic;
class CLVSnap;

// The two grids of the pair.
enum class GridPairGrid : int { Major = 0, Minor = 1 };

// What the next snapping looks for besides the grids and vertices.
enum class SnapLookFor : int { None = 0, Tangent = 1, Normal = 2 };

class GridPairHost {
public:
    virtual ~GridPairHost() = default;

    // Replaces *vector so that fromPoint + *vector lands on the active snap target, honouring
    // the graphic's snap request (its snapRequest()); leaves it when nothing snaps.
    virtual void snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &graphic, std::uint64_t modifierFlags) = 0;

    // The point moved onto the active snap target; unchanged where nothing snaps.
    [[nodiscard]] virtual Point pointSnap(Point point, CLVGraphic &graphic)
    {
        (void)graphic;
        return point;
    }
    // The point fromPoint + *vector snapped to the guidelines of the graphics on screen within the
    // snap radius, *vector rewritten to match; *snapped says whether a guideline took, and the
    // canvas's horizontal and vertical guide markers (SnapCanvasRole) record the snaps. A pair
    // without guideline snapping snaps nothing.
    [[nodiscard]] virtual Point snapGuidelinesWithVector(Point *vector, Point fromPoint, CLVGraphic &graphic, bool *snapped)
    {
        (void)graphic;
        if (snapped)
            *snapped = false;
        return {fromPoint.x + vector->x, fromPoint.y + vector->y};
    }
    // The point moved along its 45-degree diagonal onto the grid; unchanged where nothing snaps.
    [[nodiscard]] virtual Point snapOnDiagnolPoint(Point point) { return point; }

    [[nodiscard]] virtual bool snapsToGrid() const = 0;
    // Snapping is confined to the guides layer.
    [[nodiscard]] virtual bool snappingGuidesLayer() const = 0;
    [[nodiscard]] virtual bool snappingEnds() const = 0;
    [[nodiscard]] virtual bool snappingGuidelines() const = 0;

    // --- the two grids ---
    // Whether the grid snaps; switching it lets a command snap to a grid for a moment.
    [[nodiscard]] virtual bool snapsToGrid(GridPairGrid grid) const
    {
        (void)grid;
        return false;
    }
    virtual void setSnapsToGrid(GridPairGrid grid, bool flag)
    {
        (void)grid;
        (void)flag;
    }
    // The grid's spacing (its gridSpacing) in document points; zero for a pair without grids.
    [[nodiscard]] virtual Size spacingOfGrid(GridPairGrid grid) const
    {
        (void)grid;
        return {};
    }

    // --- the snapping switches as the user set them ---
    [[nodiscard]] virtual bool snapEnds() const { return false; }
    [[nodiscard]] virtual bool snapGuidelines() const { return false; }
    [[nodiscard]] virtual bool snapDrawing() const { return false; }

    // The snapping of a vector that moves a group of graphics from the key graphic's reference
    // point: through the list snapper (when given) to the ends, guidelines or drawing of the
    // graphics that stay. Leaves the vector where nothing snaps.
    virtual void moveSnapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &keyGraphic, CLVSnap *snapList,
                                       std::uint64_t modifierFlags)
    {
        (void)vector;
        (void)fromPoint;
        (void)keyGraphic;
        (void)snapList;
        (void)modifierFlags;
    }

    // Makes the next snapping look for a tangent or a normal to the curves near the point, until
    // it is set back to None.
    virtual void setLookForTangent(SnapLookFor lookFor) { (void)lookFor; }

    // The switches of what snaps, taken as one value and all turned off, for a drag that must
    // not snap; restoreSnapState puts that value back. A pair without switches keeps nothing. The
    // value packs major snapping, minor snapping, snap ends and snap guidelines, one byte each
    // from the low byte.
    [[nodiscard]] virtual std::uint32_t returnAndClearSnapState() { return 0; }
    virtual void restoreSnapState(std::uint32_t state) { (void)state; }

    // --- the switches the drawing's attribute bar sets ---
    virtual void setSnapEnds(bool flag) { (void)flag; }
    virtual void setSnapDrawing(bool flag) { (void)flag; }
    // Soft snap: a drag is pulled onto the grid only near a grid point.
    [[nodiscard]] virtual bool softSnap() const { return false; }
    virtual void setSoftSnap(bool flag) { (void)flag; }
    // The snap sound's name as stored (the localised "None" for no sound).
    [[nodiscard]] virtual QString snapSound() const { return {}; }
    virtual void setSnapSound(const QString &name) { (void)name; }
    // Loads the named sound for playing; none for "None" or a sound that is not there.
    virtual void loadSnapSound() {}
    // Plays the loaded snap sound unless it is still playing.
    virtual void playSnapSound() {}
};

} // namespace velloran
