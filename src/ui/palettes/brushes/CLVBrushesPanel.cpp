// The brushes palette's set-up, window, defaults, applying and property drag.
#include "ui/palettes/brushes/CLVBrushesPanel.h"

#include "attributes/BrushPathDrawing.h"
#include "attributes/CLVMutableBrush.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/PathRole.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/PaletteDragSample.h"
#include "ui/palettes/brushes/BrushEdits.h"
#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"
#include "ui/palettes/brushes/CLVBrushPlaceholderBezierView.h"
#include "ui/palettes/transform/CLVTransformPanel.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/CLVFineScaleView.h"
#include "ui/ruler/CLVTickStepper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velloran {

namespace {

// A null result stands both for a graphic with no path role and for a path whose own brush is
// null, so callers cannot tell the two apart. The brush is shared with the path, not copied, which
// is sound because a change to a brush makes a new object.
std::shared_ptr<const CLVBrush> brushOfPath(const CLVGraphic &graphic)
{
    const PathRole *path = graphic.role<PathRole>();
    return path ? path->brush() : nullptr;
}

// A graphic without a path role is passed over silently.
void setBrushOfPath(CLVGraphic &graphic, std::shared_ptr<const CLVBrush> brush)
{
    if (PathRole *path = graphic.role<PathRole>())
        path->setBrush(std::move(brush));
}

// The brush for new paths: stored under "Brush.Calvorn" only from a click with Command held.
const AttributeDefaultsSlot<CLVBrush> kBrushDefaults{
    kBrushDefaultsKey, defaultBrush, setUserDefault<CLVBrush>, brushOfPath,
    DefaultsFollowUp::Sync, DefaultsFollowUp::Sync, DefaultsFollowUp::Sync, DefaultsStoring::CommandClickOnly};

// The window's size, and the edit tab's container in which the controls are placed.
constexpr int kBrushesPanelWidth = 300;
constexpr int kBrushesPanelHeight = 420;
// placeControl measures y upward from the bottom of a container this tall. The top row, at y 300
// and 22 high, lands 330 - 300 - 22 = 8 points below the container's top; at any height under 322
// it would start above that edge.
constexpr int kBrushesEditHeight = 330;

} // namespace

CLVBrushesPanel::CLVBrushesPanel(CLVPanelServices services)
    : AttributeDefaultsPanel<CLVBrush>(kBrushDefaults, std::move(services))
{
    // This runs before any window exists, so only the scale is prepared here. The formatters are
    // synchronised once, after all the settings are in.
    CLVFineScale &scale = fineScale();
    scale.setUnitsFineScale(CLVUnits::points());
    scale.setPrecisionFineScale(2);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(false);
    scale.syncFormatters();
}

// The views hold pointers back to this panel, set in windowDidLoad. They are cut here, while the
// panel is still whole, so that a view living a little longer cannot call into a destroyed host.
// The view pointers stay null until makeWindow builds the controls, hence the tests.
CLVBrushesPanel::~CLVBrushesPanel()
{
    if (tableView_)
        tableView_->setHostPanelRef(nullptr);
    if (inspectionView_) {
        inspectionView_->setHostPanel(nullptr);
        inspectionView_->setMarkDragHost(nullptr);
    }
    if (placeholderView_)
        placeholderView_->setHostPanel(nullptr);
}

CLVBrushesPanel &CLVBrushesPanel::sharedPanelController()
{
    return sharedPanel<CLVBrushesPanel>();
}

const PanelIdentity &CLVBrushesPanel::identity() const
{
    // Static, so the returned reference stays valid after the call.
    static const PanelIdentity panel{QStringLiteral("Brushes"), 9623000, std::nullopt, std::nullopt, std::nullopt,
                                     QString::fromLatin1(kBrushesPanelHelpPage)};
    return panel;
}

// --- applying --------------------------------------------------------------------------------------

void CLVBrushesPanel::applyBrush(const std::shared_ptr<const CLVBrush> &brush)
{
    if (!brush)
        return;
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty()) {
        setUserDefault<CLVBrush>(brush);
    } else {
        // All the paths come to share the same immutable brush. The two helpers tell the swap how
        // to read and write a path's brush.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            swapImmutableObject<CLVBrush>(brush, graphic, &brushOfPath, &setBrushOfPath);
    }
    // Set at once, without waiting for a sync, so that the next edit starts from this brush and
    // not from the one before it. Without a loaded window there are no controls to bring up to
    // date.
    panelTarget_ = brush;
    if (windowHasLoaded())
        requestSync();
}

void CLVBrushesPanel::nameUndoStep(const QString &name)
{
    // With no path processed, applyBrush changed only the default brush and made no undo step; a
    // name set now could land on an unrelated one.
    if (graphicsForProcessing().empty())
        return;
    if (UndoManager *undo = undoManager())
        undo->setActionName(name);
}

