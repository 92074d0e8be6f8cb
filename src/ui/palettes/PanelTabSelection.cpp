/*
 * Keeps a palette's chosen page in step with its tab view, before and after the view exists. The
 * connection captures this object, so it must live as long as the receiver does.
 */
#include "ui/palettes/PanelTabSelection.h"

#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace velloran {

void PanelTabSelection::attach(QTabWidget &tabs, QObject &receiver, std::function<void()> changed)
{
    tabs_ = &tabs;
    QObject::connect(&tabs, &QTabWidget::currentChanged, &receiver, [this, changed = std::move(changed)](int tab) {
        kept_ = std::uint64_t(std::max(tab, 0));
        if (changed)
            changed();
    });
}

void PanelTabSelection::showKept()
{
    if (!tabs_)
        return;
    {
        // With signals blocked the attached handler does not run, so the kept page is read back
        // from the view below.
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(int(kept_.value_or(0)));
    }
    kept_ = std::uint64_t(tabs_->currentIndex());
}

void PanelTabSelection::select(std::uint64_t tab)
{
    if (tab > lastTab_) {
        kept_ = 0;
        return;
    }
    kept_ = tab;
    if (tabs_)
        tabs_->setCurrentIndex(int(tab));
}

std::uint64_t PanelTabSelection::selected() const
{
    if (tabs_)
        return std::uint64_t(std::max(tabs_->currentIndex(), 0));
    return kept_.value_or(0);
}

} // namespace velloran
