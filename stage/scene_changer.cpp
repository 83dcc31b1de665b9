#include "stage/scene_changer.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/time.h"
#include "framework/interface_behaviour.h"
#include "framework/motion_behaviour.h"
#include "framework/util.h"

namespace tapsmith {

engine::Ref<SceneChangerBehaviour> CSceneChanger::Current;

// ---------------------------------------------------------------- CSceneChanger

void CSceneChanger::Begin(engine::Callback callback, engine::Var wParam, engine::Var lParam) {
  if (Current) return;
  engine::Transform* view = CInterface::Create("CaptureSceneChanger", CInterface::GetCanvas());
  if (!view) return;
  Current = engine::Ref<SceneChangerBehaviour>(view->gameObject()->GetComponent<SceneChangerBehaviour>());
  if (SceneChangerBehaviour* changer = Current.get())
    changer->Set(SceneChangerBehaviour::kNoScene, std::move(callback), std::move(wParam), std::move(lParam));
}

void CSceneChanger::End() {
  SceneChangerBehaviour* changer = Current.get();
  if (!changer) return;
  changer->SetEnable(true);
  Current = nullptr;
}

// ---------------------------------------------------------------- SceneChangerBehaviour

void SceneChangerBehaviour::Awake() {
  if (IsWoken()) return;
  AwakeRectTransform();
  m_rawImage = GetComponentInChildren<engine::Image>(true);
  // The capture reads the finished frame, after every camera and canvas
  // has been drawn.
  if (!*bCaptureQueued) {
    bCaptureQueued = true;
    // The frame is drawn in its render pass (a headless run draws only the
    // frames it reads).
    if (auto* render = engine::Engine::Current().GetModule<engine::RenderModule>()) render->RequestFrame();
    StartCoroutine(CaptureAtEndOfFrame());
  }
}

void SceneChangerBehaviour::Set(eScene scene, engine::Callback cb, engine::Var wParam, engine::Var lParam) {
  eNextScene = scene;
  if (cb) callback.Set(std::move(cb), std::move(wParam), std::move(lParam));
}

void SceneChangerBehaviour::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

void SceneChangerBehaviour::Execute() {
  if (eNextScene != kNoScene) {
    if (callback.IsValid())
      CUtil::LoadScene(static_cast<int>(eNextScene), callback.CallBack, callback.wParam, callback.lParam);
    else
      CUtil::LoadScene(static_cast<int>(eNextScene));
  } else if (callback.IsValid()) {
    callback.Invoke(true);
  }
}

engine::Routine SceneChangerBehaviour::CaptureAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  Capture();
}

void SceneChangerBehaviour::Capture() {
  if (*bCaptured) return;
  bCaptured = true;
  if (engine::RectTransform* rect = Transform()) rect->sizeDelta = {CScreen::Width(), CScreen::Height()};
  engine::Image* image = m_rawImage.get();
  if (!image) {
    // A template fault. The switch still runs (and ends) without a picture:
    // an overlay that never starts the chain is never ended, stays the
    // current one for good, and every later switch would be dropped.
    engine::Log::Error("CaptureSceneChanger: the view has no raw image; switching without the captured picture");
  } else {
    auto* render = engine::Engine::Current().GetModule<engine::RenderModule>();
    picture = render ? render->CaptureFrame() : nullptr;
    if (*picture) {
      image->texture = engine::Ref<engine::Texture>(picture->get());
      image->color = engine::Color::White();
      image->SetEnabled(true);
    } else {
      // Nothing was drawn to read back: the image stays hidden, its alpha
      // still follows the fade.
      image->color = engine::Color::White();
    }
  }
  // Frozen before the switch starts: the chain may complete (and call End)
  // before Execute returns.
  SetEnable(false);
  Execute();
}

void SceneChangerBehaviour::Update() {
  if (*bCaptured) Transition();
}

// ---------------------------------------------------------------- CaptureSceneChanger

void CaptureSceneChanger::Transition() {
  fLerp += engine::Time::DeltaTime() * fSpeed;
  engine::Image* image = m_rawImage.get();
  if (image) image->color = CUtil::SetAlpha(image->color, fFrom + (fTo - fFrom) * Ease(fLerp, fPower));
  if (fLerp >= 1.0f) {
    if (image) image->color = CUtil::SetAlpha(image->color, fTo);
    engine::Destroy(gameObject());
  }
}

}  // namespace tapsmith
