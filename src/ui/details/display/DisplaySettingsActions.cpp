// The display settings page's choices: each changes the drawing's display details, then spreads
// the change. The units, forms, precisions, area form and alignment have no undo step (the
// drawing is marked changed); the percent and angle basis choices register their re-invocation
// with the old value's name, so undo and redo run the same checks.
#include "ui/details/display/DisplaySettingsPage.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/CLVParagraph.h"
#include "model/dimensions/CLVDimension.h"
#include "model/document/CLVDocument.h"
#include "model/document/windowstate/DocumentWindowState.h"
#include "model/document/windowstate/WindowStateNames.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/document/DisplayDetailsUpdate.h"
#include "ui/attributebar/CLVPopupButton.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>

namespace velloran {
namespace {

// The finest precision each sub-page stores: a finer choice is ignored and the pop-up shows the
// stored one again.
constexpr std::int64_t kPagePrecisionBound[] = {12, 5, 5, 13};

} // namespace

// The last step of most choices here. The drawing-wide update runs first, so that the reload after
// it shows the new settings. With a loadTabView callback the whole drawer reloads, which may come
// back to this page's syncDisplayDetails; without one the page syncs itself.
void DisplaySettingsPage::updateDisplayDetails()
{
    if (!context_.document)
        return;
    // The qualified name is needed: inside the class the plain name finds this method, not the
    // free function.
    velloran::updateDisplayDetails(*context_.document, context_.drawer);
    if (context_.loadTabView)
        context_.loadTabView();
    else
        syncDisplayDetails();
}

void DisplaySettingsPage::unitsPopupAction(int page)
{
    // A spec is found only through details(), which needs a document, so a non-null spec means
    // context_.document can be used below without a test.
    CLVDisplaySpec *spec = specOfPage(page);
    if (!spec || syncing_)
        return;
    spec->setUnitsDisplaySpec(CLVDimension::dimensionUnitsFromString(popups_[page].units->currentText(), true));
    context_.document->updateChangeCount();
    updateDisplayDetails();
}

void DisplaySettingsPage::formPopupAction(int page)
{
    CLVDisplaySpec *spec = specOfPage(page);
    if (!spec || syncing_)
        return;
    // formTitle hides that the help tips page keeps its form in a combo box and the other pages in
    // a pop-up button.
    spec->setFormDisplaySpec(CLVDimension::dimensionFormFromString(formTitle(page), true));
    context_.document->updateChangeCount();
    updateDisplayDetails();
}

void DisplaySettingsPage::precisionAction(int page)
{
    CLVDisplaySpec *spec = specOfPage(page);
    if (!spec || syncing_)
        return;
    // The title gives a code, and the code becomes a stored precision only together with the
    // spec's form, so the same code may mean another precision under another form.
    const std::int64_t code = CLVDimension::dimensionPrecisionFromString(popups_[page].precision->currentText());
    const std::int64_t precision = CLVDimension::dimensionPrecisionInt(code, spec->formDisplaySpec());
    // On the percents page the bound is 5: a choice that converts to 5 is stored if it differs
    // from the present one, and one that converts to 6 is not stored and does not mark the drawing
    // changed.
    if (precision <= kPagePrecisionBound[page] && precision != spec->precisionDisplaySpec()) {
        spec->setPrecisionDisplaySpec(precision);
        context_.document->updateChangeCount();
    }
    // Runs for a refused choice too, since the pop-up already shows the refused title and has to
    // be set back.
    updateDisplayDetails();
}

void DisplaySettingsPage::dimensionAreaFormAction(const QAction &item)
{
    CLVDisplayDetails *shown = details();
    if (!shown)
        return;
    // The area form belongs to the display details as a whole and not to one spec, so no page
    // number is needed.
    shown->setDimensionAreaFormDisplayDetails(CLVDimension::dimensionAreaFormFromString(item.text(), true));
    context_.document->updateChangeCount();
    updateDisplayDetails();
}

void DisplaySettingsPage::textAlignDisplaySpecAction(const QAction &item)
{
    // The submenu item does not say which page it came from, so the tab in front decides. The help
    // tips page lies past the angles page and has no alignment submenu.
    const int page = tabs_->currentIndex();
    if (item.text().isEmpty() || page > kDisplayAnglesPage)
        return;
    CLVDisplaySpec *spec = specOfPage(page);
    if (!spec)
        return;
    const std::int64_t alignment = CLVParagraph::textAlignmentFromString(item.text(), true);
    if (alignment == spec->textAlignDisplaySpec())
        return;
    spec->setTextAlignDisplaySpec(alignment);
    context_.document->updateChangeCount();
    syncDisplayDetails();
}

// Registers a call of the given load method with the old name. When undo runs it, that method
// registers the name it replaces, which becomes the redo. For a change from A to B, undo calls
// load(A) and so leaves load(B) for redo. The name is captured by value because the setting has
// changed by then.
void DisplaySettingsPage::registerBasisUndo(void (DisplaySettingsPage::*load)(const QString &),
                                            const QString &currentName, const char *actionName)
{
    UndoManager &undo = context_.document->undoManager();
    undo.registerUndo(context_.drawer, [page = QPointer<DisplaySettingsPage>(this), load, currentName] {
        // The page goes with its window, and the drawing with it.
        if (page)
            (page->*load)(currentName);
    });
    undo.setActionName(clvLocalizedString(QString::fromLatin1(actionName)));
}

// Kept apart from loadPercentBasis so that the syncing_ test applies to the pop-up alone and an
// undo does not depend on the pop-up's state.
void DisplaySettingsPage::percentBasisPopupAction()
{
    if (!syncing_)
        loadPercentBasis(percentBasis_->currentText());
}

void DisplaySettingsPage::loadPercentBasis(const QString &name)
{
    CLVDisplayDetails *shown = details();
    if (!shown)
        return;
    CLVPercentFormat &format = shown->percentFormat();
    // The old name must be read and registered before the form changes below, or undo would bring
    // back the new one.
    registerBasisUndo(&DisplaySettingsPage::loadPercentBasis,
                      CLVPercentFormat::nameWithPercentForm(format.percentForm(), true).value_or(QString()),
                      "Change Percent Form");
    format.changePercentForm(CLVPercentFormat::percentFormWithName(name, true));
    updateDisplayDetails();
}

// The three parts of the angle basis: how each is named, read and written.
struct DisplaySettingsPage::AngleBasisPart {
    std::optional<QString> (*nameOf)(int code, bool localize);
    int (*codeOf)(const QString &name, bool localize);
    int (CLVAngleFormat::*get)() const;
    void (CLVAngleFormat::*set)(int code);
    void (DisplaySettingsPage::*load)(const QString &name);
    const char *actionName;
};

// Does the shared work for form, rotation and direction, with the part's table supplying the
// functions. The old code is turned into a name for the undo step before the new code is set.
void DisplaySettingsPage::loadAngleBasisPart(const AngleBasisPart &part, const QString &name)
{
    CLVDisplayDetails *shown = details();
    if (!shown)
        return;
    CLVAngleFormat &format = shown->angleFormat();
    registerBasisUndo(part.load, part.nameOf((format.*part.get)(), true).value_or(QString()), part.actionName);
    // The code alone: the angle precision stays.
    (format.*part.set)(part.codeOf(name, true));
    updateAngleBasis();
}

void DisplaySettingsPage::loadAngleBasisForm(const QString &name)
{
    // The load entry points back to this same method, so an undo enters here again with the old
    // name and picks up the same table.
    static const AngleBasisPart form{CLVAngleFormat::nameWithAngleForm, CLVAngleFormat::angleFormWithName,
                                     &CLVAngleFormat::angleForm,         &CLVAngleFormat::setAngleForm,
                                     &DisplaySettingsPage::loadAngleBasisForm, "Change Angle Form"};
    loadAngleBasisPart(form, name);
}

void DisplaySettingsPage::loadAngleRotation(const QString &name)
{
    static const AngleBasisPart rotation{CLVAngleFormat::nameWithAngleRotation, CLVAngleFormat::angleRotationWithName,
                                         &CLVAngleFormat::angleRotation,        &CLVAngleFormat::setAngleRotation,
                                         &DisplaySettingsPage::loadAngleRotation, "Change Angle Rotation"};
    loadAngleBasisPart(rotation, name);
}

void DisplaySettingsPage::loadAngleDirection(const QString &name)
{
    static const AngleBasisPart direction{CLVAngleFormat::nameWithAngleDirection, CLVAngleFormat::angleDirectionWithName,
                                          &CLVAngleFormat::angleDirection,        &CLVAngleFormat::setAngleDirection,
                                          &DisplaySettingsPage::loadAngleDirection, "Change Angle Direction"};
    loadAngleBasisPart(direction, name);
}

// The formatters are brought in step first. The pop-up is then rebuilt because its first item is a
// summary of the format, and the general update comes last so that the reload sees both.
void DisplaySettingsPage::updateAngleBasis()
{
    if (CLVDisplayDetails *shown = details())
        shown->angleFormat().syncFormatters();
    buildAngleBasisPopup();
    updateDisplayDetails();
}

void DisplaySettingsPage::cursorModeAction()
{
    if (!context_.document || syncing_)
        return;
    // When the context has its own cursor mode action, that action handles the choice entirely and
    // the steps below are skipped.
    if (context_.cursorModeAction) {
        context_.cursorModeAction(cursorMode_->currentText());
        return;
    }
    context_.document->setCursorMode(cursorModeFromName(cursorMode_->currentText(), true));
    // The document's mode is set before this call, so the canvas loads the new mode and not the
    // old one.
    if (context_.canvas)
        context_.canvas->cursorTracking().loadCursorMode();
    if (context_.recordAppState) {
        // The name is read back from the document, and made with the flag false where the combo's
        // titles use true, so the recorded name need not equal the title shown.
        context_.recordAppState(QString::fromLatin1(kCursorModeKey),
                                PlistValue::string(nameFromCursorMode(context_.document->cursorMode(), false)));
    }
}

} // namespace velloran
