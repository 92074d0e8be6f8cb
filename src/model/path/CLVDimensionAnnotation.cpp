/*
 * Keeps the measured label of a graphic: the text holding the measurement, the box behind it, and
 * the styles and lengths that go with it. On a rebuild the host graphic is measured, the formatted
 * value is spliced into the text at range_, and the base class lays out the result; drawing paints
 * the box first and then calls the base. Storage splits into a static part, which several uses can
 * share through the archive store, and a dynamic part with the text and range. New dimensions
 * start as copies of the user's default, which falls back on a built-in one.
 */
#include "model/path/CLVDimensionAnnotation.h"

#include "attributes/CLVMutableArrow.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/CLVRangeArray.h"
#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVColorModification.h"
#include "model/hosts/AnnotationLayout.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/DimensionPrecision.h"
#include "model/graphic/MeasurementReport.h"
#include "model/hosts/GraphicRoles.h"
#include "platform/Geometry.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

const QString kDimensionStyleKey = QStringLiteral("DimensionStyle");
const QString kDimensionLineStyleKey = QStringLiteral("DimensionLineStyle");
const QString kDimensionArrowKey = QStringLiteral("DimensionArrow");
const QString kDimensionUnitsKey = QStringLiteral("DimensionUnits");
const QString kDimensionFormKey = QStringLiteral("DimensionForm");
const QString kDimensionAreaFormKey = QStringLiteral("DimensionAreaForm");
const QString kDimensionReportKey = QStringLiteral("DimensionReport");
const QString kDimensionPrecisionKey = QStringLiteral("DimensionPrecision");
const QString kDimensionVoidKey = QStringLiteral("DimensionVoid");
const QString kLeadingZeroKey = QStringLiteral("LeadingZero");
const QString kDimensionVariablesInUseKey = QStringLiteral("DimensionVariablesInUse");
const QString kDimensionRangeKey = QStringLiteral("DimensionRange");
// The base's keys that every use of a shared dimension has alike.
const char *const kSharedAnnotationKeys[] = {kAnnotateFormatKey, kAnnotateShowKey, kAnnotateAngleKey, kAnnotateSlideKey,
                                             kAnnotateSpacingKey, kAnnotateWidthKey};
// Two dimensions share one stored entry when their voids differ by less than this, their other
// lengths by less than the second.
constexpr double kVoidTolerance = 0.1;
constexpr double kLengthTolerance = 0.05;

// Ties a stored length's key to the variable group it belongs to. The table below has no link to
// the fields: its order must match the arrays of lengths in staticPropertyList and
// readDimensionKeys entry by entry, so a new length goes into all three at the same position.
struct LengthKey {
    const char *key;
    std::int32_t group;
};
// In the order they are written and read.
const LengthKey kLengthKeys[] = {
    {"CLVDimensionOverhang", kDimensionVariablesLinear},
    {"CLVDimensionStandoff", kDimensionVariablesLinear},
    {"CLVDimensionSize", kDimensionVariablesLinear},
    {"CLVReportStandoff", kDimensionVariablesReport},
    {"CLVReportArmLength", kDimensionVariablesReport},
    {"CLVCenterMarkLength", kDimensionVariablesCenterMark},
    {"CLVFaintLineStandoff", kDimensionVariablesCenterMark},
};

// A stroke-only style in black with bevelled joins. Without buttCaps the cap stays whatever a new
// CLVMutableGraphicStyle starts with.
std::shared_ptr<const CLVGraphicStyle> dimensionStyle(double width, bool buttCaps)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(false);
    style.setDrawsLine(true);
    style.setLineColor(Color::gray(0));
    style.setLineWidth(width);
    style.setLineJoinStyle(LineJoin::Bevel);
    if (buttCaps)
        style.setLineCapStyle(LineCap::Butt);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<const CLVArrow> arrowAtBothEnds(const CLVArrow &arrow)
{
    CLVMutableArrow both(arrow);
    both.setArrowAtFrontEnd(true);
    both.setArrowAtBackEnd(true);
    return std::make_shared<const CLVArrow>(both);
}

bool styleDraws(const std::shared_ptr<const CLVGraphicStyle> &style)
{
    return style && (style->drawsFill() || style->drawsLine());
}

bool stylesMatch(const std::shared_ptr<const CLVGraphicStyle> &a, const std::shared_ptr<const CLVGraphicStyle> &b)
{
    return a == b || (a && b && a->targetMatches(*b));
}

double storedDouble(const PlistValue &value) { return plistDoubleValue(value); }

