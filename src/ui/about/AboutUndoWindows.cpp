/*
 * Makes the undo panel on first use and keeps it for later shows, while the about window is
 * reached through the shared accessors of its class.
 */
#include "ui/about/AboutUndoWindows.h"

#include "ui/about/CLVAbout.h"
#include "ui/about/CLVUndoPanel.h"

namespace velloran {

AboutUndoWindows::AboutUndoWindows(MainWindows &windows, std::function<std::uint64_t()> launchCount,
                                   CLVUndoPanel::UndoManagerSource undoSource)
    : windows_(windows), launchCount_(std::move(launchCount)), undoSource_(std::move(undoSource))
{
}

AboutUndoWindows::~AboutUndoWindows()
{
    // The panel was made without a parent widget, so nothing else owns it; deleting a null pointer
    // does nothing.
    delete undoPanel_.data();
}

bool AboutUndoWindows::undoPanelVisible() const
{
    return undoPanel_ && undoPanel_->isVisible();
}

void AboutUndoWindows::showUndoPanel()
{
    if (!undoPanel_)
        undoPanel_ = new CLVUndoPanel(windows_, nullptr, undoSource_);
    undoPanel_->show();
    undoPanel_->raise();
}

void AboutUndoWindows::closeUndoPanel()
{
    if (undoPanelVisible())
        undoPanel_->close();
}

bool AboutUndoWindows::aboutWindowVisible() const
{
    return CLVAbout::sharedPanelVisible();
}

void AboutUndoWindows::loadAboutInfo()
{
    // Tested first because sharedPanelController would create the window merely to fill it.
    if (CLVAbout::sharedPanelVisible())
        CLVAbout::sharedPanelController().loadAboutInfo(runningAboutInfo(launchCount_));
}

void AboutUndoWindows::showAboutWindow()
{
    CLVAbout &about = CLVAbout::sharedPanelController();
    // Filled before it shows, so old counts never appear.
    about.loadAboutInfo(runningAboutInfo(launchCount_));
    about.show();
    about.raise();
}

} // namespace velloran
