// A toolbar item standing for a family of commands: its view is a CLVToolbarPopdown whose face
// performs the command chosen last. Made from the commands' plain items (image, target, action,
// tag, label); the face starts from the choice the window remembered for the identifier, else
// the first command. Every pop-down carries the tag 810099.
//
// Made with the identifier alone it has no pop-down: the duplicable drawing tools are such items.
#pragma once

#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/ToolbarChoiceHost.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVToolbarPopdown;

using ToolbarItemList = std::vector<std::unique_ptr<CLVToolbarItem>>;

class CLVToolbarMenuItem : public CLVToolbarItem {
public:
    // The plain form: any number may stand in one toolbar; it reports no choice.
    explicit CLVToolbarMenuItem(const QString &identifier, QObject *parent = nullptr);
    ~CLVToolbarMenuItem() override;

    // The pop-down form; none when there are no commands.
    [[nodiscard]] static std::unique_ptr<CLVToolbarMenuItem> makeWithItems(const QString &identifier, const ToolbarItemList &items,
                                                                           const QString &label, const QString &paletteLabel,
                                                                           const QString &toolTip, ToolbarChoiceHost *host);

    // None for a nil or empty list; the first item when the identifier is empty; else the first
    // item with the identifier, none when no item has it.
    [[nodiscard]] static CLVToolbarItem *itemWithIdentifier(const QString &identifier, const ToolbarItemList &items);

    [[nodiscard]] CLVToolbarPopdown *popupButton() const { return popupButton_; }
    [[nodiscard]] ToolbarChoiceHost *choiceHost() const { return host_.get(); }
    [[nodiscard]] bool allowsDuplicatesInToolbar() const override { return true; }
    // The face's tag as text; empty without a pop-down.
    [[nodiscard]] QStringList clvSelectedItemTags() const override;
    // Whether the pop-down records a chosen entry as the face.
    [[nodiscard]] virtual bool observing() const { return true; }

protected:
    CLVToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host);
    // The item's button; a subclass makes its own kind.
    virtual CLVToolbarPopdown *thePopdownButton(ToolbarChoiceHost *host);
    // Builds the button and both menus from the commands. Answers false without commands.
    bool buildFromItems(const ToolbarItemList &items, const QString &label, const QString &paletteLabel, const QString &toolTip);
    void setPopupButton(CLVToolbarPopdown *button);

    GuardedChoiceHost host_;

private:
    CLVToolbarPopdown *popupButton_ = nullptr;
};

} // namespace velloran
