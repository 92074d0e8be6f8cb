/*
 * Builds the row of controls for a selected path, fills them from the focus graphic and passes
 * each click on as a named canvas command. The constructor makes the pop-ups, separators and lock
 * title; setController then builds the menus, and buildAttributeGroupViews makes the segmented
 * controls and places everything in the row. After that, syncAttributesView is the one way state
 * reaches the controls: clicks send commands and, where needed, ask for a sync. Controls are held
 * in guarded pointers and the segmented ones may not exist yet, so loops over them go through
 * popupButtons and segmentedControls, which leave out the null ones.
 */
#include "ui/attributebar/CLVBezierAttributeView.h"

#include "attributes/CLVLock.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/DocViewFlags.h"
#include "canvas/menus/CanvasMenuState.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/PathRole.h"
#include "platform/NotificationCenter.h"
#include "ui/WidgetTheme.h"
#include "ui/attributebar/AttributeBarColors.h"
#include "ui/attributebar/AttributeBarCommands.h"
#include "ui/attributebar/CLVImageAttributeView.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedCellKinds.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/WindowCommands.h"
#include "ui/context/WindowContext.h"
#include "ui/panels/CLVFineScaleView.h"
#include "ui/panels/CLVPanel.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace velloran {

namespace {

// The pop-ups' sizes: wide enough for their longest titles in the bar's font.
constexpr QSize kStrokePopupSize{78, 20};
constexpr QSize kLineWeightPopupSize{62, 20};
constexpr QSize kConvertPopupSize{78, 20};
constexpr QSize kOrientPopupSize{70, 20};
constexpr QSize kSnapPopupSize{62, 20};
constexpr QSize kSpaceBarSize{1, 18};

// The thin upright line that opens a group of controls.
class AttributeSpaceBar final : public QWidget {
public:
    explicit AttributeSpaceBar(QWidget *parent) : QWidget(parent) { resize(kSpaceBarSize); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), attributeNamedColor(widgetTheme(this), "CLV_Separator_Color"));
    }
};

// The parent owns the button; the fixed size is set here, before the row places it.
CLVPopupButton *makePopup(QWidget *parent, QSize size, bool pullsDown)
{
    auto *button = new CLVPopupButton(parent, pullsDown);
    button->resize(size);
    return button;
}

} // namespace

CLVBezierAttributeView::CLVBezierAttributeView(QWidget *parent) : CLVAttributeView(parent)
{
    // What a layout file would hold: the pop-ups, the separators and the lock's label.
    strokeButton_ = makePopup(this, kStrokePopupSize, false);
    // This size is shared through the header, because the dimension view shows the same arrow menu
    // in a pop-up of its own.
    arrowButton_ = makePopup(this, kArrowPopupSize, false);
    lineWeightButton_ = makePopup(this, kLineWeightPopupSize, false);
    convertButton_ = makePopup(this, kConvertPopupSize, true);
    orientButton_ = makePopup(this, kOrientPopupSize, true);
    snapButton_ = makePopup(this, kSnapPopupSize, true);
    for (QPointer<QWidget> *bar : {&sendSpaceBar_, &flipSpaceBar_, &convertSpaceBar_, &snapSpaceBar_, &lockSpaceBar_})
        *bar = new AttributeSpaceBar(this);
    lockTitle_ = new QLabel(clvLocalizedString(QStringLiteral("Lock")), this);
    QFont small = lockTitle_->font();
    small.setPointSizeF(10);
    lockTitle_->setFont(small);
    // Comes after the font change, so that the label's size is measured in the 10-point font.
    lockTitle_->adjustSize();

    // These three menus are refreshed each time they open, since what they offer depends on the
    // focus graphic or canvas at that moment.
    convertButton_->setWillPopUp([this] { convertMenuPoppingUp(); });
    orientButton_->setWillPopUp([this] { orientMenuPoppingUp(); });
    snapButton_->setWillPopUp([this] { snapMenuPoppingUp(); });
    // The lambdas call virtual methods when the menu is used, not now, so a derived view's own
    // snap handling is the one that runs.
    snapButton_->setItemChosen([this](QAction &item) { snapAVBezierAction(item); });
}

