#pragma once
// The settings view's privacy-policy button: opens the publisher's policy
// page ("/privacy/" on the authored domain) with the system's URL opener.
#include <string>

#include "framework/button_behaviour.h"

namespace tapsmith {

class ViewConfig;

class ButtonSetting : public ButtonBehaviour {
  ENGINE_COMPONENT(ButtonSetting)
 public:
  static constexpr const char* kPrivacyPath = "/privacy/";

  std::string strDomain;  // authored, e.g. "https://publisher.example"; no trailing "/"
  engine::Transient<engine::Ref<ViewConfig>> m_viewConfig;

  std::string PrivacyUrl() const { return strDomain + kPrivacyPath; }
  void Awake() override;

 protected:
  bool Click() override;
};

}  // namespace tapsmith
