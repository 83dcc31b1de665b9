/*
 * Builds a set of pages from templates and switches them on and off. Awake instantiates the
 * templates, indexes the resulting pages by class name and leaves them active; Init then prepares
 * each page and hides it, so it needs Awake to have run. The back key walks the page list from its
 * end and stops at the first active page.
 */
#include "standard/screens/base_screen.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/resources.h"
#include "standard/extensions/rect_transform_extensions.h"

namespace standard {

void BaseScreen::Show() {
  gameObject()->SetActive(true);
  if (ShowAction) ShowAction();
}

void BaseScreen::Hide() {
  gameObject()->SetActive(false);
  if (HideAction) HideAction();
}

void WireClick(engine::Button* button, const engine::Callback& cb) {
  if (!button) return;
  if (std::find(button->onClick.begin(), button->onClick.end(), cb) == button->onClick.end())
    button->onClick.push_back(cb);
}

std::string SimpleClassName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // For "standard::CautionScreen" the last "::" is at 8, so substr(10) leaves "CautionScreen".
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void BaseUI::Awake() {
  canvas_ = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
  // Sized up front so that a page keeps its template's index; a missing template, or one without a
  // BaseScreen, leaves an empty entry that the later loops skip.
  screens_->assign(screenPrefabs.size(), engine::Ref<BaseScreen>());
  screenList_->clear();
  for (size_t i = 0; i < screenPrefabs.size(); ++i) {
    engine::GameObject* go = InstantiateScreen(screenPrefabs[i].get());
    if (!go) continue;
    std::string name = go->Name();
    for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    go->SetName(name);
    BaseScreen* screen = go->GetComponent<BaseScreen>();
    (*screens_)[i] = engine::Ref<BaseScreen>(screen);
    // typeid of the dereferenced pointer names the page's actual class, which is the key GetScreen
    // looks up. Of two pages of one class the later takes the key, while both stay in screens_.
    if (screen) (*screenList_)[SimpleClassName(typeid(*screen))] = engine::Ref<BaseScreen>(screen);
  }
  SetScreensActive(true);
}

engine::GameObject* BaseUI::InstantiateScreen(engine::GameObject* screenPrefab) {
  if (!screenPrefab) return nullptr;
  engine::GameObject* go = engine::Instantiate(screenPrefab, transform(), true);
  if (go && go->rectTransform()) RectTransformExtensions::SetFullScreen(go->rectTransform());
  return go;
}

void BaseUI::SetScreensActive(bool value) {
  for (auto& s : *screens_)
    if (s) s->gameObject()->SetActive(value);
}

void BaseUI::Init() {
  for (auto& s : *screens_) {
    if (!s) continue;
    s->Init();
    s->gameObject()->SetActive(false);
  }
}

void BaseUI::OnClickBackButton() {
  for (auto it = screens_->rbegin(); it != screens_->rend(); ++it) {
    BaseScreen* s = it->get();
    if (s && s->gameObject()->ActiveInHierarchy()) {
      s->OnClickBackButton();
      return;
    }
  }
}

}  // namespace standard
