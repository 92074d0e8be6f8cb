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
inline constexpr char kLayersDrawerEdgePreferenceKey[] = "LayersDrawerEdgePreference.Calvorn";
inline constexpr char kGraphicDetailsDrawerEdgePreferenceKey[] = "GraphicDetailsDrawerEdgePreference.Calvorn";
inline constexpr char kDefaultNumerateKey[] = "DefaultNumerate.Calvorn";
inline constexpr char kDefaultDisplayGraphicDetailsKey[] = "DefaultDisplayGraphicDetails.Calvorn";
inline constexpr char kDefaultTimeFormatKey[] = "DefaultTimeFormat.Calvorn";
inline constexpr char kDefaultCopyPastePrefKey[] = "DefaultCopyPastePref.Calvorn";
inline constexpr char kApiSettingsKey[] = "API_Settings.Calvorn";
inline constexpr char kMasterDocumentPropertiesKey[] = "MasterDocumentProperties.Calvorn";
inline constexpr char kLblTextInitialGDetailsTabKey[] = "LblTextInitialGDetailsTab";
inline constexpr char kTextInitialGDetailsTabKey[] = "TextInitialGDetailsTab";
inline constexpr char kImageInitialGDetailsTabKey[] = "ImageInitialGDetailsTab2";
inline constexpr char kSVGPixelSizeKey[] = "SVGPixelSize";

// Entries of "PanelStates.Calvorn" that the graphic-tag save writes, as decimal text.
inline constexpr char kNLaunchesKey[] = "NLaunches";
inline constexpr char kNGraphicsCreatedKey[] = "NGraphicsCreated";
inline constexpr char kNextGraphicIDKey[] = "NextGraphicID";

} // namespace velloran
