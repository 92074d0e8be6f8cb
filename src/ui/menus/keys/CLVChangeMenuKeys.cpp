/*
 * Runs the sheet that edits the title, key and modifiers of one menu record. Opening it keeps the
 * given record as the target and edits a copy. An edit is first read from the controls into the
 * copy and then shown again from it, so the copy, not the widgets, holds the state. Change looks
 * for a clash in the panel's merged keys, asks if there is one, and applies the copy through the
 * panel. Whichever way the sheet ends, it closes through reject(), which releases both records.
 */
#include "ui/menus/keys/CLVChangeMenuKeys.h"

#include "foundation/LocalizedStrings.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/menus/keys/CLVMenuKeysPanel.h"
#include "ui/menus/keys/MenuKeysReplaceQuestion.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

// The number of a function key is added to this: F1 is 0xF704 and F34 is 0xF725. These are
// private-use characters, not letters, so the handling of upper and lower case passes them by.
constexpr char16_t kChangeMenuKeysFunctionKeyBase = 0xF703;
constexpr int kChangeMenuKeysLastFunctionKey = 34;

// Only a letter can carry Shift, through its case; digits, punctuation and function keys cannot.
bool changeMenuKeysHasLetter(const QString &key)
{
    return std::any_of(key.cbegin(), key.cend(), [](QChar c) { return c.isLetter(); });
}

bool changeMenuKeysHasCapital(const QString &key)
{
    return std::any_of(key.cbegin(), key.cend(), [](QChar c) { return c.isUpper(); });
}

void changeMenuKeysSetText(QLineEdit *field, const QString &text)
{
    // Only a real change: the field keeps its cursor while the user types.
    if (field->text() != text)
        field->setText(text);
}

} // namespace

