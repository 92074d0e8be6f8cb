// The class of a graphic as the program knows it at run time: its stored name, its parent class
// and the ways to make one. Graphics are written with their class name under "Class" and read
// back through one registry from that name to the class, so that only graphic classes can be
// made by name. Every graphic class defines one CLVGraphicClass, as a function-local static of
// its staticGraphicClass() (so that its superclass link is made after the parent's), and answers
// it from graphicClass(); a class that forgot would be copied and stored as its parent.
#pragma once

#include "model/hosts/CursorKind.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace velloran {

class CLVAffineTrans;
class CLVGraphic;
struct DocumentServices;

// What a kind is, where a class rather than a graphic is asked (the class a conversion makes) or
// where code below the kind asks and no role of the graphic carries the answer. Set on the class
// that is it, `.kindFacts = kindFacts(KindFact::GuideLine)`, and held by its subclasses.
enum class KindFact : std::uint32_t {
    // Stands across the whole canvas on the guides layer: its bounds follow the view, and its
    // lines snap wherever they lie.
    GuideLine = 1u << 0,
    // The connector that carries a text's overflow from one text area to the next.
    TextLink = 1u << 1,
    // A picture: a conversion to the class draws the graphic into one.
    Picture = 1u << 2,
    // Attaches its ends to the graphics it connects.
    AttachedEnds = 1u << 3,
    // Runs in steps across and down only.
    OrthogonalSteps = 1u << 4,
    // Its path is curves as it stands: made a plain Bezier path, it keeps them.
    CurvedOutline = 1u << 5,
    // Its outline is a closed polygon built from its own numbers: made a polygon, it keeps it.
    PolygonOutline = 1u << 6,
    // The plain path of free points (not a kind built on it): what other kinds become as a path,
    // and the path whose arrows a group hands out as graphics of their own.
    FreePath = 1u << 7,
    // The straight line of two points.
    StraightLine = 1u << 8,
    // The frame and the label that make a group an icon set's specifier: exactly a rectangle and
    // a text area.
    IconSetFrame = 1u << 9,
    IconSetLabel = 1u << 10,
};

[[nodiscard]] constexpr std::uint32_t kindFacts(KindFact fact)
{
    return std::uint32_t(fact);
}

struct CLVGraphicClass {
    // The stored class name, exactly as documents write it ("CLVRectangle").
    const char *name = nullptr;
    const CLVGraphicClass *superclass = nullptr;
    // A new graphic of the class with every default of a new graphic.
    std::shared_ptr<CLVGraphic> (*make)() = nullptr;
    // The English key of the kind's name in menus.
    const char *menuNameKey = "Graphic";
    // A new graphic with default settings filling the rectangle; null where the kind has none.
    std::shared_ptr<CLVGraphic> (*makeDefault)(const Rect &bounds) = nullptr;
    // The conversion constructor: a new graphic of the class taking over the source's
    // attributes and bounds; null where the kind cannot be made from another graphic.
    std::shared_ptr<CLVGraphic> (*makeWithGraphic)(const CLVGraphic &source) = nullptr;
    // A transformed copy of a graphic; null where the kind cannot be built this way.
    std::shared_ptr<CLVGraphic> (*makeWithGraphicTransform)(const CLVGraphic &source, const CLVAffineTrans &transform,
                                                            std::uint32_t transformProperties) = nullptr;
    // Creation with Option held shows a cursor of its own.
    bool hasOptionModifierCreationCursor = false;
    // The cursor shown while the class is the creation tool, for the modifier keys held; null
    // where the class shows its parent's.
    CursorKind (*creationCursor)(const DocumentServices &services, std::uint64_t modifierFlags) = nullptr;
    // A mouse-down and drag on the canvas creates one (its own drag or a create session works);
    // tool palettes enable a creation tool only for such a class.
    bool createsByDragging = false;
    // How many path elements a stored dictionary of the kind makes the reader build from counts
    // it holds (a polygon's sides): charged to the read's budget before the graphic is loaded
    // (DrawingReadBudget.h). Null for kinds that build only what the file spells out.
    std::uint64_t (*storedPathElements)(const PlistDictionary &propertyList) = nullptr;
    // The details drawer's page for the kind, by the page's identifier ("Rect", "Star"); none
    // where the roles the kind answers choose its page. With detailsPageForSubclasses the kind's
    // subclasses that name no page of their own take it too; otherwise only the kind itself does.
    const char *detailsPage = nullptr;
    bool detailsPageForSubclasses = false;
    // A plain path, nothing but the outline the pen draws (the Bezier, continuous and quadratic
    // paths): Convert to Curves chops it into curves and the context menu's node commands edit
    // it. The kinds built on them (shapes, lines, freehand strokes) say no for themselves.
    bool plainPath = false;
    // Whether the attribute bar shows the line's controls for a graphic of exactly the kind,
    // beside the kinds that answer the line's role: always (a free wall), or while its outline is
    // a single segment (a plain path of one segment draws as a line).
    enum class LineControls : std::uint8_t { Never, Always, OneSegment };
    LineControls lineControls = LineControls::Never;
    // What the automation interface calls the kind and the kinds built on it that name none of
    // their own ("image", "text"); none where the token made from the class name serves.
    const char *automationType = nullptr;
    // The automation interface edits a graphic of exactly the kind as a free path, point by
    // point; the kinds built on it (rectangles, walls) keep their own shapes.
    bool automationEditsPath = false;
    // A graphic of exactly the kind left empty is taken out of the drawing when it is deselected
    // (the plain text area; stamps, bubbles and the other text kinds stay).
    bool discardedWhenLeftEmpty = false;
    // A connector of the kind hangs on one end by design (a report dimension's leader on what it
    // measures): grouping keeps it with that end alone attached. The kinds built on it take it too.
    bool hangsByOneEnd = false;
    // The KindFact bits the class itself declares (see above).
    std::uint32_t kindFacts = 0;

