/*
 * Writes a drawing as indented text: a line for the document, then each layer followed by its
 * graphics, with group members beneath their group. Words starting with "!" mark links that
 * disagree with the place where the object was found: a graphic's layer or stored index, or a
 * layer's document. All helpers append to one string, and the caller of dumpGraphicLine() ends the
 * line.
 */
#include "model/document/DocumentDump.h"

#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

QLatin1String yesNoForDump(bool flag)
{
    return flag ? QLatin1String("YES") : QLatin1String("NO");
}

QLatin1String layerStateForDump(LayerState state)
{
    switch (state) {
    case LayerState::On:
        return QLatin1String("On");
    case LayerState::Off:
        return QLatin1String("Off");
    case LayerState::Active:
        return QLatin1String("Active");
    }
    // Reached only by a value outside the enumerators above.
    return QLatin1String("?");
}

// Groups nest without limit in a file; the dump stops listing members this deep.
constexpr int kDumpMemberDepthLimit = 64;

// Leaves the line open, so that dumpLayerGraphics() can add its marks before the newline. The
// indent is two spaces for each level plus two: a top-level graphic (depth 0) gets 2, a member of
// a top-level group (depth 1) gets 4.
void dumpGraphicLine(QString *text, const CLVGraphic &graphic, std::size_t position, int depth)
{
    *text += QString(2 * (depth + 1), u' ');
    *text += QStringLiteral("%1 %2 tag=%3 index=%4").arg(position).arg(graphic.graphicType(), graphic.graphicTagString())
                 .arg(graphic.graphicLayerIndex() == kNotFound ? QStringLiteral("none")
                                                               : QString::number(graphic.graphicLayerIndex()));
    if (graphic.graphicUUID())
        *text += QStringLiteral(" uuid=") + *graphic.graphicUUID();
}

// Members are listed under their group, one level deeper; their layer index is not checked,
// since only top-level graphics stand in a layer's list.
void dumpGroupMembers(QString *text, const CLVGraphic &graphic, int depth)
{
    // asGroup() is given a non-const pointer, hence the cast; the result is held as const again.
    // Null means the graphic is no group, which ends the recursion.
    const CLVGroup *group = CLVGroup::asGroup(const_cast<CLVGraphic *>(&graphic));
    if (!group)
        return;
    // Depth starts at 1 for the members of a top-level group, so members are listed at depths 1 to
    // 63. A group whose members would stand at depth 64 gets a "..." line instead, even when it is
    // empty.
    if (depth >= kDumpMemberDepthLimit) {
        *text += QString(2 * (depth + 1), u' ') + QLatin1String("...\n");
        return;
    }
    const auto &members = group->groupArray();
    for (std::size_t i = 0; i < members.size(); ++i) {
        dumpGraphicLine(text, *members[i], i, depth);
        *text += u'\n';
        dumpGroupMembers(text, *members[i], depth + 1);
    }
}

void dumpLayerGraphics(QString *text, const CLVLayer &layer)
{
    const auto &graphics = layer.graphics();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const CLVGraphic &graphic = *graphics[i];
        dumpGraphicLine(text, graphic, i, 0);
        if (graphic.graphicLayer() != &layer)
            *text += QLatin1String(" !layer");
        // A graphic at position 3 that stores index 2 prints "index=2" and then "!index"; one that
        // stores kNotFound prints "index=none" and is marked too.
        if (graphic.graphicLayerIndex() != Index(i))
            *text += QLatin1String(" !index");
        *text += u'\n';
        dumpGroupMembers(text, graphic, 1);
    }
}

} // namespace

// A drawing without layers gives the first line alone. The tag and uuid of a layer appear only
// when it has them, and the active layer is recognised by its address, not its name.
QString documentDump(const CLVDocument &document)
{
    QString text = QStringLiteral("document select=%1 showActiveAbove=%2 phase=%3 layers=%4\n")
                       .arg(std::int32_t(document.layerSelect()))
                       .arg(yesNoForDump(document.layerShowActiveAbove()))
                       .arg(document.docLoadPhase())
                       .arg(document.layers().size());
    for (std::size_t i = 0; i < document.layers().size(); ++i) {
        const CLVLayer &layer = *document.layers()[i];
        text += QStringLiteral("layer %1 \"%2\" %3 loaded=%4 lock=%5 hideDimensions=%6 graphics=%7")
                    .arg(i)
                    .arg(layer.layerName(), layerStateForDump(layer.layerState()), yesNoForDump(layer.layerLoaded()),
                         yesNoForDump(layer.layerLock()), yesNoForDump(layer.hideDimensions()))
                    .arg(layer.graphics().size());
        if (!layer.layerTagString().isEmpty())
            text += QStringLiteral(" tag=") + layer.layerTagString();
        if (layer.layerUUID())
            text += QStringLiteral(" uuid=") + *layer.layerUUID();
        if (&layer == document.activeLayer())
            text += QLatin1String(" (active)");
        if (layer.layerDocument() != &document)
            text += QLatin1String(" !document");
        text += u'\n';
        dumpLayerGraphics(&text, layer);
    }
    return text;
}

} // namespace velloran
