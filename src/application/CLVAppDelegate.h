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
#include "application/CLVAPIKeychain.h"
#include "model/properties/CLVCursorSettings.h"
#include "model/properties/CLVTrackpadSettings.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velloran {

class AppClipboardHost;
class AppWindowsHost;
class AppPaletteStatesHost;
class AutomationServerHost;
class CLVCopyPastePref;
class CLVFontMapSet;
class CLVDisplayDetails;
class CLVExport;
class CLVNumerate;
class CLVPanelStates;
class CLVPendingWindowShade;
class CLVProperties;
class CLVTimeFormat;
class CLV_API_Settings;
class GraphicTagPersistence;
class LibraryMenuHost;
class OneShotScheduler;
class UserDefaults;
class FontMapAlertPresenter;
class CLVUserInterfaceTheme;
class AppCurrentUserInterfaceTheme;
class UserInterfaceThemeHost;
struct UserInterfaceStatics;

// What the delegate is handed by the program that makes it.
struct AppDelegateServices {
    // Where the automation settings keep their token. The window program hands the user's
    // keychain; tests hand one in memory.
    CLVAPIKeychain apiKeychain = CLVAPIKeychain();
    // Told when the font map set recorded for the next start has a name that is refused. Filled
    // by the window program (AppErrorAlerts). Null: the Default set is taken without a word.
    FontMapAlertPresenter *fontMapAlerts = nullptr;
};

class CLVAppDelegate {
public:
    // The class set-up: builds the process-wide statics (initApplicationStatics), once.
    static void initialize();

    // Each runs the class set-up first, with the services given. The standard user defaults and
    // real timers:
    explicit CLVAppDelegate(AppDelegateServices services = {});
    // The given user defaults and scheduler, which must outlive the delegate (tests).
    CLVAppDelegate(UserDefaults &defaults, OneShotScheduler &scheduler, AppDelegateServices services = {});
    ~CLVAppDelegate();
    CLVAppDelegate(const CLVAppDelegate &) = delete;
    CLVAppDelegate &operator=(const CLVAppDelegate &) = delete;

    [[nodiscard]] AppDelegateFields &fields() { return fields_; }
    [[nodiscard]] const AppDelegateFields &fields() const { return fields_; }

    // The settings objects for new drawings and exports.
    [[nodiscard]] CLVExport &clvExport() { return *export_; }
    // None after the master properties were removed.
    [[nodiscard]] const CLVProperties *masterProperties() const { return masterProperties_.get(); }
    [[nodiscard]] const CLVNumerate &clvNumerate() const { return *numerate_; }
    // The default becomes a copy of the settings; the caller records its property list.
    void setCLVNumerate(const CLVNumerate &numerate);
    // The display details new drawings copy. The delegate owns its own copy: a closing drawing
    // frees its details, and later edits of a drawing must not change the next drawing's default.
    [[nodiscard]] const CLVDisplayDetails &clvDisplayDetails() const { return *displayDetails_; }
    void setCLVDisplayDetails(const CLVDisplayDetails &details);
    [[nodiscard]] const CLVTimeFormat &clvTimeFormat() const { return *timeFormat_; }
    void setCLVTimeFormat(const CLVTimeFormat &format);
    // The font of the base text style: new numbering texts take it.
    [[nodiscard]] QFont appBaseFont() const;
    [[nodiscard]] CLVCopyPastePref &clvCopyPastePref() { return *copyPastePref_; }
    // The preference a copy of these texts uses (CLVCopyPastePref::withCopiedTexts); the
    // application's own is never changed.
    [[nodiscard]] CLVCopyPastePref clvCopeePastePrefWithString(bool hasPlainText, bool hasAttributedText) const;

    // --- the settings of the settings sheets (CLVAppDelegateSettings.cpp) -----------------------
    // The held cursor settings dictionary; none until asked for.
    [[nodiscard]] const std::optional<PlistDictionary> &cursorSettingsDefaultProperties() const
    {
        return fields_.cursorSettingsDefaultProperties;
    }
    void setCursorSettingsDefaultProperties(std::optional<PlistDictionary> properties)
    {
        fields_.cursorSettingsDefaultProperties = std::move(properties);
    }
    // The held dictionary; the first time, the stored "CursorSettingsDefaults.Calvorn", else the
    // factory settings' (held, not stored).
    [[nodiscard]] const PlistDictionary &getDefaultCursorSettingsProperties();
    // The live settings become new ones loaded from getDefaultCursorSettingsProperties. The object
    // keeps its address, so readers holding it see the new settings at their next draw.
    void loadCursorSettings();
    // The live settings the canvas, tape, text editor and touch bar read.
    [[nodiscard]] const CLVCursorSettings &cursorSettings() const { return cursorSettings_; }
    // The held trackpad settings; the first time, the factory ones with the stored
    // "TrackpadSettings.Calvorn" loaded over them.
    [[nodiscard]] const CLVTrackpadSettings &getTrackpadSettings();
    void setTrackpadSettings(const CLVTrackpadSettings &settings) { trackpadSettings_ = settings; }
    [[nodiscard]] CLVPendingWindowShade &pendingWindowShade() { return *pendingWindowShade_; }
    // Immutable, replaced whole when edited.
    // Read by the automation server's threads too: swapped whole, so a reader sees the old or the
    // new settings, never a mix.
    [[nodiscard]] std::shared_ptr<const CLV_API_Settings> apiSettings() const { return apiSettings_.load(); }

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

