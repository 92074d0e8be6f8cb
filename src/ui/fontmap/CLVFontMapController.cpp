/*
 * Runs the floating window in which font maps are edited. The focus map is the map in the current
 * set that matches the set's file type and direction, and the current set lives with the window
 * host, or in this controller when there is no host. The actions change maps through
 * editFocusFontMap, some also write the set, and syncFontMapPanel then refreshes the controls from
 * it. The chosen system family and the typed external name supply the key by which
 * focusRecordIndex finds the record to act on. makeWindow has to run before windowDidLoad, and the
 * flags syncing_ and selectionBlock_ keep the window's own changes to the table from being taken
 * for the user's.
 */
#include "ui/fontmap/CLVFontMapController.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/archive/ArchivedFont.h"
#include "model/archive/CLVCharacterMap.h"
#include "model/archive/CLVFontConversionRecord.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "ui/context/MainMenuItems.h"
#include "ui/context/MenuItemFields.h"
#include "ui/fontmap/CLVDataSourceFontMap.h"
#include "ui/fontmap/CLVFontAnalysis.h"
#include "ui/fontmap/FontMapWindowHost.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/text/SharedFontFamilyMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace velloran {

namespace {

QString controllerKey(const char *key)
{
    return QString::fromLatin1(key);
}

QString fontMapLocalized(const char *text)
{
    return clvLocalizedString(QString::fromLatin1(text));
}

bool isDefaultSetName(const std::optional<QString> &name)
{
    // The comparison is with the localised name. A set without a name is not the default one.
    return name && *name == fontMapLocalized(kDefaultFontMapSetName);
}

// The character-map pop-up's file items and its preview, by tag.
constexpr int kCharacterMapSaveTag = 1234;
constexpr int kCharacterMapRemoveTag = 1235;
constexpr int kCharacterMapPreviewTag = 1236;
// An action without this property reads as 0, which is none of the tags, so untagged items are not
// found by mistake.
constexpr char kCharacterMapTagProperty[] = "velloranCharacterMapTag";

QAction *characterMapItemWithTag(const QMenu *menu, int tag)
{
    if (!menu)
        return nullptr;
    for (QAction *item : menu->actions()) {
        if (item->property(kCharacterMapTagProperty).toInt() == tag)
            return item;
    }
    return nullptr;
}

// The filters of the character-map file sheets, JSON first.
QString characterMapFileFilters()
{
    return clvLocalizedString(QStringLiteral("JSON (*.json);;Property List (*.plist);;Binary Property List (*.bplist);;"
                                             "Plain Text (*.txt);;All Files (*)"));
}

QColor fontMapNamedColor(const char *name, QColor fallback)
{
    if (const std::optional<GraphicsColor> color = appNamedColor(QString::fromLatin1(name)))
        return QColor::fromRgbF(float(color->red), float(color->green), float(color->blue), float(color->alpha));
    return fallback;
}

// The header of the key column is tinted, so the user sees which column finds the rows.
class FontMapHeaderView final : public QHeaderView {
public:
    explicit FontMapHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}
    void setKeyColumn(int column)
    {
        // Each sync sets the column again, so an unchanged one must not cost a repaint.
        if (keyColumn_ == column)
            return;
        keyColumn_ = column;
        viewport()->update();
    }
    [[nodiscard]] int keyColumn() const { return keyColumn_; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // The usual header is painted first and the tint laid over it, with 0.45 opacity so that
        // the title stays readable and inset by one pixel so that the section's edge stays
        // visible.
        QHeaderView::paintSection(painter, rect, logicalIndex);
        if (logicalIndex != keyColumn_)
            return;
        QColor tint = fontMapNamedColor("CLV_Font_Map_Background", QColor(191, 217, 250));
        tint.setAlphaF(0.45F);
        painter->fillRect(rect.adjusted(1, 1, -1, -1), tint);
    }

private:
    // Column 1 holds the external names, the key in Import.
    int keyColumn_ = 1;
};

} // namespace


// --- the shared window ------------------------------------------------------------------------------

CLVFontMapController::CLVFontMapController(CLVPanelServices services) : CLVWindowController(std::move(services)) {}

CLVFontMapController::~CLVFontMapController() = default;

std::shared_ptr<FontMapWindowHost> CLVFontMapController::windowHost() const
{
    // The services hold the host weakly, so this is null once the host is gone and the callers
    // have to allow for that. The returned pointer keeps the host alive while they use it.
    return panelServices().fontMapWindow.lock();
}

CharacterMapStore &CLVFontMapController::characterMaps() const
{
    const std::shared_ptr<FontMapWindowHost> host = windowHost();
    // Without a host the window still works, on the store shared by the whole process.
    return host ? host->characterMaps() : CharacterMapStore::shared();
}

FontMapAlertPresenter *CLVFontMapController::windowAlerts() const
{
    const std::shared_ptr<FontMapWindowHost> host = windowHost();
    return host ? host->fontMapAlerts() : nullptr;
}

CLVFontMapController &CLVFontMapController::sharedPanelController()
{
    // Made at the first call with the services of that moment and not destroyed, so the reference
    // stays valid until the process ends.
    static auto *controller = new CLVFontMapController(sharedPaletteServices());
    return *controller;
}

bool CLVFontMapController::sharedPanelVisible()
{
    static CLVFontMapController *shared = &sharedPanelController();
    // Whether the window has loaded is asked first, so this question does not reach window()
    // before there is a window.
    return shared->windowHasLoaded() && shared->window() && shared->window()->isVisible();
}

QString CLVFontMapController::panelName() const
{
    return fontMapLocalized("Font Map");
}