void CLVBrushesPanel::changeBrush(const std::shared_ptr<const CLVBrush> &changed, const char *undoName, bool sync)
{
    if (!changed)
        return;
    // The brush goes in first, so that the step exists when it is named. applyBrush already
    // requests a sync; the sync flag is for callers that need the controls updated before this
    // returns.
    applyBrush(changed);
    nameUndoStep(clvLocalizedString(QString::fromLatin1(undoName)));
    if (sync)
        syncPanel();
}

void CLVBrushesPanel::useUseBrush(const std::shared_ptr<const CLVBrush> &brush)
{
    // Both outcomes change only the default for new paths: the selected paths and panelTarget_ are
    // left as they are.
    if (brush) {
        setUserDefault<CLVBrush>(brush);
        return;
    }
    // No brush is marked in use. A missing or malformed stored value falls back to the shared
    // default; a stored brush already of type None is taken unchanged.
    const PlistValue stored = UserDefaults::standard().value(QString::fromLatin1(kBrushDefaultsKey));
    if (!stored.isDictionary()) {
        setUserDefault<CLVBrush>(CLVBrush::sharedDefaultDefault());
        return;
    }
    const auto brushStored = std::make_shared<const CLVBrush>(stored.toDictionary());
    if (brushStored->brushType() == BrushType::None) {
        setUserDefault<CLVBrush>(brushStored);
        return;
    }
    // A stored brush of another type, Cycle for example, is copied with its type set to None and
    // the copy becomes the default; the object just read is not altered.
    CLVMutableBrush off(*brushStored, BrushType::None);
    setUserDefault<CLVBrush>(off.brush());
}

void CLVBrushesPanel::selectionChanged(const void *sender)
{
    // An open sheet edits the brush in panelTarget_, which is about to become that of another
    // path. It is therefore finished before the base class handles the new selection, and only
    // when the change comes from the inspected view.
    if (CLVTransformPanel *sheet = transformSheet_.existingSheet()) {
        if (sheet->isVisible() && sender == inspectedGraphicView())
            sheet->doneTransformPanelAction();
    }
    AttributeDefaultsPanel<CLVBrush>::selectionChanged(sender);
}

// --- the transform sheet -------------------------------------------------------------------------------

void CLVBrushesPanel::runTransformSheet(const std::optional<AffineTransform> &transform, bool sequence)
{
    // One sheet serves both transforms, so applyTransform relies on this flag to know which one to
    // replace. It must be set before the sheet runs.
    runningSequenceTransform_ = sequence;
    CLVTransformPanel &sheet = transformSheet_.sheet(*this, [this] { beep(); });
    // A brush without a transform opens the sheet at identity. The slider limits, the Along
    // control and the title also depend on the kind and are set on each run, since the sheet may
    // last have served the other.
    sheet.setTransformTransform(transform.value_or(AffineTransform::identity()));
    sheet.setFineSliderLimits(sequence);
    sheet.setEnableAlong(!sequence);
    sheet.setTitleTransformPanel(clvLocalizedString(sequence ? QStringLiteral("Brush Sequence Transform")
                                                             : QStringLiteral("Brush Transform")));
    sheet.runTransformPanel();
}

void CLVBrushesPanel::transformBrushAction()
{
    if (panelTarget_)
        runTransformSheet(panelTarget_->brushTransform(), false);
}

void CLVBrushesPanel::sequenceBrushAction()
{
    if (panelTarget_)
        runTransformSheet(panelTarget_->sequenceBrushTransform(), true);
}

void CLVBrushesPanel::applyTransform(const AffineTransform &transform)
{
    // The copy is made from panelTarget_ as it is now, which applyBrush replaces each time, so
    // successive changes from the sheet build on one another.
    if (panelTarget_)
        changeBrush(brushWithTransform(*panelTarget_, transform, runningSequenceTransform_), "Change Brush", false);
}

UndoManager *CLVBrushesPanel::transformUndoManager()
{
    // With nothing selected the change went to the brush for new paths, with no step to name.
    return graphicsForProcessing().empty() ? nullptr : undoManager();
}

void CLVBrushesPanel::runUseBrushDrag(QDrag &drag)
{
    (void)runPaletteDrag(panelServices(), drag);
}

// --- the corner icons -------------------------------------------------------------------------------

// With no window-shade icon the fine scale sits a point from the window's right edge and the drag
// icon just left of it, both at the top; they follow each resize of the window.
QRect CLVBrushesPanel::fineScaleViewFrameWithImage(QSize image, int windowWidth) const
{
    return QRect(QPoint(windowWidth - image.width() - 1, 0), image);
}

