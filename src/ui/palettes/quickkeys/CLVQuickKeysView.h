// The keyboard of the quick keys window: 26 keys, "a" to "z", in a typewriter's three rows. A key
// shows its letter, the icon of the tool it holds, whether it is selected (a click selects or
// deselects it; any number may be selected) and whether its tool is the tool chosen in the tool
// palettes (held or not). A selected key with a tool shows a delete mark, and a click on the
// mark takes the tool away. Keys take tools dropped from the tool palettes ("com.calvorn.tool")
// and, the first selected key in key order, those added from the window's Add menu. Every
// change is stored at once through the host.
//
// Key order, the order of every walk over the keys, is "a" to "z".
//
// Main thread only.
#pragma once

#include "application/usertools/QuickKeys.h"

#include <QWidget>

class QMimeData;

#include <functional>
#include <optional>
#include <vector>

namespace velloran {

class CLVQuickKeysView;
class UserInterfaceTheme;

// Who keeps the keys' tools and enables the window's buttons.
class QuickKeysViewHost {
public:
    virtual ~QuickKeysViewHost() = default;
    // The keys' tools, in key order, are now the quick keys.
    virtual void saveQuickKeysFromView(QuickKeyTools tools) = 0;
    virtual void syncPanel() = 0;
    [[nodiscard]] virtual const UserInterfaceTheme &quickKeysTheme() const = 0;
};

// One key.
class CLVQuickKeyView final : public QWidget {
public:
    CLVQuickKeyView(char16_t quickKey, CLVQuickKeysView &keyboard);

    [[nodiscard]] char16_t quickKey() const { return quickKey_; }
    [[nodiscard]] const std::optional<CLVUserTool> &userTool() const { return userTool_; }
    // Only stores (the tool tip follows the tool).
    void setUserTool(std::optional<CLVUserTool> tool);
    [[nodiscard]] bool selectedQuickKey() const { return selected_; }
    void setSelectedQuickKey(bool selected) { selected_ = selected; }
    [[nodiscard]] bool activeQuickKey() const { return active_; }
    [[nodiscard]] bool holdOnUseQuickKey() const { return held_; }
    // Store, and redraw when the value changes.
    void setActiveQuickKey(bool active);
    void setHoldOnUseQuickKey(bool held);

    // The letter's baseline offset for the key's height.
    void layoutQuickKey();
    // The key's tool becomes one made from the create-tool dictionary, with this key's letter.
    void loadNewUserTool(const PlistDictionary &createTool);
    // A drop's data: the tool data under "com.calvorn.tool" becomes the key's tool; data that is
    // no property list is ignored (false).
    bool concludeToolDrop(const QMimeData &data);
    // Where the delete mark is drawn (grown by 4 on every side); empty while none shows.
    [[nodiscard]] QRectF deleteXRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void drawBorder(QPainter &painter, const QRectF &bounds) const;
    void drawActiveAndHold(QPainter &painter, const QRectF &bounds) const;
    void drawAssignedIcon(QPainter &painter, const QRectF &bounds) const;
    void drawKeyChar(QPainter &painter, const QRectF &bounds) const;
    [[nodiscard]] QImage iconImage() const;

    CLVQuickKeysView &keyboard_;
    std::optional<CLVUserTool> userTool_;
    char16_t quickKey_ = 0;
    bool selected_ = false;
    bool active_ = false;
    bool held_ = false;
    double fontBaseLine_ = 0;
    bool pressed_ = false;
};

class CLVQuickKeysView final : public QWidget {
public:
    explicit CLVQuickKeysView(QWidget *parent = nullptr);

    void setHostControllerRef(QuickKeysViewHost *host) { host_ = host; }
    [[nodiscard]] QuickKeysViewHost *host() const { return host_; }
    // The class name of the creation tool chosen in the tool palettes; empty for none. Without
    // one given, the main tool palette's current class.
    void setCurrentClassName(std::function<QString()> currentClassName);

    // Places the keys and the outline for the view's size.
    void layoutQuickKeysView();
    [[nodiscard]] double keySize() const { return key_; }
    [[nodiscard]] double keyGap() const { return gap_; }
    [[nodiscard]] QRectF keyboardBorderRect() const { return border_; }
    [[nodiscard]] const std::vector<CLVQuickKeyView *> &keys() const { return keys_; }
    // The key of the letter; none for a character that is no key.
    [[nodiscard]] CLVQuickKeyView *keyFor(char16_t letter) const;

    void syncPanel();
    // Each key gets the first tool of the list with its letter, or none; all are deselected.
    void loadQuickKeys(const QuickKeyTools &tools);
    // The first selected key in key order takes the tool; nothing without a selected key.
    void loadNewUserTool(const PlistDictionary &createTool);
    // The selected keys lose their tools and are deselected.
    void deleteSelected();
    // Stores the keys' tools, then the host syncs its buttons.
    void postQuickKeys();
    [[nodiscard]] QuickKeyTools quickKeyTools() const;
    [[nodiscard]] PlistArray quickKeysDicts() const;
    // Whether the keys hold exactly the tools of the list (in any order); NO for an empty list.
    [[nodiscard]] bool quickKeysMatch(const QuickKeyTools &tools) const;
    [[nodiscard]] bool anyQuickKeysPresent() const;
    [[nodiscard]] bool anyQuickKeysSelected() const;
    [[nodiscard]] bool anyQuickKeysPresentAndSelected() const;
    // Marks the keys of the chosen creation tool held (NO, or no chosen class, clears every mark).
    void setHoldButtonOnUse(bool hold);
    // Marks the keys of the chosen creation tool active and clears the others' marks; keys of
    // action tools keep theirs.
    void selectedToolDidChange();

    [[nodiscard]] const UserInterfaceTheme &theme() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QString currentClassName() const;

    QuickKeysViewHost *host_ = nullptr;
    std::function<QString()> currentClassName_;
    std::vector<CLVQuickKeyView *> keys_;
    QRectF border_;
    double key_ = 0;
    double gap_ = 0;
};

// The tool tip of a key without a tool.
[[nodiscard]] QString emptyQuickKeyToolTip();

} // namespace velloran
