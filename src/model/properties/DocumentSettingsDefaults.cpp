/*
 * Keeps one program-wide pointer to the settings defaults, null until the setter has run and never
 * deleted here.
 */
#include "model/properties/DocumentSettingsDefaults.h"

namespace velloran {

namespace {
DocumentSettingsDefaults *gDocumentSettingsDefaults = nullptr;
}

DocumentSettingsDefaults *documentSettingsDefaults()
{
    return gDocumentSettingsDefaults;
}

void setDocumentSettingsDefaults(DocumentSettingsDefaults *defaults)
{
    gDocumentSettingsDefaults = defaults;
}

} // namespace velloran
