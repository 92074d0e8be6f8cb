#include "ui/about/AboutUndoWindows.h"

#include "ui/about/CLVAbout.h"
#include "ui/about/CLVUndoPanel.h"

namespace velloran {

AboutUndoWindows::AboutUndoWindows(std::function<std::uint64_t()> launchCount) : launchCount_(std::move(launchCount)) {}

bool AboutUndoWindows::undoPanelVisible() const
{
    return CLVUndoPanel::sharedPanelVisible();
}

void AboutUndoWindows::showUndoPanel()
{
    CLVUndoPanel &panel = CLVUndoPanel::sharedPanelController();
    panel.show();
    panel.raise();
}

void AboutUndoWindows::closeUndoPanel()
{
    if (CLVUndoPanel::sharedPanelVisible())
        CLVUndoPanel::sharedPanelController().close();
}

bool AboutUndoWindows::aboutWindowVisible() const
{
    return CLVAbout::sharedPanelVisible();
}

void AboutUndoWindows::loadAboutInfo()
{
    if (CLVAbout::sharedPanelVisible())
        CLVAbout::sharedPanelController().loadAboutInfo(runningAboutInfo(launchCount_));
}

void AboutUndoWindows::showAboutWindow()
{
    CLVAbout &about = CLVAbout::sharedPanelController();
    about.loadAboutInfo(runningAboutInfo(launchCount_));
    about.show();
    about.raise();
}

} // namespace velloran
