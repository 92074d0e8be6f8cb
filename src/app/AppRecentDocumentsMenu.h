// File > Open Recent: the recently opened and saved drawings, most recent first, each by its
// file name (with its folder when two share a name, the whole path in its tool tip), then
// "Clear Menu". Choosing an entry opens the drawing, or brings its window to the front; an
// entry whose file is gone says so and leaves the menu.
//
// The submenu's delegate: it is filled afresh each time it opens. The entries send
// "openRecentDocument:" through the responder chain, so the user's menu keys reach them.
#pragma once

#include "ui/menus/MenuDelegate.h"

#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace velloran {

class ActionTable;
class CLVAppDocController;
class MainMenu;
class RecentDocuments;

class AppRecentDocumentsMenu final : public MenuDelegate {
public:
    // Shows an alert: the message and its informative text.
    using AlertPresenter = std::function<void(const QString &message, const QString &informative)>;

    AppRecentDocumentsMenu(RecentDocuments &recent, CLVAppDocController &documents, AlertPresenter alert);
    ~AppRecentDocumentsMenu() override;
    AppRecentDocumentsMenu(const AppRecentDocumentsMenu &) = delete;
    AppRecentDocumentsMenu &operator=(const AppRecentDocumentsMenu &) = delete;

    // Becomes the delegate of the main menu's Open Recent submenu, and registers the entries'
    // action with the application responder.
    void install(MainMenu &mainMenu, ActionTable &appResponder);
    [[nodiscard]] QMenu *menu() const { return menu_; }

    void menuNeedsUpdate(QMenu *menu) override;

    // The entry's drawing opened; a file that is gone is taken off with a message.
    void openRecentDocument(const QString &path);

    // The titles the entries show for the paths, in order.
    [[nodiscard]] static QStringList entryTitles(const QStringList &paths);

private:
    RecentDocuments &recent_;
    CLVAppDocController &documents_;
    AlertPresenter alert_;
    QMenu *menu_ = nullptr;
};

} // namespace velloran
