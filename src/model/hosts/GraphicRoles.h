// The parts of kinds built above the graphic core that the core and the canvas have to reach: the
// text area, which reflows when a graphic it wraps around changes; the connector, which detaches
// from a graphic that stops offering connection points; the dimension that re-measures the
// graphics it is connected to. Those kinds derive from CLVGraphic and
// from their role here, answer it from roleFor, and the core asks role<R>(), which also answers
// whether a graphic is of that kind.
#pragma once

#include "attributes/Color.h"
#include "model/graphic/GraphicRole.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>

namespace velloran {

class BezierPath;
class CLVAnnotation;
class CLVDimensionAnnotation;
class CLVGraphic;
class CLVTextArea;
class CLVTimeFormat;

// A text area (CLVTextArea and the kinds built on it: centred text, stamps, imported SVG text).
// What menus, palettes and the canvas do to a text area only; what every text-holding graphic
// takes is TextEditingRole, which a text area answers too.
class TextAreaRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextArea;

    // The text area itself, for the operations written against the kind (the automation
    // interface's text forms, link handles, new-area settings); none from a stand-in that is
    // no text area.
    [[nodiscard]] virtual CLVTextArea *textAreaGraphic() = 0;
    [[nodiscard]] virtual const CLVTextArea *textAreaGraphic() const = 0;

    // Lay the text out again before it is next drawn.
    virtual void setNeedsReflow(bool needsReflow) = 0;

    // Replaces the text with plain text in the area's current style.
    virtual void setCLVContentsWithString(const QString &text) = 0;
    // Undoable: the area takes the new box and its text reflows in it.
    virtual void undoSetBoundsTextArea(const Rect &rect) = 0;
    // The shape the text sits in; none for a free text area.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> containingGraphicO() const = 0;
    // The annotation a path takes in place of this text when the shape becomes a path.
    [[nodiscard]] virtual std::unique_ptr<CLVAnnotation> annotationEquivalent() = 0;
    // Which stretch or turn knob of the text the point is on (the knob's index), or -1.
    [[nodiscard]] virtual Index doubleClickClearStretchWithHitPoint(Point point) = 0;

    // Whether the tab stops strip is drawn over the area while its text is edited.
    [[nodiscard]] virtual bool tabsOnScreen() const = 0;
    // The strip itself, drawn in the text's own unturned frame; the text's turn maps it on.
    virtual void drawTabs() = 0;
    [[nodiscard]] virtual AffineTransform textRotationTransform() const = 0;
    // How far in from the box's left and right edges the lines stand, in the document: the
    // lines' padding, stretched with the text. The first glyph of a line that fills the box
    // begins that far in.
    [[nodiscard]] virtual double linesInsetAcross() const = 0;
    // Whether the text flows on from or into another area.
    [[nodiscard]] virtual bool isLinkedText() const = 0;

    // The size of the text's first font; none for empty text.
    [[nodiscard]] virtual std::optional<double> firstFontPointSize() const = 0;
    // One step heavier or lighter in its font family, for the whole text or the selection.
    virtual void changeTextWeightHeavier(bool heavier) = 0;
    // Back to unstretched (both ways or one) and unturned text.
    virtual void clearStretchText() = 0;
    virtual void acrossClearStretchText() = 0;
    virtual void downClearStretchText() = 0;
    virtual void clearRotationText() = 0;

    // The text's colours, none taking the colour away, each one undo step.
    virtual void changeTextColorWithUndo(const std::optional<Color> &color) = 0;
    virtual void changeTextBackgroundColorWithUndo(const std::optional<Color> &color) = 0;
    virtual void changeTextStrokeColorWithUndo(const std::optional<Color> &color) = 0;
    virtual void changeUnderlineColorWithUndo(const std::optional<Color> &color) = 0;
    virtual void changeStrikeThruColorWithUndo(const std::optional<Color> &color) = 0;
    // The touch bar's text colour, in the colour space the picker gave.
    virtual void touchBarSetTextColorObject(const Color &color, bool withUndo) = 0;

protected:
    ~TextAreaRole() = default;
};

