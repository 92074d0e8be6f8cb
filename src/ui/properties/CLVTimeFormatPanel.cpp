/*
 * Edits a time format on a working copy and applies it to time stamps or makes it the default.
 * runTimeFormat picks the starting format and fixes the moment used for the example. Edits first
 * read the text fields into working_, then make their change, then call syncTimeFormatPanel, which
 * redraws controls and example; that order keeps half-typed text from being overwritten. Selected
 * and All In Document write the copy to stamps through applyTimeStampToTimeStamps, while New
 * stores it in the document and the application defaults. endSheet closes the sheet and drops the
 * copy.
 */
#include "ui/properties/CLVTimeFormatPanel.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/properties/DocumentSettingsDefaults.h"
#include "ui/ControlTouches.h"
#include "ui/help/WindowHelpPages.h"
#include "ui/panels/CLVPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr char kTimeFormatHelpPage[] = "timeFormat.htm";
constexpr char kChangeTimeFormatActionName[] = "Change Time Format";

QString timeFormatPanelText(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

// Gives null for a graphic that is no time stamp; this is the test used throughout to filter a
// list.
TimeStampRole *timeStampOf(CLVGraphic *graphic)
{
    return roleOf<TimeStampRole>(graphic);
}

// A focused field that already has the right text is left alone, so its cursor does not jump while
// the user works in it. Other fields are simply set.
void timeFormatPanelShow(QLineEdit *field, const std::optional<QString> &text)
{
    if (!field->hasFocus() || field->text() != text.value_or(QString()))
        field->setText(text.value_or(QString()));
}

void timeFormatPanelCheck(QCheckBox *box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

// A title that is not in the menu gives index -1, which shows no selection.
void timeFormatPanelSelect(QComboBox *popup, const QString &title)
{
    const QSignalBlocker blocker(popup);
    popup->setCurrentIndex(popup->findText(title));
}

} // namespace


CLVTimeFormatPanel::CLVTimeFormatPanel(QWidget *window, CLVDocument *document, DocumentSettingsDefaults *defaults,
                                       std::function<void()> beep)
    : QDialog(window), beep_(std::move(beep)), document_(document), defaults_(defaults), zone_(QTimeZone::systemTimeZone())
{
    setObjectName(QStringLiteral("CLVTimeFormat"));
    setWindowTitle(timeFormatPanelText("Time Format"));
    setWindowModality(Qt::WindowModal);
    buildControls();
    // Has to follow buildControls, which creates the combo boxes filled here.
    setupTimeFormatPopups();
}

// Does not redraw; the example uses the new zone and locale from the next sync on.
void CLVTimeFormatPanel::setExampleZoneAndLocale(const QTimeZone &zone, const QLocale &locale)
{
    zone_ = zone;
    locale_ = locale;
}

// Without a document both graphic lists come out empty, so the next sync disables Selected and All
// In Document.
void CLVTimeFormatPanel::cleanControllerTriad()
{
    document_ = nullptr;
    defaults_ = nullptr;
}

void CLVTimeFormatPanel::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    example_ = new QLineEdit(this);
    example_->setReadOnly(true);
    example_->setMinimumWidth(420);
    layout->addWidget(example_);

    auto *flags = new QGridLayout;
    includeDate_ = new QCheckBox(timeFormatPanelText("Include Date"), this);
    includeTime_ = new QCheckBox(timeFormatPanelText("Include Time"), this);
    timeAfterDate_ = new QCheckBox(timeFormatPanelText("Time After Date"), this);
    includeTitle_ = new QCheckBox(timeFormatPanelText("Include Title"), this);
    gmtDelta_ = new QCheckBox(timeFormatPanelText("GMT Delta"), this);
    twelveHour_ = new QRadioButton(timeFormatPanelText("12 Hour Clock"), this);
    twentyFourHour_ = new QRadioButton(timeFormatPanelText("24 Hour Clock"), this);
    // The group is exclusive: checking one clock unchecks the other.
    auto *clock = new QButtonGroup(this);
    clock->addButton(twelveHour_);
    clock->addButton(twentyFourHour_);
    flags->addWidget(includeDate_, 0, 0);
    flags->addWidget(includeTime_, 0, 1);
    flags->addWidget(timeAfterDate_, 0, 2);
    flags->addWidget(includeTitle_, 1, 0);
    flags->addWidget(gmtDelta_, 1, 1);
    flags->addWidget(twelveHour_, 2, 0);
    flags->addWidget(twentyFourHour_, 2, 1);
    layout->addLayout(flags);

    auto *fields = new QGridLayout;
    for (int field = 0; field < kTimeFormatFieldCount; ++field) {
        auto *include = new QComboBox(this);
        auto *type = new QComboBox(this);
        auto *separator = new QLineEdit(this);
        separator->setMaximumWidth(60);
        // Fields are counted from 0 in the code and from 1 on the sheet, so field 0 is labelled
        // Field 1.
        fields->addWidget(new QLabel(timeFormatPanelText("Field") + QStringLiteral(" %1").arg(field + 1), this), field, 0);
        fields->addWidget(include, field, 1);
        fields->addWidget(type, field, 2);
        fields->addWidget(separator, field, 3);
        includePopups_[std::size_t(field)] = include;
        typePopups_[std::size_t(field)] = type;
        separators_[std::size_t(field)] = separator;
        // The field number is captured by value, since the loop variable is gone when the signal
        // arrives. The picked title is translated back into a value with the same flag the sync
        // uses to name it.
        connect(include, &QComboBox::activated, this, [this, include, field] {
            const QString title = include->currentText();
            changeWorking([&](CLVTimeFormat &f) {
                f.setIncludeTimeFormat(CLVTimeFormat::includeTimeFormatFromName(title, true), field);
            });
        });
        connect(type, &QComboBox::activated, this, [this, type, field] {
            const QString title = type->currentText();
            changeWorking([&](CLVTimeFormat &f) {
                f.setTypeTimeFormat(CLVTimeFormat::typeTimeFormatFromName(title, true), field);
            });
        });
        // No change of its own is needed: changeWorking reads every text field before it redraws,
        // so this one handler fits all separators. The three fields below do the same.
        connect(separator, &QLineEdit::editingFinished, this, [this] { changeWorking({}); });
    }
    layout->addLayout(fields);

    auto *texts = new QFormLayout;
    prefix_ = new QLineEdit(this);
    suffix_ = new QLineEdit(this);
    timeSeparator_ = new QLineEdit(this);
    texts->addRow(timeFormatPanelText("Prefix"), prefix_);
    texts->addRow(timeFormatPanelText("Suffix"), suffix_);
    texts->addRow(timeFormatPanelText("Time Separator"), timeSeparator_);
    layout->addLayout(texts);
    for (QLineEdit *field : {prefix_, suffix_, timeSeparator_})
        connect(field, &QLineEdit::editingFinished, this, [this] { changeWorking({}); });

    auto *buttons = new QHBoxLayout;
    helpButton_ = new QPushButton(timeFormatPanelText("Help"), this);
    factoryButton_ = new QPushButton(timeFormatPanelText("Factory Default"), this);
    cancelButton_ = new QPushButton(timeFormatPanelText("Cancel"), this);
    newButton_ = new QPushButton(timeFormatPanelText("New"), this);
    allButton_ = new QPushButton(timeFormatPanelText("All In Document"), this);
    selectedButton_ = new QPushButton(timeFormatPanelText("Selected"), this);
    for (QPushButton *button : {helpButton_, factoryButton_, cancelButton_, newButton_, allButton_, selectedButton_}) {
        // Keeps Return in a text field from pressing one of these buttons, as auto-default buttons
        // of a dialog would.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(includeDate_, &QCheckBox::clicked, this, [this] { includeDateAction(); });
    connect(includeTime_, &QCheckBox::clicked, this, [this] { includeTimeAction(); });
    // The flag is flipped in the working copy and not read from the box. The sync then sets the
    // box from the flag, so the copy decides if the two ever disagree.
    connect(timeAfterDate_, &QCheckBox::clicked, this,
            [this] { changeWorking([](CLVTimeFormat &f) { f.setTimeAfterDate(!f.timeAfterDate()); }); });
    connect(includeTitle_, &QCheckBox::clicked, this, [this] {
        changeWorking([](CLVTimeFormat &f) { f.setIncludeTitleTimeFormat(!f.includeTitleTimeFormat()); });
    });
    connect(gmtDelta_, &QCheckBox::clicked, this,
            [this] { changeWorking([](CLVTimeFormat &f) { f.setGMTDelta(!f.GMTDelta()); }); });
    connect(twelveHour_, &QRadioButton::clicked, this,
            [this] { changeWorking([](CLVTimeFormat &f) { f.setTwelveHourClock(true); }); });
    connect(twentyFourHour_, &QRadioButton::clicked, this,
            [this] { changeWorking([](CLVTimeFormat &f) { f.setTwelveHourClock(false); }); });
    connect(factoryButton_, &QPushButton::clicked, this, [this] {
        // Text fields are not read first: whatever they hold is replaced by the fresh format's
        // values in the sync.
        working_ = CLVTimeFormat();
        syncTimeFormatPanel();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { endSheet(QDialog::Rejected); });
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { openDrawingHelpPage(document_, QString::fromLatin1(kTimeFormatHelpPage)); });
    connect(selectedButton_, &QPushButton::clicked, this, [this] {
        // The stamps must be written before endSheet, which drops the working copy. The list of
        // graphics is gathered at the click, not when the sheet opened.
        applyTimeStampToTimeStamps(selectedGraphics());
        endSheet(QDialog::Accepted);
    });
    connect(allButton_, &QPushButton::clicked, this, [this] {
        applyTimeStampToTimeStamps(documentGraphics());
        endSheet(QDialog::Accepted);
    });
    connect(newButton_, &QPushButton::clicked, this, [this] { documentNewTimeFormatAction(); });
}

// The menus are cleared first, so a second call would not double their items.
void CLVTimeFormatPanel::setupTimeFormatPopups()
{
    for (int field = 0; field < kTimeFormatFieldCount; ++field) {
        typePopups_[std::size_t(field)]->clear();
        typePopups_[std::size_t(field)]->addItems(CLVTimeFormat::typeTimeFormats());
        includePopups_[std::size_t(field)]->clear();
        includePopups_[std::size_t(field)]->addItems(CLVTimeFormat::includeTimeFormats());
    }
}

// Turns the controller's raw pointers into owning ones, which keep the graphics alive while
// applyTimeStampToTimeStamps replaces or changes them. shared_from_this needs each graphic to be
// held by a shared_ptr already. Null entries are skipped; without a document or controller the
// list is empty.
CLVGraphic::GraphicList CLVTimeFormatPanel::selectedGraphics() const
{
    CLVGraphic::GraphicList graphics;
    DocumentControllerHost *controller = document_ ? document_->graphicController() : nullptr;
    if (!controller)
        return graphics;
    for (CLVGraphic *graphic : controller->orderedSelectedGraphics()) {
        if (graphic)
            graphics.push_back(graphic->shared_from_this());
    }
    return graphics;
}

CLVGraphic::GraphicList CLVTimeFormatPanel::documentGraphics() const
{
    return document_ ? document_->graphicsForSelectionCheckIncludeGuides(false) : CLVGraphic::GraphicList();
}

// The first stamp decides alone: if it has no format of its own the document's is returned, even
// when a later stamp in the selection has one. The pointer is borrowed from the stamp or the
// document, so copy it before either changes, as runTimeFormat does.
const CLVTimeFormat *CLVTimeFormatPanel::firstSelectedTimeFormat() const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : selectedGraphics()) {
        if (TimeStampRole *stamp = timeStampOf(graphic.get())) {
            if (const CLVTimeFormat *own = stamp->ownTimeFormat())
                return own;
            return document_ ? &document_->clvTimeFormat() : nullptr;
        }
    }
    return nullptr;
}

