// The delegate's side of the settings sheets: the held cursor settings dictionary and the live
// settings made from it, the held trackpad settings, and the copy-and-paste preference a copy uses.
#include "application/CLVAppDelegate.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVCopyPastePref.h"

namespace velloran {

CLVCopyPastePref CLVAppDelegate::clvCopeePastePrefWithString(bool hasPlainText, bool hasAttributedText) const
{
    return copyPastePref_->withCopiedTexts(hasPlainText, hasAttributedText);
}

const PlistDictionary &CLVAppDelegate::getDefaultCursorSettingsProperties()
{
    std::optional<PlistDictionary> &held = fields_.cursorSettingsDefaultProperties;
    if (!held) {
        const PlistValue stored = appStateObjectForKey(QString::fromLatin1(kCursorSettingsDefaultsKey));
        held = stored.isDictionary() ? stored.toDictionary() : CLVCursorSettings::factoryCursorSettingsProperties();
    }
    return *held;
}

void CLVAppDelegate::loadCursorSettings()
{
    CLVCursorSettings settings;
    settings.loadPropertyListRepresentation(getDefaultCursorSettingsProperties());
    cursorSettings_ = settings;
}

const CLVTrackpadSettings &CLVAppDelegate::getTrackpadSettings()
{
    if (!trackpadSettings_) {
        CLVTrackpadSettings settings;
        const PlistValue stored = appStateObjectForKey(QString::fromLatin1(kTrackpadSettingsKey));
        if (stored.isDictionary())
            settings.loadPropertyListRepresentation(stored.toDictionary());
        trackpadSettings_ = settings;
    }
    return *trackpadSettings_;
}

} // namespace velloran