CLVBezierAttributeView::~CLVBezierAttributeView()
{
    // The fine-scale observer holds this view's pointer and must be gone before the view is.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    // Deactivated controls have left the view, so they go here rather than with it.
    for (CLVSegmentedControl *control : segmentedControls()) {
        // The list is a separate vector, so deleting the controls does not disturb the loop.
        control->cleanAndDeactivate();
        delete control;
    }
}

std::vector<CLVPopupButton *> CLVBezierAttributeView::popupButtons() const
{
    std::vector<CLVPopupButton *> buttons;
    for (CLVPopupButton *button : {strokeButton_.data(), arrowButton_.data(), lineWeightButton_.data(),
                                   convertButton_.data(), orientButton_.data(), snapButton_.data()}) {
        if (button)
            buttons.push_back(button);
    }
    return buttons;
}

std::vector<CLVSegmentedControl *> CLVBezierAttributeView::segmentedControls() const
{
    std::vector<CLVSegmentedControl *> controls;
    for (CLVSegmentedControl *control : {lockControl_.data(), interactionControl_.data(), sendControl_.data(),
                                         smoothControl_.data(), flipControl_.data()}) {
        if (control)
            controls.push_back(control);
    }
    return controls;
}

void CLVBezierAttributeView::toggleMorePanel(CLVPanel &panel, QAction &item, const QString &closeTitle)
{
    if (panel.isPanelVisible()) {
        // The title is set for the state the palette is about to be in: closing it makes the item
        // offer to show it again. The close title arrives as an untranslated key and is looked up
        // here.
        item.setText(clvLocalizedString(QStringLiteral("Show More...")));
        panel.window()->close();
    } else {
        item.setText(clvLocalizedString(closeTitle));
        panel.showWindow(true);
    }
    requestSync();
}

void CLVBezierAttributeView::setController(CLVDocumentController *controller, CLVDocument *document,
                                           CanvasContext *canvas)
{
    // The base class stores the triad first, so that the menu builders and the observer below find
    // the canvas and controller in place.
    CLVAttributeView::setController(controller, document, canvas);
    snapMenuIsInItalic_ = false;
    // Recorded before the pictures are drawn, so that a later palette event with the same colour
    // does not redraw them.
    picturesInk_ = QApplication::palette().color(QPalette::ButtonText);
    buildStrokeActionMenu();
    buildArrowActionMenu();
    buildLineWeightActionMenu();
    buildOrientBezActionMenu();
    buildSnapBezActionMenu();
    initConvertToMenu();
    observeFineScale();
}

void CLVBezierAttributeView::observeFineScale()
{
    // setController may run more than once; the flag keeps a second call from adding a second
    // observer, which would sync twice for each change.
    if (observing_)
        return;
    observing_ = true;
    // A palette's units changed in its fine-scale view: the line weights follow them.
    NotificationCenter::defaultCenter().addObserver([this](const Notification &) { syncAttributesView(); },
                                                    QString::fromLatin1(kFineScaleChangeNotification), nullptr, this);
}

void CLVBezierAttributeView::cleanControllerTriad()
{
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    // Cleared along with the observer, so that the next setController registers again.
    observing_ = false;
    CLVAttributeView::cleanControllerTriad();
    for (CLVPopupButton *button : popupButtons())
        button->cleanAndDeactivate();
    for (CLVSegmentedControl *control : segmentedControls())
        control->cleanAndDeactivate();
}

void CLVBezierAttributeView::setWindowIsMain(bool flag)
{
    CLVAttributeView::setWindowIsMain(flag);
    for (CLVPopupButton *button : popupButtons())
        button->setWindowIsMain(flag);
    for (CLVSegmentedControl *control : segmentedControls())
        control->setWindowIsMain(flag);
}

