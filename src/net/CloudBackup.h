#pragma once
// The player's backup on the game server. After a level, a claim or a purchase is
// saved, a backup goes out, at most once a minute (of the session's clock), one at a
// time, and only when a server is set up: a change inside the minute waits for it,
// and the newest state is what goes. Restores ask the server for a key's backup.
// Nothing here logs the phrase or the key.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "state/BackupCloud.h"

namespace lollan {

class NetworkManager;
class PlayerBackup;
class Session;
struct SaveChange;

class CloudBackup : public BackupCloud {
public:
    static constexpr std::int64_t kMinSecondsBetween = 60;

    // Listens to the session's saves until destroyed; all three must outlive it.
    CloudBackup(Session& session, PlayerBackup& backup, NetworkManager& network);
    ~CloudBackup() override;
    CloudBackup(const CloudBackup&) = delete;
    CloudBackup& operator=(const CloudBackup&) = delete;

    bool configured() const override;
    void fetch(const std::string& key, Answer done) override;

    // Main thread, each frame: sends a waiting backup once its minute has come, and
    // hands the answers of fetches to their callers.
    void update();
    bool backupWaiting() const { return waiting_; }
    // Backups sent this run.
    int sent() const { return sent_; }

private:
    void onSaved(const SaveChange& change);
    void send();
    std::int64_t now() const;

    Session& session_;
    PlayerBackup& backup_;
    NetworkManager& network_;
    int listener_ = -1;
    bool waiting_ = false;
    std::optional<std::int64_t> lastSent_;
    int sent_ = 0;
    // Answers of fetches, filled on network threads, handed over in update().
    struct Delivery {
        std::mutex mutex;
        std::vector<std::pair<Answer, std::pair<std::optional<std::string>, std::string>>> ready;
    };
    std::shared_ptr<Delivery> delivery_ = std::make_shared<Delivery>();
};

}  // namespace lollan
