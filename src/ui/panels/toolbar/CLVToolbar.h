// The drawing window's toolbar ("DocumentToolbar") and the filler views with which it enlarges
// the toolbar customisation dialog after that opens, so that the dialog's bottom row is not cut
// off.
//
// The toolbar is a QToolBar fixed at the top of the window, showing icons with labels. Its items
// are actions that carry a toolbar item identifier; the toolbar delegate makes them (the toolbar
// subsystem), so until then a window's toolbar has none. An item that shows a choice (a pick or
// pop-down) answers it through its selection function, which the window's record of toolbar
// choices reads.
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/ToolbarButtonPairs.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;

namespace velloran {

// A filler view: always 6 high, filled with its debug colour.
class CLVPushUpView : public QWidget {
public:
    static constexpr int kHeight = 6;

    explicit CLVPushUpView(QWidget *parent = nullptr);
    void setDebugColor(const QColor &color) { debugColor_ = color; update(); }
    [[nodiscard]] QColor debugColor() const { return debugColor_; }
    // The frame with its height replaced by 6.
    void setFrame(const QRect &frame);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor debugColor_;
};

// Toolbar display modes and size modes as the toolbar keeps them.
enum class ToolbarDisplayMode : int { Default = 0, IconAndLabel = 1, IconOnly = 2, LabelOnly = 3 };
enum class ToolbarSizeMode : int { Default = 0, Regular = 1, Small = 2 };

class CLVToolbar : public QToolBar {
public:
    static constexpr char kIdentifier[] = "DocumentToolbar";
    // The release code that the platform layer reports for this platform.
    static constexpr int kRunningReleaseCode = 0x2400;

    // The current choice of an item that shows one; empty for none.
    using SelectedItemTags = std::function<QStringList()>;

    explicit CLVToolbar(QWidget *parent = nullptr);
    ~CLVToolbar() override;

    [[nodiscard]] QString identifier() const { return QString::fromLatin1(kIdentifier); }
    [[nodiscard]] ToolbarDisplayMode displayMode() const { return displayMode_; }
    void setDisplayMode(ToolbarDisplayMode mode);
    [[nodiscard]] ToolbarSizeMode sizeMode() const { return sizeMode_; }
    void setSizeMode(ToolbarSizeMode mode);
    [[nodiscard]] bool allowsUserCustomization() const { return allowsUserCustomization_; }
    void setAllowsUserCustomization(bool flag) { allowsUserCustomization_ = flag; }
    [[nodiscard]] bool autosavesConfiguration() const { return autosavesConfiguration_; }
    void setAutosavesConfiguration(bool flag) { autosavesConfiguration_ = flag; }

    // --- items ---
    // Adds the action as an item with the identifier; the toolbar does not take the action.
    void insertItemWithIdentifier(QAction *item, const QString &identifier, SelectedItemTags selectedItemTags = {});
    void removeItem(QAction *item);
    // The item's identifier; empty for an action that is no item of this toolbar.
    [[nodiscard]] QString itemIdentifier(const QAction *item) const;
    // The visible items in toolbar order, each with its current choice.
    [[nodiscard]] std::vector<ToolbarItemChoice> visibleItemChoices() const;
    // "identifier_n", n counting the visible items before it with the same identifier; empty
    // for an action that is no visible item.
    [[nodiscard]] QString buttonIDWithToolbarItem(const QAction *item) const;
    // The item shown as selected (a tool item); empty for none.
    [[nodiscard]] QString selectedItemIdentifier() const { return selectedItemIdentifier_; }
    void setSelectedItemIdentifier(const QString &identifier);

    // Opens the customisation dialog (made by the toolbar subsystem) and enlarges it for this
    // toolbar's modes, as jiggerPanel does when the main window (the toolbar's, in front as its
    // toolbar is customised) is a drawing window not in full screen. Answers the number of filler
    // views added.
    int runCustomizationPalette(QWidget *customizationDialog);

    // How many filler views the customisation dialog gets; none when it is left alone.
    [[nodiscard]] static std::optional<int> pushUpViewCount(ToolbarDisplayMode display, ToolbarSizeMode size,
                                                            int releaseCode, bool mainIsDrawingWindowNotFullScreen);
    // Adds the filler views to the dialog's one content widget, at its bottom; nothing when the
    // dialog is none or holds other than one content widget. Answers the number added.
    static int jiggerPanel(QWidget *customizationDialog, ToolbarDisplayMode display, ToolbarSizeMode size,
                           bool mainIsDrawingWindowNotFullScreen);

private:
    [[nodiscard]] std::vector<QAction *> visibleItems() const;

    struct ItemRecord {
        QString identifier;
        SelectedItemTags selectedItemTags;
    };
    std::map<const QAction *, ItemRecord> items_;
    ToolbarDisplayMode displayMode_ = ToolbarDisplayMode::Default;
    ToolbarSizeMode sizeMode_ = ToolbarSizeMode::Default;
    bool allowsUserCustomization_ = false;
    bool autosavesConfiguration_ = false;
    QString selectedItemIdentifier_;
    LiveObjects<CLVToolbar>::Entry live_{this};
};

} // namespace velloran
