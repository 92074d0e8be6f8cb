/*
 * Draws the window-shade strip and turns clicks and menu choices into height changes of the
 * palette. The palette holds the height and the current divider slot; this view moves the height,
 * then records the slot that belongs to it, or kDividerSlotNotFound for a height that is not a
 * preset. The picture runs the other way: it is worked out from the palette's height and shown
 * again when the window resizes or its activation changes, or when the pointer enters or leaves
 * the icon in an inactive window.
 */
#include "ui/panels/CLVRollupView.h"

#include "foundation/LocalizedStrings.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/CLVWindowController.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace velloran {

namespace {

// The bar's top for each length, as a fraction of the icon's height from its top.
constexpr std::array<double, 3> kRollupBarTops{0.08, 0.35, 0.62};

QPixmap drawRollupLength(CLVRollupView::Length length, bool grey)
{
    QPixmap pixmap(CLVRollupView::kIconWidth, CLVRollupView::kIconHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor frame = grey ? QColor(175, 175, 175) : QColor(90, 90, 95);
    const QColor bar = grey ? QColor(200, 200, 200) : QColor(60, 120, 210);
    painter.setPen(frame);
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size, so a
    // height of 69 ends on the last of the 70 rows.
    painter.drawRect(QRect(1, 0, CLVRollupView::kIconWidth - 3, CLVRollupView::kIconHeight - 1));
    // The zone marks, at the borders.
    for (int border : {CLVRollupView::kMinBorder, CLVRollupView::kMidBorder, CLVRollupView::kMaxBorder})
        painter.drawLine(2, CLVRollupView::kIconHeight - border, CLVRollupView::kIconWidth - 3,
                         CLVRollupView::kIconHeight - border);
    // Cut to whole pixels: with a height of 70 the bar starts at 5, 24 or 43 and is 62, 43 or 24
    // high, ending at the same row each time.
    const int top = int(kRollupBarTops[std::size_t(length)] * CLVRollupView::kIconHeight);
    painter.fillRect(QRect(4, top, CLVRollupView::kIconWidth - 8, CLVRollupView::kIconHeight - top - 3), bar);
    return pixmap;
}

} // namespace

CLVRollupView::CLVRollupView(CLVPanel &panel, QWidget *window)
    : QLabel(window)
    , panel_(panel)
{
    setFixedSize(kIconWidth, kIconHeight);
    setToolTip(rollupToolTip());
    // A starting picture only; syncRollupImage() replaces it once it finds that the height or
    // activation calls for another.
    showLength(Length::Long, true);
    placeInWindow();
    raise();
    show();
    window->installEventFilter(this);
}

QString CLVRollupView::rollupToolTip()
{
    return clvLocalizedString(
        QStringLiteral("Window shade\nclick to shorten\nthree preset levels\n or CMD click along right margin."));
}

QPixmap CLVRollupView::lengthPixmap(Length length, bool grey)
{
    // Drawn once, on first use. The three coloured pictures come first, in the order of Length,
    // then the three grey ones, so grey Medium is 1 + 3 = 4.
    static const std::array<QPixmap, 6> pixmaps{
        drawRollupLength(Length::Long, false), drawRollupLength(Length::Medium, false),
        drawRollupLength(Length::Short, false), drawRollupLength(Length::Long, true),
        drawRollupLength(Length::Medium, true), drawRollupLength(Length::Short, true)};
    return pixmaps[std::size_t(length) + (grey ? 3 : 0)];
}

CLVRollupView::Length CLVRollupView::rollupLength() const
{
    // A height exactly at a level belongs to the shorter picture. With levels of 300 and 150, 301
    // is Long, 300 is Medium and 150 is Short.
    const double height = panel_.panelHeight();
    if (height > panel_.shortenHeight())
        return Length::Long;
    if (height > panel_.rollupHeight())
        return Length::Medium;
    return Length::Short;
}

void CLVRollupView::showLength(Length length, bool grey)
{
    // Both values are kept with the picture, as syncRollupImage() compares them to decide whether
    // to change it.
    shownLength_ = length;
    shownGrey_ = grey;
    setPixmap(lengthPixmap(length, grey));
}

void CLVRollupView::placeInWindow()
{
    // Flush with the right edge: a window 240 wide puts the 12-wide icon at x 228.
    if (QWidget *window = parentWidget())
        move(window->width() - width(), 0);
}

void CLVRollupView::syncRollupImage()
{
    // The pointer wins over the other two conditions: an icon under it is coloured even in an
    // inactive window or a held palette.
    const bool grey = (!window()->isActiveWindow() || panel_.hijacked()) && !pointerInside_;
    const Length length = rollupLength();
    if (length != shownLength_ || grey != shownGrey_)
        showLength(length, grey);
}

// The borders themselves belong to the zone below: 54 and up furls, 45 to 53 rolls up, 36 to 44
// shortens, and 35 or less is below the zones. windowY matters only there, for a click with Ctrl
// held.
void CLVRollupView::clickAtHeight(int heightAboveBottom, bool controlHeld, int windowY)
{
    // A palette held by the settings window keeps its full height there.
    if (panel_.hijacked())
        return;
    // A palette with one form: the form-switch zone furls as the zone below it does.
    if (heightAboveBottom > kMinBorder) {
        panel_.rollupToMinHeight();
        // The slot is what changeForm() later reads to give the other form its height, so each
        // move of the height must be followed by a matching slot.
        panel_.setCurrentDividerSlot(panel_.dividerSlot(CLVWindowController::Divider::Furl));
    } else if (heightAboveBottom > kMidBorder) {
        panel_.rollupToMidHeight();
        panel_.setCurrentDividerSlot(panel_.dividerSlot(CLVWindowController::Divider::Rollup));
    } else if (heightAboveBottom > kMaxBorder) {
        panel_.rollupToMaxHeight();
        panel_.setCurrentDividerSlot(panel_.dividerSlot(CLVWindowController::Divider::Shorten));
    } else {
        if (controlHeld)
            panel_.rollupWithHitPoint(windowY);
        panel_.setCurrentDividerSlot(kDividerSlotNotFound);
    }
}

void CLVRollupView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Mouse positions count down from the top and the zones up from the bottom: y 20 on the
    // 70-high icon is 50, the roll-up zone. The last argument is the same point in window
    // coordinates. On macOS, Qt reports the Command key as ControlModifier.
    clickAtHeight(height() - point.y(), event->modifiers() & Qt::ControlModifier,
                  mapTo(window(), point).y());
}

