// The blends palette's actions: settings changes through a copy of the shown blend settings
// applied with undo, and member changes made on the member with their inverse registered.
#include "ui/palettes/blend/CLVBlendPanel.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "geometry/CLVBezSegment.h"
#include "model/group/CLVBlend.h"
#include "platform/UndoManager.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A width within this of the member's own is not applied.
constexpr double kBlendWidthNearness = 0.0001;

// Reader half of the pair applyBlendSpec passes to applyObject. It gives a separate copy of the
// graphic's settings, or null where the graphic is no blend.
std::shared_ptr<const CLVBlendSpec> blendSpecOf(CLVGraphic &graphic)
{
    CLVBlend *blend = CLVBlend::asBlend(&graphic);
    return blend ? std::make_shared<const CLVBlendSpec>(blend->blendSpec()) : nullptr;
}

// Writer half of the same pair. A graphic that is no blend, or a null spec, is passed over, so a
// mixed selection needs no filtering beforehand.
void setBlendSpecOf(CLVGraphic &graphic, std::shared_ptr<const CLVBlendSpec> spec)
{
    if (CLVBlend *blend = CLVBlend::asBlend(&graphic); blend && spec)
        blend->setBlendSpec(*spec);
}

// The text doubles as the lookup key, so changing a literal at a call also changes which localized
// string is looked up.
QString blendUndoName(const char *name)
{
    return clvLocalizedString(QString::fromLatin1(name));
}

// The member's style put in with the swap back registered, so that undo and redo alternate.
void swapBlendMemberStyle(const std::shared_ptr<CLVGraphic> &blend, const std::shared_ptr<CLVGraphic> &member,
                          std::shared_ptr<const CLVGraphicStyle> style, UndoManager *undo)
{
    // Read before the new style goes in, since the undo closure below needs the style that is
    // being replaced.
    std::shared_ptr<const CLVGraphicStyle> old = member->graphicStyle();
    if (undo) {
        // The closure holds shared pointers to the blend and the member, so both outlive their
        // removal from the drawing while the step exists. Running it calls this function again
        // with the old style, which registers the opposite swap.
        undo->registerUndo(member.get(), [blend, member, old, undo] { swapBlendMemberStyle(blend, member, old, undo); });
    }
    member->willChange();
    member->setGraphicStyle(std::move(style));
    member->didChange();
    // The blend is told after the member, when the new style is already in place.
    blend->didChange();
}

// Undoes itself like swapBlendMemberStyle: the closure calls back with the old index and so
// registers the way forward. The index is neither range checked nor compared with the old one
// here; positionAction does both first.
void setBlendPosition(const std::shared_ptr<CLVGraphic> &graphic, Index index, UndoManager *undo)
{
    CLVBlend *blend = CLVBlend::asBlend(graphic.get());
    if (!blend)
        return;
    const Index old = blend->lastTickledMember();
    if (undo)
        undo->registerUndo(graphic.get(), [graphic, old, undo] { setBlendPosition(graphic, old, undo); });
    blend->setLastTickledMember(index);
    blend->didChange();
}

} // namespace

// Called after a change has been made, so that the name goes with the step just registered.
// Without an undo manager it does nothing.
void CLVBlendPanel::nameUndoStep(const QString &name)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(name);
}

// Asks for a sync only while the style palette is visible.
void CLVBlendPanel::syncStylePalette()
{
    CLVStylePanel &style = CLVStylePanel::sharedPanelController();
    if (style.isPanelVisible())
        syncManagerRequest(&style, &SyncTarget::syncPanel);
}

// Gives the same settings to each graphic in the processing list. The undo name is left to the
// callers, which set it once this returns.
void CLVBlendPanel::applyBlendSpec(const CLVBlendSpec &spec)
{
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty())
        return;
    // One immutable object serves the whole loop, and setBlendSpecOf hands each blend the settings
    // from it.
    const auto applied = std::make_shared<const CLVBlendSpec>(spec);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        applyObject<CLVBlendSpec>(applied, graphic, blendSpecOf, setBlendSpecOf);
    requestSync();
    syncStylePalette();
}

