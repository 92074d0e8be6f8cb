/*
 * Asks the desktop's settings portal over the session bus for the colour scheme and the accent
 * colour. Each setting is a separate blocking call whose reply is unwrapped and then checked, and
 * a failure in one leaves the other unaffected. Without a session bus both stay empty.
 */
#include "DesktopAppearancePortal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <cmath>

namespace velloran {

namespace {

// The value of one setting, unwrapped from the variant the portal answers; invalid without one.
QVariant readPortalSetting(QDBusConnection &bus, const QString &key, int timeoutMilliseconds)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("ReadOne"));
    call << QStringLiteral("org.freedesktop.appearance") << key;
    // Blocks the calling thread until the answer or the timeout; an error reply, a timeout
    // included, becomes an invalid QVariant.
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    QVariant value = reply.arguments().constFirst();
    // Some portals wrap the value twice.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

std::optional<QColor> portalAccentFromValue(const QVariant &value)
{
    // A structure arrives still packed in a QDBusArgument; an invalid value from a failed read has
    // another type and ends here too.
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType)
        return std::nullopt;
    double rgb[3] = {-1, -1, -1};
    argument.beginStructure();
    for (double &component : rgb) {
        if (argument.atEnd())
            return std::nullopt;
        argument >> component;
    }
    argument.endStructure();
    for (const double component : rgb) {
        // The finite test is needed because NaN passes both comparisons. (0.2, 0.4, 1.0) is
        // accepted; (-1, -1, -1) gives no accent.
        if (!std::isfinite(component) || component < 0 || component > 1)
            return std::nullopt;
    }
    return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]));
}

} // namespace

DesktopPortalLook readDesktopPortalLook(int timeoutMilliseconds)
{
    DesktopPortalLook look;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return look;
    // The time limit applies to each call, so with the default 1000 ms both together can take
    // about two seconds.
    const QVariant scheme = readPortalSetting(bus, QStringLiteral("color-scheme"), timeoutMilliseconds);
    if (scheme.isValid()) {
        bool ok = false;
        const uint code = scheme.toUInt(&ok);
        // A value that is no number leaves dark empty, which callers can tell apart from false, a
        // definite answer of light.
        if (ok)
            look.dark = code == 1;
    }
    look.accent = portalAccentFromValue(readPortalSetting(bus, QStringLiteral("accent-color"), timeoutMilliseconds));
    return look;
}

} // namespace velloran
