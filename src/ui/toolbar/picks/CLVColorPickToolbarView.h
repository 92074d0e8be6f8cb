// The view of a colour pick toolbar item: the item's icon badged with its current colour, a
// pop-down arrow and, when the choice is no colour, a slash. A click applies the current colour
// to the selection again; holding the button 0.35 seconds opens the colour pick palette, whose
// choice is applied at once, recorded as the item's choice and undoable ("Change Button Fill
// Color").
#pragma once

#include "attributes/Color.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/picks/PickToolbarButton.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVColorList;
class CLVColorPickToolbarMenuItem;
class ToolbarColorListSettingHost;

class CLVColorPickToolbarView : public PickToolbarButton {
public:
    // The name of the list that colour picks use: the toolbar colour list setting when such a
    // list exists, else the default list (built again when missing), stored as the setting: the
    // setting of the pick's window (toolbarColorListSettingFor).
    [[nodiscard]] static QString colorListNameForColorPick(ToolbarColorListSettingHost &setting);
    // The specifier when it is exactly one string; empty otherwise.
    [[nodiscard]] static QString verifyColorSpecifier(const QStringList &specifier);

    // The key is the given one when the list has a colour for it (without its nothing marker),
    // else the list's first key.
    CLVColorPickToolbarView(QSize size, CLVColorPickToolbarMenuItem *item, ToolbarChoiceHost *host, const QString &selectColorKey);
    ~CLVColorPickToolbarView() override;

    [[nodiscard]] QString colorPickList() const { return colorPickList_; }
    [[nodiscard]] QString firstColorKeyOfPickList() const;
    [[nodiscard]] std::optional<Color> currentPickColor() const;
    [[nodiscard]] const QString &colorPickKey() const { return colorPickKey_; }
    void setColorPickKey(const QString &key) { colorPickKey_ = key; }
    void setImage(const QImage &image);

    // The undoable change from key a to key b, applied to the selection; nothing when either is
    // empty or the list has no colour for b.
    void replaceSelectedColorKey(QString from, QString to);
    // The palette, and its candidate applied.
    void runColorPickView();
    // The quick click: the current choice applied again.
    void applyCurrentChoice();

protected:
    void clickPickButton() override;
    void holdPickButton() override;
    void appearanceDidChange() override;
    [[nodiscard]] const ToolbarChoiceHost *pickChoiceHost() const override { return host_.get(); }

private:
    [[nodiscard]] std::shared_ptr<const CLVColorList> pickList() const;
    QString colorPickList_;
    QPointer<CLVColorPickToolbarMenuItem> master_;
    GuardedChoiceHost host_;
    QString colorPickKey_;
};

} // namespace velloran
