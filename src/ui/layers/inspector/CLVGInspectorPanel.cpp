/*
 * Runs the inspector window and keeps its tree of records in step with a drawing.
 * watchRootRecords_ owns the root records; rootGRecord_ only points at the shown one and changes
 * together with the data source in setRootRecord. Change reports clear cached values or child
 * rows, and syncGInspectorPanel then reloads the outline and restores its expanded and selected
 * rows. Records can be freed on the way, so the selection is carried over as tag paths, and the
 * outline must let go of a record before it is freed.
 */
#include "ui/layers/inspector/CLVGInspectorPanel.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/NotificationCenter.h"
#include "ui/ControlTouches.h"
#include "ui/context/MainWindows.h"
#include "ui/layers/inspector/CLVDataSourceGInspector.h"
#include "ui/layers/inspector/CLVGInspectorOutlineView.h"
#include "ui/layers/inspector/CLVGNameChange.h"
#include "ui/layers/inspector/CLVGRecord.h"
#include "ui/layers/inspector/CLVGViewGInspector.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace velloran {

namespace {

// Set by the constructor and cleared by the destructor, so that code can ask for the panel without
// bringing one into being.
CLVGInspectorPanel *gExistingInspector = nullptr;

constexpr char kColorSpaceChangeNotice[] = "ColorSpaceChange";
constexpr int kColumnWidths[] = {120, 120, 150, 150, 280, 100};

// The drawing menu is filled afresh each time it is about to open.
class DrawingMenuBox final : public QComboBox {
public:
    DrawingMenuBox(std::function<void()> poppingUp, QWidget *parent)
        : QComboBox(parent), poppingUp_(std::move(poppingUp))
    {
        setObjectName(QStringLiteral("windowGInspectorPopup"));
    }
    // The callback runs before the base class opens the list, so the popup shows the new entries.
    // It must be set, since it is called without a test.
    void showPopup() override
    {
        poppingUp_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> poppingUp_;
};

// The rows of an index from the top, for ordering rows as the outline shows them.
std::vector<int> rowChain(QModelIndex index)
{
    // The third child of the first top row gives 0, 2. Compared element by element, a parent comes
    // before its children, since its chain is the shorter beginning of theirs, and all of them
    // come before the next top row.
    std::vector<int> chain;
    for (; index.isValid(); index = index.parent())
        chain.push_back(index.row());
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace

CLVGInspectorPanel::CLVGInspectorPanel(CLVPanelServices services)
    : CLVGraphicPanel(std::move(services))
{
    gExistingInspector = this;
    dataSource_ = new CLVDataSourceGInspector(*this, this);
    // The main window's drawing is the one inspected in Top Drawing mode.
    if (MainWindows *windows = panelServices().mainWindows)
        mainWindowListener_ = windows->addListener([this](CLVDocumentController *) { mainWindowChangedForInspector(); });
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Both notices end in graphicChanged, which drops those whose sender is not the inspected
    // drawing.
    for (const char *name : {kGraphicPaintingOrderDidChangeNotification, kColorSpaceChangeNotice}) {
        center.addObserver([this](const Notification &note) { graphicChanged(note.object); }, QString::fromLatin1(name),
                           nullptr, this);
    }
}

CLVGInspectorPanel::~CLVGInspectorPanel()
{
    // Cleared only while it still points here, so a panel made later keeps its entry.
    if (gExistingInspector == this)
        gExistingInspector = nullptr;
    // The listener and the observers capture this panel, so they have to go before it does.
    if (MainWindows *windows = panelServices().mainWindows)
        windows->removeListener(mainWindowListener_);
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    // The watch records are members and are freed after this body has run, so the data source has
    // to let go of its root first.
    if (dataSource_)
        dataSource_->setRootGRecord(nullptr);
    rootGRecord_ = nullptr;
}

CLVGInspectorPanel &CLVGInspectorPanel::sharedPanelController()
{
    return sharedPanel<CLVGInspectorPanel>();
}

CLVGInspectorPanel *CLVGInspectorPanel::existingPanel()
{
    return gExistingInspector;
}

bool CLVGInspectorPanel::isSharedPanelVisible()
{
    CLVGInspectorPanel *panel = gExistingInspector;
    // windowHasLoaded() comes first so that merely asking about visibility does not cause the
    // window to be made.
    return panel && panel->windowHasLoaded() && panel->window() && panel->window()->isVisible();
}

const PanelIdentity &CLVGInspectorPanel::identity() const
{
    static const PanelIdentity identity{QStringLiteral("Groups"), 9509007, std::nullopt, std::nullopt, std::nullopt,
                                        QString()};
    return identity;
}

QString CLVGInspectorPanel::panelNameForMenu() const
{
    return clvLocalizedString(QStringLiteral("Vello Look"));
}

// --- the window ---------------------------------------------------------------------------------

QWidget *CLVGInspectorPanel::makeWindow()
{
    // Makes the window's parts and fills the members that point to them. They are null until then,
    // which is why many methods here test them first.
    auto *panel = new QWidget;
    preparePanelWindow(panel, QString::fromLatin1(kGInspectorAutosaveName));
    panel->setWindowTitle(clvLocalizedString(QStringLiteral("Vello Look: ")));

    auto *splitter = new QSplitter(Qt::Horizontal, panel);
    outline_ = new CLVGInspectorOutlineView(*this, splitter);
    // The model is set before the header is sized and before the selection is connected below,
    // because setting a model gives the view a new selection model.
    outline_->setModel(dataSource_);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        outline_->header()->resizeSection(column, kColumnWidths[column]);
    outline_->header()->setSectionsMovable(false);

    auto *side = new QWidget(splitter);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(4, 4, 4, 4);
    drawingMenu_ = new DrawingMenuBox([this] { windowsGInspectorMenuPoppingUp(); }, side);
    drawingMenu_->addItem(clvLocalizedString(QStringLiteral("Top Drawing")));
    preview_ = new CLVGViewGInspector(side);
    preview_->setHostGInspectorPanel(this);
    // A child of the preview and in no layout, so its place comes from positionGearPopup, called
    // when the window loads and when the preview's frame changes.
    gear_ = new CLVGearPopupButton(preview_);
    gearMenu_ = new QMenu(gear_);
    gear_->setMenu(gearMenu_);
    sideLayout->addWidget(drawingMenu_);
    sideLayout->addWidget(preview_, 1);
    splitter->addWidget(outline_);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    panel->resize(1180, 420);
    splitter->setSizes({900, 280});

    QObject::connect(gearMenu_, &QMenu::aboutToShow, this, [this] { callGearMenuPoppingUp(); });
    // The signal comes from a user's choice only, so refilling the menu or setting its current
    // entry in code does not switch the drawing.
    QObject::connect(drawingMenu_, &QComboBox::activated, this, [this](int index) {
        if (index <= 0)
            inspectTopWindowAction();
        else
            inspectSelectWindowAction(drawingMenu_->itemText(index));
    });
    QObject::connect(preview_, &CLVGViewGInspector::frameChanged, this, [this] { gViewDidChangeBounds(); });
    // The open or closed state is kept in the record, because a reload makes the view forget it.
    // nestedRestoreExpandedStates reads it back.
    QObject::connect(outline_, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (CLVGRecord *record = dataSource_->recordOfIndex(index))
            record->setIsExpanded(true);
    });
    QObject::connect(outline_, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (CLVGRecord *record = dataSource_->recordOfIndex(index))
            record->setIsExpanded(false);
    });
    QObject::connect(outline_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (preview_)
            preview_->update();
    });
    return panel;
}

