#pragma once
// The record a free-mode button stands for: a level on a level button, a group on a
// group button.
#include "platform/core/scene/Component.h"

namespace lollan {

struct BaseLvInfo;
struct BaseFreeGroupInfo;

class LvMsg : public ComponentBase<LvMsg> {
public:
    BaseLvInfo* info = nullptr;
    BaseFreeGroupInfo* baseFreeGroupInfo = nullptr;
};

}  // namespace lollan
