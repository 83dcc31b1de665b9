// The tapsmith program: a window (or headless run) around the engine.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/autoplay.h"
#include "content/demo_motion.h"
#include "content/game.h"
#include "content/test_scene.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/render.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"

namespace {

constexpr const char* kUsage =
    "usage: tapsmith [options]\n"
    "  --headless         run without a window (fixed 60 Hz clock, no sound device)\n"
    "  --seconds S        stop after S seconds of game time (headless default: 10)\n"
    "  --screenshot FILE  write the last frame as a PNG\n"
    "  --script FILE      timed input events, one a line (headless)\n"
    "  --prefs PATH       the preferences database\n"
    "  --demo NAME        show a demo scene instead of the game: motion, render\n"
    "  --autoplay A       a stand-in player taps with accuracy A (0 to 1)\n"
    "  --help             this text\n";

struct Options {
  bool headless = false;
  double seconds = -1;
  std::string screenshot, script, prefs, demo;
  double autoplay = -1;
};

// Parses the command line; false (with a message) on a bad one.
bool Parse(int argc, char** argv, Options& o, std::string& error, bool& help) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      std::string v;
      if (!value(v)) return false;
      char* end = nullptr;
      o.seconds = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(o.seconds >= 0) || o.seconds > 1e7) {
        error = "--seconds wants a number of seconds, not '" + v + "'";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--prefs") {
      if (!value(o.prefs)) return false;
    } else if (a == "--autoplay") {
      std::string v;
      if (!value(v)) return false;
      char* end = nullptr;
      o.autoplay = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(o.autoplay >= 0 && o.autoplay <= 1)) {
        error = "--autoplay wants an accuracy from 0 to 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--demo") {
      if (!value(o.demo)) return false;
      if (o.demo != "motion" && o.demo != "render") {
        error = "unknown demo '" + o.demo + "' (motion, render)";
        return false;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

bool ReadScript(const std::string& path, std::vector<engine::ScriptedEvent>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!engine::ParseInputScript(text.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string error;
  bool help = false;
  if (!Parse(argc, argv, opt, error, help)) {
    std::fprintf(stderr, "tapsmith: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::vector<engine::ScriptedEvent> script;
  if (!opt.script.empty() && !ReadScript(opt.script, script, error)) {
    std::fprintf(stderr, "tapsmith: %s\n", error.c_str());
    return 2;
  }

  engine::EngineConfig config;
  config.prefsPath = opt.prefs;
  engine::Engine engine(config);

  engine::PlatformConfig pc;
  std::unique_ptr<engine::Platform> platform;
  if (!opt.headless) {
    platform = engine::MakeSdlPlatform();
    if (!platform->Init(pc, error)) {
      std::fprintf(stderr, "tapsmith: %s; running headless\n", error.c_str());
      platform.reset();
    }
  }
  bool headless = !platform;
  if (headless) {
    platform = engine::MakeHeadlessPlatform(std::move(script));
    platform->Init(pc, error);
    if (opt.seconds < 0) opt.seconds = 10;
  }

  auto* input = engine.AddModule(std::make_unique<engine::Input>());
  engine.AddModule(std::make_unique<engine::EventSystem>());
  auto* render = engine.AddModule(std::make_unique<engine::RenderModule>(platform->Renderer()));
  engine.AddModule(std::make_unique<engine::AudioModule>(headless ? engine::AudioMixer::Output::Silent
                                                                  : engine::AudioMixer::Output::Device));

  if (opt.autoplay >= 0) engine.AddModule(std::make_unique<content::Autoplay>(*input, static_cast<float>(opt.autoplay)));
  content::RegisterGame();
  if (opt.demo == "motion") {
    engine::SceneManager::SetBuildList({{"MotionDemo", content::BuildMotionDemo}});
  } else if (opt.demo == "render") {
    engine::SceneManager::SetBuildList(content::TestSceneBuildList());
  }
  engine::SceneManager::LoadScene(0);

  bool shotFailed = false;
  engine::RunOptions run;
  run.seconds = opt.seconds;
  if (!opt.screenshot.empty())
    run.onLastFrame = [&] {
      std::string err;
      if (!render->SaveScreenshot(opt.screenshot, err)) {
        std::fprintf(stderr, "tapsmith: %s\n", err.c_str());
        shotFailed = true;
      }
    };
  engine::RunResult result = engine::RunFrames(engine, *platform, *input, run);

  if (headless) {
    std::printf("%s\n", content::GameSummary(result.time).c_str());
  }
  return shotFailed ? 1 : 0;
}
