// What the two pattern-list sheets of the pattern palette share: the list and pattern last
// chosen in either (kept for the run, never stored), and the watch that cancels a sheet when the
// user goes to another window (a drawing window, say) while it is up.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QComboBox;
class QDialog;
class QPushButton;
class QWidget;
class QWindow;

namespace velloran {

// The list last shown or chosen in a pattern-list sheet; empty until one is.
[[nodiscard]] QString &currentPatternListName();
// The key of the pattern last chosen in a pattern-list sheet; empty until one is.
[[nodiscard]] QString &currentPatternName();

// The two sheets' form: the list pop-up and the pattern pop-up, each with its label, above a row
// of buttons (the left ones at the left edge, the others at the right, the last the default).
void layOutPatternListSheet(QDialog &sheet, QComboBox *lists, QComboBox *patterns, const QList<QPushButton *> &left,
                            const QList<QPushButton *> &right);
// Enables or disables one item of a pop-up.
void enablePatternPopupItem(QComboBox &popup, int index, bool enabled);
// A warning shown over the sheet, window-modal, closed by its OK button.
void showPatternListAlert(QWidget &sheet, const QString &title, const QString &text);

// Runs the handler when a window other than the sheet, its own dialogs and the palette under it
// becomes the focus window. Paused while the sheet's own dialogs run a watch of their own.
class SheetKeyWatch : public QObject {
public:
    SheetKeyWatch(QWidget &sheet, std::function<void()> lostKey);
    void setActive(bool active) { active_ = active; }
    [[nodiscard]] bool active() const { return active_; }

private:
    void focusWindowChanged(QWindow *focus);

    QPointer<QWidget> sheet_;
    std::function<void()> lostKey_;
    bool active_ = false;
};

} // namespace velloran
