// The application's toolbar colour list setting: the name of the colour list that the toolbar's
// colour, gradient, pattern and texture picks read ("Velloran" unless the user chose another).
// The application installs a host that keeps it with its other settings; until then the setting
// lives for the run only.
#pragma once

#include <QString>

namespace velloran {

class ToolbarColorListSettingHost {
public:
    virtual ~ToolbarColorListSettingHost() = default;
    [[nodiscard]] virtual QString toolbarColorList() const = 0;
    virtual void setToolbarColorList(const QString &name) = 0;
};

// The caller keeps the host alive while it is installed; none restores the run's own setting.
void setToolbarColorListSettingHost(ToolbarColorListSettingHost *host);
[[nodiscard]] ToolbarColorListSettingHost *installedToolbarColorListSettingHost();
[[nodiscard]] QString toolbarColorListSetting();
void storeToolbarColorListSetting(const QString &name);

} // namespace velloran
