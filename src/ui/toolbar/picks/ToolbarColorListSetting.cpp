/*
 * Picks the colour list setting to use: the one the window's services carry, or else a single
 * in-memory one shared by every caller without such a setting, which starts at the default name.
 */
#include "ui/toolbar/picks/ToolbarColorListSetting.h"

#include "model/colorlists/CLVColorList.h"
#include "ui/WindowServices.h"
#include "ui/toolbar/ToolbarChoiceHost.h"

namespace velloran {

namespace {

class RunToolbarColorListSetting : public ToolbarColorListSettingHost {
public:
    [[nodiscard]] QString toolbarColorList() const override { return name_; }
    void setToolbarColorList(const QString &name) override { name_ = name; }

private:
    QString name_ = QString::fromLatin1(kDefaultToolbarColorListName);
};

} // namespace

ToolbarColorListSettingHost &toolbarColorListSettingOf(const WindowServices *services)
{
    // Never deleted, so a reference to it stays valid even while statics are destroyed at exit.
    static auto *run = new RunToolbarColorListSetting;
    return services && services->toolbarColorList ? *services->toolbarColorList : *run;
}

ToolbarColorListSettingHost &toolbarColorListSettingFor(const ToolbarChoiceHost *host)
{
    return toolbarColorListSettingOf(host ? host->windowServices() : nullptr);
}

} // namespace velloran
