// Makes the cursors that the model names by kind (model/hosts/CursorKind.h) from the bundle's
// images. The one place in the program that loads cursor images.
//
// A cursor holds a pixmap, which must not outlive the QGuiApplication: the owner (the
// application shell, or a test) makes the loader after the application object and destroys it
// before, so nothing is kept in a function static. Main thread only.
#pragma once

#include "model/hosts/CursorKind.h"

#include <QCursor>
#include <QPoint>
#include <QString>

#include <map>
#include <optional>

namespace velloran {

class Bundle;

// The image resource of a kind and the point of the image that is the hot spot.
struct CursorImage {
    const char *imageName;
    int hotSpot;
};
[[nodiscard]] CursorImage cursorImage(CursorKind kind);

// A cursor made from the bundle's image of that name, looked for in the "cursors" folder and
// then at the top of the resources; none while the image is missing or unreadable.
[[nodiscard]] std::optional<QCursor> cursorFromImageNamed(const Bundle &bundle, const QString &imageName,
                                                          QPoint hotSpot);

class CursorLoader {
public:
    // Reads the images of the bundle, which must outlive the loader.
    explicit CursorLoader(const Bundle &bundle) : bundle_(bundle) {}
    CursorLoader(const CursorLoader &) = delete;
    CursorLoader &operator=(const CursorLoader &) = delete;

    // The cursor of the kind, made once from "imageName.png" and kept; none while the image is
    // missing or unreadable (the next call looks again).
    [[nodiscard]] std::optional<QCursor> cursor(CursorKind kind);

private:
    const Bundle &bundle_;
    std::map<CursorKind, QCursor> cursors_;
};

// The cursor over the drawers' resize edges, made once at launch from the bundle's
// "CLVEdgeResizeCursor" image with its hot spot at the image's centre and kept while its owner
// (the application shell) lives; the owner goes before the application object.
class EdgeResizeCursor {
public:
    explicit EdgeResizeCursor(const Bundle &bundle);
    ~EdgeResizeCursor();
    EdgeResizeCursor(const EdgeResizeCursor &) = delete;
    EdgeResizeCursor &operator=(const EdgeResizeCursor &) = delete;
    [[nodiscard]] const std::optional<QCursor> &cursor() const { return cursor_; }

private:
    std::optional<QCursor> cursor_;
};

// The program's edge-resize cursor while one is made; none before launch, in the converter and
// when the image is missing (the resize edges then keep the arrow).
[[nodiscard]] const QCursor *edgeResizeCursor();

} // namespace velloran
