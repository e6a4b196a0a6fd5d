/*
 * Hands phrases to espeak-ng and keeps its start and stop paired. Both ways of speaking pass
 * through ready(), which settles state_ once as Running or Failed; a failed start is not tried
 * again, and the destructor shuts down only what is running.
 */
#include "platform/desktop/speech/EspeakSpeech.h"

#include <espeak-ng/speak_lib.h>

#include "platform/core/Log.h"

namespace lollan {

bool EspeakSpeech::ready() {
    if (state_ == State::NotStarted) {
        // Asynchronous playback: the frame loop never waits for a phrase.
        if (espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, 0) <= 0) {
            log_.warning("speech: espeak-ng did not start (no voice data or no audio device); read aloud is silent");
            state_ = State::Failed;
        } else {
            state_ = State::Running;
            if (espeak_SetVoiceByName("en") != EE_OK)
                log_.warning("speech: no English voice; espeak-ng's default speaks");
        }
    }
    return state_ == State::Running;
}

EspeakSpeech::~EspeakSpeech() {
    if (state_ != State::Running) return;
    espeak_Cancel();
    espeak_Terminate();
}

void EspeakSpeech::say(const std::string& text) {
    if (!ready()) return;
    // The size counts the terminating zero, so "Hi" goes in as 3 bytes.
    const espeak_ERROR e =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    if (e != EE_OK) log_.warning("speech: espeak-ng refused a phrase (" + std::to_string(int(e)) + ")");
}

void EspeakSpeech::sayNow(const std::string& text) {
    // Cancelling drops what is still queued or sounding, so the new phrase does not wait behind
    // it.
    if (ready()) espeak_Cancel();
    say(text);
}

}  // namespace lollan
