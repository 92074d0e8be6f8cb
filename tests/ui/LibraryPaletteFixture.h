// A library palette over a real drawing window: an untitled library's palette, 300 by 500, shown
// beside the drawing, which is the main window; black boxes to fill its library with. The library
// shows as elements unless the test asks for another presentation (a new library shows names).
#pragma once

#include "DocumentWindowFixture.h"

#include "application/ApplicationStateKeys.h"
#include "attributes/CLVGraphicStyle.h"
#include "application/CLVAppDelegate.h"
#include "foundation/PanelSync.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UserDefaults.h"
#include "support/FakeMainWindows.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/library/CLVLibElementView.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibraryPalettes.h"

namespace velloran::test {

// The style is filled in on the mutable class, then copied into a shared const one, so a box that
// holds it cannot alter it. A new one is made on every call.
inline std::shared_ptr<const CLVGraphicStyle> blackFill()
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0, 0, 0));
    return std::make_shared<const CLVGraphicStyle>(style);
}

// Bounds are an origin and a size: {{0, 0}, {40, 30}} is 40 wide and 30 high. The box gets no name
// and joins no document here; a test that needs a name sets it.
inline std::shared_ptr<CLVRectangle> blackBox(Rect bounds)
{
    auto box = std::make_shared<CLVRectangle>();
    box->bezCreateWithRect(bounds);
    box->setGraphicStyle(blackFill());
    return box;
}

// Member order carries the set-up: members are built top down and destroyed bottom up, so what the
// palette's services and context point at is declared above the library that is handed the
// palette.
struct LibraryPaletteFixture : DocumentWindowFixture {
    explicit LibraryPaletteFixture(std::int32_t presentation = CLVLib::kPresentationElement)
    {
        // Set before the palette is made, so the palette opens in the presentation the test asked
        // for.
        library.clvLib().setPresentationLib(presentation);
        mainWindows.setMain(controller.get());
        CLVPanelServices services;
        services.mainWindows = &mainWindows;
        // The services are a local of this constructor, so the lambda takes a copy; the context
        // holds pointers to members, which stay put as long as the fixture.
        library.makeWindowControllers([this, services](CLVLibDocument &document) -> std::unique_ptr<LibraryPaletteHost> {
            return std::make_unique<CLVLibPalette>(document, services, LibraryPaletteContext{&delegate, &palettes, {}, {}, &placement});
        });
        // The cast holds because the factory above makes nothing but a CLVLibPalette.
        palette = static_cast<CLVLibPalette *>(library.libraryPalette());
        palette->window()->resize(300, 500);
        library.showWindows();
        syncManagerFlush();
    }

    CLVLibCollectionElement &collection() { return library.clvLib().libCollectionElement(); }
    CLVLibElementView &view() { return *palette->libElementView(); }
    CLVLibElementGraphicView &grid() { return *view().elementGraphicView(); }
    // Elements go straight into the collection, past the palette's own actions, so the current
    // presentation is told of the new count and the waiting updates are run before a test measures
    // anything.
    void addElements(const QStringList &names)
    {
        for (const QString &name : names)
            collection().addLibElement(
                std::make_shared<CLVLibGraphicElement>(blackBox({{0, 0}, {40, 30}}), name));
        if (CLVLibPresentationView *current = palette->currentPresentationLibView())
            current->numberOfLibElementsChanged();
        syncManagerFlush();
    }
    // Names in collection order, with "-" for an element that has none, so one comparison checks
    // names, order and count.
    [[nodiscard]] QStringList names()
    {
        QStringList result;
        for (const auto &member : collection().members())
            result.append(member->nameElement().value_or(QStringLiteral("-")));
        return result;
    }

    UserDefaults defaults{QStringLiteral("LibraryPaletteTest")};
    // The bool exists for its initializer, which runs after the defaults are built and before the
    // delegate is: states stored by an earlier run are gone by then.
    bool stateForgotten = [this] {
        defaults.removeValue(QLatin1String(kApplicationStatesKey));
        return true;
    }();
    test::FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{defaults, scheduler};
    test::FakeMainWindows mainWindows;
    // What the Button presentation arms for the canvases' placing tools.
    LibraryPlacementSlot placement;
    LibraryPalettes palettes;
    CLVLibDocument library;
    // Not owned: the factory's unique_ptr went to the library. Null until the constructor has made
    // the window controllers.
    CLVLibPalette *palette = nullptr;
};

} // namespace velloran::test
