#pragma once
// Console sessions that any instance of the server can check: the cookie
// carries the operator's name and its expiry, signed with HMAC-SHA256 under a
// key every instance shares (the session key file), and the form token is a
// second signature over the session's random id. Nothing is kept in memory but
// the sessions signed out here, so a request may land on any instance.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lollan::server {

class SessionSigner {
public:
    static constexpr std::size_t KEY_BYTES = 32;

    struct Session {
        std::string who;
        std::string csrf;
        long long expires = 0;  // Unix seconds
    };

    // The key as it stands in the file (at least 32 characters of text).
    // Throws std::invalid_argument for a shorter one.
    explicit SessionSigner(std::string_view key);
    // A key of its own, for a server that is the only instance.
    static std::unique_ptr<SessionSigner> withRandomKey();
    ~SessionSigner();

    // The cookie value of a new session of `who`, valid until `expires`.
    std::string issue(const std::string& who, long long expires) const;
    // The session in a cookie value, when it is signed with this key and not past its expiry at `now`.
    std::optional<Session> check(std::string_view cookie, long long now) const;

private:
    std::string mac(std::string_view purpose, std::string_view text) const;
    unsigned char key_[KEY_BYTES];
};

// From the file when one is named (trailing white space dropped), else a random
// key. Throws std::runtime_error when the file cannot be read or is too short.
std::unique_ptr<SessionSigner> loadSessionSigner(const std::optional<std::string>& file);

}  // namespace lollan::server