    // The master document properties' property list; none without master properties. A
    // dictionary with entries makes new master properties from it, an empty one removes them;
    // the dictionary, or none when empty, is recorded under "MasterDocumentProperties.Calvorn".
    [[nodiscard]] std::optional<PlistDictionary> propertiesDefault() const;
    bool setPropertiesDefault(const PlistDictionary &properties);
    // New automation settings: unless they are the current ones, their dictionary is recorded
    // (the key removed when it has no entries) and they become current; in every case the server
    // is started or stopped as the current settings say.
    bool loadAPISettings(std::shared_ptr<const CLV_API_Settings> settings, AutomationServerHost *server);

    // --- the launch restore and the palette-state recording (CLVAppDelegateState.cpp) ------
    // Launch step: the drag-select mode from the application state; the palette states' values,
    // the graphic-tag counter (0x43578F01 when the stored one is 0), the launch count plus one
    // (saved 0.5 s later) and the count of graphics created.
    void restorePanelStates();
    // Launch step: every setting of the application state this build understands; entries of
    // settings it does not understand stay in the stored dictionary, which every record copies.
    void restoreAppStates();
    // What a foreign drawing's text is read by, read as restoreAppStates reads it and nothing
    // else: the text combining and the font map set (a PDF page taken apart asks them for each
    // page, where the whole restore reads the quick keys, cursors and export options too).
    void restoreTextImportStates();
    static constexpr std::uint32_t kFirstGraphicTag = 0x43578F01;
    static constexpr double kLaunchTagSaveDelaySeconds = 0.5;
    static constexpr double kRecordPanelStatesDelaySeconds = 0.3;

    [[nodiscard]] const PlistArray &referenceGraphics() const { return referenceGraphics_; }
    void setReferenceGraphics(PlistArray graphics) { referenceGraphics_ = std::move(graphics); }

    // The current font map set: the one the restore named, read from its file when first asked
    // for (so that a run that reads no foreign drawing reads no set file); an empty set when it
    // has no file. Main thread.
    [[nodiscard]] std::shared_ptr<CLVFontMapSet> fontMapSet() const;
    void setFontMapSet(std::shared_ptr<CLVFontMapSet> set) { fontMapSet_ = std::move(set); }

    // Sets the text-table separator and records it as decimal text.
    bool setAndUpdateTextTableSeparator(std::int32_t separator);
    // The tool-tip delay for the platform: above 1 s, "NSInitialToolTipDelay" in milliseconds;
    // otherwise that key is removed. Written at once.
    bool postToolTipDelay();
    // The folders, files and recent lists of the open panels, as stored under "OpenPalettesInfo".
    [[nodiscard]] PlistDictionary palettesLayoutDict() const;
    bool recordPersistentOpenDirectories();
    // Records a value (none removes the key) in "PanelStates.Calvorn", starting from a new palette
    // state's dictionary when there is none; written at once.
    bool recordPanelState(const PlistValue &value, const QString &key, QString *error = nullptr);

    // Palette and window changes: unless held off, one recording 0.3 s later, however many
    // changes come before it.
    void recordPanelStates();
    void checkClosingWindow() { recordPanelStates(); }
    [[nodiscard]] bool recordPanelStatesPending() const { return recordPanelStatesPending_; }
    // The recording itself: the stored palette states with the current values over them.
    bool callRecordPanelStates(QString *error = nullptr);

