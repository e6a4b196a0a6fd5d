#pragma once
// The operator's secret for the console. Kept only in memory, compared in
// constant time, never written to a log or a page.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lollan::server {

class ConsoleToken {
public:
    static constexpr std::size_t MIN_LENGTH = 16;
    // Throws std::invalid_argument for a token shorter than MIN_LENGTH.
    explicit ConsoleToken(std::string token);
    ~ConsoleToken();
    bool matches(std::string_view candidate) const;

private:
    unsigned char digest_[32];
};

// From the file when one is named (trailing white space dropped), else from
// LOLLAN_CONSOLE_TOKEN; none when neither is set. Throws std::runtime_error
// when the file cannot be read or the token is too short.
std::unique_ptr<ConsoleToken> loadConsoleToken(const std::optional<std::string>& file);

// Hex text of `bytes` random bytes from the system's generator.
std::string randomHex(std::size_t bytes);
bool sameText(std::string_view a, std::string_view b);  // constant time for equal lengths

}  // namespace lollan::server
