/*
 * Edits a toolbar configuration through two lists: one of allowed entries, which serves as the
 * stock, and one of the toolbar's entries, which are clones from that stock. Buttons and drops
 * change the toolbar list first; saveToolbarList then reads the identifiers back from its rows and
 * hands them to the controller. The mode controls go through saveModes instead. Both saves start
 * from the controller's current configuration and replace only their own part, and showing_ holds
 * them back while code is changing the widgets.
 */
#include "ui/toolbar/CLVCustomizeToolbarDialog.h"

#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/toolbar/ToolbarIdentifiers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

// The role under which an entry carries its item identifier. Clones and dragged copies take it
// along, so a row can be matched to its item without comparing the visible text.
constexpr int kCustomizeIdentifierRole = Qt::UserRole;
constexpr char kCustomizeDialogProperty[] = "clvCustomizeToolbarDialog";

// A palette label that is empty or only blanks gives way to the item's label, so the entry has a
// name whenever the item has one.
QListWidgetItem *customizeListEntry(const CLVToolbarItem &item)
{
    const QString text = item.paletteLabel().trimmed().isEmpty() ? item.label() : item.paletteLabel();
    auto *entry = new QListWidgetItem(item.image(), text);
    entry->setData(kCustomizeIdentifierRole, item.itemIdentifier());
    entry->setToolTip(item.toolTip());
    return entry;
}

} // namespace

CLVCustomizeToolbarDialog::CLVCustomizeToolbarDialog(DocumentToolbarController &controller, QWidget *parent)
    : QDialog(parent),
      controller_(&controller),
      allowedList_(new QListWidget(this)),
      toolbarList_(new QListWidget(this)),
      displayMode_(new QComboBox(this)),
      smallSize_(new QCheckBox(QStringLiteral("Use small size"), this)),
      add_(new QPushButton(QStringLiteral("Add"), this)),
      remove_(new QPushButton(QStringLiteral("Remove"), this)),
      moveUp_(new QPushButton(QStringLiteral("Move Up"), this)),
      moveDown_(new QPushButton(QStringLiteral("Move Down"), this)),
      defaultSet_(new QPushButton(QStringLiteral("Use Default Set"), this))
{
    setWindowTitle(QLatin1String(kTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    // Dragged out of the allowed list, items are copied into the toolbar; within the toolbar they
    // move. The Remove button takes one out.
    allowedList_->setDragDropMode(QAbstractItemView::DragOnly);
    allowedList_->setDefaultDropAction(Qt::CopyAction);
    toolbarList_->setDragDropMode(QAbstractItemView::DragDrop);
    toolbarList_->setDefaultDropAction(Qt::MoveAction);
    // Each choice carries its enum value as data. Loading and saving go by that value, so the
    // order of the choices may change freely.
    displayMode_->addItem(QStringLiteral("Icon and Text"), int(ToolbarDisplayMode::IconAndLabel));
    displayMode_->addItem(QStringLiteral("Icon Only"), int(ToolbarDisplayMode::IconOnly));
    displayMode_->addItem(QStringLiteral("Text Only"), int(ToolbarDisplayMode::LabelOnly));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {add_, remove_, moveUp_, moveDown_})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *lists = new QHBoxLayout;
    auto *allowedColumn = new QVBoxLayout;
    allowedColumn->addWidget(new QLabel(QStringLiteral("Drag your favorite items into the toolbar."), this));
    allowedColumn->addWidget(allowedList_);
    auto *toolbarColumn = new QVBoxLayout;
    toolbarColumn->addWidget(new QLabel(QStringLiteral("Toolbar"), this));
    toolbarColumn->addWidget(toolbarList_);
    lists->addLayout(allowedColumn);
    lists->addLayout(buttons);
    lists->addLayout(toolbarColumn);
    auto *modes = new QHBoxLayout;
    modes->addWidget(new QLabel(QStringLiteral("Show"), this));
    modes->addWidget(displayMode_);
    modes->addWidget(smallSize_);
    modes->addStretch();
    modes->addWidget(defaultSet_);
    auto *done = new QPushButton(QStringLiteral("Done"), this);
    modes->addWidget(done);
    auto *content = new QWidget(this);
    auto *stack = new QVBoxLayout(content);
    stack->addLayout(lists);
    stack->addLayout(modes);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content);

    // The allowed list must be filled first, since showConfiguration clones its entries from
    // there. Both run before the signals are connected, so opening the dialog saves nothing.
    fillAllowedList();
    showConfiguration(controller.currentConfiguration());

    connect(add_, &QPushButton::clicked, this, [this] {
        // The new entry lands below the selected toolbar row: with row 2 selected it goes to 3.
        // With nothing selected the current row is -1, and it goes to 0, the front.
        if (QListWidgetItem *entry = allowedList_->currentItem())
            insertItem(entry->data(kCustomizeIdentifierRole).toString(), toolbarList_->currentRow() + 1);
    });
    connect(remove_, &QPushButton::clicked, this, [this] { removeItemAt(toolbarList_->currentRow()); });
    connect(moveUp_, &QPushButton::clicked, this, [this] { moveItem(toolbarList_->currentRow(), toolbarList_->currentRow() - 1); });
    connect(moveDown_, &QPushButton::clicked, this, [this] { moveItem(toolbarList_->currentRow(), toolbarList_->currentRow() + 1); });
    connect(defaultSet_, &QPushButton::clicked, this, [this] { useDefaultSet(); });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(displayMode_, &QComboBox::currentIndexChanged, this, [this] { saveModes(); });
    connect(smallSize_, &QCheckBox::toggled, this, [this] { saveModes(); });
    // Drops change the list's model: an entry dragged in, moved, or dragged back out.
    QAbstractItemModel *model = toolbarList_->model();
    // Queued, because a drop inserts a row before filling in its data, and a move within the list
    // inserts the copy before removing the original. The save may also delete rows, which must not
    // happen while the model is still reporting a change.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { saveToolbarList(); }, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { saveToolbarList(); }, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { saveToolbarList(); }, Qt::QueuedConnection);
}

