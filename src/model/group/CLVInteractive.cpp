// The interactive group family: the abstract base with the rules they share (fixed modes,
// conversions, flip swaps, the grid-reference rule) and the four classes that differ only in
// their constants.
#include "model/hosts/DocumentServices.h"
#include "model/group/CLVInteractive.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/roles/FreeTransformGroupRole.h"

namespace velloran {

namespace {

// The frozen group's border is this share of the half-handle width.
constexpr double kFreezeBorderShare = 0.5;

// A null reference counts as the default. Pointer identity is tried next, and targetMatches()
// last, so that a separate object with a matching target counts too. The null test has to stay
// first because the last operand dereferences gridRef.
bool isSharedDefaultGridRef(const std::shared_ptr<const CLVGridRef> &gridRef)
{
    const std::shared_ptr<const CLVGridRef> &shared = CLVGridRef::sharedDefaultDefault();
    return !gridRef || gridRef == shared || shared->targetMatches(*gridRef);
}

QString localizedKey(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

} // namespace

// --- CLVInteractive --------------------------------------------------------------------------------

const CLVGraphicClass &CLVInteractive::staticGraphicClass()
{
    // A function-local static is built on the first call, which first builds the superclass
    // descriptor it points to. No order of initialisation between source files matters, and the
    // address stays valid for the descriptors of derived classes.
    static const CLVGraphicClass graphicClass{
        .name = kCLVInteractiveClassName,
        .superclass = &CLVGroup::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVInteractive>,
        .menuNameKey = "Interactive",
    };
    return graphicClass;
}

const CLVInteractive *CLVInteractive::asInteractive(const CLVGraphic *graphic)
{
    // The cast below rests on the class descriptor alone, with no runtime type check. A derived
    // class must therefore override graphicClass() and chain its descriptor up to this one, and a
    // descriptor that names this class must belong to an object of it.
    if (!graphic || !graphic->graphicClass().isKindOf(staticGraphicClass()))
        return nullptr;
    return static_cast<const CLVInteractive *>(graphic);
}

const CLVGraphicClass &CLVInteractive::graphicClass() const
{
    return staticGraphicClass();
}

QString CLVInteractive::graphicDetailsName() const
{
    // graphicClass() is virtual, so a derived class that doesn't override this method still gets
    // its own menu name.
    return graphicClass().typeNameForMenu();
}

GraphicsColor CLVInteractive::themeHandleColor(Index themeIndex) const
{
    const DocumentControllerHost *controller = graphicController();
    // Without a controller the colour is the one for a main window.
    return documentServices().theme.color(themeIndex, controller ? controller->windowIsMain() : true);
}

GraphicsColor CLVInteractive::graphicHandleColor() const
{
    return themeHandleColor(kThemeInteractiveIndicatorColor);
}

bool CLVInteractive::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    // The empty test guards front(), which is undefined on an empty list.
    return !groupArray().empty() && groupArray().front()->acceptsConvertToClass(graphicClass);
}

bool CLVInteractive::acceptsCombine() const
{
    return !groupArray().empty() && groupArray().front()->acceptsCombine();
}

CLVGraphic::GraphicList CLVInteractive::convertToClass(const CLVGraphicClass &graphicClass)
{
    // Tested before the member list, so a picture conversion goes to the group's own
    // implementation even when the group is empty.
    if (graphicClass.declaresKindFact(KindFact::Picture))
        return CLVGroup::convertToClass(graphicClass);
    if (groupArray().empty())
        return {};
    const GraphicList converted = groupArray().front()->convertToClass(graphicClass);
    if (converted.empty())
        return {};
    // The new wrapper comes from the receiver's dynamic class: a CLVScaleInteractive gives a
    // CLVScaleInteractive again. The explicit this-> is needed because the parameter hides the
    // method of the same name.
    if (converted.size() == 1) {
        std::shared_ptr<CLVGraphic> made = this->graphicClass().make();
        CLVGroup *wrapper = CLVGroup::asGroup(made.get());
        // make() answers a general graphic. If it is no group, the converted graphic is dropped
        // and the answer is empty.
        if (!wrapper)
            return {};
        wrapper->groupAddGraphic(converted.front());
        return {made};
    }
    // The stored mode and the mode in effect are both set, to the same value. For example, a
    // CLVScaleEditInteractive whose member converts into three graphics gives one CLVGroup holding
    // all three with kGroupEditRigid, although the receiver itself acted as kGroupEditFree.
    auto plain = std::make_shared<CLVGroup>();
    plain->groupAddGraphics(converted);
    plain->setGroupEdit(equivalentGroupEdit());
    plain->setGroupEditInEffect(equivalentGroupEdit());
    return {plain};
}

bool CLVInteractive::flipRequiesSwap(int flipSpec) const
{
    // Looks at every member, unlike the conversions, which ask the first one only. A
    // free-transform member forces the swap whatever flipSpec is. An empty group needs none.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray()) {
        if (member->flipRequiesSwap(flipSpec) || member->role<FreeTransformGroupRole>())
            return true;
    }
    return false;
}

