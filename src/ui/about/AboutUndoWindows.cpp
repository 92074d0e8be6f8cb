#include "ui/about/AboutUndoWindows.h"

#include "ui/about/CLVAbout.h"
#include "ui/about/CLVUndoPanel.h"

namespace velloran {

AboutUndoWindows::AboutUndoWindows(std::function<std::uint64_t()> launchCount)
{
    CLVAbout::setAboutInfoSource([launchCount = std::move(launchCount)] { return runningAboutInfo(launchCount); });
}

AboutUndoWindows::~AboutUndoWindows()
{
    CLVAbout::setAboutInfoSource({});
}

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
        CLVAbout::sharedPanelController().loadAboutInfo();
}

void AboutUndoWindows::showAboutWindow()
{
    CLVAbout &about = CLVAbout::sharedPanelController();
    about.loadAboutInfo();
    about.show();
    about.raise();
}

} // namespace velloran
