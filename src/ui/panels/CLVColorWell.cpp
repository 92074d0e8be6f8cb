// The colour well's state: activation, the link to the colour panel and the colour itself.
#include "ui/panels/CLVColorWell.h"

#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/SharedColorPanel.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace velloran {

namespace {

// Every well alive, palettes' and windows' alike, shown or hidden: the one-active rule asks them
// all.
std::vector<CLVColorWell *> &liveColorWells()
{
    static std::vector<CLVColorWell *> wells;
    return wells;
}

} // namespace

CLVColorWell::CLVColorWell(QWidget *parent, DragRunner dragRunner)
    : QToolButton(parent), dragRunner_(std::move(dragRunner))
{
    setMinimumSize(36, 22);
    setAcceptDrops(true);
    liveColorWells().push_back(this);
    connect(this, &QToolButton::clicked, this, [this] { activate(!isActive()); });
}

CLVColorWell::~CLVColorWell()
{
    std::erase(liveColorWells(), this);
}

CLVColorWell *CLVColorWell::colorPanelTarget()
{
    for (CLVColorWell *well : liveColorWells()) {
        if (well->holdsPanel_)
            return well;
    }
    return nullptr;
}

void CLVColorWell::setColor(const std::optional<Color> &color)
{
    color_ = color;
    if (active_ && !passingToPanel_)
        passColorToPanel();
    update();
}

void CLVColorWell::passColorToPanel()
{
    if (!color_)
        return;
    passingToPanel_ = true;
    // The panel shows the well's colour in its own space and sends nothing back.
    sharedColorPanel().showColor(*color_);
    passingToPanel_ = false;
}

void CLVColorWell::activate(bool flag)
{
    if (flag && isEnabled()) {
        // Every other well lets go of the panel, a hidden palette's too.
        for (CLVColorWell *well : std::vector<CLVColorWell *>(liveColorWells())) {
            if (well != this)
                well->activate(false);
        }
        active_ = true;
        holdsPanel_ = true;
        update();
        orderFrontColorPanel();
        if (!passingToPanel_)
            passColorToPanel();
        return;
    }
    if (!active_)
        return;
    active_ = false;
    holdsPanel_ = false;
    update();
}

void CLVColorWell::takeColorFrom(const QColor &chosen)
{
    const GraphicsColor picked = fromQColor(chosen);
    takeColor(Color::srgb(picked.red, picked.green, picked.blue, picked.alpha));
}

void CLVColorWell::takeColor(const Color &color)
{
    if (!active_)
        return;
    if (passingToPanel_) {
        color_ = color;
        update();
        return;
    }
    setColor(color);
    if (pickHandler_)
        pickHandler_(color);
}

CLVColorPanel *CLVColorWell::colorPanel() const
{
    return active_ ? existingColorPanel() : nullptr;
}

bool CLVColorWell::event(QEvent *event)
{
    // The palette window became or stopped being the key window: redraw in its colours.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        hostPanelIsKey_ = event->type() == QEvent::WindowActivate;
        update();
    }
    return QToolButton::event(event);
}

void CLVColorWell::hostPanelBecameKey()
{
    hostPanelIsKey_ = true;
    update();
}

void CLVColorWell::hostPanelResignedKey()
{
    hostPanelIsKey_ = false;
    update();
}

void CLVColorWell::changeEvent(QEvent *event)
{
    // A disabled well is no longer active; the panel's changes are ignored from then on.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && active_) {
        active_ = false;
        update();
    }
    QToolButton::changeEvent(event);
}

QString colorWellDescription(const Color &color)
{
    QStringList parts;
    for (int i = 0; i < color.componentCount(); ++i)
        parts.append(QString::number(color.components[std::size_t(i)], 'f', 3));
    return QStringLiteral("%1 (%2)").arg(parts.join(QLatin1Char(' ')), QString::number(color.alpha, 'f', 3));
}

} // namespace velloran
