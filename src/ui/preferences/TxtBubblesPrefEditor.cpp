/*
 * Edits a private preview bubble and hands its property list back to the store only on the way
 * out. begin() loads the preview from the held set and keeps the stored one for Cancel; style
 * edits go through editStyle() and text edits through editText(), which replace the preview's
 * style or text and raise changed_. ok(), cancel() and restoreFactory() then decide what the store
 * holds. Between ok() or cancel() and the next begin() there is no preview: edits do nothing and
 * queries answer with defaults.
 */
#include "ui/preferences/TxtBubblesPrefEditor.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/TextBubbleDefaults.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <cmath>

namespace velloran {

namespace {

// The preview's own tip, small enough to stay inside its view whatever tip the set carries.
constexpr double kPreviewBaseWidth = 0.058;
constexpr double kPreviewLength = 0.22;
constexpr double kPreviewAcross = 0.2;
constexpr double kPreviewDown = 1.0;
constexpr double kPreviewAngle = 25;
// How near a listed weight must come to the line width, in points, to be shown as chosen.
constexpr double kLineWeightMatch = 0.003;
// The lengths "Dash" gives a pattern that has fewer than two.
constexpr double kPreviewDashLength = 10;

} // namespace

TxtBubblesPrefEditor::TxtBubblesPrefEditor(TxtBubblesDefaultsStore &store)
    : store_(store)
{
}

TxtBubblesPrefEditor::~TxtBubblesPrefEditor() = default;

void TxtBubblesPrefEditor::begin()
{
    loadTxtBubbles();
    changed_ = false;
    // The stored set is kept rather than the held one: none here means the factory set was in use,
    // so Cancel can return to having no stored entry instead of recording a copy of the factory
    // values.
    holdOriginalForCancel_ = store_.storedTxtBubblesProperties();
}

void TxtBubblesPrefEditor::loadTxtBubbles()
{
    auto bubble = std::make_shared<CLVOvalTextBubble>();
    bubble->loadPropertyListRepresentation(store_.heldTxtBubblesProperties());
    // The tip is set after the property list is loaded, because loading could otherwise replace
    // these values with the set's own tip. updateEdgeForTip() comes last so that it sees all five.
    bubble->setBaseWidthFractTip(kPreviewBaseWidth);
    bubble->setLengthFractTip(kPreviewLength);
    bubble->setPositionAcrossFractTip(kPreviewAcross);
    bubble->setPositionDownFractTip(kPreviewDown);
    bubble->setAngleFromNormalDegreesTip(kPreviewAngle);
    bubble->updateEdgeForTip();
    preview_ = std::move(bubble);
    placePreview();
}

// Puts the preview back upright in kPreviewRect, whatever geometry a loaded property list brought.
// The hidden bounds are the ones just given and so are marked valid; the visible and selected
// bounds and the bubble path depend on them and are marked stale. Needs a preview, which both
// callers ensure.
void TxtBubblesPrefEditor::placePreview()
{
    preview_->setRotationRadians(0);
    preview_->setHiddenBounds(kPreviewRect);
    preview_->setHiddenBoundsValid(true);
    preview_->setVisibleBoundsValid(false);
    preview_->setSelectedBoundsValid(false);
    preview_->invalidateBubblePath();
}

void TxtBubblesPrefEditor::nudgePreviewBelowTop(double gap)
{
    if (!preview_)
        return;
    const double top = preview_->drawingBounds().minY();
    // Moves down only: with a gap of 2, a top at -3 moves the preview by 5, and a top at 2 or more
    // leaves it alone. Written as a negated test so that a NaN top also returns. The move does not
    // count as a change, so OK will not store a set because of it.
    if (!(top < gap))
        return;
    const double down = gap - top;
    preview_->moveBy(0, down);
    preview_->didMoveWithVector(0, down);
}

template <class Edit>
void TxtBubblesPrefEditor::editStyle(Edit edit)
{
    if (!preview_)
        return;
    // The edit works on a copy that then replaces the style, so anything else holding the old
    // style object does not see the change. The path and visible bounds are marked stale because a
    // style edit such as a new line width can alter them.
    auto style = std::make_shared<CLVMutableGraphicStyle>(*preview_->graphicStyle());
    edit(*style);
    preview_->setGraphicStyle(style);
    preview_->invalidateBubblePath();
    preview_->setVisibleBoundsValid(false);
    changed_ = true;
}

void TxtBubblesPrefEditor::setDrawsFill(bool flag)
{
    // Only switching off can be refused; switching on goes through even when the box is locked.
    // The check is made here as well as in the sheet, so that a caller cannot leave the bubble
    // with neither fill nor line.
    if (!flag && !fillSwitchEnabled())
        return;
    editStyle([flag](CLVMutableGraphicStyle &style) { style.setDrawsFill(flag); });
}

void TxtBubblesPrefEditor::setDrawsLine(bool flag)
{
    if (!flag && !lineSwitchEnabled())
        return;
    editStyle([flag](CLVMutableGraphicStyle &style) { style.setDrawsLine(flag); });
}

void TxtBubblesPrefEditor::setFillColor(const Color &color)
{
    editStyle([&color](CLVMutableGraphicStyle &style) { style.setFillColor(color); });
}

void TxtBubblesPrefEditor::setLineColor(const Color &color)
{
    editStyle([&color](CLVMutableGraphicStyle &style) { style.setLineColor(color); });
}

void TxtBubblesPrefEditor::setLineWidth(double points)
{
    // A NaN or infinite width becomes 0 and a negative one loses its sign, so -2 is stored as 2.
    const double width = std::isfinite(points) ? std::fabs(points) : 0;
    editStyle([width](CLVMutableGraphicStyle &style) { style.setLineWidth(width); });
}

bool TxtBubblesPrefEditor::fillSwitchEnabled() const
{
    const auto style = preview_ ? preview_->graphicStyle() : nullptr;
    // False only when the fill is drawn and the line is not. With both drawn, neither drawn, or no
    // preview, the switch stays free.
    return !style || !(style->drawsFill() && !style->drawsLine());
}

bool TxtBubblesPrefEditor::lineSwitchEnabled() const
{
    const auto style = preview_ ? preview_->graphicStyle() : nullptr;
    return !style || !(style->drawsLine() && !style->drawsFill());
}

CLVFineScale &TxtBubblesPrefEditor::lineWeightScale()
{
    if (!lineWeightScale_)
        lineWeightScale_ = CLVStylePanel::sharedPanelController().fineScale();
    return *lineWeightScale_;
}

void TxtBubblesPrefEditor::lineWeightAction(const QString &title)
{
    bool isNumber = false;
    const double value = title.trimmed().toDouble(&isNumber);
    // The sign is dropped before the conversion. With the scale in millimetres, "0.5" gives 0.5 ×
    // 72 / 25.4, about 1.417 points.
    const double points = isNumber ? lineWeightScale().unitsFineScale().convertDoubleToUnits(std::fabs(value), CLVUnits::points()) : 0;
    setLineWidth(points);
}

TxtBubblesPrefEditor::LineWeightShown TxtBubblesPrefEditor::lineWeightShown(const QStringList &titles)
{
    const auto style = preview_ ? preview_->graphicStyle() : nullptr;
    const double width = style ? style->lineWidth() : 0;
    const CLVUnits &units = lineWeightScale().unitsFineScale();
    LineWeightShown shown;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const double points = units.convertDoubleToUnits(titles[i].toDouble(), CLVUnits::points());
        // Titles are rounded text, so the widths are compared in points with a tolerance. With the
        // scale in points, a width of 1.002 shows as "1", while 1.004 matches nothing and is shown
        // as "1.00" under "Other". There is no break, so a later match replaces an earlier one.
        if (std::fabs(points - width) < kLineWeightMatch)
            shown.item = int(i);
    }
    if (shown.item >= 0)
        return shown;
    const double inUnits = units.convertDoubleFromUnits(width, CLVUnits::points());
    if (units.units() == kUnitsMillimeters)
        shown.otherTitle = QString::asprintf("%4.2f", inUnits);
    else if (units.units() == kUnitsInches)
        shown.otherTitle = QString::asprintf("%5.3f", inUnits);
    else
        shown.otherTitle = QString::asprintf("%4.2f", width);
    return shown;
}

