#pragma once
// What the settings page asks of the game server's backups, without knowing the
// network (the app wires net's CloudBackup in through GameServices::backupCloud).
#include <functional>
#include <optional>
#include <string>

namespace lollan {

class BackupCloud {
public:
    virtual ~BackupCloud() = default;
    // False when no game server is set up (nothing is ever sent then).
    virtual bool configured() const = 0;
    // Asks for the newest backup under `key`; `done` runs later on the main thread
    // with the server's answer, or none and why (no backup under the key, no answer).
    using Answer = std::function<void(const std::optional<std::string>& answer, const std::string& why)>;
    virtual void fetch(const std::string& key, Answer done) = 0;
};

}  // namespace lollan