// Creates the controls and their layout but, apart from the help button, connects nothing. The
// model, the signals and the contents follow in windowDidLoad.
QWidget *CLVFontMapController::makeWindow()
{
    auto *panel = new QWidget(nullptr, Qt::Tool);
    panel->setObjectName(QStringLiteral("CLVFontMapPanel"));
    // It floats beside the drawings and takes the keyboard only when the user clicks into it.
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setWindowTitle(panelName());
    auto *layout = new QVBoxLayout(panel);

    auto *top = new QHBoxLayout;
    actionsPopup_ = new QToolButton(panel);
    actionsPopup_->setObjectName(QStringLiteral("actionsPopup"));
    actionsPopup_->setPopupMode(QToolButton::InstantPopup);
    actionsPopup_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fileTypePopup_ = new QComboBox(panel);
    fileTypePopup_->setObjectName(QStringLiteral("fileTypePopup"));
    directionPopup_ = new QComboBox(panel);
    directionPopup_->setObjectName(QStringLiteral("directionPopup"));
    top->addWidget(actionsPopup_, 1);
    top->addWidget(fileTypePopup_);
    top->addWidget(directionPopup_);
    layout->addLayout(top);

    table_ = new QTableView(panel);
    table_->setObjectName(QStringLiteral("fontMapTableView"));
    // syncFontMapPanel finds this header again by a cast to its type, in order to move the tint
    // between the columns.
    auto *header = new FontMapHeaderView(table_);
    table_->setHorizontalHeader(header);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A single click only selects, because selecting a row copies its names into the controls
    // below the table.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table_->setDragEnabled(true);
    table_->setAcceptDrops(true);
    table_->setDropIndicatorShown(true);
    table_->setDragDropMode(QAbstractItemView::DragDrop);
    table_->setDefaultDropAction(Qt::CopyAction);
    // Drops go between rows instead of over them. Together with the copy action this leaves the
    // moving of rows to dropRows, and the view removes none itself.
    table_->setDragDropOverwriteMode(false);
    layout->addWidget(table_, 1);

    auto *fonts = new QHBoxLayout;
    osxFontPopup_ = new QToolButton(panel);
    osxFontPopup_->setObjectName(QStringLiteral("osxFontPopup"));
    osxFontPopup_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mappedFontText_ = new QLineEdit(panel);
    mappedFontText_->setObjectName(QStringLiteral("mappedFontText"));
    mappedFontText_->setPlaceholderText(fontMapLocalized("External font name"));
    fonts->addWidget(osxFontPopup_, 1);
    fonts->addWidget(mappedFontText_, 1);
    layout->addLayout(fonts);

    auto *buttons = new QHBoxLayout;
    characterMapPopup_ = new QToolButton(panel);
    characterMapPopup_->setObjectName(QStringLiteral("characterMapPopup"));
    characterMapPopup_->setPopupMode(QToolButton::InstantPopup);
    characterMapPopup_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    useEmbeddedGlyphsCheckbox_ = new QCheckBox(panel);
    useEmbeddedGlyphsCheckbox_->setObjectName(QStringLiteral("useEmbeddedGlyphsCheckbox"));
    removeButton_ = new QPushButton(fontMapLocalized("Remove"), panel);
    removeButton_->setObjectName(QStringLiteral("removeFontMapRecordButton"));
    addButton_ = new QPushButton(fontMapLocalized("Add"), panel);
    addButton_->setObjectName(QStringLiteral("addFontMapRecordButton"));
    auto *help = new QToolButton(panel);
    help->setObjectName(QStringLiteral("fontMapHelpButton"));
    help->setText(QStringLiteral("?"));
    help->setToolTip(clvLocalizedString(QStringLiteral("Help")));
    connect(help, &QToolButton::clicked, this, [this] { fontMapHelpAction(); });
    buttons->addWidget(help);
    buttons->addWidget(characterMapPopup_);
    buttons->addWidget(useEmbeddedGlyphsCheckbox_, 1);
    buttons->addWidget(removeButton_);
    buttons->addWidget(addButton_);
    layout->addLayout(buttons);
    panel->resize(460, 360);
    return panel;
}

void CLVFontMapController::windowDidLoad()
{
    QWidget *panel = window();
    // syncFontMapPanel does nothing while this pointer is null, so it may be set only when the
    // controls exist.
    dataSource_ = new CLVDataSourceFontMap(*this, this);
    // Has to come before the connection below: setting the model gives the table a new selection
    // model.
    table_->setModel(dataSource_);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { fontMapChangedSelection(); });

    SharedFontFamilyMenu::shared().setFontFamilyMenuOfPopUp(*osxFontPopup_);
    // The shared menu tells the button that popped it up which family was chosen.
    connect(osxFontPopup_, &QToolButton::triggered, this, [this](QAction *item) {
        if (item)
            osxFontPopupAction(item->text());
    });

    writeMissingDefaultFontMapSets(windowAlerts());

    fileTypePopup_->addItems(CLVFontMapSet::fontMapFileTypeNames());
    directionPopup_->addItems(CLVFontMap::directionFontMapNameStrings());
    // activated comes only from the user's choice and not from setCurrentIndex, so a sync that
    // sets the boxes does not run these actions. The same holds for textEdited and clicked further
    // down, against setText and setChecked.
    connect(fileTypePopup_, &QComboBox::activated, this,
            [this](int index) { fileTypeFontMapPopupAction(fileTypePopup_->itemText(index)); });
    connect(directionPopup_, &QComboBox::activated, this,
            [this](int index) { directionFontMapPopupAction(directionPopup_->itemText(index)); });
    connect(mappedFontText_, &QLineEdit::returnPressed, this, [this] { mappedFontTextAction(); });
    // The buttons follow the typed name as it is typed.
    connect(mappedFontText_, &QLineEdit::textEdited, this, [this] { syncFontMapPanel(); });
    connect(addButton_, &QPushButton::clicked, this, [this] { addRecordFontMapAction(); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { removeRecordFontMapAction(); });
    connect(useEmbeddedGlyphsCheckbox_, &QCheckBox::clicked, this, [this](bool on) { useEmbeddedGlyphsAction(on); });

    // The character maps are read only when the user first opens their pop-up.
    characterMapMenu_ = new QMenu(characterMapPopup_);
    // The menu is attached while still unbuilt and gets a placeholder entry, so that the button
    // has something to pop up and aboutToShow can fill it.
    characterMapPopup_->setMenu(characterMapMenu_);
    syncCharacterMapPopupWithCharacterMapName(std::nullopt);
    connect(characterMapMenu_, &QMenu::aboutToShow, this, [this] {
        if (!characterMapPopupBuilt_)
            buildCharacterMapPopupMenu();
    });

    // The window's show and hide events keep the check mark in the main menu right, however the
    // window was opened or closed.
    panel->installEventFilter(this);
    // The user types external names most: the field takes the keyboard when the window does.
    mappedFontText_->setFocus();
    // The first full sync; it needs the model, the lists of the two boxes and the character-map
    // menu set up above.
    syncFontMapPanel();
}

bool CLVFontMapController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && window()) {
        if (event->type() == QEvent::Show)
            updateMenuCheckMark(true);
        else if (event->type() == QEvent::Hide)
            updateMenuCheckMark(false);
    }
    // The event is only watched here, not consumed: it goes on to the base class in each case.
    return CLVWindowController::eventFilter(watched, event);
}

void CLVFontMapController::updateMenuCheckMark(bool visible) const
{
    // Without a host or a main menu there is no item to mark, and nothing happens.
    const std::shared_ptr<FontMapWindowHost> host = windowHost();
    if (MainMenuItems *menu = host ? host->mainMenu() : nullptr)
        setMenuItemState(menu->itemWithTag(kFontMapMenuItemTag), visible ? MenuItemState::On : MenuItemState::Off);
}

// --- the set and its focus -----------------------------------------------------------------------

std::shared_ptr<CLVFontMapSet> CLVFontMapController::panelTarget()
{
    // The result is not null. A host without a set is given a new empty one, so that later calls
    // and the host itself work on the same object; without a host the controller keeps its own.
    if (const std::shared_ptr<FontMapWindowHost> host = windowHost()) {
        std::shared_ptr<CLVFontMapSet> set = host->currentFontMapSet();
        if (!set) {
            set = std::make_shared<CLVFontMapSet>();
            host->setCurrentFontMapSet(set);
        }
        return set;
    }
    if (!ownSet_)
        ownSet_ = std::make_shared<CLVFontMapSet>();
    return ownSet_;
}