// A stored style or arrow: the store's object for an index, else a dictionary read in place;
// anything else none.
template <class Attribute>
std::shared_ptr<const Attribute> storedAttribute(const PlistValue &value, const char *className, const CLVArchiveStore *store,
                                                 bool dictionaryOnly)
{
    // With dictionaryOnly an index into the store yields none, so the value must carry the whole
    // attribute. The callers take a null result as unreadable and keep the field they have.
    if (dictionaryOnly)
        return value.isDictionary() ? std::make_shared<const Attribute>(value.toDictionary()) : nullptr;
    return attributeFromArchiveValue<Attribute>(value, QString::fromLatin1(className), store, nullptr);
}

} // namespace

// --- making -------------------------------------------------------------------------------------------

CLVDimensionAnnotation::CLVDimensionAnnotation(FactoryTag)
{
    // The default constructor cannot serve here: it copies the user's default, which is itself
    // built through this one, and would re-enter the initialisation of that static object.
    boxStyle_ = sharedDimensionBoxStyle();
    lineStyle_ = sharedDimensionLineStyle();
    arrow_ = arrowAtBothEnds(*userDefaultArrow());
}

CLVDimensionAnnotation CLVDimensionAnnotation::makeDefaultDefault()
{
    CLVDimensionAnnotation dimension{FactoryTag{}};
    TextRunAttributes attributes;
    attributes.foreColor = Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.05, 0.05, 0.05, 1);
    AttributedText text;
    text.text = QStringLiteral("0.0");
    // The run, the three characters of the text and range_ below have to agree: the whole text is
    // the measurement, with neither prefix nor suffix.
    text.runs.push_back({0, 3, std::make_shared<const TextRunAttributes>(attributes)});
    dimension.setAnnotateText(std::move(text));
    dimension.setAnnotationFormat(kAnnotationFormatDimension);
    dimension.setAnnotationShowMode(kAnnotationShowShow);
    dimension.setAnnotatePosition(50);
    dimension.setAnnotateWidth(100);
    dimension.setAnnotateAngle(0);
    dimension.setAnnotateSlide(0);
    dimension.setAnnotateSpacing(0);
    dimension.range_ = {0, 3};
    return dimension;
}

CLVDimensionAnnotation &CLVDimensionAnnotation::editableUserDefaultDimension()
{
    // Built once, at the first call. The reference returned is not const, so a change made through
    // it shows in dimensions default-constructed afterwards, while existing ones keep their own
    // copies.
    static CLVDimensionAnnotation dimension = [] {
        CLVDimensionAnnotation made = makeDefaultDefault();
        const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kDimensionDefaultsKey));
        // A damaged entry opens the factory default.
        if (stored.isDictionary())
            (void)made.loadPropertyListRepresentation(stored);
        return made;
    }();
    return dimension;
}

const CLVDimensionAnnotation &CLVDimensionAnnotation::userDefaultDimension() { return editableUserDefaultDimension(); }

CLVDimensionAnnotation::CLVDimensionAnnotation() : CLVDimensionAnnotation(userDefaultDimension()) {}

CLVDimensionAnnotation::CLVDimensionAnnotation(const CLVDimensionAnnotation &other) : CLVAnnotation(other)
{
    // The base constructor copies the annotation part only. Copying, assignment, copyAnnotation
    // and archiveCopy all end in copyDimensionSettings, so a new field has to be added there or
    // each of them loses it.
    copyDimensionSettings(other);
}

CLVDimensionAnnotation &CLVDimensionAnnotation::operator=(const CLVDimensionAnnotation &other)
{
    if (this != &other) {
        // Every annotation setting, the position on the path among them.
        copyAnnotationSettings(*this, other);
        copyDimensionSettings(other);
    }
    return *this;
}

void CLVDimensionAnnotation::copyDimensionSettings(const CLVDimensionAnnotation &source)
{
    // Styles and arrow are shared pointers to const objects: copies share them, and code that
    // changes one, such as scaleDimensionLengths, puts in a new object and leaves the other copies
    // alone.
    formatter_ = source.formatter_;
    range_ = source.range_;
    boxStyle_ = source.boxStyle_;
    lineStyle_ = source.lineStyle_;
    arrow_ = source.arrow_;
    report_ = source.report_;
    void_ = source.void_;
    standoff_ = source.standoff_;
    overhang_ = source.overhang_;
    size_ = source.size_;
    reportStandoff_ = source.reportStandoff_;
    reportArmLength_ = source.reportArmLength_;
    centerMarkLength_ = source.centerMarkLength_;
    faintLineStandoff_ = source.faintLineStandoff_;
    variablesInUse_ = source.variablesInUse_;
}

