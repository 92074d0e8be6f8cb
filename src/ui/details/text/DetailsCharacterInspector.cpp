/*
 * Shows one character of the focus text area in a form and turns edits of that form into changes
 * of the text. Loading runs one way: loadTextTab reads the inspected index, the font of its run
 * and its code, and fills the widgets from them. Editing runs the other way: the widget handlers
 * call the free functions further down, which look up the focus text afresh, change it and call
 * didChange. When an entry is refused or has no effect, several of them reload the tab instead, so
 * that the fields show the text's real state again. The undo steps registered here capture the
 * drawer and not the tab.
 */
#include "ui/details/text/DetailsCharacterInspector.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextEditingHost.h"
#include "text/TextServices.h"
#include "text/attributes/TextFontManager.h"
#include "text/fonts/CharacterNames.h"
#include "text/fonts/FavoriteFontFamilies.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsActionStepper.h"
#include "ui/details/text/DetailsCharacterPopups.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/text/DetailsTextPageTab.h"
#include "ui/panels/LineEditEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStandardItemModel>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace velloran {

namespace {

constexpr char kChangeInspectingCharacterName[] = "Change Character Inspecting Range";
constexpr char kChangeCharacterFontName[] = "Change Character Font";
constexpr char32_t kLargestCode = 0x10FFFF;

// The result shares ownership, so the text stays alive while an action works on it. The actions
// that call this treat null as nothing to do.
std::shared_ptr<CLVTextArea> focusText(const CLVGDetailsDrawer &drawer)
{
    const std::shared_ptr<CLVGraphic> focus = drawer.focusGraphic();
    return sharedGraphicOf(focus, textAreaGraphicOf(focus.get()));
}

// The code of the character (a surrogate pair counts as one) at the index.
char32_t characterCodeAt(const QString &text, Index index)
{
    const QChar unit = text.at(index);
    // U+1F600 is stored as D83D DE00, and an index on the first unit gives 0x1F600. The bound is
    // tested before the next unit is read, so a high surrogate at the very end falls through and
    // gives its own value.
    if (unit.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text.at(index + 1));
    return unit.unicode();
}

// Compares the code stored under Qt::UserRole, not the title, and gives the first match from the
// top. The result -1 tells the caller that this set does not hold the character.
int rowWithCode(const QStandardItemModel &model, std::int32_t code)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.item(row)->data(Qt::UserRole).toInt() == code)
            return row;
    return -1;
}

class CharacterInspectorTab final : public DetailsTextPageTab {
public:
    explicit CharacterInspectorTab(CLVGDetailsDrawer &drawer)
        : drawer_(drawer)
        , widget_(new QWidget)
    {
        widget_->setObjectName(QString::fromLatin1(kCharTextTabIdentifier));
        auto *form = new QFormLayout(widget_);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        indexField_ = new QLineEdit(widget_);
        indexField_->setObjectName(QStringLiteral("textCharIndexTextField"));
        passUndoKeysThrough(*indexField_);
        QObject::connect(indexField_, &QLineEdit::editingFinished, indexField_, [this] {
            // Qt also emits editingFinished when the field merely loses focus, so the handler goes
            // on only if takeLineEditEdit reports an edit to act on.
            if (!takeLineEditEdit(indexField_))
                return;
            bool ok = false;
            const double typed = indexField_->text().trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(typed)) {
                drawer_.loadTabView();
                return;
            }
            // Far beyond either end is only beyond it.
            textCharIndexAction(drawer_, (long long)std::clamp(std::trunc(typed), -1e15, 1e15), false);
        });
        stepper_ = new DetailsActionStepper(widget_, [this](int value) { textCharIndexAction(drawer_, value, true); });
        stepper_->setObjectName(QStringLiteral("textCharStepper"));
        auto *position = new QWidget(widget_);
        auto *row = new QHBoxLayout(position);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(indexField_, 1);
        row->addWidget(stepper_);
        form->addRow(clvLocalizedString(QStringLiteral("Position:")), position);

