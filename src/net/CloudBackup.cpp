/*
 * Turns saves into backup requests and carries restore answers back to the main thread. A save
 * that counts sets a waiting flag, and update() sends once the time limit allows, clearing the
 * flag as the request goes out. Fetch answers take the other direction: network callbacks put them
 * in the shared Delivery queue, and update() empties it and calls the callers back.
 */
#include "net/CloudBackup.h"

#include "net/GameServerApi.h"
#include "net/NetworkManager.h"
#include "net/PayloadKeys.h"
#include "platform/core/Log.h"
#include "platform/core/time/Clock.h"
#include "state/PlayerBackup.h"
#include "state/SaveChange.h"
#include "state/Session.h"

namespace lollan {

namespace {

// The record's fields a claim or a purchase changes; a switch of music or a theme
// greeting is no reason to send a backup.
bool earned(const SaveChange& change) {
    if (change.storyLand || change.freeList) return true;  // a level
    for (const char* field : {"hp", "diamond", "coin", "diarlyDays", "wheelNums", "randomRewardNums", "vipLeftTime",
                              "addTime_Prop", "sign_Prop", "themeUnlock", "vipEndDate"})
        if (change.recordFieldChanged(field)) return true;
    return false;
}

}  // namespace

CloudBackup::CloudBackup(Session& session, PlayerBackup& backup, NetworkManager& network)
    : session_(session), backup_(backup), network_(network) {
    listener_ = session_.saved.addListener([this](const SaveChange& change) { onSaved(change); });
}

// The listener captures this, so it must be gone before the object is.
CloudBackup::~CloudBackup() { session_.saved.removeListener(listener_); }

bool CloudBackup::configured() const { return !session_.dataURL.empty(); }

std::int64_t CloudBackup::now() const { return session_.clock().now().toSerialSeconds(); }

void CloudBackup::onSaved(const SaveChange& change) {
    if (!configured() || !change.written || !earned(change)) return;
    waiting_ = true;
    // Trying at once means a save outside the minute is sent without waiting for the next frame.
    // The same call also hands over any fetch answers that are ready.
    update();
}

void CloudBackup::update() {
    {
        std::vector<std::pair<Answer, std::pair<std::optional<std::string>, std::string>>> ready;
        {
            std::lock_guard lock(delivery_->mutex);
            // Swapping the queue out keeps the lock short and lets the callbacks run without it;
            // one that led back into update() would otherwise lock the same mutex twice.
            ready.swap(delivery_->ready);
        }
        for (auto& [done, answer] : ready) done(answer.first, answer.second);
    }
    if (!waiting_ || !configured()) return;
    // With the last send at 1000, a save at 1030 waits and goes at 1060. A clock set back to 990
    // sends at once, since the last test fails; otherwise the wait could last as long as the clock
    // was moved.
    if (lastSent_ && now() - *lastSent_ < kMinSecondsBetween && now() >= *lastSent_) return;
    send();
}

void CloudBackup::send() {
    const std::string key = backup_.key();
    // Returning here leaves waiting_ set, so each later update() tries again. It also comes before
    // takeSeq, so an attempt that cannot be sent takes no sequence number.
    if (key.empty() || session_.baseInfo->userID.empty()) return;  // no phrase or no player yet: wait
    const std::string data = backup_.compactNowBase64();
    const std::int64_t seq = backup_.takeSeq();
    std::string json = "{";
    json += "\"" + std::string(payload::userId) + "\":\"" + jsonTextValue(session_.baseInfo->userID) + "\",";
    json += "\"" + std::string(payload::key) + "\":\"" + key + "\",";
    json += "\"" + std::string(payload::seq) + "\":" + std::to_string(seq) + ",";
    json += "\"" + std::string(payload::data) + "\":\"" + data + "\"}";
    // Cleared on sending, not on the answer: a failed backup is not retried by itself, and the
    // next save that counts sets the flag again.
    waiting_ = false;
    lastSent_ = now();
    ++sent_;
    const std::size_t bytes = data.size();
    // One lane of its own, so a backup never gives way to a user sync or the reverse;
    // within it, a newer backup replaces one still waiting, as syncs do.
    network_.HTTPRequestInTurn(
        "backup " + session_.baseInfo->userID, gameServerAddress(session_.dataURL, SAVE_BACKUP_PATH, json), "GET",
        [seq, bytes](const std::optional<std::string>& text) {
            if (text && *text == "ok")
                sharedLog().info("backup " + std::to_string(seq) + " stored (" + std::to_string(bytes) + " bytes)");
            else
                sharedLog().warning("backup " + std::to_string(seq) +
                                    " not stored; the next level or purchase sends another");
        });
}

void CloudBackup::fetch(const std::string& key, Answer done) {
    if (!configured()) {
        // This answer runs inside fetch itself, before it returns, whereas the others come later
        // from update().
        done(std::nullopt, "no game server is set up");
        return;
    }
    const std::string json = "{\"" + std::string(payload::key) + "\":\"" + key + "\"}";
    // The request holds only a weak reference, so an answer that arrives after this object is
    // destroyed finds no queue and is dropped without calling done.
    std::weak_ptr<Delivery> delivery = delivery_;
    network_.HTTPRequestWithStatus(
        gameServerAddress(session_.dataURL, LOAD_BACKUP_PATH, json), "GET",
        [delivery, done = std::move(done)](const HTTPResponse& response) {
            auto to = delivery.lock();
            if (!to) return;
            std::optional<std::string> answer;
            std::string why;
            if (response.StatusCode() == 200) answer = response.GetResponseText();
            // With an answer, the reason stays empty. A 200 without text is no answer and falls
            // through to the last message.
            if (answer) {
            } else if (response.StatusCode() == 404) {
                why = "no backup was found for this phrase";
            } else if (response.StatusCode() == 429) {
                why = "the server is busy; try again in a minute";
            } else {
                why = "the game server did not answer; try again later";
            }
            std::lock_guard lock(to->mutex);
            to->ready.emplace_back(done, std::make_pair(answer, why));
        },
        /*followRedirects=*/false);
}

}  // namespace lollan
