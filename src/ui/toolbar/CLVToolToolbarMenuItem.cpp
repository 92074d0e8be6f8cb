/*
 * Builds one toolbar button from a palette's tool matrix and turns the entries chosen on it back
 * into cell selections. The factory loads the tool tips, settles the row selections and then
 * builds two parallel menus, one under the button and one for the menu form. Entries carry an
 * action name and a tag; the nested target class routes the name to a trap method, and row and
 * face entries are resolved to a tool entry, so a choice ends in trapToolFromToolbar. Element 0 of
 * rowSelections_ is the current tool and element row + 1 the tool shown for that row. The button's
 * menu has the same offset because its entry 0 is the face; the menu form has no face, so its rows
 * start at 0.
 */
#include "ui/toolbar/CLVToolToolbarMenuItem.h"

#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/WindowToolPalette.h"
#include "ui/toolbar/CLVToolbarPopdown.h"
#include "ui/toolbar/ToolbarCatalogue.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/ToolbarMenuEntry.h"
#include "ui/window/CLVToolbar.h"

#include <QMenu>

namespace velloran {

namespace {

// These names are matched as text in EntryTarget, so an entry given a name that is not listed
// there does nothing when performed.
constexpr char kTrapToolFromToolbar[] = "trapToolFromToolbar:";
constexpr char kTrapToolFromMenuRep[] = "trapToolFromMenuRep:";
constexpr char kTrapRowAction[] = "trapRowAction:";
constexpr char kTrapMenuFormRowAction[] = "trapMenuFormRowAction:";
constexpr char kTrapZerothItemAction[] = "trapZerothItemAction:";

// A position without a cell gives a null icon, which buildMenus relies on when it tests whether a
// face icon was found.
QIcon toolMatrixCellIcon(const CLVToolMatrix &matrix, int row, int column)
{
    const CLVToolButton *cell = matrix.cellAtRow(row, column);
    if (!cell)
        return {};
    // The cell's themed image; a cell given a plain icon shows that.
    return cell->image().isNull() ? cell->icon() : QIcon(QPixmap::fromImage(cell->image()));
}

} // namespace

// The item as the target of its own menu entries.
class CLVToolToolbarMenuItem::EntryTarget : public ToolbarActionTarget {
public:
    explicit EntryTarget(CLVToolToolbarMenuItem &item) : ToolbarActionTarget(&item), item_(item) {}

    // Handles the one action that needs no entry, the face's; other names are ignored.
    void performToolbarAction(const QString &action, CLVToolbarItem *) override
    {
        if (action == QLatin1String(kTrapZerothItemAction))
            item_.trapZerothItemAction();
    }

    // Names that need the chosen entry are handled here and the rest fall through to
    // performToolbarAction, so the face's action works whichever of the two calls delivers it.
    void performMenuEntryAction(const QString &action, CLVToolbarItem *sender, ToolbarMenuEntry &entry) override
    {
        if (action == QLatin1String(kTrapToolFromToolbar) || action == QLatin1String(kTrapToolFromMenuRep))
            item_.trapToolFromToolbar(entry);
        else if (action == QLatin1String(kTrapRowAction))
            item_.trapRowAction(entry);
        else if (action == QLatin1String(kTrapMenuFormRowAction))
            item_.trapMenuFormRowAction(entry);
        else
            performToolbarAction(action, sender);
    }

private:
    CLVToolToolbarMenuItem &item_;
};

CLVToolToolbarMenuItem::CLVToolToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host)
    : CLVToolbarMenuItem(identifier, host)
{
    // Must exist before buildMenus runs, which hands this pointer to each entry it makes.
    entryTarget_ = new EntryTarget(*this);
}

CLVToolToolbarMenuItem::~CLVToolToolbarMenuItem() = default;

