// A grid pair for tests: switches and two grids the test sets, and a snap that moves the dragged
// point onto a grid (the square grid of gridSpacing when set, else the snapping grid's spacing;
// nothing when neither gives one), recording each request. A move of a group snaps to the vector
// the test gives, when it gives one.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVSnap.h"
#include "model/hosts/GridPairHost.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace velloran::test {

// Stands in for the grid pair by answering from public fields the test sets, so a test arranges
// the fields, runs the model and reads the record vectors. Each of the three snap methods records
// the incoming vector first and only then rewrites it through the pointer, so the records hold the
// unsnapped drag. The switches in majorGrid and minorGrid are shared by the point snap, the
// queries, the setter and the save and restore of the snap state. returnAndClearSnapState packs
// the switches into one word and turns them off; restoreSnapState unpacks such a word.
class FakeGridPair : public GridPairHost {
public:
    // The vector is a copy taken before snapping, and snapRequest is what the graphic answered at
    // the time of the call.
    struct SnapCall {
        Point vector;
        Point fromPoint;
        Index snapRequest;
        std::uint64_t modifierFlags;
    };
    // The two pointers are kept as given and not owned, so compare them only, unless the graphic
    // and snap list still live.
    struct MoveSnapCall {
        Point vector;
        Point fromPoint;
        const CLVGraphic *keyGraphic;
        const CLVSnap *snapList;
        std::uint64_t modifierFlags;
    };
    struct Grid {
        bool snaps = false;
        Size spacing;
    };