const std::shared_ptr<const CLVGraphicStyle> &CLVDimensionAnnotation::sharedDimensionBoxStyle()
{
    // One object serves the dimensions that keep the factory box, so stylesMatch can settle them
    // by identity. The box line is 1 wide; the dimension's lines are 0.5 wide with butt caps.
    static const std::shared_ptr<const CLVGraphicStyle> style = dimensionStyle(1, false);
    return style;
}

const std::shared_ptr<const CLVGraphicStyle> &CLVDimensionAnnotation::sharedDimensionLineStyle()
{
    static const std::shared_ptr<const CLVGraphicStyle> style = dimensionStyle(0.5, true);
    return style;
}

// --- text ---------------------------------------------------------------------------------------------

Index CLVDimensionAnnotation::textLength() const
{
    return annotateText() ? Index(annotateText()->text.size()) : 0;
}

std::optional<QString> CLVDimensionAnnotation::dimensionPrefix() const
{
    // In "L = 2.5 cm" with range_ {4, 3} the prefix is "L = ", the measurement "2.5" and the
    // suffix " cm". An absent prefix or suffix is reported as no value, not as an empty string.
    const CLVRange range = rangeClippedTo(range_, textLength());
    if (range.location <= 0)
        return std::nullopt;
    return annotateText()->text.left(range.location);
}

QString CLVDimensionAnnotation::dimensionDimension() const
{
    const CLVRange range = rangeClippedTo(range_, textLength());
    return annotateText() ? annotateText()->text.mid(range.location, range.length) : QString();
}

std::optional<QString> CLVDimensionAnnotation::dimensionSuffix() const
{
    const CLVRange range = rangeClippedTo(range_, textLength());
    if (range.end() >= textLength())
        return std::nullopt;
    return annotateText()->text.mid(range.end());
}

// Replaces the measured part of the text and keeps the prefix, the suffix and their attributes.
// Putting "12.75" into "L = 2.5 cm" with range_ {4, 3} inserts 5 characters for 3, so delta is 2,
// the suffix moves from 7 to 9 and range_ becomes {4, 5}, ready for the next splice.
void CLVDimensionAnnotation::spliceMeasurement(const QString &measurement)
{
    AttributedText text = annotateText().value_or(AttributedText{});
    const Index length = Index(text.text.size());
    // A range that starts beyond the text puts the measurement at the text's end.
    CLVRange replaced = range_.location > length ? CLVRange{length, 0} : rangeClippedTo(range_, length);
    if (replaced.location < 0)
        replaced = {0, 0};
    // The attributes of the first replaced character, else of the one before, else of any.
    std::shared_ptr<const TextRunAttributes> attributes;
    // With nothing to replace, the character before the insertion point lends its attributes. At
    // the very start that is index -1, which no run covers, so the first run's attributes are
    // used, or default ones if the text has no runs.
    const Index probe = replaced.length > 0 ? replaced.location : replaced.location - 1;
    for (const TextRun &run : text.runs) {
        if (probe >= run.location && probe < run.location + run.length) {
            attributes = run.attributes;
            break;
        }
    }
    if (!attributes)
        attributes = text.runs.empty() ? std::make_shared<const TextRunAttributes>() : text.runs.front().attributes;

    const Index inserted = Index(measurement.size());
    const Index delta = inserted - replaced.length;
    std::vector<TextRun> runs;
    // Empty pieces are dropped, and a piece that continues the last one with the same attribute
    // object extends it. Without the joining, splices would cut the text into more runs: in the
    // example a single run {0, 10} arrives as {0, 4}, {4, 5} and {9, 3}, which join to {0, 12}.
    const auto add = [&runs](Index location, Index count, const std::shared_ptr<const TextRunAttributes> &with) {
        if (count <= 0)
            return;
        if (!runs.empty() && runs.back().attributes == with && runs.back().location + runs.back().length == location) {
            runs.back().length += count;
            return;
        }
        runs.push_back({location, count, with});
    };
    // A run may reach across the replaced part; its head is added here and its tail in the second
    // loop. A run wholly on the other side gives a count of zero or less, which add ignores.
    for (const TextRun &run : text.runs) {
        const Index end = run.location + run.length;
        add(run.location, std::min(end, replaced.location) - run.location, run.attributes);
    }
    add(replaced.location, inserted, attributes);
    for (const TextRun &run : text.runs) {
        const Index start = std::max(run.location, replaced.end());
        add(start + delta, run.location + run.length - start, run.attributes);
    }
    text.text = text.text.left(replaced.location) + measurement + text.text.mid(replaced.end());
    text.runs = std::move(runs);
    range_ = {replaced.location, inserted};
    setAnnotateText(std::move(text));
}