namespace {

// A changeable copy of the bubble's dash pattern, or a fresh pattern when it has none. The callers
// edit the copy and set it back, leaving the shared pattern untouched.
std::shared_ptr<CLVMutableDashPattern> previewDashCopy(const CLVOvalTextBubble &bubble)
{
    const auto dash = bubble.dashPattern();
    return dash ? std::make_shared<CLVMutableDashPattern>(*dash) : std::make_shared<CLVMutableDashPattern>();
}

} // namespace

void TxtBubblesPrefEditor::solidStroke()
{
    if (!preview_)
        return;
    auto dash = previewDashCopy(*preview_);
    // Only the switch is cleared; the lengths stay in the pattern, so choosing "Dash" afterwards
    // brings them back.
    dash->setDash(false);
    preview_->setDashPattern(std::move(dash));
    // editStyle() also raises changed_ and marks the path stale, which covers the dash pattern set
    // just above it.
    editStyle([](CLVMutableGraphicStyle &style) { style.setDrawsFill(true); });
}

void TxtBubblesPrefEditor::dashStroke()
{
    if (!preview_)
        return;
    auto dash = previewDashCopy(*preview_);
    dash->setDash(true);
    if (dash->countDash() <= 1)
        dash->setCountDash(2);
    if (dash->patternDash().size() < 2)
        dash->setPatternDash({kPreviewDashLength, kPreviewDashLength});
    preview_->setDashPattern(std::move(dash));
    editStyle([](CLVMutableGraphicStyle &style) { style.setDrawsLine(true); });
}

