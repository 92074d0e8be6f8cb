// The toolbar colour list setting: the name of the colour list that the toolbar's colour,
// gradient, pattern and texture picks read ("Velloran" unless the user chose another). A window's
// services hand its items the program's setting, kept with its other settings
// (WindowServices::toolbarColorList); an item without one reads a setting that lives for the run
// only.
#pragma once

#include <QString>

namespace velloran {

class ToolbarChoiceHost;
struct WindowServices;

class ToolbarColorListSettingHost {
public:
    virtual ~ToolbarColorListSettingHost() = default;
    [[nodiscard]] virtual QString toolbarColorList() const = 0;
    virtual void setToolbarColorList(const QString &name) = 0;
};

// The setting a window's toolbar items and menus read and store: its services', else the run's own.
[[nodiscard]] ToolbarColorListSettingHost &toolbarColorListSettingOf(const WindowServices *services);
// The setting of the window of the item's host.
[[nodiscard]] ToolbarColorListSettingHost &toolbarColorListSettingFor(const ToolbarChoiceHost *host);

} // namespace velloran
