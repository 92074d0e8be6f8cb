// The open library palettes as the transfer palette sees them: a window that can become key, a
// title for the target pop-up, the graphics of the selected elements and the mark that the library
// changed. The palette room cannot reach the library palettes' classes (they include the tool
// palettes), so the window program hands over an implementation over its open library palettes
// (src/app/AppTransferLibraries.h) with CLVTransferPalette::setTransferLibraryTargets. Without one
// the palette knows no library and follows the drawing windows only. Main thread only.
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace velloran {

class CLVGraphic;

// What a library palette's presentation has selected, as the transfer palette reads it.
struct TransferLibrarySelection {
    // Whether any element is selected.
    bool any = false;
    // The name of the first selected element; none when it has no name.
    std::optional<QString> firstName;
    // The first selected element's stored graphic when it is a graphic element (a creation tool
    // or a collection has none).
    std::shared_ptr<CLVGraphic> firstGraphic;
    // The stored graphics of every selected graphic element, in the library's order.
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
};

class TransferLibraryTarget {
public:
    virtual ~TransferLibraryTarget() = default;
    // The palette's window; none before it is made.
    [[nodiscard]] virtual QWidget *libraryWindow() const = 0;
    // The window's title, which names the palette in the target pop-up.
    [[nodiscard]] virtual QString libraryTitle() const = 0;
    // Whether the palette takes attributes dragged onto it (its item is enabled by it).
    [[nodiscard]] virtual bool libraryAcceptsPropertyDrag() const = 0;
    [[nodiscard]] virtual TransferLibrarySelection librarySelection() const = 0;
    // Graphics of the library were given new rules: the library is marked changed (so that its
    // autosave and closing keep them) and the palette resyncs later.
    virtual void libraryElementsChanged() = 0;
};

class TransferLibraryTargets {
public:
    virtual ~TransferLibraryTargets() = default;
    // Front first. A target stays the same object for as long as its palette is open.
    [[nodiscard]] virtual std::vector<TransferLibraryTarget *> openLibraryTargets() const = 0;
    // The notification the library views post when their selection changes (on the default
    // centre), which the palette resyncs at.
    [[nodiscard]] virtual QString selectionChangedNotificationName() const = 0;
};

} // namespace velloran
