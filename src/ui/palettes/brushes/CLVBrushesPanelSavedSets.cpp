// The brushes palette's saved brush path sets: the saved sets' view and its controls below the
// inspected brush (the name pop-up with renaming, the stepper, saving the selection's paths,
// deleting a set, the exchange of sets between the brush and the list, and the set's paths put
// on the drawing), their synchronisation and their places.
#include "ui/palettes/brushes/CLVBrushesPanel.h"

#include "attributes/CLVMutableBrush.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasBezierPaste.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NameRules.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/PathRole.h"
#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"
#include "ui/palettes/brushes/CLVBrushPlaceholderBezierView.h"
#include "ui/palettes/brushes/SavedBrushPathSetSources.h"
#include "ui/palettes/named/CLVBurstNameInput.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/ruler/CLVTickStepper.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <limits>

namespace velloran {

namespace {

// The name pop-up's item tags: a set's is this plus its index.
constexpr std::int64_t kPlaceholderNameFirstTag = 1000;
// One below the first set's tag, so it can never be taken for a set's index.
constexpr std::int64_t kPlaceholderRenameTag = 999;
// Far above any set's tag: placeHolderNameAction takes 1000 off it and still gets an index beyond
// the list, so choosing this item does nothing.
constexpr std::int64_t kPlaceholderNoSetTag = std::numeric_limits<std::int64_t>::max();
// The invalid-name alert waits this long, so that the name sheet has gone.
constexpr int kSavedSetAlertDelayMs = 300;
constexpr double kSavedSetFieldHeight = 22;
// The name pop-up: the room beside its longest name, and its narrowest width.
constexpr double kPlaceholderNameRoom = 40;
// Applied after the limit set by the neighbouring controls, so it wins over that limit; the final
// trimming against the two buttons can still go below it.
constexpr double kPlaceholderNameNarrowest = 90;
constexpr double kPlaceholderNameFontSize = 11;

// Calls its action when the watched window changes its size.
class PanelResizeWatcher final : public QObject {
public:
    // The watcher becomes a child of the window it watches, so it needs no owner and goes when the
    // window goes.
    PanelResizeWatcher(QObject *window, std::function<void()> action) : QObject(window), action_(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The action is put off to the next turn of the event loop, so it runs after the window
        // has handled its resize. The watcher is the timer's context, so nothing runs once it is
        // destroyed.
        if (watched == parent() && event->type() == QEvent::Resize)
            QTimer::singleShot(0, this, [this] { action_(); });
        // The event is only observed; returning true would keep the resize from the window.
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

// --- the controls ---------------------------------------------------------------------------------

void CLVBrushesPanel::makeSavedSetControls(QWidget *container)
{
    // Titles are read as UTF-8 because some hold a minus sign or an arrow; the tips are plain
    // ASCII.
    const auto button = [container](const char *title, const char *tip) {
        auto *made = new QPushButton(clvLocalizedString(QString::fromUtf8(title)), container);
        made->setToolTip(clvLocalizedString(QString::fromLatin1(tip)));
        return made;
    };
    placeholderView_ = new CLVBrushPlaceholderBezierView(container);
    placeholderView_->setToolTip(clvLocalizedString(QStringLiteral("Drag paths from a drawing here to save them as a set")));
    placeholderNamePopUp_ = new QComboBox(container);
    placeholderStepper_ = new CLVTickStepper(container);
    placeholderAddButton_ = button("Save", "Save the selected paths as a set");
    placeholderDeleteButton_ = button("\u2212", "Delete the saved set");
    placeholderEditPathButton_ = button("Paths", "Put the saved set's paths on the drawing");
    placeholderToInspectorButton_ = button("\u2191", "Make the brush lay the saved set");
    inspectorToPlaceholderButton_ = button("\u2193", "Save the brush's paths as a set");
    // The first places; layoutWithBrushType moves the exchange buttons, the view and the pop-up.
    placeControl(placeholderView_, Rect(60, 30, 164, 50));
    placeControl(placeholderStepper_, Rect(228, 44, 15, kSavedSetFieldHeight));
    placeControl(placeholderDeleteButton_, Rect(24, 44, 32, kSavedSetFieldHeight));
    placeControl(placeholderEditPathButton_, Rect(8, 6, 50, kSavedSetFieldHeight));
    placeControl(placeholderAddButton_, Rect(232, 6, 44, kSavedSetFieldHeight));
    placeControl(placeholderNamePopUp_, Rect(97, 6, 90, kSavedSetFieldHeight));
    placeControl(placeholderToInspectorButton_, Rect(110, 84, 28, kSavedSetFieldHeight));
    placeControl(inspectorToPlaceholderButton_, Rect(146, 84, 28, kSavedSetFieldHeight));
}

// Connects the controls made by makeSavedSetControls, which must have run first, since the
// pointers are used here without a test.
void CLVBrushesPanel::connectSavedSetControls()
{
    placeholderView_->setHostPanel(this);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so filling
    // or syncing the pop-up does not run the action. The item's tag is passed on, not its row,
    // since the separator takes a row too.
    connect(placeholderNamePopUp_, &QComboBox::activated, this, [this](int index) {
        placeHolderNameAction(placeholderNamePopUp_->itemData(index).toLongLong());
    });
    // The stepper's argument is dropped; placeholderStepperAction reads the value from the stepper
    // and checks it against the list.
    placeholderStepper_->setAction([this](int) { placeholderStepperAction(); });
    connect(placeholderAddButton_, &QPushButton::clicked, this, [this] { placeholderAddAction(); });
    connect(placeholderDeleteButton_, &QPushButton::clicked, this, [this] { placeholderDeleteAction(); });
    connect(placeholderEditPathButton_, &QPushButton::clicked, this, [this] { placeholderEditPathAction(); });
    connect(placeholderToInspectorButton_, &QPushButton::clicked, this, [this] { placeholderToInspectorAction(); });
    connect(inspectorToPlaceholderButton_, &QPushButton::clicked, this, [this] { inspectorToPlaceholderAction(); });
    // A resize lays the use list out again when it shows, then the palette follows.
    new PanelResizeWatcher(tabs_->window(), [this] {
        // A resize can arrive before the window has loaded. syncPanel tests for that itself, but
        // the use list's sync is called before it.
        if (!windowHasLoaded())
            return;
        if (!editTabShown())
            syncUseBrushTableView();
        syncPanel();
    });
}

// Gives the saved sets' view only while the edit tab shows; on the other tab there is no target.
QWidget *CLVBrushesPanel::dragTargetView() const
{
    return editTabShown() ? placeholderView_ : nullptr;
}

// Fills the pop-up from the saved sets afresh, one item per set in list order, then a separator
// and "Rename". Clearing first keeps repeated calls from doubling the items.
void CLVBrushesPanel::buildPlaceholderNames()
{
    if (!placeholderNamePopUp_ || !placeholderView_)
        return;
    placeholderNamePopUp_->clear();
    const BrushPathSetList &sets = placeholderView_->savedSets().sets();
    const QString notAvailable = QStringLiteral("--%1--").arg(clvLocalizedString(QStringLiteral("NA")));
    if (sets.empty()) {
        // The list is empty, so a single item stands in, with a tag that matches no set, and
        // "Rename" is left out.
        placeholderNamePopUp_->addItem(notAvailable, QVariant::fromValue<qlonglong>(kPlaceholderNoSetTag));
        return;
    }
    // Each tag is 1000 plus the set's index, so the third set gets 1002. An unnamed set still gets
    // an item, which keeps rows and indexes in step.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const QString &name = sets[i]->nameBrushPath();
        placeholderNamePopUp_->addItem(name.isEmpty() ? notAvailable : name,
                                       QVariant::fromValue<qlonglong>(kPlaceholderNameFirstTag + qlonglong(i)));
    }
    placeholderNamePopUp_->insertSeparator(placeholderNamePopUp_->count());
    placeholderNamePopUp_->addItem(clvLocalizedString(QStringLiteral("Rename")), QVariant::fromValue<qlonglong>(kPlaceholderRenameTag));
    // The sets fill the first rows, so the index is also the row. An index outside the list
    // selects no item.
    const std::uint64_t k = placeholderView_->indexBrushPath();
    placeholderNamePopUp_->setCurrentIndex(k < sets.size() ? int(k) : -1);
}

// Reports a failed save without blocking: open() returns at once, and the box deletes itself when
// closed, so nobody has to keep the pointer.
void CLVBrushesPanel::brushPathsSaveFailed(const CLVError &error)
{
    const QString title = clvLocalizedString(QStringLiteral("File Save Error"));
    // Keeps the title and description on two lines; the failure reason goes only into the box.
    lastAlertText_ = title + QLatin1Char('\n') + error.description();
    QWidget *parent = windowHasLoaded() ? window() : nullptr;
    auto *alert = new QMessageBox(QMessageBox::Warning, title,
                                  error.description(), QMessageBox::Ok, parent);
    alert->setInformativeText(error.failureReason());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

void CLVBrushesPanel::runBrushPathDrag(QDrag &drag)
{
    (void)runPaletteDrag(panelServices(), drag);
}

// --- the actions -------------------------------------------------------------------------------------

void CLVBrushesPanel::placeHolderNameAction(std::int64_t tag)
{
    if (!placeholderView_)
        return;
    if (tag == kPlaceholderRenameTag) {
        // Made at the first rename and used again for later ones.
        if (!nameInput_)
            nameInput_ = new CLVBurstNameInput;
        const CLVBrushPathsPtr set = placeholderView_->returnBrushPlaceholderPath();
        // After the choice the pop-up itself reads "Rename". The second callback syncs the panel,
        // which puts the current set's name back when the input ends without a new one.
        nameInput_->runBurstNameInputForController(
            window(), [this](const QString &name) { renamePathAction(name); }, [this] { syncPanel(); },
            clvLocalizedString(QStringLiteral("Enter new path name.")), set ? set->nameBrushPath() : QString());
        return;
    }
    const std::int64_t i = tag - kPlaceholderNameFirstTag;
    // The tag is tested before the index is trusted, since a smaller tag gives a negative index
    // that turns huge as an unsigned number. Tag 1002 gives index 2, which needs at least three
    // sets.
    if (tag < kPlaceholderNameFirstTag || std::uint64_t(i) >= placeholderView_->nIndexBrushPaths())
        return;
    placeholderView_->setIndexBrushPath(std::uint64_t(i));
    placeholderView_->update();
    syncPanel();
}

void CLVBrushesPanel::showInvalidNameAlert(const QString &name, const QString &reason)
{
    const QString informative = QStringLiteral("\u201C%1\u201D %2").arg(name, reason);
    QTimer::singleShot(kSavedSetAlertDelayMs, this, [this, informative] {
        showAlert(clvLocalizedString(QStringLiteral("Invalid Name")), informative);
    });
}

// Gives the current set a new name after checking it; a refused name leaves the set as it was,
// syncs the panel and brings the alert.
void CLVBrushesPanel::renamePathAction(const std::optional<QString> &name)
{
    const CLVBrushPathsPtr set = placeholderView_ ? placeholderView_->returnBrushPlaceholderPath() : nullptr;
    // A missing name and an empty one are treated alike, and both go through validateName, unlike
    // in nameInspectingAction, where an empty name skips the check.
    const QString entered = name && !name->isEmpty() ? *name : QString();
    QString reason;
    if (!validateName(entered, &reason)) {
        syncPanel();
        showInvalidNameAlert(entered, reason);
        return;
    }
    // Sets are shared as const, so a rename builds a copy under the new name and puts it in the
    // old one's place. Other holders of the old set see no change.
    if (set)
        placeholderView_->replaceBrushPlaceholderPath(std::make_shared<const CLVBrushPaths>(*set, entered));
}

void CLVBrushesPanel::placeholderStepperAction()
{
    if (!placeholderView_ || !placeholderStepper_)
        return;
    const int value = placeholderStepper_->value();
    // The stepper's maximum is renewed only when the controls are synced, so its value is checked
    // against the present list. A value out of range changes nothing, and the sync below sets the
    // stepper right.
    if (value >= 0 && std::size_t(value) < placeholderView_->nIndexBrushPaths())
        placeholderView_->setIndexBrushPath(std::uint64_t(value));
    syncPanel();
    placeholderView_->update();
}

// The view's selection in the order orderedSelection gives it, or an empty list when no view is
// inspected. Saving a set and enabling the add button both start from this list.
CLVBrushesPanel::GraphicList CLVBrushesPanel::orderedSelectedGraphics()
{
    GraphicViewHost *view = inspectedGraphicView();
    if (!view)
        return {};
    const std::span<const std::shared_ptr<CLVGraphic>> selected = view->selectedGraphics();
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    return orderedSelection(document.get(), GraphicList(selected.begin(), selected.end()));
}

void CLVBrushesPanel::placeholderAddAction()
{
    const CLVBrushPathsPtr set = brushPathsFromSelection(orderedSelectedGraphics());
    // A set without an outline is no set a brush could lay: nothing is saved for it.
    if (set && set->nBrushPaths() > 0 && placeholderView_)
        placeholderView_->addBrushPlaceholderPath(set);
}

void CLVBrushesPanel::placeholderDeleteAction()
{
    if (!placeholderView_)
        return;
    placeholderView_->removeBrushPath();
    buildBrushesPopupMenu();
    // When the last set in the list was removed, the current index lies past the end; the sync of
    // the edit tab moves it back to the set that is now last.
    syncPanel();
    placeholderView_->update();
}

// Lays the current saved set into the shown brush; inspectorToPlaceholderAction goes the other
// way. It does nothing without a set or a shown brush.
void CLVBrushesPanel::placeholderToInspectorAction()
{
    const CLVBrushPathsPtr set = placeholderView_ ? placeholderView_->returnBrushPlaceholderPath() : nullptr;
    if (!set || !panelTarget_)
        return;
    changeBrush(brushFromSavedSet(*panelTarget_, set), "Change Brush", false);
}

// Saves the shown brush's paths as a set. An equal set already in the list is made current, so the
// same paths are not stored twice.
void CLVBrushesPanel::inspectorToPlaceholderAction()
{
    if (!placeholderView_)
        return;
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    const PathRole *path = lead ? lead->role<PathRole>() : nullptr;
    // The same choice as in syncPanel: the lead path's own brush, or else the default brush.
    const std::shared_ptr<const CLVBrush> brush = path && path->brush() ? path->brush() : defaultBrush();
    // Stands before the brush's paths are dereferenced below, so a brush with nothing to save ends
    // here.
    if (!brush || !brushPathsSavable(*brush))
        return;
    const BrushPathSetList &sets = placeholderView_->savedSets().sets();
    if (const std::optional<std::size_t> equal = indexOfSavedSetOfBrush(sets, *brush)) {
        placeholderView_->setIndexBrushPath(*equal);
        syncPanel();
        placeholderView_->update();
        return;
    }
    // The list gets its own copy of the paths, named after the brush.
    placeholderView_->addBrushPlaceholderPath(std::make_shared<const CLVBrushPaths>(*brush->brushPaths(), brush->nameBrush()));
}

// Puts the set's paths on the drawing as one named step, with the default brush switched off in
// the meantime.
void CLVBrushesPanel::placeholderEditPathAction()
{
    const CLVBrushPathsPtr set = placeholderView_ ? placeholderView_->returnBrushPlaceholderPath() : nullptr;
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // A missing document or controller leaves the canvas null, and the test below catches all
    // these cases together.
    CLVDocumentController *controller = document ? CLVDocumentController::of(documentContextOf(document.get())->graphicController()) : nullptr;
    CanvasContext *canvas = controller ? controller->canvasContext() : nullptr;
    GraphicViewHost *view = inspectedGraphicView();
    // All the conditions are tested before the default brush is touched, so leaving here cannot
    // leave it switched off.
    if (!set || !canvas || !view)
        return;
    // The new paths take no brush: the brush for new paths is off until they are made.
    const std::shared_ptr<const CLVBrush> kept = defaultBrush();
    // A copy with type None replaces the default; the kept brush itself is not changed and is put
    // back at the end.
    if (kept && kept->brushIsOn())
        setUserDefault<CLVBrush>(CLVMutableBrush(*kept, BrushType::None).brush());
    bool placed = false;
    {
        // The inner scope ends the command frame before the default brush comes back.
        CanvasCommandFrame frame(*canvas);
        // The call stands before "|| placed", so each path is made even when an earlier one
        // succeeded; the other order would stop after the first.
        for (const SavedSetCanvasPath &path : savedSetCanvasPaths(*set, view->documentVisibleRect()))
            placed = makeNewBezierFromData(*canvas, path.data, path.middle) || placed;
        // The step gets a name only if at least one path was made.
        if (placed)
            frame.nameStep("Paste");
    }
    // Reached whether or not a path was placed, so the default brush is always the kept one again
    // after the loop.
    setUserDefault<CLVBrush>(kept);
}

// --- synchronisation and places --------------------------------------------------------------------

void CLVBrushesPanel::syncSavedSetControls(const std::shared_ptr<CLVGraphic> &lead)
{
    placeholderStepper_->setMinimum(0);
    placeholderStepper_->setIncrement(-1);
    const std::size_t n = placeholderView_->nIndexBrushPaths();
    // The view shows the last set when none is current; the controls name the one it shows.
    if (n > 0 && placeholderView_->indexBrushPath() >= n)
        placeholderView_->setIndexBrushPath(n - 1);
    const std::uint64_t k = placeholderView_->indexBrushPath();
    // Everything is switched off first and then switched on case by case, so an empty list needs
    // no branch of its own.
    for (QWidget *control : std::initializer_list<QWidget *>{placeholderDeleteButton_, placeholderAddButton_, placeholderToInspectorButton_,
                                                             placeholderEditPathButton_, placeholderNamePopUp_})
        control->setEnabled(false);
    placeholderStepper_->setEnabled(false);
    if (n > 0) {
        for (QWidget *control : std::initializer_list<QWidget *>{placeholderDeleteButton_, placeholderToInspectorButton_,
                                                                 placeholderEditPathButton_, placeholderNamePopUp_})
            control->setEnabled(true);
        // The item is found by its tag, not by row; this also replaces "Rename" as the shown text
        // after a rename was chosen.
        if (k < n)
            placeholderNamePopUp_->setCurrentIndex(placeholderNamePopUp_->findData(QVariant::fromValue<qlonglong>(kPlaceholderNameFirstTag + qlonglong(k))));
        // Stepping needs at least two sets. The maximum is the last index: three sets give a range
        // of 0 to 2.
        if (n > 1) {
            placeholderStepper_->setMaximum(int(n - 1));
            placeholderStepper_->setValue(int(k));
            placeholderStepper_->setEnabled(true);
        }
    }
    // Any selected path can be saved, also one that takes no brush (a rectangle, an oval): the
    // add button does not wait for a path the palette shows.
    (void)lead;
    // The first selected graphic with a non-empty outline is enough to allow saving, so the search
    // stops there.
    for (const std::shared_ptr<CLVGraphic> &graphic : orderedSelectedGraphics()) {
        const std::optional<BezierPath> path = graphic ? graphic->bezPath() : std::nullopt;
        if (path && path->elementCount() > 0) {
            placeholderAddButton_->setEnabled(true);
            break;
        }
    }
    // Left off here; syncEditTab calls this method first and then switches the button on if the
    // brush has a usable first path.
    inspectorToPlaceholderButton_->setEnabled(false);
}

void CLVBrushesPanel::layoutSavedSetControls(const Rect &I)
{
    const double midX = I.origin.x + I.size.width / 2;
    Rect toInspector = controlFrame(placeholderToInspectorButton_);
    toInspector.origin = Point{midX - 4 - toInspector.size.width, I.origin.y - 4 - toInspector.size.height};
    placeControl(placeholderToInspectorButton_, toInspector);
    Rect toSaved = controlFrame(inspectorToPlaceholderButton_);
    toSaved.origin = Point{midX + 4, I.origin.y - 4 - toSaved.size.height};
    placeControl(inspectorToPlaceholderButton_, toSaved);
    Rect view = controlFrame(placeholderView_);
    view.origin.y = toSaved.origin.y - 4 - view.size.height;
    placeControl(placeholderView_, view);
}

// Sizes the pop-up for the longest set name and centres it below the saved sets' view, then trims
// it between the edit and add buttons. It reads the frames of the view and the start field, so
// both must have been placed before.
void CLVBrushesPanel::layoutPlaceholderNamePopUp()
{
    const QString longest = placeholderView_->longestName();
    QFont font = QApplication::font();
    font.setPointSizeF(kPlaceholderNameFontSize);
    double width = longest.isEmpty() ? 0 : QFontMetricsF(font).horizontalAdvance(longest) + kPlaceholderNameRoom;
    const Rect start = controlFrame(startField_);
    const Rect add = controlFrame(placeholderAddButton_);
    const Rect edit = controlFrame(placeholderEditPathButton_);
    const Rect view = controlFrame(placeholderView_);
    // For brush types without a start field that field is parked at a negative x, so this limit is
    // then too wide to matter. With the field ending at 60 and the add button at 232, the limit is
    // 136.
    width = std::min(width, add.origin.x - (start.origin.x + start.size.width) - 36);
    width = std::max(width, kPlaceholderNameNarrowest);
    Rect popup = controlFrame(placeholderNamePopUp_);
    popup.size.width = width;
    popup.origin.x = view.origin.x + view.size.width / 2 - width / 2;
    popup.origin.y = view.origin.y - 2 - popup.size.height;
    const double editMaxX = edit.origin.x + edit.size.width;
    // Moves the left edge clear of the edit button and keeps the right edge: with the button
    // ending at 58, a pop-up from 50 to 170 becomes 60 to 170.
    if (popup.origin.x < editMaxX + 2) {
        const double by = editMaxX + 2 - popup.origin.x;
        popup.origin.x += by;
        popup.size.width -= by;
    }
    // The right edge gives way last, to stay 2 short of the add button.
    if (popup.origin.x + popup.size.width > add.origin.x - 2)
        popup.size.width = add.origin.x - 2 - popup.origin.x;
    placeControl(placeholderNamePopUp_, popup);
}

} // namespace velloran
