// The undo panel: a palette listing what Undo and Redo would act on in the main drawing, by the
// names its undo manager gives them. The about and undo windows of the program (AboutUndoWindows)
// make it on the application delegate's undo-panel command, which shows and closes it.
#pragma once

#include <QWidget>

#include <functional>

class QListWidget;
class QTimer;

namespace velloran {

class MainWindows;
class UndoManager;

inline constexpr char kUndoPanelWindowName[] = "CLVUndoPalette";

class CLVUndoPanel : public QWidget {
public:
    // The undo manager of the main drawing. Empty: the main window's document's, none without
    // a drawing window.
    using UndoManagerSource = std::function<UndoManager *()>;

    // Follows the main window among the windows given, which outlive the panel.
    explicit CLVUndoPanel(MainWindows &windows, QWidget *parent = nullptr, UndoManagerSource source = {});
    ~CLVUndoPanel() override;

    // Reads the names again. The panel does so when it shows, when the main drawing changes,
    // and twice a second while it shows (the undo manager tells nobody of its changes).
    void refreshUndoList();
    [[nodiscard]] QListWidget *undoList() const { return list_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    [[nodiscard]] UndoManager *mainUndoManager() const;

    MainWindows &windows_;
    const UndoManagerSource source_;
    QListWidget *list_ = nullptr;
    QTimer *refreshTimer_ = nullptr;
    int mainWindowListener_ = 0;
};

} // namespace velloran
