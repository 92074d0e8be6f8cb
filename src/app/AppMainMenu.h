// The program's main menu: read once from the bundle's menu resource and made the shared one, held
// by one menu bar that is never shown (the launch steps and the palette-layout commands find their
// items in it by tag), and shown by every drawing window's own menu bar through the same menus.
//
// The Window menu also lists the open drawing windows below its own items, as the desktop's
// window list would: untagged items, so that the menu keys leave them out, rebuilt each time the
// menu opens; choosing one brings its window to the front.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace velloran {

class MainMenu;

class AppMainMenu final : public QObject {
public:
    // The drawing windows, front first, that the Window menu lists.
    using DrawingWindows = std::function<std::vector<QWidget *>()>;

    // Takes the menu and makes it the shared one for as long as this object lives.
    explicit AppMainMenu(std::unique_ptr<MainMenu> menu);
    ~AppMainMenu() override;
    AppMainMenu(const AppMainMenu &) = delete;
    AppMainMenu &operator=(const AppMainMenu &) = delete;

    // Built from the bundle's resource; none, with the reason in *error, when it cannot be read.
    [[nodiscard]] static std::unique_ptr<AppMainMenu> fromBundle(QString *error);

    [[nodiscard]] MainMenu &menu() const { return *menu_; }
    // The menu bar that holds every top-level menu, for lookups by tag; never shown.
    [[nodiscard]] QMenuBar *menuBar() const { return menuBar_.get(); }

    // Gives the window a menu bar of its own showing the main menu.
    void installInto(QMainWindow &window) const;
    // Gives a window that is no main window (a library palette) a bar of its own showing the
    // main menu, as a child the window lays out at its top: its menus and their keys act there
    // as in a drawing window, also when no drawing window is open.
    [[nodiscard]] QMenuBar *installBarInto(QWidget &window) const;

    void setDrawingWindows(DrawingWindows windows) { drawingWindows_ = std::move(windows); }
    // Replaces the window list at the end of the Window menu by the current drawing windows.
    void updateWindowList();

private:
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<QMenuBar> menuBar_;
    DrawingWindows drawingWindows_;
};

// The application menu's top-level item is untitled in the resource (the menu keys name it after
// the application); a menu bar has no room for an untitled menu, so it takes the application's
// name.
void titleApplicationMenu(MainMenu &menu);

} // namespace velloran
