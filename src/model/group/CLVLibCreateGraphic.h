// The placement groups of the library palette: the user picks a stored graphic and draws it onto
// the canvas like a tool. A placement group wraps a fresh copy of the pending library item, sizes
// it to 5 % of the visible canvas, puts it under the press and resizes it while the mouse drags.
// CLVLibCreateGraphic is a scale group; CLVLibCreateUniformGraphic a uniform-scale group, which
// the palette chooses for items that must keep their aspect.
//
// Both classes take the item from the library palette's pending slot (LibraryPlacementSlot), the
// graphic dictionary of the item that the next placement creates. The plain class leaves the slot
// filled once it has taken its copy, so that the tool places the item again; the uniform class
// empties it. Main thread only.
//
// Making a placement group from the slot is a step of its own (makeForPlacement), not part of
// every construction: a placement group read back from a drawing must not pick up whatever item
// the palette holds at the time.
#pragma once

#include "model/group/CLVInteractive.h"

#include <functional>
#include <optional>

namespace velloran {

// What a library palette hands the placement groups it has drawn onto the canvas: the item
// pending, and how the libraries apply a graphic's transfer rules. Held by the palette.
struct LibraryPlacementSlot {
    // The graphic dictionary of the item the next placement creates; none: nothing is pending.
    std::optional<PlistDictionary> pending;
    // Applies a graphic's transfer rules to it when they are active for its scope. Empty: no
    // transfer is active.
    std::function<void(CLVGraphic &graphic)> applyScopeTransfers;
};

inline constexpr char kCLVLibCreateGraphicClassName[] = "CLVLibCreateGraphic";
inline constexpr char kCLVLibCreateUniformGraphicClassName[] = "CLVLibCreateUniformGraphic";

// The share of the visible canvas that a placed item's larger side takes at first.
inline constexpr double kLibPlacementShare = 0.05;

// What the two placement classes share: the slot, the sizing and the placement drag.
class LibPlacement {
public:
    // Arms the placing tools: the next placement creates this graphic dictionary (an element's
    // graphic, named after the element); none disarms them. Both placing classes share the slot.
    static void setCreatingLibGraphic(LibraryPlacementSlot &slot, std::optional<PlistDictionary> graphic);
    // The placement group of the class for the slot's pending item; none for another class or
    // when nothing is pending.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> makePlacementOfClass(const CLVGraphicClass &graphicClass,
                                                                         LibraryPlacementSlot &slot);
    // Whether the class is one of the two placing classes, whose tools create only the item the
    // slot holds (nothing while it holds none).
    [[nodiscard]] static bool isPlacementClass(const CLVGraphicClass &graphicClass);
    // Scales the graphic uniformly about its centre so that its larger side takes the size's
    // length in that direction. Nothing for a graphic that does not take uniform scaling, whose
    // sides are both 0.001 or less, or that is already within 5 % of the size.
    static void applySize(Size size, CLVGraphic &graphic);
    // The part of the drawing the view shows, in document points.
    [[nodiscard]] static Rect screenReferenceTransferWithView(const GraphicViewHost &view);

protected:
    ~LibPlacement() = default;

    // Fills the group from the slot's pending dictionary. With `loadsGroupDictionary`, a dictionary
    // of a class the group is an instance of loads into the group itself. With `keepsPending` the
    // slot is filled again afterwards.
    static void loadPendingContent(CLVGroup &group, LibraryPlacementSlot &slot, bool loadsGroupDictionary, bool keepsPending);
    // The press of the placement drag: the item takes its first size from the visible part of
    // the drawing, then the far corner or the origin of its bounds goes to the snapped press.
    // `creating` stays set (the creation frame is drawn) until the release.
    static CLVGraphic::DragCreation beginPlacement(CLVGroup &group, CLVDocument *document, GraphicViewHost *view,
                                                   Point press, const Rect &visibleRect,
                                                   const std::function<Point(Point)> &snap, bool placesFarCorner,
                                                   bool &creating);
    // The release: whether the item has a width or a height.
    static bool endPlacement(CLVGroup &group, bool &creating);
    static void drawCreationFrame(CLVGroup &group);
};

class CLVLibCreateGraphic : public CLVScaleInteractive, public LibPlacement {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A placement group holding a copy of the pending item (a stored group of the placement's own
    // family loads into it directly); empty when nothing is pending. The slot stays filled.
    [[nodiscard]] static std::shared_ptr<CLVLibCreateGraphic> makeForPlacement(LibraryPlacementSlot &slot);

    [[nodiscard]] bool acceptsCombine() const override { return false; }
    // Sizes the item and puts the origin of its bounds at the press; the drag resizes it by
    // knob 8 until the release, which answers whether the result has a width or a height.
    DragCreation beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press, const Rect &visibleRect,
                                   const std::function<Point(Point)> &snap) override;
    bool endDragCreation() override;
    [[nodiscard]] bool drawHandlesDuringCreate() const override { return true; }
    // The creation frame while the drag runs; the group's handles at any other time.
    void drawHandlesInView(GraphicViewHost *view) override;

private:
    bool creating_ = false;
};

class CLVLibCreateUniformGraphic : public CLVUniformScaleInteractive, public LibPlacement {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A placement group wrapping a copy of the pending item; the slot is emptied.
    [[nodiscard]] static std::shared_ptr<CLVLibCreateUniformGraphic> makeForPlacement(LibraryPlacementSlot &slot);

    [[nodiscard]] bool acceptsCombine() const override { return false; }
    // As the plain class, but the far corner goes to the press and a scale brought from another
    // document is kept.
    DragCreation beginDragCreation(CLVDocument *document, GraphicViewHost *view, Point press, const Rect &visibleRect,
                                   const std::function<Point(Point)> &snap) override;
    bool endDragCreation() override;
    [[nodiscard]] bool drawHandlesDuringCreate() const override { return true; }
    void drawHandlesInView(GraphicViewHost *view) override;

private:
    bool creating_ = false;
};

} // namespace velloran