void CLVDimensionAnnotation::updateDimensionForPath(CLVGraphic &host)
{
    // A graphic without the AutoDimensionRole, or one that is on no layer, keeps its text as it
    // stands.
    if (!host.role<AutoDimensionRole>())
        return;
    CLVLayer *layer = host.graphicLayer();
    if (!layer)
        return;
    // A host that yields no report is formatted from an empty list, so the old measurement is
    // still replaced by whatever the formatter gives for that.
    const std::optional<std::vector<CLVReportInfo>> reports = graphicDimensionReport(host, report_, -1, nullptr);
    spliceMeasurement(formatter_.dimensionForReportInfos(reports.value_or(std::vector<CLVReportInfo>{}), *layer));
}

// --- geometry -----------------------------------------------------------------------------------------

bool CLVDimensionAnnotation::drawsBox() const
{
    // styleDraws also rejects an absent style, so callers may use boxStyle_ without a check once
    // this has answered true.
    return annotationFormat() == kAnnotationFormatDimension && textLength() > 0 && styleDraws(boxStyle_);
}

std::optional<Rect> CLVDimensionAnnotation::boxRectWithTextBounds(const Rect &exactTextBounds) const
{
    if (!drawsBox())
        return std::nullopt;
    return rectInset(exactTextBounds, -void_, -void_);
}

std::optional<Rect> CLVDimensionAnnotation::boxBoundsWithTextBounds(const Rect &exactTextBounds) const
{
    if (!drawsBox())
        return std::nullopt;
    // The bounds reach further than the outline drawn. With a void of 2 and a line width of 1, the
    // box itself grows by 2 per side and the bounds by 2 * 2 + 0.5 = 4.5; a box without a line
    // takes the void alone.
    const double grow = boxStyle_->drawsLine() ? 2 * void_ + boxStyle_->lineWidth() / 2 : void_;
    return rectInset(exactTextBounds, -grow, -grow);
}

void CLVDimensionAnnotation::scaleDimensionLengths(double scalar)
{
    // A factor that is not finite would spoil the lengths for good, since they are multiplied in
    // place. The report and centre mark lengths are not scaled here.
    if (!std::isfinite(scalar))
        return;
    if (arrow_) {
        CLVMutableArrow scaled(*arrow_);
        scaled.setArrowSize(arrow_->arrowSize() * scalar);
        arrow_ = std::make_shared<const CLVArrow>(scaled);
    }
    void_ *= scalar;
    overhang_ *= scalar;
    size_ *= scalar;
    standoff_ *= scalar;
}

// --- layout and drawing -------------------------------------------------------------------------------

namespace {

// Without a window the box's lines are at least this wide.
constexpr double kDimensionNoWindowMinLineWidth = 0.5;

} // namespace

std::unique_ptr<CLVAnnotation> CLVDimensionAnnotation::copyAnnotation() const
{
    return std::make_unique<CLVDimensionAnnotation>(*this);
}

void CLVDimensionAnnotation::rebuildAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification)
{
    setHostCLVBezier(&path);
    const std::int32_t show = annotationShowMode();
    // An annotation that is not to be seen is neither measured nor laid out, and its text keeps
    // the last measurement. drawAnnotationForPath makes the same test.
    if (show == kAnnotationShowHide || (show == kAnnotationShowShadowOnly && !shadowIsOn())) {
        setBoundsValid(true);
        return;
    }
    if (dimensionForm() == kDimensionFormNothing && textLength() == 0) {
        // Nothing to lay out: what was laid out before goes.
        if (AnnotationLayout *layout = annotationLayout())
            layout->clear();
        setBoundsValid(true);
        return;
    }
    if (path.role<AutoDimensionRole>()) {
        // The text is copied before the update, since the splice replaces it, and the palette is
        // told only when the two differ. The update has to precede the base call at the end, so
        // that the base works with the new text.
        const QString measured = annotateText() ? annotateText()->text : QString();
        updateDimensionForPath(path);
        if ((annotateText() ? annotateText()->text : QString()) != measured)
            tellPaletteOfMeasurement(path);
    }
    CLVAnnotation::rebuildAnnotationForPath(path, colorModification);
}

