#include "ui/WalletBar.h"

#include <string>

#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "state/BaseInfo.h"

namespace lollan {

void showWalletBar(const BaseInfo& info, Text* lives, Node* livesCover, Text* diamonds) {
    if (lives) lives->setText(std::to_string(info.hp));
    if (livesCover) livesCover->setActive(info.hp < kLivesCoverBelow);
    if (diamonds) diamonds->setText(std::to_string(info.diamond));
}

}  // namespace lollan
