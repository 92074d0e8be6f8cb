// The role of a view that brushes are dragged out of (the brushes palette's use-brush rows): its
// drag offers the brushes ("com.calvorn.dragndrop.brush") beside a copy of their paths as graphics,
// for a drawing to take. A view that takes drops and keeps brushes as brushes (a library) asks the
// drag's source for the role and, when it answers, takes the brushes rather than the paths.
#pragma once

class QObject;

namespace velloran {

class BrushDragSource {
public:
    // Whether the drag this view runs now carries brushes to be kept as brushes.
    [[nodiscard]] virtual bool dragCarriesBrushes() const = 0;

protected:
    ~BrushDragSource() = default;
};

// The role of a drag's source; none for a source that does not take it (or none at all).
[[nodiscard]] const BrushDragSource *brushDragSourceOf(const QObject *source);

} // namespace velloran
