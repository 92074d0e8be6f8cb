// The clipboard item of a copy of graphics. The native copy, the single attributes and the text
// are set when the copy is made; the PDF, the picture (TIFF, and PNG beside it) and the icon
// images are promised:
// listed by formats() in their place and rendered from the item's own native copy, in the
// drawing of the canvas that made it, the first time a reader asks. Rendering from the native
// copy rather than the live graphics keeps what is pasted what was copied, whatever the user
// does to the drawing after the copy.
//
// A promise can only be kept while that drawing is open: the canvas keeps the items it still
// owes data to (CanvasPendingPasteboards) and has them render everything before the drawing
// closes and when the program quits; on X11 a clipboard manager then takes the data over.
#pragma once

#include "canvas/clipboard/CanvasClipboard.h"

#include <QHash>
#include <QMimeData>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace velloran {

class CanvasContext;

class CanvasCopyMimeData : public QMimeData {
public:
    // The picture's resolution and ground are those of the canvas's copy preferences at this
    // moment.
    explicit CanvasCopyMimeData(CanvasContext &canvas);

    // Writes the item of the graphics as the view's copy preferences say (CanvasCopyItem) and
    // lists its promises. Nothing is written without a drawing or when it cannot make its copy.
    void loadGraphics(const ClipboardGraphics &graphics);

    [[nodiscard]] QStringList formats() const override;
    [[nodiscard]] bool hasFormat(const QString &mimeType) const override;
    [[nodiscard]] const QStringList &promisedTypes() const { return promised_; }
    // Whether the promised kind has been rendered (tests, and the pending list).
    [[nodiscard]] bool promiseKept(const QString &mimeType) const { return rendered_.contains(mimeType); }
    // Renders every promise not yet kept; nothing once the canvas has gone.
    void providePendingData();
    // The canvas the graphics come from; none once it has gone.
    [[nodiscard]] const CanvasContext *sourceCanvas() const;

protected:
    [[nodiscard]] QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    // Renders the promised kind when it is not yet; empty data when it cannot be made.
    const QByteArray &keepPromise(const QString &mimeType) const;
    [[nodiscard]] QHash<QString, QByteArray> renderPromises(const QStringList &types) const;

    CanvasContext *canvas_;
    // The canvas's widget, which goes with it: whether the canvas is still there.
    QPointer<QWidget> alive_;
    QStringList promised_;
    double copyDPI_;
    bool opaque_;
    mutable QHash<QString, QByteArray> rendered_;
};

} // namespace velloran
