/*
 * Fills the stage scene through BuildPlay with the normal stage's tables.
 */
#include "content/scenes.h"
#include "content/stage_play.h"

namespace content {

void BuildStageScene() { BuildStagePlay(); }

}  // namespace content