CLVCustomizeToolbarDialog::~CLVCustomizeToolbarDialog() = default;

void CLVCustomizeToolbarDialog::fillAllowedList()
{
    for (const QString &identifier : toolbarAllowedItemIdentifiers()) {
        // The item is built only to be read and is freed at the end of the round; the list entry
        // keeps its image, text and identifier. An identifier that yields no item gets neither an
        // entry nor a place in duplicable_.
        std::unique_ptr<CLVToolbarItem> item = controller_->itemForIdentifier(identifier);
        if (!item)
            continue;
        duplicable_.insert(identifier, item->allowsDuplicatesInToolbar());
        allowedList_->addItem(customizeListEntry(*item));
    }
}

void CLVCustomizeToolbarDialog::showConfiguration(const DocumentToolbarConfiguration &configuration)
{
    // Setting the mode controls below fires their signals directly, and saveModes would write back
    // a half-loaded configuration without this flag.
    showing_ = true;
    toolbarList_->clear();
    for (const QString &identifier : configuration.itemIdentifiers) {
        for (int row = 0; row < allowedList_->count(); ++row) {
            if (allowedList_->item(row)->data(kCustomizeIdentifierRole).toString() == identifier) {
                // A list entry can belong to only one list, so the toolbar gets a clone and the
                // stock keeps its own. An identifier without an allowed entry leaves no row.
                toolbarList_->addItem(allowedList_->item(row)->clone());
                break;
            }
        }
    }
    // findData gives -1 for a mode that is not among the choices; the first choice is shown then.
    displayMode_->setCurrentIndex(std::max(0, displayMode_->findData(int(configuration.displayMode))));
    smallSize_->setChecked(configuration.sizeMode == ToolbarSizeMode::Small);
    showing_ = false;
}

QStringList CLVCustomizeToolbarDialog::toolbarIdentifiers() const
{
    QStringList identifiers;
    for (int row = 0; row < toolbarList_->count(); ++row)
        identifiers << toolbarList_->item(row)->data(kCustomizeIdentifierRole).toString();
    return identifiers;
}

bool CLVCustomizeToolbarDialog::insertItem(const QString &identifier, int index)
{
    // duplicable_ doubles as the set of known identifiers: a missing key means not allowed, while
    // a key with the value false means allowed once.
    if (!duplicable_.contains(identifier))
        return false;
    if (!duplicable_.value(identifier) && toolbarIdentifiers().contains(identifier))
        return false;
    for (int row = 0; row < allowedList_->count(); ++row) {
        if (allowedList_->item(row)->data(kCustomizeIdentifierRole).toString() != identifier)
            continue;
        showing_ = true;
        // In a list of three, -1 and 5 both become 3, and 3 itself is valid as the place after the
        // last row.
        const int at = index < 0 || index > toolbarList_->count() ? toolbarList_->count() : index;
        toolbarList_->insertItem(at, allowedList_->item(row)->clone());
        toolbarList_->setCurrentRow(at);
        showing_ = false;
        saveToolbarList();
        return true;
    }
    return false;
}

