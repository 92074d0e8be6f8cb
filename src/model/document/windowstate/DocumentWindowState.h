// How a drawing's window looked, as the window-state dictionary stores it under
// "CLVWindowState": frame, zoom and centre, the drawers and their edges, the layer selection,
// the cursor mode and the outline drawing. Every entry is optional, both ways: a reader takes
// what is there, and a writer writes only what the state holds.
//
// The two frame texts are kept as the texts they are ("WindowLocation" the saved-frame text,
// "WindowFrame" a rectangle text), so that a file read and written again holds them unchanged.
// An entry of a known key whose value does not read (a number where text belongs, a name of no
// mode) is kept among the other entries, and written back as it was.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

enum class LayerSelectMode : std::int32_t;

inline constexpr char kWindowLocationKey[] = "WindowLocation";
inline constexpr char kWindowFrameKey[] = "WindowFrame";
inline constexpr char kWindowFrameSetKey[] = "WindowFrameSet";
inline constexpr char kDocumentFileNameKey[] = "DocumentFileName";
inline constexpr char kDocCenterKey[] = "DocCenter";
inline constexpr char kZoomPercentKey[] = "ZoomPercent";
inline constexpr char kGraphicDetailsOpenKey[] = "GraphicDetailsOpen";
inline constexpr char kGraphicDetailsEdgeKey[] = "GraphicDetailsEdge";
inline constexpr char kLayerOpenKey[] = "LayerOpen";
inline constexpr char kLayerDrawerEdgeKey[] = "LayerDrawerEdge";
inline constexpr char kLayerActiveAboveKey[] = "LayerActiveAbove";
inline constexpr char kCursorModeKey[] = "CursorMode";
inline constexpr char kOutlineDrawingKey[] = "OutlineDrawing";
inline constexpr char kOutlineLinewidthFractionKey[] = "OutlineLinewidthFraction";
inline constexpr char kWindowLayersDrawerEdgePreferenceKey[] = "LayersDrawerEdgePreference";
inline constexpr char kWindowGDetailsDrawerEdgePreferenceKey[] = "GDetailsLayersDrawerEdgePreference";
inline constexpr char kDrawersOnMainViewKey[] = "DrawersOnMainView";
inline constexpr char kGraphicSpecifierKey[] = "GraphicSpecifier";

// A stored zoom is taken only strictly between these.
inline constexpr double kStoredZoomMinimumExclusive = 0;
inline constexpr double kStoredZoomMaximumExclusive = 48000;
// The outline fraction is written only when it differs from 1 by more than this.
inline constexpr double kOutlineFractionWriteThreshold = 0.1;

struct DocumentWindowState {
    std::optional<QString> windowLocation;
    std::optional<QString> windowFrame;
    // Set by the readers of foreign formats: the window opens where new drawings open.
    std::optional<PlistValue> windowFrameSet;
    std::optional<QString> documentFileName;
    std::optional<Point> docCenter;
    std::optional<double> zoomPercent;
    std::optional<bool> graphicDetailsOpen;
    std::optional<std::int64_t> graphicDetailsEdge;
    std::optional<bool> layerOpen;
    std::optional<std::int64_t> layerDrawerEdge;
    std::optional<LayerSelectMode> layerSelect;
    std::optional<bool> layerActiveAbove;
    std::optional<std::int32_t> cursorMode;
    std::optional<bool> outlineDrawing;
    std::optional<double> outlineLinewidthFraction;
    std::optional<std::int32_t> layersDrawerEdgePreference;
    std::optional<std::int32_t> gDetailsDrawerEdgePreference;
    std::optional<bool> drawersOnMainView;
    std::optional<std::int32_t> graphicSpecifier;
    // Entries this state does not read, kept as they were.
    PlistDictionary otherEntries;

    [[nodiscard]] static DocumentWindowState fromDictionary(const PlistDictionary &dictionary);
    // The edges only with their open drawers, the fraction only past the threshold, numbers at
    // the default precision, the zoom as "%f".
    [[nodiscard]] PlistDictionary toDictionary() const;

    // The "WindowFrame" rectangle; none without one.
    [[nodiscard]] std::optional<Rect> windowFrameRect() const;
    // The zoom and the centre the window may take: a zoom strictly between 0 and 48000, a
    // centre with both coordinates non-zero.
    [[nodiscard]] std::optional<double> usableZoomPercent() const;
    [[nodiscard]] std::optional<Point> usableDocCenter() const;

    friend bool operator==(const DocumentWindowState &, const DocumentWindowState &) = default;
};

// The zoom text of the window state: "%f".
[[nodiscard]] QString windowStateZoomText(double percent);

} // namespace velloran
