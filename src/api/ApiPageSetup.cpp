/*
 * Translates between the page set-up keys of a JSON body and a drawing's print info and pages
 * spec. Reading a body works in two passes: the keys are checked for form and range first, then
 * laid over copies of the drawing's present settings, in an order that lets explicit values
 * override those derived from the paper. The drawing itself is not changed; the caller receives
 * the two finished objects and applies them. The opposite direction describes the present set-up
 * as a dictionary, in points and in the drawing's units.
 */
#include "api/ApiPageSetup.h"

#include "api/ApiWireObjects.h"
#include "foundation/CLVUnits.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/page/PaperCatalogue.h"

#include <QJsonValue>

#include <cmath>

namespace velloran {

namespace {

// Both lengths are in points: at 72 to the inch, 14400 is 200 inches of paper and 1440 is a margin
// of 20 inches. The limits are also written out in the refusal messages and have to be changed
// there too.
constexpr double kPageSetupMaxPaperSide = 14400;
constexpr double kPageSetupMaxMargin = 1440;
constexpr double kPageSetupMaxPages = 100;

bool pageSetupNumberIn(const QJsonValue &value, double low, double high)
{
    return value.isDouble() && std::isfinite(value.toDouble()) && value.toDouble() >= low && value.toDouble() <= high;
}

bool pageSetupWholeIn(const QJsonValue &value, double low, double high)
{
    // Tests the value and not how it was written: 2 and 2.0 both pass, 2.5 does not.
    return pageSetupNumberIn(value, low, high) && std::trunc(value.toDouble()) == value.toDouble();
}

} // namespace

// Each key that apiPageSetupFromBody reads has to be listed here. A body whose only set-up key is
// missing from the list would be taken to have no page set-up, and the key would be ignored
// without a message.
const QStringList &apiPageSetupKeys()
{
    static const QStringList keys{QStringLiteral("paperName"),   QStringLiteral("paperSize"),  QStringLiteral("orientation"),
                                  QStringLiteral("margins"),     QStringLiteral("pagesAcross"), QStringLiteral("pagesDown"),
                                  QStringLiteral("numberAcrossFirst")};
    return keys;
}

bool apiBodyHasPageSetupKeys(const QJsonObject &body)
{
    for (const QString &key : apiPageSetupKeys()) {
        // Presence alone counts, so a key with a null value leads to the full check, which refuses
        // it.
        if (body.contains(key))
            return true;
    }
    return false;
}

// Returns true with both outputs filled, or false with the status and message set and the outputs
// untouched. A value of the wrong form or range gives 400; a paper name the printer does not offer
// gives 422. Keys that are absent keep the drawing's present values.
bool apiPageSetupFromBody(const QJsonObject &body, CLVDocument &document, CLVPrintInfo &printInfoOut, CLVPagesSpec &pagesSpecOut,
                          int &status, QString &message)
{
    // Always returns false, so that a check can set the failure and leave in one statement.
    const auto refuse = [&status, &message](int failStatus, const QString &text) {
        status = failStatus;
        message = text;
        return false;
    };
    const QJsonValue paperName = body.value(QStringLiteral("paperName"));
    const QJsonValue paperSize = body.value(QStringLiteral("paperSize"));
    const QJsonValue orientation = body.value(QStringLiteral("orientation"));
    const QJsonValue margins = body.value(QStringLiteral("margins"));
    const QJsonValue pagesAcross = body.value(QStringLiteral("pagesAcross"));
    const QJsonValue pagesDown = body.value(QStringLiteral("pagesDown"));
    const QJsonValue numberAcrossFirst = body.value(QStringLiteral("numberAcrossFirst"));

    // Each of the two fixes the paper size, so the later steps can rely on at most one of them
    // being given.
    if (!paperName.isUndefined() && !paperSize.isUndefined())
        return refuse(400, QStringLiteral("Give \"paperName\" or \"paperSize\", not both"));
    if (!paperName.isUndefined() && (!paperName.isString() || paperName.toString().isEmpty()))
        return refuse(400, QStringLiteral("\"paperName\" must be a non-empty string"));
    Size customSize;
    if (!paperSize.isUndefined()) {
        const QJsonObject size = paperSize.toObject();
        const QJsonValue width = size.value(QStringLiteral("width"));
        const QJsonValue height = size.value(QStringLiteral("height"));
        // The shape is checked before the range, so a missing height gets the message about the
        // form, and a width of 0.5 the one about the limits.
        if (!paperSize.isObject() || !width.isDouble() || !height.isDouble())
            return refuse(400, QStringLiteral("\"paperSize\" must be { \"width\": points, \"height\": points }"));
        if (!pageSetupNumberIn(width, 1, kPageSetupMaxPaperSide) || !pageSetupNumberIn(height, 1, kPageSetupMaxPaperSide))
            return refuse(400, QStringLiteral("\"paperSize\" width and height must be 1 to 14400 points"));
        customSize = Size{width.toDouble(), height.toDouble()};
    }
    // Stays empty when no orientation is given, which differs from portrait: the orientation then
    // follows from the paper or stays as it was.
    std::optional<std::int64_t> wantedOrientation;
    if (!orientation.isUndefined()) {
        const QString text = orientation.toString();
        if (!orientation.isString()
            || (text.compare(QLatin1String("portrait"), Qt::CaseInsensitive) != 0 && text.compare(QLatin1String("landscape"), Qt::CaseInsensitive) != 0))
            return refuse(400, QStringLiteral("\"orientation\" must be \"portrait\" or \"landscape\""));
        wantedOrientation = text.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0 ? kLandscapeOrientation : kPortraitOrientation;
    }
    if (!margins.isUndefined()) {
        if (!margins.isObject())
            return refuse(400, QStringLiteral("\"margins\" must be an object with any of left, right, top, bottom"));
        const QJsonObject sides = margins.toObject();
        // Any other key is refused, so a misspelt side does not pass unnoticed. An empty object is
        // accepted and changes nothing.
        for (auto side = sides.begin(); side != sides.end(); ++side) {
            if (side.key() != QLatin1String("left") && side.key() != QLatin1String("right") && side.key() != QLatin1String("top")
                && side.key() != QLatin1String("bottom"))
                return refuse(400, QStringLiteral("\"margins\" keys are left, right, top, bottom"));
            if (!pageSetupNumberIn(side.value(), 0, kPageSetupMaxMargin))
                return refuse(400, QStringLiteral("Each margin must be a number of points, 0 to 1440"));
        }
    }
    if (!pagesAcross.isUndefined() && !pageSetupWholeIn(pagesAcross, 1, kPageSetupMaxPages))
        return refuse(400, QStringLiteral("\"pagesAcross\" must be a whole number, 1 to 100"));
    if (!pagesDown.isUndefined() && !pageSetupWholeIn(pagesDown, 1, kPageSetupMaxPages))
        return refuse(400, QStringLiteral("\"pagesDown\" must be a whole number, 1 to 100"));
    // A number is taken as well as a boolean; 0 means false and any other number true.
    if (!numberAcrossFirst.isUndefined() && !numberAcrossFirst.isBool() && !numberAcrossFirst.isDouble())
        return refuse(400, QStringLiteral("\"numberAcrossFirst\" must be true or false"));

    // The changes are made on local copies, so the refusal of an unknown paper name further down
    // leaves the drawing's own settings alone.
    CLVPrintInfo printInfo = viewSettingsOf(document).clvPrintInfo();
    CLVPagesSpec pagesSpec = layerDocumentContextOf(document).pagesSpec();
    if (!paperSize.isUndefined()) {
        printInfo.setPrinterName(QString::fromLatin1(kElectronicPrepressPrinterName));
        printInfo.setPaperName(clvLocalizedString(QStringLiteral("Custom")));
        printInfo.setPaperSize(customSize);
        // The orientation follows the shape of the sheet: 800 by 600 gives landscape, 600 by 800
        // portrait, and a square sheet portrait too. An "orientation" in the body replaces this
        // further down.
        printInfo.setOrientation(customSize.width > customSize.height ? kLandscapeOrientation : kPortraitOrientation);
    }
    if (!paperName.isUndefined()) {
        const QString name = paperName.toString();
        // The name is looked up among the papers of the printer the drawing has now, with its
        // case, so the same name can be accepted for one drawing and refused for another. A
        // drawing without a printer name is looked up under an empty one.
        const QString printer = printInfo.printerName().value_or(QString());
        const QStringList offered = presetPaperNames(printer);
        if (!offered.contains(name))
            return refuse(422, QStringLiteral("Unknown paper name \"%1\" for printer \"%2\". Paper names: %3. For any other size give \"paperSize\".")
                                   .arg(name, printer, offered.join(QStringLiteral(", "))));
        // Remembered before the name changes, because setting the name can alter the answer.
        // Margins and orientation go back to their defaults only when the paper changes between
        // electronic and not; with a paper of the same kind they are kept.
        const bool wasElectronic = printInfo.electronicPageSize();
        printInfo.setPaperName(name);
        if (printInfo.electronicPageSize() != wasElectronic) {
            printInfo.setLeftMargin(printInfo.defaultLeftMargin());
            printInfo.setRightMargin(printInfo.defaultRightMargin());
            printInfo.setTopMargin(printInfo.defaultTopMargin());
            printInfo.setBottomMargin(printInfo.defaultBottomMargin());
            printInfo.setOrientation(printInfo.defaultOrientation());
        }
        // Comes after the new name is set, since the size is to be that of the new paper and not
        // of the one before.
        printInfo.loadPaperSize();
    }
    // Applied after both paper branches, each of which can set an orientation of its own.
    if (wantedOrientation)
        printInfo.setOrientation(*wantedOrientation);
    // Also after the paper, whose defaults would otherwise overwrite the wanted margins. Sides
    // that are not named keep the value they have by now: with only "left" given, the other three
    // stay.
    if (margins.isObject()) {
        const QJsonObject sides = margins.toObject();
        if (sides.contains(QStringLiteral("left")))
            printInfo.setLeftMargin(sides.value(QStringLiteral("left")).toDouble());
        if (sides.contains(QStringLiteral("right")))
            printInfo.setRightMargin(sides.value(QStringLiteral("right")).toDouble());
        if (sides.contains(QStringLiteral("top")))
            printInfo.setTopMargin(sides.value(QStringLiteral("top")).toDouble());
        if (sides.contains(QStringLiteral("bottom")))
            printInfo.setBottomMargin(sides.value(QStringLiteral("bottom")).toDouble());
    }
    // The conversion loses nothing, as the value has been checked to be a whole number from 1 to
    // 100.
    if (!pagesAcross.isUndefined())
        pagesSpec.setPagesAcross(std::int64_t(pagesAcross.toDouble()));
    if (!pagesDown.isUndefined())
        pagesSpec.setPagesDown(std::int64_t(pagesDown.toDouble()));
    if (!numberAcrossFirst.isUndefined())
        pagesSpec.setNumberAcrossFirst(numberAcrossFirst.isBool() ? numberAcrossFirst.toBool() : numberAcrossFirst.toDouble() != 0);
    // The outputs are written only here, after the last possible refusal.
    printInfoOut = printInfo;
    pagesSpecOut = pagesSpec;
    return true;
}

// Describes the set-up as it stands now. The names of printer, paper and units are left out when
// there are none, so a reader of the dictionary must allow for missing keys.
PlistDictionary apiPageDict(CLVDocument &document)
{
    CLVPrintInfo printInfo = viewSettingsOf(document).clvPrintInfo();
    const CLVPagesSpec &pages = layerDocumentContextOf(document).pagesSpec();
    const Size page = viewSettingsOf(document).pageSize();
    // The drawing is the whole grid of pages: with pages of 500 by 700 points, 3 across and 2
    // down, it measures 1500 by 1400.
    const Size drawing{page.width * double(pages.pagesAcross()), page.height * double(pages.pagesDown())};
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("pageSize"), apiSizeDict(page));
    dictionary.insert(QStringLiteral("pagesAcross"), PlistValue::integer(pages.pagesAcross()));
    dictionary.insert(QStringLiteral("pagesDown"), PlistValue::integer(pages.pagesDown()));
    dictionary.insert(QStringLiteral("drawingSize"), apiSizeDict(drawing));
    dictionary.insert(QStringLiteral("numberAcrossFirst"), PlistValue::boolean(pages.numberAcrossFirst()));
    dictionary.insert(QStringLiteral("paperSize"), apiSizeDict(printInfo.paperSize()));
    if (printInfo.printerName())
        dictionary.insert(QStringLiteral("printerName"), PlistValue::string(*printInfo.printerName()));
    dictionary.insert(QStringLiteral("virtualPrinter"), PlistValue::boolean(printInfo.virtualPrinter()));
    dictionary.insert(QStringLiteral("orientation"),
                      PlistValue::string(printInfo.orientation() == kLandscapeOrientation ? QStringLiteral("landscape")
                                                                                          : QStringLiteral("portrait")));
    if (printInfo.paperName())
        dictionary.insert(QStringLiteral("paperName"), PlistValue::string(*printInfo.paperName()));
    PlistDictionary margins;
    margins.insert(QStringLiteral("left"), PlistValue::real(printInfo.leftMargin()));
    margins.insert(QStringLiteral("right"), PlistValue::real(printInfo.rightMargin()));
    margins.insert(QStringLiteral("top"), PlistValue::real(printInfo.topMargin()));
    margins.insert(QStringLiteral("bottom"), PlistValue::real(printInfo.bottomMargin()));
    dictionary.insert(QStringLiteral("margins"), std::move(margins));
    // The drawing's units are its active layer's; points without one.
    const int units = editContextOf(document).activeLayer() ? editContextOf(document).activeLayer()->clvScale().units().units() : CLVUnits::points().units();
    // Both the name and the abbreviation come from the same unit index, and so does the factor
    // below, so the three describe the same unit.
    const QString unitName = CLVUnits::unitNameFromIndex(units, false);
    if (!unitName.isEmpty())
        dictionary.insert(QStringLiteral("units"), PlistValue::string(unitName));
    const QString abbreviation = CLVUnits::unitAbreviationFromIndex(units, false);
    if (!abbreviation.isEmpty())
        dictionary.insert(QStringLiteral("unitsAbbreviation"), PlistValue::string(abbreviation));
    // A factor that is zero, negative or not finite becomes 1, because the sizes below are divided
    // by it. They then equal the sizes in points.
    double perUnit = CLVUnits::unitToPointsConversionFactorForIndex(units);
    if (!(perUnit > 0) || !std::isfinite(perUnit))
        perUnit = 1;
    // The factor reported is the one used for the division, so a client can convert back: with 72
    // points to the unit, a page 720 points wide is given as 10.
    dictionary.insert(QStringLiteral("pointsPerUnit"), PlistValue::real(perUnit));
    dictionary.insert(QStringLiteral("pageSizeInUnits"), apiSizeDict(Size{page.width / perUnit, page.height / perUnit}));
    dictionary.insert(QStringLiteral("drawingSizeInUnits"), apiSizeDict(Size{drawing.width / perUnit, drawing.height / perUnit}));
    return dictionary;
}

} // namespace velloran