void CLVGInspectorPanel::windowWasMade(QWidget *window)
{
    CLVGraphicPanel::windowWasMade(window);
}

void CLVGInspectorPanel::windowDidLoad()
{
    if (preview_ && gear_)
        preview_->positionGearPopup(*gear_);
    sizeWindowGInspectorPopup();
    syncGInspectorPanel();
}

bool CLVGInspectorPanel::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = CLVGraphicPanel::eventFilter(watched, event);
    // The base class has already had the event, and its answer is returned unchanged whether or
    // not this was a show.
    if (windowHasLoaded() && watched == window() && event->type() == QEvent::Show)
        shownByUser();
    return handled;
}

void CLVGInspectorPanel::shownByUser()
{
    // While hidden, the panel ignores main window changes and graphic notices, so on showing it
    // has to catch up with the current drawing.
    setMainWindowDocument(mainWindowDocument());
    syncGInspectorPanel();
    if (!isSharedPanelVisible())
        return;
    if (drawingMenu_) {
        // One entry is enough here, because the full list is made each time the menu opens.
        drawingMenu_->clear();
        drawingMenu_->addItem(clvLocalizedString(QStringLiteral("Top Drawing")));
    }
    // With no document, layer or property this clears the whole shown root record, then
    // resynchronises and deselects.
    invalidate(nullptr, nullptr, nullptr, QString(), true);
}