bool CLVBezierAttributeView::event(QEvent *event)
{
    // The light/dark switch: the pictures are drawn in the control text colour of the moment.
    // The application's palette reaches the view as its own palette's change as well.
    const QEvent::Type type = event->type();
    // Palette events can arrive before setController or after the triad is cleaned; without a
    // canvas there are no pictures to renew. The event goes on to the base class in either case.
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange) && canvas())
        rebuildPictureMenus();
    return CLVAttributeView::event(event);
}

void CLVBezierAttributeView::rebuildPictureMenus()
{
    // One switch may arrive as both events: the pictures are redrawn once per new colour.
    const QColor ink = QApplication::palette().color(QPalette::ButtonText);
    if (ink == picturesInk_)
        return;
    picturesInk_ = ink;
    // Only these two menus hold pictures drawn in the text colour; the others are left as they
    // are.
    buildStrokeActionMenu();
    buildArrowActionMenu();
}

// --- focus graphics and relays --------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVBezierAttributeView::focusGraphic() const
{
    return canvas() ? canvas()->focusGraphic() : nullptr;
}

CLVGraphic *CLVBezierAttributeView::innerFocusGraphic() const
{
    // The result is a bare pointer that does not keep the graphic alive: use it within the current
    // call and fetch it again later instead of storing it.
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    return focus ? focus->focusGraphic() : nullptr;
}

WindowCommands *CLVBezierAttributeView::canvasCommands() const
{
    return canvasCommandsOf(*this);
}

// To the canvas when it takes the command, else up the program's responder chain, as a canvas
// menu item sends it.
void CLVBezierAttributeView::sendCanvasCommand(const QString &action, QObject *sender)
{
    // Outside a window with a command table the command is dropped without a message.
    WindowContext *window = windowContextOf(*this);
    WindowCommands *commands = window ? window->commands() : nullptr;
    if (!commands)
        return;
    // Segments send no sender, so the item is null for them; the cast also gives null for a sender
    // that is not a QAction.
    QAction *item = qobject_cast<QAction *>(sender);
    if (commands->responder().respondsToAction(action))
        commands->responder().performAction(action, item);
    else
        (void)window->sendUpTheChain(action, item);
}

void CLVBezierAttributeView::requestSync()
{
    syncManagerRequest(this, &SyncTarget::syncAttributesView);
}

// --- layout -----------------------------------------------------------------------------------------------

CLVSegmentedControl *CLVBezierAttributeView::makeImageControl(std::initializer_list<ImageSegment> segments)
{
    SegmentedCells cells;
    for (const ImageSegment &segment : segments) {
        // Copied into a string of its own, because the click handler outlives the segment list
        // given by the caller.
        const QString action = QString::fromLatin1(segment.action);
        cells.push_back(std::make_unique<CLVSegmentedCell_Image>(QString::fromLatin1(segment.imageName),
                                                                 [this, action] { sendCanvasCommand(action); }));
        // Enabled until the view's sync says otherwise, as the bar's other segments are.
        cells.back()->setEnabled(true);
    }
    auto *control = new CLVSegmentedControl(QRectF(rect()), std::move(cells), this);
    // A control made after the last setWindowIsMain call would have missed it, so it takes the
    // view's present state here.
    control->setWindowIsMain(windowIsMain());
    // Qt keeps a child hidden when it is created after its parent became visible, hence the
    // explicit show.
    control->show();
    return control;
}

void CLVBezierAttributeView::installLockControl(AttributeBarRow &row, double gapAfter)
{
    // The separator and title are placed on every call, while the control itself is made only the
    // first time and reused afterwards.
    row.place(*lockSpaceBar_);
    row.place(*lockTitle_, AttributeBarRow::kTightGap);
    if (!lockControl_) {
        SegmentedCells cells;
        cells.push_back(std::make_unique<CLVSegmentedCell_Checkbox>([this] { lockAVBezierAction(); }));
        cells.back()->setEnabled(true);
        lockControl_ = new CLVSegmentedControl(QRectF(rect()), std::move(cells), this);
        lockControl_->setWindowIsMain(windowIsMain());
        lockControl_->show();
    }
    row.place(*lockControl_, gapAfter);
}

