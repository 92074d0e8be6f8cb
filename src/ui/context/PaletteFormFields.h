// Where the application delegate keeps the form (full or compact) a two-form palette shows, by
// the palette's layout name: the palette states, the layouts and the windows' lookups all read
// and write the form there.
#pragma once

#include "application/AppDelegateFields.h"

#include <QLatin1String>

#include <cstdint>
#include <utility>

namespace velloran {

// The delegate's form field of a two-form palette by its layout name; none for another palette.
using PaletteFormField = std::int32_t AppDelegateFields::*;

[[nodiscard]] inline PaletteFormField paletteFormField(const char *layoutName)
{
    const QLatin1String name(layoutName);
    static constexpr std::pair<const char *, PaletteFormField> formFields[] = {
        {"Arrow", &AppDelegateFields::arrowsPanelForm},
        {"Walls", &AppDelegateFields::wallsPanelForm},
        {"Transfer", &AppDelegateFields::transferPanelForm},
        {"Dashes", &AppDelegateFields::dashesPanelForm},
        {"CrossOver", &AppDelegateFields::crossOverPanelForm},
        {"Shadow", &AppDelegateFields::shadowPanelForm},
        {"ColorAndStyle", &AppDelegateFields::stylePanelForm},
        {"FreeTransform", &AppDelegateFields::freeTransformPanelForm},
        {"Tab", &AppDelegateFields::tabPanelForm},
        {"Paragraph", &AppDelegateFields::paragraphPanelForm},
        {"GradientFill", &AppDelegateFields::gradientFillPanelForm},
        {"GridRef", &AppDelegateFields::gridRefPanelForm},
    };
    for (const auto &[fieldName, member] : formFields) {
        if (name == QLatin1String(fieldName))
            return member;
    }
    return nullptr;
}

} // namespace velloran