    void snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &graphic, std::uint64_t modifierFlags) override
    {
        calls.push_back({*vector, fromPoint, graphic.snapRequest(), modifierFlags});
        Size spacing{gridSpacing, gridSpacing};
        // A positive gridSpacing wins even when every switch is off. Otherwise the major grid
        // comes before the minor one when both snap, and an empty Size stands for no grid.
        if (!(gridSpacing > 0))
            spacing = majorGrid.snaps ? majorGrid.spacing : (minorGrid.snaps ? minorGrid.spacing : Size{});
        // Both sides must be positive, since they are divisors below. A grid with spacing on one
        // axis alone therefore leaves the vector as it came.
        if (!(spacing.width > 0) || !(spacing.height > 0))
            return;
        // The landing point is rounded, not the vector, so a point that starts off the grid still
        // ends on it. With spacing 10, from (3, 4) by (9, 9), the target (12, 13) rounds to (10,
        // 10) and the vector becomes (7, 6).
        const Point target = fromPoint + *vector;
        *vector = Point{std::round(target.x / spacing.width) * spacing.width,
                        std::round(target.y / spacing.height) * spacing.height} - fromPoint;
    }
    // The guideline snap the test gives: the point, and which guide markers report it.
    struct GuidelineSnap {
        Point point;
        bool horizontal = false;
        bool vertical = false;
    };
    // Returns the point reached, while the vector is rewritten only when guidelineSnap is set.
    // Without one the answer is the plain target and the vector stays.
    [[nodiscard]] Point snapGuidelinesWithVector(Point *vector, Point fromPoint, CLVGraphic &graphic, bool *snapped) override
    {
        // This request carries no modifier flags, so the record holds 0 for them.
        guidelineCalls.push_back({*vector, fromPoint, graphic.snapRequest(), 0});
        const Point target = fromPoint + *vector;
        // The caller may pass null here; otherwise the flag is written in both cases, so a stale
        // true cannot remain.
        if (snapped)
            *snapped = guidelineSnap.has_value();
        if (!guidelineSnap)
            return target;
        // A marker takes part only if the test handed one over and the snap names its direction;
        // the vector is snapped either way.
        for (auto [marker, found] : {std::pair{hGuide, guidelineSnap->horizontal}, std::pair{vGuide, guidelineSnap->vertical}})
            if (marker && found) {
                // The marker is prepared with the unsnapped target before the snapped point is
                // offered to it.
                marker->prepareForSnapCheckWithTestPoint(target, 10, &graphic, fromPoint, {});
                (void)marker->offerSnap(guidelineSnap->point, 0, 1);
                marker->snapSnap(true);
            }
        *vector = guidelineSnap->point - fromPoint;
        return guidelineSnap->point;
    }
    // gridSpacing does not count here: a test that sets it alone gets false, though
    // snapVectorPointer still snaps.
    [[nodiscard]] bool snapsToGrid() const override { return snapToGrid || majorGrid.snaps || minorGrid.snaps; }
    [[nodiscard]] bool snappingGuidesLayer() const override { return guidesLayer; }
    [[nodiscard]] bool snappingEnds() const override { return ends; }
    [[nodiscard]] bool snappingGuidelines() const override { return guidelines; }

    [[nodiscard]] bool snapsToGrid(GridPairGrid which) const override { return grid(which).snaps; }
    void setSnapsToGrid(GridPairGrid which, bool flag) override
    {
        grid(which).snaps = flag;
        // Recorded on every call, even when the flag equals the switch's present value.
        gridSwitches.push_back({which, flag});
    }
    [[nodiscard]] Size spacingOfGrid(GridPairGrid which) const override { return grid(which).spacing; }
    [[nodiscard]] bool snapEnds() const override { return snapEndsSwitch; }
    [[nodiscard]] bool snapGuidelines() const override { return snapGuidelinesSwitch; }
    [[nodiscard]] bool snapDrawing() const override { return snapDrawingSwitch; }
    void moveSnapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &keyGraphic, CLVSnap *snapList,
                               std::uint64_t modifierFlags) override
    {
        moveSnapCalls.push_back({*vector, fromPoint, &keyGraphic, snapList, modifierFlags});
        // The optional tells no answer from a zero answer: a stored (0, 0) cancels the move, an
        // empty one leaves the vector alone.
        if (moveSnapResult)
            *vector = *moveSnapResult;
    }
    void setLookForTangent(SnapLookFor search) override { lookFor.push_back(search); }

    // One byte each from the low byte: major (guides layer as its second bit), minor, ends,
    // guidelines.
    [[nodiscard]] std::uint32_t returnAndClearSnapState() override
    {
        ++snapStateClears;
        // snapToGrid and the major grid share the lowest bit. With the major grid and ends on, the
        // word is 1 | 0x10000 = 0x10001.
        const std::uint32_t state = ((snapToGrid || majorGrid.snaps) ? 1u : 0u) | (guidesLayer ? 2u : 0u)
                                  | (minorGrid.snaps ? 0x100u : 0u) | (ends ? 0x10000u : 0u)
                                  | (guidelines ? 0x1000000u : 0u);
        // Must follow the packing above, or the word would be 0. The spacings are kept, so
        // restoring the switches is enough to snap as before.
        snapToGrid = guidesLayer = ends = guidelines = false;
        majorGrid.snaps = minorGrid.snaps = false;
        return state;
    }
    void restoreSnapState(std::uint32_t state) override
    {
        ++snapStateRestores;
        // One bit feeds both fields, so snapToGrid saved alone comes back with majorGrid.snaps on
        // as well.
        snapToGrid = majorGrid.snaps = state & 1u;
        guidesLayer = state & 2u;
        minorGrid.snaps = state & 0x100u;
        ends = state & 0x10000u;
        guidelines = state & 0x1000000u;
    }

    // Every value other than Major selects the minor grid. The reference is to the live field, so
    // writing through it changes later snaps.
    [[nodiscard]] Grid &grid(GridPairGrid which) { return which == GridPairGrid::Major ? majorGrid : minorGrid; }
    [[nodiscard]] const Grid &grid(GridPairGrid which) const
    {
        return which == GridPairGrid::Major ? majorGrid : minorGrid;
    }

    double gridSpacing = 0;
    int snapStateClears = 0;
    int snapStateRestores = 0;
    bool snapToGrid = false;
    bool guidesLayer = false;
    bool ends = false;
    bool guidelines = false;
    Grid majorGrid;
    Grid minorGrid;
    // These three are separate from ends, guidelines and the grids above: clearing or restoring
    // the snap state does not touch them.
    bool snapEndsSwitch = false;
    bool snapGuidelinesSwitch = false;
    bool snapDrawingSwitch = false;
    std::optional<Point> moveSnapResult;
    std::vector<SnapCall> calls;
    std::vector<SnapCall> guidelineCalls;
    std::optional<GuidelineSnap> guidelineSnap;
    // The canvas markers the guideline snap records in (none unless the test hands them).
    CLVSnap *hGuide = nullptr;
    CLVSnap *vGuide = nullptr;
    std::vector<MoveSnapCall> moveSnapCalls;
    std::vector<std::pair<GridPairGrid, bool>> gridSwitches;
    std::vector<SnapLookFor> lookFor;
};

} // namespace velloran::test