void postDimensionInspectingChange(const CLVGraphic &graphic, std::int32_t groups, std::int32_t variable)
{
    CLVDocument *document = graphic.graphicDocument();
    if (!document)
        return;
    PlistDictionary info;
    info.insert(QString::fromLatin1(kDimensionInspectingGroupsKey), PlistValue::integer(groups));
    info.insert(QString::fromLatin1(kDimensionInspectingVariableKey), PlistValue::integer(variable));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kDimensionInspectingDidChangeNotification),
                                                             document, info);
}

void CLVDimensionAnnotation::tellPaletteOfMeasurement(CLVBezier &path)
{
    // The palette shows the lead graphic: only the one graphic selected is followed at once (with
    // more selected the palette follows the selection's own changes; a dimension re-measured
    // because another graphic moved is not the one it shows).
    const DocumentControllerHost *controller = path.graphicController();
    const GraphicViewHost *view = controller ? controller->graphicView() : nullptr;
    CLVDocument *document = path.graphicDocument();
    // The count is tested before front is called, because an empty selection has no first element.
    // The graphic is compared by identity.
    if (!view || !document || view->selectedGraphics().size() != 1 || view->selectedGraphics().front().get() != &path)
        return;
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kDimensionDidRemeasureNotification),
                                                             document);
}

Rect CLVDimensionAnnotation::annotationBoundsForPath(CLVBezier &path)
{
    // The base call comes first, so that the text rectangle read on the next line belongs to the
    // current layout.
    const Rect text = CLVAnnotation::annotationBoundsForPath(path);
    if (const std::optional<Rect> box = boxBoundsWithTextBounds(exactEnclosingRect()))
        return unionRectWithLines(text, *box);
    return text;
}

void CLVDimensionAnnotation::drawAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification,
                                                   int renderTarget)
{
    const std::int32_t show = annotationShowMode();
    if (show == kAnnotationShowHide || (show == kAnnotationShowShadowOnly && !shadowIsOn()))
        return;
    GraphicsContext *context = GraphicsContext::current();
    // The box is painted before the base call at the end, so a filled box lies behind the text and
    // not over it.
    if (context && drawsBox()) {
        // The text's bounds are those of this pass's layout.
        if (colorModification && colorModification->onColorMod())
            rebuildAnnotationForPath(path, colorModification);
        else
            (void)annotationBoundsForPath(path);
        if (const std::optional<Rect> box = boxRectWithTextBounds(exactEnclosingRect()); box && box->width() > 0) {
            // The modified style replaces a local pointer only; boxStyle_ stays as set. When the
            // modification returns none, the plain style is used.
            std::shared_ptr<const CLVGraphicStyle> style = boxStyle_;
            if (colorModification) {
                if (std::shared_ptr<const CLVGraphicStyle> modified = colorModification->modifyGraphicStyle(style))
                    style = std::move(modified);
            }
            const DocumentControllerHost *controller = path.graphicController();
            BezierPath outline = BezierPath::withRect(*box);
            style->applyStyleToBezier(outline, controller ? controller->minLineWidth() : kDimensionNoWindowMinLineWidth);
            // The state is saved around the box so that its colours do not carry over into what is
            // drawn afterwards.
            context->saveGraphicsState();
            // Fill comes before stroke, because a later fill would cover the part of the line that
            // lies inside the box.
            if (style->drawsFill()) {
                style->applyFillColor(*context);
                context->fillPath(outline);
            }
            if (style->drawsLine()) {
                style->applyLineColor(*context);
                context->strokePath(outline);
            }
            (void)context->restoreGraphicsState();
        }
    }
    CLVAnnotation::drawAnnotationForPath(path, colorModification, renderTarget);
}

void CLVDimensionAnnotation::transformAnnotation(double scale)
{
    CLVAnnotation::transformAnnotation(scale);
    scaleDimensionLengths(scale);
}

// --- names --------------------------------------------------------------------------------------------

QString CLVDimensionAnnotation::dimensionReportName(std::int32_t report, bool localize)
{
    // The pair's name reads the same in every language.
    return velloran::dimensionReportName(report, localize && report != kReportPair);
}

std::int32_t CLVDimensionAnnotation::dimensionReportFromString(const QString &name, bool localize)
{
    // Names are compared under the same localize setting they are made with here. A name that no
    // report has falls back to the length report, so the caller gets a usable value and no sign of
    // the mismatch.
    for (std::int32_t report = kReportAuto; report <= kReportRadians; ++report) {
        if (dimensionReportName(report, localize) == name)
            return report;
    }
    return kReportLength;
}

