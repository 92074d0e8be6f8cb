// What the drawing windows ask of the application, answered from the delegate's settings: the
// master record of toolbar choices ("ToolbarButtonPairs.Calvorn", which a new window starts from
// and every choice in a window updates), the tabbing setting and the base font; and the colour
// list of the toolbar's picks ("ToolbarColorList.Calvorn"). Both settings are recorded in the
// application state as they change, so they outlast the run.
//
// Main thread only. The shell must outlive the windows made with it.
#pragma once

#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/window/WindowShell.h"

namespace velloran {

class CLVAppDelegate;
class CLVAppDocController;

// The toolbar colour list kept in the delegate's settings.
class AppToolbarColorListSetting final : public ToolbarColorListSettingHost {
public:
    explicit AppToolbarColorListSetting(CLVAppDelegate &delegate) : delegate_(delegate) {}

    [[nodiscard]] QString toolbarColorList() const override;
    void setToolbarColorList(const QString &name) override;

private:
    CLVAppDelegate &delegate_;
};

class AppWindowShell final : public DocumentWindowShell {
public:
    AppWindowShell(CLVAppDelegate &delegate, const CLVAppDocController &documents);

    [[nodiscard]] int windowTabbingMode() const override;
    [[nodiscard]] PlistArray masterToolbarButtonPairs() const override;
    [[nodiscard]] std::optional<QStringList> selectedToolBarIdentifiersForToolBarItem(const QString &identifier) const override;
    void recordSelectedIdentifierForMasterToolBarButton(const QStringList &selection, const QString &buttonID) override;
    [[nodiscard]] QString appBaseFontName() const override;

    // The setting the windows' services hand the toolbar's picks.
    [[nodiscard]] AppToolbarColorListSetting &toolbarColorListSetting() { return colorList_; }

private:
    CLVAppDelegate &delegate_;
    const CLVAppDocController &documents_;
    AppToolbarColorListSetting colorList_;
};

} // namespace velloran
