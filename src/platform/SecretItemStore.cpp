#include "platform/SecretItemStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <libsecret/secret.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran {

namespace {

// A secret is a short text: a file larger than this is not one of ours.
constexpr qint64 kSecretFileMaxBytes = 4096;

std::optional<QString> utf8Secret(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

class FileSecretStore final : public SecretItemStore {
public:
    explicit FileSecretStore(QString path) : path_(std::move(path)) {}

    std::optional<QString> read() override
    {
        const QByteArray name = QFile::encodeName(path_);
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return std::nullopt;
        struct stat status {};
        // Only our own regular file that nobody else can read holds the secret: a wider mode
        // means it may have leaked, and a file of another user may have been planted.
        const bool safe = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()
                          && (status.st_mode & 0777) == 0600 && status.st_size <= kSecretFileMaxBytes;
        QByteArray bytes;
        if (safe) {
            bytes.resize(qsizetype(status.st_size));
            qsizetype got = 0;
            while (got < bytes.size()) {
                const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                got += n;
            }
            bytes.truncate(got);
        }
        ::close(fd);
        if (!safe)
            return std::nullopt;
        return utf8Secret(bytes.trimmed());
    }

    bool write(const QString &secret) override
    {
        const QFileInfo info(path_);
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        ::chmod(QFile::encodeName(info.absolutePath()).constData(), 0700);
        // A fresh temporary, never an existing file or link, renamed over the old secret.
        const QByteArray temporary = QFile::encodeName(path_ + QStringLiteral(".new"));
        ::unlink(temporary.constData());
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, secret.toUtf8()) && ::fsync(fd) == 0;
        ::close(fd);
        if (!written || ::rename(temporary.constData(), QFile::encodeName(path_).constData()) != 0) {
            ::unlink(temporary.constData());
            return false;
        }
        return true;
    }

    bool remove() override
    {
        return ::unlink(QFile::encodeName(path_).constData()) == 0 || errno == ENOENT;
    }

private:
    QString path_;
};

const SecretSchema *velloranSecretSchema()
{
    static const SecretSchema schema = {
        "com.velloran.api.Token",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SecretSchemaAttributeType(0)}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

class SecretServiceStore final : public SecretItemStore {
public:
    SecretServiceStore(QString service, QString account)
        : service_(service.toUtf8()), account_(account.toUtf8())
    {
    }

    std::optional<QString> read() override
    {
        // A search without SECRET_SEARCH_UNLOCK loads the secrets of unlocked items only: a
        // locked keyring reads as no token, and the server's threads never raise a prompt.
        GHashTable *attributes = secret_attributes_build(velloranSecretSchema(), "service", service_.constData(), "account",
                                                         account_.constData(), nullptr);
        GError *error = nullptr;
        GList *items = secret_service_search_sync(nullptr, velloranSecretSchema(), attributes, SECRET_SEARCH_LOAD_SECRETS,
                                                  nullptr, &error);
        g_hash_table_unref(attributes);
        if (error)
            g_error_free(error);
        std::optional<QString> text;
        if (items) {
            if (SecretValue *value = secret_item_get_secret(static_cast<SecretItem *>(items->data))) {
                gsize length = 0;
                const gchar *bytes = secret_value_get(value, &length);
                text = utf8Secret(QByteArray(bytes, qsizetype(length)));
                secret_value_unref(value);
            }
            g_list_free_full(items, g_object_unref);
        }
        return text;
    }

    bool write(const QString &secret) override
    {
        GError *error = nullptr;
        const QByteArray bytes = secret.toUtf8();
        const gboolean stored = secret_password_store_sync(velloranSecretSchema(), SECRET_COLLECTION_DEFAULT, "Velloran automation token",
                                                           bytes.constData(), nullptr, &error, "service", service_.constData(),
                                                           "account", account_.constData(), nullptr);
        if (error)
            g_error_free(error);
        return stored;
    }

    bool remove() override
    {
        GError *error = nullptr;
        secret_password_clear_sync(velloranSecretSchema(), nullptr, &error, "service", service_.constData(), "account",
                                   account_.constData(), nullptr);
        const bool removed = error == nullptr;
        if (error)
            g_error_free(error);
        return removed;
    }

private:
    QByteArray service_;
    QByteArray account_;
};

} // namespace

std::unique_ptr<SecretItemStore> makeFileSecretStore(const QString &path)
{
    return std::make_unique<FileSecretStore>(path);
}

std::unique_ptr<SecretItemStore> makeSecretServiceStore(const QString &service, const QString &account)
{
    // Without a session bus libsecret would try to start one through the X display: no keyring.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return nullptr;
    GError *error = nullptr;
    SecretService *secretService = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error)
        g_error_free(error);
    if (!secretService)
        return nullptr;
    // The proxy is made even when nobody owns the name: ask the bus whether the service runs.
    GDBusProxy *proxy = G_DBUS_PROXY(secretService);
    gchar *owner = g_dbus_proxy_get_name_owner(proxy);
    const bool answers = owner != nullptr;
    g_free(owner);
    g_object_unref(secretService);
    if (!answers)
        return nullptr;
    return std::make_unique<SecretServiceStore>(service, account);
}

} // namespace velloran
