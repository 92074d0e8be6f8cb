// The program's side of the canvas's clipboard services: the application delegate's drawing
// pasteboard and text-table separator (checked in the separator menu, when the program has
// its menu), and the tab and paragraph palettes that pasted forms are applied through.
// Owned by the canvas services (AppCanvasServices) for the program's life.
#pragma once

#include "canvas/clipboard/TextFormPalettes.h"
#include "canvas/commands/CanvasClipboardServices.h"

namespace velloran {

class CLVAppDelegate;
class MainMenu;

class AppCanvasClipboard final : public CanvasClipboardServices {
public:
    // The menu may be none (a program without its menu): no check marks to update.
    AppCanvasClipboard(CLVAppDelegate &delegate, const MainMenu *menu);

    [[nodiscard]] std::optional<QByteArray> drawingPasteboardDataForKey(QStringView key) const override;
    void drawingPasteboardSetData(std::optional<QByteArray> data, const QString &key) override;
    [[nodiscard]] std::int32_t textTableSeparator() const override;
    void setAndUpdateTextTableSeparator(std::int32_t separator) override;
    [[nodiscard]] TabPalette *tabPanelController() const override { return &tabs_; }
    [[nodiscard]] ParagraphPalette *paragraphPanelController() const override { return &paragraphs_; }

private:
    CLVAppDelegate &delegate_;
    const MainMenu *menu_;
    mutable SelectionTabPalette tabs_;
    mutable SelectionParagraphPalette paragraphs_;
};

} // namespace velloran
