#include "ui/panels/CLVColorWell.h"

#include "platform/GraphicsContextColor.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace velloran {

namespace {

// The swatch's inset from the button's edge, in pixels.
constexpr int kColorWellInset = 4;
// The ring of the well whose colour dialog is open, inside the button's edge.
constexpr double kColorWellRingWidth = 2;

// The well whose dialog is open: opening another closes it, so only one well is active at a time.
QPointer<CLVColorWell> &activeColorWellOfApplication()
{
    static QPointer<CLVColorWell> well;
    return well;
}

} // namespace

CLVColorWell::CLVColorWell(QWidget *parent)
    : QToolButton(parent)
{
    setMinimumSize(36, 22);
    connect(this, &QToolButton::clicked, this, [this] { openColorDialog(); });
}

CLVColorWell::~CLVColorWell()
{
    delete dialog_.data();
}

void CLVColorWell::setColor(const std::optional<Color> &color)
{
    color_ = color;
    if (dialog_ && color_)
        dialog_->setCurrentColor(toQColor(graphicsColorFromColor(*color_)));
    update();
}

bool CLVColorWell::isActive() const
{
    return dialog_ && dialog_->isVisible();
}

void CLVColorWell::deactivate()
{
    if (dialog_)
        dialog_->reject();
}

void CLVColorWell::openColorDialog()
{
    if (!isEnabled())
        return;
    if (!dialog_) {
        dialog_ = new QColorDialog;
        dialog_->setOption(QColorDialog::ShowAlphaChannel);
        dialog_->setOption(QColorDialog::DontUseNativeDialog);
        connect(dialog_, &QDialog::finished, this, [this] { update(); });
        connect(dialog_, &QColorDialog::colorSelected, this, [this](const QColor &picked) {
            const GraphicsColor color = fromQColor(picked);
            const Color chosen = Color::srgb(color.red, color.green, color.blue, color.alpha);
            color_ = chosen;
            update();
            if (pickHandler_)
                pickHandler_(chosen);
        });
    }
    if (color_)
        dialog_->setCurrentColor(toQColor(graphicsColorFromColor(*color_)));
    QPointer<CLVColorWell> &active = activeColorWellOfApplication();
    if (active && active != this)
        active->deactivate();
    active = this;
    // Not modal, so that the user can pick another well or work in the drawing meanwhile.
    dialog_->show();
    update();
}

QColor CLVColorWell::activeRingColor() const
{
    return palette().color(hostPanelIsKey_ ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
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

void CLVColorWell::changeEvent(QEvent *event)
{

    // A disabled well gives up its dialog.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        deactivate();
    QToolButton::changeEvent(event);
}

void CLVColorWell::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    if (color_) {
        const QRect swatch = rect().adjusted(kColorWellInset, kColorWellInset, -kColorWellInset, -kColorWellInset);
        QColor shown = toQColor(graphicsColorFromColor(*color_));
        if (!isEnabled())
            shown.setAlphaF(shown.alphaF() * 0.4f);
        painter.fillRect(swatch, shown);
    }
    if (isActive()) {
        painter.setPen(QPen(activeRingColor(), kColorWellRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

QString colorWellDescription(const Color &color)
{
    QStringList parts;
    for (int i = 0; i < color.componentCount(); ++i)
        parts.append(QString::number(color.components[std::size_t(i)], 'f', 3));
    return QStringLiteral("%1 (%2)").arg(parts.join(QLatin1Char(' ')), QString::number(color.alpha, 'f', 3));
}

} // namespace velloran
