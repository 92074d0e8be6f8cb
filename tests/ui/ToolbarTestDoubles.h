// Doubles for the toolbar tests: a window's record of pop-down choices, an icon theme that paints
// named icons in a colour of its own, a hold clock advanced by hand and a menu presenter that
// chooses for the user. The theme and the clock install themselves for their lifetime; the
// presenter is handed to the host's services.
#pragma once

#include "canvas/context/CanvasContext.h"
#include "support/FakeUserInterfaceTheme.h"
#include "ui/WindowServices.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/panels/toolbar/ToolbarImages.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/ToolbarHoldClock.h"
#include "ui/toolbar/ToolbarMenuPresenter.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace velloran::test {

class RecordingChoiceHost : public ToolbarChoiceHost {
public:
    QStringList initialSelectedToolBarIdentifiersForToolBarItem(const QString &identifier) override
    {
        return remembered.value(identifier);
    }
    void recordSelectedIdentifierForToolbarItem(const QStringList &selection, const CLVToolbarItem &item) override
    {
        recorded.push_back({item.itemIdentifier(), selection});
        remembered.insert(item.itemIdentifier(), selection);
    }
    CLVToolbar *windowToolbar() const override { return toolbar; }
    CanvasContext *canvas() const override { return view ? &canvasContextOf(*view) : nullptr; }
    const WindowServices *windowServices() const override { return &services; }

    QHash<QString, QStringList> remembered;
    std::vector<std::pair<QString, QStringList>> recorded;
    CLVToolbar *toolbar = nullptr;
    CLVDocumentView *view = nullptr;
    // What the items of this host use, as a window's would.
    WindowServices services;
};

// A theme that paints every icon it knows as a 32-point square of one colour; hand it to what
// shows the icons (handle()).
class PaintedIconTheme : public FakeUserInterfaceTheme {
public:
    explicit PaintedIconTheme(QColor colour) : colour_(colour) {}

    std::optional<QIcon> toolbarIconNamed(QStringView name, int toolButtonState) const override
    {
        asked.push_back({name.toString(), toolButtonState});
        if (missing.contains(name.toString()))
            return std::nullopt;
        QPixmap pixmap(32, 32);
        pixmap.fill(colour_);
        return QIcon(pixmap);
    }
    void setColour(QColor colour) { colour_ = colour; }

    QStringList missing;
    mutable std::vector<std::pair<QString, int>> asked;

private:
    QColor colour_;
};

// The colour at the centre of an item's image; invalid without one.
inline QColor toolbarImageColour(const QIcon &icon)
{
    if (icon.isNull())
        return {};
    const QImage image = icon.pixmap(32, 32).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class ManualHoldClock : public ToolbarHoldClock {
public:
    // Handed to the items through their host's services (WindowServices::toolbarHoldClock).
    ManualHoldClock() = default;
    ManualHoldClock(const ManualHoldClock &) = delete;
    ManualHoldClock &operator=(const ManualHoldClock &) = delete;

    std::uint64_t schedule(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        waits_[++last_] = {now_ + delay, std::move(fire)};
        return last_;
    }
    void cancel(std::uint64_t token) override { waits_.erase(token); }
    // Moves the time on, firing the waits that fall due, in order.
    void advance(std::chrono::milliseconds step)
    {
        now_ += step;
        for (auto wait = waits_.begin(); wait != waits_.end();) {
            if (wait->second.first > now_) {
                ++wait;
                continue;
            }
            std::function<void()> fire = std::move(wait->second.second);
            waits_.erase(wait);
            fire();
            wait = waits_.begin();
        }
    }

private:
    std::chrono::milliseconds now_{0};
    std::uint64_t last_ = 0;
    std::map<std::uint64_t, std::pair<std::chrono::milliseconds, std::function<void()>>> waits_;
};

// Records each menu it is asked to show and answers the entry the test picks from it; handed to
// the items through their host's services (WindowServices::toolbarMenus).
class ChoosingMenuPresenter : public ToolbarMenuPresenter {
public:
    ChoosingMenuPresenter() = default;
    ChoosingMenuPresenter(const ChoosingMenuPresenter &) = delete;
    ChoosingMenuPresenter &operator=(const ChoosingMenuPresenter &) = delete;

    QAction *presentMenu(QMenu &menu, QWidget &button, const QPoint &globalPosition) override
    {
        ++shown;
        lastPosition = globalPosition;
        lastButton = &button;
        return choose ? choose(menu) : nullptr;
    }

    std::function<QAction *(QMenu &)> choose;
    int shown = 0;
    QPoint lastPosition;
    QWidget *lastButton = nullptr;
};

} // namespace velloran::test
