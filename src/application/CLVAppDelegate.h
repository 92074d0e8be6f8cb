// The application delegate's headless side: the owner of the application-wide settings used for
// new drawings, the application state kept in the user defaults, the persistence of the
// graphic-tag counter and a small private pasteboard. One per process, made by the program's
// start-up or by the command line, on the main thread; it lives until the process ends.
//
// Making it resets the graphic-tag counter and the count of graphics created to 0 (the launch
// restores them from the palette states) and restores a few settings from the application
// state. The windows it reaches (New from Clipboard, the undo panel, the about window) are
// interfaces that src/ui/ sets; without them those operations do nothing.
#pragma once

#include "application/AppDelegateFields.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velloran {

class AppClipboardHost;
class AppWindowsHost;
class CLVCopyPastePref;
class CLVDisplayDetails;
class CLVExport;
class CLVNumerate;
class CLVPendingWindowShade;
class CLVProperties;
class CLVTimeFormat;
class CLV_API_Settings;
class GraphicTagPersistence;
class OneShotScheduler;
class UserDefaults;

class CLVAppDelegate {
public:
    // The class set-up: builds the process-wide statics (initApplicationStatics), once.
    static void initialize();

    // Each runs the class set-up first. The standard user defaults and real timers:
    CLVAppDelegate();
    // The given user defaults and scheduler, which must outlive the delegate (tests).
    CLVAppDelegate(UserDefaults &defaults, OneShotScheduler &scheduler);
    ~CLVAppDelegate();
    CLVAppDelegate(const CLVAppDelegate &) = delete;
    CLVAppDelegate &operator=(const CLVAppDelegate &) = delete;

    [[nodiscard]] AppDelegateFields &fields() { return fields_; }
    [[nodiscard]] const AppDelegateFields &fields() const { return fields_; }

    // The settings objects for new drawings and exports.
    [[nodiscard]] CLVExport &clvExport() { return *export_; }
    [[nodiscard]] CLVProperties &masterProperties() { return *masterProperties_; }
    [[nodiscard]] CLVNumerate &clvNumerate() { return *numerate_; }
    [[nodiscard]] CLVDisplayDetails &clvDisplayDetails() { return *displayDetails_; }
    [[nodiscard]] CLVTimeFormat &clvTimeFormat() { return *timeFormat_; }
    [[nodiscard]] CLVCopyPastePref &clvCopyPastePref() { return *copyPastePref_; }
    [[nodiscard]] CLVPendingWindowShade &pendingWindowShade() { return *pendingWindowShade_; }
    // Immutable, replaced whole when edited.
    [[nodiscard]] std::shared_ptr<const CLV_API_Settings> apiSettings() const { return apiSettings_; }

    // --- the application state: the dictionary "ApplicationStates.Calvorn" ------------------
    // The entry of the stored dictionary, or of the registered factory one before anything was
    // stored; none when absent.
    [[nodiscard]] PlistValue appStateObjectForKey(QStringView key) const;
    // Copies the dictionary as read (factory entries included), sets the value (none removes
    // the key), stores it and writes the user defaults at once. A failed write answers false
    // with the message in *error and in the log; the value stays set for the next write.
    bool recordAppState(const PlistValue &value, const QString &key, QString *error = nullptr);
    // Display details, automation settings, master properties and the details drawer's first
    // tabs, from the application state.
    void restoreAppStatesAtInit();

    // --- graphic tags --------------------------------------------------------------------------
    [[nodiscard]] GraphicTagPersistence &graphicTagPersistence() { return *tagPersistence_; }

    // --- the drawing pasteboard: private data by key ------------------------------------------
    // No key: nothing. No data: the key is removed.
    void drawingPasteboardSetData(std::optional<QByteArray> data, const QString &key);
    [[nodiscard]] std::optional<QByteArray> drawingPasteboardDataForKey(QStringView key) const;

    // --- operations that reach the windows ---------------------------------------------------
    void setClipboardHost(AppClipboardHost *host);
    void setWindowsHost(AppWindowsHost *host);
    // The clipboard types New from Clipboard accepts, as MIME format names, built on the first
    // request with a clipboard host and kept: the canvas's layer, copy and JSON copy types, file
    // URLs, the Bezier-path drag type, the copy-and-paste preferences' paste types, the image
    // types the image reader takes, rich text, the application's text types, URLs. Empty
    // without a clipboard host.
    [[nodiscard]] const QStringList &clipboardReadableTypes();
    // A new drawing from the clipboard when it offers one of those types; otherwise nothing.
    void clvNewFromClipboard();
    // Closes the undo panel when it shows, else shows it.
    void clvUndoManager();

private:
    void setUp(OneShotScheduler &scheduler);

    UserDefaults &defaults_;
    std::unique_ptr<OneShotScheduler> ownedScheduler_;
    AppDelegateFields fields_;
    std::unique_ptr<CLVExport> export_;
    std::unique_ptr<CLVProperties> masterProperties_;
    std::unique_ptr<CLVNumerate> numerate_;
    std::unique_ptr<CLVDisplayDetails> displayDetails_;
    std::unique_ptr<CLVTimeFormat> timeFormat_;
    std::unique_ptr<CLVCopyPastePref> copyPastePref_;
    std::unique_ptr<CLVPendingWindowShade> pendingWindowShade_;
    std::shared_ptr<const CLV_API_Settings> apiSettings_;
    std::unique_ptr<GraphicTagPersistence> tagPersistence_;
    std::optional<PlistDictionary> drawingPasteboard_;
    AppClipboardHost *clipboardHost_ = nullptr;
    AppWindowsHost *windowsHost_ = nullptr;
    std::optional<QStringList> clipboardReadableTypes_;
};

} // namespace velloran