void CLVInteractive::expandedAllGraphics(GraphicList &graphics)
{
    // The members are not visited. shared_from_this() requires that a shared_ptr already owns the
    // group.
    graphics.push_back(shared_from_this());
}

const std::shared_ptr<const CLVGridRef> &CLVInteractive::gridRef() const
{
    // The group's own reference wins unless it is the default. Otherwise the member's answer is
    // returned through its virtual gridRef(), so nested one-member interactive groups pass the
    // question down. The result is a reference that may belong to the member: copy the shared_ptr
    // to keep it beyond a change of members.
    const std::shared_ptr<const CLVGridRef> &own = CLVGroup::gridRef();
    if (isSharedDefaultGridRef(own) && groupArray().size() == 1)
        return groupArray().front()->gridRef();
    return own;
}

void CLVInteractive::setGridRef(std::shared_ptr<const CLVGridRef> gridRef)
{
    // A reference of the group's own leaves the member's untouched; gridRef() then answers the
    // group's and hides the member's.
    if (!isSharedDefaultGridRef(gridRef)) {
        CLVGroup::setGridRef(std::move(gridRef));
        return;
    }
    // A null or merely matching argument is replaced by the shared object itself, so the default
    // is stored in one form.
    const std::shared_ptr<const CLVGridRef> &shared = CLVGridRef::sharedDefaultDefault();
    CLVGroup::setGridRef(shared);
    // Resetting the group alone would not be enough: gridRef() would fall through to the member
    // and go on showing its old reference.
    if (groupArray().size() == 1)
        groupArray().front()->setGridRef(shared);
}

// --- the constant classes ---------------------------------------------------------------------------

const CLVGraphicClass &CLVScaleEditInteractive::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVScaleEditInteractiveClassName,
        .superclass = &CLVInteractive::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVScaleEditInteractive>,
        .menuNameKey = "Scale & Edit Graphic",
    };
    return graphicClass;
}

// Needed in each concrete class: convertToClass() makes its wrapper through this descriptor, so
// without the override the result would come back as a plain CLVInteractive.
const CLVGraphicClass &CLVScaleEditInteractive::graphicClass() const
{
    return staticGraphicClass();
}

QString CLVScaleEditInteractive::graphicDetailsName() const
{
    return localizedKey("Edit");
}

const CLVGraphicClass &CLVScaleInteractive::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVScaleInteractiveClassName,
        .superclass = &CLVInteractive::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVScaleInteractive>,
        .menuNameKey = "Scale Graphic",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVScaleInteractive::graphicClass() const
{
    return staticGraphicClass();
}

QString CLVScaleInteractive::graphicDetailsName() const
{
    return localizedKey("Scale");
}

GraphicsColor CLVScaleInteractive::graphicHandleColor() const
{
    return themeHandleColor(kThemeGroupIndicatorColor);
}

const CLVGraphicClass &CLVUniformScaleInteractive::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVUniformScaleInteractiveClassName,
        .superclass = &CLVInteractive::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVUniformScaleInteractive>,
        .menuNameKey = "Uniform Scale Graphic",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVUniformScaleInteractive::graphicClass() const
{
    return staticGraphicClass();
}

QString CLVUniformScaleInteractive::graphicDetailsName() const
{
    return localizedKey("Uniform");
}

void CLVUniformScaleInteractive::checkKnobTrackingWithModifiers(std::uint64_t)
{
    // Set to true on each call, so letting go of a modifier key during a drag does not clear the
    // flag here.
    setFlag(kGraphicFlagKnobTracking, true);
}

Index CLVUniformScaleInteractive::cacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    // The vector is handed on by reference, so a correction made to it there reaches the caller,
    // along with the returned knob index.
    return groupUniformCacheResizeByMovingKnob(knob, vector, modifierFlags);
}

const CLVGraphicClass &CLVFreezeInteractive::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVFreezeInteractiveClassName,
        .superclass = &CLVInteractive::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVFreezeInteractive>,
        .menuNameKey = "Frozen Graphic",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVFreezeInteractive::graphicClass() const
{
    return staticGraphicClass();
}

QString CLVFreezeInteractive::graphicDetailsName() const
{
    return localizedKey("Freeze");
}

GraphicsColor CLVFreezeInteractive::graphicHandleColor() const
{
    return themeHandleColor(kThemeFreezeInteractiveColor);
}

double CLVFreezeInteractive::groupBorder() const
{
    // Scales the group's value instead of fixing a width, so it follows the base: a border of 4
    // becomes 2.
    return CLVGroup::groupBorder() * kFreezeBorderShare;
}

} // namespace velloran
