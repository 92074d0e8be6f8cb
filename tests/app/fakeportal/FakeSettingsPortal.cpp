// A stand-in for the desktop's settings portal on a private session bus: it answers
// org.freedesktop.portal.Settings.ReadOne for "color-scheme" and, when given, "accent-color", as
// the arguments say: fake_settings_portal SCHEME [RED,GREEN,BLUE]. It prints "ready" once it
// owns its name and serves until it is killed.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <array>
#include <cstdio>
#include <optional>

namespace {

// Takes each call on its object path through handleMessage rather than through declared slots.
// Both values are fixed at construction, so every answer stays the same for the life of the
// process.
class FakeSettingsPortal final : public QDBusVirtualObject {
public:
    FakeSettingsPortal(uint scheme, std::optional<std::array<double, 3>> accent) : scheme_(scheme), accent_(accent) {}

    QString introspect(const QString &) const override { return {}; }

    // The result tells QtDBus whether the call was dealt with. On false, Qt itself answers the
    // caller with an error; on true, exactly one reply has already been sent from here.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != QLatin1String("ReadOne") || message.arguments().size() != 2)
            return false;
        const QString group = message.arguments().at(0).toString();
        const QString key = message.arguments().at(1).toString();
        QVariant value;
        if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme")) {
            // scheme_ is a uint, so the value travels as a D-Bus unsigned 32-bit integer.
            value = QVariant::fromValue(scheme_);
        } else if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("accent-color") && accent_) {
            // The structure brackets make the three doubles one D-Bus value of type (ddd) instead
            // of three separate ones.
            QDBusArgument rgb;
            rgb.beginStructure();
            rgb << (*accent_)[0] << (*accent_)[1] << (*accent_)[2];
            rgb.endStructure();
            value = QVariant::fromValue(rgb);
        }
        // An unknown group or key, or accent-color when no accent was given, leaves the value
        // invalid and ends here.
        if (!value.isValid()) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                     QStringLiteral("Requested setting not found")));
            return true;
        }
        // The QDBusVariant wrapper gives the reply the signature v; without it the bare number or
        // structure would be sent.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        return true;
    }

private:
    uint scheme_;
    std::optional<std::array<double, 3>> accent_;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // A missing or non-numeric argument gives 0.
    const uint scheme = arguments.value(1).toUInt();
    std::optional<std::array<double, 3>> accent;
    // "0.2,0.4,0.6" gives three channels; "0.2,0.4" or no argument leaves the accent unset.
    if (const QStringList parts = arguments.value(2).split(QLatin1Char(',')); parts.size() == 3)
        accent = std::array<double, 3>{parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()};
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeSettingsPortal portal(scheme, accent);
    // The object goes up before the name, so a client that sees the name appear finds the object
    // already there.
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake portal: cannot register on the session bus\n");
        return 1;
    }
    std::printf("ready\n");
    // Output to a pipe is buffered, so without the flush "ready" would not arrive while the event
    // loop runs.
    std::fflush(stdout);
    return application.exec();
}
