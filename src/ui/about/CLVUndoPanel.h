// The undo panel: a palette listing what Undo and Redo would act on in the main drawing, by the
// names its undo manager gives them. One shared window; the application delegate's undo-panel
// command shows and closes it.
#pragma once

#include <QWidget>

#include <functional>

class QListWidget;
class QTimer;

namespace velloran {

class UndoManager;

inline constexpr char kUndoPanelWindowName[] = "CLVUndoPalette";

class CLVUndoPanel : public QWidget {
public:
    explicit CLVUndoPanel(QWidget *parent = nullptr);
    ~CLVUndoPanel() override;

    static CLVUndoPanel &sharedPanelController();
    // The shared panel exists and shows.
    [[nodiscard]] static bool sharedPanelVisible();

    // The undo manager of the main drawing; the main window's document when none is set, none
    // without a drawing window.
    using UndoManagerSource = std::function<UndoManager *()>;
    static void setUndoManagerSource(UndoManagerSource source);

    // Reads the names again. The panel does so when it shows, when the main drawing changes,
    // and twice a second while it shows (the undo manager tells nobody of its changes).
    void refreshUndoList();
    [[nodiscard]] QListWidget *undoList() const { return list_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QListWidget *list_ = nullptr;
    QTimer *refreshTimer_ = nullptr;
    int mainWindowListener_ = 0;
};

} // namespace velloran
