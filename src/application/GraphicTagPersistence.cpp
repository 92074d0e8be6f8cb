/*
 * Listens to the graphic tag counter and gathers its changes into delayed saves in the user
 * defaults. A change raises the pending flag and schedules one callback; the callback merges the
 * current counts into the stored palette states, writes them out and lowers the flag.
 */
#include "application/GraphicTagPersistence.h"

#include "application/AppDelegateHosts.h"
#include "application/ApplicationStateKeys.h"
#include "application/OneShotScheduler.h"
#include "model/document/CLVPanelStates.h"
#include "model/graphic/GraphicTag.h"
#include "platform/UserDefaults.h"

#include <QLoggingCategory>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcGraphicTagSave, "velloran.application.tags")

} // namespace

GraphicTagPersistence::GraphicTagPersistence(UserDefaults &defaults, OneShotScheduler &scheduler,
                                             std::function<std::uint64_t()> launchCount)
    : defaults_(defaults), scheduler_(scheduler), launchCount_(std::move(launchCount)),
      self_(std::make_shared<GraphicTagPersistence *>(this))
{
    setGraphicTagCounterObserver([this] { scheduleSave(); });
}

// The observer captures a bare this, so it must be removed before the object goes away.
GraphicTagPersistence::~GraphicTagPersistence()
{
    setGraphicTagCounterObserver({});
}

void GraphicTagPersistence::scheduleSave(double delaySeconds)
{
    // A pending save keeps its time: a request for a shorter delay does not bring it forward.
    if (savePending_)
        return;
    savePending_ = true;
    scheduler_.callAfter(delaySeconds, [weak = std::weak_ptr<GraphicTagPersistence *>(self_)] {
        if (const auto self = weak.lock())
            (*self)->updatePersistentTag();
    });
}

bool GraphicTagPersistence::updatePersistentTag(QString *error)
{
    const QString panelStatesKey = QString::fromLatin1(kPanelStatesKey);
    const PlistValue &stored = defaults_.value(panelStatesKey);
    // Starts from the stored dictionary so that the other palette entries survive; only the three
    // keys below are replaced.
    PlistDictionary panelStates;
    if (stored.isDictionary())
        panelStates = stored.toDictionary();
    else
        panelStates = CLVPanelStates().propertyListRepresentation();

    const auto decimal = [](auto number) { return PlistValue::string(QString::number(number)); };
    panelStates.insert(QString::fromLatin1(kNLaunchesKey), decimal(launchCount_ ? launchCount_() : 0));
    panelStates.insert(QString::fromLatin1(kNGraphicsCreatedKey), decimal(nGraphicsCreated()));
    panelStates.insert(QString::fromLatin1(kNextGraphicIDKey), decimal(graphicTagCounter()));
    defaults_.setValue(panelStatesKey, panelStates);

    QString message;
    const bool written = defaults_.synchronize(&message);
    if (!written)
        qCWarning(lcGraphicTagSave, "The graphic tag counter was not saved: %s", qUtf8Printable(message));
    if (error && !written)
        *error = message;
    // Cleared after a failed write too, so that the next change of the counter can schedule
    // another attempt.
    savePending_ = false;
    if (windowsHost_ && windowsHost_->aboutWindowVisible())
        windowsHost_->loadAboutInfo();
    return written;
}

} // namespace velloran
