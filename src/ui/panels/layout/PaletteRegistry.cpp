/*
 * Keeps one registry per process, holding the palettes and the services they are made with.
 * Requests that go through paletteRegistryData() fill it from the root's list on first use, while
 * the functions that take or report the registered services go to the stored data and fill
 * nothing. Lookups scan in registration order and return pointers into the registry's own vector.
 */
#include "ui/panels/layout/PaletteRegistry.h"

#include <QHash>

namespace velloran {

// The root's palette list (ui/menus/palettelist/PaletteRegistrations.cpp).
void registerExistingPalettes(CLVPanelServices services);

namespace {

struct PaletteRegistryData {
    std::vector<PaletteRegistration> palettes;
    CLVPanelServices services;
    // True from the moment filling starts or services are registered, so it does not mean that the
    // list is complete.
    bool registered = false;
};

// Lives as long as the process, as the shared palettes do.
PaletteRegistryData &storedPaletteRegistry()
{
    static auto *data = new PaletteRegistryData;
    return *data;
}

// The registry, the list registered in it.
PaletteRegistryData &paletteRegistryData()
{
    PaletteRegistryData *data = &storedPaletteRegistry();
    if (!data->registered) {
        // Set first: the registrations come back here.
        data->registered = true;
        registerExistingPalettes({});
    }
    return *data;
}

} // namespace

QString paletteNotInThisVersionReason()
{
    return QStringLiteral("Not available: this palette is not part of this version of the program.");
}

const CLVPanelServices &sharedPaletteServices() { return paletteRegistryData().services; }

void registerSharedPaletteServices(CLVPanelServices services)
{
    // Going through paletteRegistryData() here would first fill the registry with default
    // services. Palettes already registered stay; only the services are replaced.
    PaletteRegistryData &data = storedPaletteRegistry();
    data.registered = true;
    data.services = std::move(services);
}

std::optional<CLVPanelServices> registeredSharedPaletteServices()
{
    const PaletteRegistryData &data = storedPaletteRegistry();
    if (!data.registered)
        return std::nullopt;
    return data.services;
}

const std::vector<PaletteRegistration> &registeredPalettes() { return paletteRegistryData().palettes; }

// The pointer refers to an element of the vector, so it must not be kept across a
// registerPalette() call that adds a class name: growth can move the elements.
const PaletteRegistration *registeredPalette(const QString &className)
{
    for (const PaletteRegistration &palette : registeredPalettes()) {
        if (palette.className == className)
            return &palette;
    }
    return nullptr;
}

const PaletteRegistration *registeredLayoutPalette(const QString &layoutName, std::int32_t form)
{
    for (const PaletteRegistration &palette : registeredPalettes()) {
        // A palette of form 0 matches a request for 9798 or 9799; one of form 9799 matches only
        // 9799.
        if (palette.layoutName == layoutName && (palette.form == 0 || palette.form == form))
            return &palette;
    }
    return nullptr;
}

void registerPalette(PaletteRegistration registration)
{
    std::vector<PaletteRegistration> &palettes = paletteRegistryData().palettes;
    for (PaletteRegistration &palette : palettes) {
        if (palette.className == registration.className) {
            // Assigned in place, so the palette keeps its position in the order.
            palette = std::move(registration);
            return;
        }
    }
    palettes.push_back(std::move(registration));
}

SharedToolbarPalette *registeredToolbarTarget(const QString &className)
{
    const PaletteRegistration *palette = registeredPalette(className);
    // The function is tested before the call because calling an empty std::function throws.
    return palette && palette->toolbarTarget ? &palette->toolbarTarget() : nullptr;
}

} // namespace velloran
