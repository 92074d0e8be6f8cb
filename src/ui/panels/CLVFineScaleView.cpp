/*
 * Paints the icon from cached pixmaps and turns clicks and menu choices into changes of the
 * panel's fine scale. The scale itself stays in the panel; the view remembers only which picture
 * it shows and whether the pointer is inside. A change goes to the scale first, then the palette
 * states are recorded, and then the panel is asked to refresh the view. Window resizing and
 * activation arrive through an event filter on the parent, pointer movement through the view's own
 * events, and these only swap the picture or move the icon.
 */
#include "ui/panels/CLVFineScaleView.h"

#include "foundation/CLVAngleFormat.h"
#include "foundation/LocalizedStrings.h"
#include "platform/NotificationCenter.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// Ticks stand at every second pixel from 2 to 12; those at multiples of 4 are three pixels high,
// the others two, as x = 4 runs from y 12 to 10 and x = 2 from 12 to 11.
QPixmap drawFineScaleUnits(int pictureUnits, bool locked, bool light)
{
    QPixmap pixmap(CLVFineScaleView::kIconWidth, CLVFineScaleView::kIconHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink = light ? QColor(165, 165, 170) : QColor(45, 70, 140);
    painter.setPen(ink);
    painter.drawRect(QRect(0, 0, CLVFineScaleView::kIconWidth - 1, CLVFineScaleView::kIconHeight - 1));
    // The ruler's ticks along the bottom, then the units' letter above them.
    for (int x = 2; x < CLVFineScaleView::kIconWidth - 1; x += 2)
        painter.drawLine(x, CLVFineScaleView::kIconHeight - 2, x, CLVFineScaleView::kIconHeight - (x % 4 ? 3 : 4));
    QFont font = painter.font();
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    const char *letter = pictureUnits == kUnitsInches ? "i" : pictureUnits == kUnitsMillimeters ? "m" : "p";
    painter.drawText(QRect(1, 0, locked ? 7 : CLVFineScaleView::kIconWidth - 2, 10), Qt::AlignCenter,
                     QString::fromLatin1(letter));
    if (locked) {
        // A small padlock in the upper right.
        const QColor lockInk = light ? QColor(190, 150, 150) : QColor(180, 40, 40);
        painter.fillRect(QRect(8, 5, 5, 4), lockInk);
        painter.setPen(lockInk);
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half circle, the
        // shackle.
        painter.drawArc(QRect(9, 2, 3, 5), 0, 180 * 16);
    }
    return pixmap;
}

// Packs the three choices into an index from 0 to 11: locked millimetres in light ink give 1 * 4 +
// 1 + 2 = 7. The largest, 2 * 4 + 3, is the last slot of the cache of 12.
std::size_t fineScalePictureSlot(int pictureUnits, bool locked, bool light)
{
    const std::size_t units = pictureUnits == kUnitsInches ? 0 : pictureUnits == kUnitsMillimeters ? 1 : 2;
    return units * 4 + (locked ? 1 : 0) + (light ? 2 : 0);
}

// The precision submenu: 0 to 5, each titled with a space before the number, the current one
// checked (none when it lies outside).
QMenu *fineScalePrecisionSubmenu(QMenu *parent, const QString &title, std::int64_t precision,
                                 const std::function<void(std::int64_t)> &choose)
{
    QMenu *submenu = parent->addMenu(title);
    for (std::int64_t i = 0; i < CLVFineScale::kMaxPrecision; ++i) {
        QAction *action = submenu->addAction(QStringLiteral(" %1").arg(i));
        action->setCheckable(true);
        action->setChecked(i == precision);
        // The handler is copied into the connection because the reference is gone by the time an
        // entry is chosen. Marking the current entry above does not run it, as triggered follows
        // only activation.
        QObject::connect(action, &QAction::triggered, parent, [choose, i] { choose(i); });
    }
    return submenu;
}

} // namespace

// Needs a window, which becomes the parent and is watched for events. The view registers with the
// panel before its first drawing.
CLVFineScaleView::CLVFineScaleView(CLVPanel &panel, QWidget *window)
    : QLabel(window)
    , panel_(panel)
{
    setFixedSize(kIconWidth, kIconHeight);
    panel_.setFineScaleView(this);
    invalidate();
    placeInWindow();
    raise();
    QLabel::show();
    window->installEventFilter(this);
}

CLVFineScaleView::~CLVFineScaleView()
{
    // Another view may have taken the role meanwhile; its registration must stay.
    if (panel_.fineScaleView() == this)
        panel_.setFineScaleView(nullptr);
}