// Common path of the settings actions: copy the shown settings, let the edit alter the copy, apply
// it, name the step. The edit must write to the spec it is given, because that copy is what gets
// applied.
void CLVBlendPanel::changeSpec(const std::function<void(CLVBlendSpec &, Index current)> &edit, const QString &undoName)
{
    CLVBlend *blend = leadBlend();
    CLVBlendSpec copy = panelTarget();
    // With no lead blend the edit is given index 0 as the current member.
    edit(copy, blend ? blend->lastTickledMember() : 0);
    // With nothing to process the edited copy is dropped and no undo name is set.
    if (graphicsForProcessing().empty())
        return;
    applyBlendSpec(copy);
    nameUndoStep(undoName);
}

// --- settings -------------------------------------------------------------------------------------------

void CLVBlendPanel::scopePopupAction(const QString &title)
{
    // syncPanel holds this flag while it fills the controls. Without the test, a value written by
    // the sync could come back as a user's edit and register an undo step.
    if (holdoffSync())
        return;
    // Uses the same flag value as nameFromBlendScope in syncPanel, so the title shown in the popup
    // is looked up in the form it was written.
    const std::int32_t scope = CLVBlendSpec::blendScopeFromName(title, true);
    changeSpec([scope](CLVBlendSpec &spec, Index) { spec.setBlendScope(scope); }, blendUndoName("Change Blend Scope"));
}

void CLVBlendPanel::orderPopupAction(const QString &title)
{
    if (holdoffSync())
        return;
    const std::int32_t order = CLVBlendSpec::blendOrderFromName(title, true);
    changeSpec([order](CLVBlendSpec &spec, Index) { spec.setBlendOrder(order); }, blendUndoName("Change Blend Order"));
}

// Serves the fields and steppers of both sides. The number is a percentage when the record's
// spacing is kBlendSpacingSpace and a count of steps otherwise, matching what showSteps displays.
void CLVBlendPanel::stepsAction(std::int64_t value, bool before)
{
    if (holdoffSync())
        return;
    CLVBlendSpec target = panelTarget();
    CLVBlend *blend = leadBlend();
    const Index current = blend ? blend->lastTickledMember() : 0;
    // Read from a local copy just to settle the unit and the undo name before changeSpec makes the
    // copy that is edited.
    const CLVBlendSpecRec &shown = before ? beforeBlendSpecRecFromBlendSpec(target, current)
                                          : afterBlendSpecRecFromBlendSpec(target, current);
    const bool space = shown.blendSpacing() == kBlendSpacingSpace;
    const char *name = space ? (before ? "Change Before Blend Percent" : "Change After Blend Percent")
                             : (before ? "Change Before Steps" : "Change After Steps");
    changeSpec(
        [this, value, before, space](CLVBlendSpec &spec, Index c) {
            // Looked up again because this spec is changeSpec's own copy; the record found above
            // belongs to a different one.
            CLVBlendSpecRec &record = before ? beforeBlendSpecRecFromBlendSpec(spec, c) : afterBlendSpecRecFromBlendSpec(spec, c);
            if (space) {
                // A typed 25 becomes the fraction 0.25, then is held within the fill limits. The
                // spacing stays as it was.
                record.setBlendFillFraction(std::clamp(double(value) / 100, kBlendMinFillFraction, kBlendMaxFillFraction));
            } else {
                // A typed 0 or a negative count becomes 1.
                record.setBlendSteps(std::clamp<std::int64_t>(value, 1, kBlendMaxSteps));
                // Entering a count also makes the spacing manual, so a record on automatic spacing
                // leaves it here.
                record.setBlendSpacing(kBlendSpacingManual);
            }
        },
        blendUndoName(name));
}

void CLVBlendPanel::beforeStepsAction(std::int64_t value)
{
    stepsAction(value, true);
}

void CLVBlendPanel::afterStepsAction(std::int64_t value)
{
    stepsAction(value, false);
}

void CLVBlendPanel::beforeBlendSpacingButtonAction(const QString &title)
{
    if (holdoffSync())
        return;
    const std::int32_t spacing = CLVBlendSpecRec::blendSpacingFromName(title, true);
    // Changes the spacing alone; the record's step count, fill fraction and match keep their
    // values.
    changeSpec([this, spacing](CLVBlendSpec &spec, Index c) { beforeBlendSpecRecFromBlendSpec(spec, c).setBlendSpacing(spacing); },
               blendUndoName("Change Before Spacing"));
}