        codeField_ = new QLineEdit(widget_);
        codeField_->setObjectName(QStringLiteral("textCharCodeTextField"));
        passUndoKeysThrough(*codeField_);
        QObject::connect(codeField_, &QLineEdit::editingFinished, codeField_, [this] {
            if (takeLineEditEdit(codeField_))
                textCharUnicodeTexAction(drawer_, codeField_->text());
        });
        form->addRow(clvLocalizedString(QStringLiteral("Unicode:")), codeField_);

        // Both arrays are in the numeric order of CharacterPopupKind, because the same index is
        // later cast to that type to pick the model for each pop-up.
        const char *names[kCharacterPopupKinds] = {"textBaseCharactersPopUpButton", "textExtCharactersPopUpButton",
                                                   "textControlCharactersPopUpButton"};
        const char *labels[kCharacterPopupKinds] = {"Letters:", "Symbols:", "Controls:"};
        for (std::size_t kind = 0; kind < kCharacterPopupKinds; ++kind) {
            QComboBox *popup = makePopup(names[kind]);
            // Connected to activated, which Qt emits only for a user's choice. The selections that
            // loading sets in code therefore do not come back as edits of the text.
            QObject::connect(popup, &QComboBox::activated, popup, [this, popup](int index) {
                textCharPopupAction(drawer_, popup->itemData(index, Qt::UserRole).toInt());
            });
            characterPopups_[kind] = popup;
            form->addRow(clvLocalizedString(QString::fromLatin1(labels[kind])), popup);
        }
        familyPopup_ = makePopup("textCharFontFamilyPopUpButton");
        // The model is a child of the pop-up and is deleted with it. loadFamilyPopup relies on its
        // concrete type when it casts the pop-up's model back.
        familyPopup_->setModel(new QStandardItemModel(familyPopup_));
        QObject::connect(familyPopup_, &QComboBox::activated, familyPopup_,
                         [this](int index) { textCharFontFamilyPopupAction(drawer_, familyPopup_->itemText(index)); });
        form->addRow(clvLocalizedString(QStringLiteral("Font:")), familyPopup_);
    }

    QString tabIdentifier() const override { return QString::fromLatin1(kCharTextTabIdentifier); }
    QString tabTitle() const override { return clvLocalizedString(QStringLiteral("Character")); }
    QWidget *tabWidget() override { return widget_; }

    void loadTextTab(CLVTextArea &text, const DetailsPageLoad &) override
    {
        const QString &contents = text.clvAttributedContents().text;
        if (contents.isEmpty()) {
            showEmptyText();
            return;
        }
        // The stored index may be unset or lie beyond the text, so it is brought into range before
        // anything is read with it: index 9 in a text of 5 becomes 4. The empty text has already
        // returned, so size - 1 is at least 0.
        Index index = text.inspectingCharIndex();
        if (index == kNotFound || index < 0)
            index = 0;
        else if (index >= contents.size())
            index = contents.size() - 1;
        const CLVRange range{index, 1};
        const std::shared_ptr<const TextRunAttributes> attributes = attributesAt(text, index);
        const std::optional<QFont> font = attributes ? attributes->font : std::nullopt;
        for (QWidget *control : controls())
            control->setEnabled(true);
        indexField_->setText(QString::number(index + 1));
        {
            // Without the blocker, setting the range and value would emit signals as if the user
            // had stepped.
            const QSignalBlocker blocker(stepper_);
            // The range reaches past both ends so that a step off either end still yields a value.
            // In a text of 4 characters, all allowed, the stepper can go to 0 or 5, which
            // textCharIndexAction wraps to the last or the first one. A range of 1 to 4 would stop
            // there instead.
            stepper_->setRange(0, int(std::min<Index>(contents.size() + 2, std::numeric_limits<int>::max())));
            stepper_->setSingleStep(1);
            stepper_->setValue(int(index + 1));
        }
        loadFamilyPopup(font, text);
        const char32_t code = characterCodeAt(contents, index);
        buildAllCharactersPopup(code, font);
        // Padded to at least four digits: "A" shows as 0x0041, while a longer code such as 0x1f600
        // keeps all its digits. typedCharacterCode reads this form back.
        codeField_->setText(QStringLiteral("0x%1").arg(uint(code), 4, 16, QLatin1Char('0')));
        text.highlightInspectingRange(range, true);
    }

    [[nodiscard]] const CharacterPopupModels &models() const { return models_; }

