#include "meta/button_setting.h"

#include "engine/url.h"
#include "meta/view_config.h"

namespace tapsmith {

void ButtonSetting::Awake() {
  ButtonBehaviour::Awake();
  m_viewConfig = engine::Ref<ViewConfig>(GetComponentInParent<ViewConfig>(true));
}

bool ButtonSetting::Click() {
  // The opener refuses anything but a web or mail address.
  engine::OpenURL(PrivacyUrl());
  return true;
}

}  // namespace tapsmith
