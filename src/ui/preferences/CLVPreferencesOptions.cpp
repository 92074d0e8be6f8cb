// The settings window's options, copy and paste controls, tool-tip delay, Restore All To Factory
// and sheets: each action sets the delegate's value, records it and brings the controls into line.
#include "ui/preferences/CLVPreferencesPanel.h"

#include "application/AppSettingNames.h"
#include "application/AppWindowPlacement.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVCopyPastePref.h"
#include "application/RestoreAllToFactory.h"
#include "application/SvgPixelSizeNames.h"
#include "formats/svg/SvgExportOptions.h"
#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVPanelStates.h"
#include "model/group/CLVGroup.h"
#include "platform/UserDefaults.h"
#include "ui/preferences/CLVPrefPanelBackdropView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

#include <algorithm>

namespace velloran {

namespace {

// The names under which the delegate records each option. They are part of the stored form: after
// renaming one, a value saved under the old name is no longer found.
constexpr char kNewDrawingsState[] = "NewDrawings";
constexpr char kPositionNewDrawingsState[] = "PositionNewDrawings";
constexpr char kPerformAtDoubleClickState[] = "PerformAtDoubleClick";
constexpr char kMoveImageState[] = "MoveImage";
constexpr char kGroupEditState[] = "GroupEdit";
constexpr char kCircleAndSquareCreateState[] = "CircleAndSquareCreate";
constexpr char kSvgPixelSizeState[] = "SVGPixelSize";
constexpr char kWindowTabbingModeState[] = "CLVWindowTabbingMode";
constexpr char kToolbarColorListState[] = "ToolbarColorList.Calvorn";
constexpr char kToolTipDelayState[] = "ToolTipDelay";
constexpr char kCopyPastePrefState[] = "DefaultCopyPastePref.Calvorn";
// Up to 600 a typed resolution is taken as it is; above that the user is asked first, and whatever
// is typed, no more than 1500 is offered.
constexpr std::int64_t kLargeCopyDPI = 600;
constexpr std::int64_t kLargestCopyDPI = 1500;
// Rows of the new drawings pop-up, so they must follow the order of nuDrawingsNameStrings. The 5
// is also compared with the delegate's newDrawings value, so for that choice row and value have to
// stay the same number.
constexpr int kNewDrawingsCurrent = 5;
constexpr int kNewDrawingsSecondScreen = 3;
constexpr int kNewDrawingsThirdScreen = 4;

QString tr(const char *text)
{
    return clvLocalizedString(QString::fromLatin1(text));
}

QString state(const char *key)
{
    return QString::fromLatin1(key);
}

// A window-modal alert on the window; done hears whether its second button ended it.
void runAlert(QWidget *window, QMessageBox::Icon icon, const QString &message, const QString &informative,
              const QString &actTitle, std::function<void(bool)> done, const QString &cancelTitle = tr("Cancel"))
{
    auto *box = new QMessageBox(icon, message, message, QMessageBox::NoButton, window);
    box->setInformativeText(informative);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->addButton(cancelTitle, QMessageBox::RejectRole);
    QPushButton *act = box->addButton(actTitle, QMessageBox::AcceptRole);
    // Return triggers the acting button, not the cancelling one.
    box->setDefaultButton(act);
    // The handler runs for both answers, and closing with Escape counts as not acting, so a caller
    // can put its controls back after a refusal. The box is still alive here, as WA_DeleteOnClose
    // deletes it later.
    QObject::connect(box, &QMessageBox::finished, box, [box, act, done = std::move(done)](int) {
        done(box->clickedButton() == act);
    });
    box->open();
}

void setItemEnabled(QComboBox &popup, int index, bool enabled)
{
    // Single rows can be disabled only through the item model that a combo box has by default.
    // With another model, or a row that does not exist, nothing happens.
    if (auto *model = qobject_cast<QStandardItemModel *>(popup.model())) {
        if (QStandardItem *item = model->item(index))
            item->setEnabled(enabled);
    }
}

// Shows a title without setting off the pop-up's action: with signals let through, bringing the
// controls into line would look like a choice by the user and be recorded. No title, or one the
// pop-up lacks, gives index -1 and a blank pop-up.
void selectTitle(QComboBox *popup, const std::optional<QString> &title)
{
    if (!popup)
        return;
    const QSignalBlocker quiet(popup);
    popup->setCurrentIndex(title ? popup->findText(*title) : -1);
}

void refill(QComboBox *popup, const QStringList &titles)
{
    // Clearing and filling both change the current row, which must not reach the actions.
    // Afterwards the first row is current until selectTitle sets the held value.
    const QSignalBlocker quiet(popup);
    popup->clear();
    popup->addItems(titles);
}

void showValue(QSpinBox *field, std::int64_t value)
{
    if (!field)
        return;
    const QSignalBlocker quiet(field);
    // The value is limited in 64 bits before it is made an int, so a huge one ends at the field's
    // maximum instead of wrapping: in a field from 0 to 99, 5000000000 shows as 99. The held value
    // itself is not changed.
    field->setValue(int(std::clamp<std::int64_t>(value, field->minimum(), field->maximum())));
}

// The four forms of the preference by their index: 0 TIFF, 1 PDF, 2 rich text, 3 plain text.
CLVCopyPasteSpec formSpec(const CLVCopyPastePref &pref, int form)
{
    // The caller gets a copy. A change to it reaches the preference only through setFormSpec,
    // which must use the same numbering.
    switch (form) {
    case 0:
        return pref.tiffCopeePasteSpec();
    case 1:
        return pref.pdfCopeePasteSpec();
    case 2:
        return pref.richTextCopeePasteSpec();
    default:
        return pref.plainTextCopeePasteSpec();
    }
}

void setFormSpec(CLVCopyPastePref &pref, int form, const CLVCopyPasteSpec &spec)
{
    // Writes back what formSpec read. In both, an index other than 0, 1 or 2 means plain text.
    switch (form) {
    case 0:
        pref.setTiffCopyPasteSpec(spec);
        break;
    case 1:
        pref.setPdfCopyPasteSpec(spec);
        break;
    case 2:
        pref.setRichTextCopyPasteSpec(spec);
        break;
    default:
        pref.setPlainTextCopyPasteSpec(spec);
        break;
    }
}


} // namespace

// --- filling and synchronising ------------------------------------------------------------------

void CLVPreferencesPanel::fillPopups()
{
    // The titles are filled in here and nothing is selected; syncPreferences has to follow so that
    // the pop-ups show the held values. Pattern lists are left out of the colour list pop-up.
    QStringList lists;
    for (const std::shared_ptr<const CLVColorList> &list : availableNonPatternColorLists())
        lists.append(list->name());
    refill(toolbarColorListPopup, lists);
    refill(circlesAndSquaresPopup, allNamesCircleAndSquareCreate());
    refill(groupEditPopup, CLVGroup::groupEditNameStrings());
    refill(performAtDoubleClickPopup, CLVPanelStates::performAtDoubleClickNameStrings());
    refill(windowTabsPopup, windowTabbingModeNameStrings());
    buildNewDrawingsPopup();
    refill(moveImagePopup, CLVPanelStates::moveImageNameStrings());
    refill(svgPixelsPopup, svgPixelsPerInchNameStrings());
}

void CLVPreferencesPanel::buildNewDrawingsPopup()
{
    refill(newDrawingsPopup, CLVPanelStates::nuDrawingsNameStrings());
    // The old items go before new ones are added, so that building again does not double them;
    // their connections go with them.
    positionSubmenu->clear();
    for (const QString &title : CLVPanelStates::positionNewDrawingsNameStrings()) {
        QAction *item = positionSubmenu->addAction(title);
        item->setCheckable(true);
        // The title is captured by value because the loop's reference is gone by the time the item
        // is chosen.
        connect(item, &QAction::triggered, this, [this, title] { positionNewWindowsAction(title); });
    }
}

// Ticks the item whose text is the held position's title, since the items carry no number. An
// unknown value has no title and ticks none. While new drawings take the current drawing's
// configuration, the positions cannot be chosen.
void CLVPreferencesPanel::syncPositionNewWindows()
{
    const AppDelegateFields &fields = services_.delegate->fields();
    const std::optional<QString> held = CLVPanelStates::positionNewDrawingsName(fields.positionNewDrawings, true);
    const bool current = fields.newDrawings == kNewDrawingsCurrent;
    for (QAction *item : positionSubmenu->actions()) {
        item->setChecked(held && item->text() == *held);
        item->setEnabled(!current);
    }
}

void CLVPreferencesPanel::syncPreferences()
{
    // Brings the window's controls into line with the held values. It can be called at any time:
    // without a window or delegate it does nothing, and the helpers block signals, so it does not
    // set off the actions that call it.
    if (!window_ || !services_.delegate)
        return;
    const AppDelegateFields &fields = services_.delegate->fields();
    const qsizetype screens = QGuiApplication::screens().size();
    // With one screen both rows are disabled, with two the second screen's row can be chosen, with
    // three or more both can.
    setItemEnabled(*newDrawingsPopup, kNewDrawingsSecondScreen, screens >= 2);
    setItemEnabled(*newDrawingsPopup, kNewDrawingsThirdScreen, screens > 2);
    selectTitle(windowTabsPopup, nameFromWindowTabbingMode(fields.windowTabbingMode, true));
    selectTitle(circlesAndSquaresPopup, nameFromCircleAndSquareCreate(fields.circleAndSquareCreate, true));
    // This value is read from the shared palette states, not from the delegate's fields as its
    // neighbours are; groupEditAction therefore sets both.
    selectTitle(groupEditPopup, CLVGroup::groupEditName(CLVPanelStates::shared().groupEdit(), true));
    selectTitle(performAtDoubleClickPopup, CLVPanelStates::performAtDoubleClickName(fields.performAtDoubleClick, true));
    // 6, held until the palette states are restored, shows as "Default".
    selectTitle(newDrawingsPopup, CLVPanelStates::nuDrawingsName(fields.newDrawings == 6 ? 0 : fields.newDrawings, true));
    syncPositionNewWindows();
    selectTitle(moveImagePopup, CLVPanelStates::moveImageName(fields.moveImage, true));
    selectTitle(svgPixelsPopup, svgPixelsPerInchName(fields.svgPixelSize, true));
    // The list is held by name, so a list that no longer exists leaves the pop-up blank.
    selectTitle(toolbarColorListPopup, fields.toolbarColorList);
    const bool anyOpen = !openDrawings().empty();
    // Reads the pop-up's current row, so it must come after the new drawings title was selected
    // above.
    newDrawingsSetButton->setEnabled(anyOpen && newDrawingsPopup->currentIndex() == kNewDrawingsCurrent);
    setItemEnabled(*newDrawingsPopup, kNewDrawingsCurrent, anyOpen);
    syncCopyPastePrefView();
    restoreAllToFactoryButton->setEnabled(true);
    defaultGroupPopup->setEnabled(true);
    // A borrowed palette is asked to refresh itself. Without one, a veil still standing would
    // cover the controls for nothing and is removed; the usual hand-back has already cleared
    // veil_, so the veil whose click is being handled is not deleted here.
    if (hijackedPanel_)
        hijackedPanel_->requestSync();
    else if (veil_)
        delete veil_.data();
    // The order matters. Building the groups may make the first one the chosen group, the palettes
    // listed next are those of the chosen group, and the flags set at the end read their titles
    // from the palette pop-up.
    prefList_.buildSetsMenu(*defaultGroupPopup);
    prefList_.buildClassesMenu(*classesDefaultsPopup);
    showValue(toolTipSecondsText, std::int64_t(fields.toolTipDelay));
    syncDefaultTargetFlags();
}

std::vector<CLVDocument *> CLVPreferencesPanel::openDrawings() const
{
    // Without the service there are no open drawings, and the controls that need one are disabled.
    return services_.openDrawings ? services_.openDrawings() : std::vector<CLVDocument *>();
}

// --- options -------------------------------------------------------------------------------------

void CLVPreferencesPanel::newDrawingsAction()
{
    // The same value has two names: the flag true gives the one shown in the pop-up, false the one
    // recorded. Both the pop-up's text and the selection in syncPreferences use true; recording
    // with true would store a displayed title.
    const std::int32_t value = CLVPanelStates::nuDrawingsFromString(newDrawingsPopup->currentText(), true);
    services_.delegate->fields().newDrawings = value;
    services_.delegate->recordPanelState(PlistValue::string(CLVPanelStates::nuDrawingsName(value, false).value_or(QString())),
                                         state(kNewDrawingsState));
    // Other controls hang on this value: the button that takes the current configuration and the
    // enabling of the position items.
    syncPreferences();
}

void CLVPreferencesPanel::positionNewWindowsAction(const QString &title)
{
    // The title comes with the call because a submenu has no current item to ask. The sync then
    // moves the tick, which a click on a checkable item would otherwise just toggle.
    const std::int32_t value = CLVPanelStates::positionNewDrawingsFromString(title, true);
    services_.delegate->fields().positionNewDrawings = value;
    services_.delegate->recordPanelState(
        PlistValue::string(CLVPanelStates::positionNewDrawingsName(value, false).value_or(QString())),
        state(kPositionNewDrawingsState));
    syncPreferences();
}

void CLVPreferencesPanel::grabCurrentNewDrawings()
{
    const std::vector<CLVDocument *> open = openDrawings();
    // With no drawing open, the configuration stored earlier stays.
    if (open.empty())
        return;
    // Takes the configuration of the first drawing in the service's list. It goes straight to the
    // user defaults, past the delegate, and is written out at once.
    UserDefaults::standard().setValue(QString::fromLatin1(kNewDrawingsCurrentKey),
                                      PlistValue(open.front()->docWindowConfiguratonDictionary()));
    (void)UserDefaults::standard().synchronize();
}

void CLVPreferencesPanel::newDrawingsSetAction()
{
    grabCurrentNewDrawings();
    syncPreferences();
}

void CLVPreferencesPanel::performAtDoubleClickAction()
{
    // No sync follows, since the pop-up already shows the new value and no other control here
    // depends on it.
    const std::int32_t value = CLVPanelStates::performAtDoubleClickFromString(performAtDoubleClickPopup->currentText(), true);
    services_.delegate->fields().performAtDoubleClick = value;
    services_.delegate->recordPanelState(
        PlistValue::string(CLVPanelStates::performAtDoubleClickName(value, false).value_or(QString())),
        state(kPerformAtDoubleClickState));
}

void CLVPreferencesPanel::moveImageAction()
{
    const std::int32_t value = CLVPanelStates::moveImageFromString(moveImagePopup->currentText(), true);
    services_.delegate->fields().moveImage = value;
    services_.delegate->recordPanelState(PlistValue::string(CLVPanelStates::moveImageName(value, false).value_or(QString())),
                                         state(kMoveImageState));
    syncPreferences();
}

void CLVPreferencesPanel::groupEditAction()
{
    const std::int32_t value = CLVGroup::groupEditFromString(groupEditPopup->currentText(), true);
    services_.delegate->fields().groupEdit = value;
    // The shared palette states hold the value a second time, and syncPreferences reads it from
    // there: without this line the pop-up would jump back at the next sync.
    CLVPanelStates::shared().setGroupEdit(value);
    services_.delegate->recordPanelState(PlistValue::string(CLVGroup::groupEditName(value, false).value_or(QString())),
                                         state(kGroupEditState));
}

void CLVPreferencesPanel::circlesAndSquaresPopupAction()
{
    const std::int32_t value = circleAndSquareCreateFromName(circlesAndSquaresPopup->currentText(), true);
    // No mode of that name keeps the current one: mode 0 would create nothing.
    if (value == 0)
        return;
    services_.delegate->fields().circleAndSquareCreate = value;
    services_.delegate->recordAppState(PlistValue::string(nameFromCircleAndSquareCreate(value, false)),
                                       state(kCircleAndSquareCreateState));
}

void CLVPreferencesPanel::svgPixelsPopupAction()
{
    const int value = svgPixelsPerInchFromString(svgPixelsPopup->currentText());
    services_.delegate->fields().svgPixelSize = value;
    // The export options are changed along with the held value, so the choice counts without a
    // restart. A size of 96 pixels per inch gives a scale of 72 / 96 = 0.75, one of 72 gives 1.
    svgExportOptions().pixelScale = 72.0 / svgPixelsPerInchOfSize(value);
    services_.delegate->recordAppState(PlistValue::string(svgPixelsPerInchName(value, false)), state(kSvgPixelSizeState));
}

void CLVPreferencesPanel::windowsTabbingModeAction()
{
    // Held, stored and restored: the desktop has no window tabs to give it to.
    const std::int64_t mode = windowTabbingModeFromString(windowTabsPopup->currentText(), true);
    services_.delegate->fields().windowTabbingMode = mode;
    services_.delegate->recordAppState(PlistValue::string(nameFromWindowTabbingMode(mode, false)),
                                       state(kWindowTabbingModeState));
}

void CLVPreferencesPanel::toolbarColorListAction()
{
    const QString name = toolbarColorListPopup->currentText();
    // The text is empty when the pop-up is blank, for instance because the held list no longer
    // exists; the held name is then kept.
    if (name.isEmpty())
        return;
    services_.delegate->fields().toolbarColorList = name;
    syncPreferences();
    services_.delegate->recordAppState(PlistValue::string(name), state(kToolbarColorListState));
}

void CLVPreferencesPanel::toolTipTextAction()
{
    const std::int64_t typed = toolTipSecondsText->value();
    // Leaving the field without a change must not bring up the alert.
    if (typed == std::int64_t(services_.delegate->fields().toolTipDelay))
        return;
    runAlert(
        window(), QMessageBox::Information, tr("Change Tool Tip Delay"),
        tr("This change requires a Quit and Restart of Velloran. The new value is not used until you quit and restart Velloran.")
            + tr("A value less than 2 turns this option off and the operating system global value is used for the delay."),
        tr("Change Tool Tip Delay"), [this, typed](bool change) {
            // Until the answer comes the held delay is untouched. With 5 typed, 5 is held and "5"
            // recorded; with 1 typed, 0 is held and an empty value recorded in place of a number.
            if (change) {
                const std::int64_t delay = typed < 2 ? 0 : typed;
                services_.delegate->fields().toolTipDelay = std::uint64_t(delay);
                services_.delegate->postToolTipDelay();
                services_.delegate->recordAppState(typed < 2 ? PlistValue() : PlistValue::string(QString::number(delay)),
                                                   state(kToolTipDelayState));
            }
            // Needed for both answers: after a refusal the field goes back to the held delay, and
            // after a change from 1 it shows the 0 that was taken, as far as the field's range
            // allows.
            syncPreferences();
        });
}

// --- copy and paste ------------------------------------------------------------------------------

void CLVPreferencesPanel::syncCopyPastePrefView()
{
    // This does not just show the preference, it may also correct it. That is why the setters
    // below call it before recording: the corrected form is the one stored.
    CLVCopyPastePref &pref = services_.delegate->clvCopyPastePref();
    // At least one form is written on copy and one read on paste (the bitmap), each at a place
    // of its own.
    (void)pref.makeCertainOneCopyOn();
    (void)pref.makeCertainOnePasteOn();
    // The places are settled before the fields are filled, so the numbers shown are those the
    // preference really holds.
    pref.makeOrderUnique();
    for (int form = 0; form < 4; ++form) {
        const CLVCopyPasteSpec spec = formSpec(pref, form);
        const auto index = std::size_t(form);
        if (QCheckBox *include = copyIncludeButton[index]) {
            const QSignalBlocker quiet(include);
            // Read back from the preference and not left as clicked, because the corrections above
            // may have switched a form on again.
            include->setChecked(spec.includeCopy);
            include->setEnabled(true);
        }
        if (QCheckBox *accept = pasteAcceptButton[index]) {
            const QSignalBlocker quiet(accept);
            accept->setChecked(spec.acceptPaste);
        }
        showValue(copyOrderText[index], spec.orderCopy);
        showValue(pasteOrderText[index], spec.orderPaste);
    }
    showValue(copyDPIText, pref.copyDPI());
}

void CLVPreferencesPanel::recordCopyPastePref()
{
    // The whole preference is stored as one value, so a change to one form records all four and
    // the resolution.
    services_.delegate->recordAppState(PlistValue(services_.delegate->clvCopyPastePref().propertyListRepresentation()),
                                       state(kCopyPastePrefState));
}

// Moves one form to another place in the copy order. The preference is given its own spec through
// the pointer, not a copy as from formSpec, so it can tell which form is meant; form must be 0 to
// 3. Other forms' places may change too, so all the fields are refreshed.
void CLVPreferencesPanel::updateCopyOrder(std::int64_t order, int form)
{
    CLVCopyPastePref &pref = services_.delegate->clvCopyPastePref();
    (void)pref.updateCopyOrder(order, *pref.copeePasteSpecs()[std::size_t(form)]);
    syncCopyPastePrefView();
    recordCopyPastePref();
}

// The same steps as updateCopyOrder, for the order in which forms are tried on paste.
void CLVPreferencesPanel::updatePasteOrder(std::int64_t order, int form)
{
    CLVCopyPastePref &pref = services_.delegate->clvCopyPastePref();
    (void)pref.updatePasteOrder(order, *pref.copeePasteSpecs()[std::size_t(form)]);
    syncCopyPastePrefView();
    recordCopyPastePref();
}

void CLVPreferencesPanel::setCopyInclude(bool include, int form)
{
    CLVCopyPastePref &pref = services_.delegate->clvCopyPastePref();
    // A copy is read, changed in one member and written back, so the form's other settings stay as
    // they were.
    CLVCopyPasteSpec spec = formSpec(pref, form);
    spec.includeCopy = include;
    setFormSpec(pref, form, spec);
    syncCopyPastePrefView();
    recordCopyPastePref();
}

void CLVPreferencesPanel::setPasteAccept(bool accept, int form)
{
    CLVCopyPastePref &pref = services_.delegate->clvCopyPastePref();
    CLVCopyPasteSpec spec = formSpec(pref, form);
    // Refusing the last accepted form does not last: the sync below makes sure one is accepted
    // before the preference is recorded.
    spec.acceptPaste = accept;
    setFormSpec(pref, form, spec);
    syncCopyPastePrefView();
    recordCopyPastePref();
}

void CLVPreferencesPanel::copyDPITextAction()
{
    const std::int64_t typed = copyDPIText->value();
    CLVCopyPastePref &pref = services_.delegate->clvCopyPastePref();
    // An unchanged number ends here, so a large resolution that is already held is not asked about
    // again.
    if (typed == pref.copyDPI())
        return;
    // Below 1 the bitmap would have no pixels: the resolution keeps its range.
    if (typed < 1) {
        syncCopyPastePrefView();
        return;
    }
    // Taken without a question up to and including 600: 300 and 600 are stored at once, 601 goes
    // on to the alert.
    if (typed <= kLargeCopyDPI) {
        pref.setCopyDPI(typed);
        syncCopyPastePrefView();
        recordCopyPastePref();
        return;
    }
    // Cut before the alert is built, so the title names the value that will be set: for a typed
    // 2000 it says 1500, and OK stores 1500.
    const std::int64_t cut = std::min(typed, kLargestCopyDPI);
    runAlert(window(), QMessageBox::Warning, tr("Large DPI") + QStringLiteral(" (%1)").arg(cut),
             tr("Warning the new Dots Per Inch (DPI) setting is large!"), tr("OK"), [this, cut](bool ok) {
                 if (ok) {
                     services_.delegate->clvCopyPastePref().setCopyDPI(cut);
                     recordCopyPastePref();
                 }
                 // Runs for both answers: the field shows the cut value after OK and the old one
                 // after a refusal.
                 syncCopyPastePrefView();
             });
}

// --- Restore All To Factory ----------------------------------------------------------------------

void CLVPreferencesPanel::restoreAllToFactoryAction()
{
    const QString informative = tr("This is a full Application Reset.") + QStringLiteral(" ") + tr("This action cannot be undone")
                                + QStringLiteral(" ")
                                + tr("Selecting Restore All To Factory will return all the default setings of all parameter "
                                     "panels to the Factory Values.  Factory Values are those you found when Velloran was "
                                     "first installed.");
    runAlert(window(), QMessageBox::Critical, tr("Restore All To Factory"), informative, tr("Restore All To Factory"),
             [this](bool restore) {
                 if (!restore)
                     return;
                 // The settings go only once no drawing's unsaved changes would be lost by the quit.
                 if (services_.reviewUnsavedWork && !services_.reviewUnsavedWork())
                     return;
                 // This cannot be undone, so it comes after the confirmation and after the review
                 // of unsaved work, where a refusal ends the action with the settings intact.
                 // Without a review service the reset goes ahead directly.
                 restoreAllToFactory(UserDefaults::standard(), services_.applicationFolder);
                 // The held values are not reset here, so the application ends instead of bringing
                 // its controls into line. The service that ends it is preferred, with Qt's own
                 // quit in its absence.
                 if (services_.terminate)
                     services_.terminate();
                 else
                     QCoreApplication::quit();
             });
}

// --- sheets --------------------------------------------------------------------------------------

void CLVPreferencesPanel::openSheet(SettingsSheet sheet)
{
    // Tested before the palette is touched: a sheet that is not available must not cost the user
    // the borrowed palette.
    if (!services_.sheets || !services_.sheets->hasSettingsSheet(sheet))
        return;
    // The short hand-back: the borrowed palette returns to its own window first.
    if (hijackedPanel_) {
        // The hand-back is called directly, not through setHijackedPanel(nullptr), which would
        // also sync all the controls.
        giveBackHijackedPanel();
        hijackedPanel_ = nullptr;
        // setHijackedPanel would have told the list as well; on this shorter way it must be done
        // by hand, or the list would keep pointing to the palette just returned.
        prefList_.setHijackedPanel(nullptr);
    }
    services_.sheets->openSettingsSheet(sheet, *this);
}

void CLVPreferencesPanel::apiSettingsPreferencesAction()
{
    // A borrowed palette stays.
    if (services_.runAutomationSheet)
        services_.runAutomationSheet(window());
}

} // namespace velloran
