// The automation interface's bearer token: 64 lowercase hexadecimal digits from 32 random bytes,
// kept only in the user's keyring (the Secret Service item of service "com.velloran.api" and
// account "bearer-token") or, where no Secret Service answers, in the file
// $XDG_CONFIG_HOME/velloran/api-token of mode 0600. No copy is held in memory: every query reads
// the store again, so a token replaced in the settings sheet takes effect at the next request.
// The automation settings carry the keychain they read (CLV_API_Settings).
#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class SecretItemStore;

inline constexpr char kApiTokenService[] = "com.velloran.api";
inline constexpr char kApiTokenAccount[] = "bearer-token";

class CLVAPIKeychain {
public:
    // The keychain over a store; none is the user's (userTokenStore()). Tests hand in their own.
    explicit CLVAPIKeychain(std::shared_ptr<SecretItemStore> store = nullptr) : store_(std::move(store)) {}

    // The stored token; none when there is none or it cannot be read.
    [[nodiscard]] std::optional<QString> readAPIToken() const;
    // An empty token is refused and changes nothing; otherwise creates or replaces the item.
    bool writeAPIToken(const QString &token) const;
    // True when the item was deleted or there was none.
    bool deleteAPIToken() const;
    // A new token from the system's random bytes (none when they cannot be had); stores nothing.
    [[nodiscard]] static std::optional<QString> generateAPIToken();
    // Equal tokens: both non-empty with the same UTF-8 length, compared over every byte without
    // stopping at the first difference, so the time taken tells nothing of where they differ.
    [[nodiscard]] static bool constantTimeEqualsTokenA(const QString &tokenA, const QString &tokenB);

    // The user's store: the Secret Service when one answers at first use, else the file. Chosen
    // once per process, as the user's keyring is one per session.
    [[nodiscard]] static std::shared_ptr<SecretItemStore> userTokenStore();
    // The file store's path.
    [[nodiscard]] static QString tokenFilePath();

private:
    [[nodiscard]] SecretItemStore &store() const;

    std::shared_ptr<SecretItemStore> store_;
};

} // namespace velloran
