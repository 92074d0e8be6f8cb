// The user-defaults keys of the application-wide state, each written once here.
#pragma once

namespace velloran {

// The one dictionary of application-wide settings; its factory values are registered, never
// stored.
inline constexpr char kApplicationStatesKey[] = "ApplicationStates.Calvorn";
// The palette states, which also carry the graphic-tag counter and the launch statistics.
inline constexpr char kPanelStatesKey[] = "PanelStates.Calvorn";

// Entries of "ApplicationStates.Calvorn".
inline constexpr char kExportParametersKey[] = "ExportParameters.Calvorn";
inline constexpr char kCheckSpellingWhileTypingKey[] = "CheckSpellingWhileTyping.Calvorn";
inline constexpr char kAutoCombineTextKey[] = "AutoCombineText.Calvorn";
inline constexpr char kCheckGrammarKey[] = "CheckGrammar.Calvorn";
// Off until the user turns it on; no factory value, so older settings files read as off.
inline constexpr char kCorrectSpellingAutomaticallyKey[] = "CorrectSpellingAutomatically";
inline constexpr char kSmartQuotesKey[] = "SmartQuotes";
inline constexpr char kSmartDashesKey[] = "SmartDashes";
inline constexpr char kTextReplacementKey[] = "TextReplacement";
inline constexpr char kLayersDrawerEdgePreferenceKey[] = "LayersDrawerEdgePreference.Calvorn";
inline constexpr char kGraphicDetailsDrawerEdgePreferenceKey[] = "GraphicDetailsDrawerEdgePreference.Calvorn";
inline constexpr char kDefaultNumerateKey[] = "DefaultNumerate.Calvorn";
inline constexpr char kTrackpadSettingsKey[] = "TrackpadSettings.Calvorn";
inline constexpr char kDefaultDisplayGraphicDetailsKey[] = "DefaultDisplayGraphicDetails.Calvorn";
inline constexpr char kDefaultTimeFormatKey[] = "DefaultTimeFormat.Calvorn";
inline constexpr char kDefaultCopyPastePrefKey[] = "DefaultCopyPastePref.Calvorn";
inline constexpr char kCursorSettingsDefaultsKey[] = "CursorSettingsDefaults.Calvorn";
inline constexpr char kApiSettingsKey[] = "API_Settings.Calvorn";
inline constexpr char kMasterDocumentPropertiesKey[] = "MasterDocumentProperties.Calvorn";
inline constexpr char kLblTextInitialGDetailsTabKey[] = "LblTextInitialGDetailsTab";
inline constexpr char kTextInitialGDetailsTabKey[] = "TextInitialGDetailsTab";
inline constexpr char kImageInitialGDetailsTabKey[] = "ImageInitialGDetailsTab2";
inline constexpr char kSVGPixelSizeKey[] = "SVGPixelSize";
inline constexpr char kArcReportKey[] = "ArcReport";
inline constexpr char kLineReportKey[] = "LineReport";
inline constexpr char kWindowTabbingModeKey[] = "CLVWindowTabbingMode";
inline constexpr char kAppPinPositionKey[] = "PinPosition";
inline constexpr char kAppFontMapSetNameKey[] = "FontMapSetName";
inline constexpr char kPreferEmbeddedGlyphsKey[] = "PreferEmbeddedGlyphs";
inline constexpr char kCircleAndSquareCreateKey[] = "CircleAndSquareCreate";
inline constexpr char kTextTableSeparatorKey[] = "TextTableSeparator";
inline constexpr char kDistributeAlongOrderKey[] = "DistributeAlongOrder";
inline constexpr char kDistributeAlongOrientKey[] = "DistributeAlongOrient";
inline constexpr char kToolbarColorListKey[] = "ToolbarColorList.Calvorn";
inline constexpr char kFilletRadiiKey[] = "FilletRadii";
inline constexpr char kFreezeRecentFilletsMenuKey[] = "FreezeRecentFilletsMenu";
inline constexpr char kRecentFilletMenuLimitCountKey[] = "RecentFilletMenuLimitCount";
inline constexpr char kNextWarnLibNoUndoDeleteDateKey[] = "NextWarnLibNoUndoDeleteDate";
inline constexpr char kAppTabsOnScreenKey[] = "AppTabsOnScreen";
inline constexpr char kAppAllowTextLinkKey[] = "AppAllowTextLink";
inline constexpr char kAppFlowAroundKey[] = "AppFlowAround";
inline constexpr char kToolTipDelayKey[] = "ToolTipDelay";
inline constexpr char kOpenPalettesInfoKey[] = "OpenPalettesInfo";
inline constexpr char kDragSelectKey[] = "DragSelect";
// The drawings of File > Open Recent, most recent first, as absolute paths.
inline constexpr char kRecentDocumentsKey[] = "RecentDocuments";

// Entries of "OpenPalettesInfo".
inline constexpr char kDefaultLibraryConfigKey[] = "DefaultLibraryConfig";
inline constexpr char kOpenLibraryDirectoryKey[] = "OpenLibraryDirectory";
inline constexpr char kOpenMenuKeysDirectoryKey[] = "OpenMenuKeysDirectory";
inline constexpr char kOpenMenuKeysFileKey[] = "OpenMenuKeysFile";
inline constexpr char kOpenBrushesFileKey[] = "OpenBrushesFile";
// The quick keys: a dictionary whose "UserTools" holds the user-tool dictionaries.
inline constexpr char kQuickKeysKey[] = "QuickKeys";
inline constexpr char kQuickKeysUserToolsKey[] = "UserTools";
inline constexpr char kOpenQuickKeysFileKey[] = "OpenQuickKeysFile";
inline constexpr char kOpenPalettesDirectoryKey[] = "OpenPalettesDirectory";
inline constexpr char kOpenPalettesFileKey[] = "OpenPalettesFile";
inline constexpr char kExportUserToolsDirectoryKey[] = "ExportUserToolsDirectory";
inline constexpr char kExportUserToolsFileKey[] = "ExportUserToolsFile";
inline constexpr char kNRecentPaletteLayoutsKey[] = "NRecentPaletteLayouts";
inline constexpr char kRecentPaletteLayoutsKey[] = "RecentPaletteLayouts";
inline constexpr char kFreezePaletteLayoutsMenuKey[] = "FreezePaletteLayoutsMenu";
inline constexpr char kOpenToolbarsDirectoryKey[] = "OpenToolbarsDirectory";
inline constexpr char kOpenToolbarsFileKey[] = "OpenToolbarsFile";
inline constexpr char kDupArrayDirKey[] = "DupArrayDir";
inline constexpr char kNRecentToolbarsKey[] = "NRecentToolbars";
inline constexpr char kRecentToolbarsKey[] = "RecentToolbars";
inline constexpr char kFreezeToolbarsMenuKey[] = "FreezeToolbarsMenu";
// The text encoding DXF reads start from: the unlocalised name of a string encoding, none for
// ASCII (set by the DXF import analysis sheet).
inline constexpr char kDXFImportTextEncodingKey[] = "DXFImportTextEncoding";

// Top-level user-defaults keys beside the application state.
inline constexpr char kInitialToolTipDelayKey[] = "NSInitialToolTipDelay";

// Entries of "PanelStates.Calvorn" that the graphic-tag save writes, as decimal text.
inline constexpr char kNLaunchesKey[] = "NLaunches";
inline constexpr char kNGraphicsCreatedKey[] = "NGraphicsCreated";
inline constexpr char kNextGraphicIDKey[] = "NextGraphicID";

} // namespace velloran
