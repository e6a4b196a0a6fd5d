/*
 * Writes the number it is given to a text widget that the layout settings bind; it keeps no count
 * of its own, and without a text the call does nothing.
 */
#include "puzzle/screen/ExtraWords.h"

#include <string>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

void ExtraWords::SetNumExtraWordsFound(int value) {
    if (extraWordsText) extraWordsText->setText(std::to_string(value));
}

const ComponentFields<ExtraWords>& ExtraWords::fields() {
    static const ComponentFields<ExtraWords> list(
        [](auto& f) { f.component("extraWordsText", &ExtraWords::extraWordsText); });
    return list;
}

}  // namespace lollan
