/*
 * Translates the compact palettes' control sets between memory and their stored dictionaries, and
 * puts them on a grid as rows. Two constant tables pair numeric tags with stored names: writing
 * looks up the name of a tag, loading looks up the tag of a name and then the set that has it. One
 * process-wide arrangement is filled by restoreControlSetArrangement and handed out as copies by
 * storedControlSetArrangement. Loading a set changes only its include flag and slot, so it must
 * come before layOutControlSetRows for a stored order to show.
 */
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include "foundation/LocalizedStrings.h"
#include "ui/panels/CLVWindowController.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// The tables are searched in both directions, so within one table neither a tag nor a name may
// occur twice: the later row would never be found by that value.
struct ControlSetNameRow {
    std::int64_t tag;
    const char *name;
};

// Stored layouts in the wild use these names, spellings included.
constexpr std::array<ControlSetNameRow, 10> kPaletteNameRows{{
    {200000, "ColorAndStylePalette"},
    {300000, "DashesPalette"},
    {400000, "ArrowsPalette"},
    {500000, "GradientFillPalette"},
    {600000, "ParagraphPalette"},
    {800000, "WallSpecPalette"},
    {1000000, "ShadowPalette"},
    {1100000, "TransferPalette"},
    {1200000, "CrossOverPalette"},
    {1300000, "TabsPalette"},
}};

