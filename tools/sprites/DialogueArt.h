#pragma once
// The main menu's land dialogue: ten speaker portraits (portraits/newHead0a ...
// portraits/newHead4b, two per land in the land's colours) and the dialogue box.
#include <functional>
#include <string>

#include "Canvas.h"

namespace lollan::sprites {

using PutSprite = std::function<void(const Canvas&, const std::string& relativePath)>;

void drawDialogueArt(const PutSprite& put);

}  // namespace lollan::sprites
