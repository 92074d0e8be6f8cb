/*
 * Turns attributed text into the XML of a Keynote text box. keynoteTextBox refuses empty text and
 * works out the placing, keynoteTextBoxElement builds the frame with its opacity and shadow,
 * keynoteTextContent cuts the string into runs, and keynoteLoadRunAttributes writes the attributes
 * of one run. The first usable run acts as master: its attributes go on the content element, and
 * the later runs are compared with it. keynoteTextSupported is a separate test that none of the
 * builders repeats.
 */
#include "formats/keynote/KeynoteText.h"

#include "attributes/CLVShadow.h"
#include "formats/keynote/KeynoteShapes.h"
#include "formats/keynote/KeynoteStyles.h"
#include "model/archive/ArchivedFont.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/TextSvgRole.h"

#include <cmath>

namespace velloran {

namespace {

constexpr double kKeynoteParagraphTolerance = 0.1;
constexpr double kKeynoteOpaqueTolerance = 0.05;
constexpr double kKeynoteOutlinedStroke = 0.0001;
constexpr double kKeynoteStretchTolerance = 1e-6;

// A run without a font counts as Avenir 12, so the name and size comparisons have a font on both
// sides.
QFont keynoteRunFont(const TextRunAttributes &attributes)
{
    if (attributes.font)
        return *attributes.font;
    QFont fallback(QStringLiteral("Avenir"));
    fallback.setPointSizeF(12);
    return fallback;
}

QString keynoteBaselineText(double value)
{
    // trunc cuts towards zero, so only values just past a whole number lose their decimals: 3.0004
    // gives "3" and 2.5 gives "2.500000", while 2.9995 is 0.9995 away from 2 and keeps its
    // decimals.
    const double whole = std::trunc(value);
    if (std::fabs(value - whole) <= 0.001)
        return QString::number(qint64(whole));
    return keynoteNumber(value);
}

QString keynoteLigatureText(std::int64_t ligature)
{
    // Values other than 0 and 2 fall to "default", 1 among them.
    return ligature == 0 ? QStringLiteral("none") : ligature == 2 ? QStringLiteral("all") : QStringLiteral("default");
}

// Indexed by the paragraph style's alignment value, so the order is fixed. A name added here also
// needs the upper bound of 5 raised in keynoteLoadRunAttributes.
const char *const kKeynoteAlignmentNames[] = {"left", "right", "center", "justified", "natural"};

// One paragraph measure: without master when it is at least the tolerance, with one when it
// differs from the master's by at least that.
void keynoteParagraphNumber(CLVXMLElement &element, const char *name, double value, const ParagraphStyle *master,
                            double masterValue)
{
    // The master pointer only picks the test; the number compared is masterValue. A run going back
    // to 0 under a master of 36 therefore writes "0.000000", although 0 without a master writes
    // nothing.
    if (master ? std::fabs(value - masterValue) >= kKeynoteParagraphTolerance : std::fabs(value) >= kKeynoteParagraphTolerance)
        element.appendAttribute(QString::fromLatin1(name), keynoteNumber(value));
}

} // namespace

void KeynoteTextData::writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &) const
{
    // "]]>" would end the section: it is split over two sections between its brackets.
    QString body = text_;
    // "a]]>b" becomes two sections, one holding "a]]" and one holding ">b", which a parser joins
    // to the same text again.
    body.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    // The indent and the line feed stand outside the section, so they are not part of the
    // section's own text.
    data += (indent + QStringLiteral("<![CDATA[") + body + QStringLiteral("]]>\n")).toUtf8();
}

QString keynoteTabStopsText(const std::vector<TextTabStop> &stops)
{
    QString text;
    for (const TextTabStop &stop : stops) {
        // An alignment other than left, right or center is written as a decimal stop, "D".
        const char letter = stop.alignment == kTextAlignmentLeft    ? 'L'
                            : stop.alignment == kTextAlignmentRight ? 'R'
                            : stop.alignment == kTextAlignmentCenter ? 'C'
                                                                     : 'D';
        if (!text.isEmpty())
            text += u' ';
        text += QString::asprintf("%c %.1f", letter, stop.location);
    }
    return text;
}