// The order of steps matters: palette_ comes first because matrix() goes through it, then the tool
// tips, then rowSelections_, which buildMenus reads to pick the row and face icons.
std::unique_ptr<CLVToolToolbarMenuItem> CLVToolToolbarMenuItem::make(const QString &identifier, SharedToolbarPalette *palette,
                                                                     const QString &label, const QString &paletteLabel,
                                                                     const QString &toolTip, ToolbarChoiceHost *host)
{
    std::unique_ptr<CLVToolToolbarMenuItem> item(new CLVToolToolbarMenuItem(identifier, host));
    item->palette_ = palette;
    CLVToolController *controller = palette ? palette->toolController() : nullptr;
    // A palette that does not load gives an item without a button, menus or label.
    if (!controller || !controller->window() || !item->matrix())
        return item;
    CLVToolMatrix *matrix = item->matrix();
    // Tool tips are the tools' identities, so they must be there before selections are made or
    // compared. The first cell stands for the whole matrix in this test.
    if (item->toolTipOfCell(0, 0).isEmpty())
        palette->loadToolTipsForMatrix();
    const QStringList remembered = host ? host->initialSelectedToolBarIdentifiersForToolBarItem(identifier) : QStringList();
    // A matrix of 4 rows needs 5 remembered strings; a list of 4 or 6 is dropped for the first
    // tool of each row. The strings themselves are not compared with the matrix here: one that
    // matches no tool leaves its row showing the first cell's image.
    item->rowSelections_ = remembered.size() == matrix->rows() + 1 ? remembered : item->initializeRowSelections();
    item->buildMenus(label, toolTip);
    item->setLabel(label);
    item->setPaletteLabel(paletteLabel);
    item->setToolTip(toolTip);
    return item;
}

// Looked up anew on each call, as the palette can go before the item; callers must be ready for
// null.
CLVToolMatrix *CLVToolToolbarMenuItem::matrix() const
{
    CLVToolController *controller = palette_ ? palette_->toolController() : nullptr;
    return controller ? controller->toolMatrix() : nullptr;
}

// Empty both for a missing cell and for a cell without a tool tip, so an empty result must not be
// taken as a match.
QString CLVToolToolbarMenuItem::toolTipOfCell(int row, int column) const
{
    const CLVToolMatrix *tools = matrix();
    const CLVToolButton *cell = tools ? tools->cellAtRow(row, column) : nullptr;
    return cell ? cell->toolTip() : QString();
}

// With rows of tips A, B and C, D the result is A, A, C: the current tool, then the first of each
// row.
QStringList CLVToolToolbarMenuItem::initializeRowSelections() const
{
    const CLVToolMatrix *tools = matrix();
    if (!tools || tools->rows() < 1 || tools->columns() < 1)
        return {};
    QStringList selections{toolTipOfCell(0, 0)};
    for (int row = 0; row < tools->rows(); ++row)
        selections.append(toolTipOfCell(row, 0));
    return selections;
}

QMenu *CLVToolToolbarMenuItem::menuFormMenu() const
{
    return menuFormMenu_;
}

// Needs a matrix, which make has checked, and a filled rowSelections_. Both menus are built in the
// same pass so that a tool has the same row, column and tag in each.
void CLVToolToolbarMenuItem::buildMenus(const QString &label, const QString &toolTip)
{
    CLVToolMatrix *tools = matrix();
    // The button's constructor has already put the face into its menu as entry 0, so the row
    // entries appended below start at index 1.
    auto *button = new CLVToolbarPopdown(this, host_.get());
    QMenu *buttonMenu = button->popdownMenu();
    ToolbarMenuEntry *face = button->faceEntry();
    face->setCommand(entryTarget_, QLatin1String(kTrapZerothItemAction), 0);
    auto *formMenu = new QMenu(button);
    const QString current = rowSelections_.value(0);
    QIcon faceIcon;
    for (int row = 0; row < tools->rows(); ++row) {
        const QString shown = rowSelections_.value(row + 1);
        // Starts as the first cell's image, so a row whose shown tool is not found still has an
        // icon.
        QIcon rowIcon = toolMatrixCellIcon(*tools, row, 0);
        auto *submenu = new QMenu(buttonMenu);
        auto *formSubmenu = new QMenu(formMenu);
        for (int column = 0; column < tools->columns(); ++column) {
            const QIcon icon = toolMatrixCellIcon(*tools, row, column);
            const QString tip = toolTipOfCell(row, column);
            // A cell the palette keeps disabled (its class cannot create yet) cannot be chosen here either.
            const CLVToolButton *cell = tools->cellAtRow(row, column);
            const bool choosable = cell && cell->isEnabled();
            auto *entry = new ToolbarMenuEntry(icon, QString(), submenu);
            entry->setEnabled(choosable);
            // Row 2, column 3 gives tag 2003, which trapToolFromToolbar splits again. This holds
            // for columns below 1000.
            entry->setCommand(entryTarget_, QLatin1String(kTrapToolFromToolbar), tagWithRow(row, column));
            submenu->addAction(entry);
            if (!tip.isEmpty() && tip == shown)
                rowIcon = icon;
            // The first match in row order wins, so a tip that occurs twice shows the earlier
            // tool, the same one trapZerothItemAction finds.
            if (faceIcon.isNull() && !tip.isEmpty() && tip == current)
                faceIcon = icon;
            auto *formEntry = new ToolbarMenuEntry(icon, tip, formSubmenu);
            formEntry->setEnabled(choosable);
            formEntry->setCommand(entryTarget_, QLatin1String(kTrapToolFromMenuRep), tagWithRow(row, column));
            formSubmenu->addAction(formEntry);
            // Menu form entries act on their own trigger signal. Entries of the button's menu have
            // no such connection, since the pop-down performs the entry its presenter returns.
            QObject::connect(formEntry, &QAction::triggered, this, [this, formEntry] { trapToolFromToolbar(*formEntry); });
        }
        auto *rowEntry = new ToolbarMenuEntry(rowIcon, QString(), buttonMenu);
        rowEntry->setCommand(entryTarget_, QLatin1String(kTrapRowAction), 0);
        rowEntry->setMenu(submenu);
        buttonMenu->addAction(rowEntry);
        auto *formRow = new ToolbarMenuEntry(rowIcon, QString(), formMenu);
        formRow->setCommand(entryTarget_, QLatin1String(kTrapMenuFormRowAction), 0);
        formRow->setMenu(formSubmenu);
        formMenu->addAction(formRow);
    }
    menuFormMenu_ = formMenu;
    auto *menuForm = new QAction(label);
    menuForm->setToolTip(toolTip);
    menuForm->setMenu(formMenu);
    setMenuFormRepresentation(menuForm);
    // The face: the current tool at face scale, else the plain image of the first tool.
    if (!faceIcon.isNull()) {
        const QImage image = CLVToolbarPopdown::buttonImageWithImage(CLVToolbarPopdown::imageOfIcon(faceIcon));
        face->setIcon(QIcon(QPixmap::fromImage(image)));
    } else {
        face->setIcon(toolMatrixCellIcon(*tools, 0, 0));
    }
    // The face entry is hidden in the menu, so the button needs its own copy of the icon to show
    // it.
    button->setIcon(face->icon());
    button->setText(label);
    button->setToolTip(toolTip);
    // The face is a tool of the palette: a click chooses it from the first.
    button->setFaceChosen(true);
    setTag(kToolbarMenuItemTag);
    setPopupButton(button);
}