    // --- the user-interface theme (CLVAppDelegateTheme.cpp) ----------------------------------
    // The current theme; when none is set, installs one first (installUserInterfaceTheme).
    [[nodiscard]] std::shared_ptr<const CLVUserInterfaceTheme> appUserInterfaceTheme();
    // The current theme as set; none before the launch installs one.
    [[nodiscard]] const std::shared_ptr<const CLVUserInterfaceTheme> &userInterfaceTheme() const { return userInterfaceTheme_; }
    // Replaces the current theme (none clears it). The caller then sets the statics and
    // refreshes the windows.
    void setUserInterfaceTheme(std::shared_ptr<const CLVUserInterfaceTheme> theme);
    // Nothing when a theme is set; otherwise the stored "UserInterfaceTheme" entry of the
    // application state, read into a new theme, or else the built-in "Tahoe".
    void installUserInterfaceTheme();
    // Copies the outline flag, the handle shape and colour 56 ("Handle Outline") of the current
    // theme, or of "Big Sur" when none is set, into the handle settings below.
    void setUserInterfaceStatics();
    // The handle settings the drawings' handles are drawn with (DocumentServices::interfaceStatics).
    [[nodiscard]] const UserInterfaceStatics &userInterfaceStatics() const;
    // The current theme as the drawing code is handed it: one object for the delegate's life that
    // answers whichever theme is current, so the services made at start-up follow every change.
    // It outlives the delegate (AppCurrentUserInterfaceTheme.h).
    [[nodiscard]] const AppCurrentUserInterfaceTheme &currentUserInterfaceTheme() const;

    // --- graphic tags --------------------------------------------------------------------------
    [[nodiscard]] GraphicTagPersistence &graphicTagPersistence() { return *tagPersistence_; }

    // --- the drawing pasteboard: private data by key ------------------------------------------
    // No key: nothing. No data: the key is removed.
    void drawingPasteboardSetData(std::optional<QByteArray> data, const QString &key);
    [[nodiscard]] std::optional<QByteArray> drawingPasteboardDataForKey(QStringView key) const;

    // --- operations that reach the windows ---------------------------------------------------
    void setClipboardHost(AppClipboardHost *host);
    [[nodiscard]] AppClipboardHost *clipboardHost() const { return clipboardHost_; }
    void setWindowsHost(AppWindowsHost *host);
    // The palettes' windows: captured into every recording, and given the restored states at
    // launch. None: the stored window states are carried unchanged and nothing is applied.
    void setPaletteStatesHost(AppPaletteStatesHost *host) { paletteStatesHost_ = host; }
    [[nodiscard]] AppPaletteStatesHost *paletteStatesHost() const { return paletteStatesHost_; }
    // The library menus, sent the stored application state by every restore. None: no menu
    // library is loaded.
    void setLibraryMenuHost(LibraryMenuHost *host) { libraryMenuHost_ = host; }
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
    bool synchronizeDefaults(const QString &what, QString *error);

    UserDefaults &defaults_;
    std::unique_ptr<OneShotScheduler> ownedScheduler_;
    AppDelegateServices services_;
    OneShotScheduler *scheduler_ = nullptr;
    mutable std::shared_ptr<CLVFontMapSet> fontMapSet_;
    QString fontMapSetName_ = QStringLiteral("Default");
    PlistArray referenceGraphics_;
    bool recordPanelStatesPending_ = false;
    // Delayed calls hold it weakly, so one that fires after the delegate is gone does nothing.
    std::shared_ptr<CLVAppDelegate *> self_;
    AppDelegateFields fields_;
    std::unique_ptr<CLVExport> export_;
    std::unique_ptr<CLVProperties> masterProperties_;
    std::unique_ptr<CLVNumerate> numerate_;
    std::unique_ptr<CLVDisplayDetails> displayDetails_;
    std::unique_ptr<CLVTimeFormat> timeFormat_;
    std::unique_ptr<CLVCopyPastePref> copyPastePref_;
    CLVCursorSettings cursorSettings_;
    std::optional<CLVTrackpadSettings> trackpadSettings_;
    std::unique_ptr<CLVPendingWindowShade> pendingWindowShade_;
    std::atomic<std::shared_ptr<const CLV_API_Settings>> apiSettings_;
    std::unique_ptr<GraphicTagPersistence> tagPersistence_;
    std::optional<PlistDictionary> drawingPasteboard_;
    AppClipboardHost *clipboardHost_ = nullptr;
    AppWindowsHost *windowsHost_ = nullptr;
    AppPaletteStatesHost *paletteStatesHost_ = nullptr;
    LibraryMenuHost *libraryMenuHost_ = nullptr;
    std::optional<QStringList> clipboardReadableTypes_;
    std::shared_ptr<const CLVUserInterfaceTheme> userInterfaceTheme_;
    std::unique_ptr<AppCurrentUserInterfaceTheme> currentUserInterfaceTheme_;
};

} // namespace velloran