// A null master marks the first run, for which font name and size are written unconditionally.
// Colour, font size and tab stops are compared as written text, so a difference lost in formatting
// counts as none.
void keynoteLoadRunAttributes(CLVXMLElement &element, const TextRunAttributes &a, const TextRunAttributes *m)
{
    if (a.foreColor) {
        const QString text = keynoteColorText(*a.foreColor);
        if (!m || !m->foreColor || keynoteColorText(*m->foreColor) != text)
            element.appendAttribute(QStringLiteral("font-color"), text);
    }
    const QFont font = keynoteRunFont(a);
    const QString name = postScriptNameOf(font);
    // When neither run has a font of its own, both would give the same fallback, so the names are
    // not compared.
    if (!m || ((a.font || m->font) && name != postScriptNameOf(keynoteRunFont(*m))))
        element.appendAttribute(QStringLiteral("font-name"), name);
    // Rounded to two decimals before comparing: 12.001 and 12.004 both read "12.00" and count as
    // equal.
    const QString size = QString::asprintf("%.2f", font.pointSizeF());
    if (!m || size != QString::asprintf("%.2f", keynoteRunFont(*m).pointSizeF()))
        element.appendAttribute(QStringLiteral("font-size"), size);
    if (a.hasKern || a.kern != 0)
        element.appendAttribute(QStringLiteral("font-kerning"), keynoteNumber(a.kern));
    if (m || a.baseline != 0)
        element.appendAttribute(QStringLiteral("font-baseline-offset"), keynoteBaselineText(a.baseline));
    // Underline kinds shrink to on or off, so two runs with different nonzero values do not differ
    // here.
    const bool underline = a.underline != 0;
    if (m ? underline != (m->underline != 0) : underline)
        element.appendAttribute(QStringLiteral("font-underline"), underline ? QStringLiteral("true") : QStringLiteral("false"));
    if (m ? a.superscript != m->superscript : a.superscript != 0)
        element.appendAttribute(QStringLiteral("font-superscript"), a.superscript != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    if (m ? a.ligature != m->ligature : a.ligature != kDefaultLigature)
        element.appendAttribute(QStringLiteral("font-ligatures"), keynoteLigatureText(a.ligature));
    if (!a.paragraphStyle)
        return;
    const ParagraphStyle &p = *a.paragraphStyle;
    const ParagraphStyle *mp = m && m->paragraphStyle ? &*m->paragraphStyle : nullptr;
    if (!p.tabStops.empty()) {
        const QString stops = keynoteTabStopsText(p.tabStops);
        if (!m || !mp || stops != keynoteTabStopsText(mp->tabStops))
            element.appendAttribute(QStringLiteral("tab-stops"), stops);
    }
    // Stands in for a master run that has no paragraph style, so that a later run is then measured
    // against the default values. It has to outlive the reference bound to it below.
    const ParagraphStyle none;
    const ParagraphStyle &reference = mp ? *mp : none;
    // Null for the first run only; its measures are then tested against 0 and the reference values
    // play no part.
    const ParagraphStyle *master = m ? &reference : nullptr;
    keynoteParagraphNumber(element, "paragraph-line-spacing", p.lineSpacing, master, reference.lineSpacing);
    // The range test comes first because the value indexes the name table; one outside 0 to 4
    // writes nothing. The first run writes its alignment even when it is 0, "left".
    if (p.alignment >= 0 && p.alignment < 5 && (!m || p.alignment != reference.alignment))
        element.appendAttribute(QStringLiteral("paragraph-alignment"),
                                QString::fromLatin1(kKeynoteAlignmentNames[std::size_t(p.alignment)]));
    keynoteParagraphNumber(element, "paragraph-head-indent", p.headIndent, master, reference.headIndent);
    keynoteParagraphNumber(element, "paragraph-tail-indent", p.tailIndent, master, reference.tailIndent);
    keynoteParagraphNumber(element, "paragraph-first-line-indent", p.firstLineHeadIndent, master, reference.firstLineHeadIndent);
    keynoteParagraphNumber(element, "paragraph-spacing", p.paragraphSpacing, master, reference.paragraphSpacing);
}

std::shared_ptr<CLVXMLElement> keynoteTextContent(const AttributedText &text, const TextRunAttributes &defaultAttributes)
{
    auto content = std::make_shared<CLVXMLElement>(QStringLiteral("content"));
    std::vector<const TextRun *> runs;
    for (const TextRun &run : text.runs) {
        // Runs that are empty or reach outside the string are dropped: in a text of 10 characters,
        // a run at 8 of length 3 ends at 11 and goes. The kept pointers lead into text.runs, which
        // must not change meanwhile.
        if (run.length > 0 && run.location >= 0 && run.location + run.length <= text.text.size())
            runs.push_back(&run);
    }
    // Empty text has no run: the default attributes describe it, and it carries no data.
    if (runs.empty()) {
        keynoteLoadRunAttributes(*content, defaultAttributes, nullptr);
        return content;
    }
    const TextRunAttributes &first = runs.front()->attributes ? *runs.front()->attributes : defaultAttributes;
    keynoteLoadRunAttributes(*content, first, nullptr);
    // With a single usable run the whole string is written, not just the run's range, so
    // characters the run does not cover are kept.
    if (runs.size() == 1) {
        content->addChild(std::make_shared<KeynoteTextData>(text.text));
        return content;
    }
    content->addChild(std::make_shared<KeynoteTextData>(text.text.mid(runs.front()->location, runs.front()->length)));
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const QString piece = text.text.mid(runs[i]->location, runs[i]->length);
        auto span = std::make_shared<CLVXMLElement>(QStringLiteral("span"));
        // Compared with the first run, not the one before: the span sits inside the content
        // element, which carries the first run's attributes.
        keynoteLoadRunAttributes(*span, runs[i]->attributes ? *runs[i]->attributes : defaultAttributes, &first);
        if (span->attributes().empty()) {
            content->addChild(std::make_shared<KeynoteTextData>(piece));
            continue;
        }
        span->addChild(std::make_shared<KeynoteTextData>(piece));
        content->addChild(std::move(span));
    }
    return content;
}

