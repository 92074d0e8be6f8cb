/*
 * Answers the canvas's requests to the application by passing them to the delegate, the HUD
 * utilities and the Repeat command. Getters read the delegate's fields directly, while setters
 * change the field and then record the same value as a state under a key, so the two stay in step.
 * The object holds references to the delegate and utilities, which must outlive it. Installing
 * hands it to the document windows, and the returned pointer's deleter takes it away again.
 */
#include "AppCanvasServices.h"

#include "AppDocumentWindows.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "ui/menus/repeat/AbstractFillRepeat.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/windows/AppWindowUtilities.h"

namespace velloran {

namespace {

constexpr char kPreferCenteredTextKey[] = "PreferCenteredText";

} // namespace

AppCanvasServices::AppCanvasServices(CLVAppDelegate &delegate, AppWindowUtilities &utilities, RepeatCommand *repeat,
                                     const MainMenu *menu)
    : delegate_(delegate), utilities_(utilities), repeat_(repeat), menu_(menu), clipboard_(delegate, menu)
{
}

void AppCanvasServices::postHudMessage(const QString &title, const QString &text)
{
    // A message without a title keeps the one shown.
    utilities_.postHudMessage(text, title.isEmpty() ? std::nullopt : std::optional<QString>(title));
}

void AppCanvasServices::closeHudMessage()
{
    utilities_.closeHudMessage();
}

void AppCanvasServices::offerAbstractFillRepeat()
{
    // Needs both the command and the menu, else nothing is offered. The namespace is spelled out
    // because this method's own name hides the free function.
    if (repeat_ && menu_)
        velloran::offerAbstractFillRepeat(*repeat_, *menu_);
}

void AppCanvasServices::offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName)
{
    // No target: Repeat sends the command to the canvas of the drawing in front when chosen.
    if (repeat_)
        repeat_->logRepeatWithTarget(nullptr, action, enabler, menuName);
}

void AppCanvasServices::setPreferCenteredText(bool flag)
{
    // The flag is kept as the text "YES" or "NO" in the panel state, whereas flow around and text
    // linking go to the application state; a reader must look in the matching store.
    delegate_.fields().preferCenteredText = flag;
    (void)delegate_.recordPanelState(PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")),
                                     QString::fromLatin1(kPreferCenteredTextKey));
}

bool AppCanvasServices::flowAround() const
{
    return delegate_.fields().flowAround;
}

void AppCanvasServices::setFlowAround(bool flag)
{
    delegate_.fields().flowAround = flag;
    (void)delegate_.recordAppState(PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")),
                                   QString::fromLatin1(kAppFlowAroundKey));
}

bool AppCanvasServices::allowTextLink() const
{
    return delegate_.fields().allowTextLink;
}

void AppCanvasServices::setAllowTextLink(bool flag)
{
    delegate_.fields().allowTextLink = flag;
    recordAllowTextLink(flag);
}

// Records the state without touching the field, so calling it alone leaves allowTextLink()
// unchanged; setAllowTextLink does both.
void AppCanvasServices::recordAllowTextLink(bool flag)
{
    (void)delegate_.recordAppState(PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")),
                                   QString::fromLatin1(kAppAllowTextLinkKey));
}

const CLVCopyPastePref *AppCanvasServices::copyPastePreferences() const
{
    // The address of the delegate's own preferences: never null, and not the caller's to delete.
    return &delegate_.clvCopyPastePref();
}

CLVTrackpadSettings AppCanvasServices::trackpadSettings() const
{
    return delegate_.getTrackpadSettings();
}

void AppCanvasServices::rememberSnapSwitch(SnapSwitch which, bool flag)
{
    AppDelegateFields &fields = delegate_.fields();
    // There is no default, so a new SnapSwitch value needs its own case here; without one its
    // state would be recorded below but no field would change.
    switch (which) {
    case SnapSwitch::Drawing: fields.snapDrawing = flag; break;
    case SnapSwitch::Guidelines: fields.snapGuidelines = flag; break;
    case SnapSwitch::Vertices: fields.snapVertices = flag; break;
    case SnapSwitch::Soft: fields.softSnap = flag; break;
    }
    (void)delegate_.recordPanelState(PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")),
                                     QString::fromLatin1(snapSwitchStateKey(which)));
}

int AppCanvasServices::distributeAlongOrder() const
{
    return delegate_.fields().distributeAlongOrder;
}

int AppCanvasServices::distributeAlongOrient() const
{
    return delegate_.fields().distributeAlongOrient;
}

std::vector<QuickKeyTool> AppCanvasServices::quickKeys() const
{
    // The result is a list of its own in the order of the user's tools, so later changes to the
    // fields do not reach it. A tool with a key and only an action is kept, while one with key 0
    // is dropped whatever else it has.
    std::vector<QuickKeyTool> tools;
    for (const CLVUserTool &userTool : delegate_.fields().quickKeys) {
        // A tool without a key or without a class and an action binds nothing.
        if (userTool.quickKey() == 0
            || (userTool.classStringUserTool().isEmpty() && userTool.actionUserTool().isEmpty()))
            continue;
        tools.push_back({userTool.quickKey(), userTool.classStringUserTool(), userTool.actionUserTool()});
    }
    return tools;
}

std::shared_ptr<AppCanvasServices> installCanvasServices(AppDocumentWindows &windows, CLVAppDelegate &delegate,
                                                        AppWindowUtilities &utilities, RepeatCommand *repeat,
                                                        const MainMenu *menu)
{
    auto *services = new AppCanvasServices(delegate, utilities, repeat, menu);
    windows.setCanvasApplicationServices(services);
    // The deleter clears the windows' pointer before deleting, so they are not left with a
    // dangling one. It holds the windows by reference, so the last copy of this pointer must go
    // before they do.
    return std::shared_ptr<AppCanvasServices>(services, [&windows](AppCanvasServices *gone) {
        windows.setCanvasApplicationServices(nullptr);
        delete gone;
    });
}

} // namespace velloran