QRect CLVBrushesPanel::propertyDragViewFrameWithImage(QSize image, int windowWidth) const
{
    // The place is worked out from the constant icon width, not from the fine scale's actual
    // image. If that constant were 16, a window 300 wide would put the fine scale at 283 and a
    // 20-wide drag icon at 263, the two touching.
    const int fineScaleX = windowWidth - CLVFineScaleView::kIconWidth - 1;
    return QRect(QPoint(fineScaleX - image.width(), 0), image);
}

// --- property drag ---------------------------------------------------------------------------------

QString CLVBrushesPanel::propertyDragType() const
{
    return QString::fromLatin1(kBrushPasteboardType);
}

QByteArray CLVBrushesPanel::propertyDragData() const
{
    if (!panelTarget_)
        return {};
    // The brush travels as a one-element array holding its property list. With no brush shown the
    // data is empty.
    PlistArray array;
    array.append(PlistValue(panelTarget_->propertyListRepresentation()));
    return plistToData(PlistValue(array), PlistFormat::Binary);
}

QImage CLVBrushesPanel::propertyDraggingImage() const
{
    const CLVBrushPathsPtr paths = inspectionView_ ? inspectionView_->returnBrushPlaceholderPath() : nullptr;
    const QImage brushImage = brushPathsDragImage(paths.get());
    if (brushImage.isNull())
        return {};
    // Five points of margin on each side: a brush image of 40 by 30 gives a result of 50 by 40,
    // with the brush drawn at (5, 5).
    const Size size{brushImage.width() + 10.0, brushImage.height() + 10.0};
    QImage result(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before painting.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // The palettes' faded sample holder behind the brush's own image.
    if (const auto holder = CLVRadiusRectangle::propertyHolderRadiusRectangleWithSize(size.width, size.height)) {
        const QImage background = paletteDragGraphicImage(*holder);
        if (!background.isNull())
            painter.drawImage(QRectF(0, 0, size.width, size.height), background);
    }
    painter.drawImage(5, 5, brushImage);
    return result;
}

// --- alerts ----------------------------------------------------------------------------------------

void CLVBrushesPanel::showAlert(const QString &message, const QString &informative)
{
    lastAlertText_ = informative.isEmpty() ? message : message + QLatin1Char('\n') + informative;
    QWidget *parent = windowHasLoaded() ? window() : nullptr;
    // open() returns at once, so the box must outlive this call; it deletes itself when closed.
    // Without a loaded window it has no parent.
    auto *alert = new QMessageBox(QMessageBox::Information, message, message, QMessageBox::Ok, parent);
    alert->setInformativeText(informative);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

// --- window ----------------------------------------------------------------------------------------

QWidget *CLVBrushesPanel::makeWindow()
{
    return makeRollupPanelWindow(QStringLiteral("CLVBrushesPanel"), [this](QWidget *content) {
        tabs_ = new QTabWidget(content);
        auto *editTab = new QWidget;
        editTab->setObjectName(QString::fromLatin1(kEditBrushTabIdentifier));
        editContainer_ = new QWidget(editTab);
        // The size is fixed before the controls are made, because placeControl reads the
        // container's height to turn y over.
        editContainer_->setFixedSize(kBrushesPanelWidth - 16, kBrushesEditHeight);
        makeEditControls(editContainer_);
        auto *useTab = new QWidget;
        useTab->setObjectName(QString::fromLatin1(kUseBrushTabIdentifier));
        makeUseControls(useTab);
        tabs_->addTab(editTab, clvLocalizedString(QStringLiteral("Edit")));
        tabs_->addTab(useTab, clvLocalizedString(QStringLiteral("Use")));
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(4, 4, 4, 4);
        column->addWidget(tabs_);
        content->setMinimumSize(kBrushesPanelWidth, kBrushesPanelHeight);
        // Connected last: the controls of both tabs must exist, and adding the first tab already
        // emits currentChanged, which would run syncPanel on a half-built window.
        connectControls();
    });
}

void CLVBrushesPanel::windowDidLoad()
{
    tableView_->setHostPanelRef(this);
    inspectionView_->setHostPanel(this);
    inspectionView_->setMarkDragHost(this);
    buildBrushesPopupMenu();
    buildPlaceholderNames();
    stylePopup_->clear();
    stylePopup_->addItems(brushStyleNames());
    // The factory brushes are loaded only when reading leaves the list empty. The pop-up and the
    // table are filled after that, so both show the final list.
    readUseBrushes();
    if (useBrushes_.empty())
        loadFactoryBrushes();
    buildUseBrushesPopup();
    tableView_->setUseBrushTable(useBrushes_);
    syncUseBrushTableView();
}

} // namespace velloran