bool keynoteTextSupported(SvgTextAreaRole &text)
{
    // Text for which no combined transform is returned counts as unstretched.
    if (const std::optional<AffineTransform> stretch = text.svgCombinedTransforms();
        stretch && (std::fabs(stretch->m11 - 1) > kKeynoteStretchTolerance || std::fabs(stretch->m22 - 1) > kKeynoteStretchTolerance))
        return false;
    for (const TextRun &run : text.svgTextContents().runs) {
        // The absolute value is tested, so a negative stroke width marks an outlined run too.
        if (run.attributes && std::fabs(run.attributes->strokeWidth) > kKeynoteOutlinedStroke)
            return false;
    }
    return true;
}

std::shared_ptr<CLVXMLElement> keynoteTextBoxElement(const AttributedText &contents, const TextRunAttributes &fallback,
                                                     const QString &id, const AffineTransform &placing, const Size &size)
{
    auto box = std::make_shared<CLVXMLElement>(QStringLiteral("textbox"));
    const TextRunAttributes &first =
        !contents.runs.empty() && contents.runs.front().attributes ? *contents.runs.front().attributes : fallback;
    // One opacity covers the whole box, taken from the first run's colour. An alpha of 0.97 is
    // near enough to 1 to be left out; 0.5 writes "0.500000".
    if (first.foreColor && std::fabs(first.foreColor->alpha - 1) > kKeynoteOpaqueTolerance)
        box->appendAttribute(QStringLiteral("opacity"), keynoteNumber(first.foreColor->alpha));
    box->appendAttribute(QStringLiteral("id"), id);
    box->appendAttribute(QStringLiteral("grow-horizontally"), QStringLiteral("false"));
    box->appendAttribute(QStringLiteral("transformation"), keynoteTransformText(placing));
    box->appendAttribute(QStringLiteral("size"), keynoteNumber(size.width) + u' ' + keynoteNumber(size.height));
    if (first.shadow) {
        // The builder object is local, but its element is held by a shared pointer and lives on in
        // the box.
        KeynoteStyles styles;
        styles.loadTextShadow(*first.shadow);
        box->addChild(styles.element());
    }
    box->addChild(keynoteTextContent(contents, first));
    return box;
}

std::shared_ptr<CLVXMLElement> keynoteTextBox(SvgTextAreaRole &text, CLVGraphic &graphic, Point origin)
{
    const AttributedText &contents = text.svgTextContents();
    // Callers must expect a null pointer here.
    if (contents.text.isEmpty())
        return nullptr;
    const Rect bounds = graphic.hiddenBounds();
    // Slide coordinates are relative to the slide's corner: bounds starting at (120, 80) with an
    // origin of (100, 50) give a translation of (20, 30).
    const AffineTransform placing = AffineTransform::translation(bounds.minX() - origin.x, bounds.minY() - origin.y);
    return keynoteTextBoxElement(contents, TextRunAttributes(), QStringLiteral("textbox_") + graphic.graphicTagString_Required(),
                                 placing, bounds.size);
}

} // namespace velloran
