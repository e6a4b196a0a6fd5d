/*
 * Builds the spoken phrases and passes text to the voice, provided the session has read aloud
 * turned on. The phrase functions only make strings, so they can be used without a session or a
 * voice.
 */
#include "puzzle/ReadAloud.h"

#include <algorithm>

#include "platform/services/speech/Speech.h"
#include "state/Session.h"

namespace lollan {

void readAloud(const Component& from, const std::string& text, bool now) {
    const Session* session = findSession(from);
    if (!session || !session->access().readAloud || text.empty()) return;
    Speech* speech = session->services().speech;
    if (!speech) return;
    if (now) speech->sayNow(text);
    else speech->say(text);
}

// Taken by value, so sorting leaves the caller's list alone. Lengths 5 and 3 give "2 words left: 3
// and 5 letters"; a single 1 gives "1 word left: 1 letter".
std::string wordsLeftPhrase(std::vector<int> lengths) {
    if (lengths.empty()) return "No words left";
    std::sort(lengths.begin(), lengths.end());
    const std::size_t n = lengths.size();
    std::string out = std::to_string(n) + (n == 1 ? " word left: " : " words left: ");
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) out += i + 1 == n ? " and " : ", ";
        out += std::to_string(lengths[i]);
    }
    return out + (n == 1 && lengths[0] == 1 ? " letter" : " letters");
}

std::string clockPhrase(int seconds) {
    const int m = std::max(seconds, 0) / 60;
    const int s = std::max(seconds, 0) % 60;
    std::string out;
    if (m > 0) out = std::to_string(m) + (m == 1 ? " minute" : " minutes");
    // Zero seconds are named only when there are no minutes: 120 gives "2 minutes", while 0 or a
    // negative time gives "0 seconds".
    if (s > 0 || m == 0) {
        if (!out.empty()) out += " ";
        out += std::to_string(s) + (s == 1 ? " second" : " seconds");
    }
    return out;
}

}  // namespace lollan