// Decides whether Selected is enabled; graphics that are no time stamps do not count.
bool CLVTimeFormatPanel::anyTimeStampsSelected() const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : selectedGraphics()) {
        if (timeStampOf(graphic.get()))
            return true;
    }
    return false;
}

bool CLVTimeFormatPanel::anyTimeStampsInDocument() const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : documentGraphics()) {
        if (timeStampOf(graphic.get()))
            return true;
    }
    return false;
}

void CLVTimeFormatPanel::runTimeFormat()
{
    // Takes the first source there is: selected stamp, document, application default, fresh
    // format. Each is copied, so Cancel leaves the source unchanged.
    if (const CLVTimeFormat *selected = firstSelectedTimeFormat())
        working_ = *selected;
    else if (document_)
        working_ = document_->clvTimeFormat();
    else if (defaults_)
        working_ = defaults_->defaultTimeFormat();
    else
        working_ = CLVTimeFormat();
    // Read once per opening, so the example shows one fixed moment and differs between syncs by
    // the format alone. A clock_ function, if set, replaces the system time.
    openedAt_ = clock_ ? clock_() : QDateTime::currentDateTime();
    syncTimeFormatPanel();
    open();
}

void CLVTimeFormatPanel::syncTimeFormatPanel()
{
    if (!working_)
        return;
    const CLVTimeFormat &format = *working_;
    example_->setText(format.formatedTime(openedAt_, zone_, locale_));
    // Setting the text puts the cursor at the end; moving it back shows a long example from its
    // start.
    example_->setCursorPosition(0);
    selectedButton_->setEnabled(anyTimeStampsSelected());
    allButton_->setEnabled(anyTimeStampsInDocument());
    timeFormatPanelCheck(includeDate_, format.includeDate());
    timeFormatPanelCheck(includeTime_, format.includeTime());
    timeFormatPanelCheck(timeAfterDate_, format.timeAfterDate());
    timeFormatPanelCheck(includeTitle_, format.includeTitleTimeFormat());
    timeFormatPanelCheck(gmtDelta_, format.GMTDelta());
    // At least one of date and time stays on: the last one cannot be switched off.
    includeTitle_->setEnabled(true);
    // Each box depends on the other's flag. With date on and time off, Include Time can be clicked
    // and Include Date cannot; with both on, both can.
    includeTime_->setEnabled(format.includeDate());
    includeDate_->setEnabled(format.includeTime());
    timeFormatPanelShow(prefix_, format.prefixTimeFormat());
    timeFormatPanelShow(suffix_, format.suffixTimeFormat());
    timeFormatPanelShow(timeSeparator_, format.seperatorTime());
    for (int field = 0; field < kTimeFormatFieldCount; ++field) {
        timeFormatPanelShow(separators_[std::size_t(field)], format.seperatorTimeFormatForField(field));
        timeFormatPanelSelect(typePopups_[std::size_t(field)],
                              CLVTimeFormat::nameTypeTimeFormat(format.typeTimeFormatForField(field), true));
        timeFormatPanelSelect(includePopups_[std::size_t(field)],
                              CLVTimeFormat::nameIncludeTimeFormat(format.includeTimeFormatForField(field), true));
    }
    {
        const QSignalBlocker twelve(twelveHour_);
        const QSignalBlocker twentyFour(twentyFourHour_);
        // An exclusive group ignores unchecking its checked button, so going from 12 to 24 hours
        // the first call has no effect and the second, which checks the other button, switches
        // both.
        twelveHour_->setChecked(format.twelveHourClock());
        twentyFourHour_->setChecked(!format.twelveHourClock());
    }
}

