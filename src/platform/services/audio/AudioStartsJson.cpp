/*
 * Sorts start records into two name lists by kind, keeping their order.
 */
#include "platform/services/audio/AudioStartsJson.h"

namespace lollan {

nlohmann::json audioStartsJson(const std::vector<AudioStartRecord>& starts) {
    // Made as arrays from the start, since a default json value is null and an empty list should
    // be written as [].
    nlohmann::json sounds = nlohmann::json::array();
    nlohmann::json music = nlohmann::json::array();
    for (const AudioStartRecord& s : starts) {
        // A start without a label is listed by its clip path.
        const std::string& name = s.request.label.empty() ? s.request.clip : s.request.label;
        (s.request.kind == AudioKind::Music ? music : sounds).push_back(name);
    }
    return {{"sounds", sounds}, {"music", music}};
}

}  // namespace lollan
