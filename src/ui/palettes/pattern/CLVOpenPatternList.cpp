/*
 * Runs a window-modal sheet that applies patterns to the host palette as they are picked, so the
 * user sees each choice at once. The pattern held on opening is what a cancel puts back; an
 * accepting path must drop it before closing. The popups are rebuilt from the current list and
 * pattern names after a choice, so an action changes those names first and then syncs. Reading a
 * file checks, registers and saves its list before the edited pattern refers to it. However the
 * sheet closes, the finished signal leads to one shared clean-up.
 */
#include "ui/palettes/pattern/CLVOpenPatternList.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/colorlists/DefaultColorListNames.h"
#include "model/colorlists/DefaultPatternColorLists.h"
#include "model/colorlists/PatternListEditing.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/PatternListPopup.h"
#include "ui/palettes/pattern/PatternListSheetSupport.h"
#include "ui/panels/picks/ColorListMenus.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

namespace velloran {

CLVOpenPatternList::CLVOpenPatternList(CLVPatternPanel &host, QWidget *parent)
    : QDialog(parent)
    , host_(host)
{
    setObjectName(QStringLiteral("CLVOpenPatternList"));
    setWindowTitle(clvLocalizedString(QStringLiteral("Open Pattern List")));
    setWindowModality(Qt::WindowModal);
    listPopup_ = new QComboBox(this);
    patternPopup_ = new QComboBox(this);
    browseButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Browse")), this);
    cancelButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Cancel")), this);
    useButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Use")), this);
    layOutPatternListSheet(*this, listPopup_, patternPopup_, {browseButton_}, {cancelButton_, useButton_});

    watch_ = new SheetKeyWatch(*this, [this] { cancelOpenPatternAction(); });
    // QComboBox emits activated only for a choice by the user, so the setCurrentIndex calls made
    // while syncing do not come back here.
    connect(listPopup_, &QComboBox::activated, this, [this](int index) {
        if (index == readItem_)
            readListPatternMenuAction();
        else
            listOpenPatternPopupAction();
    });
    connect(patternPopup_, &QComboBox::activated, this, [this] { patternOpenPatternPopupAction(); });
    connect(useButton_, &QPushButton::clicked, this, [this] { useOpenPatternAction(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelOpenPatternAction(); });
    connect(browseButton_, &QPushButton::clicked, this, [this] { browseOpenPatternAction(); });
    connect(this, &QDialog::finished, this, [this] { sheetEnded(); });
    // Installed during construction, before runOpenPatternList() can fill the popups for the first
    // time.
    installDefaultPatternColorList();
}

CLVOpenPatternList::~CLVOpenPatternList() = default;

void CLVOpenPatternList::runOpenPatternList()
{
    // Must be taken before anything is applied. Changes in this sheet are made on copies, so the
    // held object keeps its old values.
    holdForCancelPattern_ = host_.editedPattern();
    syncOpenPatternPanel();
    watch_->setActive(true);
    open();
}

void CLVOpenPatternList::sheetEnded()
{
    // A file sheet still open is ended along with this one; its own finished signal then syncs the
    // popups once more.
    if (openPanel_)
        openPanel_->reject();
    watch_->setActive(false);
    holdForCancelPattern_.reset();
    host_.patternListSheetEnded();
}

void CLVOpenPatternList::buildListsPatternMenu()
{
    fillGroupedPatternListPopup(*listPopup_);
    listPopup_->insertSeparator(listPopup_->count());
    listPopup_->addItem(clvLocalizedString(QStringLiteral("Read...")));
    // The separator counts as an item: with 5 entries filled in, it takes index 5 and the read
    // item index 6, which is count 7 minus 1. The index holds only until the next rebuild, so it
    // is set here each time.
    readItem_ = listPopup_->count() - 1;
}

QString CLVOpenPatternList::chosenListName() const
{
    const QString name = patternListNameOfItem(*listPopup_, listPopup_->currentIndex());
    // An item that carries no list name is taken by the text it shows.
    return name.isEmpty() ? listPopup_->currentText() : name;
}

void CLVOpenPatternList::syncOpenPatternPanel()
{
    buildListsPatternMenu();
    int item = patternListItemNamed(*listPopup_, currentPatternListName());
    // The remembered list may be gone from the popup; the first list item then stands in, and with
    // no list item at all the default list's name is used.
    if (item < 0)
        item = firstPatternListItem(*listPopup_);
    QString listName = item >= 0 ? patternListNameOfItem(*listPopup_, item) : QString();
    if (listName.isEmpty())
        listName = QString::fromLatin1(kDefaultColorListName);
    currentPatternListName() = listName;
    if (item >= 0)
        listPopup_->setCurrentIndex(item);
    buildOpenPatternsPatternMenu(listName);

    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
    int chosen = patternPopup_->findText(currentPatternName(), Qt::MatchExactly);
    // Finding the text is not enough: an empty list shows a placeholder item that could match a
    // pattern of that name, so the key must be in the list as well. Otherwise the choice falls to
    // index 0, which is the list's first key or the placeholder, and in the latter case the
    // current name stays empty.
    if (chosen < 0 || !list || list->indexOfKey(currentPatternName()) == kNotFound) {
        currentPatternName().clear();
        chosen = 0;
        if (list && list->count() > 0)
            currentPatternName() = list->allKeys().first();
    }
    patternPopup_->setCurrentIndex(chosen);
}

void CLVOpenPatternList::buildOpenPatternsPatternMenu(const QString &listName)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
    patternPopup_->clear();
    if (!list || list->count() == 0) {
        patternPopup_->addItem(clvLocalizedString(QStringLiteral("None Present")));
        patternPopup_->setEnabled(false);
        return;
    }
    patternPopup_->setEnabled(true);
    for (const QString &key : list->allKeys()) {
        const Color color = *list->colorWithKey(key);
        patternPopup_->addItem(QIcon(QPixmap::fromImage(menuSwatchWithColor(color))), key);
        // Colors that are not patterns are still added, so item n of the popup stays key n of the
        // list.
        enablePatternPopupItem(*patternPopup_, patternPopup_->count() - 1, color.isPattern());
    }
}

void CLVOpenPatternList::listOpenPatternPopupAction()
{
    // Read before the sync, which rebuilds the popup and selects by this name.
    currentPatternListName() = chosenListName();
    syncOpenPatternPanel();
}

void CLVOpenPatternList::patternOpenPatternPopupAction()
{
    // Both names are copied out before applying and syncing, since the rebuild clears the popup
    // they come from.
    const QString key = patternPopup_->currentText();
    const QString listName = chosenListName();
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
    const std::optional<QImage> tile = list ? list->patternImageWithKey(key) : std::nullopt;
    // With no usable tile the edited pattern is left alone, and the sync below moves the popup
    // back to the current name.
    if (tile && !tile->isNull()) {
        CLVMutablePattern copy(*host_.editedPattern());
        copy.setImagePattern(*tile);
        copy.setPatternColorName(key);
        copy.setPatternColorList(listName);
        copy.setPatternFill(true);
        copy.setPatternOverlay(false);
        applyPattern(std::make_shared<const CLVPattern>(copy), "Pattern Name ");
        currentPatternName() = key;
    }
    syncOpenPatternPanel();
}

void CLVOpenPatternList::applyPattern(const std::shared_ptr<const CLVPattern> &pattern, const char *actionName)
{
    std::shared_ptr<const CLVPattern> applied = pattern;
    // An overlay image without an alpha channel has no transparency to show what lies beneath, so
    // it is applied as a fill. The change is made on a copy; the caller's pattern stays as it was.
    if (pattern->patternOverlay() && !pattern->imagePattern().image.hasAlphaChannel()) {
        CLVMutablePattern fill(*pattern);
        fill.setPatternOverlay(false);
        fill.setPatternFill(true);
        applied = std::make_shared<const CLVPattern>(fill);
    }
    host_.applyPatternNamed(applied, actionName);
    syncManager().flush();
}

void CLVOpenPatternList::useOpenPatternAction()
{
    // Applies the shown pattern even if the user never touched the popup. The held pattern is
    // dropped before accept(), so nothing is left to restore.
    patternOpenPatternPopupAction();
    holdForCancelPattern_.reset();
    accept();
}

void CLVOpenPatternList::cancelOpenPatternAction()
{
    reject();
}

void CLVOpenPatternList::reject()
{
    // Escape, the palette's command ending its sheets, and closing all cancel: the pattern held
    // since the sheet opened comes back as one more step.
    if (holdForCancelPattern_)
        applyPattern(holdForCancelPattern_, nullptr);
    // Cleared here so that a further reject() finds nothing to restore a second time.
    holdForCancelPattern_.reset();
    QDialog::reject();
}

void CLVOpenPatternList::browseOpenPatternAction()
{
    // Closes as accepted: patterns applied so far stay, and the popup's current item is not
    // applied again.
    holdForCancelPattern_.reset();
    accept();
}

void CLVOpenPatternList::readListPatternMenuAction()
{
    // One file sheet at a time.
    if (openPanel_)
        return;
    auto *panel = new QFileDialog(this, clvLocalizedString(QStringLiteral("Read Color List")),
                                  CLVPatternPanel::colorListSheetFolder(host_.inspectingDocument()));
    panel->setObjectName(QStringLiteral("patternListReadSheet"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setNameFilter(clvLocalizedString(QStringLiteral("Color lists (*.clr)")));
    panel->setWindowModality(Qt::WindowModal);
    connect(panel, &QFileDialog::fileSelected, this, [this](const QString &path) { readPatternListFile(path); });
    // Runs on cancel too: the popup was left on the read item, and the sync puts it back on the
    // current list.
    connect(panel, &QDialog::finished, this, [this] { syncOpenPatternPanel(); });
    openPanel_ = panel;
    panel->open();
}

void CLVOpenPatternList::readPatternListFile(const QString &path)
{
    QString error;
    const std::optional<CLVColorList> list = readUntrustedColorListFile(path, &error);
    // Recorded before the result is tested, so the folder is kept even when the file could not be
    // read.
    CLVPatternPanel::recordColorListFolder(path);
    if (!list) {
        showAlert(clvLocalizedString(QStringLiteral("Cannot Read Color List")), error);
        return;
    }
    if (!list->potentialPatternList()) {
        showAlert(QStringLiteral("No Pattern Colors"),
                  QStringLiteral("The Color List (%1) does not contain at least one Pattern Color, action ignored.").arg(list->name()));
        return;
    }
    // A list of the application's own is replaced only by its own file read back.
    const QString ownFile = colorListFilePath(list->name());
    // canonicalFilePath() resolves links and is empty for a file that does not exist. A list with
    // no file yet therefore differs from the path just read and goes through the name check, while
    // the own file reached through a link skips it.
    if (QFileInfo(ownFile).canonicalFilePath() != QFileInfo(path).canonicalFilePath()) {
        if (const std::optional<QString> problem = newColorListNameProblem(list->name())) {
            showAlert(clvLocalizedString(QStringLiteral("Cannot Read Color List")), *problem);
            return;
        }
    }
    // Stops before the pattern is touched, so the pattern does not come to name a list that failed
    // this step.
    if (!registerAndSaveColorList(*list))
        return;
    CLVMutablePattern copy(*host_.editedPattern());
    // Only the list name is set here; the tile is set when a pattern is picked.
    copy.setPatternColorList(list->name());
    applyPattern(std::make_shared<const CLVPattern>(copy), "Read Pattern List ");
    currentPatternListName() = list->name();
}

void CLVOpenPatternList::showAlert(const QString &title, const QString &text)
{
    showPatternListAlert(*this, title, text);
}

} // namespace velloran
