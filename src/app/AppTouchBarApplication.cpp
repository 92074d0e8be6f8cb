/*
 * Answers the touch bar's questions from the delegate, the bundle and the front window, and keeps
 * a working copy of the cursor settings while toggles are made. The first toggle copies the
 * delegate's settings, and later reads see that copy until a reload drops it. A caller therefore
 * has to take the property list and hand it on before reloading, or the toggles are lost.
 */
#include "AppTouchBarApplication.h"

#include "AppDocumentWindows.h"
#include "application/AppDelegateHosts.h"
#include "application/CLVAppDelegate.h"
#include "platform/Bundle.h"

#include <QWidget>

#include <algorithm>

namespace velloran {

AppTouchBarApplication::AppTouchBarApplication(CLVAppDelegate &delegate, AppDocumentWindows &windows,
                                               std::function<void()> cursorSettingsApplied)
    : delegate_(delegate), windows_(windows), cursorSettingsApplied_(std::move(cursorSettingsApplied))
{
}

bool AppTouchBarApplication::hasImageNamed(const QString &name) const
{
    // The name comes without folder or extension: "zoom" is looked up as icons/zoom of type png,
    // and an empty path means there is none.
    return !Bundle::main().pathForResource(QStringLiteral("icons/") + name, QStringLiteral("png")).isEmpty();
}

bool AppTouchBarApplication::mainWindowIsDrawingInFullScreen() const
{
    const std::vector<QWidget *> windows = windows_.windowsFrontToBack();
    // Only the first window counts; a full-screen window behind it does not, and no windows at all
    // gives false.
    return !windows.empty() && windows.front() && windows.front()->isFullScreen();
}

bool AppTouchBarApplication::clipboardOffersNewFromClipboard() const
{
    const AppClipboardHost *clipboard = delegate_.clipboardHost();
    if (!clipboard)
        return false;
    const QStringList &readable = delegate_.clipboardReadableTypes();
    const QStringList offered = clipboard->clipboardOfferedTypes();
    // One shared type is enough: with "a" and "b" offered and only "b" readable the answer is
    // true. An empty list on either side gives false.
    return std::any_of(offered.begin(), offered.end(), [&readable](const QString &type) { return readable.contains(type); });
}

const CLVCursorSettings &AppTouchBarApplication::shown() const
{
    return edited_ ? *edited_ : delegate_.cursorSettings();
}

CLVCursorSettings &AppTouchBarApplication::edited()
{
    if (!edited_)
        edited_ = delegate_.cursorSettings();
    return *edited_;
}

void AppTouchBarApplication::setCursorReadoutOn(bool on)
{
    edited().readOuts = on;
}

void AppTouchBarApplication::setExtendedCursorKind(int kind)
{
    edited().extendedCursorCursor = kind;
}

PlistDictionary AppTouchBarApplication::cursorSettingsPropertyList() const
{
    return shown().propertyListRepresentation();
}

void AppTouchBarApplication::setCursorSettingsDefaultProperties(const PlistDictionary &properties)
{
    delegate_.setCursorSettingsDefaultProperties(properties);
}

void AppTouchBarApplication::recordApplicationState(const QString &key, const PlistValue &value)
{
    (void)delegate_.recordAppState(value, key);
}

void AppTouchBarApplication::reloadCursorSettings()
{
    delegate_.loadCursorSettings();
    // Dropped before the callback, so that code run by it reads the reloaded settings and not the
    // old copy.
    edited_.reset();
    if (cursorSettingsApplied_)
        cursorSettingsApplied_();
}

} // namespace velloran
