// The "OK to Replace" question of the menu keys: another item already uses the key combination
// the user is giving (or restoring to) an item. It has two answers, "YES - Replace" and "Cancel";
// the Menu Keys window is handed its presenter when it is made (CLVMenuKeysPanelServices), so that
// tests answer it as they choose.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace velloran {

class MenuKeysReplacePresenter {
public:
    virtual ~MenuKeysReplacePresenter() = default;
    // Asks the question on the window; answer(true) for "YES - Replace", answer(false) for
    // "Cancel". The answer may come after the call returns.
    virtual void askToReplace(QWidget *window, const QString &informativeText, std::function<void(bool replace)> answer) = 0;
};

// The designed text with its two "%@" places filled in order by the item's path and its key.
[[nodiscard]] QString menuKeysFormattedText(const QString &format, const QString &path, const QString &key);

// The built-in presenter: an informational message box on the window.
[[nodiscard]] MenuKeysReplacePresenter &menuKeysReplaceAlert();

} // namespace velloran
