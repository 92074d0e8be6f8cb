// The application-wide settings the delegate holds, with their values on a fresh start. Codes
// are the owning subsystems' numbered enumerations.
//
// Not here: what belongs to windows and menus (timers, menu delegates, the heads-up window, the
// document controller, the spelling accessory, the palette monitor, the automation server),
// which the delegate's side in src/ui/ holds, and the settings objects, which the delegate
// holds itself (CLVAppDelegate.h). The count of graphics created is the model's
// (nGraphicsCreated), which documents advance.
#pragma once

#include "application/usertools/CLVUserTools.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVLib;

inline constexpr std::int32_t kPaletteFormFull = 9798;
inline constexpr std::int32_t kPaletteFormCompact = 9799;

struct AppDelegateFields {
    // Palette states and launch.
    std::int32_t panelStates = 123;
    std::int32_t panelStatesAllowedForVersion = 456;
    bool haveLaunched = false;
    bool launchComplete = false;
    bool launchHoldOff = true;
    std::uint64_t nLaunches = 0;
    bool holdOffRecordPanelStates = false;
    std::uint32_t techPanelConfig = 0;

    // Text and spelling.
    bool checkSpellingAsYouType = false;
    bool checkGrammar = false;
    // Text > Editing > Correct Spelling Automatically.
    bool correctSpellingAutomatically = false;
    // Text > Editing > Smart Quotes, Smart Dashes and Text Replacement.
    bool smartQuotes = false;
    bool smartDashes = false;
    bool textReplacement = false;
    bool showingSubstitutionsPanel = false;
    bool showingSpellingPanel = false;
    bool preferCenteredText = true;
    bool tabsOnScreen = false;
    bool allowTextLink = false;
    bool flowAround = false;
    bool autoCombineText = true;
    bool preferEmbeddedGlyphs = false;
    std::int32_t textTableSeparator = 2;
    std::uint64_t dxfImportStringEncoding = 1;

    // Editing.
    std::int32_t performAtDoubleClick = 312;
    std::int32_t newDrawings = 6;
    std::int32_t positionNewDrawings = 8832;
    std::int32_t moveImage = 6;
    bool opaqueCopy = false;
    bool snapVertices = false;
    bool snapGuidelines = true;
    bool snapDrawing = false;
    bool softSnap = true;
    std::int32_t groupEdit = 821;
    std::int32_t distributeAlongOrient = 2378;
    std::int32_t distributeAlongOrder = 2478;
    std::int32_t cursorMode = 0;
    std::uint64_t toolTipDelay = 0;
    std::int32_t circleAndSquareCreate = std::int32_t(CircleAndSquareCreate::BoxCreate);
    std::int32_t dragSelect = 0;
    bool alternateDragSelect = false;
    std::int32_t svgPixelSize = 0;
    std::int32_t lineReport = 0;
    std::int32_t arcReport = 0;
    std::int32_t pinGridRefPosition = 0;
    std::int64_t windowTabbingMode = 0;
    bool maynotAddGraphicPanelShowing = false;

    // Remembered folders and files of the open and save panels; none until used.
    std::optional<QString> colorListPath;
    std::optional<QString> libButtonsIconPath;
    std::optional<QString> openLibraryDirectory;
    std::optional<QString> openMenuKeysDirectory;
    std::optional<QString> openMenuKeysFile;
    std::optional<QString> openQuickKeysFile;
    std::optional<QString> openBrushesFile;
    std::optional<QString> openPalettesDirectory;
    std::optional<QString> openPalettesFile;
    std::optional<QString> openToolbarsDirectory;
    std::optional<QString> openToolbarsFile;
    std::optional<QString> exportUserToolsDirectory;
    std::optional<QString> exportUserToolsFile;
    std::optional<QString> saveEqKeyboardsDir;
    std::optional<QString> dupArrayFileDir;

    // Recent-file menus.
    std::uint64_t nRecentToolbars = 5;
    QStringList recentToolbars;
    bool freezeToolbarsMenu = false;
    std::uint64_t nRecentPaletteLayouts = 5;
    QStringList recentPaletteLayouts;
    bool freezePaletteLayoutsMenu = false;
    bool freezeRecentFilletsMenu = false;
    std::uint64_t recentFilletMenuLimitCount = 8;
    std::optional<PlistArray> filletHistory;
    // When deleting from a library (which cannot be undone) warns again; none warns now.
    std::optional<QDateTime> nextWarnLibNoUndoDeleteDate;

    // Palettes and drawers.
    std::optional<PlistDictionary> hiddenPalettes;
    bool overlappingOpenPalettes = true;
    std::int32_t tabPanelForm = kPaletteFormFull;
    std::int32_t paragraphPanelForm = kPaletteFormFull;
    std::int32_t stylePanelForm = kPaletteFormFull;
    std::int32_t freeTransformPanelForm = kPaletteFormFull;
    std::int32_t wallsPanelForm = kPaletteFormFull;
    std::int32_t dashesPanelForm = kPaletteFormFull;
    std::int32_t crossOverPanelForm = kPaletteFormFull;
    std::int32_t transferPanelForm = kPaletteFormFull;
    std::int32_t arrowsPanelForm = kPaletteFormFull;
    std::int32_t gradientFillPanelForm = kPaletteFormFull;
    std::int32_t gridRefPanelForm = 0;
    std::int32_t shadowPanelForm = kPaletteFormFull;
    std::optional<PlistArray> controlSetDicts;
    std::optional<PlistArray> panelSlotDicts;
    std::int32_t layersDrawerEdgePreference = 9332;
    std::int32_t gDetailsDrawerEdgePreference = 9332;
    std::optional<PlistArray> toolbarSelectedButtonPairs;
    // The colour list of the toolbar's colour picks: the built-in list.
    QString toolbarColorList = QStringLiteral("Velloran");
    std::optional<PlistDictionary> defaultLibraryConfigDict;
    // Whether the library menu's element items show the element's name and its icon; at least
    // one of them is always on.
    bool showNamesMyMenu = true;
    bool showIconsMyMenu = false;
    // The libraries with entries in the library menu (tool and user libraries), in load order,
    // owned here; the automation interface lists them first.
    std::vector<std::shared_ptr<CLVLib>> libMenus;
    std::optional<QString> lblTextInitialGDetailsTab;
    std::optional<QString> textInitialGDetailsTab;
    std::optional<QString> imageInitialGDetailsTab;

    // Launch files and prepared menus.
    std::optional<QStringList> openOnLaunchFilenames;
    std::optional<QStringList> printOnLaunchFilenames;
    std::optional<PlistDictionary> printOnLaunchSettings;
    bool fontPanelSetupComplete = false;
    bool helpMenuNeedsUpdate = true;
    bool menuIconsAdded = false;
    // The quick keys (application/usertools/QuickKeys.h): one tool per key, in key order; empty
    // for none. The canvas reads them on each key press.
    std::vector<CLVUserTool> quickKeys;

    // Settings dictionaries of later subsystems, none until set.
    std::optional<PlistDictionary> txtBubblesDefaultProperties;
    std::optional<PlistDictionary> cursorSettingsDefaultProperties;
};

} // namespace velloran
