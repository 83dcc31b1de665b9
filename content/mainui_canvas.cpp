#include "content/mainui_canvas.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "framework/camera_behaviour.h"
#include "framework/canvas_behaviour.h"
#include "framework/layer.h"
#include "framework/safe_area_behaviour.h"

namespace content {

using engine::GameObject;

engine::GameObject* BuildMainUICanvas() {
  // Built inactive, so that the canvas component wakes with its settings
  // and children in place (scene content or not).
  GameObject* root = GameObject::CreateUI("Canvas");
  root->SetActive(false);
  root->layer = tapsmith::CLayer::nUI;
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {720.0f, 1280.0f};
  scaler->matchWidthOrHeight = 0.5f;  // a wide window scales by both sides alike

  // Clears only depth: the UI draws over the world cameras.
  GameObject* camera = GameObject::Create("Camera", root->transform());
  camera->layer = tapsmith::CLayer::nUI;
  camera->AddComponent<engine::Camera>()->clearFlags = engine::Camera::ClearFlags::Depth;
  camera->AddComponent<tapsmith::CameraBehaviour>();

  GameObject* safe = GameObject::Create("SafeArea", root->transform(), true);
  safe->layer = tapsmith::CLayer::nUI;
  safe->AddComponent<tapsmith::SafeAreaBehaviour>();

  root->AddComponent<tapsmith::CanvasBehaviour>()->nDepth = tapsmith::eCanvasDepth::UI;
  root->SetActive(true);
  return root;
}

}  // namespace content
