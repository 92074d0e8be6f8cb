// The program's side of the canvas's clipboard services: the application delegate's drawing
// pasteboard and text-table separator (checked in the separator menu, when the program has
// its menu), and the tab and paragraph palettes that pasted forms are applied through, each in
// the form the delegate has in use. Owned by the canvas services (AppCanvasServices) for the
// program's life.
//
// Also the delegate's side of the settings for new text that those palettes change: flow around
// graphics, the on-canvas tab markers and the application states that keep them.
#pragma once

#include "canvas/clipboard/TextFormPalettes.h"
#include "canvas/commands/CanvasClipboardServices.h"
#include "ui/palettes/paragraph/TextFormAppSettings.h"
#include "ui/palettes/paragraph/TextFormPaletteForms.h"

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
    mutable TabPaletteForms tabs_;
    mutable ParagraphPaletteForms paragraphs_;
};

class AppTextFormSettings final : public TextFormAppSettings {
public:
    explicit AppTextFormSettings(CLVAppDelegate &delegate) : delegate_(delegate) {}

    [[nodiscard]] bool flowAround() const override;
    void setFlowAround(bool flag) override;
    [[nodiscard]] bool tabsOnScreen() const override;
    void setTabsOnScreen(bool flag) override;
    [[nodiscard]] std::optional<QString> appStateString(const QString &key) const override;
    void recordAppStateString(const std::optional<QString> &value, const QString &key) override;

private:
    CLVAppDelegate &delegate_;
};

} // namespace velloran
