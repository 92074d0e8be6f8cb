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

QString CLVVersionString::versionStr() const
{
    const QString &text = clvAttributedContents().text;
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
        return text + QLatin1Char(' ');
    return text;
}

void CLVVersionString::setVersionStr(const QString &text)
{
    setCLVContents(textKeepingFirstAttributes(*this, text));
    setTextAreaSize();
}

} // namespace velloran