// The chosen tool becomes both the current tool and its row's shown tool; other rows keep theirs.
// Choosing in row 1 of a list A, A, C changes elements 0 and 2, giving D, A, D. A row beyond the
// list changes nothing.
void CLVToolToolbarMenuItem::updateSelectionIdentifierWithRow(int row, int column)
{
    if (row + 1 >= rowSelections_.size())
        return;
    const QString tip = toolTipOfCell(row, column);
    rowSelections_[0] = tip;
    rowSelections_[row + 1] = tip;
}

// Row 0 is entry 1 of the button's menu, because the face takes entry 0.
void CLVToolToolbarMenuItem::loadSelectedRow(int row, const QAction &entry)
{
    CLVToolbarPopdown *button = popupButton();
    if (!button)
        return;
    const QList<QAction *> entries = button->popdownMenu()->actions();
    if (row + 1 < entries.size())
        entries[row + 1]->setIcon(entry.icon());
}

// The common end of tool, row and face choices. It selects the cell in the palette, then brings
// the face, the row entry and rowSelections_ into line, and last marks this item as the toolbar's
// selected one. A disabled entry or a missing matrix stops it before anything changes.
void CLVToolToolbarMenuItem::trapToolFromToolbar(ToolbarMenuEntry &entry)
{
    CLVToolMatrix *tools = matrix();
    if (!tools || !entry.isEnabled())
        return;
    // Tag 2003 gives row 2 and column 3. The range test below keeps a tag that does not fit the
    // matrix from selecting a cell.
    const int tag = entry.tag();
    const int row = rowWithTag(tag);
    const int column = columnWithTag(tag);
    if (row >= 0 && row < tools->rows() && column >= 0 && column < tools->columns()) {
        const ToolbarChoiceHost *host = choiceHost();
        SharedToolbarPalette *mainPalette =
            toolbarTargetNamed(QLatin1String(kMainToolPaletteName), host ? host->windowServices() : nullptr);
        // Clearing must come before the selection below, or it could take the newly chosen tool
        // away again.
        mainPalette->clearAllToolSelections();
        // A double click on the button keeps the tool chosen after one use.
        const bool hold = popupButton() && popupButton()->mainButtonDoubleClicked();
        // Set on each choice, false included, so that an ordinary click ends a hold left by an
        // earlier double click.
        if (palette_)
            palette_->setHoldButtonOnUse(hold);
        mainPalette->setHoldButtonOnUse(hold);
        if (palette_)
            palette_->setToolbarButtonCall(true);
        tools->selectCellAtRow(row, column);
        // The change is announced by the main palette, whoever made it.
        mainPalette->postSelectedToolDidChange();
    }
    // Tool entries were created with their submenu as parent, so the parent tells them from
    // entries standing directly in either top menu. Submenus of the menu form pass the test too,
    // so a choice made there also updates the button's face.
    auto *menu = qobject_cast<QMenu *>(entry.parent());
    const bool inSubmenu = menu && popupButton() && menu != popupButton()->popdownMenu() && menu != menuFormMenu_;
    if (inSubmenu && popupButton()) {
        const QImage image = CLVToolbarPopdown::buttonImageWithImage(CLVToolbarPopdown::imageOfIcon(entry.icon()));
        ToolbarMenuEntry *face = popupButton()->faceEntry();
        face->setIcon(QIcon(QPixmap::fromImage(image)));
        popupButton()->setIcon(face->icon());
        popupButton()->update();
        loadSelectedRow(row, entry);
        updateSelectionIdentifierWithRow(row, column);
    }
    // The toolbar holding the button is preferred; the window's toolbar serves when the button's
    // parent is not one or there is no button.
    CLVToolbar *toolbar = popupButton() ? LiveObjects<CLVToolbar>::find(popupButton()->parentWidget()) : nullptr;
    if (!toolbar && host_.get())
        toolbar = host_.get()->windowToolbar();
    if (toolbar)
        toolbar->setSelectedItemIdentifier(itemIdentifier());
}

