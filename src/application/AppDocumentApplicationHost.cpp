/*
 * Answers the documents' questions about application settings and passes their closing and tab
 * changes on to the delegate or the launch sequence. Nothing is cached here: each getter asks its
 * source at the call, so a changed setting shows the next time a document asks. The two tab
 * setters work the other way, changing the delegate's field first and then recording it in the
 * application state.
 */
#include "application/AppDocumentApplicationHost.h"

#include "application/AppDelegateHosts.h"

#include "application/AppLifecycle.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/document/CLVPanelStates.h"
#include "text/attributes/NewTextStyle.h"

namespace velloran {

AppDocumentApplicationHost::AppDocumentApplicationHost(CLVAppDelegate &delegate, AppLifecycle &lifecycle,
                                                       const ApplicationTextStyle &textStyle)
    : delegate_(delegate), lifecycle_(lifecycle), textStyle_(textStyle)
{
}

std::int32_t AppDocumentApplicationHost::groupEdit() const
{
    // The palette's live mode, which the palette states restore and record.
    return CLVPanelStates::shared().groupEdit();
}

std::int32_t AppDocumentApplicationHost::gDetailsDrawerEdgePreference() const
{
    return delegate_.fields().gDetailsDrawerEdgePreference;
}

std::int32_t AppDocumentApplicationHost::layersDrawerEdgePreference() const
{
    return delegate_.fields().layersDrawerEdgePreference;
}

std::int32_t AppDocumentApplicationHost::pinGridRefPosition() const
{
    return delegate_.fields().pinGridRefPosition;
}

std::int32_t AppDocumentApplicationHost::cursorMode() const
{
    return delegate_.fields().cursorMode;
}

const CLVProperties *AppDocumentApplicationHost::masterProperties() const
{
    return delegate_.masterProperties();
}

// The address is that of the delegate's own object, so it is never null and the caller must not
// delete it. The time format and display details getters below work the same way.
const CLVNumerate *AppDocumentApplicationHost::defaultNumerate() const
{
    return &delegate_.clvNumerate();
}

const CLVTimeFormat *AppDocumentApplicationHost::defaultTimeFormat() const
{
    return &delegate_.clvTimeFormat();
}

const CLVDisplayDetails *AppDocumentApplicationHost::defaultDisplayDetails() const
{
    return &delegate_.clvDisplayDetails();
}

std::optional<QFont> AppDocumentApplicationHost::appBaseFont() const
{
    return delegate_.appBaseFont();
}

std::optional<PlistDictionary> AppDocumentApplicationHost::defaultTextStyle() const
{
    return textStyle_.form();
}

bool AppDocumentApplicationHost::opaqueCopy() const
{
    return delegate_.fields().opaqueCopy;
}

void AppDocumentApplicationHost::hangDeallocatingDocument(std::shared_ptr<CLVDocument> document,
                                                          DocumentControllerHost *)
{
    // With no view or controller passed, the lifecycle holds one object and lets go of it after a
    // single kHangingReleaseSeconds delay; it would release several one per delay. A null document
    // leaves nothing to hold, and no timer starts.
    lifecycle_.hangDeallocatingDocument(std::move(document), nullptr, nullptr);
}

void AppDocumentApplicationHost::detachPalettesFromDocument(CLVDocument *document)
{
    // Asked for at each call, so a palette host installed after this object was made is still
    // found.
    if (AppPaletteStatesHost *palettes = delegate_.paletteStatesHost())
        palettes->detachPanelsFromDocument(document);
}

std::optional<QString> AppDocumentApplicationHost::textInitialGDetailsTab() const
{
    return delegate_.fields().textInitialGDetailsTab;
}

void AppDocumentApplicationHost::setTextInitialGDetailsTab(const QString &identifier)
{
    // An unset field equals no string, so the first tab chosen is recorded even if its identifier
    // is empty. Choosing the same tab again stops here and writes no state.
    if (delegate_.fields().textInitialGDetailsTab == identifier)
        return;
    delegate_.fields().textInitialGDetailsTab = identifier;
    delegate_.recordAppState(PlistValue::string(identifier), QString::fromLatin1(kTextInitialGDetailsTabKey));
}

std::optional<QString> AppDocumentApplicationHost::lblTextInitialGDetailsTab() const
{
    return delegate_.fields().lblTextInitialGDetailsTab;
}

void AppDocumentApplicationHost::setLblTextInitialGDetailsTab(const QString &identifier)
{
    // Same test as for the text page's tab, but on a separate field and key, so the two pages
    // remember their tabs independently.
    if (delegate_.fields().lblTextInitialGDetailsTab == identifier)
        return;
    delegate_.fields().lblTextInitialGDetailsTab = identifier;
    delegate_.recordAppState(PlistValue::string(identifier), QString::fromLatin1(kLblTextInitialGDetailsTabKey));
}

} // namespace velloran