// A set's tag alone does not tell its palette: 300001 lies just above DashesPalette's 300000, but
// 100001 to 100010 have no palette 100000 in the table above. Code that identifies a set therefore
// compares both tags. The declared count must match the rows: one too small does not compile, one
// too large leaves rows with tag 0 and a null name at the end.
constexpr std::array<ControlSetNameRow, 164> kControlSetNameRows{{
    {100001, "FillColorAndStylePalette"},
    {100002, "LineColorAndStylePalette"},
    {100003, "WidthSliderColorAndStylePalette"},
    {100004, "WindingColorAndStylePalette"},
    {100005, "JoinColorAndStylePalette"},
    {100006, "CapColorAndStylePalette"},
    {100007, "PositionColorAndStylePalette"},
    {100008, "WidthTextColorAndStylePalette"},
    {100009, "MiterLimitSliderColorAndStylePalette"},
    {100010, "MiterLimitTextColorAndStylePalette"},
    {300001, "DashDashesPalette"},
    {300002, "DashLengthDashesPalette"},
    {300003, "DashSpaceDashesPalette"},
    {300004, "DashesDashesPalette"},
    {300005, "SequenceDashesPalette"},
    {300006, "DashStartDashesPalette"},
    {300007, "DashLengthTextDashesPalette"},
    {300008, "DashSpaceTextDashesPalette"},
    {300009, "DashesDashStartTextControlSetTag"},
    {300010, "DashNameDashesPalette"},
    {300011, "DashSequenceStepperDashesPalette"},
    {300012, "DashCountStepperDashesPalette"},
    {400001, "StartCheckboxArrowPalette"},
    {400002, "EndCheckboxArrowPalette"},
    {400003, "OffsetSliderArrowPalette"},
    {400004, "FormPopupArrowPalette"},
    {400005, "SizeSliderArrowPalette"},
    {400006, "AngleSliderArrowPalette"},
    {400007, "FromCurveCheckboxArrowPalette"},
    {400008, "FillCheckboxAndColorArrowPalette"},
    {400009, "LineCheckboxAndColorArrowPalette"},
    {400010, "LineWidthSliderArrowPalette"},
    {400011, "JoinPopupArrowPalette"},
    {400012, "EachSegmentCheckboxArrowPalette"},
    {400013, "OffsetTextArrowPalette"},
    {400014, "SizeTextArrowPalette"},
    {400015, "AngleTextArrowPalette"},
    {400016, "LineWidthTextArrowPalette"},
    {500001, "EffectPopupGFPalette"},
    {500002, "OutsideColorGFPalette"},
    {500003, "InsideColorGFPalette"},
    {500004, "IntermediatePopupGFPalette"},
    {500005, "IntermediateColorGFPalette"},
    {500006, "TransitionSliderGFPalette"},
    {500007, "TransitionTextGFPalette"},
    {500008, "TransitionPlusButtonGFPalette"},
    {500009, "TransitionMinusButtonGFPalette"},
    {500010, "TransitionEvenButtonGFPalette"},
    {500011, "StepsSliderGFPalette"},
    {500012, "StepsTextGFPalette"},
    {500013, "OverlapSliderGFPalette"},
    {500014, "OverlapTextGFPalette"},
    {500015, "DirectionSliderGFPalette"},
    {500016, "DirectionTextGFPalette"},
    {500017, "RadiusSliderGFPalette"},
    {500018, "RadiusTextGFPalette"},
    {500019, "SymmetrySliderGFPalette"},
    {500020, "SymmetryTextGFPalette"},
    {500021, "ConvergencePopupGFPalette"},
    {500022, "StartSliderGFPalette"},
    {500023, "StartTextGFPalette"},
    {500024, "FinishSliderGFPalette"},
    {500025, "FinishTextGFPalette"},
    {500026, "CompositePopupGFPalette"},
    {500027, "PercentSliderGFPalette"},
    {500028, "PercentTextGFPalette"},
    {500029, "BurstPopupGFPalette"},
    {600001, "AlignPopupPGPalette"},
    {600002, "SpaceTextPGPalette"},
    {600003, "FirstTextPGPalette"},
    {600004, "BodyTextPGPalette"},
    {600005, "RightTextPGPalette"},
    {600006, "OverTextPGPalette"},
    {600007, "UnderTextPGPalette"},
    {600008, "SpaceSliderPGPalette"},
    {600009, "FirstSliderPGPalette"},
    {600010, "BodySliderPGPalette"},
    {600011, "RightSliderPGPalette"},
    {600012, "OverSliderPGPalette"},
    {600013, "UnderSliderPGPalette"},
    {800001, "ThicknessTextWallSpecPalette"},
    {800003, "StartMatchPopupWallSpecPalette"},
    {800004, "NodesMatchPopupWallSpecPalette"},
    {800005, "EndMatchPopupWallSpecPalette"},
    {800006, "MiterLimitSliderWallSpecPalette"},
    {800007, "MiterLimitTextWallSpecPalette"},
    {800008, "DimensionPopupWallSpecPalette"},
    {800009, "AutoMateCheckboxWallSpecPalette"},
    {800010, "StartLeftMatePopupWallSpecPalette"},
    {800011, "EndLeftMatePopupWallSpecPalette"},
    {800012, "EndRightMatePopupWallSpecPalette"},
    {800013, "StartRightMatePopupWallSpecPalette"},
    {1000001, "ShadowTargetPopupSPalette"},
    {1000002, "ShadowMethodPopupButtonSPalette"},
    {1000003, "NamedShadowsPopupButtonSPalette"},
    {1000004, "ShadowOnCheckboxSPalette"},
    {1000005, "ShadowAffineCheckboxSPalette"},
    {1000006, "ShadowColorColorWellSPalette"},
    {1000007, "ShadowHeightSliderSPalette"},
    {1000008, "ShadowHeightTextFieldSPalette"},
    {1000009, "ShadowAngleSliderSPalette"},
    {1000010, "ShadowAngleTextFieldSPalette"},
    {1000011, "ShadowBlurRadiusSliderSPalette"},
    {1000012, "ShadowBlurRadiusTextFieldSPalette"},
    {1000013, "BloomPercentSliderSPalette"},
    {1000014, "BloomPercentTextFieldSPalette"},
    {1000015, "EdgePercentSliderSPalette"},
    {1000016, "EdgePercentTextFieldSPalette"},
    {1000017, "LinewidthOverlapSliderSPalette"},
    {1000018, "LinewidthOverlapTextFieldSPalette"},
    {1000019, "M11SliderSPalette"},
    {1000020, "M11TextFieldSPalette"},
    {1000021, "M12SliderSPalette"},
    {1000022, "M12TextFieldSPalette"},
    {1000023, "M21SliderSPalette"},
    {1000024, "M21TextFieldSPalette"},
    {1000025, "M22SliderSPalette"},
    {1000026, "M22TextField22"},
    {1000027, "PivotAngleSlider22"},
    {1000028, "PivotAngleTextField22"},
    {1000029, "PivotRadiusPercentSlider22"},
    {10000030, "PivotRadiusPercentTextField22"},
    {1100001, "UseInstructionsTransferCheckbox"},
    {1100002, "GraphicScopeTransferCheckbox"},
    {1100003, "ReferenceTransferPopup"},
    {1100004, "PositionTransferPopup"},
    {1100005, "SizeTransferPopup"},
    {1100006, "FormatTransferPopup"},
    {1100007, "InteractionTransferPopup"},
    {1100008, "ColorAndStyleScopeTransferCheckbox"},
    {1100009, "GradientScopeTransferCheckbox"},
    {1100010, "PatternScopeTransferCheckbox"},
    {1100011, "DashesScopeTransferCheckbox"},
    {1100012, "ArrowsScopeTransferCheckbox"},
    {1100013, "ShadowScopeTransferCheckbox"},
    {1100014, "AnnotationScopeTransferCheckbox"},
    {1100015, "DimensionScopeTransferCheckbox"},
    {1100016, "TargetTransferPopup"},
    {1100017, "CrossOverScopeTransferCheckbox"},
    {1200001, "ActiveCrossOverCheckbox"},
    {1200002, "StyleCrossOverPopup"},
    {1200003, "DirectionCrossOverPopup"},
    {1200004, "IncludeOtherLayersCrossOver"},
    {1200005, "PositionCrossOverPopup"},
    {1200006, "AcrossPositionCrossOverText"},
    {1200007, "AcrossPositionCrossOverSlider"},
    {1200008, "LengthSizeCrossOverText"},
    {1200009, "LengthSizeCrossOverSlider"},
    {1200010, "HeightSizeCrossOverText"},
    {1200011, "HeightSizeCrossOverSlider"},
    {1300001, "StopsTabsTableView"},
    {1300002, "ShowTabsCheckbox"},
    {1300003, "AlignTabsPopup"},
    {1300004, "LeaderTabsPopup"},
    {1300005, "ShiftTabsTextField"},
    {1300006, "ShiftTabsSlider"},
    {1300007, "WeightTabsTextField"},
    {1300008, "WeightTabsSlider"},
    {1300009, "ArrowTabsPopup"},
    {1300010, "RunTabsTextField"},
    {1300011, "LeaderTabsColorWell"},
    {1300012, "AltTabsColorWell"},
    {1300013, "ColorFromTextTabsCheckbox"},
    {1300014, "UseAltColorTabsCheckbox"},
}};

