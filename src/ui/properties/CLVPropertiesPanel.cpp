/*
 * Edits a drawing's properties on a private copy, working_, with the UUID held beside it in
 * workingUUID_. runPropertiesPanel fills both from the document; control signals then change the
 * copy and end in syncPropertiesPanel, which redraws the controls from it and decides which
 * buttons are enabled. The four lists take one step more: their combo models are reloaded before
 * the sync, because the sync selects an entry by its place in the list. okPropertiesAction writes
 * copy and UUID to the document and drops the copy; while there is no copy, the edit handlers
 * return without doing anything.
 */
#include "ui/properties/CLVPropertiesPanel.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/properties/DocumentSettingsDefaults.h"
#include "ui/help/WindowHelpPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QUuid>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr char kPropertiesHelpPage[] = "docProperties.htm";
constexpr char kChangePropertiesActionName[] = "Change Drawing Properties";
// This key fills the Format menu, recognises the user's pick and finds the item again in the sync,
// so the three places compare the same translated text.
constexpr char kSmallestItemKey[] = "Smallest";
constexpr char kNotApplicableKey[] = "NA";

QString propertiesPanelText(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

// Menus have no third check state: the mixed items show this dash instead.
QIcon propertiesMixedStateIcon()
{
    // The bar is centred: 2 + 8 + 2 = 12 pixels across and 5 + 2 + 5 = 12 down.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(2, 5, 8, 2), Qt::black);
    return QIcon(pixmap);
}

// No value is shown as an empty field. The text is set only when it differs, because
// QLineEdit::setText moves the cursor to the end and clears the field's own undo history, even for
// equal text.
void propertiesShow(QLineEdit *field, const std::optional<QString> &text)
{
    if (field->text() != text.value_or(QString()))
        field->setText(text.value_or(QString()));
}

QString propertiesNewUUID()
{
    // 36 characters: 32 upper-case hex digits and 4 hyphens, a new value on every call.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Supplies both the titles put into the Format menu and the texts a pick is compared with, so the
// two cannot drift apart.
QString propertiesExtension(FileTypeCode code)
{
    return extensionForFileType(code);
}

} // namespace

CLVPropertiesPanel::CLVPropertiesPanel(QWidget *window, CLVDocument *document, DocumentSettingsDefaults *defaults)
    : QDialog(window), document_(document), defaults_(defaults)
{
    setObjectName(QStringLiteral("CLVProperties"));
    setWindowTitle(propertiesPanelText("Drawing Properties"));
    setWindowModality(Qt::WindowModal);
    buildControls();
}

// After this runPropertiesPanel, the sync and OK return at once, and the master properties count
// as absent.
void CLVPropertiesPanel::cleanControllerTriad()
{
    document_ = nullptr;
    defaults_ = nullptr;
}

void CLVPropertiesPanel::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    title_ = new QLineEdit(this);
    version_ = new QLineEdit(this);
    copyright_ = new QLineEdit(this);
    description_ = new QLineEdit(this);
    comment_ = new QLineEdit(this);
    form->addRow(propertiesPanelText("Title"), title_);
    form->addRow(propertiesPanelText("Version"), version_);
    form->addRow(propertiesPanelText("Copyright"), copyright_);
    form->addRow(propertiesPanelText("Description"), description_);
    form->addRow(propertiesPanelText("Comment"), comment_);
    textAction(title_, &CLVProperties::setTitleProperty);
    textAction(version_, &CLVProperties::setVersionProperty);
    textAction(copyright_, &CLVProperties::setCopyrightProperty);
    textAction(description_, &CLVProperties::setDescriptionProperty);
    textAction(comment_, &CLVProperties::setCommentProperty);

    // Same order as PropertiesList: the loop index is cast to the enum and also picks the slot in
    // combos_, models_ and clearLists_.
    const char *listNames[] = {"Projects", "Authors", "Organizations", "Keywords"};
    for (int list = 0; list < kPropertiesListCount; ++list) {
        auto *combo = new QComboBox(this);
        // Must come before the connect to lineEdit() below: a combo box that is not editable has
        // no line edit and returns null.
        combo->setEditable(true);
        // Keeps Return from adding the typed text to the combo by itself; new entries go through
        // listTyped, which updates the working copy as well as the model.
        combo->setInsertPolicy(QComboBox::NoInsert);
        auto *model = new QStringListModel(combo);
        combo->setModel(model);
        auto *clearButton = new QPushButton(propertiesPanelText("Clear"), this);
        // Buttons in a QDialog are auto-default, so Return in a text field would press one of
        // them. With this off, Return just finishes the editing.
        clearButton->setAutoDefault(false);
        auto *row = new QHBoxLayout;
        row->addWidget(combo, 1);
        row->addWidget(clearButton);
        form->addRow(propertiesPanelText(listNames[list]), row);
        combos_[std::size_t(list)] = combo;
        models_[std::size_t(list)] = model;
        clearLists_[std::size_t(list)] = clearButton;
        const auto which = PropertiesList(list);
        connect(combo, &QComboBox::activated, this, [this, which](int index) { listPicked(which, index); });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, which] { listTyped(which); });
        connect(clearButton, &QPushButton::clicked, this, [this, which] { clearList(which); });
    }

    uuidField_ = new QLineEdit(this);
    uuidField_->setReadOnly(true);
    uuidBox_ = new QCheckBox(propertiesPanelText("UUID"), this);
    auto *uuidRow = new QHBoxLayout;
    uuidRow->addWidget(uuidBox_);
    uuidRow->addWidget(uuidField_, 1);
    form->addRow(uuidRow);
    contentPopup_ = new QComboBox(this);
    // The menu titles are also the stored form of the choice: handlers turn the picked text back
    // into a value, so names and parsers are called with the same flag.
    contentPopup_->addItems(CLVProperties::allQuickLookContentNames());
    formatPopup_ = new QComboBox(this);
    serializationPopup_ = new QComboBox(this);
    serializationPopup_->addItems({serializationName(kPropertiesSerializationOptimized, true),
                                   serializationName(kPropertiesSerializationFlat, true)});
    form->addRow(propertiesPanelText("Quick Look"), contentPopup_);
    form->addRow(propertiesPanelText("Format"), formatPopup_);
    form->addRow(propertiesPanelText("Serialization"), serializationPopup_);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    help_ = new QPushButton(propertiesPanelText("Help"), this);
    setAsDefault_ = new QPushButton(propertiesPanelText("Set As Default"), this);
    clear_ = new QPushButton(propertiesPanelText("Clear"), this);
    cancel_ = new QPushButton(propertiesPanelText("Cancel"), this);
    ok_ = new QPushButton(propertiesPanelText("OK"), this);
    for (QPushButton *button : {help_, setAsDefault_, clear_, cancel_, ok_}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(contentPopup_, &QComboBox::activated, this, [this] {
        const QString title = contentPopup_->currentText();
        changeWorking([&](CLVProperties &p) { p.setQuickLookContent(CLVProperties::quickLookContentFromString(title, true)); });
    });
    connect(formatPopup_, &QComboBox::activated, this, [this] {
        const QString title = formatPopup_->currentText();
        changeWorking([&](CLVProperties &p) {
            if (title == propertiesPanelText(kSmallestItemKey)) {
                p.setQuickLookUseSmallerOf_JPG_PDF(true);
                return;
            }
            // A concrete format and "smaller of" exclude each other, so the flag is cleared before
            // the format is looked up. A title that matches none of the branches leaves the stored
            // format as it was.
            p.setQuickLookUseSmallerOf_JPG_PDF(false);
            if (title == propertiesExtension(FileTypeCode::PDF))
                p.setQuickLookFormat(std::int32_t(FileTypeCode::PDF));
            else if (title == propertiesExtension(FileTypeCode::PNG))
                p.setQuickLookFormat(std::int32_t(FileTypeCode::PNG));
            else if (title == propertiesExtension(FileTypeCode::JPEG)
                     || title == propertiesExtension(fileTypeForExtension(u"jpg")))
                p.setQuickLookFormat(std::int32_t(FileTypeCode::JPEG));
        });
    });
    connect(serializationPopup_, &QComboBox::activated, this, [this] {
        const QString title = serializationPopup_->currentText();
        changeWorking([&](CLVProperties &p) { p.setSerialization(serializationFromString(title, true)); });
    });
    connect(uuidBox_, &QCheckBox::clicked, this, [this] { uuidAction(); });
    connect(clear_, &QPushButton::clicked, this, [this] { clearPropertiesAction(); });
    connect(setAsDefault_, &QPushButton::clicked, this, [this] { setAsDefaultAction(); });
    connect(ok_, &QPushButton::clicked, this, [this] { okPropertiesAction(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Closing comes first and the copy is dropped afterwards. The document was not touched, so
        // nothing has to be restored.
        reject();
        working_.reset();
    });
    connect(help_, &QPushButton::clicked, this, [this] { openDrawingHelpPage(document_, QString::fromLatin1(kPropertiesHelpPage)); });
}

// Binds one text field to one setter of the working copy. editingFinished comes on Return and on
// loss of focus, so the sheet follows finished edits and not single keystrokes.
void CLVPropertiesPanel::textAction(QLineEdit *field, void (CLVProperties::*set)(std::optional<QString>))
{
    connect(field, &QLineEdit::editingFinished, this, [this, field, set] {
        const QString text = field->text();
        // An empty field is no value.
        changeWorking([&](CLVProperties &p) { (p.*set)(text.isEmpty() ? std::nullopt : std::optional<QString>(text)); });
    });
}

// Rebuilt on each sync that offers a format, which also removes the dash icons a previous sync may
// have set.
void CLVPropertiesPanel::buildQuickLookFormatPopup()
{
    const QSignalBlocker blocker(formatPopup_);
    formatPopup_->clear();
    QStringList titles;
    for (FileTypeCode code :
         {FileTypeCode::PDF, FileTypeCode::PNG, FileTypeCode::JPEG, fileTypeForExtension(u"jpg")}) {
        // Should JPEG and "jpg" map to the same extension, the second pass removes the first entry
        // and appends it again, giving three titles instead of four.
        const QString title = propertiesExtension(code);
        // A title already listed takes the later place.
        titles.removeAll(title);
        titles.append(title);
    }
    formatPopup_->addItems(titles);
    // The separator takes an index of its own: after three titles it is item 3 and Smallest is
    // item 4. Items are therefore looked up by text.
    formatPopup_->insertSeparator(formatPopup_->count());
    formatPopup_->addItem(propertiesPanelText(kSmallestItemKey));
}

void CLVPropertiesPanel::runPropertiesPanel()
{
    if (!document_)
        return;
    working_ = CLVProperties();
    // The copy is made through the property list, so later edits of working_ do not reach the
    // document's own object.
    working_->loadPropertyListRepresentation(document_->docProperties().propertyListRepresentation());
    workingUUID_ = document_->documentUUID();
    // An existing UUID switches the flag on even if the stored properties have it off. A UUID made
    // here belongs to the sheet until OK, so Cancel leaves the drawing without one.
    if (workingUUID_)
        working_->setUUIDProperties(true);
    else if (working_->uuidProperties())
        workingUUID_ = propertiesNewUUID();
    // Drops the choices of the last run, so each list starts at its first entry.
    remembered_ = {};
    for (int list = 0; list < kPropertiesListCount; ++list)
        reloadList(PropertiesList(list));
    syncPropertiesPanel();
    open();
}

// Builds a fresh object from the stored default on every call, so a default changed by
// setAsDefaultAction is seen by the next sync. No defaults object and no stored default both give
// no value.
std::optional<CLVProperties> CLVPropertiesPanel::masterProperties() const
{
    const std::optional<PlistDictionary> master = defaults_ ? defaults_->propertiesDefault() : std::nullopt;
    if (!master)
        return std::nullopt;
    CLVProperties properties;
    properties.loadPropertyListRepresentation(*master);
    return properties;
}

// No value can mean no working copy or no list; callers that just show the entries treat both as
// empty.
std::optional<QStringList> CLVPropertiesPanel::listOf(PropertiesList list) const
{
    if (!working_)
        return std::nullopt;
    switch (list) {
    case kProjectsList:
        return working_->projectsProperty();
    case kAuthorsList:
        return working_->authorsProperty();
    case kOrganizationsList:
        return working_->organizationsProperty();
    case kKeywordsList:
    case kPropertiesListCount:
        break;
    }
    return working_->keywordsProperty();
}

// Needs a working copy: it is dereferenced without a check, and the callers test it first. The
// count value falls in with keywords here, as in listOf.
void CLVPropertiesPanel::setList(PropertiesList list, std::optional<QStringList> items)
{
    switch (list) {
    case kProjectsList:
        working_->setProjectsProperty(std::move(items));
        return;
    case kAuthorsList:
        working_->setAuthorsProperty(std::move(items));
        return;
    case kOrganizationsList:
        working_->setOrganizationsProperty(std::move(items));
        return;
    case kKeywordsList:
    case kPropertiesListCount:
        break;
    }
    working_->setKeywordsProperty(std::move(items));
}

// Setting the string list resets the model, and the combo loses its selection. Call
// syncPropertiesPanel afterwards to select the remembered entry again.
void CLVPropertiesPanel::reloadList(PropertiesList list)
{
    QStringListModel *model = models_[std::size_t(list)];
    const QSignalBlocker blocker(combos_[std::size_t(list)]);
    model->setStringList(listOf(list).value_or(QStringList()));
    ++reloads_[std::size_t(list)];
}

// Redraws the whole sheet from working_ and workingUUID_. Signals of the combos and the check box
// are blocked meanwhile, so showing a value is not taken for an edit.
void CLVPropertiesPanel::syncPropertiesPanel()
{
    if (!working_ || !document_)
        return;
    const CLVProperties &p = *working_;
    {
        const QSignalBlocker blocker(contentPopup_);
        // Specific Page is not offered: it selects nothing.
        contentPopup_->setCurrentIndex(contentPopup_->findText(CLVProperties::quickLookContentName(p.quickLookContent(), true)));
    }
    propertiesShow(uuidField_, workingUUID_);
    {
        const QSignalBlocker blocker(uuidBox_);
        uuidBox_->setChecked(workingUUID_.has_value());
    }
    {
        const QSignalBlocker blocker(serializationPopup_);
        // findText gives -1 for a serialization that is not one of the two offered, and the menu
        // then shows no selection.
        serializationPopup_->setCurrentIndex(serializationPopup_->findText(serializationName(p.serialization(), true)));
    }
    // Without Quick Look content a format has no meaning: the menu is reduced to one disabled
    // placeholder, and the stored format stays in the copy for when content is chosen again.
    if (p.quickLookContent() != kQuickLookContentNone) {
        buildQuickLookFormatPopup();
        formatPopup_->setEnabled(true);
        // The blocker inside buildQuickLookFormatPopup ended with that call, so the selection
        // below needs its own.
        const QSignalBlocker blocker(formatPopup_);
        if (p.quickLookUseSmallerOf_JPG_PDF()) {
            // The two candidates get the dash while Smallest is the selected item.
            for (const QString &mixed :
                 {propertiesExtension(FileTypeCode::PDF), propertiesExtension(fileTypeForExtension(u"jpg"))})
                formatPopup_->setItemIcon(formatPopup_->findText(mixed), propertiesMixedStateIcon());
            formatPopup_->setCurrentIndex(formatPopup_->findText(propertiesPanelText(kSmallestItemKey)));
        } else {
            formatPopup_->setCurrentIndex(
                formatPopup_->findText(propertiesExtension(FileTypeCode(p.quickLookFormat()))));
        }
    } else {
        const QSignalBlocker blocker(formatPopup_);
        formatPopup_->clear();
        formatPopup_->addItem(propertiesPanelText(kNotApplicableKey));
        formatPopup_->setEnabled(false);
    }
    propertiesShow(title_, p.titleProperty());
    propertiesShow(version_, p.versionProperty());
    propertiesShow(copyright_, p.copyrightProperty());
    propertiesShow(description_, p.descriptionProperty());
    propertiesShow(comment_, p.commentProperty());
    for (int index = 0; index < kPropertiesListCount; ++index) {
        const auto list = PropertiesList(index);
        const QStringList items = listOf(list).value_or(QStringList());
        QComboBox *combo = combos_[std::size_t(index)];
        std::optional<QString> &remembered = remembered_[std::size_t(index)];
        const QSignalBlocker blocker(combo);
        if (items.isEmpty()) {
            remembered.reset();
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        } else {
            // Keeps the user's entry while it is still in the list and otherwise falls back to the
            // first. With Ann and Bo in the list and Bo remembered, index 1 is selected; if
            // nothing is remembered, Ann is.
            if (!remembered || !items.contains(*remembered))
                remembered = items.first();
            combo->setCurrentIndex(int(items.indexOf(*remembered)));
            combo->setEditText(*remembered);
        }
        clearLists_[std::size_t(index)]->setEnabled(!items.isEmpty());
    }
    const std::optional<CLVProperties> master = masterProperties();
    // With no stored default everything counts as different, so Set As Default and Clear are both
    // available.
    const bool differsFromMaster = !master || !p.targetMatches(*master);
    setAsDefault_->setEnabled(differsFromMaster);
    clear_->setEnabled(differsFromMaster);
    // Equal properties leave the UUID as the one possible change. It is compared separately
    // because it is kept outside the properties object.
    if (p.targetMatches(document_->docProperties()))
        ok_->setEnabled(workingUUID_ != document_->documentUUID());
    else
        ok_->setEnabled(true);
}

// Common path for the text fields and popup menus: change the copy, then redraw. An empty function
// just redraws.
void CLVPropertiesPanel::changeWorking(const std::function<void(CLVProperties &)> &change)
{
    if (!working_)
        return;
    if (change)
        change(*working_);
    syncPropertiesPanel();
}

// The combo's rows and the working list have the same order, so the index is valid for both. The
// pick changes what is remembered, not the properties.
void CLVPropertiesPanel::listPicked(PropertiesList list, int index)
{
    const std::optional<QStringList> items = listOf(list);
    if (!items || index < 0 || index >= items->size())
        return;
    remembered_[std::size_t(list)] = items->at(index);
    syncPropertiesPanel();
}

void CLVPropertiesPanel::listTyped(PropertiesList list)
{
    if (!working_)
        return;
    // Also runs when focus leaves the field after a pick from the list; that text is already
    // listed and ends at the check below.
    const QString typed = combos_[std::size_t(list)]->currentText();
    QStringList items = listOf(list).value_or(QStringList());
    // An empty text or one already listed changes nothing.
    if (typed.isEmpty() || items.contains(typed))
        return;
    items.append(typed);
    setList(list, items);
    // Remembered before the sync, so the new entry stays selected: Cy added to Ann and Bo is shown
    // at index 2, not Ann at index 0.
    remembered_[std::size_t(list)] = typed;
    reloadList(list);
    syncPropertiesPanel();
}

void CLVPropertiesPanel::clearList(PropertiesList list)
{
    if (!working_)
        return;
    // Stores no value, not an empty list.
    setList(list, std::nullopt);
    remembered_[std::size_t(list)].reset();
    reloadList(list);
    syncPropertiesPanel();
}

void CLVPropertiesPanel::uuidAction()
{
    if (!working_)
        return;
    const bool on = uuidBox_->isChecked();
    working_->setUUIDProperties(on);
    // Switching off forgets the UUID, and switching on again makes another one; the earlier value
    // does not return.
    workingUUID_ = on ? std::optional<QString>(propertiesNewUUID()) : std::nullopt;
    syncPropertiesPanel();
}

// Changes the working copy alone, so Cancel still undoes it. All four lists may differ afterwards,
// hence the reload of each before the sync.
void CLVPropertiesPanel::clearPropertiesAction()
{
    if (!working_)
        return;
    const std::optional<CLVProperties> master = masterProperties();
    if (master && working_->targetMatches(*master))
        working_ = CLVProperties();
    else
        working_ = master.value_or(CLVProperties());
    remembered_ = {};
    for (int list = 0; list < kPropertiesListCount; ++list)
        reloadList(PropertiesList(list));
    syncPropertiesPanel();
}

void CLVPropertiesPanel::setAsDefaultAction()
{
    if (!working_ || !defaults_)
        return;
    defaults_->setPropertiesDefault(working_->propertyListRepresentation());
    syncPropertiesPanel();
    // Set after the sync, which decides by comparison; the button is off at this point whatever
    // that comparison gave.
    setAsDefault_->setEnabled(false);
}

void CLVPropertiesPanel::okPropertiesAction()
{
    if (!working_ || !document_)
        return;
    CLVDocument &document = *document_;
    // The UUID is set before the undo group opens.
    document.setDocumentUUID(workingUUID_);
    UndoManager &undo = document.undoManager();
    // Opens a group just when the manager does not group by event and none is open. The result is
    // kept so that the end call matches: at level 0 this opens and closes one, at level 1 the step
    // joins the caller's group.
    const bool ownGroup = !undo.groupsByEvent() && undo.groupingLevel() == 0;
    if (ownGroup)
        undo.beginUndoGrouping();
    // The new dictionary goes first and the one it replaces second; the second is built from the
    // document's properties as they are before the swap.
    document.swapDocPropertiesPlist(PlistValue(working_->propertyListRepresentation()),
                                    PlistValue(document.docProperties().propertyListRepresentation()));
    // The UUIDs of the drawing, its layers and graphics follow outside the undo.
    undo.disableUndoRegistration();
    // Passes on just whether there is a UUID. Registration must be enabled again right after, or
    // the steps that follow would not be recorded.
    document.recurseUUID(workingUUID_.has_value());
    undo.enableUndoRegistration();
    undo.setActionName(propertiesPanelText(kChangePropertiesActionName));
    if (ownGroup)
        undo.endUndoGrouping();
    document.updateChangeCount();
    accept();
    // Released last, since the writes above read it. A field signal arriving later finds no copy
    // and is ignored.
    working_.reset();
}

} // namespace velloran
