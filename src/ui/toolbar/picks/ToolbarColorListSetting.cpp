#include "ui/toolbar/picks/ToolbarColorListSetting.h"

#include "model/colorlists/CLVColorList.h"

namespace velloran {

namespace {

class RunToolbarColorListSetting : public ToolbarColorListSettingHost {
public:
    [[nodiscard]] QString toolbarColorList() const override { return name_; }
    void setToolbarColorList(const QString &name) override { name_ = name; }

private:
    QString name_ = QString::fromLatin1(kDefaultToolbarColorListName);
};

RunToolbarColorListSetting &runToolbarColorListSetting()
{
    static auto *setting = new RunToolbarColorListSetting;
    return *setting;
}

ToolbarColorListSettingHost *installedColorListSettingHost = nullptr;

ToolbarColorListSettingHost &colorListSettingHost()
{
    return installedColorListSettingHost ? *installedColorListSettingHost : runToolbarColorListSetting();
}

} // namespace

void setToolbarColorListSettingHost(ToolbarColorListSettingHost *host)
{
    installedColorListSettingHost = host;
}

ToolbarColorListSettingHost *installedToolbarColorListSettingHost()
{
    return installedColorListSettingHost;
}

QString toolbarColorListSetting()
{
    return colorListSettingHost().toolbarColorList();
}

void storeToolbarColorListSetting(const QString &name)
{
    colorListSettingHost().setToolbarColorList(name);
}

} // namespace velloran
