// The text controls of the text bubble settings sheet: the font family and size pop-ups shown
// for the first character, and the text pop-up whose items edit the preview's whole text.
#include "ui/preferences/TxtBubblesPrefSheet.h"

#include "text/attributes/TextFontManager.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "ui/preferences/TxtBubblesPrefText.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// The sizes the size pop-up offers; the text's own size is added when it is not one of them.
constexpr std::array<int, 16> kTxtBubblesFontSizes{9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 28, 36, 48, 64, 72, 96};

} // namespace

// Fills the menu already attached to textPopup, which must exist before this runs. Items are
// appended without clearing the menu first, so a second call would list everything twice. Each
// action's object name is the key textItem finds it by, so a renamed item must be renamed for its
// callers too.
void TxtBubblesPrefSheet::buildTextActionMenu()
{
    QMenu *menu = textPopup->menu();
    // Builds one item whose click hands its edit to editPreviewText. The edit is moved into the
    // connection because it has to outlive this call and be run again on each click.
    const auto add = [this](QMenu *into, const QString &name, const QString &title,
                                  std::function<bool(AttributedText &)> edit, bool rebuildMenus = true) {
        QAction *action = into->addAction(title);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this,
                [this, edit = std::move(edit), rebuildMenus] { editPreviewText(edit, rebuildMenus); });
        return action;
    };
    add(menu, QStringLiteral("bold"), tr("Bold"),
        [](AttributedText &text) { return toggleTxtBubblesTextTrait(text, kTextFontTraitBold); });
    add(menu, QStringLiteral("italic"), tr("Italic"),
        [](AttributedText &text) { return toggleTxtBubblesTextTrait(text, kTextFontTraitItalic); });
    add(menu, QStringLiteral("underline"), tr("Underline"), toggleTxtBubblesTextUnderline);
    add(menu, QStringLiteral("bigger"), tr("Bigger"), [](AttributedText &text) { return stepTxtBubblesTextSize(text, 1); });
    add(menu, QStringLiteral("smaller"), tr("Smaller"), [](AttributedText &text) { return stepTxtBubblesTextSize(text, -1); });
    add(menu, QStringLiteral("regular"), tr("Regular"), regularTxtBubblesText);
    QMenu *kerning = menu->addMenu(tr("Kern"));
    add(kerning, QStringLiteral("kernLoosen"), tr("Loosen"),
        [](AttributedText &text) { return deltaKernTxtBubblesText(text, kTxtBubblesKernStep); });
    add(kerning, QStringLiteral("kernTighten"), tr("Tighten"),
        [](AttributedText &text) { return deltaKernTxtBubblesText(text, -kTxtBubblesKernStep); });
    add(kerning, QStringLiteral("kernOff"), tr("Use None"), kernOffTxtBubblesText);
    add(kerning, QStringLiteral("kernDefault"), tr("Use Default"), kernDefaultTxtBubblesText);
    menu->addSeparator();
    // Copying the font leaves the bubble and the changes flag alone.
    QAction *copyFont = menu->addAction(tr("Copy Font"));
    copyFont->setObjectName(QStringLiteral("copyFont"));
    // Takes the font from the first character's attributes. When those name no font nothing is
    // copied, and the font copied earlier stays in place.
    connect(copyFont, &QAction::triggered, this, [this] {
        if (const std::optional<QFont> font = editor_.firstTextAttributes().font)
            setCopiedTextFont(*font);
    });
    QAction *pasteFont = menu->addAction(tr("Paste Font"));
    pasteFont->setObjectName(QStringLiteral("pasteFont"));
    // The edit holds a reference to the local font, so it has to run before this handler returns.
    // With no copied font the click does nothing.
    connect(pasteFont, &QAction::triggered, this, [this] {
        const std::optional<QFont> font = copiedTextFont();
        if (font)
            editPreviewText([&font](AttributedText &text) { return setTxtBubblesTextFont(text, *font); });
    });
}

QAction *TxtBubblesPrefSheet::textItem(const QString &name) const
{
    // The search is recursive because the kerning actions belong to the "Kern" submenu and not to
    // the menu itself. An unknown name gives null.
    return textPopup->menu()->findChild<QAction *>(name, Qt::FindChildrenRecursively);
}

// Refills the family and size lists from scratch, then selects the entries that match the first
// character. Both lists are cleared on each call, so entries added for an earlier font do not pile
// up.
void TxtBubblesPrefSheet::buidTextMenusTxtBubble()
{
    if (!editor_.preview())
        return;
    const TextRunAttributes first = editor_.firstTextAttributes();
    const QFont font = first.font.value_or(textFallbackFont());
    const QString family = resolvedFontFamily(font);
    fontPopup->clear();
    fontPopup->addItems(QFontDatabase::families());
    // A family the font database does not list goes in at the top. Without that entry findText
    // would give -1 and the pop-up would show no family at all.
    if (fontPopup->findText(family) < 0)
        fontPopup->insertItem(0, family);
    fontPopup->setCurrentIndex(fontPopup->findText(family));

    // The pop-up shows whole points, so 12.4 appears as 12 and 12.5 as 13. A font sized in pixels
    // reports a point size of -1 and takes the fallback size instead.
    const int size = int(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() : kTextFallbackFontSize));
    sizePopup->clear();
    for (const int choice : kTxtBubblesFontSizes)
        sizePopup->addItem(QString::number(choice));
    if (sizePopup->findText(QString::number(size)) < 0) {
        // Keeps the list ascending: for 15 the first larger choice is 16 at index 6, so 15 lands
        // between 14 and 16. For 100 no choice is larger, the index is 16, and the size goes to
        // the end.
        const auto after = std::find_if(kTxtBubblesFontSizes.begin(), kTxtBubblesFontSizes.end(),
                                        [size](int choice) { return choice > size; });
        sizePopup->insertItem(int(after - kTxtBubblesFontSizes.begin()), QString::number(size));
    }
    sizePopup->setCurrentIndex(sizePopup->findText(QString::number(size)));

    // The edits refuse an empty text, so the text pop-up is disabled when there is nothing to
    // change.
    const bool hasText = !editor_.preview()->clvAttributedContents().text.isEmpty();
    textPopup->setEnabled(hasText);
}

// The edit comes first because the pop-ups and the sheet read their state back from the editor's
// preview. Both are refreshed whether or not the edit changed anything.
void TxtBubblesPrefSheet::editPreviewText(const std::function<bool(AttributedText &)> &edit, bool rebuildMenus)
{
    editor_.editText(edit);
    if (rebuildMenus)
        buidTextMenusTxtBubble();
    syncTxtBubblesSheet();
}

} // namespace velloran