void CLVBlendPanel::beforeBlendMatchPopupAction(const QString &title)
{
    if (holdoffSync())
        return;
    const std::int32_t match = CLVBlendSpecRec::blendMatchFromName(title, true);
    changeSpec([this, match](CLVBlendSpec &spec, Index c) { beforeBlendSpecRecFromBlendSpec(spec, c).setBlendMatch(match); },
               blendUndoName("Change Before Match"));
}

void CLVBlendPanel::afterBlendSpacingPopupAction(const QString &title)
{
    if (holdoffSync())
        return;
    const std::int32_t spacing = CLVBlendSpecRec::blendSpacingFromName(title, true);
    changeSpec([this, spacing](CLVBlendSpec &spec, Index c) { afterBlendSpecRecFromBlendSpec(spec, c).setBlendSpacing(spacing); },
               blendUndoName("Change After Spacing"));
}

void CLVBlendPanel::afterBlendMatchPopupAction(const QString &title)
{
    if (holdoffSync())
        return;
    const std::int32_t match = CLVBlendSpecRec::blendMatchFromName(title, true);
    changeSpec([this, match](CLVBlendSpec &spec, Index c) { afterBlendSpecRecFromBlendSpec(spec, c).setBlendMatch(match); },
               blendUndoName("Change After Match"));
}

// Chooses the segment at which the current member's outline starts. Unlike the popup actions it
// edits the lead blend's own settings instead of going through changeSpec, as it needs the
// member's path to wrap the value.
void CLVBlendPanel::positionStartAction(std::int64_t value)
{
    if (holdoffSync())
        return;
    CLVBlend *blend = leadBlend();
    if (!blend)
        return;
    const Index c = blend->lastTickledMember();
    const std::shared_ptr<CLVGraphic> member = blend->lastTickledBlendGraphic();
    if (!member)
        return;
    const std::optional<BezierPath> path = CLVBlend::memberDrawingPath(*member);
    const Index m = path ? bezSegmentCount(*path) : 0;
    // Stepping past either end of a closed outline continues at the other.
    std::int64_t start = value >= 0 ? value : m - 1;
    // With 4 segments the valid starts are 0 to 3: a value of -1 has become 3 above, and 4 or 5
    // becomes 0 here.
    if (start > m - 1)
        start = 0;
    CLVBlendSpec copy = blend->blendSpec();
    std::vector<CLVBlendSpecRec> &records = copy.blendSpecRecs();
    // The member's own record where there is one, else the master record. With three records,
    // member 2 uses the third and member 3 the master.
    CLVBlendSpecRec &record = Index(records.size()) > c ? records[std::size_t(c)] : *copy.masterBlendSpecRec();
    // No undo step for an unchanged start, but a sync is still requested: a typed 4 that wrapped
    // to a stored 0 must be shown as 0 again.
    if (record.blendStart() == start) {
        requestSync();
        return;
    }
    record.setBlendStart(start);
    applyBlendSpec(copy);
    nameUndoStep(blendUndoName("Change Blend Start"));
}

// --- members --------------------------------------------------------------------------------------------

void CLVBlendPanel::positionAction(std::int64_t value)
{
    if (holdoffSync())
        return;
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    CLVBlend *blend = CLVBlend::asBlend(lead.get());
    if (!blend)
        return;
    // An index outside the members falls back to 0, so with 5 members both 5 and -1 choose the
    // first.
    const Index index = value >= 0 && value < blend->memberCount() ? Index(value) : 0;
    if (index != blend->lastTickledMember()) {
        setBlendPosition(lead, index, undoManager());
        nameUndoStep(blendUndoName("Change Blend Position"));
    }
    // Requested even when the position stayed, so that an out-of-range number in the field is
    // replaced by the real index.
    requestSync();
    syncStylePalette();
}