const QStringList &CLVDimensionAnnotation::dimensionAnnotationFormatNameStrings()
{
    // Built at the first call and kept, so the names stay in the language in use then. The
    // dimension format stands first and the others follow in the order of their codes, so a
    // position in the list must not be taken for a format code.
    static const QStringList names = [] {
        QStringList list{clvLocalizedString(QStringLiteral("Dimension"))};
        for (std::int32_t format = kAnnotationFormatTextBox; format < kAnnotationFormatDimension; ++format)
            list.append(clvLocalizedString(annotationFormatName(format)));
        return list;
    }();
    return names;
}

// --- archive ------------------------------------------------------------------------------------------

bool CLVDimensionAnnotation::isStoredDimension(const PlistValue &written)
{
    // staticPropertyList writes the form unconditionally, so its presence marks the dictionary of
    // a dimension.
    return written.isDictionary() && !written.toDictionary().value(kDimensionFormKey).isNone();
}

// Gathers what several uses of a dimension can share; the text, shift, shadow and range belong to
// the single use and are left to addDynamicProperties. A base key that is not set is left out, not
// written empty.
PlistDictionary CLVDimensionAnnotation::staticPropertyList() const
{
    PlistDictionary dictionary;
    const PlistDictionary &base = storedPropertyList();
    for (const char *key : kSharedAnnotationKeys) {
        const QString name = QString::fromLatin1(key);
        if (const PlistValue &value = base.value(name); !value.isNone())
            dictionary.insert(name, value);
    }
    CLVArchiveStore *store = archiveStoreRef();
    if (boxStyle_)
        dictionary.insert(kDimensionStyleKey, propertyListRepresentationWithArichiveStore(*boxStyle_, store, ArchiveWriting{}));
    if (lineStyle_)
        dictionary.insert(kDimensionLineStyleKey, propertyListRepresentationWithArichiveStore(*lineStyle_, store, ArchiveWriting{}));
    if (arrow_)
        dictionary.insert(kDimensionArrowKey, propertyListRepresentationWithArichiveStore(*arrow_, store, ArchiveWriting{}));
    // Names are written with localize false, and the reader passes false too, so a file does not
    // depend on the language in use.
    dictionary.insert(kDimensionUnitsKey, PlistValue::string(CLVDimension::dimensionUnitsName(dimensionUnits(), false)));
    dictionary.insert(kDimensionFormKey, PlistValue::string(CLVDimension::dimensionFormName(dimensionForm(), false)));
    dictionary.insert(kDimensionAreaFormKey, PlistValue::string(CLVDimension::dimensionAreaFormName(dimensionAreaForm(), false)));
    dictionary.insert(kDimensionReportKey, PlistValue::string(dimensionReportName(report_, false)));
    dictionary.insert(kDimensionPrecisionKey, PlistValue::string(QString::number(dimensionPrecision())));
    dictionary.insert(kDimensionVoidKey, PlistValue::string(QString::asprintf("%f", void_)));
    dictionary.insert(kLeadingZeroKey, PlistValue::string(leadingZero() ? QStringLiteral("YES") : QStringLiteral("NO")));
    const double lengths[] = {overhang_, standoff_, size_, reportStandoff_, reportArmLength_, centerMarkLength_, faintLineStandoff_};
    for (std::size_t i = 0; i < std::size(kLengthKeys); ++i)
        dictionary.insert(QString::fromLatin1(kLengthKeys[i].key),
                          PlistValue::string(compactNumberString(kDefaultArchivePrecision, lengths[i])));
    dictionary.insert(kDimensionVariablesInUseKey, PlistValue::string(QString::number(variablesInUse_)));
    return dictionary;
}

// These values take no part in targetMatches, so two dimensions with different texts can still
// share one static entry.
void CLVDimensionAnnotation::addDynamicProperties(PlistDictionary &properties, const ArchiveWriting &)
{
    const PlistDictionary &base = storedPropertyList();
    for (const char *key : {kAnnotateTextKey, kAnnotateShiftKey, kAnnotationShadowKey}) {
        const QString name = QString::fromLatin1(key);
        if (const PlistValue &value = base.value(name); !value.isNone())
            properties.insert(name, value);
    }
    // The whole text as the range is what reading assumes without the key.
    if (!(range_ == CLVRange{0, textLength()}))
        properties.insert(kDimensionRangeKey, rangePropertyList(range_));
}

PlistValue CLVDimensionAnnotation::propertyListRepresentation()
{
    // When a matching entry gives an index, that index stands for the whole dimension; only
    // without one is the full dictionary built and passed on to be stored.
    if (PlistValue index = archiveMatchIndex(ArchiveWriting{}); !index.isNone())
        return index;
    return storePropertyList(staticPropertyList(), ArchiveWriting{});
}