void CLVGInspectorPanel::mainWindowChangedForInspector()
{
    if (!isSharedPanelVisible())
        return;
    setMainWindowDocument(mainWindowDocument());
    // Deselected before the sync, which would otherwise gather the paths of these rows and try to
    // select them again.
    deselectAllRows();
    syncGInspectorPanel();
}

// --- parts ----------------------------------------------------------------------------------------

CLVGInspectorOutlineView *CLVGInspectorPanel::giOutlineView()
{
    (void)window();
    // Asking for the window first has it made if need be, so this pointer is set on return. The
    // next three getters work the same way.
    return outline_;
}

CLVGViewGInspector *CLVGInspectorPanel::gViewGInspector()
{
    (void)window();
    return preview_;
}

CLVGearPopupButton *CLVGInspectorPanel::gearButton()
{
    (void)window();
    return gear_;
}

QComboBox *CLVGInspectorPanel::windowGInspectorPopup()
{
    (void)window();
    return drawingMenu_;
}

// Unlike the getters above, this does not ask for the window and gives null until it has been
// made.
QMenu *CLVGInspectorPanel::gearMenu() const
{
    return gearMenu_;
}

CLVGNameChange &CLVGInspectorPanel::getNameChangeController()
{
    // Made on first use and kept, so later renames share one controller.
    if (!nameChange_)
        nameChange_ = new CLVGNameChange(*this, window());
    return *nameChange_;
}

CLVGRecord *CLVGInspectorPanel::focusGRecord()
{
    if (!outline_ || !outline_->selectionModel())
        return nullptr;
    // Prefers the current row but only while it is selected; otherwise the last entry of the
    // selection counts. With nothing selected the result is null.
    QModelIndex row = outline_->currentIndex();
    if (!row.isValid() || !outline_->selectionModel()->isRowSelected(row.row(), row.parent())) {
        const QModelIndexList rows = outline_->selectionModel()->selectedRows();
        if (rows.isEmpty())
            return nullptr;
        row = rows.back();
    }
    return dataSource_->recordOfIndex(row.siblingAtColumn(0));
}

std::vector<CLVGRecord *> CLVGInspectorPanel::selectedRecordsInRowOrder()
{
    std::vector<CLVGRecord *> records;
    if (!outline_ || !outline_->selectionModel())
        return records;
    QModelIndexList rows = outline_->selectionModel()->selectedRows();
    std::vector<std::pair<std::vector<int>, QModelIndex>> ordered;
    ordered.reserve(std::size_t(rows.size()));
    for (const QModelIndex &row : rows)
        ordered.emplace_back(rowChain(row), row);
    // Qt returns selected rows in no promised order, so they are sorted by their row chains. Only
    // the chains are compared, as the indexes serve just to find the records afterwards.
    std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[chain, row] : ordered) {
        if (CLVGRecord *record = dataSource_->recordOfIndex(row))
            records.push_back(record);
    }
    return records;
}

// Follows the identities down from the shown root, whose own identity must be the first step. At
// each level the first child with the wanted identity is taken, and null placeholders are skipped.
// A step without a match ends the search with null, as does an empty path.
CLVGRecord *CLVGInspectorPanel::recordWithTagPath(const std::vector<QString> &path) const
{
    if (!rootGRecord_ || path.empty() || rootGRecord_->identity() != path.front())
        return nullptr;
    CLVGRecord *record = rootGRecord_;
    for (std::size_t step = 1; step < path.size() && record; ++step) {
        CLVGRecord *next = nullptr;
        for (Index i = 0; i < record->childRecordCount() && !next; ++i) {
            CLVGRecord *child = record->madeChildAtIndex(i);
            if (child && !child->isNullRecord() && child->identity() == path[step])
                next = child;
        }
        record = next;
    }
    return record;
}