// Entry positions in a submenu equal matrix columns, so the counts must agree before a column is
// used as an index. The first column with the shown tip is chosen and no match does nothing. The
// cast relies on buildMenus filling submenus with ToolbarMenuEntry objects.
void CLVToolToolbarMenuItem::selectShownToolOfRow(QMenu *submenu, int row, const QString &shown)
{
    CLVToolMatrix *tools = matrix();
    if (!tools || !submenu || tools->columns() < 1 || submenu->actions().size() != tools->columns())
        return;
    for (int column = 0; column < tools->columns(); ++column) {
        if (toolTipOfCell(row, column) == shown) {
            trapToolFromToolbar(*static_cast<ToolbarMenuEntry *>(submenu->actions()[column]));
            return;
        }
    }
}

void CLVToolToolbarMenuItem::trapRowAction(const ToolbarMenuEntry &rowEntry)
{
    if (!popupButton())
        return;
    // The menu index serves directly as the index into rowSelections_: row 2 is entry 3 and its
    // shown tool is element 3. Index 0 is the face and -1 an entry not in the menu; both are
    // refused.
    const int index = int(popupButton()->popdownMenu()->actions().indexOf(const_cast<ToolbarMenuEntry *>(&rowEntry)));
    if (index < 1 || index >= rowSelections_.size())
        return;
    selectShownToolOfRow(rowEntry.menu(), index - 1, rowSelections_[index]);
}

void CLVToolToolbarMenuItem::trapMenuFormRowAction(const ToolbarMenuEntry &rowEntry)
{
    if (!menuFormMenu_)
        return;
    // Without a face entry here, the index is the row itself: row 2 is entry 2, while its shown
    // tool is still element 3.
    const int index = int(menuFormMenu_->actions().indexOf(const_cast<ToolbarMenuEntry *>(&rowEntry)));
    if (index < 0 || index + 1 >= rowSelections_.size())
        return;
    selectShownToolOfRow(rowEntry.menu(), index, rowSelections_[index + 1]);
}

// The current tool is stored by tip without its row, so the whole matrix is searched. The matching
// submenu entry is then passed on, rather than the cell selected directly, so that a click on the
// face takes the same steps as a menu choice.
void CLVToolToolbarMenuItem::trapZerothItemAction()
{
    CLVToolMatrix *tools = matrix();
    if (!tools || !popupButton() || rowSelections_.isEmpty())
        return;
    const QList<QAction *> rows = popupButton()->popdownMenu()->actions();
    for (int row = 0; row < tools->rows(); ++row) {
        for (int column = 0; column < tools->columns(); ++column) {
            if (toolTipOfCell(row, column) != rowSelections_[0])
                continue;
            // The face counts among these entries, hence row + 1; the column needs no offset in
            // the submenu.
            QMenu *submenu = row + 1 < rows.size() ? rows[row + 1]->menu() : nullptr;
            if (submenu && column < submenu->actions().size())
                trapToolFromToolbar(*static_cast<ToolbarMenuEntry *>(submenu->actions()[column]));
            return;
        }
    }
}

} // namespace velloran
