// Carrying out a graphic's transfer rules (model/graphic/CLVTransfer.h) when it is pasted or
// dropped on a canvas.
//
// A graphic transfer (graphic scope on) changes the graphic before it goes in: sized against a
// box taken from the visible canvas or the whole drawing, placed at one of nine anchors of the
// reference rectangle, its out-of-scope attributes back to their plain defaults, turned into a
// PDF or bitmap picture, and wrapped in an interactive group, in that order. A PDF picture shows
// the graphic alone: the drawing's grids and page background are off while it is made.
//
// A properties-only transfer adds nothing: its attributes in scope go onto the selection (or the
// graphic under a drop) through the palettes that own them, so each change is the palette's own
// undoable edit, and the step is named "Transfer, <kinds>". The palettes live above the canvas:
// TransferPalettes (src/ui/window/) implements TransferPropertiesHost and WindowProgram in
// src/app/ProgramServices.cpp installs it; without it such transfers apply nothing.
//
// Rectangles are in canvas points. The canvas's viewport shows neither rulers nor margins of its
// own, so the visible rectangle needs no ruler correction.
#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVDocumentView;
class CLVGraphic;
class CLVTransfer;

// The reference rectangles: the visible part of the canvas; the whole canvas; the page the
// visible part shows (the drawing's rectangle for a drawing of one page).
[[nodiscard]] Rect screenReferenceTransfer(const CLVDocumentView &view);
[[nodiscard]] Rect docReferenceTransfer(const CLVDocumentView &view);
[[nodiscard]] Rect pageReferenceTransfer(const CLVDocumentView &view);
// The rectangle the transfer's reference option names; empty for a code outside the family.
[[nodiscard]] Rect applyBoundsWithDocument(const CLVTransfer &transfer, const CLVDocumentView &view);

// Scales a graphic that takes uniform scaling about its centre so that its larger side (the
// height on a tie) fits the box; nothing within 5 % of its size, or for sides of 0.001 or less.
void applySizeToGraphic(Size box, CLVGraphic &graphic);
// A graphic made at another drawing scale scaled (and mirrored where the axes differ) to the
// scale of the active layer; nothing without a travelling scale or within 5 %.
void applyScaleToGraphic(CLVGraphic &graphic, CLVDocument &document);
// The size option: a fraction of the screen or drawing rectangle, the drawing scale, or as drawn.
void applySizeInteractionTransferToGraphic(const CLVTransfer &transfer, CLVGraphic &graphic, const CLVDocumentView &view);
// Moves the graphic's hidden bounds to the anchor of the reference rectangle.
void applyPositionInteractionTransferToGraphic(const CLVTransfer &transfer, CLVGraphic &graphic, const CLVDocumentView &view);
// Every attribute whose scope is off and which the graphic takes goes back to a plain new one;
// hatch, annotation and dimension are kept, and so are the arrows of a graphic that measures.
void applyScopeTransferToGraphic(const CLVTransfer &transfer, CLVGraphic &graphic);
// Native: the graphic; PDF or TIF: a picture graphic of it over its visible bounds, or the
// graphic itself when none can be made.
[[nodiscard]] std::shared_ptr<CLVGraphic> applyFormatTransferWithGraphic(const CLVTransfer &transfer,
                                                                         const std::shared_ptr<CLVGraphic> &graphic,
                                                                         CLVDocumentView &view);
// The graphic in the interactive group the option names (none for Edit).
[[nodiscard]] std::shared_ptr<CLVGraphic> applyInteractionTransferWithGraphic(const CLVTransfer &transfer,
                                                                              const std::shared_ptr<CLVGraphic> &graphic,
                                                                              CLVDocumentView &view);
// The whole graphic transfer: size, then (with position) place, strip, convert and wrap; a PDF
// that would not fit the canvas is sized to 70 % of the drawing at its top-left corner. The
// graphic answered has no travelling scale. Without the graphic scope the graphic is answered
// unchanged.
[[nodiscard]] std::shared_ptr<CLVGraphic> applyTransferWithGraphic(const CLVTransfer &transfer,
                                                                   const std::shared_ptr<CLVGraphic> &graphic,
                                                                   CLVDocumentView &view, bool position);

// Whether the graphic carries a properties-only transfer.
[[nodiscard]] bool carriesPropertiesOnlyTransfer(const CLVGraphic &graphic);
// Each graphic whose transfer is active replaced by applyTransferWithGraphic's result; with
// clearTransfers, each graphic so obtained loses its transfer (a graphic wrapped in an interactive
// group keeps its own inside the group), and one whose rules are off keeps them. True when any
// transfer was active.
bool applyActiveTransfers(std::vector<std::shared_ptr<CLVGraphic>> &graphics, CLVDocumentView &view, bool position,
                          bool clearTransfers);

class TransferPropertiesHost {
public:
    virtual ~TransferPropertiesHost() = default;
    // The source's attributes in scope applied to the view's selection by their palettes (with
    // nothing selected, the palettes' defaults for new graphics), and the step named.
    virtual void applyTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &source) = 0;
};

// Through the canvas's host (CanvasServices::transferProperties); false without one.
bool applyTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &source);
// The same for the graphic under the point, which is selected for the transfer and stays selected
// beside the earlier selection; false with no graphic there or no host.
bool dropTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &source, Point point);
// The same for one graphic selected alone meanwhile: the earlier selection comes back whole
// afterwards (also when it was empty). False, with the selection untouched, without a host.
bool applyTransferToGraphicAlone(CLVDocumentView &view, const CLVGraphic &source, const std::shared_ptr<CLVGraphic> &target);

} // namespace velloran