int CLVFineScaleView::pictureUnits(int unitsIndex)
{
    return unitsIndex == kUnitsInches || unitsIndex == kUnitsMillimeters ? unitsIndex : kUnitsPoints;
}

QPixmap CLVFineScaleView::unitsPixmap(int pictureUnits, bool locked, bool light)
{
    // All twelve are drawn at the first call and then shared by every view. QPixmap needs a
    // running application, so they cannot be made at static start-up.
    static const std::array<QPixmap, 12> pixmaps = [] {
        std::array<QPixmap, 12> made;
        for (int units : {kUnitsInches, kUnitsMillimeters, kUnitsPoints}) {
            for (bool lockedPicture : {false, true}) {
                for (bool lightPicture : {false, true})
                    made[fineScalePictureSlot(units, lockedPicture, lightPicture)] =
                        drawFineScaleUnits(units, lockedPicture, lightPicture);
            }
        }
        return made;
    }();
    return pixmaps[fineScalePictureSlot(CLVFineScaleView::pictureUnits(pictureUnits), locked, light)];
}

QString CLVFineScaleView::toolTipWithUnits(const CLVUnits &units)
{
    const QString title = clvLocalizedString(QStringLiteral("Panel fine scale units"));
    const QString click = clvLocalizedString(QStringLiteral("click to change"));
    const QString menu = clvLocalizedString(QStringLiteral("control click for menu"));
    const int index = units.units();
    // The multi-argument form of arg fills all places in one pass, so a percent sign in a
    // translated text is left alone.
    if (index == kUnitsInches || index == kUnitsMillimeters || index == kUnitsPoints)
        return QStringLiteral("%1: %2\n%3\n%4").arg(title, CLVUnits::unitAbreviationFromIndex(index, true), click, menu);
    return QStringLiteral("%1\n%2\n%3").arg(title, click, menu);
}

void CLVFineScaleView::showPicture(bool light)
{
    const CLVFineScale &scale = panel_.fineScale();
    const int index = scale.unitsFineScale().units();
    const int units = pictureUnits(index);
    // Units outside the three show the unlocked point picture whatever the lock.
    const bool locked = units == index && scale.lockedFineScale();
    // shownUnits_ starts at 0, which is no picture's index, so the first call gets through.
    if (units == shownUnits_ && locked == shownLocked_ && light == shownLight_ && !pixmap().isNull())
        return;
    shownUnits_ = units;
    shownLocked_ = locked;
    shownLight_ = light;
    setPixmap(unitsPixmap(units, locked, light));
}

// The tool tip is renewed here and not in showPicture, so a change of units must end in this
// method to be named correctly.
void CLVFineScaleView::invalidate()
{
    showPicture(!window()->isActiveWindow() && !pointerInside_);
    setToolTip(toolTipWithUnits(panel_.fineScale().unitsFineScale()));
    update();
}

void CLVFineScaleView::placeInWindow()
{
    if (QWidget *window = parentWidget())
        setGeometry(panel_.fineScaleViewFrameWithImage(size(), window->width()));
}

// Units that are not in the allowed list are not found: nothing changes, is recorded or posted,
// and only the refresh at the end runs.
void CLVFineScaleView::click()
{
    if (panel_.hijacked())
        return;
    CLVFineScale &scale = panel_.fineScale();
    const std::vector<CLVUnits> &allowed = CLVFineScale::allowedUnitsFineScale();
    const auto found = std::find_if(allowed.begin(), allowed.end(), [&scale](const CLVUnits &units) {
        return units.units() == scale.unitsFineScale().units();
    });
    if (found != allowed.end()) {
        const auto next = std::next(found) == allowed.end() ? allowed.begin() : std::next(found);
        scale.changeUnitsFineScale(CLVUnits::unitsFromIndex(next->units()));
        CLVPanel::recordPanelStates();
        // Posted after the scale has changed, so observers that read it see the new units.
        // finishMenuChange posts nothing itself.
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kFineScaleChangeNotification),
                                                                 &panel_);
    }
    panel_.invalidateFineScaleView();
}

void CLVFineScaleView::finishMenuChange()
{
    CLVPanel::recordPanelStates();
    panel_.invalidateFineScaleView();
}

