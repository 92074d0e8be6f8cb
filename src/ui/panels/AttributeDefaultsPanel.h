// The stored-default life cycle that the attribute palettes (hatch, shadow, style, gradient fill,
// pattern, arrows, crossovers, blends) share: the attribute for new graphics lives in the program (a shared immutable object
// read and installed through two functions of the attribute's library), its stored form under
// the palette's user-defaults key, and its factory form is the attribute's shared default.
//
// The palette's two option buttons, the settings window's defaults groups and the factory reset
// all go through here: "use current" makes the lead graphic's attribute the default (stored
// only with Command held, or also without a button as the palette's slot says), "use default" reads back the stored one (after
// removing it with Command held) or the factory one, and the factory reset removes what is
// stored. What a palette does afterwards (resynchronise, clear the selection) is its own.
#pragma once

#include "model/hosts/DocumentControllerHost.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

// What a palette does once a default button or reset has changed the default for new items.
enum class DefaultsFollowUp : std::uint8_t {
    Nothing,
    // A deferred sync of the palette.
    Sync,
    // The inspected canvas's selection cleared, so that the palette shows the default, then a sync.
    ClearSelectionAndSync,
};

// When "use current" writes the default for new items to the user defaults.
enum class DefaultsStoring : std::uint8_t {
    // With Command held, and also without a button (a menu item, a script).
    CommandOrNoButton,
    // Only from a click of the option button with Command held.
    CommandClickOnly,
};

// Where one attribute's default for new items lives and what a palette does after each change.
template <typename Value>
struct AttributeDefaultsSlot {
    const char *userDefaultKey;
    std::shared_ptr<const Value> (*current)();
    void (*install)(std::shared_ptr<const Value>);
    // The graphic's own attribute, none when it has none.
    std::shared_ptr<const Value> (*ofGraphic)(const CLVGraphic &);
    DefaultsFollowUp afterUseCurrent = DefaultsFollowUp::Nothing;
    DefaultsFollowUp afterUseDefault = DefaultsFollowUp::Nothing;
    DefaultsFollowUp afterFactoryReset = DefaultsFollowUp::Nothing;
    DefaultsStoring storing = DefaultsStoring::CommandOrNoButton;
};

// Value is the attribute's immutable class: it is made from its stored form, answers that form
// with immutablePropertyList() and has a sharedDefaultDefault(). A palette whose default target
// is edited in place (mutable settings, as a blend's) gives install() the loading of the new value's
// settings into that target.
template <typename Value>
class AttributeDefaultsPanel : public CLVGraphicPanel {
public:
    explicit AttributeDefaultsPanel(const AttributeDefaultsSlot<Value> &slot, CLVPanelServices services = {})
        : CLVGraphicPanel(std::move(services)), slot_(slot)
    {
    }

    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(slot_.userDefaultKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override
    {
        return Value::sharedDefaultDefault()->immutablePropertyList();
    }
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override
    {
        return slot_.current()->immutablePropertyList();
    }
    // The stored form read as the attribute reads it, so that entries it ignores or rounds do not
    // count as a change; the factory default is the shared object itself.
    [[nodiscard]] bool defaultTargetMatches(const PlistDictionary &stored) const override
    {
        return Value(stored).immutablePropertyList() == slot_.current()->immutablePropertyList();
    }
    [[nodiscard]] bool defaultTargetIsFactory() const override
    {
        return slot_.current() == Value::sharedDefaultDefault();
    }
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override
    {
        slot_.install(std::make_shared<const Value>(dictionary));
    }

    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override
    {
        const std::shared_ptr<CLVGraphic> lead = leadGraphic();
        if (std::shared_ptr<const Value> attribute = lead ? slot_.ofGraphic(*lead) : nullptr)
            slot_.install(std::move(attribute));
        if (slot_.storing == DefaultsStoring::CommandOrNoButton || buttonModifiers)
            storeDefaultWhenCommandHeld(buttonModifiers);
        followUp(slot_.afterUseCurrent);
    }
    void useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override
    {
        if (!loadStoredDefaultAfterButton(buttonModifiers))
            slot_.install(Value::sharedDefaultDefault());
        followUp(slot_.afterUseDefault);
    }
    void restoreFactoryDefaults() override
    {
        UserDefaults &defaults = UserDefaults::standard();
        if (!defaults.value(userDefaultKey()).isNone())
            defaults.removeValue(userDefaultKey());
        slot_.install(Value::sharedDefaultDefault());
        followUp(slot_.afterFactoryReset);
    }
    // Stored only with the settings window's stored scope; the factory default without a dictionary.
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override
    {
        CLVGraphicPanel::useDefaults(dictionary, scope);
        slot_.install(dictionary ? std::make_shared<const Value>(*dictionary) : Value::sharedDefaultDefault());
    }

private:
    void followUp(DefaultsFollowUp what)
    {
        if (what == DefaultsFollowUp::Nothing)
            return;
        if (what == DefaultsFollowUp::ClearSelectionAndSync) {
            if (DocumentControllerHost *controller = inspectedController())
                controller->clearSelection();
        }
        requestSync();
    }

    AttributeDefaultsSlot<Value> slot_;
};

} // namespace velloran
