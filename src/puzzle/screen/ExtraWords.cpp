/*
 * Writes the extra-word count to a text widget, doing nothing when none is bound; the reference is
 * read from the settings and remapped when the component is cloned.
 */
#include "puzzle/screen/ExtraWords.h"

#include <string>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

void ExtraWords::SetNumExtraWordsFound(int value) {
    if (extraWordsText) extraWordsText->setText(std::to_string(value));
}

void ExtraWords::configure(ComponentSettings& s) { s.readComponent("extraWordsText", extraWordsText); }

void ExtraWords::remapReferences(const CloneMap& map) { map.remap(extraWordsText); }

}  // namespace lollan
