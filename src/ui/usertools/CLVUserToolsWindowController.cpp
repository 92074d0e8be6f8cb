/*
 * Runs one editing session at a time on a working copy of a tool set, target_, with backup_ as the
 * state to compare against. Changes to the set go through edit(), which gives them to the undo
 * stack together with setChanged as the callback, and syncUserToolsWindow then copies the set back
 * into the controls. A new name is different: it waits in newName_, outside undo, until the set is
 * written. Save, Cancel and the window's own close all arrive in closeEvent, where inProgress_
 * decides whether unsaved changes raise a question, and finishEditing ends the session.
 */
#include "ui/usertools/CLVUserToolsWindowController.h"

#include "application/usertools/UserToolSetEditCommand.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "ui/SettingsFileDialog.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/ScreenList.h"
#include "ui/frame/WindowFrames.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/usertools/AddToolMenus.h"
#include "ui/usertools/UserToolSetExchange.h"
#include "ui/usertools/UserToolsEditorFiles.h"
#include "ui/usertools/UserToolsEditorViews.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace velloran {

namespace {

// The largest number of columns or rows the count fields accept; the inspector fields go a step
// beyond it so that they can wrap.
constexpr int kLargestCount = 4999;
constexpr int kTopHeight = 96;
constexpr int kFieldsHeight = 118;
constexpr int kButtonsHeight = 30;

// Wayland lets no client place its windows, nor tell where they stand.
bool windowsArePlaced()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString na()
{
    return clvLocalizedString(QStringLiteral("NA"));
}

// Stands in when the services give no chooseFile, so its parameters and result have to match that
// callback. A cancelled dialog gives no value.
std::optional<QString> userToolsDialogChoice(QWidget *window, bool saving, const QString &folder, const QString &fileName)
{
    QFileDialog dialog(window);
    prepareSettingsFileDialog(dialog, {QStringLiteral("JSON (*.json)"), QStringLiteral("Plain Text (*.txt)"),
                                       QStringLiteral("Property List (*.plist)")},
                              folder.isEmpty() ? std::nullopt : std::optional<QString>(folder));
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("json"));
        if (!fileName.isEmpty())
            dialog.selectFile(offeredUserToolsFileName(fileName));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setProxyModel(new CheckedSettingsFileFilter<CLVFileChecker_UserTools>(&dialog));
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// The tool that tool data makes (what a tool dragged out of a palette or chosen in the add-tool
// menu carries); none for data that is no dictionary or names neither a class nor an action.
std::optional<CLVUserTool> userToolFromToolData(const QByteArray &toolData)
{
    const PlistValue value = plistFromData(toolData);
    if (!value.isDictionary())
        return std::nullopt;
    CLVUserTool tool = CLVUserTool::fromCreateToolDictionary(value.toDictionary());
    if (tool.classStringUserTool().isEmpty() && tool.actionUserTool().isEmpty())
        return std::nullopt;
    return tool;
}

QString stepName(const char *name)
{
    return clvLocalizedString(QString::fromLatin1(name));
}

// Without keyboard tracking a typed number is reported when it is entered, not after each digit.
// Otherwise typing 12 would resize the set to 1 and then to 12, with an undo step for both.
QSpinBox *makeSpinBox(QWidget *parent, int minimum, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

CLVUserToolsWindowController::CLVUserToolsWindowController(UserToolsEditorServices services, QWidget *parent)
    : QWidget(parent, Qt::Window), services_(std::move(services))
{
    // Has to come before any use of the services: canUseName, newName, readSet and writeSet are
    // called further down without a test for an empty function.
    fillUserToolsEditorFiles(services_);
    // Each edit makes its own step, whatever else the same event does.
    undo_.setGroupsByEvent(false);
    setObjectName(QLatin1String(kUserToolsWindowName));
    setWindowTitle(clvLocalizedString(QStringLiteral("User Tools Editor")));
    buildControls();
}

CLVUserToolsWindowController::~CLVUserToolsWindowController() = default;

void CLVUserToolsWindowController::buildControls()
{
    construct_ = new CLVConstructUserToolsView(*this, this);
    inspect_ = new CLVInspectUserToolView(*this, this);

    top_ = new QWidget(this);
    auto *topGrid = new QGridLayout(top_);
    topGrid->setContentsMargins(0, 0, 0, 0);
    topGrid->setVerticalSpacing(4);
    nameField_ = new QLineEdit(top_);
    acrossCount_ = makeSpinBox(top_, 0, kLargestCount);
    downCount_ = makeSpinBox(top_, 0, kLargestCount);
    preview_ = new QCheckBox(clvLocalizedString(QStringLiteral("Preview")), top_);
    import_ = new QPushButton(clvLocalizedString(QStringLiteral("Import...")), top_);
    export_ = new QPushButton(clvLocalizedString(QStringLiteral("Export...")), top_);
    topGrid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Name:")), top_), 0, 0);
    topGrid->addWidget(nameField_, 0, 1, 1, 3);
    topGrid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Columns:")), top_), 1, 0);
    topGrid->addWidget(acrossCount_, 1, 1);
    topGrid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Rows:")), top_), 1, 2);
    topGrid->addWidget(downCount_, 1, 3);
    auto *topButtons = new QHBoxLayout;
    topButtons->addWidget(preview_);
    topButtons->addStretch();
    topButtons->addWidget(import_);
    topButtons->addWidget(export_);
    topGrid->addLayout(topButtons, 2, 0, 1, 4);

    fields_ = new QWidget(this);
    auto *grid = new QGridLayout(fields_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    // The range starts at -1 and passes the largest count so that a step over either edge reaches
    // the action, which turns it into the opposite edge.
    acrossInspect_ = makeSpinBox(fields_, -1, kLargestCount + 1);
    downInspect_ = makeSpinBox(fields_, -1, kLargestCount + 1);
    toolName_ = new QLabel(fields_);
    toolTip_ = new QLineEdit(fields_);
    useUserImage_ = new QCheckBox(clvLocalizedString(QStringLiteral("Use User Image")), fields_);
    grid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Column:")), fields_), 0, 0);
    grid->addWidget(acrossInspect_, 0, 1);
    grid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Row:")), fields_), 1, 0);
    grid->addWidget(downInspect_, 1, 1);
    grid->addWidget(toolName_, 2, 0, 1, 2);
    grid->addWidget(toolTip_, 3, 0, 1, 2);
    grid->addWidget(useUserImage_, 4, 0, 1, 2);
    toolTip_->setPlaceholderText(clvLocalizedString(QStringLiteral("Tool Tip")));

    save_ = new QPushButton(clvLocalizedString(QStringLiteral("Save")), this);
    cancel_ = new QPushButton(clvLocalizedString(QStringLiteral("Cancel")), this);

    // Undo and Redo are the set's, except in a field that holds typing not yet entered.
    for (QWidget *field : std::initializer_list<QWidget *>{nameField_, toolTip_, acrossCount_, downCount_, acrossInspect_,
                                                           downInspect_})
        field->installEventFilter(this);

    // editingFinished also comes when the field loses focus, with or without a change, so the name
    // and tool tip actions compare the text with what is already set.
    connect(nameField_, &QLineEdit::editingFinished, this, [this] { nameUserToolsAction(); });
    // syncUserToolsWindow sets these controls itself, and setValue and setChecked emit the same
    // signals as the user's input does. The syncing_ test keeps such a refresh from being taken
    // for an edit.
    connect(acrossCount_, &QSpinBox::valueChanged, this, [this](int value) { if (!syncing_) nAcrossUserToolsAction(value); });
    connect(downCount_, &QSpinBox::valueChanged, this, [this](int value) { if (!syncing_) nDownUserToolsAction(value); });
    connect(acrossInspect_, &QSpinBox::valueChanged, this,
            [this](int value) { if (!syncing_) acrossInspectorUserToolAction(value); });
    connect(downInspect_, &QSpinBox::valueChanged, this,
            [this](int value) { if (!syncing_) downInspectorUserToolAction(value); });
    connect(toolTip_, &QLineEdit::editingFinished, this, [this] { if (!syncing_) toolTipUserToolsAction(); });
    connect(useUserImage_, &QCheckBox::toggled, this, [this](bool on) { if (!syncing_) useUserImage(on); });
    connect(preview_, &QCheckBox::toggled, this, [this](bool on) { if (!syncing_) previewUserTools(on); });
    connect(import_, &QPushButton::clicked, this, [this] { importUserToolsAction(); });
    connect(export_, &QPushButton::clicked, this, [this] { exportUserToolsAction(); });
    connect(save_, &QPushButton::clicked, this, [this] { saveUserToolsAction(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelUserToolsAction(); });
}

bool CLVUserToolsWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // A text field takes the Undo and Redo keys for its own typing; one whose text is what the
    // editor last showed has nothing of its own to undo, so the keys go on to the set's steps.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            // The watched object is either the line edit itself or a spin box, whose text is held
            // by a line edit inside it.
            const auto *field = qobject_cast<QLineEdit *>(watched);
            if (!field)
                field = watched->findChild<QLineEdit *>();
            // setText clears the modified flag, so a field refreshed by the sync counts as
            // unmodified until the user types in it.
            if (field && !field->isModified()) {
                // Returning true keeps the field from seeing the override and claiming the key;
                // leaving the event ignored lets Qt go on and treat the key as a shortcut.
                event->ignore();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

ToolButtonMetrics CLVUserToolsWindowController::metrics() const
{
    return services_.palettes.toolButtonMetrics ? services_.palettes.toolButtonMetrics() : ToolButtonMetrics{};
}

bool CLVUserToolsWindowController::nameIsFree(const QString &name) const
{
    return services_.canUseName(name);
}

void CLVUserToolsWindowController::beep() const
{
    beepThrough(services_.beep);
}

void CLVUserToolsWindowController::alert(const QString &message, const QString &informative) const
{
    if (services_.alert)
        services_.alert(message, informative);
}

// Refuses while another set is being edited and brings that session to the front instead. The new
// set is started without a backup, so hasChanges reports it as unsaved even before the first edit.
bool CLVUserToolsWindowController::newUserTools()
{
    if (inProgress_) {
        beep();
        raise();
        return false;
    }
    CLVUserTools set;
    set.setNameUserTools(services_.newName());
    startEditing(std::move(set), std::nullopt, QString());
    return true;
}

bool CLVUserToolsWindowController::editUserTools(const QString &name)
{
    if (inProgress_ || name.isEmpty()) {
        beep();
        raise();
        return false;
    }
    QString why;
    std::optional<CLVUserTools> set = services_.readSet(name, &why);
    if (!set) {
        alert(clvLocalizedString(QStringLiteral("The tool set “%1” cannot be opened.")).arg(name), why);
        return false;
    }
    // The file names the set.
    set->setNameUserTools(name);
    // The palette goes while its set is edited and comes back afterwards.
    const bool reopen = services_.paletteOpen && services_.paletteOpen(name);
    // Whether the palette was open has been asked above, before this call closes it.
    if (services_.closePalette)
        services_.closePalette(name);
    startEditing(*set, *set, name);
    // Has to follow startEditing, which sets the flag to false for the new session.
    reopenPanelAfterEdit_ = reopen;
    return true;
}

// Takes a set the caller already holds, so nothing is read from a file and no palette is closed.
// With isNew false the set serves as its own backup, and its name becomes the original name that a
// rename replaces.
bool CLVUserToolsWindowController::editUserToolsSet(const CLVUserTools &set, bool isNew)
{
    if (inProgress_) {
        beep();
        raise();
        return false;
    }
    if (isNew)
        startEditing(set, std::nullopt, QString());
    else
        startEditing(set, set, set.nameUserTools());
    return true;
}

void CLVUserToolsWindowController::startEditing(CLVUserTools set, std::optional<CLVUserTools> backup,
                                                const QString &originalName)
{
    // The steps of an earlier set are no steps of this one.
    undo_.removeAllActions();
    target_ = std::move(set);
    backup_ = std::move(backup);
    reopenPanelAfterEdit_ = false;
    saved_ = false;
    originalName_ = originalName;
    newName_.clear();
    // The sync adopts a free name it finds in this field as the new name. Text left from an
    // earlier set would otherwise be taken for a rename of this one.
    nameField_->clear();
    // The window must be visible before the sync at the end, which returns early for a hidden
    // window and would leave the controls unfilled.
    if (!isVisible())
        show();
    layoutUserToolsWindow();
    raise();
    activateWindow();
    syncUserToolsWindow();
}

// The position is remembered under the set's name. It counts cells row by row from 0, and it may
// lie beyond the grid after the counts have shrunk, so users of it have to check or clamp it.
int CLVUserToolsWindowController::inspectedUserToolIndex()
{
    return target_ ? inspected_.index(target_->nameUserTools()) : 0;
}

void CLVUserToolsWindowController::rememberInspectedUserToolIndex(int index)
{
    if (target_)
        inspected_.remember(index, target_->nameUserTools());
}

// Gives the text of the name field when it differs from the set's name, else an empty string. It
// does not test whether the name is free; the callers have to see to that before writing.
QString CLVUserToolsWindowController::typedNewName() const
{
    const QString text = nameField_->text();
    if (!target_ || text.isEmpty() || text == target_->nameUserTools())
        return {};
    return text;
}

// Copies the state of the set into the controls and marks the session as in progress. It is called
// after edits and also after refused or wrapped input, so that a field returns to the value that
// really holds.
void CLVUserToolsWindowController::syncUserToolsWindow()
{
    inProgress_ = true;
    if (!target_ || !isVisible())
        return;
    // This silences the signals of the window object alone. The child controls still emit theirs,
    // which is what the syncing_ flag is for.
    const QSignalBlocker quiet(this);
    syncing_ = true;
    const int i = inspectedUserToolIndex();
    // A count of 0 is raised to 1 so that the division and remainder below are defined.
    const int n = std::max(1, target_->nAcrossUserTools());
    const int d = std::max(1, target_->nDownUserTools());
    const QString &name = target_->nameUserTools();
    // Picks up a name that is typed but not yet entered, provided it is free. Without this the
    // setText further down would wipe it out.
    if (!nameField_->text().isEmpty() && !name.isEmpty() && nameField_->text() != name && nameIsFree(nameField_->text()))
        newName_ = nameField_->text();
    const CLVUserTool *tool = inspectedTool();
    if (tool) {
        toolName_->setText(tool->nameUserTool().isEmpty() ? na() : tool->nameUserTool());
        toolTip_->setText(tool->toolTipUserTool().isEmpty() ? na() : tool->toolTipUserTool());
        inspect_->setMinusButtonEnabled(true);
        useUserImage_->setEnabled(true);
        useUserImage_->setChecked(tool->useUserImage());
    } else {
        toolName_->setText(na());
        toolTip_->setText(na());
        inspect_->setMinusButtonEnabled(false);
        useUserImage_->setEnabled(false);
        useUserImage_->setChecked(false);
    }
    toolTip_->setEnabled(tool != nullptr);
    inspect_->update();
    // Remembered so that setChanged can tell a field the user has left alone from one that holds a
    // typed name.
    shownName_ = !newName_.isEmpty() ? newName_ : name;
    nameField_->setText(shownName_);
    acrossCount_->setValue(target_->nAcrossUserTools());
    downCount_->setValue(target_->nDownUserTools());
    construct_->update();
    acrossInspect_->setValue(i % n);
    // With 3 columns, index 7 shows as column 1 and row 2. If the set has shrunk to 2 rows, the
    // row is clamped to 1, the last one.
    downInspect_->setValue(std::min(i / n, d - 1));
    preview_->setChecked(previewUserImages_);
    const bool changed = hasChanges();
    save_->setDefault(changed);
    cancel_->setDefault(!changed);
    syncing_ = false;
}

// A set without a backup counts as changed, and so does a pending name, even when the cells equal
// those of the backup.
bool CLVUserToolsWindowController::hasChanges() const
{
    return !newName_.isEmpty() || !backup_ || !target_ || !target_->targetMatches(*backup_);
}

// Sizes the window around the tool grid, finds a place for it on a screen, then positions the
// controls. The grid view is laid out first because its size decides everything else. Both the
// arrangement and the stored corner count y upwards from the bottom, so each is converted before
// Qt gets it.
void CLVUserToolsWindowController::layoutUserToolsWindow()
{
    if (!target_)
        return;
    const ScreenList screens = currentScreens();
    // The top-left corner, in the stored form: the recorded one, else where the window stands.
    std::optional<Point> storedTopLeft;
    if (services_.appState) {
        const PlistValue stored = services_.appState(QString::fromLatin1(kUserToolEditTopLeftKey));
        if (stored.isString())
            storedTopLeft = pointFromString(stored.toString());
    }
    // Read before the resize, so that the window can grow or shrink from the corner where it
    // stands now.
    const QPoint currentTopLeft = frameGeometry().topLeft();
    construct_->layoutConstructUserToolsView();
    // setChanged compares with these counts and skips the layout while they stay the same.
    laidOutCounts_ = {target_->nAcrossUserTools(), target_->nDownUserTools()};
    const QSize c = construct_->size();
    const QSize in = inspect_->size();
    int width = 0;
    int height = 0;
    // Positions from the window's lower-left corner, converted to Qt's below.
    QPoint inspectAt;
    QPoint constructAt;
    // A grid wider than it is tall has the inspector below it, any other has it to the right. A
    // grid of 600 by 200 gives a window 630 wide and 600 high; one of 100 by 300 gives a height of
    // 468 and a width that depends on the inspector.
    const bool wide = c.width() > c.height();
    if (wide) {
        width = std::max(330, c.width() + 30);
        height = c.height() + 400;
        inspectAt = QPoint(32, 48);
        constructAt = QPoint(14, in.height() + 60);
    } else {
        height = std::max(402, c.height() + 168);
        constructAt = QPoint(14, height - 120 - c.height());
        inspectAt = QPoint(c.width() + 26, std::max(45, height - 132 - in.height()));
        width = std::max(280, c.width() + in.width() + 40);
    }
    const int importRight = top_->x() + import_->geometry().right();
    // The name, counts and buttons at the top may need more room than the grid does.
    width = std::max(width, std::max(importRight + 12, top_->sizeHint().width() + 24));

    resize(width, height);
    // The frame keeps its top-left corner as it grows or shrinks.
    const QSize frameSize = windowFrame(*this).size();
    QRect frame(currentTopLeft, frameSize);
    // The stored point is the top-left corner with y upwards, while the call takes the lower-left
    // one, so the frame's height comes off. A stored y of 900 and a frame 500 high give 400.
    if (storedTopLeft)
        frame = frameAtStoredOrigin(Point{storedTopLeft->x, storedTopLeft->y - frameSize.height()}, frameSize, screens);
    // A recorded place may lie on a screen that is no longer there. The window then goes next to
    // the main window, or to a fixed corner when there is none; that place is tested in turn, and
    // a last fixed position is used if it fails as well.
    if (!rectOnAScreen(Rect(frame.x(), frame.y(), frame.width(), frame.height()), screens)) {
        const std::optional<QRect> main = services_.mainWindowFrame ? services_.mainWindowFrame() : std::nullopt;
        const Rect stored = main ? Rect(main->x() + 8, main->y() + 8, width, height)
                                 : storedRectToScreen(Rect(8, -8 - height, width, height), screens);
        frame.moveTopLeft(QPoint(qRound(stored.minX()), qRound(stored.minY())));
        if (!rectOnAScreen(Rect(frame.x(), frame.y(), frame.width(), frame.height()), screens)) {
            const Rect fallback = storedRectToScreen(Rect(30, height + 180, width, height), screens);
            frame.moveTopLeft(QPoint(qRound(fallback.minX()), qRound(fallback.minY())));
        }
    }
    if (windowsArePlaced())
        move(frame.topLeft());
    // Turns a distance from the bottom edge into one from the top. In a window 600 high, an item
    // 100 high standing at 48 gets y = 600 - 48 - 100 = 452.
    const auto flipped = [height](QPoint bottomLeft, QSize size) {
        return QPoint(bottomLeft.x(), height - bottomLeft.y() - size.height());
    };
    inspect_->move(flipped(inspectAt, in));
    construct_->move(flipped(constructAt, c));
    top_->setGeometry(10, 8, width - 20, kTopHeight);
    const QPoint inspectTop = inspect_->pos();
    // The fields take the space beside the inspector in the wide arrangement and the space under
    // it in the tall one.
    if (wide)
        fields_->setGeometry(inspectTop.x() + in.width() + 12, inspectTop.y() - 10, width - inspectTop.x() - in.width() - 22,
                             kFieldsHeight);
    else
        fields_->setGeometry(inspectTop.x(), inspectTop.y() + in.height() + 6, in.width(), kFieldsHeight);
    const int buttonWidth = 84;
    cancel_->setGeometry(width - 2 * buttonWidth - 18, height - kButtonsHeight - 6, buttonWidth, kButtonsHeight);
    save_->setGeometry(width - buttonWidth - 10, height - kButtonsHeight - 6, buttonWidth, kButtonsHeight);
    // From here on moveEvent records positions. Moves before the first layout, such as the one
    // from first showing the window, would overwrite the stored corner before it had been read.
    placed_ = true;
}

void CLVUserToolsWindowController::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!isVisible() || !placed_ || !windowsArePlaced() || !services_.recordAppState)
        return;
    // The frame's lower-left corner in the stored form, y upwards: its top is one frame higher.
    const QRect frame = windowFrame(*this);
    const Point origin = storedOriginOfFrame(frame, currentScreens());
    // Adds the frame height that layoutUserToolsWindow subtracts again, so the window returns to
    // the same top edge even if its height differs next time.
    services_.recordAppState(PlistValue::string(compactPointString(2, Point{origin.x, origin.y + frame.height()})),
        QString::fromLatin1(kUserToolEditTopLeftKey));
}

// Null without a set, for an empty cell, and for a remembered index outside the cells. The pointer
// belongs to the set's cell, so it must not be used after an edit that may replace that cell.
const CLVUserTool *CLVUserToolsWindowController::inspectedTool()
{
    if (!target_)
        return nullptr;
    const int i = inspectedUserToolIndex();
    const std::vector<CLVUserTools::Cell> &cells = target_->userTools();
    return i >= 0 && i < int(cells.size()) ? cells[std::size_t(i)].get() : nullptr;
}

// Changes to the set have to come through here to be undoable. The change functions passed in
// capture locals of their callers by reference, so they must be run before this returns and must
// not be kept for later.
bool CLVUserToolsWindowController::edit(const QString &stepName, const std::function<void(CLVUserTools &set)> &change)
{
    if (!target_)
        return false;
    return UserToolSetEditCommand::perform(*target_, undo_, stepName, change, [this] { setChanged(); });
}

void CLVUserToolsWindowController::setChanged()
{
    if (!target_)
        return;
    // The layout resizes the window and may move it, so it is done when the counts differ and not
    // after every edit.
    if (laidOutCounts_ != std::pair<int, int>(target_->nAcrossUserTools(), target_->nDownUserTools()))
        layoutUserToolsWindow();
    // A name field that still shows the name the set had (an import or an undo changed it) shows
    // the set's name now: it is no new name the user typed.
    if (newName_.isEmpty() && nameField_->text() == shownName_)
        nameField_->setText(target_->nameUserTools());
    syncUserToolsWindow();
}

void CLVUserToolsWindowController::removeUserTool()
{
    if (!target_)
        return;
    // Read once before the edit, so that the step removes the cell inspected when the command was
    // given.
    const int index = inspectedUserToolIndex();
    edit(stepName("Remove Tool"), [index](CLVUserTools &set) { set.removeUserToolAtIndex(index); });
    syncUserToolsWindow();
}

// Data that makes no tool is ignored without a step or a beep. On success the inspector moves to
// the target cell: column 2, row 1 in a set of 4 columns is index 2 + 1 × 4 = 6.
void CLVUserToolsWindowController::dropToolData(const QByteArray &toolData, int across, int down)
{
    if (!target_)
        return;
    std::optional<CLVUserTool> tool = userToolFromToolData(toolData);
    if (!tool)
        return;
    // Tools in cells are const and are replaced as a whole instead of being altered in place.
    auto cell = std::make_shared<const CLVUserTool>(std::move(*tool));
    edit(stepName("Add Tool"), [&cell, across, down](CLVUserTools &set) { set.loadUserToolAcross(cell, across, down); });
    rememberInspectedUserToolIndex(across + down * target_->nAcrossUserTools());
    syncUserToolsWindow();
}

void CLVUserToolsWindowController::loadInspectedUserImage(const QImage &picture)
{
    if (!target_ || picture.isNull())
        return;
    const int index = inspectedUserToolIndex();
    const CLVUserTool *tool = inspectedTool();
    // Copies the inspected tool and gives the copy the picture. An empty cell gets a default tool
    // that carries nothing but the picture.
    auto cell = std::make_shared<const CLVUserTool>((tool ? *tool : CLVUserTool()).withUserImage(picture));
    edit(stepName("User Image"), [&cell, index](CLVUserTools &set) { set.loadUserTool(cell, index); });
    syncUserToolsWindow();
}

// The menu's counterpart to a drop: the tag is turned into tool data and the tool goes into the
// inspected cell. A tag that names no tool changes nothing. With index 7 and 3 columns the cell is
// column 1, row 2.
void CLVUserToolsWindowController::addUserToolAction(int tag, bool paletteCell)
{
    if (!target_)
        return;
    const std::optional<QByteArray> data = toolDataForAddToolTag(tag, paletteCell);
    if (!data)
        return;
    std::optional<CLVUserTool> tool = userToolFromToolData(*data);
    if (!tool)
        return;
    const int i = inspectedUserToolIndex();
    const int n = std::max(1, target_->nAcrossUserTools());
    auto cell = std::make_shared<const CLVUserTool>(std::move(*tool));
    edit(stepName("Add Tool"), [&cell, i, n](CLVUserTools &set) { set.loadUserToolAcross(cell, i % n, i / n); });
    rememberInspectedUserToolIndex(i);
    syncUserToolsWindow();
}

void CLVUserToolsWindowController::popUpAddToolMenu(QPoint globalPoint)
{
    QMenu menu(this);
    const MainMenuItems *mainMenu = services_.palettes.mainMenu ? services_.palettes.mainMenu() : nullptr;
    fillAddToolMenu(menu, mainMenu, theme(), [this](int tag, bool paletteCell) { addUserToolAction(tag, paletteCell); });
    // exec() blocks until the menu closes, so the menu can live on the stack.
    menu.exec(globalPoint);
}

// Accepts a free name as pending in newName_ and leaves the set alone, so a rename makes no undo
// step and takes effect when the set is written or exported. A name that is taken gets a beep, and
// the field goes back to the pending or current name.
void CLVUserToolsWindowController::nameUserToolsAction()
{
    if (!target_ || syncing_)
        return;
    const QString text = nameField_->text();
    if (!text.isEmpty() && text != target_->nameUserTools()) {
        if (nameIsFree(text)) {
            newName_ = text;
        } else {
            beep();
            nameField_->setText(!newName_.isEmpty() ? newName_ : target_->nameUserTools());
        }
    }
    syncUserToolsWindow();
}

void CLVUserToolsWindowController::nAcrossUserToolsAction(int value)
{
    if (!target_)
        return;
    // The field allows 0, but a grid needs at least one column, so the value is refused before it
    // can become a step.
    if (value < 1) {
        beep();
        return;
    }
    edit(stepName("Columns"), [value](CLVUserTools &set) { set.setNAcrossUserTools(value); });
    syncUserToolsWindow();
}

void CLVUserToolsWindowController::nDownUserToolsAction(int value)
{
    if (!target_)
        return;
    if (value < 1) {
        beep();
        return;
    }
    edit(stepName("Rows"), [value](CLVUserTools &set) { set.setNDownUserTools(value); });
    syncUserToolsWindow();
}

// Moves within the current row and wraps at its ends. In 4 columns at index 5, which is row 1,
// column 1, a value of -1 becomes column 3 and index 7, and a value of 4 becomes column 0 and
// index 4.
void CLVUserToolsWindowController::acrossInspectorUserToolAction(int value)
{
    if (!target_)
        return;
    const int n = std::max(1, target_->nAcrossUserTools());
    const int i = inspectedUserToolIndex();
    if (value < 0)
        value = n - 1;
    else if (value >= n)
        value = 0;
    if (value != i % n)
        rememberInspectedUserToolIndex(i - i % n + value);
    // Also replaces a value such as -1 in the field with the column it was wrapped to.
    syncUserToolsWindow();
}

// Keeps the column and wraps at the top and bottom. With 4 columns and 3 rows at index 6, a value
// of 3 goes to index 2 in row 0, and a value of -1 goes to index 10 in row 2.
void CLVUserToolsWindowController::downInspectorUserToolAction(int value)
{
    if (!target_)
        return;
    const int n = std::max(1, target_->nAcrossUserTools());
    const int d = std::max(1, target_->nDownUserTools());
    const int i = inspectedUserToolIndex();
    if (value < 0)
        value = d - 1;
    const int index = value < d ? i % n + n * value : i % n;
    if (index != i)
        rememberInspectedUserToolIndex(index);
    syncUserToolsWindow();
}

// An empty cell has nothing to hold a tip, so the text is dropped. The comparison below keeps a
// mere loss of focus from adding an undo step that changes nothing.
void CLVUserToolsWindowController::toolTipUserToolsAction()
{
    if (!target_)
        return;
    const int index = inspectedUserToolIndex();
    const CLVUserTool *tool = inspectedTool();
    if (!tool)
        return;
    const QString text = toolTip_->text();
    const QString &shown = tool->toolTipUserTool();
    // The field shows "NA" for a tool without a tip: that is no tip typed.
    if (text == (shown.isEmpty() ? na() : shown))
        return;
    edit(stepName("Tool Tip"), [&text, index](CLVUserTools &set) { set.loadToolTip(text, index); });
    syncUserToolsWindow();
}

void CLVUserToolsWindowController::useUserImage(bool on)
{
    if (!target_)
        return;
    const int index = inspectedUserToolIndex();
    edit(stepName("Use User Image"), [on, index](CLVUserTools &set) { set.setUseUserImage(on, index); });
    syncUserToolsWindow();
}

// The preview belongs to the window and not to the set, so switching it makes no undo step and
// does not count as a change.
void CLVUserToolsWindowController::previewUserTools(bool on)
{
    previewUserImages_ = on;
    syncUserToolsWindow();
}

void CLVUserToolsWindowController::exportUserToolsAction()
{
    if (!target_)
        return;
    const auto [rememberedFolder, rememberedFile] =
        services_.rememberedFiles ? services_.rememberedFiles() : std::pair<QString, QString>();
    const auto choose = services_.chooseFile ? services_.chooseFile : userToolsDialogChoice;
    const std::optional<QString> chosen = choose(this, true, rememberedFolder, rememberedFile);
    if (!chosen)
        return;
    const QFileInfo info(userToolsExportPath(*chosen));
    if (services_.rememberFiles)
        services_.rememberFiles(info.absolutePath(), info.fileName());
    // A copy carries the pending name into the file while the set being edited keeps its own.
    CLVUserTools exported = *target_;
    if (!newName_.isEmpty())
        exported.setNameUserTools(newName_);
    CLVError error;
    if (!exportUserToolsFile(exported, *chosen, &error))
        alert(error.description(), error.failureReason());
}

void CLVUserToolsWindowController::importUserToolsAction()
{
    if (!target_)
        return;
    const auto [rememberedFolder, rememberedFile] =
        services_.rememberedFiles ? services_.rememberedFiles() : std::pair<QString, QString>();
    const auto choose = services_.chooseFile ? services_.chooseFile : userToolsDialogChoice;
    const std::optional<QString> chosen = choose(this, false, rememberedFolder, rememberedFile);
    if (!chosen || chosen->isEmpty()) {
        beep();
        return;
    }
    const QFileInfo info(*chosen);
    if (services_.rememberFiles)
        services_.rememberFiles(info.absolutePath(), info.fileName());
    const std::optional<PlistDictionary> dictionary = importUserToolsFile(*chosen);
    if (!dictionary) {
        beep();
        return;
    }
    // Loading the file and settling the name form one change, so a single Undo takes back both.
    edit(stepName("Import"), [this, &dictionary](CLVUserTools &set) {
        const QString oldName = set.nameUserTools();
        set.loadPropertyListRepresentation(*dictionary);
        // The set takes a name no file has: an existing set's own name is taken by its file, so a
        // file named like the set gives it the first free default name.
        if (!nameIsFree(set.nameUserTools())) {
            const QString fresh = services_.newName();
            set.setNameUserTools(nameIsFree(oldName) ? oldName : nameIsFree(fresh) ? fresh : QString());
        }
    });
    layoutUserToolsWindow();
    // The position from the old contents may not exist in the imported grid. It is set after the
    // edit, so it is filed under the name the set has now.
    rememberInspectedUserToolIndex(0);
    syncUserToolsWindow();
}

// Needs a set in target_. It prepares a copy and adopts it after the file was written, so a
// failure leaves the set, the pending name and saved_ as they were. An empty newName keeps the
// present name.
bool CLVUserToolsWindowController::writeSet(const QString &newName)
{
    CLVUserTools written = *target_;
    if (!newName.isEmpty())
        written.setNameUserTools(newName);
    QString why;
    // Renamed: the old file goes once the new one is written.
    const QString old = !newName.isEmpty() && written.nameUserTools() != originalName_ ? originalName_ : QString();
    // For a set opened as "A" and written as "B", old is "A"; for a new set or an unchanged name
    // it is empty and no file is to be replaced.
    if (!services_.writeSet(written, old, &why)) {
        // A writer that told the user itself gives no reason.
        if (!why.isEmpty())
            alert(clvLocalizedString(QStringLiteral("The tool set “%1” cannot be saved.")).arg(written.nameUserTools()),
                  why);
        return false;
    }
    *target_ = written;
    // saveUserToolsAction passes newName_ itself by reference, so newName is empty from here on
    // and must not be read again.
    newName_.clear();
    saved_ = true;
    return true;
}

void CLVUserToolsWindowController::saveUserToolsAction()
{
    if (!target_)
        return;
    // Looks at the field once more, because the text may not have been entered yet. A taken name
    // is left out, and the set is then written under the earlier pending name or its own.
    const QString typed = typedNewName();
    if (!typed.isEmpty() && nameIsFree(typed))
        newName_ = typed;
    if (!writeSet(newName_))
        return;
    backup_.reset();
    if (services_.setsChanged)
        services_.setsChanged();
    // Cleared before close(), since closeEvent would otherwise ask about changes that have just
    // been written.
    inProgress_ = false;
    // The palette comes back with the file as saved.
    originalName_ = target_->nameUserTools();
    close();
}

// With inProgress_ false, closeEvent goes straight to finishEditing, which drops the working copy
// without a question.
void CLVUserToolsWindowController::cancelUserToolsAction()
{
    inProgress_ = false;
    close();
}

void CLVUserToolsWindowController::userToolsSignalTerminate()
{
    // Cleared first, so that ending the session does not open the palette again while the
    // application is shutting down.
    reopenPanelAfterEdit_ = false;
    if (isVisible())
        cancelUserToolsAction();
}

void CLVUserToolsWindowController::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // No session is open, so there is nothing to ask about and nobody to tell that editing has
    // ended.
    if (!target_) {
        event->accept();
        return;
    }
    bool asking = false;
    if (inProgress_) {
        const QString typed = typedNewName();
        // The name is taken here without a test; the answer's handler checks that it is free
        // before it writes.
        if (!typed.isEmpty() && !target_->nameUserTools().isEmpty())
            newName_ = typed;
        if (hasChanges())
            asking = true;
    }
    // The window closes whatever the answer will be. The set stays in target_ until the question
    // is answered, so it can still be saved.
    event->accept();
    if (asking) {
        cancelOrSaveCheckMessage();
        return;
    }
    finishEditing();
}

void CLVUserToolsWindowController::finishEditing()
{
    // Name and flag are copied because the members are cleared before the callbacks run. By then
    // inProgress_ is false and the editor is empty, so a callback finds it ready for another set.
    const QString name = originalName_;
    const bool reopen = reopenPanelAfterEdit_;
    reopenPanelAfterEdit_ = false;
    inProgress_ = false;
    undo_.removeAllActions();
    target_.reset();
    backup_.reset();
    newName_.clear();
    originalName_.clear();
    nameField_->clear();
    if (reopen && !name.isEmpty() && services_.openPalette)
        services_.openPalette(name);
    // Reports whether this session wrote the set and clears the flag in the same step.
    if (services_.editingEnded)
        services_.editingEnded(std::exchange(saved_, false));
}

void CLVUserToolsWindowController::cancelOrSaveCheckMessage()
{
    AlertQuestion question;
    question.style = AlertQuestion::Style::Informational;
    question.message = clvLocalizedString(QStringLiteral("User Tools Editor: Changes Were Not Saved"));
    question.informativeText =
        clvLocalizedString(QStringLiteral("Exit with the Save or Cancel buttons to avoid this warning message."));
    question.buttons = {clvLocalizedString(QStringLiteral("Yes, save changes")),
                        clvLocalizedString(QStringLiteral("Do not save changes"))};
    // The window is closing: the question stands on its own.
    askQuestionThrough(services_.questions, nullptr, question, [this](int button) {
        // Button 0 is the first in the list above, the one that saves. Any other answer goes
        // straight to finishEditing and discards the edits.
        if (button == 0 && target_) {
            const QString pending = newName_;
            // A pending name that is taken is dropped, and the set is written under the name it
            // has, so the changes are not lost over the name.
            if (!writeSet(!pending.isEmpty() && nameIsFree(pending) ? pending : QString())) {
                // Not saved: the editor comes back with the set as it was left, once the close
                // the question came from is over.
                QTimer::singleShot(0, this, [this] {
                    show();
                    raise();
                    syncUserToolsWindow();
                });
                // Leaves without finishEditing, which would reset target_ and with it the edits
                // that could not be saved.
                return;
            }
            // finishEditing reopens the palette by this name, so it has to follow a rename.
            originalName_ = target_->nameUserTools();
            if (services_.setsChanged)
                services_.setsChanged();
        }
        finishEditing();
    });
}

bool CLVUserToolsWindowController::respondsToAction(const QString &action) const
{
    return action == QLatin1String("undo:") || action == QLatin1String("redo:");
}

void CLVUserToolsWindowController::performAction(const QString &action, QObject *)
{
    if (action == QLatin1String("undo:"))
        undo_.undo();
    else if (action == QLatin1String("redo:"))
        undo_.redo();
}

// Titles the item after the step it would act on, such as "Undo Add Tool", or with the bare word
// when there is none, and returns whether to enable it. An item whose action is not "undo:" is
// treated as Redo.
bool CLVUserToolsWindowController::validateMenuItem(QAction *item)
{
    const bool undoing = menuItemAction(item) == QLatin1String("undo:");
    const bool can = undoing ? undo_.canUndo() : undo_.canRedo();
    const QString word = undoing ? QStringLiteral("Undo") : QStringLiteral("Redo");
    const QString step = can ? (undoing ? undo_.undoActionName() : undo_.redoActionName()) : QString();
    setMenuItemTitleIfDifferent(item, step.isEmpty() ? clvLocalizedString(word)
                                                     : clvLocalizedString(word + QStringLiteral(" %1")).arg(step));
    return can;
}

} // namespace velloran
