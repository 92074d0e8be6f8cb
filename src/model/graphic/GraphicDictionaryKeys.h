// The keys of the graphic dictionary that every graphic writes. They are part of the document
// format: "GradinetFill" is the only gradient key files have ever held, and "ImbededScale" and
// "Locked" are older keys that are read and never written.
#pragma once

namespace velloran {

inline constexpr char kGraphicClassKey[] = "Class";
inline constexpr char kGraphicBoundsKey[] = "Bounds";
inline constexpr char kGraphicIDKey[] = "GraphicID";
inline constexpr char kGraphicUUIDKey[] = "uuid";
inline constexpr char kNameGraphicKey[] = "NameGraphic";
inline constexpr char kMarkCenterKey[] = "MarkCenter";
inline constexpr char kCloakVerticesKey[] = "CloakVertices";
inline constexpr char kCloakGuidelinesKey[] = "CloakGuidelines";
inline constexpr char kGridRefKey[] = "GridRef";
inline constexpr char kCLVTransferKey[] = "CLVTransfer";
inline constexpr char kGraphicTransformKey[] = "GraphicTransform";
inline constexpr char kHoldGraphicTransformKey[] = "HoldGraphicTransform";
inline constexpr char kEmbeddedScaleKey[] = "EmbeddedScale";
inline constexpr char kImbededScaleKey[] = "ImbededScale";
inline constexpr char kCLVLockInfoKey[] = "CLVLockInfo";
inline constexpr char kLockedKey[] = "Locked";
inline constexpr char kGraphicStyleKey[] = "GraphicStyle";
inline constexpr char kGraphicPatternKey[] = "GraphicPattern";
inline constexpr char kGraphicHatchKey[] = "GraphicHatch";
inline constexpr char kGradinetFillKey[] = "GradinetFill";
inline constexpr char kGraphicShadowKey[] = "GraphicShadow";
inline constexpr char kFontConversionInfoKey[] = "FontConversionInfo";
// Inside a "GradinetFill" dictionary of drawings of the fifth format version.
inline constexpr char kGradientStoreIndexKey[] = "GradientStoreIndex";

// The value of the flag keys.
inline constexpr char kGraphicFlagYes[] = "YES";

} // namespace velloran
