#pragma once
// The game's scenes (the build list) and its resource templates, registered
// with the current engine.
namespace content {

// "Startup" 0 (holds the loader), "MainUI" 1, "Main" 2, "Tutorial" 3,
// "Stage" 4. Only scenes the game reaches are built: every build index from
// Stage on counts as a stage scene (the stage index wraps over them), so a
// challenge or ending scene in the build would be loaded as a stage.
void RegisterScenes();
// "Application" (the root with its services and the play holder),
// "Scene", "Thirdparts", "RewardInitialize" and the views.
void RegisterTemplates();
// The scene transition's view "CaptureSceneChanger".
void RegisterSceneChangerTemplate();
// The tutorial's hint "Tutorial" and the count-down "StartCount".
void RegisterTutorialViewTemplates();

// Scene content, one function per scene.
void BuildStartupScene();
void BuildMainUIScene();
void BuildMainScene();
void BuildTutorialScene();
void BuildStageScene();

}  // namespace content
