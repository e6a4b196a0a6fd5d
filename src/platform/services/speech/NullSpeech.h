#pragma once
// NullSpeech: says nothing and keeps every phrase asked of it, in order (tests read
// them; a headless run's dump shows them).
#include <string>
#include <vector>

#include "platform/services/speech/Speech.h"

namespace lollan {

class NullSpeech : public Speech {
public:
    void say(const std::string& text) override { said_.push_back(text); }
    void sayNow(const std::string& text) override { said_.push_back(text); }
    const std::vector<std::string>& said() const { return said_; }
    // The phrases since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(said_);
        return out;
    }

private:
    std::vector<std::string> said_;
};

}  // namespace lollan
