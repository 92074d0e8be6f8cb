/*
 * Runs a toolbar button that performs its last chosen command on a quick click and opens a menu of
 * commands when held or dragged. A left press starts a timed hold; the hold running out, a drag or
 * the release ends the press, with pressed_ and holdToken_ making sure that just one of them acts.
 * A command chosen from the menu is performed first and then, if the owning item observes choices,
 * copied onto the hidden face entry and recorded with the host. Until a face has been chosen, a
 * quick click opens the menu as well.
 */
#include "ui/toolbar/CLVToolbarPopdown.h"

#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/toolbar/CLVToolbarMenuItem.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/ToolbarHoldClock.h"
#include "ui/toolbar/ToolbarMenuEntry.h"
#include "ui/toolbar/ToolbarMenuPresenter.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace velloran {

namespace {

constexpr double kPopdownFaceScale = 0.65;
// The side at which a command's icon is rendered when it has no size of its own.
constexpr int kPopdownIconSide = 32;

// The pop-down arrow, in coordinates whose y grows upwards from the image's bottom.
void drawPopdownArrow(QPainter &painter, double imageHeight)
{
    // For an image 32 high the points lie at y 25.5, 30 and 25.5, a V pointing down near the
    // bottom edge. The x values are fixed and do not follow the image's width.
    QPainterPath arrow;
    arrow.moveTo(27.5, imageHeight - 6.5);
    arrow.lineTo(23.75, imageHeight - 2);
    arrow.lineTo(20, imageHeight - 6.5);
    const QPalette palette = QApplication::palette();
    // The wider stroke in the window colour goes first and forms a rim around the highlight
    // stroke, so the arrow stands out where it crosses the icon.
    for (const auto &[width, colour] : {std::pair{4.0, palette.color(QPalette::Window)},
                                        std::pair{2.0, palette.color(QPalette::Highlight)}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(arrow);
    }
}

} // namespace

// An icon 16 high drawn at 32 gives 0.65 × 2 = 1.3. Heights of 10 or less and 50 or more ignore
// the drawn height, which also keeps a zero height out of the division.
double popdownFaceScale(double iconHeight, double drawnHeight)
{
    if (iconHeight > 10 && iconHeight < 50)
        return kPopdownFaceScale * (drawnHeight / iconHeight);
    return kPopdownFaceScale;
}

CLVToolbarPopdown::CLVToolbarPopdown(CLVToolbarMenuItem *master, ToolbarChoiceHost *host, QWidget *parent)
    : QToolButton(parent), master_(master), host_(host), menu_(new QMenu(this))
{
    setAutoRaise(true);
    setPopupMode(QToolButton::DelayedPopup);
    // Entry 0 is the face; a pull-down menu never lists it.
    auto *face = new ToolbarMenuEntry(menu_);
    // The face must be the first entry added, since faceEntry finds it by position.
    face->setVisible(false);
    menu_->addAction(face);
}

CLVToolbarPopdown::~CLVToolbarPopdown()
{
    // Cancels a pending hold, so the clock is not left with a call for a button that is gone.
    endHold();
}

QImage CLVToolbarPopdown::imageOfIcon(const QIcon &icon)
{
    if (icon.isNull())
        return {};
    // The first listed size is used, whether or not the icon has larger ones.
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(kPopdownIconSide, kPopdownIconSide) : sizes.front();
    return icon.pixmap(size).toImage();
}

QString CLVToolbarPopdown::identifierForMenuItem(const QAction &entry)
{
    // The entry's data is read as a number; an entry without data gives "0".
    return QString::number(entry.data().toLongLong());
}

QImage CLVToolbarPopdown::buttonImageWithImage(const QImage &icon)
{
    if (icon.isNull())
        return {};
    // Same pixels and pixel ratio as the icon, so the painter works in logical units: 64 pixels at
    // ratio 2 are 32 high.
    QImage face(icon.size(), QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(icon.devicePixelRatio());
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double height = icon.height() / icon.devicePixelRatio();
    const double scale = popdownFaceScale(height, height);
    // The icon stands at the image's origin in y-up coordinates: its lower left corner.
    painter.save();
    // Moving the origin to the bottom edge makes the scaling shrink the icon towards the lower
    // left corner. A 32 by 32 icon ends up from x 0 to 20.8 and y 11.2 to 32. The restore below
    // comes before the arrow, which would otherwise be scaled too.
    painter.translate(0, height);
    painter.scale(scale, scale);
    painter.drawImage(QRectF(0, -height, icon.width() / icon.devicePixelRatio(), height), icon);
    painter.restore();
    drawPopdownArrow(painter, height);
    return face;
}

ToolbarMenuEntry *CLVToolbarPopdown::faceEntry() const
{
    const QList<QAction *> entries = menu_->actions();
    return entries.isEmpty() ? nullptr : static_cast<ToolbarMenuEntry *>(entries.front());
}

// Sets the hidden entry and the button alike, since the button draws its own icon.
void CLVToolbarPopdown::setFaceImageFromEntry(ToolbarMenuEntry &face, const QAction &command)
{
    const QImage image = buttonImageWithImage(imageOfIcon(command.icon()));
    face.setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    setIcon(face.icon());
}

// Gives the face the command's image, target, action and tag without telling the host, so a
// remembered choice can be restored without being recorded as a new one.
void CLVToolbarPopdown::setActionItem(const ToolbarMenuEntry &command)
{
    ToolbarMenuEntry *face = faceEntry();
    if (!face)
        return;
    setFaceImageFromEntry(*face, command);
    face->setCommand(command.target(), command.actionName(), command.tag());
}

void CLVToolbarPopdown::loadDisplayImageAndActionWithMenuItem(const ToolbarMenuEntry &entry)
{
    // The face changes before the host is told, so an item that reports its choice from the face
    // already gives the new one.
    setActionItem(entry);
    if (ToolbarChoiceHost *host = host_.get(); host && master_)
        host->recordSelectedIdentifierForToolbarItem({identifierForMenuItem(entry)}, *master_);
    update();
}

// From here on a quick click repeats this command instead of opening the menu.
void CLVToolbarPopdown::menuSentAction(const ToolbarMenuEntry &entry)
{
    loadDisplayImageAndActionWithMenuItem(entry);
    mainButtonDoubleClicked_ = false;
    faceChosen_ = true;
}

void CLVToolbarPopdown::openPopdownMenu()
{
    // The press is ended before the menu appears; otherwise the pending hold could open it a
    // second time, or a later release count as a quick click.
    endHold();
    pressed_ = false;
    setDown(false);
    // Below the button: its maximum-y edge in the button's own coordinates.
    const QPoint below = mapToGlobal(QPoint(0, height()));
    if (toolButtonStyle() == Qt::ToolButtonTextOnly) {
        // A toolbar of text shows each item's menu form: the commands by name. Its entries
        // perform themselves when triggered.
        QAction *menuForm = master_ ? master_->menuFormRepresentation() : nullptr;
        if (menuForm && menuForm->menu()) {
            if (QAction *chosen = toolbarMenuPresenterFor(host_.get()).presentMenu(*menuForm->menu(), *this, below))
                chosen->trigger();
            return;
        }
    }
    ToolbarMenuEntry *chosen = LiveObjects<ToolbarMenuEntry>::find(toolbarMenuPresenterFor(host_.get()).presentMenu(*menu_, *this, below));
    if (!chosen || chosen == faceEntry())
        return;
    // The command may destroy this button, so the guard is tested before any member is touched
    // again. Items that do not observe, such as the tool palette item, update the face themselves
    // while the command runs.
    QPointer<CLVToolbarPopdown> alive(this);
    chosen->performCommand(master_);
    if (alive && master_ && master_->observing())
        menuSentAction(*chosen);
}

// Cancels any earlier hold before scheduling the next, so one at most is pending, and drops the
// double click mark of the previous press.
void CLVToolbarPopdown::beginPress(int clickCount, const QPoint &position)
{
    mainButtonDoubleClicked_ = false;
    endHold();
    pressed_ = true;
    pressClickCount_ = clickCount;
    pressPosition_ = position;
    setDown(true);
    // The clock may call after the button is gone, hence the guarded pointer in the callback.
    QPointer<CLVToolbarPopdown> self(this);
    holdClock_ = &toolbarHoldClockFor(host_.get());
    holdToken_ = holdClock_->schedule(kToolbarHoldDelay, [self] {
        if (self) {
            // The scheduled call has now run, so its token is cleared before openPopdownMenu ends
            // the hold and would cancel it.
            self->holdToken_ = 0;
            if (self->pressed_)
                self->openPopdownMenu();
        }
    });
}

// A zero token means no hold is pending, so repeated calls do nothing.
void CLVToolbarPopdown::endHold()
{
    if (holdToken_ && holdClock_)
        holdClock_->cancel(holdToken_);
    holdToken_ = 0;
}

void CLVToolbarPopdown::quickClick()
{
    if (!faceChosen_) {
        openPopdownMenu();
        return;
    }
    // Marked before the command is performed, because trapToolFromToolbar reads it to decide
    // whether the tool is held. A double click performs the face twice, once per release, and the
    // second time carries the mark.
    if (pressClickCount_ > 1)
        mainButtonDoubleClicked_ = true;
    if (master_) {
        // The toolbar holding the button comes first, then the window's; without either the
        // command is still performed.
        CLVToolbar *toolbar = LiveObjects<CLVToolbar>::find(parentWidget());
        if (!toolbar && host_.get())
            toolbar = host_.get()->windowToolbar();
        if (toolbar)
            toolbar->setSelectedItemIdentifier(master_->itemIdentifier());
    }
    if (ToolbarMenuEntry *face = faceEntry())
        face->performCommand(master_);
}

void CLVToolbarPopdown::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QToolButton::mousePressEvent(event);
        return;
    }
    // With text only the menu opens at once on the press, so no hold is started and the release
    // brings no quick click.
    if (toolButtonStyle() == Qt::ToolButtonTextOnly) {
        event->accept();
        openPopdownMenu();
        return;
    }
    beginPress(1, event->position().toPoint());
    event->accept();
}

