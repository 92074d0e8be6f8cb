// The settings sheets that the settings window's toolbar opens: theme, cursor, trackpad and text
// bubbles (the automation sheet is the window's own). The window asks for a sheet through
// SettingsWindowSheets, which the program installs (AppPreferenceSheets in src/app/); the sheets
// reach back to the window through SettingsWindowHost, which the window implements.
//
// Each sheet is a window-modal dialog on the settings window (QDialog::open), made the first time
// it is asked for and kept. Before any of these sheets opens, the window gives a borrowed palette
// back to its own window.
#pragma once

#include <cstdint>

class QWidget;

namespace velloran {

enum class SettingsSheet : std::uint8_t {
    Theme,
    Cursor,
    Trackpad,
    TextBubbles,
};

// Implemented by the settings window (SettingsWindow).
class SettingsWindowHost {
public:
    virtual ~SettingsWindowHost() = default;
    // The window the sheets sit on.
    [[nodiscard]] virtual QWidget *settingsWindow() = 0;
    // A theme was applied: the toolbar's icons are drawn again from it.
    virtual void refreshDefaultButtons() = 0;
};

// Implemented by the program's sheets (AppPreferenceSheets); tests use doubles.
class SettingsWindowSheets {
public:
    virtual ~SettingsWindowSheets() = default;
    // Whether this build has the sheet: the button of a sheet it lacks shows disabled.
    [[nodiscard]] virtual bool hasSettingsSheet(SettingsSheet sheet) const = 0;
    // Opens the sheet window-modal on host.settingsWindow(); nothing for a sheet it lacks.
    virtual void openSettingsSheet(SettingsSheet sheet, SettingsWindowHost &host) = 0;
};

} // namespace velloran
