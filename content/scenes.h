#pragma once
// The game's scenes (the build list) and its resource templates, registered
// with the current engine.
namespace content {

// "Startup" 0 (holds the loader), "MainUI" 1, "Main" 2, "Tutorial" 3,
// "Stage" 4.
void RegisterScenes();
// "Application" (the root with its services and the play holder),
// "Scene", "Thirdparts" and "RewardInitialize".
void RegisterTemplates();

// Scene content, one function per scene.
void BuildStartupScene();
void BuildMainUIScene();
void BuildMainScene();
void BuildTutorialScene();
void BuildStageScene();

}  // namespace content