bool CLVDimensionAnnotation::loadPropertyListRepresentation(const PlistValue &written)
{
    std::optional<PlistDictionary> resolved = resolveDictionary(written);
    if (!resolved)
        return false;
    // The reply index is taken out before the base keeps the dictionary, so that it does not stay
    // among the stored properties.
    resolved->remove(QString::fromLatin1(kArchiveReplyIndexKey));
    (void)CLVAnnotation::loadPropertyListRepresentation(PlistValue(*resolved));
    readDimensionKeys(*resolved, kDimensionVariablesLinear | kDimensionVariablesReport | kDimensionVariablesCenterMark, false);
    return true;
}

void CLVDimensionAnnotation::loadPropertyListRepresentation(const PlistDictionary &dictionary, std::int32_t variablesInUse)
{
    (void)CLVAnnotation::loadPropertyListRepresentation(PlistValue(dictionary));
    // Only the length groups named by the caller are read; the others keep their values. Styles
    // must be whole dictionaries here, and a missing arrow leaves the current one, but a missing
    // style still goes back to the shared one.
    readDimensionKeys(dictionary, variablesInUse, true);
}

// Relies on the base load having run first, since the text and the format come from
// storedPropertyList. Apart from the styles, the arrow, the precision and the range, a missing key
// leaves its field alone.
void CLVDimensionAnnotation::readDimensionKeys(const PlistDictionary &dictionary, std::int32_t lengthGroups,
                                               bool stylesFromDictionaryOnly)
{
    // The base keeps the dictionary; the fields the dimension measures with are read from it.
    const PlistDictionary &base = storedPropertyList();
    if (const PlistValue &text = base.value(QString::fromLatin1(kAnnotateTextKey)); text.isDictionary()) {
        CLVAttrStrArchive archive;
        archive.setArchiveStoreRef(archiveStoreRef());
        archive.loadPropertyListRepresentation(text.toDictionary());
        setAnnotateText(archive.attrStr());
    }
    if (const PlistValue &format = base.value(QString::fromLatin1(kAnnotateFormatKey)); format.isString()) {
        for (std::int32_t code = kAnnotationFormatTextBox; code <= kAnnotationFormatDimension; ++code) {
            if (annotationFormatName(code) == format.toString())
                setAnnotationFormat(code);
        }
    }
    const CLVArchiveStore *store = archiveStoreRef();
    // There are three outcomes: a missing key gives the shared style, a readable value replaces
    // the field, and an unreadable one leaves the field as it was.
    const auto readStyle = [&](const QString &key, std::shared_ptr<const CLVGraphicStyle> &field,
                               const std::shared_ptr<const CLVGraphicStyle> &missing) {
        const PlistValue &value = dictionary.value(key);
        if (value.isNone()) {
            field = missing;
        } else if (auto read = storedAttribute<CLVGraphicStyle>(value, kCLVGraphicStyleClassName, store, stylesFromDictionaryOnly)) {
            field = std::move(read);
        }
    };
    readStyle(kDimensionLineStyleKey, lineStyle_, sharedDimensionLineStyle());
    readStyle(kDimensionStyleKey, boxStyle_, sharedDimensionBoxStyle());
    // The arrow may come as a store index in both modes, unlike the styles.
    if (const PlistValue &arrow = dictionary.value(kDimensionArrowKey); arrow.isNone()) {
        if (!stylesFromDictionaryOnly)
            arrow_ = CLVArrow::sharedDefaultDefault();
    } else if (auto read = storedAttribute<CLVArrow>(arrow, kCLVArrowClassName, store, false)) {
        arrow_ = std::move(read);
    }
    if (const PlistValue &value = dictionary.value(kDimensionUnitsKey); !value.isNone())
        setDimensionUnits(CLVDimension::dimensionUnitsFromString(value.toString(), false));
    // The form has to be read before the precision is limited further down, since that limit
    // depends on it.
    if (const PlistValue &value = dictionary.value(kDimensionFormKey); !value.isNone())
        setDimensionForm(CLVDimension::dimensionFormFromString(value.toString(), false));
    if (const PlistValue &value = dictionary.value(kDimensionAreaFormKey); !value.isNone())
        setDimensionAreaForm(CLVDimension::dimensionAreaFormFromString(value.toString(), false));
    if (const PlistValue &value = dictionary.value(kDimensionReportKey); !value.isNone())
        report_ = dimensionReportFromString(value.toString(), false);
    if (const PlistValue &value = dictionary.value(kDimensionPrecisionKey); !value.isNone())
        setDimensionPrecision(std::int64_t(storedDouble(value)));
    // A precision no form can write (a hand edit, a damaged file) is limited to what this one can.
    setDimensionPrecision(storedDimensionPrecision(dimensionPrecision(), dimensionForm()));
    if (const PlistValue &value = dictionary.value(kDimensionVoidKey); !value.isNone())
        void_ = storedDouble(value);
    if (const PlistValue &value = dictionary.value(kLeadingZeroKey); !value.isNone())
        setLeadingZero(value.toString() == QLatin1String("YES"));
    double *lengths[] = {&overhang_, &standoff_, &size_, &reportStandoff_, &reportArmLength_, &centerMarkLength_, &faintLineStandoff_};
    // With kDimensionVariablesReport alone in lengthGroups, only the two report lengths are read.
    // A value that is not finite is passed over like a missing one.
    for (std::size_t i = 0; i < std::size(kLengthKeys); ++i) {
        if ((kLengthKeys[i].group & lengthGroups) == 0)
            continue;
        const PlistValue &value = dictionary.value(QString::fromLatin1(kLengthKeys[i].key));
        if (!value.isNone() && std::isfinite(storedDouble(value)))
            *lengths[i] = storedDouble(value);
    }
    if (const PlistValue &value = dictionary.value(kDimensionVariablesInUseKey); !value.isNone())
        variablesInUse_ = std::int32_t(storedDouble(value));
    // Set only after the text has been read, because it takes that text's length: "0.0" without a
    // stored range gives {0, 3}.
    range_ = {0, textLength()};
    if (const PlistValue &value = dictionary.value(kDimensionRangeKey); !value.isNone())
        loadRangePropertyList(range_, value);
}

