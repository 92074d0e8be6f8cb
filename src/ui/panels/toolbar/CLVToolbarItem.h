// One item of the drawing window's toolbar: its identifier, label, palette label (the text the
// customisation dialog shows), tool tip, image, target, action (a selector name), tag, enabled
// flag, view and menu form. It is a widget action so that the toolbar can show it: a plain item
// shows as a tool button that mirrors it, a pop-down or pick as its own view.
//
// A selectable item is checkable; it shows the checked look while it is its toolbar's selected
// item (CLVToolbar::setSelectedItemIdentifier).
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/ToolbarActionTarget.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidgetAction>

namespace velloran {

class CLVToolbarItem : public QWidgetAction {
public:
    explicit CLVToolbarItem(const QString &identifier, QObject *parent = nullptr);
    ~CLVToolbarItem() override;

    [[nodiscard]] QString itemIdentifier() const { return identifier_; }
    [[nodiscard]] QString label() const { return text(); }
    void setLabel(const QString &label) { setText(label); }
    [[nodiscard]] QString paletteLabel() const { return paletteLabel_; }
    void setPaletteLabel(const QString &label) { paletteLabel_ = label; }
    [[nodiscard]] QIcon image() const { return icon(); }
    void setImage(const QIcon &image) { setIcon(image); }

    // Not owned; none when the target went away or was never there.
    [[nodiscard]] ToolbarActionTarget *target() const { return target_; }
    void setTarget(ToolbarActionTarget *target);
    // The selector name sent to the target; empty for none.
    [[nodiscard]] QString actionName() const { return actionName_; }
    void setActionName(const QString &action) { actionName_ = action; }
    // The tag, also kept as the action's data.
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag);

    // The item's own view (pop-downs and picks); none for a plain item, which the toolbar shows
    // as a tool button. The item owns it.
    [[nodiscard]] QWidget *view() const { return defaultWidget(); }
    void setView(QWidget *view) { setDefaultWidget(view); }
    // The entry that a text-only toolbar and the overflow menu show; none for a plain item.
    [[nodiscard]] QAction *menuFormRepresentation() const { return menuForm_; }
    void setMenuFormRepresentation(QAction *menuForm);

    // Whether one toolbar may hold more than one of these.
    [[nodiscard]] virtual bool allowsDuplicatesInToolbar() const { return false; }
    // The item's current choice, as the window records it; empty for an item that shows none.
    [[nodiscard]] virtual QStringList clvSelectedItemTags() const { return {}; }

    // Sends the action to the target with this item as sender; nothing without either.
    void performItemAction();
    // Enables the item as its target validates it; an item with an action but no target is
    // disabled, an item with neither is left alone. An item the target says this version cannot
    // use has the reason added to its tool tip, as a line of its own, while that holds.
    virtual void validate();
    // The reason shown in the tool tip; empty when none is.
    [[nodiscard]] QString unavailableReasonShown() const { return reasonShown_; }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QString identifier_;
    QString paletteLabel_;
    QPointer<ToolbarActionTarget> target_;
    QString actionName_;
    int tag_ = 0;
    QPointer<QAction> menuForm_;
    QString reasonShown_;
    LiveObjects<CLVToolbarItem>::Entry live_{this};
};

} // namespace velloran
