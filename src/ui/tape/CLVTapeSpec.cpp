/*
 * Builds the fonts and colours of the tape's texts and converts the cursor text's pair to and from
 * a property list. The constructor fills all three attribute sets from the application font and
 * the named colours. Storing wraps one list in another: the text attributes are serialised to
 * binary data, and that data is the value under a single key, which loading unwraps in reverse.
 */
#include "ui/tape/CLVTapeSpec.h"

#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContextColor.h"
#include "text/attributes/TextAttributePropertyLists.h"

#include <QApplication>

namespace velloran {

namespace {

// The cursor texts' size, and the mini control size of the numbers along the tape.
constexpr int kTapeCursorFontPointSize = 10;
constexpr int kTapeNumbersFontPointSize = 9;
constexpr char kTapeCursorAttributeKey[] = "TapeCursorAttribute";

QFont tapeSystemFont(int pointSize, bool bold)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QColor tapeNamedColor(const QString &name)
{
    const std::optional<GraphicsColor> color = appNamedColor(name);
    return color ? toQColor(*color) : QColor(Qt::black);
}

// Snapped and cursor texts share a bold font and differ only in colour, while the tape's numbers
// are smaller and plain. Each new spec reads the application font and the colours again.
CLVTapeSpec::CLVTapeSpec()
    : snapped_{tapeSystemFont(kTapeCursorFontPointSize, true), tapeNamedColor(QStringLiteral("CLV_Tape_Foreground_Snapped"))},
      cursor_{tapeSystemFont(kTapeCursorFontPointSize, true), tapeNamedColor(QStringLiteral("CLV_Tape_Cursor_Foreground"))},
      tape_{tapeSystemFont(kTapeNumbersFontPointSize, false), tapeNamedColor(QStringLiteral("CLV_Tape_Foreground"))}
{
}

void CLVTapeSpec::loadFromTapeSpec(const CLVTapeSpec &other)
{
    cursor_ = other.cursor_;
    tape_ = other.tape_;
}

PlistDictionary CLVTapeSpec::propertyListRepresentation() const
{
    PlistDictionary stored;
    // Nothing is written only when both the colour is invalid and the font has no family; one of
    // the two is enough to go on.
    if (!cursor_.color.isValid() && cursor_.font.family().isEmpty())
        return stored;
    TextRunAttributes attributes;
    attributes.font = cursor_.font;
    if (cursor_.color.isValid()) {
        const QColor rgb = cursor_.color.toRgb();
        attributes.foreColor = Color::srgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
    }
    const QByteArray data = plistToData(PlistValue(textAttributesPropertyList(attributes)), PlistFormat::Binary);
    if (!data.isEmpty())
        stored.insert(QString::fromLatin1(kTapeCursorAttributeKey), PlistValue::data(data));
    return stored;
}

void CLVTapeSpec::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kTapeCursorAttributeKey));
    if (stored.type() != PlistValue::Type::Data)
        return;
    const PlistValue read = plistFromData(stored.toData());
    if (!read.isDictionary())
        return;
    const TextRunAttributes attributes = textAttributesFromPropertyList(read.toDictionary());
    // Font and colour are taken independently, so a list with just one of them leaves the other as
    // it was.
    if (attributes.font)
        cursor_.font = *attributes.font;
    if (attributes.foreColor)
        cursor_.color = toQColor(graphicsColorFromColor(*attributes.foreColor));
}

} // namespace velloran
