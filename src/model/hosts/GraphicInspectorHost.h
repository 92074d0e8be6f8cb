// The graphic inspector as the model sees it: one shared panel, present only once the
// interface made it, that graphics ask to refresh its record of them. Implemented by
// CLVGInspectorPanel (ui/layers/inspector), which the window program installs.
#pragma once

#include <QString>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVLayer;

// Property names the graphics pass.
inline constexpr char kInspectorPropertyDrawGraphic[] = "gDrawGraphic";
inline constexpr char kInspectorPropertyFirst[] = "GProperty_1";

class GraphicInspectorHost {
public:
    virtual ~GraphicInspectorHost() = default;

    [[nodiscard]] virtual bool sharedPanelVisible() const = 0;
    // Marks the inspector's record of the target's property as out of date.
    virtual void invalidateGRecWithDocument(CLVDocument *document, CLVLayer *layer, CLVGraphic *target,
                                            const QString &property, bool clearSelection) = 0;
    virtual void invalidateGRecWithDocument(CLVDocument *document, CLVLayer *layer, CLVLayer *target,
                                            const QString &property, bool clearSelection) = 0;
};

// The shared inspector; null until the interface installs one (and after it removes it).
// Main thread only.
[[nodiscard]] GraphicInspectorHost *sharedGraphicInspector();
void setSharedGraphicInspector(GraphicInspectorHost *inspector);

// The shared inspector when it is showing, else null.
[[nodiscard]] GraphicInspectorHost *visibleGraphicInspector();

} // namespace velloran