QMenu *CLVRollupView::rollupMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    struct RollupMenuRow {
        const char *title;
        bool checked;
        void (CLVPanel::*move)();
        CLVWindowController::Divider divider;
        // Set for Unfurl, which has no slot of its own; the divider in that row is then never
        // read.
        bool clearsSlot;
    };
    const RollupMenuRow rows[] = {
        {"Furl", panel_.isFurled(), &CLVPanel::setToMinHeight, CLVWindowController::Divider::Furl, false},
        {"Roll Up", panel_.isRolledUp(), &CLVPanel::setToMidHeight, CLVWindowController::Divider::Rollup, false},
        {"Shorten", panel_.isShortened(), &CLVPanel::setToMaxHeight, CLVWindowController::Divider::Shorten, false},
        {"Unfurl", panel_.isUnfurled(), &CLVPanel::setToFullHeight, CLVWindowController::Divider::Furl, true},
    };
    for (const RollupMenuRow &row : rows) {
        QAction *action = menu->addAction(clvLocalizedString(QString::fromLatin1(row.title)));
        action->setCheckable(true);
        action->setChecked(row.checked);
        CLVPanel *panel = &panel_;
        // The row is captured by value because the array is gone by the time an entry is chosen.
        // With this icon as the context, the connection ends when the icon is destroyed.
        connect(action, &QAction::triggered, this, [panel, row] {
            (panel->*row.move)();
            panel->setCurrentDividerSlot(row.clearsSlot ? kDividerSlotNotFound : panel->dividerSlot(row.divider));
        });
    }
    if (panel_.hasMultipleForms()) {
        // The palette's other form, opened in its place.
        menu->addSeparator();
        const QString other = CLVPanel::nameWithPanelForm(panel_.otherController().panelForm());
        CLVPanel *panel = &panel_;
        connect(menu->addAction(clvLocalizedString(other)), &QAction::triggered, this, [panel] { panel->changeForm(); });
    }
    if (!panel_.controlSets().empty())
        panel_.appendControlSetMenu(*menu);
    return menu;
}

void CLVRollupView::contextMenuEvent(QContextMenuEvent *event)
{
    // An ignored event passes on to the parent widget, so a held palette's icon opens no menu of
    // its own.
    if (panel_.hijacked()) {
        event->ignore();
        return;
    }
    QMenu *menu = rollupMenu(this);
    // popup() returns at once, so the menu has to outlive this call. Without the attribute each
    // menu opened would stay in memory until the icon is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CLVRollupView::enterEvent(QEnterEvent *event)
{
    pointerInside_ = true;
    if (!window()->isActiveWindow())
        showLength(rollupLength(), false);
    QLabel::enterEvent(event);
}

void CLVRollupView::leaveEvent(QEvent *event)
{
    pointerInside_ = false;
    // Leaving an active window's icon needs no change here, since its colour there doesn't depend
    // on the pointer.
    if (!window()->isActiveWindow())
        showLength(rollupLength(), true);
    QLabel::leaveEvent(event);
}

bool CLVRollupView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            // A new width moves the corner, and a new height may mean another level, so both are
            // brought up to date.
            placeInWindow();
            syncRollupImage();
        } else if (event->type() == QEvent::WindowActivate) {
            syncRollupImage();
        } else if (event->type() == QEvent::WindowDeactivate) {
            showLength(rollupLength(), true);
        } else if (event->type() == QEvent::MouseButtonPress) {
            // A Ctrl-click along the window's right margin rolls the palette up to the click.
            auto *press = static_cast<QMouseEvent *>(event);
            const QPoint point = press->position().toPoint();
            // In a window 240 wide the margin is x 230 and beyond. Presses on the icon itself go
            // to mousePressEvent() instead.
            if (press->button() == Qt::LeftButton && (press->modifiers() & Qt::ControlModifier) && !panel_.hijacked()
                && point.x() >= parentWidget()->width() - kRollupControlWidth) {
                panel_.rollupWithHitPoint(point.y());
                panel_.setCurrentDividerSlot(kDividerSlotNotFound);
                // Consumes the press, so the window doesn't handle it as well.
                return true;
            }
        }
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace velloran