void CLVBezierAttributeView::installSendButtons(AttributeBarRow &row)
{
    if (sendControl_)
        return;
    row.place(*sendSpaceBar_);
    // The order of these four segments is the order of the flags in loadSendButtons, which
    // addresses them by index; change both together.
    sendControl_ = makeImageControl({{"CLVAttributesBezSendFront", "sendToFront:"},
                                     {"CLVAttributesBezSendForward", "sendForward:"},
                                     {"CLVAttributesBezSendBackward", "sendBackward:"},
                                     {"CLVAttributesBezSendBack", "sendToBack:"}});
    row.place(*sendControl_);
}

void CLVBezierAttributeView::installFlipButtons(AttributeBarRow &row)
{
    if (flipControl_)
        return;
    row.place(*flipSpaceBar_);
    flipControl_ = makeImageControl({{"CLVAttributesBezFlip90CW", "flipPlus90MenuAction:"},
                                     {"CLVAttributesBezFlipVertical", "flipVerticalMenuAction:"},
                                     {"CLVAttributesBezFlipHorizontal", "flipHorizontalMenuAction:"},
                                     {"CLVAttributesBezFlip90CCW", "flipMinus90MenuAction:"},
                                     {"CLVAttributesBezFlipMirror", "flipMirrorMenuAction:"}});
    row.place(*flipControl_);
}

void CLVBezierAttributeView::installConvertAndSnap(AttributeBarRow &row)
{
    // The smooth control stands for the whole piece: once it exists, the orient, convert and snap
    // items are not placed again either.
    if (smoothControl_)
        return;
    row.place(*orientButton_);
    row.place(*convertSpaceBar_);
    row.place(*convertButton_);
    smoothControl_ = makeImageControl({{"CLVAttributesBezRound", "roundPathMenuAction:"},
                                       {"CLVAttributesBezShape", "shapePathMenuAction:"},
                                       {"CLVAttributesBezSmooth", "smoothPathMenuAction:"}});
    row.place(*smoothControl_);
    row.place(*snapSpaceBar_);
    row.place(*snapButton_);
}

void CLVBezierAttributeView::installLeadingItems(AttributeBarRow &row, double gapAfterLock)
{
    row.place(*strokeButton_);
    row.place(*arrowButton_);
    row.place(*lineWeightButton_);
    installLockControl(row, gapAfterLock);
}

void CLVBezierAttributeView::installTrailingItems(AttributeBarRow &row)
{
    installSendButtons(row);
    installFlipButtons(row);
    installConvertAndSnap(row);
}

std::optional<AttributeGroups> CLVBezierAttributeView::buildAttributeGroupViews()
{
    AttributeBarRow row(height());
    installLeadingItems(row, AttributeBarRow::kGap);
    // Six segments, matched by index with the result of interactionSegmentOf in
    // loadInteractionLevel; adding or moving one means changing that loop and mapping too.
    interactionControl_ = makeImageControl({{"CLVAttributesBezEditEdit", "interactiveEditGraphicAction:"},
                                            {"CLVAttributesBezEditScale", "interactiveScaleGraphicAction:"},
                                            {"CLVAttributesBezEditUniform", "interactiveUniformScaleGraphicAction:"},
                                            {"CLVAttributesBezEditFreeze", "interactiveFreezeGraphicAction:"},
                                            {"CLVAttributesBezEditTransform", "interactiveFreeTransformAction:"},
                                            {"CLVAttributesBezEditPivot", "interactivePivotction:"}});
    row.place(*interactionControl_);
    installTrailingItems(row);
    // The groups are read off only after everything is placed, because groupOf copies the pointers
    // as they stand and the segmented controls were null until then. The orient pop-up is placed
    // by installConvertAndSnap but grouped with the flips, which it follows in the row.
    return AttributeGroups{groupOf({strokeButton_}),
                           groupOf({arrowButton_}),
                           groupOf({lineWeightButton_}),
                           groupOf({lockSpaceBar_, lockTitle_, lockControl_}),
                           groupOf({interactionControl_}),
                           groupOf({sendSpaceBar_, sendControl_}),
                           groupOf({flipSpaceBar_, flipControl_, orientButton_}),
                           groupOf({convertSpaceBar_, convertButton_, smoothControl_}),
                           groupOf({snapSpaceBar_, snapButton_})};
}