// Common path of the colour and width actions: copy the member's style, edit the copy, swap it in
// with undo, name the step. The old style object stays untouched, which lets undo put the same
// object back.
void CLVBlendPanel::changeMemberStyle(CLVBlend &blend, const std::shared_ptr<CLVGraphic> &member,
                                      const std::function<void(CLVMutableGraphicStyle &)> &edit, const char *undoName)
{
    // The undo closure needs shared ownership of the blend, so a blend that no shared pointer owns
    // is left alone.
    const std::shared_ptr<CLVGraphic> self = blend.weak_from_this().lock();
    if (!member || !self)
        return;
    const std::shared_ptr<const CLVGraphicStyle> old = member->graphicStyle();
    // A member without a style starts from the shared default, so the edit has a complete style to
    // work on.
    auto style = std::make_shared<CLVMutableGraphicStyle>(old ? *old : *CLVGraphicStyle::sharedDefaultDefault());
    edit(*style);
    swapBlendMemberStyle(self, member, std::make_shared<const CLVGraphicStyle>(*style), undoManager());
    nameUndoStep(blendUndoName(undoName));
    requestSync();
}

namespace {

// The colour a member's well sets: its line's when it draws one, else its fill's when it fills,
// else its line's.
void setBlendWellColor(CLVMutableGraphicStyle &style, const std::optional<Color> &color)
{
    // Must stay the same test as in blendMemberWellColor, or the well would set a different colour
    // from the one it shows.
    if (!style.drawsLine() && style.drawsFill())
        style.setFillColor(color);
    else
        style.setLineColor(color);
}

} // namespace

void CLVBlendPanel::beforeColorAction(const std::optional<Color> &color)
{
    // During a sync the blend is taken as null, so one test covers both reasons to stop.
    CLVBlend *blend = holdoffSync() ? nullptr : leadBlend();
    if (!blend)
        return;
    const Index c = blend->lastTickledMember();
    // The first member has none before it. The upper bound matters because the stored position is
    // clamped to the member list in syncLead, and the list may have become shorter since.
    if (c < 1 || c >= blend->memberCount())
        return;
    changeMemberStyle(*blend, blend->sortedBlendArray()[std::size_t(c - 1)],
                      [color](CLVMutableGraphicStyle &style) { setBlendWellColor(style, color); }, "Change Before Color");
}

void CLVBlendPanel::positionColorAction(const std::optional<Color> &color)
{
    CLVBlend *blend = holdoffSync() ? nullptr : leadBlend();
    if (!blend)
        return;
    changeMemberStyle(*blend, blend->lastTickledBlendGraphic(),
                      [color](CLVMutableGraphicStyle &style) { setBlendWellColor(style, color); }, "Change Position Color");
    syncStylePalette();
}

void CLVBlendPanel::afterColorAction(const std::optional<Color> &color)
{
    CLVBlend *blend = holdoffSync() ? nullptr : leadBlend();
    if (!blend)
        return;
    const Index c = blend->lastTickledMember();
    // The last member has none after it: with 4 members, position 2 edits member 3 and position 3
    // edits nothing.
    if (c >= 0 && c < blend->memberCount() - 1)
        changeMemberStyle(*blend, blend->sortedBlendArray()[std::size_t(c + 1)],
                          [color](CLVMutableGraphicStyle &style) { setBlendWellColor(style, color); }, "Change After Color");
    blend->didChange();
}

void CLVBlendPanel::positionLineWidthAction(double value)
{
    CLVBlend *blend = holdoffSync() ? nullptr : leadBlend();
    if (!blend)
        return;
    const std::shared_ptr<CLVGraphic> member = blend->lastTickledBlendGraphic();
    const std::shared_ptr<const CLVGraphicStyle> style = member ? member->graphicStyle() : nullptr;
    // The field and slider work in the panel's target units, so the value is converted before it
    // is compared with the stored width.
    const double width = scaleFromTargetUnits(value);
    // Nearly equal widths make no undo step: 2.00005 against a stored 2 is dropped. A member
    // without a style has nothing to compare with and takes the width. Infinities and NaN are
    // refused here because the floor of zero below would not stop them.
    if (!member || !std::isfinite(width) || (style && std::abs(style->lineWidth() - width) <= kBlendWidthNearness))
        return;
    changeMemberStyle(*blend, member, [width](CLVMutableGraphicStyle &edited) { edited.setLineWidth(std::max(0.0, width)); },
                      "Change Position Line Width");
    syncStylePalette();
    // Comes last, after both changeMemberStyle and syncStylePalette have made their requests.
    syncManagerFlush();
}

} // namespace velloran
