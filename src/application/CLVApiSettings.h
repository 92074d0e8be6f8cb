// The automation interface's settings: whether its HTTP server runs, whether the access token
// is shown, and its port. Immutable once made: an edit writes the dictionary of the current
// settings, changes one entry and makes new settings from it; the holder replaces them whole.
//
// Stored form (every entry left out at its default):
//   "API_HTTPServerOn"      "YES" when the server is on
//   "API_RevealBearerToken" "YES" when the token is shown
//   "API_Port"              the port as decimal text, when it is not 52737
#pragma once

#include "application/CLVAPIKeychain.h"
#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr char kApiHTTPServerOnKey[] = "API_HTTPServerOn";
inline constexpr char kApiRevealBearerTokenKey[] = "API_RevealBearerToken";
inline constexpr char kApiPortKey[] = "API_Port";
inline constexpr std::uint16_t kDefaultApiPort = 52737;

class CLV_API_Settings {
public:
    // Server off, token masked, port 52737; the token in the keychain given (the user's by
    // default).
    explicit CLV_API_Settings(CLVAPIKeychain keychain = CLVAPIKeychain()) : keychain_(std::move(keychain)) {}
    // The defaults, then the entries present. The port is read from the text's leading digits
    // ("8080x" reads 8080); a port that is no number or outside 1 to 65535 keeps 52737, so a
    // damaged entry never moves the server to an unintended port.
    explicit CLV_API_Settings(const PlistDictionary &apiSettingsDictionary, CLVAPIKeychain keychain = CLVAPIKeychain());

    [[nodiscard]] bool httpServerOn() const { return httpServerOn_; }
    [[nodiscard]] bool revealBearerToken() const { return revealBearerToken_; }
    [[nodiscard]] std::uint16_t apiPort() const { return port_; }

    // The token of the settings' keychain, read anew at every call; none when none is stored.
    [[nodiscard]] std::optional<QString> apiToken() const;
    [[nodiscard]] bool hasAPIToken() const;
    // Makes and stores a new token: the new token, or none when either step failed (the stored
    // token is then unchanged).
    [[nodiscard]] std::optional<QString> generateAPIToken() const;
    bool clearAPIToken() const;

    // A copy with one entry of the stored form changed (an edit of the settings sheet): the
    // dictionary of these settings with key set to value, or removed for an empty value; the
    // same keychain.
    [[nodiscard]] CLV_API_Settings withEntry(const char *key, const QString &value) const;

    // Adds the stored form to the dictionary, leaving out every default value.
    void loadPropertyListDictionary(PlistDictionary &dictionary) const;

private:
    bool httpServerOn_ = false;
    bool revealBearerToken_ = false;
    std::uint16_t port_ = kDefaultApiPort;
    CLVAPIKeychain keychain_;
};

} // namespace velloran