// The text area a graphic is, through its role; none for none and for any other graphic.
template <class Graphic>
[[nodiscard]] auto textAreaGraphicOf(Graphic *graphic) -> decltype(graphic->template role<TextAreaRole>()->textAreaGraphic())
{
    auto *role = graphic ? graphic->template role<TextAreaRole>() : nullptr;
    return role ? role->textAreaGraphic() : nullptr;
}

struct ConnectionTargetEnds;

class ConnectorRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Connector;

    // Detaches the connector's ends that are attached to the graphic.
    virtual void disconnectFromGraphic(CLVGraphic &graphic) = 0;
    // The connector's connection target as it writes itself.
    [[nodiscard]] virtual PlistDictionary connectionTargetPropertyListRepresentation() const = 0;
    // Whether an end may lose its graphic without the connector being removed.
    [[nodiscard]] virtual bool allowToDangle() const = 0;
    // After a knob drag: an orthogonal connector makes its segments horizontal and vertical
    // again; other connectors have nothing to straighten.
    virtual void checkOrthogonal() = 0;
    // The ends replaced as one undoable step (the details drawer's edits): each attached end's
    // index kept among its graphic's connection points, two ends on one point parted, and with
    // `resnap` each attached end on the point nearest where it stands. The ends as they are now
    // come from ConnectionTargetRole.
    virtual void setConnectionTargetEndsWithUndo(const ConnectionTargetEnds &ends, bool resnap) = 0;

protected:
    ~ConnectorRole() = default;
};

// A dimension that measures the graphics it is connected to, and so changes on screen whenever
// one of them changes: the canvas repaints it with them.
class AutoDimensionRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("AutoDimension");

    // A report dimension's longest standoff: 0.9 of the distance between its first two points,
    // less its standoff knob's allowance; 0 for the other dimensions.
    [[nodiscard]] virtual double maxStandoffReportDimension() const { return 0; }
    // The dimension annotation the graphic measures with; none while it has none.
    [[nodiscard]] virtual CLVDimensionAnnotation *dimension() { return nullptr; }

protected:
    virtual ~AutoDimensionRole() = default;
};

// What of the drawing a stamp writes; Nothing for a stamp that keeps a text of its own.
enum class StampedFact : std::uint8_t { Nothing, FilePath, PageNumber, CreationDate, ChangeDate, SaveDate };

// A stamp: a text that the program writes from the drawing (its file, its pages, its dates). The
// document has the stamps showing what changed reload their text. Implemented by the text
// library's stamps (src/text/stamps).
class LoadedTextRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::LoadedText;

    [[nodiscard]] virtual StampedFact stampedFact() const = 0;

    // Sets the text to the current value and sizes the area to it; nothing when unchanged.
    virtual void loadText() = 0;

protected:
    ~LoadedTextRole() = default;
};

// A date and time stamp: a text that writes a date in its time format. The time format sheet
// gives stamps a new format and has them rebuild their text.
class TimeStampRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TimeStamp;
    // The stamp's own format; none when it uses its document's or the application's.
    [[nodiscard]] virtual const CLVTimeFormat *ownTimeFormat() const = 0;
    // Keeps a copy of the format as the stamp's own.
    virtual void loadTimeFormat(const CLVTimeFormat &format) = 0;
    // Rebuilds the text from the stamp's date and the format in use.
    virtual void loadText() = 0;

protected:
    ~TimeStampRole() = default;
};

// A wall, whose Vertical and Horizontal gradients follow the wall rather than the axes: its
// thickness, and its left and right side lines. Taken by the wall graphics; no graphic takes it
// before walls exist.
class GradientWallRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("GradientWall");

    [[nodiscard]] virtual double gradientHeight() const = 0;
    // Fills the two empty paths with the wall's left and right side lines.
    virtual void constructGradientPaths(BezierPath &left, BezierPath &right) const = 0;

protected:
    ~GradientWallRole() = default;
};

} // namespace velloran