// Linear search for the exact, case-sensitive name. The caller passes the value for a miss because
// the two tables use different ones.
template <std::size_t N>
std::int64_t controlSetTagOfName(const std::array<ControlSetNameRow, N> &rows, const QString &name, std::int64_t none)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return name == QLatin1String(r.name); });
    return row == rows.end() ? none : row->tag;
}

// The reverse search. A miss gives a null QString, which also counts as empty.
template <std::size_t N>
QString controlSetNameOfTag(const std::array<ControlSetNameRow, N> &rows, std::int64_t tag)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return r.tag == tag; });
    return row == rows.end() ? QString() : QString::fromLatin1(row->name);
}

// What the restored palette states hold; none until they are restored.
StoredControlSetArrangement &restoredControlSetArrangement()
{
    // Built on the first call and kept until the program ends; each call returns a reference to
    // the same object.
    static StoredControlSetArrangement arrangement;
    return arrangement;
}

QString storedLayoutKey(const char *key)
{
    return QString::fromLatin1(key);
}

// A stored slot: decimal text (NSNotFound comes back as the not-found value).
std::int64_t storedSlotValue(const PlistValue &value)
{
    // Text is trimmed and read as decimal, so " 4 " gives 4. Text that is no number, or does not
    // fit 64 bits, gives 0.
    return value.isString() ? value.toString().trimmed().toLongLong() : value.toInteger();
}

} // namespace

std::int64_t paletteTagWithName(const QString &name)
{
    return controlSetTagOfName(kPaletteNameRows, name, kNoPaletteTag);
}

QString nameWithPaletteTag(std::int64_t tag)
{
    return controlSetNameOfTag(kPaletteNameRows, tag);
}

// Zero can stand for an unknown name because no row of the table has tag 0.
std::int64_t controlSetTagWithName(const QString &name)
{
    return controlSetTagOfName(kControlSetNameRows, name, 0);
}

QString nameWithControlSetTag(std::int64_t tag)
{
    return controlSetNameOfTag(kControlSetNameRows, tag);
}

