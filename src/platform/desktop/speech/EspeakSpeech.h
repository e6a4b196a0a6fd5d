#pragma once
// EspeakSpeech: the desktop's read-aloud voice, espeak-ng playing through its own audio
// output on its own thread. espeak-ng starts at the first phrase, so a player who never
// turns read aloud on never loads it; when it cannot start (no voice data, no audio
// device) that is logged once and the voice stays silent.
#include <string>

#include "platform/services/speech/Speech.h"

namespace lollan {

class Log;

class EspeakSpeech : public Speech {
public:
    explicit EspeakSpeech(Log& log) : log_(log) {}
    ~EspeakSpeech() override;
    EspeakSpeech(const EspeakSpeech&) = delete;
    EspeakSpeech& operator=(const EspeakSpeech&) = delete;

    void say(const std::string& text) override;
    void sayNow(const std::string& text) override;

private:
    bool ready();

    Log& log_;
    enum class State { NotStarted, Running, Failed };
    State state_ = State::NotStarted;
};

}  // namespace lollan
