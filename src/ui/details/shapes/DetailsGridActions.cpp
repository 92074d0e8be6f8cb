/*
 * Turns entries in the grid pages' fields and switches into undoable changes of the focused
 * shape's grid role. The number actions hand their role's getter and setter to one shared
 * template, which describes the edit and passes it to performDetailsFieldEdit; the two switches
 * compare the state and register their undo step themselves. Both ways end in changeGrid, which
 * sets the role and has the shape's RectangleFrameRole rebuild the outline. A focus without the
 * grid role, the frame role or a layer is left as it is.
 */
#include "ui/details/shapes/DetailsGridActions.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/shapes/RectangleFrameRole.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"

#include <optional>

namespace velloran {

namespace {

// The smallest change of a grid's numbers (the hex grid's angle takes the scale's radian limit).
constexpr double kGridMinimumChange = 0.001;

// Three plain pointers into one shape, owning nothing. The struct is copied into the closures of
// an edit, so such a copy is good for as long as the shape lives.
template <class Role>
struct GridFocus {
    CLVGraphic *shape = nullptr;
    RectangleFrameRole *frame = nullptr;
    Role *role = nullptr;
};

// Gives a focus when the shape has both roles and a layer, so callers test the optional once and
// then use all the pointers, and the layer, without further checks.
template <class Role>
std::optional<GridFocus<Role>> focusGrid(const CLVGDetailsDrawer &drawer)
{
    CLVGraphic *shape = drawer.template focusGraphicWithRole<Role>();
    auto *frame = roleOf<RectangleFrameRole>(shape);
    // A found frame also proves that there is a shape, so the second role is not asked of a null
    // pointer.
    Role *role = frame ? shape->template role<Role>() : nullptr;
    if (!role || !shape->graphicLayer())
        return std::nullopt;
    return GridFocus<Role>{shape, frame, role};
}

// Sets through the role, then rebuilds the outline within the bounds read before the change.
template <class Role, class Set>
void changeGrid(CLVGDetailsDrawer &drawer, const GridFocus<Role> &grid, Set set)
{
    const Rect bounds = grid.shape->hiddenBounds();
    // Comes while the shape still has its old outline, so the area that outline covers is marked
    // before the rebuild replaces it.
    drawer.invalidateGraphic(*grid.shape);
    set(*grid.role);
    grid.frame->bezCreateWithRect(bounds);
    grid.shape->didChange();
}

// The getter and setter are member pointers of the same role, which lets one body serve lengths,
// ratios and the angle; the kind tells the shared edit code how to treat the entry.
template <class Role>
void gridNumberAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                      DetailsFieldKind kind, const char *undoName, double (Role::*get)() const,
                      void (Role::*set)(double))
{
    const std::optional<GridFocus<Role>> grid = focusGrid<Role>(drawer);
    if (!grid)
        return;
    DetailsFieldEdit edit;
    edit.kind = kind;
    edit.layer = grid->shape->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    // Angles take the scale's radian limit and reload the page when unchanged.
    if (kind != DetailsFieldKind::Angle) {
        // With 10 as the present value, 10.0005 lies within the limit and changes nothing, while
        // 10.002 is a change.
        edit.minimumChange = kGridMinimumChange;
        edit.reloadWhenUnchanged = false;
    }
    // Holds the role rather than its value, so the number is read when the edit asks for it.
    edit.currentValue = [role = grid->role, get] { return (role->*get)(); };
    // The focus is copied but the drawer is held by reference, so this closure must not outlive
    // the drawer.
    edit.apply = [&drawer, grid = *grid, set](double value) {
        changeGrid(drawer, grid, [set, value](Role &role) { (role.*set)(value); });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Undo calls this function again with the old state, and that call registers the opposite step,
// which becomes the redo. Turning a grid on registers "off"; undoing then finds it on and
// registers "on".
void gridSwitchAction(CLVGDetailsDrawer &drawer, bool on, bool horizontal)
{
    const std::optional<GridFocus<GridRectangleRole>> grid = focusGrid<GridRectangleRole>(drawer);
    CLVDocument *document = drawer.document();
    if (!grid || !document)
        return;
    const bool current = horizontal ? grid->role->hasHorizontalGrid() : grid->role->hasVerticalGrid();
    // Leaves before anything is registered, so asking for the state the shape already has adds no
    // empty undo step.
    if (current == on)
        return;
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    undo.registerUndo(target, [target, current, horizontal] { gridSwitchAction(*target, current, horizontal); });
    undo.setActionName(clvLocalizedString(horizontal ? QStringLiteral("Change Has Horiz. Grid")
                                                     : QStringLiteral("Change Has Vertical Grid")));
    // Comes after the registration, which needs the state from before the change.
    changeGrid(drawer, *grid, [on, horizontal](GridRectangleRole &role) {
        if (horizontal)
            role.setHasHorizontalGrid(on);
        else
            role.setHasVerticalGrid(on);
    });
}

} // namespace

void gridRectHorizontalIntervalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    gridNumberAction<GridRectangleRole>(drawer, input, gridRectHorizontalIntervalTextFieldAction,
                                        DetailsFieldKind::Length, "Change Grid Interval", &GridRectangleRole::hIntervalGrid,
                                        &GridRectangleRole::setHIntervalGrid);
}

void gridRectVerticalIntervalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    gridNumberAction<GridRectangleRole>(drawer, input, gridRectVerticalIntervalTextFieldAction,
                                        DetailsFieldKind::Length, "Change Grid Interval", &GridRectangleRole::vIntervalGrid,
                                        &GridRectangleRole::setVIntervalGrid);
}

void gridRectHorizontalPhaseTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    gridNumberAction<GridRectangleRole>(drawer, input, gridRectHorizontalPhaseTextFieldAction,
                                        DetailsFieldKind::Ratio, "Change Grid Start", &GridRectangleRole::hPhaseGrid,
                                        &GridRectangleRole::setHPhaseGrid);
}

void gridRectVerticalPhaseTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    gridNumberAction<GridRectangleRole>(drawer, input, gridRectVerticalPhaseTextFieldAction,
                                        DetailsFieldKind::Ratio, "Change Grid Start", &GridRectangleRole::vPhaseGrid,
                                        &GridRectangleRole::setVPhaseGrid);
}

void gridRectHasHorizontalGridButtonAction(CLVGDetailsDrawer &drawer, bool on)
{
    gridSwitchAction(drawer, on, true);
}

void gridRectHasVerticalGridButtonAction(CLVGDetailsDrawer &drawer, bool on)
{
    gridSwitchAction(drawer, on, false);
}

void hexGridRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    gridNumberAction<HexGridRole>(drawer, input, hexGridRadiusTextFieldAction, DetailsFieldKind::Length,
                                  "Change Grid Radius/Side", &HexGridRole::radiusHexGrid, &HexGridRole::setRadiusHexGrid);
}

// The one action here of kind Angle, so the template leaves the minimum change and the reload
// setting at the defaults of DetailsFieldEdit.
void hexGridAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    gridNumberAction<HexGridRole>(drawer, input, hexGridAngleTextFieldAction, DetailsFieldKind::Angle,
                                  "Change Hex Grid Angle", &HexGridRole::angleHexGrid, &HexGridRole::setAngleHexGrid);
}

void hexGridPhaseTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    gridNumberAction<HexGridRole>(drawer, input, hexGridPhaseTextFieldAction, DetailsFieldKind::Ratio,
                                  "Change Grid Start", &HexGridRole::phaseHexGrid, &HexGridRole::setPhaseHexGrid);
}

void hexGridExtendTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    gridNumberAction<HexGridRole>(drawer, input, hexGridExtendTextFieldAction, DetailsFieldKind::Ratio,
                                  "Change Grid Extend", &HexGridRole::extendHexGrid, &HexGridRole::setExtendHexGrid);
}

} // namespace velloran
