/*
 * Puts one parentless object in the scene, carrying the loader component.
 */
#include "content/scenes.h"
#include "engine/game_object.h"
#include "stage/loader.h"

namespace content {

void BuildStartupScene() { engine::GameObject::Create("Loader")->AddComponent<tapsmith::Loader>(); }

}  // namespace content