// Sections appear only for the kinds of number the palette uses, while the lock entry is there in
// any case. The handlers fetch the scale from the panel when chosen, as the menu stays open after
// this method has returned.
QMenu *CLVFineScaleView::fineScaleMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    CLVFineScale &scale = panel_.fineScale();
    if (scale.precisionUsed()) {
        for (const CLVUnits &units : CLVFineScale::allowedUnitsFineScale()) {
            QAction *action = menu->addAction(CLVUnits::unitNameFromIndex(units.units(), true));
            action->setCheckable(true);
            action->setChecked(units.units() == scale.unitsFineScale().units());
            // The entry is turned back into units by its title, so the lookup must take the same
            // flag as unitNameFromIndex above.
            const QString title = action->text();
            connect(action, &QAction::triggered, this, [this, title] {
                panel_.fineScale().changeUnitsFineScale(
                    CLVUnits::unitsFromIndex(CLVUnits::unitsIndexFromString(title, true)));
                finishMenuChange();
            });
        }
        fineScalePrecisionSubmenu(menu,
                                  clvLocalizedString(QStringLiteral("Fine Precision (%1)")).arg(scale.precisionFineScale()),
                                  scale.precisionFineScale(), [this](std::int64_t precision) {
                                      CLVFineScale &changed = panel_.fineScale();
                                      changed.setPrecisionFineScale(precision);
                                      // Only the length precision goes into the global history
                                      // here; the percent and angle handlers have no such step.
                                      changed.recordGlobalPrecisionHistory();
                                      finishMenuChange();
                                  });
    }
    if (scale.percentUsed()) {
        menu->addSeparator();
        fineScalePrecisionSubmenu(menu,
                                  clvLocalizedString(QStringLiteral("Percent Precision (%1)")).arg(scale.precisionPercent()),
                                  scale.precisionPercent(), [this](std::int64_t precision) {
                                      panel_.fineScale().setPrecisionPercent(precision);
                                      finishMenuChange();
                                  });
    }
    if (scale.angleUsed()) {
        menu->addSeparator();
        for (const QString &name : CLVAngleFormat::angleFormNames()) {
            QAction *action = menu->addAction(name);
            action->setCheckable(true);
            action->setChecked(CLVAngleFormat::angleFormWithName(name, true) == scale.angleFormat().angleForm());
            connect(action, &QAction::triggered, this, [this, name] {
                panel_.fineScale().angleFormat().changeAngleForm(CLVAngleFormat::angleFormWithName(name, true));
                finishMenuChange();
            });
        }
        const std::int64_t anglePrecision = scale.angleFormat().precisionAngle();
        fineScalePrecisionSubmenu(menu, clvLocalizedString(QStringLiteral("Angle Precision (%1)")).arg(anglePrecision),
                                  anglePrecision, [this](std::int64_t precision) {
                                      panel_.fineScale().angleFormat().setPrecisionAngle(precision);
                                      finishMenuChange();
                                  });
    }
    menu->addSeparator();
    QAction *locked = menu->addAction(clvLocalizedString(QStringLiteral("Locked")));
    locked->setCheckable(true);
    locked->setChecked(scale.lockedFineScale());
    connect(locked, &QAction::triggered, this, [this] {
        CLVFineScale &changed = panel_.fineScale();
        // Flips the state the scale has now, not the one the menu was built with.
        changed.setLockedFineScale(!changed.lockedFineScale());
        finishMenuChange();
    });
    return menu;
}

void CLVFineScaleView::mousePressEvent(QMouseEvent *event)
{
    // A Ctrl-click opens the menu, as the tool tip says; a plain click steps the units and never
    // reaches the window below.
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ControlModifier)) {
        click();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        QMenu *menu = fineScaleMenu(this);
        // popup returns at once, so the menu must live on the heap and delete itself; otherwise
        // each opening would leave one more child on the view.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPosition().toPoint());
        return;
    }
    QLabel::mousePressEvent(event);
}

void CLVFineScaleView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = fineScaleMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CLVFineScaleView::enterEvent(QEnterEvent *event)
{
    // The flag is set even while the window is active, since a later deactivation reads it to
    // choose between dark and light.
    pointerInside_ = true;
    if (!window()->isActiveWindow())
        showPicture(false);
    QLabel::enterEvent(event);
}

void CLVFineScaleView::leaveEvent(QEvent *event)
{
    pointerInside_ = false;
    if (!window()->isActiveWindow())
        showPicture(true);
    QLabel::leaveEvent(event);
}

// The window's events are only observed: the base result is returned, so the window still gets
// them.
bool CLVFineScaleView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            placeInWindow();
        else if (event->type() == QEvent::WindowActivate)
            showPicture(false);
        else if (event->type() == QEvent::WindowDeactivate)
            showPicture(!pointerInside_);
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace velloran
