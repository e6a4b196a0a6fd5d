#pragma once
// The clipboard through SDL. It needs SDL's video, so a run without a window has none
// to offer and says so.
#include "platform/services/device/Clipboard.h"

namespace lollan {

class SdlClipboard final : public Clipboard {
public:
    bool setText(const std::string& text) override;
};

}  // namespace lollan