// --- synchronisation -----------------------------------------------------------------------------------

void CLVBezierAttributeView::syncAttributesView()
{
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    const CLVGraphic *inner = innerFocusGraphic();
    // Without a graphic the three pop-ups keep what they last showed. Arrows and stroke style need
    // a path; the line weight is loaded for any graphic.
    if (inner) {
        if (inner->role<PathRole>()) {
            loadArrowAttrBar(*inner);
            loadStrokeStyle(*inner);
        }
        loadLineWeightAttrBar(*inner);
    }
    // No focus graphic, or one without a lock object, shows as unlocked.
    if (lockControl_)
        lockControl_->setSelectedForSegment(focus && focus->clvLock() && focus->clvLock()->moveLock(), 0);
    loadInteractionLevel();
    loadSendButtons();
    // Setting segment 0 also sets the later ones, so this one answer covers round, shape and
    // smooth; without a graphic all three are off.
    if (smoothControl_)
        smoothControl_->setEnabledForSegment(inner && inner->acceptsSmoothPath(), 0);
    // Pull-down menus keep no choice, so each returns to its first item. These pop-ups come from
    // the constructor and are used without a null check.
    for (CLVPopupButton *button : {convertButton_.data(), orientButton_.data(), snapButton_.data()})
        button->selectItemAtIndex(0);
    CLVAttributeView::syncAttributesView();
}

void CLVBezierAttributeView::loadInteractionLevel()
{
    if (!interactionControl_)
        return;
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    // The image view's segments: the same six, chosen by the same interactive kinds.
    const int selected = focus ? CLVImageAttributeView::interactionSegmentOf(*focus) : 0;
    // Every segment is written, so the old choice is cleared as the new one is set: for level 2,
    // segment 2 goes on and the other five go off. Without a focus graphic segment 0 is shown.
    for (int segment = 0; segment < 6; ++segment)
        interactionControl_->setSelectedForSegment(segment == selected, segment);
}

void CLVBezierAttributeView::loadSendButtons()
{
    CanvasContext *context = canvas();
    if (!sendControl_ || !context)
        return;
    // Must come before the loop, which reads the canvas's flags after this check has run.
    context->menuState().prepareBezierCheck();
    // Each segment also sets the later ones: in order, each ends with its own answer.
    const DocViewFlagBit bits[] = {kCanSendToFrontBit, kCanSendForwardBit, kCanSendBackwardBit, kCanSendToBackBit};
    // For the answers yes, yes, no, no, segment 0 turns all four on, segment 1 leaves them on, and
    // segment 2 turns off itself and segment 3. Run backwards, segment 0 would come last and give
    // all four its own answer.
    for (int segment = 0; segment < 4; ++segment)
        sendControl_->setEnabledForSegment(context->docViewFlag(bits[segment]), segment);
}

void CLVBezierAttributeView::lockAVBezierAction()
{
    if (const std::shared_ptr<CLVGraphic> focus = focusGraphic()) {
        // The graphic's lock decides which command goes out, not the state of the check box, so a
        // box that is out of step cannot send the wrong one.
        const bool locked = focus->clvLock() && focus->clvLock()->moveLock();
        sendCanvasCommand(locked ? QStringLiteral("unlockGraphicAction:") : QStringLiteral("lockMoveGraphicAction:"));
        // Requested after the command, so that the box is set from the lock as the command left
        // it, and before the flush that follows.
        requestSync();
    }
    syncManagerFlush();
}

} // namespace velloran
