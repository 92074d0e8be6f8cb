#include "ui/panels/SharedFontPanel.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "ui/panels/FontPanelFollower.h"
#include "ui/panels/PanelChoiceForwarding.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

#include <cstdlib>
#include <limits>

namespace velloran {

namespace {

QPointer<QFontDialog> &fontPanelInstance()
{
    static QPointer<QFontDialog> panel;
    return panel;
}

// The font the panel showed before its latest choice, kept on the panel.
constexpr char kPreviousFontProperty[] = "velloranPreviousFont";

void keepPreviousFont(QFontDialog &panel, const QFont &font)
{
    panel.setProperty(kPreviousFontProperty, font);
}

// The font without its lines: what tells a font change from an attribute change.
QFont fontWithoutLines(QFont font)
{
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// Qt's font dialog picks a style by its name and keeps the style it showed when the family has none
// of the font's name (DejaVu Sans has "Book", no "Normal"): a font without a style name is given
// the name of its family's style nearest its slant, weight and width.
QFont fontNamingItsStyle(QFont font)
{
    // A family the machine lacks is shown as the family the text is drawn with.
    if (!QFontDatabase::hasFamily(font.family()))
        font.setFamily(QFontInfo(font).family());
    const QString family = font.family();
    if (!font.styleName().isEmpty() || !QFontDatabase::hasFamily(family))
        return font;
    const int stretch = font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch();
    QString nearest;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const QString &style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        const int faceStretch = face.stretch() == QFont::AnyStretch ? QFont::Unstretched : face.stretch();
        // The slant counts before the weight, the weight before the width.
        // Oblique faces count as slanted, as italic ones do.
        const int distance = (face.italic() != font.italic() ? 100000 : 0) + 10 * std::abs(face.weight() - font.weight())
                             + std::abs(faceStretch - stretch);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = style;
        }
    }
    if (!nearest.isEmpty())
        font.setStyleName(nearest);
    return font;
}

// The panel's family and style boxes hand their keys to the lists beside them (their focus
// proxies), and a list takes no Select All or Copy: the keys would go on to Edit > Select All and
// Copy of the drawing. Pressed while such a box has the keyboard, they act on the box's text.
class FontPanelBoxKeys final : public QObject {
public:
    explicit FontPanelBoxKeys(QLineEdit &box) : QObject(&box), box_(box) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool selectAll = key->matches(QKeySequence::SelectAll);
        if (!selectAll && !key->matches(QKeySequence::Copy))
            return false;
        // The override taken keeps the menu's shortcut from firing; the press then comes here.
        if (event->type() == QEvent::KeyPress) {
            if (selectAll)
                box_.selectAll();
            else
                box_.copy();
        }
        event->accept();
        return true;
    }

private:
    QLineEdit &box_;
};

void keepBoxKeysInFontPanel(QFontDialog &panel)
{
    for (QLineEdit *box : panel.findChildren<QLineEdit *>()) {
        if (QWidget *proxy = box->focusProxy(); proxy && proxy != box)
            proxy->installEventFilter(new FontPanelBoxKeys(*box));
    }
}

} // namespace

QFontDialog &sharedFontPanel()
{
    QPointer<QFontDialog> &panel = fontPanelInstance();
    if (!panel) {
        panel = new QFontDialog();
        panel->setObjectName(QStringLiteral("sharedFontPanel"));
        panel->setModal(false);
        panel->setOption(QFontDialog::NoButtons);
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        // A tool window, which stands over the drawing windows as the palettes do.
        panel->setWindowFlag(Qt::Tool);
        keepBoxKeysInFontPanel(*panel);
        followSelectionWithFontPanel(*panel);
        // Each font chosen goes to the front drawing, whose text being edited takes it.
        sendPanelChoicesUpTheChain(panel.data(), &QFontDialog::currentFontChanged, "changeFont:");
        // Connected after the forwarding, so that the drawing still sees the font chosen over.
        QFontDialog *made = panel.data();
        QObject::connect(made, &QFontDialog::currentFontChanged, made,
                         [made](const QFont &font) { keepPreviousFont(*made, font); });
        keepPreviousFont(*made, made->currentFont());
    }
    return *panel;
}

QFontDialog *existingFontPanel() { return fontPanelInstance().data(); }

QFont fontPanelPreviousFont()
{
    QFontDialog *panel = existingFontPanel();
    return panel ? panel->property(kPreviousFontProperty).value<QFont>() : QFont();
}

void showFontQuietly(QFontDialog &panel, const QFont &font)
{
    const QSignalBlocker quiet(&panel);
    panel.setCurrentFont(fontNamingItsStyle(font));
    keepPreviousFont(panel, panel.currentFont());
}

std::optional<FontPanelAttributeChange> fontPanelFontChange(const QFont &before, const QFont &after)
{
    const QFont chosen = fontWithoutLines(after);
    if (fontWithoutLines(before) == chosen)
        return std::nullopt;
    return FontPanelAttributeChange([chosen](const TextRunAttributes &old) {
        TextRunAttributes changed = old;
        changed.font = chosen;
        return changed;
    });
}

std::optional<FontPanelAttributeChange> fontPanelAttributeChange(const QFont &before, const QFont &after)
{
    const bool underline = before.underline() != after.underline();
    const bool strike = before.strikeOut() != after.strikeOut();
    if ((!underline && !strike) || fontWithoutLines(before) != fontWithoutLines(after))
        return std::nullopt;
    const bool underlineOn = after.underline();
    const bool strikeOn = after.strikeOut();
    return FontPanelAttributeChange([underline, strike, underlineOn, strikeOn](const TextRunAttributes &old) {
        TextRunAttributes changed = old;
        if (underline)
            changed.underline = underlineOn ? 1 : 0;
        if (strike)
            changed.strike = strikeOn ? 1 : 0;
        return changed;
    });
}

} // namespace velloran