private:
    // Runs are half-open: one at location 3 with length 2 covers the indexes 3 and 4. Null means
    // that no run covers the index, and the tab then loads without a font.
    static std::shared_ptr<const TextRunAttributes> attributesAt(const CLVTextArea &text, Index index)
    {
        for (const TextRun &run : text.clvAttributedContents().runs)
            if (index >= run.location && index < run.location + run.length)
                return run.attributes;
        return nullptr;
    }

    QComboBox *makePopup(const char *name)
    {
        auto *popup = new QComboBox(widget_);
        popup->setObjectName(QString::fromLatin1(name));
        // Sizing to the contents would measure every one of thousands of items.
        popup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        popup->setMinimumContentsLength(10);
        popup->setPlaceholderText(QString::fromLatin1(kCharacterPopupPlaceholder));
        return popup;
    }

    // The family pop-up is left out because loadFamilyPopup enables it and showEmptyText disables
    // it. The fixed size counts three fields and three character pop-ups, so a further kind needs
    // a change here too.
    std::array<QWidget *, 6> controls() const
    {
        return {indexField_, stepper_, codeField_, characterPopups_[0], characterPopups_[1], characterPopups_[2]};
    }

    // Only the widgets are reset. The remembered family, character and rows stay, and
    // buildAllCharactersPopup applies them again once there is text.
    void showEmptyText()
    {
        for (QWidget *control : controls())
            control->setEnabled(false);
        familyPopup_->setEnabled(false);
        for (QComboBox *popup : characterPopups_)
            popup->setCurrentIndex(-1);
        familyPopup_->setCurrentIndex(-1);
        indexField_->clear();
        codeField_->clear();
    }

    void loadFamilyPopup(const std::optional<QFont> &font, const CLVTextArea &text)
    {
        const QStringList titles = characterFamilyTitles(favoritesWithFont(textServicesOf(text).applicationTextStyle, font), text.fontFamiliesContained());
        auto *model = static_cast<QStandardItemModel *>(familyPopup_->model());
        fillCharacterFamilyModel(*model, titles);
        familyPopup_->setEnabled(true);
        // The model has one row for each title, the two divider rows included, so an index into
        // the titles is also a row. A family that is not listed gives -1, which selects nothing.
        familyPopup_->setCurrentIndex(font ? int(titles.indexOf(resolvedFontFamily(*font))) : -1);
    }

    // The three pop-ups are given the family's models only when the family changes; for another
    // character of the family only the selection moves.
    void buildAllCharactersPopup(char32_t code, const std::optional<QFont> &font)
    {
        // A run without a font counts as the empty family name and gets models of its own under
        // that key.
        const QString family = font ? resolvedFontFamily(*font) : QString();
        const bool filled = lastFontFamilyForCharPopup_ && *lastFontFamilyForCharPopup_ == family;
        if (!filled) {
            for (std::size_t kind = 0; kind < kCharacterPopupKinds; ++kind)
                characterPopups_[kind]->setModel(&models_.model(family, CharacterPopupKind(kind)));
            lastFontFamilyForCharPopup_ = family;
            // Rows found in the old family's models mean nothing in the new ones, so forgetting
            // the character forces a new search even if the code is the same.
            lastCharSelected_.reset();
        }
        if (!lastCharSelected_ || *lastCharSelected_ != code) {
            for (std::size_t kind = 0; kind < kCharacterPopupKinds; ++kind) {
                // A set that lacks the character keeps its earlier row while the family stays the
                // same. Going from "A" to "+", for instance, moves the pop-up that lists "+" and
                // leaves the others where they were. With new models there is no earlier row to
                // keep, so row 0 is taken.
                const int row = rowWithCode(models_.model(family, CharacterPopupKind(kind)), std::int32_t(code));
                if (row >= 0)
                    lastSelectedIndex_[kind] = row;
                else if (!filled)
                    lastSelectedIndex_[kind] = 0;
            }
            lastCharSelected_ = code;
        }
        // Applied even when nothing was searched, since the user's own choice or showEmptyText may
        // have moved the selection away from the remembered rows.
        for (std::size_t kind = 0; kind < kCharacterPopupKinds; ++kind)
            characterPopups_[kind]->setCurrentIndex(lastSelectedIndex_[kind]);
    }

    CLVGDetailsDrawer &drawer_;
    QWidget *widget_;
    QLineEdit *indexField_ = nullptr;
    DetailsActionStepper *stepper_ = nullptr;
    QLineEdit *codeField_ = nullptr;
    std::array<QComboBox *, kCharacterPopupKinds> characterPopups_{};
    QComboBox *familyPopup_ = nullptr;
    // Declared after nothing that uses them outlives the widgets: the drawer deletes the widgets
    // before its pages.
    CharacterPopupModels models_;
    // Optional, so that nothing loaded yet differs from the empty name used for a run without a
    // font.
    std::optional<QString> lastFontFamilyForCharPopup_;
    std::optional<char32_t> lastCharSelected_;
    std::array<int, kCharacterPopupKinds> lastSelectedIndex_{};
};

