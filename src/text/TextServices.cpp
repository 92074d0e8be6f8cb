/*
 * Forwards alerts to the presenter when there is one and otherwise does nothing, so callers need
 * no null test; none() hands out one shared constant instance.
 */
#include "text/TextServices.h"

#include "text/attributes/TextAttributeAlerts.h"

namespace velloran {

const TextServices &TextServices::none()
{
    static const TextServices services;
    return services;
}

void TextServices::beep() const
{
    if (alerts)
        alerts->beep();
}

void TextServices::warn(const QString &title, const QString &message) const
{
    if (alerts)
        alerts->presentWarning(title, message);
}

void TextServices::notifyChangeFont(const QFont &font) const
{
    if (alerts)
        alerts->notifyChangeFont(font);
}

} // namespace velloran
