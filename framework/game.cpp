/*
 * Removes the logo screen, if one is found, when the object starts; builds without the logo header
 * get an empty Start.
 */
#include "framework/game.h"

#include "engine/engine.h"
#include "engine/resources.h"
#if __has_include("standard/screens/logo_screen.h")
#include "standard/screens/logo_screen.h"
#define TAPSMITH_HAS_LOGO_SCREEN 1
#endif

namespace tapsmith {

void CGame::Start() {
#ifdef TAPSMITH_HAS_LOGO_SCREEN
  if (auto* logo = engine::Engine::Current().FindObjectOfType<standard::LogoScreen>())
    engine::Destroy(logo->gameObject());
#endif
}

}  // namespace tapsmith
