// The view of a pop-down toolbar item: a button whose menu's entry 0 is its face (the command a
// click performs) and whose other entries are the commands. Click or hold: a release within
// 0.35 seconds performs the face once a command was chosen for it (from the menu, or remembered
// by the window), and opens the menu before that, so that a first click shows what the item
// offers; holding longer, or dragging a few pixels, opens the menu below the button. Choosing an entry performs it, makes it the face and records it as the item's
// choice (its tag as decimal text). In a toolbar that shows text only, a press opens the item's
// menu form, its commands by name.
#pragma once

#include "ui/toolbar/CLVToolbarMenuItem.h"
#include "ui/toolbar/ToolbarChoiceHost.h"

#include <QImage>
#include <QPointer>
#include <QToolButton>

#include <cstdint>

class QMenu;

namespace velloran {

class ToolbarHoldClock;

class ToolbarMenuEntry;

// The scale of a command's icon on the face: 0.65 of the drawn area for icons between 10 and 50
// high, 0.65 of the icon otherwise.
[[nodiscard]] double popdownFaceScale(double iconHeight, double drawnHeight);

class CLVToolbarPopdown : public QToolButton {
public:
    // Drags longer than this open the menu at once.
    static constexpr int kDragOpensMenuDistance = 4;

    CLVToolbarPopdown(CLVToolbarMenuItem *master, ToolbarChoiceHost *host, QWidget *parent = nullptr);
    ~CLVToolbarPopdown() override;

    // The entry's tag as decimal text.
    [[nodiscard]] static QString identifierForMenuItem(const QAction &entry);
    // The face image for a command's icon: the icon at 0.65 of its size in the lower left of an
    // image of the icon's size, and the pop-down arrow.
    [[nodiscard]] static QImage buttonImageWithImage(const QImage &icon);
    // A command's icon as an image at its own size (32 points when it has none); null for none.
    [[nodiscard]] static QImage imageOfIcon(const QIcon &icon);

    [[nodiscard]] QMenu *popdownMenu() const { return menu_; }
    [[nodiscard]] ToolbarMenuEntry *faceEntry() const;
    [[nodiscard]] CLVToolbarMenuItem *masterItem() const { return master_; }
    [[nodiscard]] ToolbarChoiceHost *choiceHost() const { return host_.get(); }

    // The face takes the command's face image, target, action and tag.
    virtual void setActionItem(const ToolbarMenuEntry &command);
    // As setActionItem, then the choice is recorded for the item and the button redraws.
    void loadDisplayImageAndActionWithMenuItem(const ToolbarMenuEntry &entry);
    // A chosen entry becomes the face; the double-click flag is cleared.
    virtual void menuSentAction(const ToolbarMenuEntry &entry);
    [[nodiscard]] bool mainButtonDoubleClicked() const { return mainButtonDoubleClicked_; }
    // Whether the face is a command the user chose; the zoom item's face always acts.
    [[nodiscard]] bool faceChosen() const { return faceChosen_; }
    void setFaceChosen(bool chosen) { faceChosen_ = chosen; }
    // Shows the menu through the presenter and sends the chosen entry.
    void openPopdownMenu();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The face image of an entry (its icon at face scale); a null image without an icon.
    void setFaceImageFromEntry(ToolbarMenuEntry &face, const QAction &command);

private:
    void beginPress(int clickCount, const QPoint &position);
    void endHold();
    void quickClick();
    void followToolbar();

    QPointer<CLVToolbarMenuItem> master_;
    GuardedChoiceHost host_;
    QMenu *menu_;
    bool mainButtonDoubleClicked_ = false;
    bool faceChosen_ = false;
    bool pressed_ = false;
    int pressClickCount_ = 0;
    QPoint pressPosition_;
    std::uint64_t holdToken_ = 0;
    // The clock the pending hold waits on.
    ToolbarHoldClock *holdClock_ = nullptr;
};

} // namespace velloran
