/*
 * Writes the lives and diamonds of a BaseInfo into whichever bar widgets are bound.
 */
#include "ui/WalletBar.h"

#include <string>

#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "state/BaseInfo.h"

namespace lollan {

void WalletBar::showWalletBar(const BaseInfo& info) const {
    if (HP_txt) HP_txt->setText(std::to_string(info.hp));
    // 98 lives show the cover, 99 hide it.
    if (HPCover) HPCover->setActive(info.hp < kLivesCoverBelow);
    if (Diamond_txt) Diamond_txt->setText(std::to_string(info.diamond));
}

}  // namespace lollan