void CLVFontMapController::replaceCurrentSet(std::shared_ptr<CLVFontMapSet> set)
{
    // Follows the same rule as panelTarget, so the next call of that method returns the set put in
    // here.
    if (const std::shared_ptr<FontMapWindowHost> host = windowHost())
        host->setCurrentFontMapSet(std::move(set));
    else
        ownSet_ = std::move(set);
}

// Returns a copy of the focus map, or nothing if the set has none for its file type and direction.
// Changes to the copy are lost: edits have to go through editFocusFontMap.
std::optional<CLVFontMap> CLVFontMapController::focusFontMap()
{
    const std::shared_ptr<CLVFontMapSet> set = panelTarget();
    return set->fontMapWithFileType(set->fileTypeFontMapSet(), FontMapDirection(set->directionFontMapSet()));
}

bool CLVFontMapController::editFocusFontMap(bool force, const std::function<void(CLVFontMap &)> &edit)
{
    // Type and direction are read before the edit starts, because the callback runs under the
    // set's lock. For the same reason a callback must not call methods that read the set, such as
    // focusDirection or focusFontMap; callers fetch what they need beforehand.
    const std::shared_ptr<CLVFontMapSet> set = panelTarget();
    const FileTypeCode type = set->fileTypeFontMapSet();
    const std::int32_t direction = set->directionFontMapSet();
    // With force a missing map is created first, carrying the focus type and direction so that the
    // search below finds it. Without force a missing map means that the callback does not run.
    if (force && !set->fontMapWithFileType(type, FontMapDirection(direction))) {
        CLVFontMap map;
        map.setFileTypeFontMap(type);
        map.setDirectionFontMap(direction);
        set->addFontMap(std::move(map));
    }
    bool found = false;
    set->editFontMaps([&](std::vector<CLVFontMap> &maps) {
        for (CLVFontMap &map : maps) {
            if (map.fileTypeFontMap() == type && map.directionFontMap() == direction) {
                edit(map);
                found = true;
                return;
            }
        }
    });
    // Tells that a map was found and handed to the callback, not that the callback changed
    // something.
    return found;
}

FontMapDirection CLVFontMapController::focusDirection()
{
    // A stored value other than Export counts as Import.
    return panelTarget()->directionFontMapSet() == static_cast<std::int32_t>(FontMapDirection::Export)
               ? FontMapDirection::Export
               : FontMapDirection::Import;
}

QString CLVFontMapController::selectedFamily() const
{
    return osxFontPopup_ ? fontFamilyPopUpTitle(*osxFontPopup_) : QString();
}

void CLVFontMapController::setSelectedFamily(const QString &family)
{
    if (!osxFontPopup_)
        return;
    osxFontPopup_->setProperty("velloranSelectedTitle", family);
    osxFontPopup_->setText(family);
    if (QMenu *menu = osxFontPopup_->menu()) {
        // If the menu has no item for the family, none stays checked, though the button still
        // shows the name.
        for (QAction *item : menu->actions())
            item->setChecked(item->text() == family);
    }
}

QString CLVFontMapController::keyFromWindow() const
{
    // focusDirection is not const because it can make panelTarget create the missing set; the cast
    // lets this const method use it.
    return keyForDirection(const_cast<CLVFontMapController *>(this)->focusDirection());
}

QString CLVFontMapController::keyForDirection(FontMapDirection direction) const
{
    // In Export the system family finds the record, in Import the typed external name. Before the
    // window has loaded the key is empty.
    if (direction == FontMapDirection::Export)
        return selectedFamily();
    return mappedFontText_ ? mappedFontText_->text() : QString();
}

std::optional<std::size_t> CLVFontMapController::focusRecordIndex(const CLVFontMap &map) const
{
    // The map's own direction: this runs inside edits, under the set's lock.
    const bool exporting = map.directionFontMap() == static_cast<std::int32_t>(FontMapDirection::Export);
    const QString key = keyForDirection(exporting ? FontMapDirection::Export : FontMapDirection::Import);
    const std::vector<CLVFontMapRecord> &records = map.fontMapRecords();
    // The first exact match wins and records without a name on the key side are skipped. In Import
    // with "Helvetica" typed, external names Arial, Helvetica, Helvetica give 1, while "helvetica"
    // finds nothing.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::optional<QString> &name = exporting ? records[i].osxNameFontMap : records[i].mappedNameFontMap;
        if (name && *name == key)
            return i;
    }
    return std::nullopt;
}