    // The class itself or one of its descendants.
    [[nodiscard]] bool isKindOf(const CLVGraphicClass &other) const;
    [[nodiscard]] bool isKindOfClassNamed(std::string_view className) const;
    [[nodiscard]] QString className() const { return QString::fromLatin1(name); }
    // The details page the kind names, else the nearest ancestor's that its subclasses take; null.
    [[nodiscard]] const char *namedDetailsPage() const;
    // The class or one of its ancestors declares the fact; declaresKindFact only the class itself.
    [[nodiscard]] bool hasKindFact(KindFact fact) const;
    [[nodiscard]] bool declaresKindFact(KindFact fact) const { return (kindFacts & std::uint32_t(fact)) != 0; }

    // The localised kind name.
    [[nodiscard]] QString typeNameForMenu() const;
    // The creation cursor of the class: its own, or the nearest ancestor's.
    [[nodiscard]] CursorKind creationCursorWithModifierFlags(const DocumentServices &services,
                                                             std::uint64_t modifierFlags) const;
    // Each answers null where the kind has no such constructor.
    [[nodiscard]] std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds) const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> initWithGraphic(const CLVGraphic &source) const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> initWithGraphic(const CLVGraphic &source, const CLVAffineTrans &transform,
                                                              std::uint32_t transformProperties) const;
};

// A class made by its family's helper, naming the details page it shows.
[[nodiscard]] inline CLVGraphicClass withDetailsPage(CLVGraphicClass graphicClass, const char *page, bool forSubclasses = false)
{
    graphicClass.detailsPage = page;
    graphicClass.detailsPageForSubclasses = forSubclasses;
    return graphicClass;
}

// The `make` of a kind whose default constructor makes a new graphic of it:
// .make = makeGraphicOfKind<CLVRectangle>.
template <class Kind>
std::shared_ptr<CLVGraphic> makeGraphicOfKind()
{
    return std::make_shared<Kind>();
}

// Class names of kinds that the graphic core refers to by class; their classes are made by the
// subsystems above it.
inline constexpr char kCLVGraphicClassName[] = "CLVGraphic";
inline constexpr char kCLVImageClassName[] = "CLVImage";
inline constexpr char kCLVBezierClassName[] = "CLVBezier";
inline constexpr char kCLVTextLinkPathClassName[] = "CLVTextLinkPath";

// Adds a class to the registry under its name (a later registration of the same name replaces
// the earlier one). Called at start-up, before any document loads. CLVGraphic and the core's
// groups (model/graphic/GroupGraphicClasses.h) are always registered, before anything else; the
// kinds above the core are registered by the libraries that define them (registerModelKinds,
// model/kinds/ModelKinds.h, and registerTextGraphicClasses).
void registerGraphicClass(const CLVGraphicClass &graphicClass);
// The same, with the older names that drawings stored the kind under: those read as the kind,
// and the kind is written under its own name.
void registerGraphicClass(const CLVGraphicClass &graphicClass, std::span<const char *const> olderClassNames);
// The registered class of that exact name (its own or an older one), or null. Safe from the
// loading threads.
[[nodiscard]] const CLVGraphicClass *graphicClassNamed(QStringView name);
// The names of every registered class, in name order (not the older names).
[[nodiscard]] std::vector<QString> registeredGraphicClassNames();

} // namespace velloran