void TxtBubblesPrefEditor::namedDashStroke(const QString &title, const QStringList &names,
                                           const std::vector<std::shared_ptr<const CLVDashPattern>> &patterns)
{
    if (!preview_)
        return;
    for (qsizetype i = 0; i < names.size() && std::size_t(i) < patterns.size(); ++i) {
        // Titles are compared through dashNamedListName() because that is the text the pop-up
        // shows. Entries without a pattern are skipped, and the first of two equal names wins.
        if (patterns[std::size_t(i)] && CLVDashPattern::dashNamedListName(names[i]) == title) {
            preview_->setDashPattern(std::make_shared<CLVDashPattern>(*patterns[std::size_t(i)]));
            editStyle([](CLVMutableGraphicStyle &style) { style.setDrawsLine(true); });
            return;
        }
    }
    dashStroke();
}

int TxtBubblesPrefEditor::dashItem(const std::vector<std::shared_ptr<const CLVDashPattern>> &patterns) const
{
    const auto dash = preview_ ? preview_->dashPattern() : nullptr;
    // A pattern with fewer than two lengths counts as solid even when its dash switch is on.
    if (!dash || !dash->dash() || dash->patternDash().size() < 2)
        return kDashItemSolid;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (patterns[i] && dash->matchesPattern(*patterns[i], false))
            return int(i);
    }
    return kDashItemDash;
}

void TxtBubblesPrefEditor::editText(const std::function<bool(AttributedText &)> &edit)
{
    if (!preview_ || preview_->clvAttributedContents().text.isEmpty())
        return;
    // The edit gets a copy, so when it answers false the preview's text is left exactly as it was,
    // even if the edit had already altered the copy.
    AttributedText text = preview_->clvAttributedContents();
    if (!edit(text))
        return;
    preview_->setCLVContents(text);
    preview_->invalidateBubblePath();
    preview_->setVisibleBoundsValid(false);
    changed_ = true;
}

TextRunAttributes TxtBubblesPrefEditor::firstTextAttributes() const
{
    const AttributedText *text = preview_ ? &preview_->clvAttributedContents() : nullptr;
    if (!text || text->text.isEmpty() || text->runs.empty() || !text->runs.front().attributes)
        return {};
    return *text->runs.front().attributes;
}

void TxtBubblesPrefEditor::loadDefaultTextBubbleWithProperties(const PlistDictionary &properties, CLVArchiveStore *store)
{
    if (!preview_)
        return;
    const PlistValue &className = properties.value(QStringLiteral("Class"));
    const CLVGraphicClass *graphicClass = className.isString() ? graphicClassNamed(className.toString()) : nullptr;
    if (graphicClass) {
        // The store is lent to the preview only while the property list is read, and is taken away
        // again below so that the preview does not keep a pointer to it after this call.
        preview_->setArchiveStoreRef(store);
        // This test comes before the text area one, so a class that is of both kinds is loaded in
        // full.
        if (graphicClass->isKindOf(CLVBezier::staticGraphicClass()) || graphicClass->isKindOf(CLVTextBubble::staticGraphicClass())) {
            preview_->loadPropertyListRepresentation(properties);
        } else if (graphicClass->isKindOf(CLVTextArea::staticGraphicClass())) {
            // A plain text area gives its text; the preview keeps its own look.
            const auto style = preview_->graphicStyle();
            const auto gradient = preview_->gradientFill();
            const auto pattern = preview_->graphicPattern();
            preview_->loadPropertyListRepresentation(properties);
            preview_->setGraphicStyle(style);
            preview_->setGradientFill(gradient);
            preview_->setGraphicPattern(pattern);
        }
        preview_->setArchiveStoreRef(nullptr);
    }
    placePreview();
    changed_ = true;
}

void TxtBubblesPrefEditor::ok()
{
    // Without a change nothing is stored, so opening the sheet and pressing OK does not turn the
    // factory set into a user's set. The same holds for OK straight after restoreFactory(), which
    // clears changed_.
    if (changed_ && preview_) {
        PlistDictionary properties = preview_->propertyListRepresentation();
        properties.insert(QString::fromLatin1(kUseModifiedKey), PlistValue::string(QStringLiteral("YES")));
        store_.holdTxtBubblesProperties(properties);
    }
    preview_.reset();
    holdOriginalForCancel_.reset();
    changed_ = false;
}

void TxtBubblesPrefEditor::cancel()
{
    // Done whether or not changed_ is set, since restoreFactory() may have replaced the held set
    // and cleared the flag. Call it only between begin() and the first way out: afterwards
    // holdOriginalForCancel_ is empty, and passing none removes the stored entry.
    store_.holdTxtBubblesProperties(holdOriginalForCancel_);
    preview_.reset();
    holdOriginalForCancel_.reset();
    changed_ = false;
}

void TxtBubblesPrefEditor::restoreFactory()
{
    // The factory set must be held before the preview is reloaded, because loadTxtBubbles() reads
    // the held set. holdOriginalForCancel_ is left alone, so Cancel can still undo this.
    store_.holdTxtBubblesProperties(std::nullopt);
    loadTxtBubbles();
    changed_ = false;
}

bool TxtBubblesPrefEditor::userModifiedTextBubblesProperties(const std::optional<PlistDictionary> &properties)
{
    // The presence of the mark is enough; its value is not looked at.
    return properties && properties->contains(QString::fromLatin1(kUseModifiedKey));
}

} // namespace velloran