int CLVDimensionAnnotation::hashIndex() const
{
    // Four yes-or-no answers make a number from 0 to 15: a decimal form with precision 3, units
    // set and the dimension format gives 1 + 4 + 8 = 13. The lengths stay out because
    // targetMatches compares them with a tolerance, and two matching dimensions could otherwise
    // get different numbers.
    return (dimensionUnits() == kDimensionUnitsNothing ? 2 : 0) + (dimensionForm() == kDimensionFormDecimal ? 1 : 0)
           + (dimensionPrecision() >= 3 ? 4 : 0) + (annotationFormat() == kAnnotationFormatDimension ? 8 : 0);
}

bool CLVDimensionAnnotation::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    if (candidate.archiveClassName() != archiveClassName())
        return false;
    // Only dimensions are filed under the dimension's class name.
    const auto &other = static_cast<const CLVDimensionAnnotation &>(candidate);
    // The difference must be strictly smaller than the tolerance: lengths of 1 and 1.04 match, 1
    // and 1.06 do not, while voids of 2 and 2.05 do. A value that is not a number matches nothing,
    // itself included.
    const auto near = [](double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; };
    const PlistDictionary &mine = storedPropertyList();
    const PlistDictionary &theirs = other.storedPropertyList();
    for (const char *key : kSharedAnnotationKeys) {
        if (!(mine.value(QString::fromLatin1(key)) == theirs.value(QString::fromLatin1(key))))
            return false;
    }
    return dimensionUnits() == other.dimensionUnits() && dimensionForm() == other.dimensionForm()
           && dimensionAreaForm() == other.dimensionAreaForm() && dimensionPrecision() == other.dimensionPrecision()
           && leadingZero() == other.leadingZero() && report_ == other.report_ && variablesInUse_ == other.variablesInUse_
           && near(void_, other.void_, kVoidTolerance) && near(standoff_, other.standoff_, kLengthTolerance)
           && near(overhang_, other.overhang_, kLengthTolerance) && near(size_, other.size_, kLengthTolerance)
           && near(reportStandoff_, other.reportStandoff_, kLengthTolerance)
           && near(reportArmLength_, other.reportArmLength_, kLengthTolerance)
           && near(centerMarkLength_, other.centerMarkLength_, kLengthTolerance)
           && near(faintLineStandoff_, other.faintLineStandoff_, kLengthTolerance) && stylesMatch(boxStyle_, other.boxStyle_)
           && stylesMatch(lineStyle_, other.lineStyle_)
           && (arrow_ == other.arrow_ || (arrow_ && other.arrow_ && arrow_->targetMatches(*other.arrow_)));
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVDimensionAnnotation::archiveCopy() const
{
    // A separate object, so later edits to this dimension do not reach the copy handed out.
    return std::make_shared<const CLVDimensionAnnotation>(*this);
}

} // namespace velloran