void CLVGInspectorPanel::informUser(const QString &message)
{
    askQuestionThrough(panelServices().questions, window(),
                       AlertQuestion{AlertQuestion::Style::Warning, message, QString(), {clvLocalizedString(QStringLiteral("OK"))}});
}

// --- the watch list and the root ---------------------------------------------------------------

CLVDocument *CLVGInspectorPanel::rootDrawing() const
{
    // Null without a root and also for a root that is not a drawing, so the commands that start
    // from here do nothing in those cases.
    return rootGRecord_ && rootGRecord_->gRecordTarget().kind() == CLVGPropertyTarget::Kind::Drawing
               ? rootGRecord_->gRecordTarget().document()
               : nullptr;
}

CLVGRecord *CLVGInspectorPanel::watchRecordForDocument(const CLVDocument *document) const
{
    for (const std::unique_ptr<CLVGRecord> &record : watchRootRecords_) {
        // Compares addresses and leaves the document itself alone. A null document finds nothing,
        // although a record without an object could otherwise match it.
        if (document && record->gRecordTarget().object() == document)
            return record.get();
    }
    return nullptr;
}

CLVGRecord *CLVGInspectorPanel::watchRecordWithIdentity(const QString &identity) const
{
    for (const std::unique_ptr<CLVGRecord> &record : watchRootRecords_) {
        // The test for a gone drawing comes first, so the identity is not asked of a record whose
        // drawing no longer exists.
        if (!record->gRecordTarget().isGoneDrawing() && record->identity() == identity)
            return record.get();
    }
    return nullptr;
}

CLVGRecord *CLVGInspectorPanel::appendWatchRecord(std::unique_ptr<CLVGRecord> record)
{
    watchRootRecords_.push_back(std::move(record));
    // The pointer stays good when the vector grows, because only the owning pointers move and not
    // the records. It ends when the record is taken off the list and freed.
    return watchRootRecords_.back().get();
}

void CLVGInspectorPanel::setRootRecord(CLVGRecord *record)
{
    // The two pointers must name the same record, so the root is changed through here and not by
    // setting one of them alone.
    rootGRecord_ = record;
    dataSource_->setRootGRecord(record);
}

void CLVGInspectorPanel::syncRootRecord()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    CLVGRecord *root = nullptr;
    if (document) {
        const QString identity = document->getDocumentTagString();
        // The shown root stays if it has both the same drawing and the same tag. Otherwise a
        // watched record with that identity is used, and only then is a new one made, so rows
        // already built are kept where possible.
        if (rootGRecord_ && rootGRecord_->gRecordTarget().object() == document.get() && rootGRecord_->identity() == identity)
            root = rootGRecord_;
        if (!root)
            root = watchRecordWithIdentity(identity);
        if (!root)
            root = appendWatchRecord(std::make_unique<CLVGRecord>(CLVGPropertyTarget::drawing(*document)));
    } else {
        // The identity of the last null record is remembered, so repeated syncs without a drawing
        // find that same record again.
        if (nullRecordTag_)
            root = watchRecordWithIdentity(*nullRecordTag_);
        if (!root) {
            // A null record whose identity changed (its cache was cleared) is replaced; the old
            // ones go, so the list does not grow with every resynchronisation without a drawing.
            std::vector<std::unique_ptr<CLVGRecord>> stale;
            for (auto it = watchRootRecords_.begin(); it != watchRootRecords_.end();) {
                if ((*it)->isNullRecord() && !(*it)->gRecordTarget().isGoneDrawing()) {
                    stale.push_back(std::move(*it));
                    it = watchRootRecords_.erase(it);
                } else {
                    ++it;
                }
            }
            root = appendWatchRecord(std::make_unique<CLVGRecord>());
            nullRecordTag_ = root->identity();
            // The stale records are freed at the end of this block, before the common call below.
            // If the shown root is among them, the outline has to be moved to the new one here
            // already.
            if (std::any_of(stale.begin(), stale.end(), [this](const auto &record) { return record.get() == rootGRecord_; }))
                setRootRecord(root);
        }
    }
    setRootRecord(root);
}