// Takes the text as it stands, including a field still being edited whose editingFinished has not
// come yet. An empty field is passed on as an empty text.
void CLVTimeFormatPanel::readTextFields()
{
    if (!working_)
        return;
    working_->setPrefixTimeFormat(prefix_->text());
    for (int field = 0; field < kTimeFormatFieldCount; ++field)
        working_->setSeperatorTimeFormat(separators_[std::size_t(field)]->text(), field);
    working_->setSuffixTimeFormat(suffix_->text());
    working_->setSeperatorTime(timeSeparator_->text());
}

void CLVTimeFormatPanel::changeWorking(const std::function<void(CLVTimeFormat &)> &change)
{
    if (!working_)
        return;
    // Must come before the sync, which writes the copy back into the fields and would lose text
    // not yet read. It also precedes the change, so the change has the last word.
    readTextFields();
    if (change)
        change(*working_);
    syncTimeFormatPanel();
}

// Does not use changeWorking, because a refused click has to beep. With date on and time off the
// flag stays on and the sync checks the box again, which the click had cleared; with time on as
// well, date goes off.
void CLVTimeFormatPanel::includeDateAction()
{
    readTextFields();
    if (working_ && working_->includeDate() && !working_->includeTime())
        beepThrough(beep_);
    else if (working_)
        working_->setIncludeDate(!working_->includeDate());
    syncTimeFormatPanel();
}