// Shared by the typed code and the three pop-ups. The text decides through inspectingCharRange
// what is affected: a range of length 0 is an insertion point and takes a new character, any other
// has its character replaced. The new character gets the attributes returned with the range, and
// without them nothing is done.
void changeInspectedCharacterCode(CLVGDetailsDrawer &drawer, char32_t code)
{
    const std::shared_ptr<CLVTextArea> text = focusText(drawer);
    if (!text)
        return;
    CLVRange range{0, 0};
    const std::shared_ptr<const TextRunAttributes> attributes = text->inspectingCharRange(&range);
    if (!attributes)
        return;
    drawer.invalidateGraphic(*text);
    const bool changed = range.length == 0 ? text->insertCharacterWithIndex(range.location, std::uint32_t(code), attributes)
                                           : text->changeCharacterWithIndex(range.location, std::uint32_t(code), attributes);
    if (changed) {
        text->setRangeInspected(false);
        text->didChange();
    } else {
        // The field or pop-up already shows the code that was not taken, so the tab is loaded
        // again from the text.
        drawer.loadTabView();
    }
}

} // namespace

std::unique_ptr<DetailsTextPageTab> makeCharacterInspectorTab(CLVGDetailsDrawer &drawer)
{
    return std::make_unique<CharacterInspectorTab>(drawer);
}

std::optional<char32_t> typedCharacterCode(const QString &typed)
{
    QStringView digits = QStringView(typed).trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    // Zeros are dropped before the length test, so "0x00000041" becomes "41" and is accepted as
    // 65. The last digit stays, which lets "0" reach the test for code 0 below.
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    // Six digits are enough for the largest code, 10FFFF.
    if (digits.isEmpty() || digits.size() > 6)
        return std::nullopt;
    bool ok = false;
    const uint code = digits.toUInt(&ok, 16);
    if (!ok || code == 0 || code > kLargestCode || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return char32_t(code);
}

void textCharIndexAction(CLVGDetailsDrawer &drawer, long long position, bool fromStepper)
{
    const std::shared_ptr<CLVTextArea> text = focusText(drawer);
    CLVDocument *document = drawer.document();
    if (!text || !document)
        return;
    // An empty allowed range has no last character, and the calculation below would give a last
    // index before the first.
    const CLVRange allowed = text->charAllowedRange();
    if (allowed.length <= 0)
        return;
    const Index first = allowed.location;
    const Index last = allowed.location + allowed.length - 1;
    const Index present = text->inspectingCharIndex();
    Index chosen = 0;
    // Positions count from 1 and indexes from 0. With the indexes 0 to 3 allowed, position 5 gives
    // index 0 from the stepper but 3 when typed, and position 0 gives 3 from the stepper but 0
    // when typed.
    if (position - 1 > last)
        chosen = fromStepper ? first : last;
    else if (position - 1 < first)
        chosen = fromStepper ? last : first;
    else
        chosen = Index(position - 1);
    // With a single allowed character, a step up wraps to the one already shown. The reload sets
    // the stepper back to its position, and no undo step is registered for a move that did not
    // happen.
    if (chosen == present) {
        drawer.loadTabView();
        return;
    }
    CLVGDetailsDrawer *target = &drawer;
    // The way back is stored as a position from 1. Undo runs this same function, which registers
    // the opposite move, and that becomes the redo.
    const long long back = present == kNotFound ? 1 : (long long)present + 1;
    documentContextOf(document)->undoManager().registerUndo(target, [target, back] { textCharIndexAction(*target, back, false); });
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kChangeInspectingCharacterName)));
    drawer.invalidateGraphic(*text);
    text->updateInspectingCharIndex(chosen);
    text->setRangeInspected(false);
    text->didChange();
}

