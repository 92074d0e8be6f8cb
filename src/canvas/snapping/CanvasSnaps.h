// CanvasSnaps: the snap objects of one canvas and where its snap toggles keep the user's choice.
// Each snap object is made on first use through the snapping's factory (not owned) and kept until
// the canvas lets its drawing go; none is made without a factory, a controller or a document.
// The canvas view owns one and makes it with its context; the shapes being drawn reach clearSnaps
// through the view's ShapeCreationHost, tools and keys through the context's snaps().
#pragma once

#include "canvas/snapping/CanvasSnapObjects.h"

#include <array>
#include <memory>

namespace velloran {

class CanvasContext;
class CanvasSnapMemory;

class CanvasSnaps {
public:
    explicit CanvasSnaps(CanvasContext &canvas);
    ~CanvasSnaps();
    CanvasSnaps(const CanvasSnaps &) = delete;
    CanvasSnaps &operator=(const CanvasSnaps &) = delete;

    void setSnapFactory(CanvasSnapFactory *factory) { factory_ = factory; }
    [[nodiscard]] CLVSnap *snapDrawing() { return snapObject(SnapObjectKind::Drawing); }
    [[nodiscard]] CLVSnap *snapVertex() { return snapObject(SnapObjectKind::Vertex); }
    [[nodiscard]] CLVSnap *hSnapGuide() { return snapObject(SnapObjectKind::HorizontalGuide); }
    [[nodiscard]] CLVSnap *vSnapGuide() { return snapObject(SnapObjectKind::VerticalGuide); }
    [[nodiscard]] CLVSnap *oSnapGuide() { return snapObject(SnapObjectKind::Orient); }
    [[nodiscard]] CLVSnap *listSnapGuide() { return snapObject(SnapObjectKind::List); }
    [[nodiscard]] CLVSnap *snapObject(SnapObjectKind kind);
    // The snap object of the kind when it has been made; never makes one.
    [[nodiscard]] CLVSnap *existingSnapObject(SnapObjectKind kind) const;
    // Every snap object made so far lets go of its snap.
    void clearSnaps();
    // Drops every snap object; the next use makes them again.
    void releaseSnapObjects();
    // The engine changed the marks: the canvas is redrawn while a mark other than the drawing
    // marker shows or showed at the last change; the drawing marker redraws its own strips.
    void snapMarksChanged();

    // Where the snap toggles keep the user's choice for new drawings; not owned, none: nowhere.
    void setSnapMemory(CanvasSnapMemory *memory) { memory_ = memory; }
    [[nodiscard]] CanvasSnapMemory *snapMemory() const { return memory_; }

private:
    CanvasContext &canvas_;
    CanvasSnapFactory *factory_ = nullptr;
    CanvasSnapMemory *memory_ = nullptr;
    std::array<std::unique_ptr<CLVSnap>, kSnapObjectKindCount> objects_;
    bool pointMarksShown_ = false;
};

} // namespace velloran
