// What the canvas's clipboard commands take from the application beyond the system clipboard:
// the in-memory drawing pasteboard, where a drawing's settings travel to another window of the
// same run; the text-table separator of the path text copies; and the tab and paragraph palettes
// through which pasted tab stops and paragraph forms are applied.
//
// Implemented by the program (src/app/AppCanvasClipboard) over the application delegate and its
// menu, reached by the canvas through its command settings (CanvasCommandSettings); tests'
// doubles. A canvas without one copies and pastes no drawing settings and keeps the factory
// separator.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace velloran {

class CanvasContext;
class ParagraphPalette;
class TabPalette;

class CanvasClipboardServices {
public:
    virtual ~CanvasClipboardServices() = default;

    // --- the drawing pasteboard: data by kind key, for this run only ---
    [[nodiscard]] virtual std::optional<QByteArray> drawingPasteboardDataForKey(QStringView key) const = 0;
    // No data removes the key.
    virtual void drawingPasteboardSetData(std::optional<QByteArray> data, const QString &key) = 0;

    // --- the text-table separator: bits 1 comma, 2 tab, 4 space ---
    [[nodiscard]] virtual std::int32_t textTableSeparator() const = 0;
    // Stores it, records it in the application state and checks the separator menu's items.
    virtual void setAndUpdateTextTableSeparator(std::int32_t separator) = 0;

    // --- the palettes that apply pasted text forms; none: those pastes do nothing ---
    [[nodiscard]] virtual TabPalette *tabPanelController() const { return nullptr; }
    [[nodiscard]] virtual ParagraphPalette *paragraphPanelController() const { return nullptr; }
};

// The canvas's services, through its command settings; none without them.
[[nodiscard]] CanvasClipboardServices *canvasClipboardServices(CanvasContext &canvas);

} // namespace velloran
