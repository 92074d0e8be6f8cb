/*
 * Turns the stored default into a whole number of milliseconds and, when that succeeds, wraps the
 * application's style in a proxy that answers this number for the wake-up hint and passes other
 * hints on to the base style.
 */
#include "ui/ToolTipDelayStyle.h"

#include "platform/UserDefaults.h"

#include <QApplication>

#include <cmath>

namespace velloran {

namespace {

constexpr double kLongestToolTipDelayMilliseconds = 3600.0 * 1000.0;

} // namespace

std::optional<int> storedToolTipDelayMilliseconds(const UserDefaults &defaults)
{
    const PlistValue value = defaults.value(QString::fromLatin1(kInitialToolTipDelayDefault));
    double milliseconds = 0;
    switch (value.type()) {
    case PlistValue::Type::Integer:
        milliseconds = double(value.toInteger());
        break;
    case PlistValue::Type::Real:
        milliseconds = value.toReal();
        break;
    // A number kept as text counts too: "250" gives 250, while "250 ms" fails the conversion and
    // gives no delay.
    case PlistValue::Type::String: {
        bool ok = false;
        milliseconds = value.toString().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    // NaN fails the comparison and is no delay.
    if (!(milliseconds >= 1))
        return std::nullopt;
    // The cap comes before the rounding, so a huge or infinite value cannot overflow the int: 1e12
    // becomes 3600000, and 249.6 becomes 250.
    return int(std::lround(std::min(milliseconds, kLongestToolTipDelayMilliseconds)));
}

int ToolTipDelayStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return milliseconds_;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool installToolTipDelay(QApplication &application, const UserDefaults &defaults)
{
    const std::optional<int> delay = storedToolTipDelayMilliseconds(defaults);
    if (!delay)
        return false;
    // The application takes the style, and the proxy the base style it wraps.
    application.setStyle(new ToolTipDelayStyle(*delay));
    return true;
}

} // namespace velloran
