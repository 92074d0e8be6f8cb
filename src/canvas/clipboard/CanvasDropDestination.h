// The canvas as drag destination: the one handler the drawing window installs on its canvas.
// The first kind of the canvas's order (CanvasAcceptedType.h) that a drag offers decides.
//
// Whether a drag is taken, as it moves:
// - a colour only over a graphic; a drag whose source allows no copy only over a graphic;
// - a dimension's settings only over a graphic that measures with a dimension;
// - a brush only over a graphic that takes one (a path);
// - files only when at least one of them exists and reads (a drawing, or a picture whose
//   header a reader recognises); addresses that are no local files never, since nothing is
//   fetched from the network;
// - graphics dragged out of this very canvas never (the view refuses drags from its own window);
// - one graphic whose transfer rules carry properties only, only over a graphic;
// - a library's arrange tool only where it can act (ArrangeToolDrops.h); any other graphics
//   copy without graphics only over a graphic;
// - everything else anywhere.
//
// What a drop does, each as one undo step:
// - copied layers become new layers; graphics from another drawing land where they were let go;
// - a pattern, hatch, colour, dimension or brush over a graphic selects that graphic alone and
//   is applied by its palette (CanvasAttributeDrops.h): "Drop Pattern", "Drop Hatch", the fill
//   colour's own step, "Drop Dimension", "Drop Brush"; brush data of another shape is refused
//   (BrushPasteboardData.h);
// - files go in at the drop point, cascading ("Drop File"): drawings at once, pictures once a
//   worker has read and decoded them, so that a large picture never holds the drop up;
// - text goes into the text area (or text-taking graphic) under the drop, else into a new
//   150 x 200 text area at the drop point sized to the text ("Drop Text");
// - a Bezier path becomes a path graphic at the drop point (on the grid when the drawing snaps);
//   whole drawings add their graphics;
// - any other picture goes in at the drop point ("Drop Image"), unless the image drop target
//   (CanvasImageDropTarget.h) took it, a chosen version at a chosen share of the visible canvas.
// - a PDF's pages go in from the drop point on the page tiles, a typeset equation's PDF as one
//   equation picture centred there ("Paste").
// Data that does not read inserts nothing and registers no step.
#pragma once

#include "canvas/clipboard/CanvasDropHandler.h"
#include "canvas/droptarget/CanvasImageDropTarget.h"

#include <QByteArray>
#include <QStringList>

namespace velloran {

class CLVDocumentView;

class CanvasDropDestination : public CanvasDropHandler {
public:
    explicit CanvasDropDestination(CLVDocumentView &view) : view_(view), imageDropTarget_(view, *this) {}

    [[nodiscard]] CanvasImageDropTarget &imageDropTarget() { return imageDropTarget_; }

    [[nodiscard]] Qt::DropAction dragOperation(const QMimeData &data, Point point, Qt::DropActions possible) override;
    bool performDrop(const QMimeData &data, Point point, Qt::DropAction action) override;

private:
    [[nodiscard]] bool anyDroppedFileReads(const QMimeData &data);
    // What a dragged graphics copy holds, read once per drag.
    enum class DraggedCopy { Graphics, PropertiesOnly, ArrangeTool, Nothing };
    [[nodiscard]] DraggedCopy draggedCopy(const QMimeData &data, const QString &format);

    CLVDocumentView &view_;
    // The files last checked and whether any of them reads.
    QStringList checkedFiles_;
    bool checkedFilesRead_ = false;
    CanvasImageDropTarget imageDropTarget_;
    // The graphics data last checked, what it holds and the arrange tool's button tag.
    QByteArray checkedCopy_;
    DraggedCopy checkedCopyKind_ = DraggedCopy::Nothing;
    int checkedToolTag_ = 0;
};

} // namespace velloran
