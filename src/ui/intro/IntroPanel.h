#pragma once
// IntroPanel: the intro clip between the loading screen and the main screen.
//
// The clip plays in `videoPlayer` (a child "VideoPlayer") and is drawn into `rawImage`
// once it has a picture; the music "theme1" starts with it. It ends one of two ways,
// and only one of them ever runs:
// - the skip button: the clip stops, this panel hides, the menus open, and the daily
//   sign-in too when a new day has begun;
// - the clip's own end: the menus and the daily sign-in open (without the day test),
//   and the panel stays on show under everything else, its skip button gone.
// The clip's music belongs to the clip: when the menus were already up underneath (a
// returning player), the track that played before comes back at the end.
#include <string>

#include "platform/core/LifeToken.h"
#include "ui/PanelBase.h"

namespace lollan {

class RawImage;
class VideoPlayer;

class IntroPanel : public ComponentBase<IntroPanel, PanelBase> {
public:
    Node* skipBtn = nullptr;
    VideoPlayer* videoPlayer = nullptr;
    RawImage* rawImage = nullptr;

    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    static const ComponentFields<IntroPanel>& fields();
    void start() override;
    void update(float dt) override;

    // The skip button: the end step, then "back".
    void skip();
    // The end step (skip).
    void endStep();
    // The clip reached its end.
    void clipEndedStep();
    // One of the two ends has run.
    bool finished() const { return finished_; }

private:
    void giveMusicBack();

    bool finished_ = false;
    std::string musicBefore_;
    LifeToken life_;
};

}  // namespace lollan