// Mirror of includeDateAction: time is refused when date is off.
void CLVTimeFormatPanel::includeTimeAction()
{
    readTextFields();
    if (working_ && working_->includeTime() && !working_->includeDate())
        beepThrough(beep_);
    else if (working_)
        working_->setIncludeTime(!working_->includeTime());
    syncTimeFormatPanel();
}

// Writes the working format to the time stamps in the list and skips other graphics. If replacer_
// is set, a changed copy is handed in for the graphic; otherwise the stamp is changed where it is,
// with its undo registered here.
void CLVTimeFormatPanel::applyTimeStampToTimeStamps(const CLVGraphic::GraphicList &graphics)
{
    readTextFields();
    if (!document_ || !working_)
        return;
    const CLVTimeFormat format = *working_;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        TimeStampRole *stamp = timeStampOf(graphic.get());
        if (!stamp)
            continue;
        if (replacer_) {
            std::shared_ptr<CLVGraphic> copy = graphic->copyWithZone();
            TimeStampRole *copied = timeStampOf(copy.get());
            if (!copied)
                continue;
            // The copy is handed over before it gets the new format, so the format and text change
            // takes place on the copy already passed to replacer_. The original keeps its format.
            // A copy without the time stamp role was skipped above, before anything was replaced.
            replacer_(graphic, copy);
            copy->willChange();
            copied->loadTimeFormat(format);
            copied->loadText();
            copy->didChange();
            continue;
        }
        // In place: the stamp's previous format comes back with undo.
        const std::optional<CLVTimeFormat> previous =
            stamp->ownTimeFormat() ? std::optional<CLVTimeFormat>(*stamp->ownTimeFormat()) : std::nullopt;
        // A weak pointer, so that the undo entry does not keep the graphic alive by itself.
        std::weak_ptr<CLVGraphic> weak = graphic;
        document_->undoManager().registerUndo(document_, [weak, previous, document = document_] {
            const std::shared_ptr<CLVGraphic> target = weak.lock();
            TimeStampRole *role = timeStampOf(target.get());
            if (!role)
                return;
            target->willChange();
            // A stamp that had no format of its own gets the document's format as it is when undo
            // runs, not as it was when the change was made.
            role->loadTimeFormat(previous ? *previous : document->clvTimeFormat());
            role->loadText();
            target->didChange();
        });
        // The old format was captured above, before this overwrites it. loadText follows
        // loadTimeFormat so that the text is made with the new format, and both stand between
        // willChange and didChange.
        graphic->willChange();
        stamp->loadTimeFormat(format);
        stamp->loadText();
        graphic->didChange();
    }
    // Named once after the loop, so many stamps changed together share one name.
    document_->undoManager().setActionName(timeFormatPanelText(kChangeTimeFormatActionName));
}

void CLVTimeFormatPanel::documentNewTimeFormatAction()
{
    readTextFields();
    if (!working_)
        return;
    // Two versions that differ in one flag: the application default is stored with used-once off,
    // the document's with it on. The copy is taken before the flag of working_ is set. Existing
    // stamps are not written here.
    CLVTimeFormat applicationDefault = *working_;
    applicationDefault.setTimeFormatUsedOnce(false);
    working_->setTimeFormatUsedOnce(true);
    if (document_) {
        document_->setCLVTimeFormat(*working_);
        document_->updateChangeCount();
    }
    // Document and defaults are handled independently, so either one can be absent and the other
    // is still updated.
    if (defaults_)
        defaults_->setDefaultTimeFormat(applicationDefault);
    endSheet(QDialog::Accepted);
}

// Closes first, so handlers of the dialog's finished signal still find the working copy. After the
// reset, syncs and edits do nothing until runTimeFormat sets the format and the example's moment
// again.
void CLVTimeFormatPanel::endSheet(int result)
{
    done(result);
    working_.reset();
    openedAt_ = QDateTime();
}

} // namespace velloran