// Flag and slot are written as text, a form loadControlSetWithDictionary reads back. An included
// set 300001 of palette 300000 in slot 3 becomes IncludeParameter YES, PanelSlot 3, PalettName
// DashesPalette and ParameterName DashDashesPalette. A tag that is not in the tables gives an
// empty name, and loading such a dictionary changes nothing.
PlistDictionary controlSetPropertyList(const CLVControlSet &set)
{
    PlistDictionary dictionary;
    dictionary.insert(storedLayoutKey(kControlSetIncludeKey),
                      PlistValue::string(set.includeControlSet ? QStringLiteral("YES") : QStringLiteral("NO")));
    dictionary.insert(storedLayoutKey(kControlSetSlotKey), PlistValue::string(QString::number(set.panelSlotControlSet)));
    dictionary.insert(storedLayoutKey(kControlSetPaletteKey), PlistValue::string(nameWithPaletteTag(set.paletteTag)));
    dictionary.insert(storedLayoutKey(kControlSetNameKey), PlistValue::string(nameWithControlSetTag(set.controlSetTag)));
    return dictionary;
}

// Both names become tags first, then both tags pick the set. A dictionary with an unknown name, or
// for a set that is not in the vector, is ignored without notice. The vector keeps its order, and
// a slot already used by another set is accepted.
void loadControlSetWithDictionary(std::vector<CLVControlSet> &sets, const PlistDictionary &dictionary)
{
    const std::int64_t paletteTag = paletteTagWithName(dictionary.value(storedLayoutKey(kControlSetPaletteKey)).toString());
    const std::int64_t setTag = controlSetTagWithName(dictionary.value(storedLayoutKey(kControlSetNameKey)).toString());
    if (paletteTag == kNoPaletteTag || setTag == 0)
        return;
    const auto set = std::find_if(sets.begin(), sets.end(), [&](const CLVControlSet &s) {
        return s.paletteTag == paletteTag && s.controlSetTag == setTag;
    });
    if (set == sets.end())
        return;
    // Only the exact word YES includes the row; other text, such as "yes" or "1", excludes it. A
    // flag that is absent or not text leaves the set's own value.
    if (const PlistValue &include = dictionary.value(storedLayoutKey(kControlSetIncludeKey)); include.isString())
        set->includeControlSet = include.toString() == QLatin1String("YES");
    if (const PlistValue &slot = dictionary.value(storedLayoutKey(kControlSetSlotKey)); !slot.isNone())
        set->panelSlotControlSet = storedSlotValue(slot);
}

// Entries are applied in array order, so when two describe the same set, the values of the later
// one stand. Divider slots work the other way round: there the first match ends the search.
void loadControlSetArrayWithDictionaries(std::vector<CLVControlSet> &sets, const PlistArray &dictionaries)
{
    for (Index i = 0; i < dictionaries.count(); ++i) {
        if (dictionaries.at(i).isDictionary())
            loadControlSetWithDictionary(sets, dictionaries.at(i).toDictionary());
    }
}

void loadDividerSlotsWithArray(CLVWindowController &palette, std::int64_t paletteTag, const PlistArray &dictionaries)
{
    // Names missing from the table also translate to kNoPaletteTag. Without this return, a palette
    // with no tag would match the first dictionary with an unknown name and take its slots.
    if (paletteTag == kNoPaletteTag)
        return;
    for (Index i = 0; i < dictionaries.count(); ++i) {
        if (!dictionaries.at(i).isDictionary())
            continue;
        const PlistDictionary dictionary = dictionaries.at(i).toDictionary();
        if (paletteTagWithName(dictionary.value(storedLayoutKey(kDividerPaletteKey)).toString()) != paletteTag)
            continue;
        // Each key is paired with its divider so that one loop serves all three; an absent key
        // leaves that divider as it is.
        const std::pair<const char *, CLVWindowController::Divider> dividers[] = {
            {kDividerFurlKey, CLVWindowController::Divider::Furl},
            {kDividerRollupKey, CLVWindowController::Divider::Rollup},
            {kDividerShortenKey, CLVWindowController::Divider::Shorten},
        };
        for (const auto &[key, divider] : dividers) {
            if (const PlistValue &slot = dictionary.value(storedLayoutKey(key)); !slot.isNone())
                palette.setDividerSlot(divider, storedSlotValue(slot));
        }
        if (const PlistValue &current = dictionary.value(storedLayoutKey(kDividerCurrentKey)); !current.isNone())
            palette.setCurrentDividerSlot(storedSlotValue(current));
        // The search ends here even if the matching dictionary held none of the slot keys, so a
        // later one for the same palette is not consulted.
        return;
    }
}

