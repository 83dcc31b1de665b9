/*
 * Destroys the object that carries the logo screen, or does nothing when no logo is found.
 */
#include "stage/game.h"

#include "engine/engine.h"
#include "engine/resources.h"
#include "standard/screens/logo_screen.h"

namespace tapsmith {

void CGame::Start() {
  if (auto* logo = engine::Engine::Current().FindObjectOfType<standard::LogoScreen>())
    engine::Destroy(logo->gameObject());
}

}  // namespace tapsmith
