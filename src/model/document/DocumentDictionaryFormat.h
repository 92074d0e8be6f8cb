// The document dictionary: the one property-list dictionary that every native drawing file holds,
// whatever its form (XML, binary, JSON). The document builds it from its layers and settings and
// reads its settings back from it (CLVDocument, "document dictionary" concern); this header holds
// its keys and stored records. What the document asks of its window and of the version-string
// graphic meanwhile is in model/hosts/DocumentDictionaryHost.h.
#pragma once

#include "foundation/DocumentDictionaryKeys.h"
#include "model/hosts/DocumentDictionaryHost.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVSharedData;
class SharedPdfDataWriting;

// --- top-level keys ---------------------------------------------------------------------------
// The version stamps are in FileTypeWriting.h, the layer configurations key in
// model/document/CLVLayersConfiguration.h; the layers list and the store's key in
// foundation/DocumentDictionaryKeys.h.
inline constexpr char kSkeletonLayersListKey[] = "CLVSkeletonLayersList";
inline constexpr char kSharedDataKey[] = "SharedData";
inline constexpr char kDocMasterLayerNameKey[] = "CLVDocMasterLayerName";
inline constexpr char kIndependentLayersKey[] = "IndependentLayers";
inline constexpr char kPagesSpecKey[] = "CLVPagesSpec";
inline constexpr char kPrintInfoKey[] = "CLVPrintInfo";
inline constexpr char kPropertiesKey[] = "CLVProperties";
inline constexpr char kGridsKey[] = "CLVGrids";
inline constexpr char kTabletKey[] = "CLVTablet";
inline constexpr char kDisplayGraphicDetailsKey[] = "CLVDisplayGraphicDetails";
inline constexpr char kNumerateKey[] = "CLVNumerate";
inline constexpr char kTimeFormatKey[] = "CLVTimeFormat";
inline constexpr char kDocTextStyleKey[] = "DocTextStyle";
inline constexpr char kDocFontScopeKey[] = "DocFontScope";
inline constexpr char kExportDocKey[] = "CLVExportDoc";
inline constexpr char kDocumentRulerKey[] = "CLVDocumentRuler";
inline constexpr char kDupArrayValuesKey[] = "DupArrayValues";
inline constexpr char kToolbarSelectedButtonPairsKey[] = "CLVToolbarSelectedButtonPairs";
inline constexpr char kDocumentUUIDKey[] = "uuid";
inline constexpr char kDocumentTagKey[] = "CLVDocumentTag";
inline constexpr char kPinPositionKey[] = "PinPosition";
inline constexpr char kArrayVersionStringsKey[] = "ArrayVersionStrings";
inline constexpr char kIgnoredSpellingWordsKey[] = "CLVIgnoredSpellingWords";
inline constexpr char kHideExtensionKey[] = "CLVHideExtension";
inline constexpr char kNumberColorsKey[] = "NumberColorsToListInContextMenu";
inline constexpr char kNumberPairColorsKey[] = "NumberPairColorsToListInContextMenu";
inline constexpr char kCreateTimeStampKey[] = "CLVCreateTimeStamp";
inline constexpr char kChangeTimeStampKey[] = "CLVChangeTimeStamp";
inline constexpr char kSaveTimeStampKey[] = "CLVSaveTimeStamp";
inline constexpr char kWindowStateKey[] = "CLVWindowState";
// Inside the window state: the two entries that the document's own reader takes.
inline constexpr char kWindowStateLayerSelectKey[] = "LayerSelect";
inline constexpr char kWindowStateLayerActiveAboveKey[] = "LayerActiveAbove";

// A Quick Look picture of this many bytes or fewer is not stored.
inline constexpr qsizetype kQuicklookDataMaxIgnoredLength = 50;

// The settings objects of a drawing that belong to other parts of the program (the grids, tablet,
// display details and text style) are held by the document in their stored form until those
// parts take them over; these are their keys. The properties, numbering and time format are the
// document's own objects (model/properties/).
[[nodiscard]] const std::vector<const char *> &documentStoredSettingsKeys();

// The stored form of one shared-data record ("SharedData", "SharedDataTag", "Subscribers", each
// when present) and the record read from it.
[[nodiscard]] PlistDictionary sharedDataPropertyList(const CLVSharedData &sharedData);
// The records of the files several pages show, as the drawing's "SharedData" holds them.
[[nodiscard]] PlistArray sharedPdfDataRecords(const SharedPdfDataWriting &writing);
[[nodiscard]] std::shared_ptr<CLVSharedData> sharedDataFromPropertyList(const PlistDictionary &propertyList);

// Font scopes of the default text style: 0 "App", 1 "Drawing", 2 "Layer".
[[nodiscard]] QString fontScopeStoredName(std::int32_t scope);
[[nodiscard]] std::int32_t fontScopeFromStoredName(const QString &name);

} // namespace velloran