std::vector<Index> CLVFontMapController::selectedRows() const
{
    std::vector<Index> rows;
    if (!table_ || !table_->selectionModel())
        return rows;
    for (const QModelIndex &index : table_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Callers rely on ascending order: cutting erases from the back, and pasting takes the last
    // entry as the lowest selected row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// --- re-sync ---------------------------------------------------------------------------------------

void CLVFontMapController::saveFontMapSet()
{
    writeFontMapSetFile(*panelTarget(), {}, windowAlerts());
}

void CLVFontMapController::markAsEditedAndSyncFontMapPanel()
{
    // Writes the set before the window is refreshed, for actions that changed records in the
    // table.
    saveFontMapSet();
    syncFontMapPanel();
}

void CLVFontMapController::updateAfterUse(FileTypeCode type, FontMapDirection direction)
{
    const std::shared_ptr<CLVFontMapSet> set = panelTarget();
    // Both halves of the focus are set before the one sync; a sync in between would show the map
    // of the new type with the old direction.
    set->setFileTypeFontMapSet(type);
    set->setDirectionFontMapSet(static_cast<std::int32_t>(direction));
    syncFontMapPanel();
}

void CLVFontMapController::syncFontMapPanel()
{
    // The window re-syncs once its controls exist, as it finishes loading.
    if (!dataSource_ || syncing_)
        return;
    // Refreshing can lead back here, for instance through building the character-map menu; the
    // flag ends such a call at once. Each path from here has to reach the line that clears it,
    // since an early return would stop all later syncs.
    syncing_ = true;
    const std::shared_ptr<CLVFontMapSet> set = panelTarget();
    const FileTypeCode type = set->fileTypeFontMapSet();
    const FontMapDirection direction = focusDirection();
    // Built anew each time because the set's name, its emptiness and the list of stored sets may
    // have changed.
    buildActionsPopup();

    // findText gives -1 for an extension that is not in the list, and the box then shows no
    // choice.
    fileTypePopup_->setCurrentIndex(fileTypePopup_->findText(extensionForFileType(type)));
    directionPopup_->setCurrentIndex(
        directionPopup_->findText(CLVFontMap::directionFontMapName(static_cast<std::int32_t>(direction), true)));

    removeButton_->setEnabled(!selectedRows().empty());

    const std::optional<CLVFontMap> map = focusFontMap();
    const QString text = mappedFontText_->text();
    std::optional<QString> shownCharacterMap;
    // Without an external name there is nothing to add, in both directions.
    if (text.isEmpty()) {
        addButton_->setEnabled(false);
        addButton_->setText(fontMapLocalized("Add"));
    } else {
        addButton_->setEnabled(true);
        // The button reads Add when the key finds no record and Replace when it does. Take Import
        // with a record from Helvetica to Arial: typing Helvetica with Times chosen offers
        // Replace; with Arial chosen the record is already as shown, so the button is disabled.
        const std::optional<std::size_t> row = map ? focusRecordIndex(*map) : std::nullopt;
        if (!row) {
            addButton_->setText(fontMapLocalized("Add"));
        } else {
            addButton_->setText(fontMapLocalized("Replace"));
            const CLVFontMapRecord &record = map->fontMapRecords()[*row];
            const QString family = selectedFamily();
            if (!family.isEmpty() && record.osxNameFontMap == family && record.mappedNameFontMap == text) {
                addButton_->setEnabled(false);
                // Only a record that matches both controls shows its character map; in the other
                // cases the pop-up falls back to None.
                shownCharacterMap = record.characterMapName;
            }
        }
    }
    syncCharacterMapPopupWithCharacterMapName(shownCharacterMap);

    // The tint goes to the column searched by the key: system names in Export, external names in
    // Import.
    if (auto *header = dynamic_cast<FontMapHeaderView *>(table_->horizontalHeader()))
        header->setKeyColumn(direction == FontMapDirection::Export ? 0 : 1);

    useEmbeddedGlyphsCheckbox_->setText(fontMapLocalized("Prefer Embedded Glyphs"));
    // Off and unchecked is the starting state and stays so except for SVG in Import.
    useEmbeddedGlyphsCheckbox_->setEnabled(false);
    useEmbeddedGlyphsCheckbox_->setChecked(false);
    if (type == FileTypeCode::SVG && direction == FontMapDirection::Import) {
        useEmbeddedGlyphsCheckbox_->setEnabled(true);
        const std::vector<Index> rows = selectedRows();
        const CLVFontMapRecord *record = nullptr;
        // With a single row selected the box stands for that row. The record is looked up by its
        // external name, as useEmbeddedGlyphsAction does, so the box shows the record that a click
        // would change.
        if (map && rows.size() == 1 && rows.front() < static_cast<Index>(map->fontMapRecords().size()))
            record = map->fontMapRecordWithMappedName(map->fontMapRecords()[static_cast<std::size_t>(rows.front())].mappedNameFontMap);
        if (record) {
            useEmbeddedGlyphsCheckbox_->setChecked(record->useEmbeddedGlyphs);
            useEmbeddedGlyphsCheckbox_->setText(fontMapLocalized("Use Embedded Glyphs"));
        } else {
            // Without such a row the box stands for the host's general preference, and its title
            // stays "Prefer" instead of "Use".
            const std::shared_ptr<FontMapWindowHost> host = windowHost();
            useEmbeddedGlyphsCheckbox_->setChecked(host && host->preferEmbeddedGlyphs());
        }
    }

    // Reloading keeps the rows the user selected.
    const std::vector<Index> selection = selectedRows();
    // Clearing and restoring the selection sends signals that are not the user's doing; blocked,
    // they do not rewrite the name controls.
    selectionBlock_ = true;
    dataSource_->reloadData();
    const int count = dataSource_->rowCount();
    for (const Index row : selection) {
        // Rows past the new end are dropped: of rows 1 and 4, only 1 is selected again when 3 are
        // left. Selecting column 0 with the Rows flag covers the whole row.
        if (row < count)
            table_->selectionModel()->select(dataSource_->index(int(row), 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    selectionBlock_ = false;
    syncing_ = false;
}

void CLVFontMapController::clearSelectionFontMap()
{
    if (!table_)
        return;
    // Blocked so that clearing leaves the name controls as they are. The refresh is left to the
    // caller, which syncs afterwards.
    selectionBlock_ = true;
    table_->clearSelection();
    selectionBlock_ = false;
}

void CLVFontMapController::fontMapChangedSelection()
{
    // Changes made by clearSelectionFontMap or during a sync end here; only the user's own go on.
    if (selectionBlock_ || syncing_)
        return;
    const std::vector<Index> rows = selectedRows();
    const std::optional<CLVFontMap> map = focusFontMap();
    bool changed = false;
    // A single row with both names fills both controls, which makes its key the one that the add,
    // remove and character-map actions look for.
    if (map && rows.size() == 1 && rows.front() < static_cast<Index>(map->fontMapRecords().size())) {
        const CLVFontMapRecord &record = map->fontMapRecords()[static_cast<std::size_t>(rows.front())];
        if (record.osxNameFontMap && !record.osxNameFontMap->isEmpty() && record.mappedNameFontMap &&
            !record.mappedNameFontMap->isEmpty()) {
            const QMenu *families = osxFontPopup_->menu();
            const QList<QAction *> items = families ? families->actions() : QList<QAction *>();
            const bool known = std::any_of(items.begin(), items.end(),
                                           [&](const QAction *item) { return item->text() == *record.osxNameFontMap; });
            // A family missing from the menu could not be shown as a choice there, so both
            // controls then keep what they had.
            if (known) {
                setSelectedFamily(*record.osxNameFontMap);
                mappedFontText_->setText(*record.mappedNameFontMap);
                changed = true;
            }
        }
    }
    // In Import a row without a usable system name still has an external one. That goes into the
    // text field and the family stays as it is, ready to be assigned. With several such rows
    // selected the last one's name remains.
    if (map && focusDirection() == FontMapDirection::Import) {
        for (const Index row : rows) {
            const QString shown = dataSource_->cellText(controllerKey(kFontMapOSXColumn), int(row));
            // The comparison is with the text the table displays, so rows marked as embedded
            // glyphs count here even if they also have a system name.
            if (shown != controllerKey(kFontMapMissingName) && shown != CLVDataSourceFontMap::embeddedGlyphText())
                continue;
            if (row < static_cast<Index>(map->fontMapRecords().size()))
                mappedFontText_->setText(map->fontMapRecords()[static_cast<std::size_t>(row)].mappedNameFontMap.value_or(QString()));
            changed = true;
        }
    }
    (void)changed;
    // Brings the buttons, the character-map pop-up and the check box in line with the new
    // selection and names.
    syncFontMapPanel();
}

// --- the controls' actions -------------------------------------------------------------------------

void CLVFontMapController::fileTypeFontMapPopupAction(const QString &extension)
{
    // A new type means another focus map. The selection is cleared before the sync because the
    // sync restores rows by number, and the old numbers would mark unrelated records. The
    // direction action below does the same.
    panelTarget()->setFileTypeFontMapSet(fileTypeForExtension(extension));
    clearSelectionFontMap();
    syncFontMapPanel();
}

void CLVFontMapController::directionFontMapPopupAction(const QString &localizedName)
{
    panelTarget()->setDirectionFontMapSet(static_cast<std::int32_t>(CLVFontMap::directionFontMapFromString(localizedName, true)));
    clearSelectionFontMap();
    syncFontMapPanel();
}

void CLVFontMapController::osxFontPopupAction(const QString &family)
{
    setSelectedFamily(family);
    // In Export the family is the key, so a new one no longer belongs to the selected row. In
    // Import it is only the value to assign, and the selection stays.
    if (focusDirection() == FontMapDirection::Export)
        clearSelectionFontMap();
    syncFontMapPanel();
}

void CLVFontMapController::mappedFontTextAction()
{
    // The mirror case of the family pop-up: the external name is the key in Import only.
    if (focusDirection() == FontMapDirection::Import)
        clearSelectionFontMap();
    syncFontMapPanel();
}

void CLVFontMapController::addRecordFontMapAction()
{
    const QString text = mappedFontText_->text();
    if (!text.isEmpty()) {
        const QString family = selectedFamily();
        // Fetched here because the callback runs under the set's lock, where the set must not be
        // asked.
        const bool exporting = focusDirection() == FontMapDirection::Export;
        editFocusFontMap(true, [&](CLVFontMap &map) {
            // A record with the same key is changed instead of duplicated, and only its other name
            // is replaced; its character map and glyph flag stay. In Import, text Helvetica with
            // family Arial gives an existing Helvetica record the system name Arial; if there is
            // none, the record is appended.
            for (CLVFontMapRecord &record : map.fontMapRecords()) {
                if (exporting && record.osxNameFontMap == family) {
                    record.mappedNameFontMap = text;
                    return;
                }
                if (!exporting && record.mappedNameFontMap == text) {
                    record.osxNameFontMap = family;
                    return;
                }
            }
            CLVFontMapRecord record;
            record.osxNameFontMap = family;
            record.mappedNameFontMap = text;
            record.useEmbeddedGlyphs = false;
            map.fontMapRecords().push_back(std::move(record));
        });
        saveFontMapSet();
    }
    clearSelectionFontMap();
    syncFontMapPanel();
}

void CLVFontMapController::removeRecordFontMapAction()
{
    if (!mappedFontText_->text().isEmpty()) {
        bool removed = false;
        // The record to go is the one that the name controls find, at most one per call. No map is
        // created for a removal.
        editFocusFontMap(false, [&](CLVFontMap &map) {
            if (const std::optional<std::size_t> row = focusRecordIndex(map)) {
                map.fontMapRecords().erase(map.fontMapRecords().begin() + std::ptrdiff_t(*row));
                removed = true;
            }
        });
        // If the key found nothing, the set is unchanged and need not be written.
        if (removed)
            saveFontMapSet();
    }
    clearSelectionFontMap();
    syncFontMapPanel();
}

void CLVFontMapController::setCharacterMapWithName(const std::optional<QString> &name)
{
    if (!mappedFontText_->text().isEmpty()) {
        // Changes the record of the current key in memory only; this action does not write the
        // set.
        editFocusFontMap(false, [&](CLVFontMap &map) {
            if (const std::optional<std::size_t> row = focusRecordIndex(map)) {
                CLVFontMapRecord &record = map.fontMapRecords()[*row];
                record.characterMapName = name;
                // A chosen character map and embedded glyphs exclude each other here. Going back
                // to None leaves the glyph flag as it is.
                if (name)
                    record.useEmbeddedGlyphs = false;
            }
        });
    }
    // The pop-up follows the two name controls and not the selection, so it still shows the new
    // choice after this.
    clearSelectionFontMap();
    syncFontMapPanel();
}

void CLVFontMapController::useEmbeddedGlyphsAction(bool on)
{
    const std::shared_ptr<CLVFontMapSet> set = panelTarget();
    const std::vector<Index> rows = selectedRows();
    bool forRow = false;
    // The same conditions under which syncFontMapPanel lets the box stand for a single row.
    if (set->fileTypeFontMapSet() == FileTypeCode::SVG && focusDirection() == FontMapDirection::Import && rows.size() == 1) {
        editFocusFontMap(false, [&](CLVFontMap &map) {
            if (rows.front() >= static_cast<Index>(map.fontMapRecords().size()))
                return;
            // Goes by the row's external name to the record, the same way the sync found the one
            // it shows.
            const std::optional<QString> name = map.fontMapRecords()[static_cast<std::size_t>(rows.front())].mappedNameFontMap;
            if (CLVFontMapRecord *record = map.fontMapRecordWithMappedName(name)) {
                record->useEmbeddedGlyphs = on;
                forRow = true;
            }
        });
    }
    // If no record took the value, for example with no row or two rows selected, the click sets
    // the host's general preference, and the set is not written.
    if (forRow)
        saveFontMapSet();
    else if (const std::shared_ptr<FontMapWindowHost> host = windowHost())
        host->setPreferEmbeddedGlyphs(on);
    syncFontMapPanel();
}

// --- the action menu -------------------------------------------------------------------------------

void CLVFontMapController::buildActionsPopup()
{
    const std::shared_ptr<CLVFontMapSet> set = panelTarget();
    const std::optional<QString> name = set->nameFontMapSet();
    const bool isDefault = isDefaultSetName(name);
    const bool empty = set->isEmptyFontMapSet();

    // Deleted later and not at once, because a sync can be started by an item of this very menu,
    // which must survive until its signal has been handled.
    if (actionsMenu_)
        actionsMenu_->deleteLater();
    auto *menu = new QMenu(actionsPopup_);
    actionsMenu_ = menu;
    // A set without a name appears under the default name.
    const QString title = name ? (isDefault ? clvLocalizedString(*name) : *name) : fontMapLocalized(kDefaultFontMapSetName);
    QAction *titleItem = menu->addAction(title);
    titleItem->setObjectName(QStringLiteral("nameFontMapItem"));

    QMenu *choose = menu->addMenu(fontMapLocalized("Choose"));
    choose->setObjectName(QStringLiteral("chooseFontMapMenu"));
    const QString defaultName = fontMapLocalized(kDefaultFontMapSetName);
    // Makes sure that the default set can be chosen exactly when it is not the current one. With
    // "A" current and "A" and "B" stored, the menu lists B and then the default name.
    bool defaultListed = isDefault;
    for (const QString &stored : storedFontMapSetNames()) {
        if (name && stored == *name)
            continue;
        if (stored == defaultName)
            defaultListed = true;
        // The name is captured by value, since the loop's variable is gone by the time the item is
        // clicked.
        choose->addAction(stored, this, [this, stored] { chooseFontMapAction(stored); });
    }
    if (!defaultListed)
        choose->addAction(defaultName, this, [this] { chooseFontMapAction(controllerKey(kDefaultFontMapSetName)); });
    menu->addSeparator();

    QAction *duplicate = menu->addAction(fontMapLocalized("Duplicate"), this, [this] { duplicateFontMapAction(); });
    duplicate->setObjectName(QStringLiteral("duplicateFontMapItem"));
    // A set without a name cannot be duplicated but can be renamed, as it does not count as the
    // default one. An empty set allows neither.
    duplicate->setEnabled(name.has_value() && !empty);
    QAction *rename = menu->addAction(fontMapLocalized("Rename"), this, [this] { renameFontMapAction(); });
    rename->setObjectName(QStringLiteral("renameFontMapItem"));
    rename->setEnabled(!isDefault && !empty);
    QAction *remove = menu->addAction(fontMapLocalized(isDefault ? "Clear" : "Remove"), this, [this] { removeFontMapAction(); });
    remove->setObjectName(QStringLiteral("removeFontMapItem"));
    remove->setEnabled(!empty);
    menu->addSeparator();
    QAction *cut = menu->addAction(fontMapLocalized("Cut"), this, [this] { cutFontMapAction(); });
    cut->setObjectName(QStringLiteral("cutFontMapItem"));
    QAction *copy = menu->addAction(fontMapLocalized("Copy"), this, [this] { copyFontMapAction(); });
    copy->setObjectName(QStringLiteral("copyFontMapItem"));
    QAction *paste = menu->addAction(fontMapLocalized("Paste"), this, [this] { pasteFontMapAction(); });
    paste->setObjectName(QStringLiteral("pasteFontMapItem"));
    // The clipboard and the selection can change after the menu was built, so the row items are
    // checked again whenever it opens.
    connect(menu, &QMenu::aboutToShow, this, [this] { prepareActionsMenu(); });
    prepareActionsMenu();

    actionsPopup_->setMenu(menu);
    actionsPopup_->setText(title);
}

void CLVFontMapController::prepareActionsMenu()
{
    if (!actionsMenu_)
        return;
    const bool rows = !selectedRows().empty();
    // The clipboard may give no data object at all, in which case Paste is disabled.
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    const bool pastable = clipboard && hasPasteboardData(*clipboard, kRowsFontMapPasteboardType);
    // The three items are found by their object names, so those must match the ones given in
    // buildActionsPopup.
    for (QAction *item : actionsMenu_->actions()) {
        if (item->objectName() == u"cutFontMapItem" || item->objectName() == u"copyFontMapItem")
            item->setEnabled(rows);
        else if (item->objectName() == u"pasteFontMapItem")
            item->setEnabled(pastable);
    }
}

// --- set operations --------------------------------------------------------------------------------

void CLVFontMapController::chooseFontMapAction(const QString &name)
{
    std::shared_ptr<CLVFontMapSet> chosen = chooseFontMapSetNamed(*panelTarget(), name, windowAlerts());
    // On a null result the current set, the recorded name and the window stay as they were.
    if (!chosen)
        return;
    replaceCurrentSet(std::move(chosen));
    if (const std::shared_ptr<FontMapWindowHost> host = windowHost())
        host->recordFontMapSetName(name);
    // The selected rows belonged to the former set; cleared here, they are not restored by the
    // sync.
    clearSelectionFontMap();
    syncFontMapPanel();
}

void CLVFontMapController::duplicateFontMapAction()
{
    std::shared_ptr<CLVFontMapSet> copy = duplicateFontMapSet(*panelTarget(), windowAlerts());
    if (!copy)
        return;
    replaceCurrentSet(std::move(copy));
    syncFontMapPanel();
}

void CLVFontMapController::renameFontMapAction()
{
    // Made at the first use, as a child of the window, and kept for later ones.
    if (!renameSheet_) {
        renameSheet_ = new CLVDashSaveNamed(window());
        renameSheet_->setHostDashesPanel(this);
    }
    renameSheet_->runSaveNamedDashWithTitle(fontMapLocalized("Font Map"));
}

QStringList CLVFontMapController::currentDashNames() const
{
    // Despite the method's name these are font map set names: this controller uses the dash
    // panel's naming sheet for its sets.
    return storedFontMapSetNames();
}

void CLVFontMapController::addCurrentDashWithName(const QString &name)
{
    // Here the entered name renames the current set; no set is added.
    renameFontMapSet(*panelTarget(), name, windowAlerts());
    syncFontMapPanel();
}

QWidget *CLVFontMapController::saveNameAttachWindow() const
{
    // The cast is needed because window() is not const.
    return const_cast<CLVFontMapController *>(this)->window();
}

void CLVFontMapController::removeFontMapAction()
{
    // Removing yields the set that becomes current in place of the removed one; null leaves the
    // current one standing.
    std::shared_ptr<CLVFontMapSet> next = removeFontMapSet(*panelTarget(), windowAlerts());
    if (!next)
        return;
    replaceCurrentSet(std::move(next));
    clearSelectionFontMap();
    syncFontMapPanel();
}

// --- the row clipboard -----------------------------------------------------------------------------

void CLVFontMapController::copyFontMapAction()
{
    const std::vector<Index> rows = selectedRows();
    const std::optional<CLVFontMap> map = focusFontMap();
    if (rows.empty() || !map)
        return;
    auto *data = new QMimeData;
    // The same type and binary form as the table's drag data, so that copied rows and dragged rows
    // can be read alike.
    data->setData(mimeTypeForPasteboardType(controllerKey(kRowsFontMapPasteboardType)),
                  plistToData(PlistValue(map->pboardDictionaryWithRows(rows)), PlistFormat::Binary));
    // The clipboard takes ownership of the data object.
    QApplication::clipboard()->setMimeData(data);
}

void CLVFontMapController::cutFontMapAction()
{
    const std::vector<Index> rows = selectedRows();
    // The same test as in copyFontMapAction, so that no rows are erased that were not copied
    // first.
    if (rows.empty() || !focusFontMap())
        return;
    copyFontMapAction();
    editFocusFontMap(false, [&](CLVFontMap &map) {
        std::vector<CLVFontMapRecord> &records = map.fontMapRecords();
        // Erased from the last row to the first, so the numbers still to come stay right. For rows
        // 1 and 3, erasing 1 first would move the record at 3 to 2, and the wrong one would go.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (*row < static_cast<Index>(records.size()))
                records.erase(records.begin() + std::ptrdiff_t(*row));
        }
    });
    clearSelectionFontMap();
    markAsEditedAndSyncFontMapPanel();
}

void CLVFontMapController::pasteFontMapAction()
{
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    if (!clipboard || !hasPasteboardData(*clipboard, kRowsFontMapPasteboardType))
        return;
    const PlistValue rows = plistFromData(pasteboardData(*clipboard, kRowsFontMapPasteboardType));
    // Checked before the edit, because that edit would create a missing focus map even if there is
    // nothing to paste.
    if (!rows.isDictionary() || rows.toDictionary().isEmpty())
        return;
    const std::vector<Index> selection = selectedRows();
    bool pasted = false;
    editFocusFontMap(true, [&](CLVFontMap &map) {
        // The rows go in at the last selected row, or at the end without a selection: with 1 and 3
        // selected that is 3, with none selected among 5 records it is 5.
        const Index at = selection.empty() ? static_cast<Index>(map.fontMapRecords().size()) : selection.back();
        // The map keeps its own file type and direction; a failed paste changes nothing.
        CLVFontMap pastedMap = map;
        if (pastedMap.pasteRow(at, rows.toDictionary())) {
            pastedMap.setFileTypeFontMap(map.fileTypeFontMap());
            pastedMap.setDirectionFontMap(map.directionFontMap());
            map = std::move(pastedMap);
            pasted = true;
        }
    });
    if (!pasted)
        return;
    clearSelectionFontMap();
    markAsEditedAndSyncFontMapPanel();
}

bool CLVFontMapController::dropRows(const PlistDictionary &rows, Index row)
{
    bool pasted = false;
    editFocusFontMap(true, [&](CLVFontMap &map) {
        // Works on a copy, as pasting does: the map is replaced only if pasteRow succeeds, and it
        // gets its own type and direction back.
        CLVFontMap pastedMap = map;
        if (pastedMap.pasteRow(row, rows)) {
            pastedMap.setFileTypeFontMap(map.fileTypeFontMap());
            pastedMap.setDirectionFontMap(map.directionFontMap());
            map = std::move(pastedMap);
            pasted = true;
        }
    });
    clearSelectionFontMap();
    // The sync resets the model, which is how the table learns of the new order; no row signals
    // are sent. This happens, and the set is written, even if nothing was pasted.
    markAsEditedAndSyncFontMapPanel();
    return pasted;
}

// --- after a foreign drawing was read ---------------------------------------------------------------

void CLVFontMapController::syncFontMapPanelWithFileType(FileTypeCode type, FontMapDirection direction,
                                                        const std::vector<CLVFontConversionRecord> &records,
                                                        const QString &displayName)
{
    // The window turns to the type and direction just read, even if there are no conversions to
    // show.
    updateAfterUse(type, direction);
    if (records.empty())
        return;
    // The empty edit is there for its force flag alone: it creates the focus map if there is none,
    // so the sheet has a map to test its rows against.
    editFocusFontMap(true, [](CLVFontMap &) {});
    if (!fontAnalysisPanel_)
        fontAnalysisPanel_ = new CLVFontAnalysis(window());
    // The sheet keeps a pointer to this controller until it is closed, and uses it to test and to
    // add rows.
    fontAnalysisPanel_->runPropertiesPanel(window(), records, displayName, extensionForFileType(type), direction, *this);
}

// --- the character-map pop-up ----------------------------------------------------------------------

void CLVFontMapController::buildCharacterMapPopupMenu()
{
    if (!characterMapMenu_)
        return;
    // Held in a shared pointer so that the set stays alive while the names are collected.
    const std::shared_ptr<const CLVCharacterMapSet> maps = characterMaps().load();
    characterMapMenu_->clear();
    // Has to stay the first action: the sync knows it by its place and not by its text. It is
    // checkable like the names, which sets these items apart from the commands.
    QAction *none = characterMapMenu_->addAction(fontMapLocalized("None"), this, [this] { setCharacterMapWithName(std::nullopt); });
    none->setCheckable(true);
    characterMapMenu_->addSeparator();
    QStringList names;
    if (maps)
        maps->loadAllCharacterMapNames(names);
    for (const QString &name : names) {
        QAction *item = characterMapMenu_->addAction(name, this, [this, name] { setCharacterMapWithName(name); });
        item->setCheckable(true);
    }
    characterMapMenu_->addSeparator();
    QAction *save = characterMapMenu_->addAction(fontMapLocalized("Save"), this, [this] { saveCharacterMapAction(); });
    // The tags let the sync find Save, Remove and Preview again and enable them as needed. Open
    // has none, as it needs no chosen character map.
    save->setProperty(kCharacterMapTagProperty, kCharacterMapSaveTag);
    QAction *remove = characterMapMenu_->addAction(fontMapLocalized("Remove"), this, [this] { removeCharacterMapAction(); });
    remove->setProperty(kCharacterMapTagProperty, kCharacterMapRemoveTag);
    characterMapMenu_->addAction(fontMapLocalized("Open"), this, [this] { openCharacterMapAction(); });
    characterMapMenu_->addSeparator();
    QAction *preview = characterMapMenu_->addAction(fontMapLocalized("Preview"));
    preview->setProperty(kCharacterMapTagProperty, kCharacterMapPreviewTag);
    // Set before the sync, which would otherwise put the placeholder back or build the menu a
    // second time.
    characterMapPopupBuilt_ = true;
    syncFontMapPanel();
}

void CLVFontMapController::syncCharacterMapPopupWithCharacterMapName(const std::optional<QString> &name)
{
    if (!characterMapMenu_)
        return;
    if (!characterMapPopupBuilt_) {
        if (!name) {
            // The placeholder until the user first opens the pop-up.
            characterMapMenu_->clear();
            characterMapMenu_->addAction(fontMapLocalized("None"));
            characterMapPopup_->setText(fontMapLocalized("None"));
            return;
        }
        // A record with a character map needs the full menu to show its name, so the menu is built
        // now, even if the user has not opened it. The sync that the build asks for returns at
        // once when one is already running.
        buildCharacterMapPopupMenu();
    }
    const QString shown = name.value_or(fontMapLocalized("None"));
    bool first = true;
    for (QAction *item : characterMapMenu_->actions()) {
        if (!item->isCheckable())
            continue;
        // The first item of the name, "None" being the first of all.
        const bool chosen = first && (name ? item->text() == *name && item != characterMapMenu_->actions().constFirst()
                                           : item == characterMapMenu_->actions().constFirst());
        // With a character map that is itself called "None", the fixed first item is passed over
        // and the map's own item is checked.
        item->setChecked(chosen);
        if (chosen)
            first = false;
    }
    characterMapPopup_->setText(shown);
    // Both commands act on the character map of the current record, so without one they are
    // disabled.
    for (const int tag : {kCharacterMapSaveTag, kCharacterMapRemoveTag}) {
        if (QAction *item = characterMapItemWithTag(characterMapMenu_, tag))
            item->setEnabled(name.has_value());
    }
    if (QAction *preview = characterMapItemWithTag(characterMapMenu_, kCharacterMapPreviewTag)) {
        // Fetched before it is replaced: setMenu does not delete the former submenu, which would
        // otherwise stay until its parent menu goes. It is deleted later because it may still be
        // in use.
        QMenu *old = preview->menu();
        preview->setMenu(name ? charMapPreviewMenu() : nullptr);
        if (old)
            old->deleteLater();
        preview->setEnabled(name.has_value());
    }
}

QMenu *CLVFontMapController::charMapPreviewMenu()
{
    QAction *preview = characterMapItemWithTag(characterMapMenu_, kCharacterMapPreviewTag);
    // Put back to the plain title first, since an earlier call may have added a family name to it.
    if (preview)
        preview->setText(fontMapLocalized("Preview"));
    const std::optional<CLVFontMap> map = focusFontMap();
    const QString text = mappedFontText_->text();
    // A preview exists only in Import, for a typed name whose record has a character map;
    // otherwise the caller gets null and the item has no submenu.
    if (focusDirection() != FontMapDirection::Import || text.isEmpty() || !map)
        return nullptr;
    const CLVFontMapRecord *record = map->fontMapRecordWithMappedName(text);
    if (!record || !record->characterMapName)
        return nullptr;
    // With Arial as the system name the item reads "Preview -> Arial".
    if (preview && record->osxNameFontMap)
        preview->setText(fontMapLocalized("Preview") + QStringLiteral(" -> %1").arg(*record->osxNameFontMap));
    auto *menu = new QMenu(characterMapMenu_);
    // Copied out of the record, which lies in this method's local map and is gone when the submenu
    // opens.
    const QString characterMapName = *record->characterMapName;
    const std::optional<QString> family = record->osxNameFontMap;
    // The entries are made when the user opens the preview: a map has hundreds.
    connect(menu, &QMenu::aboutToShow, menu, [this, menu, characterMapName, family] {
        // Filled at the first opening only; a second one would add the entries again.
        if (!menu->actions().isEmpty())
            return;
        // The pointer to the character map leads into this snapshot, so the snapshot has to be
        // held until the loop is done.
        const std::shared_ptr<const CLVCharacterMapSet> maps = characterMaps().snapshotLoadingIfNeeded();
        const CLVCharacterMap *characterMap = maps ? maps->characterMapWithName(characterMapName) : nullptr;
        if (!characterMap)
            return;
        QFont codeFont = menu->font();
        codeFont.setPointSizeF(9);
        // If the family is missing or not installed, the glyphs appear in the menu's font.
        const QFont glyphFont = family ? installedFontNamed(*family, 12).value_or(menu->font()) : menu->font();
        // The two lists run in parallel: the entries at the same position make one pair of code
        // and character.
        for (std::size_t i = 0; i < characterMap->mappedChars().size(); ++i) {
            const std::uint16_t code = characterMap->mappedChars()[i];
            const std::uint32_t unicode = characterMap->unicodeChars()[i];
            auto *row = new QWidget(menu);
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(8, 1, 8, 1);
            auto *title = new QLabel(CLVCharacterMap::previewItemTitle(code, unicode), row);
            title->setFont(codeFont);
            // Converted as one UCS-4 code point, so characters above U+FFFF come out as a
            // surrogate pair and not cut off.
            auto *glyph = new QLabel(QString::fromUcs4(reinterpret_cast<const char32_t *>(&unicode), 1), row);
            glyph->setFont(glyphFont);
            layout->addWidget(title);
            layout->addWidget(glyph);
            layout->addStretch(1);
            // A plain action has a single font; the widget allows a small one for the code and the
            // mapped family for the glyph. The action takes ownership of the row.
            auto *item = new QWidgetAction(menu);
            item->setDefaultWidget(row);
            menu->addAction(item);
        }
    });
    return menu;
}

QString CLVFontMapController::characterMapFolder() const
{
    // The folder of the last character-map file that was opened or saved; until there is one, the
    // documents folder.
    if (!characterMapFolder_.isEmpty())
        return characterMapFolder_;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void CLVFontMapController::rememberCharacterMapFolder(const QString &path)
{
    characterMapFolder_ = QFileInfo(path).absolutePath();
}

void CLVFontMapController::saveCharacterMapAction()
{
    const std::optional<CLVFontMap> map = focusFontMap();
    const std::optional<std::size_t> row = map ? focusRecordIndex(*map) : std::nullopt;
    // Checked before the file dialog opens, so the user is not asked for a file when there is
    // nothing to save.
    if (!row || !map->fontMapRecords()[*row].characterMapName)
        return;
    const QString name = *map->fontMapRecords()[*row].characterMapName;
    QString filter;
    QString path = QFileDialog::getSaveFileName(window(), fontMapLocalized("Save Character Map"),
                                                QDir(characterMapFolder()).filePath(name + QStringLiteral(".json")),
                                                characterMapFileFilters(), &filter);
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return;
    saveCharacterMapToFile(path);
}

bool CLVFontMapController::saveCharacterMapToFile(const QString &path)
{
    const std::optional<CLVFontMap> map = focusFontMap();
    const std::optional<std::size_t> row = map ? focusRecordIndex(*map) : std::nullopt;
    // Checked here again, as this method can be called with a path directly, without the dialog.
    if (!row || !map->fontMapRecords()[*row].characterMapName)
        return false;
    // The character map found here points into the snapshot, which is therefore held until the
    // file is written.
    const std::shared_ptr<const CLVCharacterMapSet> maps = characterMaps().snapshotLoadingIfNeeded();
    const CLVCharacterMap *characterMap = maps ? maps->characterMapWithName(*map->fontMapRecords()[*row].characterMapName) : nullptr;
    if (!characterMap)
        return false;
    rememberCharacterMapFolder(path);
    // JSON unless the user named a property-list file, so that Open reads back what Save wrote.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix decides, whatever filter was chosen, and its case does not matter: "Map.PLIST"
    // and "map.bplist" become property lists, "map.txt" or a name without a suffix becomes JSON.
    const CharacterMapFileFormat format = suffix == u"plist" || suffix == u"bplist" ? CharacterMapFileFormat::PropertyList
                                                                                   : CharacterMapFileFormat::Json;
    CLVError error;
    if (saveCharacterMapFile(*characterMap, path, format, &error))
        return true;
    // If the failure brought no error of its own, the general error for saving files is shown.
    // Without a presenter only the false result tells of it.
    if (FontMapAlertPresenter *presenter = windowAlerts())
        presenter->presentFontMapError(error.isNull() ? fileSaveError() : error);
    return false;
}

void CLVFontMapController::openCharacterMapAction()
{
    const QString path = QFileDialog::getOpenFileName(window(), fontMapLocalized("Open Character Map"), characterMapFolder(),
                                                      characterMapFileFilters());
    if (!path.isEmpty())
        openCharacterMapFile(path);
}

void CLVFontMapController::openCharacterMapFile(const QString &path)
{
    // The call below is qualified with the namespace because this method has the same name as the
    // function that reads the file and would hide it.
    rememberCharacterMapFolder(path);
    // A file that holds no map still adds one, empty and without a name, for the user to see.
    CLVCharacterMap opened = velloran::openCharacterMapFile(path).value_or(CLVCharacterMap());
    characterMaps().edit([&](CLVCharacterMapSet &set) { set.addCharMap(std::move(opened)); });
    // The menu is built again to list the new character map. It is not assigned to a record: the
    // user has to choose it.
    buildCharacterMapPopupMenu();
    syncFontMapPanel();
}

void CLVFontMapController::fontMapHelpAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kFontMapHelpPage));
}

void CLVFontMapController::removeCharacterMapAction()
{
    // Taken out of the edit by reference: it stays empty if there is no focus map, no record for
    // the key or no character map in the record, and then nothing is removed.
    std::optional<QString> name;
    editFocusFontMap(false, [&](CLVFontMap &map) {
        if (const std::optional<std::size_t> row = focusRecordIndex(map)) {
            name = map.fontMapRecords()[*row].characterMapName;
            // Only in memory, as a character-map choice is.
            map.fontMapRecords()[*row].characterMapName.reset();
        }
    });
    if (!name)
        return;
    // Done after the edit of the font map has ended. The record has let go of the name by now, so
    // the rebuilt menu and the sync show None for it.
    characterMaps().edit([&](CLVCharacterMapSet &set) { set.removeCharacterMapWithName(*name); });
    buildCharacterMapPopupMenu();
    syncFontMapPanel();
}

} // namespace velloran
