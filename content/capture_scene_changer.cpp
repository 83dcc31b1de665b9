// The scene transition's view: a screen-sized overlay whose one child, a raw
// image stretched over it, shows the captured frame. The image starts
// hidden so that the frame it captures is the scene without it.
#include "content/scenes.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "stage/scene_changer.h"

namespace content {

namespace {

engine::GameObject* BuildCaptureSceneChanger() {
  engine::GameObject* root = engine::GameObject::CreateUI("CaptureSceneChanger");
  root->AddComponent<tapsmith::CaptureSceneChanger>();

  engine::GameObject* picture = engine::GameObject::Create("RawImage", root->transform(), true);
  engine::RectTransform* rect = picture->rectTransform();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
  engine::Image* image = picture->AddComponent<engine::Image>();
  image->SetEnabled(false);
  return root;
}

}  // namespace

void RegisterSceneChangerTemplate() {
  engine::Resources::RegisterTemplate("CaptureSceneChanger", BuildCaptureSceneChanger);
}

}  // namespace content
