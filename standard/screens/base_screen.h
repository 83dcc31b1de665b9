#pragma once
// The library's screen layer: BaseScreen, a full-screen page shown and
// hidden by activating its object, and BaseUI, a host that instantiates its
// pages from templates, finds them by class and hands the back key to the
// topmost visible one.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui.h"

namespace standard {

class BaseScreen : public engine::Behaviour {
 public:
  std::function<void()> ShowAction;  // after Show has activated the screen
  std::function<void()> HideAction;  // after Hide has deactivated it

  virtual void Init() = 0;
  virtual void Show();
  virtual void Hide();
  virtual void OnClickBackButton() = 0;
};

// Adds `cb` to a button's clicks unless it is there already; nothing
// without a button.
void WireClick(engine::Button* button, const engine::Callback& cb);

// The simple (unqualified) name of a component class: "CautionScreen".
std::string SimpleClassName(const std::type_info& type);

class BaseUI : public engine::Behaviour {
 public:
  // Templates of the pages; later entries lie on top.
  std::vector<engine::Ref<engine::GameObject>> screenPrefabs;

  engine::Canvas* Canvas() const { return canvas_->get(); }
  const std::vector<engine::Ref<BaseScreen>>& Screens() const { return *screens_; }

  // Lets every page prepare itself, then hides it.
  void Init();
  // Gives the back key to the topmost page whose object is active.
  virtual void OnClickBackButton();

  // The page registered under T's simple class name; none when no page of
  // that class was made.
  template <class T>
  T* GetScreen() const {
    auto it = screenList_->find(SimpleClassName(typeid(T)));
    return it == screenList_->end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  template <class T>
  void ShowScreen() {
    if (T* s = GetScreen<T>()) s->Show();
  }

 protected:
  void Awake() override;

 private:
  engine::GameObject* InstantiateScreen(engine::GameObject* screenPrefab);
  void SetScreensActive(bool value);

  engine::Transient<engine::Ref<engine::Canvas>> canvas_;
  engine::Transient<std::vector<engine::Ref<BaseScreen>>> screens_;
  engine::Transient<std::map<std::string, engine::Ref<BaseScreen>>> screenList_;
};

}  // namespace standard