void textCharUnicodeTexAction(CLVGDetailsDrawer &drawer, const QString &typed)
{
    const std::optional<char32_t> code = typedCharacterCode(typed);
    if (!code) {
        QApplication::beep();
        drawer.loadTabView();
        return;
    }
    changeInspectedCharacterCode(drawer, *code);
}

void textCharPopupAction(CLVGDetailsDrawer &drawer, std::int32_t code)
{
    // The heading's tag lies inside the Unicode range, so the range test alone would let it
    // through as a character. An item without a stored code reads as 0 and is refused as well.
    if (code == kCharacterMenuNoneTag || code <= 0 || code > std::int32_t(kLargestCode))
        return;
    changeInspectedCharacterCode(drawer, char32_t(code));
}

void textCharFontFamilyPopupAction(CLVGDetailsDrawer &drawer, const QString &family)
{
    const std::shared_ptr<CLVTextArea> text = focusText(drawer);
    CLVDocument *document = drawer.document();
    if (!text || !document || family.trimmed().isEmpty() || family == QLatin1String(kCharacterPopupPlaceholder))
        return;
    // Contents and selection must both be taken before the family changes: the first is what undo
    // puts back, the second is set again afterwards if there was one.
    const AttributedText kept = text->clvAttributedContents();
    const CLVRange selection = text->recordEditingSelectRange();
    drawer.invalidateGraphic(*text);
    text->changeInspectingCharFontFamily(family);
    if (selection.location != kNotFound)
        text->restoreEditingSelectRange(selection);
    text->didChange();
    CLVGDetailsDrawer *target = &drawer;
    // The undo step holds the text weakly, so it does not keep a deleted text area alive and does
    // nothing once the area is gone.
    std::weak_ptr<CLVTextArea> weak = text;
    documentContextOf(document)->undoManager().registerUndo(target, [target, weak, kept] {
        if (const auto area = weak.lock())
            callSwapText(*target, area, kept);
    });
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kChangeCharacterFontName)));
}

void callSwapText(CLVGDetailsDrawer &drawer, const std::shared_ptr<CLVTextArea> &text, const AttributedText &contents)
{
    CLVDocument *document = drawer.document();
    if (!text || !document)
        return;
    // Copied before the replacement, because this copy is what the opposite step will restore. If
    // the contents go from X to Y, the registered step holds X, and running it registers one that
    // holds Y.
    const AttributedText kept = text->clvAttributedContents();
    const CLVRange selection = text->recordEditingSelectRange();
    CLVGDetailsDrawer *target = &drawer;
    std::weak_ptr<CLVTextArea> weak = text;
    documentContextOf(document)->undoManager().registerUndo(target, [target, weak, kept] {
        if (const auto area = weak.lock())
            callSwapText(*target, area, kept);
    });
    drawer.invalidateGraphic(*text);
    text->setCLVContentsWithAttributedString(contents);
    if (selection.location != kNotFound)
        text->restoreEditingSelectRange(selection);
    text->didChange();
}

} // namespace velloran
