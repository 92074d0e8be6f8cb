// The brushes palette's use-brush list: its file, pop-up, factory brushes, insertion, reordering,
// deletion, clipboard copy, export and import.
#include "ui/palettes/brushes/CLVBrushesPanel.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "platform/UndoManager.h"
#include "ui/SettingsFileDialog.h"
#include "platform/RegularFile.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QScrollArea>
#include <QTimer>

namespace velloran {

namespace {

// The duplicate alert waits this long, so that the drop or click that caused it has ended.
constexpr int kDuplicateAlertDelayMs = 300;
// The pop-up's data role marking its two command items.
constexpr int kNothingItem = -1;
// Both markers are negative because brush items carry their list index, 0 and up, in the same data
// role.
constexpr int kLoadFactoryItem = -2;

// The import dialog's filter: the same checks the import itself makes.
struct BrushImportFileChecker {
    [[nodiscard]] bool panelShouldEnableURL(const QString &path) const { return brushImportFileAcceptable(path); }
};

QStringList brushFileNameFilters()
{
    return {QStringLiteral("Property List (*.plist)"), QStringLiteral("Plain Text (*.txt)")};
}

} // namespace

void CLVBrushesPanel::readUseBrushes()
{
    useBrushes_ = readUseBrushesFile(useBrushesFilePath());
}

// Loading factory brushes, inserting, reordering and deleting all end here. The file is saved
// first; if that fails, the user is told and the result is false, with the views not rebuilt and
// useBrushes_ still holding the caller's change.
bool CLVBrushesPanel::writeUseBrushTable()
{
    CLVError error;
    if (!writeUseBrushesFile(useBrushes_, &error)) {
        QWidget *parent = windowHasLoaded() ? window() : nullptr;
        lastAlertText_ = error.description();
        // open() returns at once, so the box lives on the heap and deletes itself when closed.
        auto *alert = new QMessageBox(QMessageBox::Warning, clvLocalizedString(QStringLiteral("File Save Error")),
                                      error.description(), QMessageBox::Ok, parent);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->setWindowModality(Qt::WindowModal);
        alert->open();
        return false;
    }
    if (windowHasLoaded()) {
        buildBrushesPopupMenu();
        // The rows are made from the table view's own list, so the new list must be set before the
        // sync.
        tableView_->setUseBrushTable(useBrushes_);
        syncUseBrushTableView();
        buildUseBrushesPopup();
        syncPanel();
    }
    return true;
}

void CLVBrushesPanel::syncUseBrushTableView()
{
    // The width is settled before the sync because row height derives from it. While the viewport
    // still has width 0, the table keeps the width it has.
    const QWidget *viewport = tableScroll_->viewport();
    if (viewport->width() > 0)
        tableView_->resize(viewport->width(), tableView_->height());
    tableView_->setViewportHeight(viewport->height());
    tableView_->syncUseBrushTableView();
}

// Appends the factory brushes the list lacks and leaves the present ones where they are. With none
// lacking, nothing is written.
void CLVBrushesPanel::loadFactoryBrushes()
{
    const BrushList missing = missingFactoryBrushes(useBrushes_, factoryBrushes());
    if (missing.empty())
        return;
    useBrushes_.insert(useBrushes_.end(), missing.begin(), missing.end());
    writeUseBrushTable();
}

void CLVBrushesPanel::buildUseBrushesPopup()
{
    if (!useBrushesPopup_)
        return;
    useBrushesPopup_->clear();
    useBrushesPopup_->addItem(QStringLiteral("------"), kNothingItem);
    useBrushesPopup_->insertSeparator(1);
    for (std::size_t i = 0; i < useBrushes_.size(); ++i)
        useBrushesPopup_->addItem(useBrushTitle(*useBrushes_[i], i), int(i));
    // One build makes this check and sets the flag. Later builds skip it, so the command item,
    // cleared with the rest above, stays away until a deletion resets the flag.
    if (!factoryBrushesChecked_) {
        if (!missingFactoryBrushes(useBrushes_, factoryBrushes()).empty()) {
            useBrushesPopup_->insertSeparator(useBrushesPopup_->count());
            useBrushesPopup_->addItem(clvLocalizedString(QStringLiteral("Load Factory Brushes")), kLoadFactoryItem);
        }
        factoryBrushesChecked_ = true;
    }
}

void CLVBrushesPanel::useBrushPopupAction()
{
    const int item = useBrushesPopup_->currentData().toInt();
    if (item == kNothingItem) {
        nothingUseBrushAction();
        return;
    }
    if (item == kLoadFactoryItem) {
        loadFactoryBrushes();
        return;
    }
    // The brush is found by title, not by the index stored in the item. Each title is rebuilt from
    // the brush and its position, and if none equals the shown text nothing is applied.
    const QString title = useBrushesPopup_->currentText();
    for (std::size_t i = 0; i < useBrushes_.size(); ++i) {
        if (useBrushTitle(*useBrushes_[i], i) != title)
            continue;
        applyBrush(useBrushes_[i]);
        nameUndoStep(QStringLiteral("%1 %2").arg(clvLocalizedString(QStringLiteral("Use Brush")), title));
        syncPanel();
        return;
    }
}

// Applies the default brush only while there are no graphics to process; otherwise choosing the
// dashes changes no brush.
void CLVBrushesPanel::nothingUseBrushAction()
{
    if (graphicsForProcessing().empty())
        applyBrush(CLVBrush::sharedDefaultDefault());
}

void CLVBrushesPanel::toUseTableAction()
{
    if (panelTarget_)
        insertUseBrushes({panelTarget_}, kUseBrushAppend);
}

void CLVBrushesPanel::insertUseBrushes(const BrushList &brushes, std::int64_t index)
{
    if (brushes.empty())
        return;
    // The qualified name is needed, since the plain name would find this member instead of the
    // free function that edits the list. Duplicates and insertions are handled independently, so
    // one batch may both raise the alert and be saved.
    const UseBrushInsertion insertion = velloran::insertUseBrushes(useBrushes_, brushes, index);
    if (!insertion.duplicates.empty()) {
        // These flags outlast the rebuild that the write below causes, because new rows take them
        // over from the old rows they match.
        if (tableView_)
            tableView_->selectBrushes(insertion.duplicates);
        const QString message = duplicateBrushesMessage(insertion.duplicates);
        // The text is captured by value, as insertion is gone when the timer fires. With the panel
        // as context, the call is dropped if the panel is destroyed first.
        QTimer::singleShot(kDuplicateAlertDelayMs, this, [this, message] {
            showAlert(clvLocalizedString(QStringLiteral("Duplicate Brush")), message);
        });
    }
    if (insertion.inserted > 0)
        writeUseBrushTable();
}

void CLVBrushesPanel::replaceUseBrushTable(const BrushList &order)
{
    reorderUseBrushes(useBrushes_, order);
    writeUseBrushTable();
}

void CLVBrushesPanel::deleteUseBrushTableAction()
{
    BrushList selected;
    tableView_->loadSelectedBrushes(selected);
    if (selected.empty())
        return;
    deleteUseBrushes(useBrushes_, selected);
    // Reset before the write, because the write rebuilds the pop-up: if a factory brush was
    // deleted, that rebuild offers to load it again.
    factoryBrushesChecked_ = false;
    writeUseBrushTable();
}

void CLVBrushesPanel::copyBrushAction()
{
    BrushList selected;
    tableView_->loadSelectedBrushes(selected);
    if (selected.empty())
        return;
    const QByteArray data = brushesPropertyListData(selected);
    if (data.isEmpty())
        return;
    // The clipboard takes ownership of this object. It is replaced only after the checks above, so
    // copying with nothing selected leaves its contents alone.
    auto *mime = new QMimeData;
    mime->setData(mimeTypeForPasteboardType(QString::fromLatin1(kBrushPasteboardType)), data);
    QGuiApplication::clipboard()->setMimeData(mime);
}

void CLVBrushesPanel::exportBrushAction()
{
    BrushList selected;
    tableView_->loadSelectedBrushes(selected);
    if (selected.empty())
        return;
    const QByteArray data = brushesPropertyListData(selected);
    // An export this short holds no brush worth a file: no dialog.
    if (data.size() <= kBrushExportSmallestBytes)
        return;
    QFileDialog dialog(window());
    prepareBrushesFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("plist"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QSaveFile file(path);
    // QSaveFile puts the new file in place at commit, so a failure in one of these steps leaves an
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        showAlert(clvLocalizedString(QStringLiteral("File Save Error")), fileSaveError().description());
        return;
    }
    rememberBrushesFile(path);
}

// The export and import dialogs start at the brushes file chosen last, in this launch or before.
void CLVBrushesPanel::prepareBrushesFileDialog(QFileDialog &dialog) const
{
    const RememberedFile last = panelServices().lastBrushesFile ? panelServices().lastBrushesFile() : RememberedFile{};
    prepareSettingsFileDialog(dialog, brushFileNameFilters(), last.folder);
    if (!last.name.isEmpty())
        dialog.selectFile(last.name);
}

void CLVBrushesPanel::rememberBrushesFile(const QString &path) const
{
    if (panelServices().rememberBrushesFile)
        panelServices().rememberBrushesFile(path);
}

// True means the file held readable brushes, even if all were already listed; insertUseBrushes
// reports that case itself.
bool CLVBrushesPanel::importBrushesFromFile(const QString &path)
{
    // The dialog's filter is not enough: a typed name reaches here unchecked.
    if (QFileInfo(path).isDir() || !brushImportFileAcceptable(path))
        return false;
    const std::optional<QByteArray> read = readRegularFile(path, std::uint64_t(kBrushImportLargestBytes), nullptr);
    if (!read)
        return false;
    const QByteArray &data = *read;
    if (!isBrushListData(data))
        return false;
    const BrushList brushes = brushesFromPropertyListData(data);
    if (brushes.empty())
        return false;
    insertUseBrushes(brushes, kUseBrushAppend);
    // Replaces the selection insertUseBrushes may have made. With A new and B already listed, that
    // call selects B; this one selects both, which needs the row for A that the write has just
    // created.
    if (tableView_)
        tableView_->selectBrushes(brushes);
    return true;
}

void CLVBrushesPanel::addUseBrushTableAction()
{
    QFileDialog dialog(window());
    prepareBrushesFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setProxyModel(new CheckedSettingsFileFilter<BrushImportFileChecker>(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered before the import is tried, so a file without readable brushes still becomes the
    // next starting point.
    rememberBrushesFile(path);
    if (!importBrushesFromFile(path))
        showAlert(clvLocalizedString(QStringLiteral("Import Brushes")),
                  clvLocalizedString(QStringLiteral("The file holds no brushes this program can read.")));
}

} // namespace velloran
