#pragma once
// PrivacyPage: the privacy page; its text lives in the layout.
#include "modes/settings/SettingsPage.h"

namespace lollan {

class PrivacyPage : public ComponentBase<PrivacyPage, SettingsPage> {};

}  // namespace lollan
