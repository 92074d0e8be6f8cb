// The graphic inspector as the model sees it: the panel that graphics ask to refresh its record
// of them. Implemented by CLVGInspectorPanel (ui/layers/inspector); a drawing reaches it through
// its services (DocumentServices::graphicInspector), which the window program fills.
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

// The inspector of the drawing's services when it is showing, else null (and null without a
// drawing). Main thread only.
[[nodiscard]] GraphicInspectorHost *visibleGraphicInspector(const CLVDocument *document);

} // namespace velloran
