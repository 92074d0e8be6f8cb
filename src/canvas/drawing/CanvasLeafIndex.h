// The drawable leaves of each visible layer in drawing order, found by their bounds: a tile of
// the canvas asks for the leaves that meet it instead of walking every group of the drawing,
// whose members are otherwise each asked for their bounds at every tile.
//
// A plain group (no opacity below one, no shadow, no cache image, no member that jumps crossing
// lines, no kind of its own) draws nothing but its members in order with the state it was
// given, so its members stand in for it. Any other graphic, a group that draws through a
// transparency layer, a shadow or a clip included, is one leaf drawn as it draws itself.
//
// The index holds plain pointers into the model and is built afresh whenever the model's
// drawing generation moved (model/graphic/DrawingGeneration.h: a bounds change, a member or
// graphic added, removed or moved), so what it holds is always the drawing as it stands when
// asked. Used and built by CanvasViewDrawing (the tiles of the kept picture).
#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velloran {

class CLVGraphic;
class CLVLayer;

class CanvasLeafIndex {
public:
    struct Leaf {
        CLVGraphic *graphic = nullptr;
        // The graphic of the layer the leaf belongs to, drawn as one for the centre marks.
        CLVGraphic *topLevel = nullptr;
        // Whether the leaf stands for its top-level graphic itself (nothing was flattened).
        bool isTopLevel = false;
        // The drawn bounds and the visible ones, read when the index was built.
        Rect drawingBounds;
        Rect visibleBounds;
    };

    // The leaves of the layer, in drawing order, whose drawn or visible bounds meet the rect,
    // as indices into leaves(layer). Builds the index first where the model changed.
    void leavesMeeting(CLVLayer &layer, const Rect &rect, std::vector<std::uint32_t> &out);
    [[nodiscard]] const std::vector<Leaf> &leaves(const CLVLayer &layer) const;
    // Whether the layer's index stands for the drawing as it is now: asking needs no build.
    [[nodiscard]] bool builtFor(const CLVLayer &layer) const;
    // Builds the layer's index now where the model changed since it was built, so that the
    // tiles that follow find it standing.
    void prepare(CLVLayer &layer) { (void)indexFor(layer); }
    // Drops everything (another document).
    void clear() { layers_.clear(); }
    // How many times a layer's index was built, for the benchmark's counters and the tests.
    [[nodiscard]] std::uint64_t builds() const { return builds_; }

    // Whether the group draws as nothing but its members, which may then stand in for it.
    [[nodiscard]] static bool drawsAsItsMembers(CLVGraphic &graphic);

    // --- counting, for foreseeing what a tile costs ---
    // How many leaves of the layer met the rect when its index was last built, however the
    // model moved since (a graphic making its bounds anew as it draws moves it in a tile): a
    // count for an estimate, which never builds the index and never reads the
    // graphics. Below zero where the layer has no index yet.
    [[nodiscard]] std::ptrdiff_t countMeetingAsBuilt(const CLVLayer &layer, const Rect &rect) const;

private:
    struct LayerIndex {
        const CLVLayer *layer = nullptr;
        std::uint64_t generation = 0;
        std::vector<Leaf> leaves;
        // A uniform grid over the leaves' bounds: each cell lists the leaves meeting it, in order.
        Rect area;
        int columns = 0;
        int rows = 0;
        double cellWidth = 1;
        double cellHeight = 1;
        std::vector<std::uint32_t> cellStarts;
        std::vector<std::uint32_t> cellLeaves;
        // Leaves too wide for the grid, asked at every query.
        std::vector<std::uint32_t> wide;
    };

    LayerIndex &indexFor(CLVLayer &layer);
    // The layer's index as last built, or none.
    [[nodiscard]] const LayerIndex *existingIndex(const CLVLayer &layer) const;
    void build(LayerIndex &index, CLVLayer &layer);
    void collectLeaves(CLVGraphic &graphic, CLVGraphic &topLevel, std::vector<Leaf> &leaves);
    void makeGrid(LayerIndex &index);
    // Visits each leaf whose bounds meet the rect once, in no order.
    template <class Visit>
    static void eachLeafMeeting(const LayerIndex &index, const Rect &rect, std::vector<std::uint8_t> &seen, Visit &&visit);
    // The grid cells the rect covers, clamped to the grid.
    [[nodiscard]] static bool cellSpan(const LayerIndex &index, const Rect &rect, int &c0, int &r0, int &c1, int &r1);

    std::vector<LayerIndex> layers_;
    std::vector<std::uint8_t> seen_;
    mutable std::vector<std::uint8_t> counted_;
    std::uint64_t builds_ = 0;
};

} // namespace velloran
