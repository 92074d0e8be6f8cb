// The canvas's side of the image drop target: it watches the drags over the canvas's viewport,
// opens the overlay (CLVDropTargetView) when a picture is dragged in, feeds it the pointer and
// the keys held, closes it when the drag leaves, and at the drop inserts the version the user
// chose, scaled to the chosen share of the visible canvas and centred in it ("Drop Image"). A
// drop the overlay does not take goes on as the ordinary drop of its kind.
//
// What opens the overlay: a drag whose first kind the canvas takes is no copy of graphics or
// layers, colour, pattern, hatch, text, path or drawing; of its files, drawings and RTF files
// forbid it, a GIF shows its size (and gets no versions), pictures up to 499,999 bytes are read
// at once and must decode, larger files open it by their extension (PDF, TIFF, JPEG, PNG, BMP,
// HEIC) and are read on the overlay's worker. Addresses of files elsewhere are never fetched:
// a drag without files offers its own picture data instead. The viewport must be more than 200
// points each way.
#pragma once

#include "canvas/droptarget/CLVDropTargetView.h"

#include <QObject>
#include <QPointer>

class QDropEvent;
class QMimeData;

namespace velloran {

class CLVDocumentView;
class CanvasDropHandler;

// Files up to this size are read when the drag enters.
inline constexpr qint64 kDropTargetReadAtEntryBytes = 499999;

class CanvasImageDropTarget : public QObject {
public:
    // Watches the view's viewport; the handler says whether the canvas takes a drag at all.
    CanvasImageDropTarget(CLVDocumentView &view, CanvasDropHandler &drops);
    ~CanvasImageDropTarget() override;

    // The overlay of the drag under way; none outside a drag or when none opened.
    [[nodiscard]] CLVDropTargetView *overlay() const { return overlay_.data(); }
    // Inserts the chosen version; false, nothing changed, when there is none to insert (no
    // active overlay, no version wider than 15 pixels, the JPEG asked for missing) or the user
    // cancelled a large picture.
    bool insertResampledImage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openOverlay(const QDropEvent &event);
    void closeOverlay();
    // What the drag offers, or none when it forbids the overlay.
    [[nodiscard]] std::optional<DropTargetImageInput> examineDrag(const QMimeData &data) const;

    CLVDocumentView &view_;
    CanvasDropHandler &drops_;
    // The canvas may go before its window's parts: what is watched is checked, not assumed.
    QPointer<QWidget> viewport_;
    QPointer<CLVDropTargetView> overlay_;
};

} // namespace velloran
