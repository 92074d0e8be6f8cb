/*
 * Builds a tool window of four check boxes the first time it is shown and keeps it for later. A
 * tick runs the matching SpellingMenu toggle, and the boxes' state is read back from the shared
 * fields, so the boxes hold no settings of their own. Each show refreshes the boxes before the
 * window appears.
 */
#include "ui/menus/validation/SubstitutionsWindow.h"

#include "application/AppDelegateFields.h"
#include "foundation/LocalizedStrings.h"
#include "text/editing/TextSubstitutions.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velloran {

SubstitutionsWindow::SubstitutionsWindow(AppDelegateFields &fields, SpellingMenu &menu)
    : fields_(fields)
    , menu_(menu)
{
}

SubstitutionsWindow::~SubstitutionsWindow()
{
    // The window has no parent widget, so it is deleted here. The pointer is null if it was never
    // built or is already gone, and deleting null does nothing.
    delete window_.data();
}

void SubstitutionsWindow::build()
{
    window_ = new QWidget(nullptr, Qt::Tool);
    window_->setObjectName(QStringLiteral("SubstitutionsWindow"));
    window_->setWindowTitle(clvLocalizedString(QStringLiteral("Substitutions")));
    auto *layout = new QVBoxLayout(window_);
    const auto box = [this, layout](const char *title, void (SpellingMenu::*toggle)()) {
        auto *check = new QCheckBox(clvLocalizedString(QString::fromLatin1(title)), window_);
        layout->addWidget(check);
        // The window is the connection's context and only the menu pointer is captured. Setting a
        // box from code also emits toggled, which is why showSwitches blocks signals.
        QObject::connect(check, &QCheckBox::toggled, window_, [menu = &menu_, toggle] { (menu->*toggle)(); });
        return check;
    };
    quotes_ = box("Smart Quotes", &SpellingMenu::toggleSmartQuotes);
    dashes_ = box("Smart Dashes", &SpellingMenu::toggleSmartDashes);
    replacement_ = box("Text Replacement", &SpellingMenu::toggleTextReplacement);
    QStringList shortcuts;
    // The label's text is made once, at build time; showSwitches does not renew it.
    for (const TextReplacementEntry &entry : textReplacementTable())
        shortcuts << QStringLiteral("%1 \u2192 %2").arg(QString::fromUtf16(entry.shortcut), QString::fromUtf16(entry.replacement));
    auto *table = new QLabel(shortcuts.join(QStringLiteral("   ")), window_);
    table->setObjectName(QStringLiteral("SubstitutionsReplacementTable"));
    table->setContentsMargins(20, 0, 0, 0);
    layout->addWidget(table);
    correction_ = box("Correct Spelling Automatically", &SpellingMenu::toggleAutomaticSpellingCorrection);
}

void SubstitutionsWindow::showSwitches()
{
    // The boxes are children of the window, so this test also covers their pointers.
    if (!window_)
        return;
    const std::pair<QCheckBox *, bool> switches[] = {{quotes_, fields_.smartQuotes},
                                                    {dashes_, fields_.smartDashes},
                                                    {replacement_, fields_.textReplacement},
                                                    {correction_, fields_.correctSpellingAutomatically}};
    for (const auto &[check, on] : switches) {
        // Shown, not turned: the toggle already ran.
        const QSignalBlocker quiet(check);
        check->setChecked(on);
    }
}

void SubstitutionsWindow::showInFront()
{
    if (!window_)
        build();
    showSwitches();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace velloran
