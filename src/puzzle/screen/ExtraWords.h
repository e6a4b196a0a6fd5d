#pragma once
// The count of extra words found in the level.
#include "platform/core/scene/Component.h"

namespace lollan {

class Text;

class ExtraWords : public ComponentBase<ExtraWords> {
public:
    Text* extraWordsText = nullptr;
    void SetNumExtraWordsFound(int value);
    static const ComponentFields<ExtraWords>& fields();
};

}  // namespace lollan