void CLVToolbarPopdown::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QToolButton::mouseDoubleClickEvent(event);
        return;
    }
    // Qt sends the second press of a double click as this event instead of a plain press, so the
    // count of 2 is set here.
    beginPress(2, event->position().toPoint());
    event->accept();
}

void CLVToolbarPopdown::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes: 3 to the right and 4 down count as 7. Opening the menu
    // clears pressed_, so further movement does not open it again.
    if (pressed_ && (event->position().toPoint() - pressPosition_).manhattanLength() > kDragOpensMenuDistance) {
        openPopdownMenu();
        event->accept();
        return;
    }
    QToolButton::mouseMoveEvent(event);
}

void CLVToolbarPopdown::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that already opened the menu has cleared pressed_, so its release goes to the base
    // class and performs nothing.
    if (event->button() != Qt::LeftButton || !pressed_) {
        QToolButton::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    endHold();
    setDown(false);
    event->accept();
    quickClick();
}

void CLVToolbarPopdown::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // The button is made without a toolbar and takes on the look of one when it is placed there.
    if (event->type() == QEvent::ParentChange)
        followToolbar();
}

// The style copied here also decides whether a press opens the menu at once. Unique connections
// keep a return to the same toolbar from connecting twice; a parent that is no toolbar leaves
// style and size as they are.
void CLVToolbarPopdown::followToolbar()
{
    auto *toolbar = qobject_cast<QToolBar *>(parentWidget());
    if (!toolbar)
        return;
    setToolButtonStyle(toolbar->toolButtonStyle());
    setIconSize(toolbar->iconSize());
    connect(toolbar, &QToolBar::toolButtonStyleChanged, this, &QToolButton::setToolButtonStyle, Qt::UniqueConnection);
    connect(toolbar, &QToolBar::iconSizeChanged, this, &QToolButton::setIconSize, Qt::UniqueConnection);
}

} // namespace velloran
