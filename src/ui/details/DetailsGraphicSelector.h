// The top of the details drawer: which graphic the drawer inspects, and the ways to pick another
// one without touching the canvas. A count of the graphics in range, a stepper through them
// (continuing in the next visible layer that has graphics past either end of a layer), a combo
// box naming the focus graphic by its index in its layer, its name or its UUID (which of the
// three is the drawing's graphic specifier, chosen in the combo box's list; typing into it picks
// or renames a graphic), a check box limiting the range to the active layer, and the layer
// pop-up (DetailsLayerPopUp.h) showing the focus graphic's layer.
//
// Picking a graphic here selects it on the canvas; the drawer follows through its ordinary
// resynchronisation, which reloads every control here (the selector keeps no state of its own).
// Owned by the drawer's container; CLVGDetailsDrawer makes it and calls the loads.
#pragma once

#include "platform/Types.h"

#include <QComboBox>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace velloran {

class CLVGDetailsDrawer;
class CLVGraphic;
class CLVLayer;

// The three ways the combo box names a graphic, as the drawing stores its graphic specifier.
enum DetailsGraphicSpecifier : int { kSpecifierIndex = 0, kSpecifierName = 1, kSpecifierUUID = 2 };

// "--No Graphic--", "--No Name--", "--No UUID--" (localised); the index one for any other value.
[[nodiscard]] QString clvNoValuePlaceholderForSpecifier(int specifier);
// The first run of decimal digits of the text as an index: below 1 gives 0, above the largest
// index (when that is not negative) gives the largest. Text without digits gives 0, not found.
[[nodiscard]] Index clvSelectionIndexFromText(const QString &text, Index maxIndex, bool *found);

// The editable combo box of the three names. Typed text never completes to, or picks, one of its
// items: only a choice in the list changes the specifier. Opening the list marks the item the
// typed text names.
class DetailsNameUUIDComboBox : public QComboBox {
public:
    explicit DetailsNameUUIDComboBox(QWidget *parent);
    void setItemMatcher(std::function<int(const QString &)> matcher) { matcher_ = std::move(matcher); }
    void showPopup() override;

private:
    std::function<int(const QString &)> matcher_;
};

class DetailsGraphicSelector : public QWidget {
public:
    DetailsGraphicSelector(CLVGDetailsDrawer &drawer, QWidget *parent);

    [[nodiscard]] QLabel *totalNumberOfGraphics() const { return total_; }
    [[nodiscard]] QSpinBox *currentGraphicStepper() const { return stepper_; }
    [[nodiscard]] DetailsNameUUIDComboBox *nameUUIDComboBox() const { return combo_; }
    [[nodiscard]] QCheckBox *activeLayerOnlyCheckBox() const { return activeOnly_; }
    [[nodiscard]] QComboBox *layerGraphicPopup() const { return layerPopup_; }

    // --- loads, in the drawer's resynchronisation ---
    // The graphics of the active layer with the check box on, else of the visible layers
    // (guides left out); one more while a graphic is being drawn.
    [[nodiscard]] Index returnNumberGraphics() const;
    void loadTotalNumberOfGraphics();
    // The stepper's range and value from the focus graphic, then the combo box's items.
    void loadCurrentSelectionIndex_UUID_name();
    // The combo box shows the item of the drawing's specifier.
    void syncGraphicSpecifier();
    // Enabled only with several visible layers and a layer mode that selects on other layers;
    // switched on (and disabled) with one visible layer.
    void syncActiveOnlyCheckBox();
    void syncLayerGraphicPopup();

    // --- the combo box's items ---
    // The index item "Index: n", the name, the UUID; the placeholder where there is none.
    [[nodiscard]] QString comboItemText(int item) const;
    // The item the text names under the drawing's specifier, else the placeholder it equals;
    // -1 for none.
    [[nodiscard]] int indexOfItemWithStringValue(const QString &text) const;

    // --- the user's actions ---
    // A choice in the combo box's list: that item becomes the drawing's specifier.
    void nameUUIDAction(int item);
    // The end of typing into the combo box: an index selects that graphic of the layer; a name or
    // UUID another graphic has selects that graphic; a free one renames the focus graphic (one
    // undo step); an empty one gives it a fresh name or UUID, or none in a drawing without UUID.
    void controlTextDidEndEditing();
    // The stepper's value: the graphic at that index, continuing in the next or previous
    // visible layer that has graphics past either end.
    void currentGraphicStepperAction(int value);
    void activeLayerOnlyCheckboxAction();
    void layerGraphicPopupAction(int item);

    // --- selecting ---
    // The layer chosen in the layer pop-up, else the active layer.
    [[nodiscard]] CLVLayer *currentLayerForGDetails() const;
    // Selects graphic i of that layer and answers i; an index past its graphics changes nothing
    // and answers the focus graphic's index.
    Index switchSelectedGraphic(Index index);
    void switchSelectedGraphicObject(const std::shared_ptr<CLVGraphic> &graphic);

private:
    // The item's text for the focus graphic, none when there is none or no graphic in range.
    [[nodiscard]] static QString itemText(int item, const CLVGraphic *focus);
    void redisplaySelection();
    void selectOnly(const std::shared_ptr<CLVGraphic> &graphic);
    void endNameOrUUIDEditing(int specifier, const QString &text);
    [[nodiscard]] std::shared_ptr<CLVGraphic> selectableHolderOf(const QString &text, int specifier) const;

    CLVGDetailsDrawer &drawer_;
    QLabel *total_ = nullptr;
    QSpinBox *stepper_ = nullptr;
    DetailsNameUUIDComboBox *combo_ = nullptr;
    QCheckBox *activeOnly_ = nullptr;
    QComboBox *layerPopup_ = nullptr;
};

} // namespace velloran