void CLVGInspectorPanel::closingDocument(const CLVDocument *document)
{
    // Records are moved here instead of being destroyed in the loop, so they live until the
    // function returns, after the root has been let go. Records whose drawing is already gone are
    // swept out at the same time.
    std::vector<std::unique_ptr<CLVGRecord>> leaving;
    for (auto it = watchRootRecords_.begin(); it != watchRootRecords_.end();) {
        const CLVGPropertyTarget &target = (*it)->gRecordTarget();
        if ((document && target.object() == document) || target.isGoneDrawing()) {
            leaving.push_back(std::move(*it));
            it = watchRootRecords_.erase(it);
        } else {
            ++it;
        }
    }
    // The outline lets go of the root before its record is freed.
    if (std::any_of(leaving.begin(), leaving.end(), [this](const auto &record) { return record.get() == rootGRecord_; }))
        setRootRecord(nullptr);
    // The closed drawing must not stay the inspected one, or the next sync would look up its tag
    // and make a record for it again.
    if (inspectingDocument().get() == document)
        setInspectingDocument(nullptr);
}

// Replaces the watch record of a drawing whose layers have been loaded with a fresh one, so that
// its rows are built from the new layers. A drawing that is not watched needs nothing here.
void CLVGInspectorPanel::layersLoaded(CLVDocument &document)
{
    const QString identity = document.getDocumentTagString();
    auto found = std::find_if(watchRootRecords_.begin(), watchRootRecords_.end(), [&identity](const auto &record) {
        return !record->gRecordTarget().isGoneDrawing() && !record->isNullRecord() && record->identity() == identity;
    });
    if (found == watchRootRecords_.end())
        return;
    // Noted before the record leaves the list. The old record is kept until the fresh one has
    // taken its place as root, and only then freed, so the outline never points at a freed record.
    const bool wasRoot = found->get() == rootGRecord_;
    std::unique_ptr<CLVGRecord> old = std::move(*found);
    watchRootRecords_.erase(found);
    CLVGRecord *fresh = appendWatchRecord(std::make_unique<CLVGRecord>(CLVGPropertyTarget::drawing(document)));
    // A drawing loading behind another's window does not take the inspector away from it.
    if (wasRoot || inspectingDocument().get() == &document)
        setRootRecord(fresh);
    old.reset();
    if (preview_)
        preview_->update();
    syncGInspectorPanel();
}

// --- resynchronising -------------------------------------------------------------------------------

void CLVGInspectorPanel::nestedRestoreExpandedStates()
{
    if (!outline_ || !rootGRecord_)
        return;
    // Works through the tree with a list of its own instead of recursion. A parent is expanded
    // before its children are looked at, and children are added last to first so that the top one
    // is taken next. Below a collapsed row nothing is restored.
    std::vector<CLVGRecord *> pending{rootGRecord_};
    while (!pending.empty()) {
        CLVGRecord *record = pending.back();
        pending.pop_back();
        for (Index i = record->childRecordCount() - 1; i >= 0; --i) {
            CLVGRecord *child = record->madeChildAtIndex(i);
            if (!child || !child->isExpanded())
                continue;
            outline_->setExpanded(dataSource_->indexOfRecord(child), true);
            pending.push_back(child);
        }
    }
}