CLVChangeMenuKeys::CLVChangeMenuKeys(CLVMenuKeysPanel *panel) : QDialog(panel), panel_(panel)
{
    setObjectName(QStringLiteral("CLVChangeMenuKeys"));
    setWindowTitle(clvLocalizedString(QStringLiteral("Change Menu Key")));
    setWindowModality(Qt::WindowModal);

    fullPathField_ = new QLabel(this);
    fullPathField_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titleField_ = new QLineEdit(this);
    keyField_ = new QLineEdit(this);
    commandButton_ = new QCheckBox(clvLocalizedString(QStringLiteral("Ctrl")), this);
    alternateButton_ = new QCheckBox(clvLocalizedString(QStringLiteral("Alt")), this);
    controlButton_ = new QCheckBox(clvLocalizedString(QStringLiteral("Meta")), this);
    shiftButton_ = new QCheckBox(clvLocalizedString(QStringLiteral("Shift")), this);
    changeButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Change")), this);
    cancelButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Cancel")), this);
    // Return in a field is the field's own action, not a click on a button.
    changeButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(clvLocalizedString(QStringLiteral("Menu:")), fullPathField_);
    form->addRow(clvLocalizedString(QStringLiteral("Title:")), titleField_);
    form->addRow(clvLocalizedString(QStringLiteral("Key:")), keyField_);
    auto *modifiers = new QHBoxLayout;
    for (QCheckBox *box : {commandButton_, alternateButton_, controlButton_, shiftButton_})
        modifiers->addWidget(box);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    buttons->addWidget(changeButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(modifiers);
    layout->addLayout(buttons);

    const auto typed = [this] {
        readTextStrings();
        syncChangeMenuKeysPanel();
    };
    // textEdited reports the user's typing but not setText, so the sync that rewrites the fields
    // does not call this handler again.
    connect(titleField_, &QLineEdit::textEdited, this, typed);
    connect(keyField_, &QLineEdit::textEdited, this, typed);
    connect(titleField_, &QLineEdit::returnPressed, this, [this] { titleChangeMenuKeysTextAction(); });
    connect(keyField_, &QLineEdit::returnPressed, this, [this] { keyEquivalentChangeMenuKeysTextAction(); });
    // clicked is likewise not sent by setChecked, so syncing the boxes does not count as a user's
    // change.
    connect(shiftButton_, &QCheckBox::clicked, this, [this] { shiftChangeMenuKeysButton(); });
    connect(commandButton_, &QCheckBox::clicked, this, [this] { commandChangeMenuKeysButton(); });
    connect(controlButton_, &QCheckBox::clicked, this, [this] { controlChangeMenuKeysButton(); });
    connect(alternateButton_, &QCheckBox::clicked, this, [this] { alternateChangeMenuKeysButton(); });
    connect(changeButton_, &QPushButton::clicked, this, [this] { changeChangeMenuKeysButton(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelChangeMenuKeysButton(); });
    // Connected to the signal rather than to the Cancel button, so Escape releases the records as
    // well.
    connect(this, &QDialog::rejected, this, [this] {
        menuRecord_.reset();
        targetMenuRecord_.reset();
    });
}

void CLVChangeMenuKeys::runChangeMenuKeysWithParentWindow(QWidget *parentWindow, const MenuRecordPtr &menuRecord)
{
    if (!menuRecord)
        return;
    // The flags are passed along because setParent with a parent alone would turn the dialog into
    // a plain child widget. It comes before open() because changing the parent hides the widget.
    if (parentWindow && parentWidget() != parentWindow)
        setParent(parentWindow, windowFlags());
    targetMenuRecord_ = menuRecord;
    // Edits go to the copy, so the target stays as the reference for "has anything changed" and
    // cancelling has nothing to undo.
    menuRecord_ = menuRecord->copy();
    replacingMenuRecord_.reset();
    syncChangeMenuKeysPanel();
    // Returns at once; the outcome arrives through the button handlers.
    open();
}

// Turns the field's text into a single key character. "k" stays "k", "F5" becomes 0xF708 and "f12"
// becomes 0xF70F, while "F0", "F35" and "Fx" fall through to their first character. An empty text
// gives no key.
std::optional<QString> CLVChangeMenuKeys::keyOfFieldText(const QString &text, bool *isFunctionKey)
{
    if (isFunctionKey)
        *isFunctionKey = false;
    if (text.isEmpty())
        return std::nullopt;
    // A lone "F" is the letter. From here on the text has at least two characters, so at(1) is
    // valid.
    if (text.size() == 1)
        return text;
    // Only the ASCII digits count, not the digits of other scripts that QChar::isDigit accepts.
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (text.at(0).toUpper() == QLatin1Char('F') && isDigit(text.at(1))) {
        // One digit for "F1" to "F9", else the two after the F (as far as they are digits).
        int number = text.at(1).digitValue();
        // Characters after the second digit are ignored: "F123" reads as F12.
        if (text.size() >= 3 && isDigit(text.at(2)))
            number = number * 10 + text.at(2).digitValue();
        if (number >= 1 && number <= kChangeMenuKeysLastFunctionKey) {
            if (isFunctionKey)
                *isFunctionKey = true;
            return QString(QChar(char16_t(kChangeMenuKeysFunctionKeyBase + number)));
        }
    }
    return text.left(1);
}

// Takes key and title from the controls into the copy. The modifier boxes are not read here, apart
// from Shift; modifierButtonChanged handles the others.
void CLVChangeMenuKeys::readTextStrings()
{
    if (!menuRecord_)
        return;
    bool functionKey = false;
    // An empty key field gives no key, and the copy keeps the one it had.
    if (std::optional<QString> key = keyOfFieldText(keyField_->text(), &functionKey)) {
        // Shift is stored as the letter's case: "k" without it, "K" with it. The case typed by the
        // user does not matter, only the box does.
        if (changeMenuKeysHasLetter(*key))
            *key = shiftButton_->isChecked() ? key->toUpper() : key->toLower();
        menuRecord_->setCommandChar(*key);
        // Typing "k" into a record without modifiers makes it Command+K, while a function key may
        // stand alone.
        if (!functionKey && menuRecord_->commandKeyMask() == 0)
            menuRecord_->setCommandKeyMask(kMenuRecordCommandMask);
    }
    menuRecord_->setMenuName(titleOfField());
}

void CLVChangeMenuKeys::syncChangeMenuKeysPanel()
{
    syncFullMenuPath();
    syncKeyModifier();
    syncTitle();
    syncChangeButtonEnable();
}

void CLVChangeMenuKeys::syncFullMenuPath()
{
    fullPathField_->setText(menuRecord_ ? menuRecord_->fullPathDisplayString() : QString());
}

void CLVChangeMenuKeys::syncKeyModifier()
{
    if (!menuRecord_)
        return;
    const std::initializer_list<QWidget *> controls = {keyField_, commandButton_, alternateButton_, controlButton_,
                                                       shiftButton_};
    if (menuRecord_->hasChildren()) {
        // A submenu item has no key of its own.
        for (QCheckBox *box : {commandButton_, alternateButton_, controlButton_, shiftButton_})
            box->setChecked(false);
        keyField_->clear();
        for (QWidget *control : controls)
            control->setEnabled(false);
        return;
    }
    // The dialog is reused, so controls disabled for an earlier submenu item must come back. This
    // runs before the Shift box is disabled again below.
    for (QWidget *control : controls)
        control->setEnabled(true);
    const QString key = menuRecord_->commandChar().value_or(QString());
    // A missing key is treated like an empty one and lands here too. Shift has no meaning without
    // a letter, so its box is cleared and locked.
    if (!changeMenuKeysHasLetter(key)) {
        changeMenuKeysSetText(keyField_, CLVMenuRecord::checkForFunctionKeysWithString(key));
        shiftButton_->setChecked(false);
        shiftButton_->setEnabled(false);
    } else if (!changeMenuKeysHasCapital(key)) {
        // The field shows a capital either way, and the box tells the two apart: "k" appears as
        // "K" with Shift off. readTextStrings turns it back into "k" because the box is off.
        changeMenuKeysSetText(keyField_, key.toUpper());
        shiftButton_->setChecked(false);
    } else {
        changeMenuKeysSetText(keyField_, key);
        shiftButton_->setChecked(true);
    }
    const std::uint64_t mask = menuRecord_->commandKeyMask();
    controlButton_->setChecked(mask & kMenuRecordControlMask);
    alternateButton_->setChecked(mask & kMenuRecordAlternateMask);
    commandButton_->setChecked(mask & kMenuRecordCommandMask);
}

// Shows the title the user gave, or else the last name of the item's path. An emptied field reads
// as no title, so the item's own name returns to it at the next sync.
void CLVChangeMenuKeys::syncTitle()
{
    if (!menuRecord_)
        return;
    QString title;
    if (menuRecord_->menuName() && !menuRecord_->menuName()->isEmpty())
        title = *menuRecord_->menuName();
    else if (!menuRecord_->menuNames().isEmpty())
        title = menuRecord_->menuNames().constLast();
    changeMenuKeysSetText(titleField_, title);
}

void CLVChangeMenuKeys::syncChangeButtonEnable()
{
    // The comparison is between the two records, so undoing an edit by hand disables the button
    // again.
    changeButton_->setEnabled(menuRecord_ && targetMenuRecord_ && menuRecord_->anyDifferenceWithRecord(*targetMenuRecord_));
}

void CLVChangeMenuKeys::titleChangeMenuKeysTextAction()
{
    if (!menuRecord_)
        return;
    menuRecord_->setMenuName(titleOfField());
    syncChangeMenuKeysPanel();
}

// Needs a working copy: menuRecord_ is used without a test here, and both callers check it first.
std::optional<QString> CLVChangeMenuKeys::titleOfField() const
{
    // A title equal to the item's own says nothing: the sheet does not count it as a change.
    const QString title = titleField_->text();
    const QStringList &path = menuRecord_->menuNames();
    if (title.isEmpty() || (!path.isEmpty() && title == path.constLast()))
        return std::nullopt;
    return title;
}

void CLVChangeMenuKeys::keyEquivalentChangeMenuKeysTextAction()
{
    readTextStrings();
    syncChangeMenuKeysPanel();
}

// There is no flag to set for Shift; reading the key again with the box's new state changes the
// letter's case.
void CLVChangeMenuKeys::shiftChangeMenuKeysButton()
{
    readTextStrings();
    syncChangeMenuKeysPanel();
}

void CLVChangeMenuKeys::modifierButtonChanged(QCheckBox *button, std::uint64_t flag)
{
    if (!menuRecord_)
        return;
    // Taken before readTextStrings, which adds Command to an empty mask. Ticking Alt on a record
    // with mask 0 must give Alt alone; with the mask read afterwards it would be Command+Alt.
    const std::uint64_t earlier = menuRecord_->commandKeyMask();
    readTextStrings();
    // Replaces whatever mask readTextStrings left, changing only this button's flag relative to
    // the earlier one.
    menuRecord_->setCommandKeyMask(button->isChecked() ? earlier | flag : earlier & ~flag);
    syncChangeMenuKeysPanel();
}

void CLVChangeMenuKeys::commandChangeMenuKeysButton()
{
    modifierButtonChanged(commandButton_, kMenuRecordCommandMask);
}

void CLVChangeMenuKeys::controlChangeMenuKeysButton()
{
    modifierButtonChanged(controlButton_, kMenuRecordControlMask);
}

void CLVChangeMenuKeys::alternateChangeMenuKeysButton()
{
    modifierButtonChanged(alternateButton_, kMenuRecordAlternateMask);
}

void CLVChangeMenuKeys::changeChangeMenuKeysButton()
{
    if (!menuRecord_)
        return;
    // Brings the copy up to date first, since the clash search below compares the copy and not the
    // fields.
    readTextStrings();
    // Without a panel there are no merged keys to search, so the change goes on as if there were
    // no clash.
    const MenuKeysPtr merged = panel_ ? panel_->menuKeys().merged() : nullptr;
    const MenuRecordPtr other = merged ? merged->menuRecordMatchingCommandKeysWithMenuRecord(*menuRecord_) : nullptr;
    if (!other) {
        applyChangesAndExit();
        return;
    }
    replacingMenuRecord_ = other;
    const QString informative =
        menuKeysFormattedText(clvLocalizedString(QStringLiteral("Another Menu ( %@  ) is using this command key combination: %@ .")),
                              other->fullPathDisplayString(), other->commandKeyDisplayString().value_or(QString()));
    // The guarded pointer becomes null if the dialog is destroyed before the answer arrives.
    QPointer<CLVChangeMenuKeys> sheet(this);
    // The answer may come later: the records it acts on are held here, not looked up again.
    MenuKeysReplacePresenter &questions = panel_ ? panel_->replaceQuestions() : menuKeysReplaceAlert();
    questions.askToReplace(this, informative, [sheet, other](bool replace) {
        if (!sheet)
            return;
        if (replace) {
            // The other item loses its combination through a changed copy; the record found in the
            // merged keys is not edited. This is applied before the sheet's own record, and the
            // one storeUser() call in applyChangesAndExit then covers both.
            MenuRecordPtr cleared = other->flatCopy();
            cleared->setCommandChar(std::nullopt);
            cleared->setCommandKeyMask(0);
            if (sheet->panel_)
                sheet->panel_->menuKeys().applyMenuChangesWithMenuRecord(*cleared);
            sheet->applyChangesAndExit();
            return;
        }
        // A refusal closes the sheet without applying anything, so the edits go with the working
        // copy.
        sheet->endSheet();
        if (sheet->panel_)
            sheet->panel_->bringToFront();
    });
}

void CLVChangeMenuKeys::applyChangesAndExit()
{
    if (panel_) {
        // The copy is gone if the sheet was closed before a late answer came; storing and
        // refreshing still take place.
        if (menuRecord_)
            panel_->menuKeys().applyMenuChangesWithMenuRecord(*menuRecord_);
        panel_->menuKeys().storeUser();
        panel_->refreshOutlineView();
        panel_->syncMenuKeysPanel();
    }
    // Comes after applying, because closing releases the copy that was just applied.
    endSheet();
    if (panel_)
        panel_->bringToFront();
}

void CLVChangeMenuKeys::cancelChangeMenuKeysButton()
{
    endSheet();
}

void CLVChangeMenuKeys::endSheet()
{
    // The rejected handler does not release this record, so it is dropped here.
    replacingMenuRecord_.reset();
    // Rejecting releases the working copy and the target.
    reject();
}

} // namespace velloran
