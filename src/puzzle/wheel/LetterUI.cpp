/*
 * Binds a wheel letter's text and its selection indicator from the layout settings; the wheel
 * itself sets the text and switches the indicator.
 */
#include "puzzle/wheel/LetterUI.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

const ComponentFields<LetterUI>& LetterUI::fields() {
    static const ComponentFields<LetterUI> list([](auto& f) {
        f.component("letterText", &LetterUI::letterText);
        f.node("selectedIndicator", &LetterUI::selectedIndicator);
    });
    return list;
}

}  // namespace lollan