void CLVGInspectorPanel::syncGInspectorPanel()
{
    // Restoring rows sends signals and may lead back here, so a call during a running sync returns
    // at once. A caller that sets the holdoff must release it, or the panel stops updating.
    if (holdoffSync())
        return;
    setHoldoffSync(true);
    // With a drawing picked from the menu, the root stays the one inspectSelectWindowAction set.
    if (alwaysTopDrawingGInspect_)
        syncRootRecord();
    // The selected rows stay selected where their items are still shown.
    const std::vector<std::vector<QString>> selected = pendingSelection_ ? *pendingSelection_ : selectedTagPaths();
    pendingSelection_.reset();
    dataSource_->reloadData();
    if (QWidget *panel = windowHasLoaded() ? window() : nullptr) {
        const std::optional<QString> name =
            rootGRecord_ ? rootGRecord_->gPropertyForKey(QString::fromLatin1(kGInspectorNameKey)) : std::nullopt;
        // "Vello Look: Plan": the prefix's own colon introduces the drawing's name.
        panel->setWindowTitle(name && !name->isEmpty() ? clvLocalizedString(QStringLiteral("Vello Look: ")) + *name
                                                       : panelNameForMenu());
    }
    nestedRestoreExpandedStates();
    std::vector<CLVGRecord *> reselect;
    // Paths whose items are no longer there give null and are left out, so the selection can
    // shrink but does not jump to other items.
    for (const std::vector<QString> &path : selected) {
        if (CLVGRecord *record = recordWithTagPath(path))
            reselect.push_back(record);
    }
    selectRecords(reselect);
    setHoldoffSync(false);
}

std::vector<std::vector<QString>> CLVGInspectorPanel::selectedTagPaths()
{
    std::vector<std::vector<QString>> paths;
    for (CLVGRecord *record : selectedRecordsInRowOrder())
        paths.push_back(record->tagPath());
    return paths;
}

void CLVGInspectorPanel::changeStructure(CLVGRecord *record, const std::function<void()> &change)
{
    // Rows below the shown root are freed by the change: the outline lets go of them first, and
    // the selection is kept by path for the next resynchronisation.
    const bool shown = record && record == rootGRecord_;
    if (shown) {
        // Paths kept by an earlier change that has not been synchronised yet are not overwritten:
        // by now the outline may have lost its rows, and the selection read again would be empty.
        if (!pendingSelection_)
            pendingSelection_ = selectedTagPaths();
        dataSource_->beginStructureChange();
    }
    // For a record that is not shown the change runs alone, since the outline holds none of its
    // rows. For the shown root, the caller has to synchronise afterwards to get the selection
    // back.
    change();
    if (shown)
        dataSource_->endStructureChange();
}

void CLVGInspectorPanel::deselectAllRows()
{
    if (outline_)
        outline_->clearSelection();
}

void CLVGInspectorPanel::selectRecords(const std::vector<CLVGRecord *> &records)
{
    if (!outline_ || !outline_->selectionModel())
        return;
    QItemSelection selection;
    // Each record is selected across all columns, since rows count as selected only as a whole.
    // Records without a valid index are passed over, and an empty list clears the selection.
    for (CLVGRecord *record : records) {
        const QModelIndex index = dataSource_->indexOfRecord(record);
        if (index.isValid())
            selection.select(index, index.siblingAtColumn(dataSource_->columnCount() - 1));
    }
    outline_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CLVGInspectorPanel::changeInTargetDocument()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (!document)
        return;
    // Only the rows of the active layer are cleared, and the sync then reads them anew.
    changeToDocument(document.get(), document->activeLayer());
    if (preview_)
        preview_->update();
    syncGInspectorPanel();
}

void CLVGInspectorPanel::changeToDocument(CLVDocument *document, CLVLayer *layer)
{
    // Does nothing for a drawing that is not watched, and leaves the resynchronising to its
    // caller.
    if (CLVGRecord *record = watchRecordForDocument(document))
        changeStructure(record, [record, layer] { record->clearChild(layer); });
}

void CLVGInspectorPanel::selectionChanged(const void *)
{
    // The inspector does not follow the canvas selection: From Drawing brings it over.
}

void CLVGInspectorPanel::graphicChanged(const void *sender)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // The sender is compared by address only. Notices to a hidden panel can be dropped because
    // shownByUser clears the root when the panel is shown again.
    if (!document || sender != static_cast<const void *>(document.get()) || !isSharedPanelVisible())
        return;
    changeInTargetDocument();
}

// --- the model's reports ---------------------------------------------------------------------------

void CLVGInspectorPanel::invalidateGRecWithDocument(CLVDocument *document, CLVLayer *layer, CLVGraphic *target,
                                                    const QString &property, bool clearSelection)
{
    invalidate(document, layer, target, property, clearSelection);
}

