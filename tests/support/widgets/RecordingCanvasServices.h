// What a drawing window's canvas commands ask of the application, as a recording fake a test
// hands to the window (CLVDocumentWindow::setCanvasApplicationServices): the messages shown,
// the commands offered for Edit > Repeat, the flags set and the snap switches remembered; the
// answers it gives (quick keys, text flags, the Distribute Along choices, the trackpad settings,
// the delegate) are members a test sets.
#pragma once

#include "ui/window/CanvasCommands.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace velloran::test {

class RecordingCanvasServices : public CanvasApplicationServices {
public:
    void postHudMessage(const QString &title, const QString &) override { messages.push_back(title); }
    void closeHudMessage() override { ++closes; }
    void offerAbstractFillRepeat() override { ++repeats; }
    void offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName) override
    {
        commandRepeats.push_back({action, enabler, menuName});
    }
    void setPreferCenteredText(bool flag) override { centred.push_back(flag); }
    std::vector<QuickKeyTool> quickKeys() const override { return keys; }
    bool allowTextLink() const override { return allowLink; }
    void setAllowTextLink(bool flag) override
    {
        allowLink = flag;
        recordAllowTextLink(flag);
    }
    void recordAllowTextLink(bool flag) override { recordedAllowLink.push_back(flag); }
    bool flowAround() const override { return flows; }
    void setFlowAround(bool flag) override { flows = flag; }
    int distributeAlongOrder() const override { return order; }
    int distributeAlongOrient() const override { return orient; }
    void rememberSnapSwitch(SnapSwitch which, bool flag) override { snapSwitches.emplace_back(which, flag); }
    CLVTrackpadSettings trackpadSettings() const override { return trackpad; }
    CLVAppDelegate *appDelegate() const override { return delegate; }

    // What the services answer.
    std::vector<QuickKeyTool> keys;
    bool allowLink = false;
    bool flows = false;
    int order = 2478;
    int orient = 2378;
    CLVTrackpadSettings trackpad;
    CLVAppDelegate *delegate = nullptr;

    // What they were told.
    std::vector<QString> messages;
    int closes = 0;
    int repeats = 0;
    // Each offered command: its action, its enabler and its menu title.
    std::vector<std::array<QString, 3>> commandRepeats;
    std::vector<bool> centred;
    std::vector<bool> recordedAllowLink;
    std::vector<std::pair<SnapSwitch, bool>> snapSwitches;
};

} // namespace velloran::test