// Replaces both arrays together; nothing is merged with an earlier arrangement. No palette is
// notified here, so one that has already loaded its rows must read the arrangement again to follow
// the change.
void restoreControlSetArrangement(StoredControlSetArrangement arrangement)
{
    restoredControlSetArrangement() = std::move(arrangement);
}

// The result is a copy: a later restore does not alter what the caller holds.
StoredControlSetArrangement storedControlSetArrangement()
{
    return restoredControlSetArrangement();
}

// The sets come by value because they are sorted here; the caller's vector keeps its order. Grid
// rows count included sets and are not slot numbers: with slots 2, 0 and 1, and the set in slot 0
// excluded, slot 1 goes on row 0 and slot 2 on row 1.
void layOutControlSetRows(QGridLayout &grid, std::vector<CLVControlSet> sets)
{
    // takeAt hands over ownership of the layout item, so it is deleted here. Deleting a widget's
    // item leaves the widget alive, which matters because the same widgets are added again below.
    while (QLayoutItem *item = grid.takeAt(0))
        delete item;
    // A stable sort keeps sets that share a slot in the order they were passed, so duplicate slots
    // in a stored arrangement do not shuffle rows between layouts.
    std::stable_sort(sets.begin(), sets.end(), [](const CLVControlSet &a, const CLVControlSet &b) { return a.comparePanelSlots(b); });
    int row = 0;
    for (const CLVControlSet &set : sets) {
        // Visibility is set both ways, so a row that was hidden earlier appears again once its set
        // is included.
        if (set.label)
            set.label->setVisible(set.includeControlSet);
        for (const QPointer<QWidget> &control : set.controls) {
            if (control)
                control->setVisible(set.includeControlSet);
        }
        if (!set.includeControlSet)
            continue;
        if (set.label)
            grid.addWidget(set.label, row, 0, Qt::AlignRight);
        // Column 0 belongs to the label. The column advances only for a live control, so a
        // destroyed one leaves no gap: if the second of three is gone, the third moves to column
        // 2.
        int column = 1;
        for (const QPointer<QWidget> &control : set.controls) {
            if (control)
                grid.addWidget(control, row, column++);
        }
        ++row;
    }
}

// Starts from a null rectangle, which QRect's union ignores, so the first widget sets the result
// and the others extend it. A 40 by 20 label at (0, 0) and a 30 by 20 control at (50, 0) give 80
// by 20 at (0, 0), gap included. Visibility is not checked, so hidden widgets still count with the
// geometry they have.
QRect controlSetRowRect(const CLVControlSet &set, const QWidget *in)
{
    QRect row;
    const auto unite = [&](const QWidget *widget) {
        // A null widget, or a null `in`, adds nothing.
        if (widget && in)
            row |= QRect(widget->mapTo(in, QPoint(0, 0)), widget->size());
    };
    unite(set.label);
    for (const QPointer<QWidget> &control : set.controls)
        unite(control);
    return row;
}

// The label gets the window as its parent, so the window deletes it; the controls are only
// referred to and keep the owner they have. Nothing is placed on a grid yet.
CLVControlSet labelledControlSet(std::int64_t paletteTag, std::int64_t controlSetTag, std::int64_t slot,
                                 bool included, const char *title, const std::vector<QWidget *> &controls,
                                 QWidget *window)
{
    CLVControlSet set;
    set.paletteTag = paletteTag;
    set.controlSetTag = controlSetTag;
    set.panelSlotControlSet = slot;
    set.includeControlSet = included;
    const QString localized = clvLocalizedString(QString::fromLatin1(title));
    set.label = new QLabel(localized, window);
    set.menuTitle = localized;
    set.labelToolTip = localized;
    // Each entry is a QPointer that turns null when its control is destroyed, which is why the
    // layout code tests every control before using it.
    for (QWidget *control : controls)
        set.controls.emplace_back(control);
    return set;
}

} // namespace velloran