void CLVGInspectorPanel::invalidateGRecWithDocument(CLVDocument *document, CLVLayer *layer, CLVLayer *target,
                                                    const QString &property, bool clearSelection)
{
    invalidate(document, layer, target, property, clearSelection);
}

// The arguments set how much is cleared. A layer limits it to that layer's branch, a property
// without a layer clears that value in the record, and neither clears the whole record. The flag
// clearSelection matters only with a layer; the other two ways deselect whenever the shown root is
// concerned.
void CLVGInspectorPanel::invalidate(CLVDocument *document, CLVLayer *layer, const void *target, const QString &property,
                                    bool clearSelection)
{
    // This drops the whole report, not just the deselecting.
    if (holdOffClearSelection_)
        return;
    CLVGRecord *record = nullptr;
    // No document stands for the shown root. A watched drawing that is not shown has its record
    // cleared as well, so it is up to date when it becomes the root, but the outline is left
    // alone.
    if (rootGRecord_ && (!document || rootGRecord_->gRecordTarget().object() == document))
        record = rootGRecord_;
    else
        record = watchRecordForDocument(document);
    if (!record)
        return;
    const bool isRoot = record == rootGRecord_;
    if (layer) {
        CLVGRecord *cleared = nullptr;
        const QString tag = layer->getLayerTagString();
        // An empty property frees child rows and so needs changeStructure. A named one clears
        // cached values while the rows stay, and no such care is needed.
        if (property.isEmpty())
            changeStructure(record, [&] { cleared = record->clearChildWithTag(tag, target, property); });
        else
            cleared = record->clearChildWithTag(tag, target, property);
        if (!cleared)
            return;
        if (isRoot) {
            // Cached values only: the row is read again. A rebuilt child list: the rows below are
            // new, and the selection is found again by path.
            if (property.isEmpty())
                syncGInspectorPanel();
            else
                dataSource_->reloadRecord(cleared);
        }
        // The record stays in its place when its rows below are rebuilt.
        const QModelIndex clearedRow = isRoot ? dataSource_->indexOfRecord(cleared) : QModelIndex();
        // Asked before the rows are deselected, after which the answer would be no. The row was
        // looked up after the sync, because an index from before a rebuild would no longer hold.
        const bool showsCleared = clearedRow.isValid() && outline_ && outline_->selectionModel()
                                  && outline_->selectionModel()->isRowSelected(clearedRow.row(), clearedRow.parent());
        if (clearSelection)
            deselectAllRows();
        if (showsCleared && preview_)
            preview_->update();
        return;
    }
    if (!property.isEmpty()) {
        record->regressClearRecordWithTarget(target, property, property == QLatin1String(kGInspectorDrawGraphicKey));
        if (isRoot) {
            syncGInspectorPanel();
            deselectAllRows();
        }
        return;
    }
    changeStructure(record, [record] { record->clearGRecord(); });
    // The order matters: changeStructure has kept the selected paths and the sync selects them
    // again, so deselecting first would have no lasting effect.
    if (isRoot) {
        syncGInspectorPanel();
        deselectAllRows();
    }
}

// --- highlight -----------------------------------------------------------------------------------------

void CLVGInspectorPanel::requestGInspectHighlightWithGraphic(CLVGraphic *graphic, CLVGRecord *record)
{
    CLVDocument *document = rootDrawing();
    // A graphic of another drawing is refused, so the canvas and the outline do not highlight
    // things from different drawings.
    if (!document || !graphic || graphic->graphicDocument() != document)
        return;
    document->requestGInspectHighlightWithGraphic(graphic);
    if (outline_ && record)
        outline_->requestGInspectHighlightWithRow(dataSource_->indexOfRecord(record));
}

void CLVGInspectorPanel::clearGInspectHighlight()
{
    // The two highlights are cleared separately, so the outline loses its frame even when there is
    // no root drawing any more.
    if (CLVDocument *document = rootDrawing())
        document->clearGInspectHighlight();
    if (outline_)
        outline_->clearGInspectHighlight();
}

} // namespace velloran
