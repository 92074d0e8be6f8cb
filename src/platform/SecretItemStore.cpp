/*
 * Keeps one secret text in either of two places behind the same interface: a private file, or an
 * item of the desktop's Secret Service. The file store judges the opened descriptor before it
 * reads, and replaces the file by a rename. The keyring store calls libsecret through a table of
 * functions resolved while the program runs, so makeSecretServiceStore first makes sure that there
 * is a session bus, a loaded library and a running service, and answers null otherwise. Both
 * stores pass what they read through utf8Secret.
 */
#include "platform/SecretItemStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/SharedLibrary.h"

#include <libsecret/secret.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran {

namespace {

// A secret is a short text: a file larger than this is not one of ours.
constexpr qint64 kSecretFileMaxBytes = 4096;

// Stateless makes a sequence cut off at the end an error; a decoder with state would wait for the
// rest of it.
std::optional<QString> utf8Secret(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// One write may take only part of the bytes: of 40, a first call that takes 10 leaves 30, and the
// next starts at offset 10.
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

// The secret as the content of one file. Nothing is cached, so each read sees what the file holds
// at that moment.
class FileSecretStore final : public SecretItemStore {
public:
    explicit FileSecretStore(QString path) : path_(std::move(path)) {}

    std::optional<QString> read() override
    {
        const QByteArray name = QFile::encodeName(path_);
        // With O_NOFOLLOW the open fails when the last part of the path is a link; O_NONBLOCK
        // keeps a FIFO from holding the open until a writer comes.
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
            // At most kSecretFileMaxBytes, as checked above.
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
        // Blanks and line ends around the text are dropped: a file holding "abc" and a newline
        // reads as "abc".
        return utf8Secret(bytes.trimmed());
    }

    // The old secret stays in place until the rename, so a failure at an earlier step leaves it
    // readable.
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
        // The umask can take bits from the mode given to open (0200 would leave 0400), and read
        // accepts exactly 0600, hence the fchmod. The fsync comes before the rename so that the
        // new name does not reach the disk ahead of its content.
        const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, secret.toUtf8()) && ::fsync(fd) == 0;
        ::close(fd);
        // The temporary lies beside the target, so the rename stays within one folder and replaces
        // the old file in a single step.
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

// libsecret is opened when a keyring is first asked for; the GLib functions come through it,
// from the libraries it pulls in.
#define VELLORAN_SECRET_FUNCTIONS(F)                                                                                 \
    F(secret_attributes_build)                                                                                     \
    F(secret_service_search_sync)                                                                                  \
    F(secret_item_get_secret)                                                                                      \
    F(secret_value_get)                                                                                            \
    F(secret_value_unref)                                                                                          \
    F(secret_password_store_sync)                                                                                  \
    F(secret_password_clear_sync)                                                                                  \
    F(secret_service_get_sync)                                                                                     \
    F(g_dbus_proxy_get_name_owner)                                                                                 \
    F(g_hash_table_unref)                                                                                          \
    F(g_error_free)                                                                                                \
    F(g_list_free_full)                                                                                            \
    F(g_object_unref)                                                                                              \
    F(g_free)
// A function called through the table must be in the list above. One that the installed libsecret
// lacks fails the whole table, and with it the keyring store.
VELLORAN_LIBRARY_FUNCTIONS(SecretFunctions, VELLORAN_SECRET_FUNCTIONS);

// The static library object lives until the process ends, so stores may keep the pointer it gives.
const SecretFunctions *secretFunctions()
{
    static LazyLibrary<SecretFunctions> library(VELLORAN_LIBSECRET_SONAME, &SecretFunctions::resolve);
    return library.functions();
}

// Searching, storing and clearing share this schema. With SECRET_SCHEMA_NONE its name takes part
// in the match, so under another name the items already stored would no longer be found. The entry
// with a null name ends the attribute list.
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

// The secret as a keyring item found by its service and account. Both are held as UTF-8 bytes,
// since libsecret takes them as C strings in argument lists that a null ends.
class SecretServiceStore final : public SecretItemStore {
public:
    // The table is kept by address and must outlive the store.
    SecretServiceStore(const SecretFunctions &functions, QString service, QString account)
        : secret_(&functions), service_(service.toUtf8()), account_(account.toUtf8())
    {
    }

    std::optional<QString> read() override
    {
        // A search without SECRET_SEARCH_UNLOCK loads the secrets of unlocked items only: a
        // locked keyring reads as no token, and the server's threads never raise a prompt.
        GHashTable *attributes = secret_->secret_attributes_build(velloranSecretSchema(), "service", service_.constData(), "account",
                                                         account_.constData(), nullptr);
        GError *error = nullptr;
        // Without SECRET_SEARCH_ALL at most one match comes back, so looking at the head of the
        // list is enough.
        GList *items = secret_->secret_service_search_sync(nullptr, velloranSecretSchema(), attributes, SECRET_SEARCH_LOAD_SECRETS,
                                                  nullptr, &error);
        // The table of attributes is ours to release, whether the search succeeded or not.
        secret_->g_hash_table_unref(attributes);
        if (error)
            secret_->g_error_free(error);
        std::optional<QString> text;
        if (items) {
            // An item whose secret was not loaded, as in a locked keyring, gives null here, and
            // text stays empty.
            if (SecretValue *value = secret_->secret_item_get_secret(static_cast<SecretItem *>(items->data))) {
                gsize length = 0;
                const gchar *bytes = secret_->secret_value_get(value, &length);
                // The bytes belong to value: they are copied and decoded before it is released.
                text = utf8Secret(QByteArray(bytes, qsizetype(length)));
                secret_->secret_value_unref(value);
            }
            // Frees the list and drops the reference held on each item in it.
            secret_->g_list_free_full(items, secret_->g_object_unref);
        }
        return text;
    }

    bool write(const QString &secret) override
    {
        GError *error = nullptr;
        const QByteArray bytes = secret.toUtf8();
        // An item with the same service and account is replaced, not doubled. The call blocks
        // until the service has answered.
        const gboolean stored = secret_->secret_password_store_sync(velloranSecretSchema(), SECRET_COLLECTION_DEFAULT, "Velloran automation token",
                                                           bytes.constData(), nullptr, &error, "service", service_.constData(),
                                                           "account", account_.constData(), nullptr);
        if (error)
            secret_->g_error_free(error);
        return stored;
    }

    bool remove() override
    {
        GError *error = nullptr;
        secret_->secret_password_clear_sync(velloranSecretSchema(), nullptr, &error, "service", service_.constData(), "account",
                                   account_.constData(), nullptr);
        // The call's own result is also false when nothing matched, so the error decides: removing
        // an absent item counts as done.
        const bool removed = error == nullptr;
        if (error)
            secret_->g_error_free(error);
        return removed;
    }

private:
    const SecretFunctions *secret_;
    QByteArray service_;
    QByteArray account_;
};

} // namespace

// Touches no file yet; a missing one shows as none at the first read.
std::unique_ptr<SecretItemStore> makeFileSecretStore(const QString &path)
{
    return std::make_unique<FileSecretStore>(path);
}

// The cheap checks come first: the environment, then the library, and only then a call over the
// bus.
std::unique_ptr<SecretItemStore> makeSecretServiceStore(const QString &service, const QString &account)
{
    // Without a session bus libsecret would try to start one through the X display: no keyring.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return nullptr;
    // Without libsecret there is no keyring to ask, as without a Secret Service.
    const SecretFunctions *secret = secretFunctions();
    if (!secret)
        return nullptr;
    GError *error = nullptr;
    SecretService *secretService = secret->secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error)
        secret->g_error_free(error);
    if (!secretService)
        return nullptr;
    // The proxy is made even when nobody owns the name: ask the bus whether the service runs.
    // A secret service is a proxy; G_DBUS_PROXY's checked cast would link GObject's type system.
    auto *proxy = reinterpret_cast<GDBusProxy *>(secretService);
    gchar *owner = secret->g_dbus_proxy_get_name_owner(proxy);
    const bool answers = owner != nullptr;
    // g_free takes null, so a missing owner needs no branch.
    secret->g_free(owner);
    // The proxy served only for this check; the store keeps just the function table.
    secret->g_object_unref(secretService);
    if (!answers)
        return nullptr;
    return std::make_unique<SecretServiceStore>(*secret, service, account);
}

} // namespace velloran
