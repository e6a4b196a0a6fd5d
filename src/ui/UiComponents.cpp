/*
 * Ties the component names used in scene files to the C++ classes that run them, one add call per
 * class, all made on the registry the caller passes in.
 */
#include "ui/UiComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "ui/ConfirmPanel.h"
#include "ui/HowToPlayPage.h"
#include "ui/TextFitter.h"
#include "ui/intro/ConsentPanel.h"
#include "ui/intro/IntroPanel.h"
#include "ui/intro/NameEntry.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/ModeMenu.h"
#include "ui/menu/PanelButton.h"
#include "ui/toast/Toast.h"

namespace lollan {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Toast>("Ca_Tips");
    registry.add<PanelButton>("PanelButton");
    registry.add<HeartBurst>("xinMovie");
    registry.add<SelfHidingHint>("tips");
    registry.add<IntroPanel>("Ca_StartMovie");
    // The scene name need not match the class: "Ca_Accept" stands for ConsentPanel here, as
    // "Ca_StartMovie" does for IntroPanel.
    registry.add<ConsentPanel>("Ca_Accept");
    registry.add<NameEntry>("Ca_SetName");
    registry.add<MainMenu>("Ca_CommonMenu");
    registry.add<ModeMenu>("Ca_ModelMenu");
    registry.add<ConfirmPanel>("Ca_Confirm");
    registry.add<TextFitter>("TextFit");
    registry.add<HowToPlayPage>("Ca_HowToPlay");
}

}  // namespace lollan