void CLVCustomizeToolbarDialog::removeItemAt(int index)
{
    // The Remove button passes -1 when no row is selected, which ends here.
    if (index < 0 || index >= toolbarList_->count())
        return;
    showing_ = true;
    // takeItem hands the entry over to the caller, so it has to be deleted here.
    delete toolbarList_->takeItem(index);
    showing_ = false;
    saveToolbarList();
}

void CLVCustomizeToolbarDialog::moveItem(int from, int to)
{
    // This also stops Move Up on the first row, where the target is -1, and Move Down on the last,
    // where it equals the count.
    if (from < 0 || from >= toolbarList_->count() || to < 0 || to >= toolbarList_->count() || from == to)
        return;
    showing_ = true;
    QListWidgetItem *entry = toolbarList_->takeItem(from);
    // The target counts rows after the entry has been taken out: moving row 0 of A, B, C to 2
    // leaves B, C and then gives B, C, A.
    toolbarList_->insertItem(to, entry);
    toolbarList_->setCurrentRow(to);
    showing_ = false;
    saveToolbarList();
}

void CLVCustomizeToolbarDialog::useDefaultSet()
{
    if (!controller_)
        return;
    DocumentToolbarConfiguration configuration = controller_->currentConfiguration();
    // Only the items are replaced; the display and size modes in force stay.
    configuration.itemIdentifiers = toolbarDefaultItemIdentifiers();
    showConfiguration(configuration);
    // showConfiguration only fills the widgets, so the save has to follow it.
    saveToolbarList();
}

void CLVCustomizeToolbarDialog::saveToolbarList()
{
    if (showing_ || !controller_)
        return;
    // A drop may have brought a second copy of an item that may not repeat: the first stays.
    QStringList kept;
    showing_ = true;
    // The row advances only when an entry is kept, since a deletion slides the next one into the
    // same row. With A not repeatable, the rows A, B, A end as A, B. An identifier missing from
    // duplicable_ reads as false and so may not repeat either.
    for (int row = 0; row < toolbarList_->count();) {
        const QString identifier = toolbarList_->item(row)->data(kCustomizeIdentifierRole).toString();
        if (kept.contains(identifier) && !duplicable_.value(identifier)) {
            delete toolbarList_->takeItem(row);
            continue;
        }
        kept << identifier;
        ++row;
    }
    showing_ = false;
    // Read afresh so that the modes saved last are carried along unchanged.
    DocumentToolbarConfiguration configuration = controller_->currentConfiguration();
    configuration.itemIdentifiers = kept;
    controller_->saveConfiguration(configuration);
}

void CLVCustomizeToolbarDialog::saveModes()
{
    if (showing_ || !controller_)
        return;
    // The counterpart of saveToolbarList: the items come from the current configuration, and only
    // the two modes are taken from the widgets.
    DocumentToolbarConfiguration configuration = controller_->currentConfiguration();
    configuration.displayMode = ToolbarDisplayMode(displayMode_->currentData().toInt());
    configuration.sizeMode = smallSize_->isChecked() ? ToolbarSizeMode::Small : ToolbarSizeMode::Regular;
    controller_->saveConfiguration(configuration);
}

CLVCustomizeToolbarDialog *openCustomizeToolbarDialog(CLVToolbar &toolbar)
{
    auto *open = qvariant_cast<QObject *>(toolbar.property(kCustomizeDialogProperty));
    // A closed dialog deletes itself while the property keeps its old pointer. The pointer is
    // therefore only looked up among the live dialogs, and a new dialog is made when that finds
    // none.
    if (CLVCustomizeToolbarDialog *dialog = LiveObjects<CLVCustomizeToolbarDialog>::find(open)) {
        dialog->raise();
        return dialog;
    }
    DocumentToolbarController *controller = DocumentToolbarController::of(toolbar);
    // A toolbar without a controller has no configuration to edit, so the caller must expect null.
    if (!controller)
        return nullptr;
    auto *dialog = new CLVCustomizeToolbarDialog(*controller, toolbar.window());
    dialog->setWindowModality(Qt::WindowModal);
    // Stored before the palette runs, so a second request made meanwhile finds this dialog and
    // raises it.
    toolbar.setProperty(kCustomizeDialogProperty, QVariant::fromValue<QObject *>(dialog));
    toolbar.runCustomizationPalette(dialog);
    return dialog;
}

} // namespace velloran
