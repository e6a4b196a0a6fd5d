/*
 * Reads the letter's two references from the settings and remaps them on cloning, so that a copy
 * uses its own text and indicator.
 */
#include "puzzle/wheel/LetterUI.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

void LetterUI::configure(ComponentSettings& s) {
    s.readComponent("letterText", letterText);
    s.readNode("selectedIndicator", selectedIndicator);
}

void LetterUI::remapReferences(const CloneMap& map) {
    map.remap(letterText);
    map.remap(selectedIndicator);
}

}  // namespace lollan
