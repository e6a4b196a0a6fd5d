#include "ui/UiComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "ui/intro/Ca_Accept.h"
#include "ui/intro/Ca_SetName.h"
#include "ui/intro/Ca_StartMovie.h"
#include "ui/menu/Ca_CommonMenu.h"
#include "ui/menu/Ca_ModelMenu.h"
#include "ui/toast/Ca_Tips.h"

namespace lollan {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Ca_Tips>("Ca_Tips");
    registry.add<xinMovie>("xinMovie");
    registry.add<tips>("tips");
    registry.add<Ca_StartMovie>("Ca_StartMovie");
    registry.add<Ca_Accept>("Ca_Accept");
    registry.add<Ca_SetName>("Ca_SetName");
    registry.add<Ca_CommonMenu>("Ca_CommonMenu");
    registry.add<Ca_ModelMenu>("Ca_ModelMenu");
}

}  // namespace lollan
