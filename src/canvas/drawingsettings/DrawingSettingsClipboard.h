// Copying a drawing's settings and pasting them into another drawing: its page setup, its page
// layout, the scale of its active layer, its grids and guides, and its ruler style. They travel
// through the application's in-memory drawing pasteboard (CanvasClipboardServices), never the
// system clipboard, so they are shared by the windows of one run and go when it ends.
//
// Each kind is stored under its key as the settings object's property list in XML form. A paste
// reads it back as outside input: data that does not parse to a dictionary, or whose values are
// of another kind than the settings class writes, changes nothing; otherwise a fresh object
// loaded from it is installed through the kind's applier, which registers itself with the old
// object as the undo, so undo and redo alternate through it.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace velloran {

class CanvasClipboardServices;
class CanvasContext;
class CLVGridPair;
class CLVPagesSpec;
class CLVPrintInfo;
class CLVRulerStyle;
class CLVScale;

enum class DrawingSettingsKind { PageSetup, PageLayout, Scale, Grids, RulerStyle };

// In the order Paste All takes them.
inline constexpr std::array<DrawingSettingsKind, 5> kDrawingSettingsKinds{
    DrawingSettingsKind::PageSetup, DrawingSettingsKind::PageLayout, DrawingSettingsKind::Scale,
    DrawingSettingsKind::Grids, DrawingSettingsKind::RulerStyle};

// "com.calvorn.copeepaste." and the kind ("pagesetup", "pagelayout", "scale", "grids", "ruler").
[[nodiscard]] QString drawingSettingsKey(DrawingSettingsKind kind);

// Stores the drawing's settings of the kind, replacing what was stored; nothing (the entry as it
// was) without the settings object (a window without a ruler has no ruler style).
void copyDrawingSettings(CanvasContext &context, DrawingSettingsKind kind, CanvasClipboardServices &pasteboard);
// The five kinds in order.
void copyAllDrawingSettings(CanvasContext &context, CanvasClipboardServices &pasteboard);

// Installs the stored settings of the kind and names the step ("Paste Page Setup", "Paste Page
// Layout", "Paste Scale", "Paste Grid", "Paste Ruler Style"); false, with nothing changed and no
// step, when nothing usable is stored or the drawing cannot take it.
bool pasteDrawingSettings(CanvasContext &context, DrawingSettingsKind kind, CanvasClipboardServices &pasteboard);
// Each kind that holds data, in order, named "Paste Drawing" and the pasted kinds' names ("Page
// Setup", "Page Layout", "Scale", "Grid", "Ruler"); a kind whose data is unusable still adds its
// name. False when no kind holds data.
bool pasteAllDrawingSettings(CanvasContext &context, CanvasClipboardServices &pasteboard);
// Removes the five entries.
void clearDrawingPasteboard(CanvasClipboardServices &pasteboard);

// Whether the kind holds usable data that differs from the drawing's own settings.
[[nodiscard]] bool drawingSettingsPasteEnabled(CanvasContext &context, DrawingSettingsKind kind,
                                               const CanvasClipboardServices &pasteboard);
// Whether any of the five kinds holds data.
[[nodiscard]] bool anyDrawingSettingsStored(const CanvasClipboardServices &pasteboard);

// --- the appliers, each also the undo of the one before (DrawingSettingsAppliers.cpp) ---
void pastePrintInfo(CanvasContext &context, const CLVPrintInfo &printInfo);
void pastePagesSpec(CanvasContext &context, const CLVPagesSpec &pagesSpec);
// Into the one layer; with several, into every layer when they share their scale, else into the
// layer the scale palette names or the active one. Graphics keep their coordinates.
void pasteScale(CanvasContext &context, const CLVScale &scale);
void pasteGridPair(CanvasContext &context, const CLVGridPair &gridPair);
void pasteRulerStyle(CanvasContext &context, const CLVRulerStyle &rulerStyle);

} // namespace velloran
