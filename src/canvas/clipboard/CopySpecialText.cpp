/*
 * Turns graphics into plain text in one of four forms and places it on the clipboard. The canvas
 * command flattens the selection, fills in the settings and passes both on; the text is built
 * completely before the clipboard is touched. Graphics append to one shared string and ask an
 * export host for coordinate texts, separator and precision, so the settings reach them only
 * through that host. The separator and precision helpers work on stored values that may lie
 * outside the expected range.
 */
#include "canvas/clipboard/CopySpecialText.h"

#include "application/AppSettingNames.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/DimensionPrecision.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/roles/SvgWritingRole.h"
#include "model/path/periphery/PathTextExportHost.h"

#include <QClipboard>

#include <algorithm>

namespace velloran {

namespace {

// The host of one copy: the positions' host's coordinate texts with the user's separator and
// the copy's SVG precision.
class CopySpecialExportHost final : public PathTextExportHost {
public:
    // Only a reference to the positions' host is kept, so that host must outlive this one. The
    // namespace is spelled out because the member function of the same name would otherwise hide
    // the free function.
    CopySpecialExportHost(const PathTextExportHost &positions, const CopySpecialSettings &settings)
        : positions_(positions), separator_(velloran::textTableSeparatorString(settings.textTableSeparator))
    {
        // Digits set for this copy win, 0 included; without them the precision of the wrapped host
        // carries over.
        setSvgNumberPrecision(settings.svgDigits.value_or(positions.svgNumberPrecision()));
    }
    [[nodiscard]] std::optional<QString> across(double x, const CLVGraphic &graphic) const override
    {
        return positions_.across(x, graphic);
    }
    [[nodiscard]] std::optional<QString> down(double y, const CLVGraphic &graphic) const override
    {
        return positions_.down(y, graphic);
    }
    [[nodiscard]] QString textTableSeparatorString() const override { return separator_; }

private:
    const PathTextExportHost &positions_;
    QString separator_;
};

} // namespace

QString copySpecialText(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, CopySpecialForm form,
                        const CopySpecialSettings &settings)
{
    // Declared ahead of the copy's host, which refers to it when the settings bring no positions.
    const PathTextExportHost builtIn;
    const CopySpecialExportHost host(settings.positions ? *settings.positions : builtIn, settings);
    QString text;
    bool first = true;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !graphic->canExportText())
            continue;
        // The line feed goes ahead of each exporting graphic after the first, so A, B and C are
        // joined by two. Graphics skipped above leave no blank line.
        if (!first)
            text += u'\n';
        first = false;
        switch (form) {
        case CopySpecialForm::CoordinateList:
            graphic->textTextForGraphic(text, host);
            break;
        case CopySpecialForm::Table:
            graphic->tableTextForGraphic(text, host);
            break;
        case CopySpecialForm::SvgPathData:
            if (const auto *svg = graphic->role<SvgWritingRole>())
                svg->svgTextForGraphic(text, host);
            break;
        case CopySpecialForm::InterpolatedPoints:
            graphic->interpolateTextForGraphic(text, host);
            break;
        }
    }
    return text;
}

bool copySpecialToClipboard(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, CopySpecialForm form,
                            const CopySpecialSettings &settings, QClipboard &clipboard)
{
    const QString text = copySpecialText(graphics, form, settings);
    if (text.isEmpty())
        return false;
    clipboard.setText(text);
    return true;
}

bool copySpecialSelectionToClipboard(CanvasContext &canvas, CopySpecialForm form, std::int32_t textTableSeparator,
                                     QClipboard &clipboard)
{
    const CLVDocument *document = canvas.document();
    if (!document)
        return false;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (const std::shared_ptr<CLVGraphic> &graphic : canvas.orderedSelectedGraphics())
        graphic->addIndividualGraphicsToMutableArray(graphics);
    CopySpecialSettings settings;
    settings.textTableSeparator = textTableSeparator;
    // The other forms leave the digits unset, and the copy then keeps the precision of the
    // positions' host.
    if (form == CopySpecialForm::SvgPathData)
        settings.svgDigits = lengthsDisplayPrecision(*document);
    return copySpecialToClipboard(graphics, form, settings, clipboard);
}

std::optional<int> lengthsDisplayPrecision(const CLVDocument &document)
{
    const CLVDisplaySpec &lengths = editContextOf(document).displayDetails().lengthsDisplaySpec();
    // A fraction form's precision is the finest fraction, not a count of decimals.
    if (CLVDimension::isFractionForm(lengths.formDisplaySpec()))
        return std::nullopt;
    // Clamping happens in 64 bits, before the narrowing to int, so a huge stored value ends at the
    // maximum instead of wrapping; a negative one becomes 0.
    return int(std::clamp<std::int64_t>(lengths.precisionDisplaySpec(), 0, kDimensionMaximumDecimalPrecision));
}

// From tab (2), choosing space (4) gives 6, and choosing tab then leaves 4. Choosing space again
// finds it alone and returns to tab, while choosing tab when it is alone gives comma (1).
std::int32_t switchedTextTableSeparator(std::int32_t separator, std::int32_t chosen)
{
    if (separator == chosen)
        return chosen == kTextTableSeparatorTab ? kTextTableSeparatorComma : kTextTableSeparatorTab;
    // The two values differ here, so the result is never zero, but it may hold only foreign bits:
    // a stored 9 with comma chosen gives 8, which the mask below rejects.
    const std::int32_t toggled = separator ^ chosen;
    // A stored set outside the three bits could toggle to nothing: the tab then.
    return (toggled & (kTextTableSeparatorComma | kTextTableSeparatorTab | kTextTableSeparatorSpace)) ? toggled
                                                                                                      : kTextTableSeparatorTab;
}

} // namespace velloran
