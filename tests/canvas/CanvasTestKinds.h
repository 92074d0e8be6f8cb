// Small doubles behind the interfaces the canvas calls: a rectangle graphic that fills its
// bounds, a text area (and a stamp, a subclass) that a shape can contain, a tool palette that
// holds a chosen tool, and a spy on the viewport's paint regions.
#pragma once

#include "support/TextAreaRoleDouble.h"
#include "canvas/context/CanvasToolPalette.h"
#include "model/graphic/CLVGraphic.h"
#include "model/guides/GuideLineRole.h"
#include "model/path/CLVBezier.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GroupMemberRoles.h"
#include "support/RoleAnswers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

namespace velloran::test {

// Gives canvas tests graphic kinds that carry real class records, so code that looks a kind up by
// its record or asks it for a role gets an answer without the full model behind it. Each kind
// pairs a static record, linked to its parent's through superclass, with a virtual graphicClass()
// that returns that record. A roleFor() override adds the kind's own roles and hands on the base
// class's answer. Tests build a kind at chosen bounds with makeCanvasGraphic() and read the public
// fields of the text area, the palette and the paint spy to see what the canvas did.
class CanvasTestRect : public CLVGraphic, public CrossOverRole {
public:
    // The base class's answer is worked out first, as an argument, so roles that CLVGraphic
    // answers itself stay reachable beside the one named here.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<CrossOverRole>(this, role, CLVGraphic::roleFor(role)); }
    static const CLVGraphicClass &staticGraphicClass()
    {
        // Built on the first call and kept for the whole run, so its address is stable; derived
        // records store that address as their superclass.
        static const CLVGraphicClass graphicClass{.name = "CanvasTestRect",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CanvasTestRect>,
                                                  .menuNameKey = "Rectangle"};
        return graphicClass;
    }
    // Virtual, so a caller holding a plain CLVGraphic gets the record of the real kind. A derived
    // kind that left this out would report its parent's record.
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // The rectangle has the cross over role but says no to both of its questions, so it never
    // counts as an active one.
    bool activeCrossOver() const override { return false; }
    bool crossOverHasActiveBounds() const override { return false; }
};

// A kind derived from the rectangle, which "select all" with the rectangle tool leaves alone.
class CanvasTestSquare : public CanvasTestRect {
public:
    // Hides the rectangle's function of the same name rather than overriding it, so the kind named
    // before the :: decides which record is returned.
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CanvasTestSquare",
                                                  .superclass = &CanvasTestRect::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CanvasTestSquare>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// A dimension that re-measures the graphics it is connected to.
class CanvasTestDimension : public CanvasTestRect, public AutoDimensionRole {
public:
    // Falls back to CanvasTestRect and not to CLVGraphic, so a dimension still answers the
    // rectangle's cross over role as well as its own.
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<AutoDimensionRole>(this, role, CanvasTestRect::roleFor(role)); }
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CanvasTestDimension",
                                                  .superclass = &CanvasTestRect::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CanvasTestDimension>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// A guide line as the canvas asks for one: by its role (moves leave it standing) and, for the
// document's own layer bookkeeping, by the guide-line fact of its class.
class CanvasTestGuideLine : public CLVGraphic, public GuideLineRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<GuideLineRole>(this, role, CLVGraphic::roleFor(role)); }
    // The position is dropped: a test guide line stays where its bounds put it, whatever the
    // caller sets.
    void setPosition(double) override {}
    GuideDirection guideDirection() const override { return GuideDirection::Free; }
    static const CLVGraphicClass &staticGraphicClass()
    {
        // Carries the model's own guide line class name and the matching fact, so checks by name
        // and checks by fact agree on this kind.
        static const CLVGraphicClass graphicClass{.name = kCLVGuideLineClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CanvasTestGuideLine>,
                                                  .kindFacts = kindFacts(KindFact::GuideLine)};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// A path (it answers the path's role): a trim and extend candidate, bounded by the rectangle it
// is given rather than by its outline.
class CanvasTestPath : public CLVBezier {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CanvasTestPath",
                                                  .superclass = &CLVBezier::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CanvasTestPath>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // The three overrides step over CLVBezier and call CLVGraphic directly. Without them the
    // bounds would be CLVBezier's to work out, and a path made by makeCanvasGraphic(), which is
    // given a rectangle and no outline, could not be placed by that rectangle.
    Rect generateHiddenBounds() override { return CLVGraphic::generateHiddenBounds(); }
    Rect generateVisibleBounds() override { return CLVGraphic::generateVisibleBounds(); }
    Rect generateSelectedBounds() override { return CLVGraphic::generateSelectedBounds(); }
};

// Stands in for a text area by answering three roles at once. Containment and contents are kept in
// plain fields that a test can set or read directly, the reflow and connector calls do nothing,
// and the two ways of stopping an edit are counted apart.
class CanvasTestTextArea : public CLVGraphic,
                           public test::TextAreaRoleDouble,
                           public TextContainmentRole,
                           public TextContentRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<TextAreaRole, TextContainmentRole, TextContentRole>(this, role, CLVGraphic::roleFor(role)); }
    static const CLVGraphicClass &staticGraphicClass()
    {
        // Uses the name "CLVTextArea" rather than a test name, and marks the kind as one to be
        // discarded when it is left empty.
        static const CLVGraphicClass graphicClass{.name = "CLVTextArea",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CanvasTestTextArea>,
                                                  .discardedWhenLeftEmpty = true};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    void setNeedsReflow(bool) override {}
    // Null when no container was set and also once the container has been destroyed, so callers
    // have to check the result.
    std::shared_ptr<CLVGraphic> containingGraphic() const override { return container.lock(); }
    QString containingGraphicTagString() const override { return containerTagString; }
    // Kept as a weak pointer, so the text does not keep its shape alive, and a shape that owns its
    // text forms no cycle with it. The tag string is stored separately and is not touched here.
    void setContainingGraphicO(const std::shared_ptr<CLVGraphic> &graphic) override { container = graphic; }
    void setContainingGraphicTagString(const QString &tagString) override { containerTagString = tagString; }
    void purgeReflow() override {}
    // Counts the UTF-16 units of the contents field: "Old" gives 3, and a character outside the
    // basic plane counts as 2.
    Index clvContentsLength() const override { return contents.size(); }
    CLVGraphic *preLinkTextConnector() const override { return nullptr; }
    CLVGraphic *postLinkTextConnector() const override { return nullptr; }
    void removeTextLinkedConnectors() override {}
    void endEditingInView(GraphicViewHost *) override { ++editsEnded; }
    void killEditingInView(GraphicViewHost *) override { ++editsKilled; }

    std::weak_ptr<CLVGraphic> container;
    QString containerTagString;
    QString contents;
    // Ending and killing an edit have separate counters, so a test can tell which of the two the
    // canvas asked for.
    int editsEnded = 0;
    int editsKilled = 0;
};

// A text area under another record: roles, fields and counters are inherited, and only the class
// name "CLVStamp" and the superclass link differ in what it states.
class CanvasTestStamp : public CanvasTestTextArea {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVStamp",
                                                  .superclass = &CanvasTestTextArea::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<CanvasTestStamp>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// Kind needs a default constructor. The graphic belongs to the caller and is not yet in a
// document.
template <class Kind>
std::shared_ptr<Kind> makeCanvasGraphic(const Rect &bounds)
{
    auto graphic = std::make_shared<Kind>();
    graphic->setHiddenBounds(bounds);
    // Comes after the new bounds are set, so that bounds worked out later start from them.
    graphic->invalidateBounds();
    return graphic;
}

// Lets a test play the user's choice of tool: it points chosen at a kind's static record, or
// leaves it null for no tool.
class CanvasTestToolPalette : public CanvasToolPalette {
public:
    const CLVGraphicClass *currentGraphicClass() const override { return chosen; }
    void clearAllToolSelections() override
    {
        chosen = nullptr;
        // Counts calls, not changes, so clearing a palette that has no tool chosen still adds one.
        ++clears;
    }

    const CLVGraphicClass *chosen = nullptr;
    int clears = 0;
};

// Records the region of every paint event of a widget (the canvas viewport).
class PaintRegionSpy : public QObject {
public:
    explicit PaintRegionSpy(QWidget *widget) : widget_(widget) { widget->installEventFilter(this); }

    // Returns false for all events, so the widget still paints as usual. The type is checked
    // before the cast, and the region is copied because the event does not outlive its delivery.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
    // Delivers the pending repaints and answers the union of what they painted.
    QRegion flush()
    {
        // Drops the regions of earlier paints, so the result covers only what is painted during
        // this call.
        regions.clear();
        // Paint events reach eventFilter() while this runs, which is why the regions are added up
        // only afterwards. Other pending events are delivered too.
        QCoreApplication::processEvents();
        QRegion all;
        for (const QRegion &region : regions)
            all += region;
        // An empty region means that nothing was painted.
        return all;
    }

    std::vector<QRegion> regions;

private:
    // Not owned; after the constructor it is only compared with the watched object.
    QWidget *widget_;
};

} // namespace velloran::test
