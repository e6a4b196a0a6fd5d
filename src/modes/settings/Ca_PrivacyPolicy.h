#pragma once
// Ca_PrivacyPolicy: the privacy page; its text lives in the layout.
#include "modes/settings/SettingsPage.h"

namespace lollan {

class Ca_PrivacyPolicy : public ComponentBase<Ca_PrivacyPolicy, SettingsPage> {};

}  // namespace lollan
