#include "text/kinds/CLVVersionString.h"

#include "model/graphic/CLVGraphicClass.h"
#include "text/kinds/TextKindContents.h"

#include <algorithm>

namespace velloran {

const CLVGraphicClass &CLVVersionString::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVVersionStringClassName,
        .superclass = &CLVTextArea::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVVersionString>,
        .menuNameKey = "Version String",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVVersionString::graphicClass() const { return staticGraphicClass(); }

namespace {

bool versionTextHasNoSpace(QStringView text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

QString CLVVersionString::versionStr() const
{
    const QString &text = clvAttributedContents().text;
    if (versionTextHasNoSpace(text))
        return text + QLatin1Char(' ');
    return text;
}

void CLVVersionString::setVersionStr(const QString &text)
{
    // The blank versionStr appends to a text of one word is taken off again: a drawing read and
    // written over and over keeps its text, and its box does not grow by a blank each time.
    const bool appendedBlank = text.endsWith(QLatin1Char(' ')) && versionTextHasNoSpace(QStringView(text).chopped(1));
    setCLVContents(textKeepingFirstAttributes(*this, appendedBlank ? text.chopped(1) : text));
    setTextAreaSize();
}

} // namespace velloran
