// The tapsmith program: a window (or headless run) around the game.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runner/demo_motion.h"
#include "runner/test_scene.h"
#include "engine/file_io.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/quit_signal.h"
#include "engine/render.h"
#include "runner/runner.h"
#include "runner/summary.h"

namespace {

// What the command line asks for.
struct Options {
  bool help = false;
  bool headless = false;
  double seconds = -1;  // <0: until the window closes (headless: 10)
  std::string screenshot, script, prefs, demo;
  double autoplay = -1;  // <0: no stand-in player
  double fps = 60;       // the headless clock
  std::optional<uint32_t> seed;  // none: a new one for every launch
};

// A number in [lo, hi] written as plain decimal, the whole of `text`:
// digits with an optional fraction and sign. Hexadecimal, exponents,
// blanks, "inf" and "nan" are refused (strtod would take them all).
bool ParseNumber(const std::string& text, double lo, double hi, double& out) {
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t point = text.find('.', sign);
  const auto digits = [&](size_t from, size_t to) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  const size_t whole = point == std::string::npos ? text.size() : point;
  if (text.size() == sign || (point != std::string::npos && text.size() == sign + 1) || !digits(sign, whole) ||
      (point != std::string::npos && !digits(point + 1, text.size())))
    return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

// A file option's value: an empty path names no file.
bool SetPath(std::string& to, const char* option, const char* what, const std::string& v, std::string& error) {
  if (v.empty()) {
    error = std::string(option) + " wants the path of " + what + ", not an empty one";
    return false;
  }
  to = v;
  return true;
}

// One command-line option: its name, the name of its value (null for a
// flag), its help line, and what it sets (false with a message on a bad
// value). A new option is one more row.
struct OptionRow {
  const char* name;
  const char* value;
  const char* help;
  bool (*set)(Options& o, const std::string& value, std::string& error);
};

const OptionRow kOptions[] = {
    {"--headless", nullptr, "run without a window (fixed clock, no sound device)",
     [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
    {"--seconds", "S", "stop after S seconds of game time (headless default: 10)",
     [](Options& o, const std::string& v, std::string& error) {
       if (ParseNumber(v, 0, 1e7, o.seconds)) return true;
       error = "--seconds wants a number of seconds, not '" + v + "'";
       return false;
     }},
    {"--fps", "N", "frames per second of the headless clock (default 60)",
     [](Options& o, const std::string& v, std::string& error) {
       if (ParseNumber(v, 1, 1000, o.fps)) return true;
       error = "--fps wants a rate from 1 to 1000 frames per second, not '" + v + "'";
       return false;
     }},
    {"--seed", "N", "seed the random numbers with N (0 to 4294967295) to repeat a run",
     [](Options& o, const std::string& v, std::string& error) {
       double n = 0;
       if (v.find('.') == std::string::npos && ParseNumber(v, 0, 4294967295.0, n)) {
         o.seed = static_cast<uint32_t>(n);
         return true;
       }
       error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
       return false;
     }},
    {"--screenshot", "FILE", "write the last frame as a PNG",
     [](Options& o, const std::string& v, std::string& error) {
       return SetPath(o.screenshot, "--screenshot", "a PNG file to write", v, error);
     }},
    {"--script", "FILE", "timed input events, one a line (headless; a file of at most 1 MiB)",
     [](Options& o, const std::string& v, std::string& error) {
       return SetPath(o.script, "--script", "an input script", v, error);
     }},
    {"--prefs", "PATH", "the preferences database",
     [](Options& o, const std::string& v, std::string& error) {
       // An empty path would fall back to the player's own default store.
       return SetPath(o.prefs, "--prefs", "a preferences database", v, error);
     }},
    {"--demo", "NAME", "show a demo scene instead of the game: motion, render",
     [](Options& o, const std::string& v, std::string& error) {
       o.demo = v;
       if (v == "motion" || v == "render") return true;
       error = "unknown demo '" + v + "' (motion, render)";
       return false;
     }},
    {"--autoplay", "A", "a stand-in player taps with accuracy A (0 to 1)",
     [](Options& o, const std::string& v, std::string& error) {
       if (ParseNumber(v, 0, 1, o.autoplay)) return true;
       error = "--autoplay wants an accuracy from 0 to 1, not '" + v + "'";
       return false;
     }},
    {"--help", nullptr, "this text", [](Options& o, const std::string&, std::string&) { return o.help = true; }},
};

std::string Usage() {
  std::string out = "usage: tapsmith [options]\n";
  for (const OptionRow& row : kOptions) {
    std::string left = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
    left.resize(std::max<size_t>(left.size() + 1, 21), ' ');
    out += left + row.help + "\n";
  }
  return out;
}

// Parses the command line; false (with a message) on a bad one.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h") a = "--help";
    const OptionRow* row = nullptr;
    for (const OptionRow& s : kOptions)
      if (a == s.name) row = &s;
    if (!row) {
      error = "unknown option " + a;
      return false;
    }
    std::string value;
    if (row->value) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      value = argv[++i];
    }
    if (!row->set(o, value, error)) return false;
  }
  return true;
}

// Input scripts are small text files; anything larger is a mistake.
constexpr size_t kMaxScriptBytes = size_t{1} << 20;

bool ReadScript(const std::string& path, std::vector<engine::ScriptedEvent>& out, std::string& error) {
  std::string text;
  if (!engine::ReadRegularFile(path, kMaxScriptBytes, text, error)) {
    error = "cannot read the script " + error;
    return false;
  }
  if (!engine::ParseInputScript(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, so that a signal from now on ends the run the orderly way.
  engine::InstallQuitSignalHandlers();
  Options opt;
  std::string error;
  if (!Parse(argc, argv, opt, error)) {
    std::fprintf(stderr, "tapsmith: %s\n%s", error.c_str(), Usage().c_str());
    return 2;
  }
  if (opt.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  std::vector<engine::ScriptedEvent> script;
  if (!opt.script.empty() && !ReadScript(opt.script, script, error)) {
    std::fprintf(stderr, "tapsmith: %s\n", error.c_str());
    return 2;
  }

  // The platform: a window, or headless when asked or when there is none.
  engine::PlatformConfig pc;
  std::unique_ptr<engine::Platform> platform;
  if (!opt.headless) {
    platform = engine::MakeSdlPlatform();
    if (!platform->Init(pc, error)) {
      std::fprintf(stderr, "tapsmith: %s; running headless\n", error.c_str());
      platform.reset();
    }
  }
  const bool headless = !platform;
  if (headless) {
    platform = engine::MakeHeadlessPlatform(std::move(script), 1.0 / opt.fps);
    platform->Init(pc, error);
    if (opt.seconds < 0) opt.seconds = 10;
  }

  // The game on it (declared after the platform: it goes first, with the
  // textures it made on the window's renderer).
  runner::RunnerOptions ro;
  ro.memoryPrefs = false;
  ro.prefsPath = opt.prefs;
  ro.recordAudio = false;
  ro.window = platform->Renderer();
  ro.soundDevice = !headless;
  ro.autoplay = static_cast<float>(opt.autoplay);
  ro.fps = static_cast<float>(opt.fps);
  // Every launch draws anew, unless a seed is given to repeat one.
  ro.seed = opt.seed ? *opt.seed : std::random_device{}();
  if (opt.demo == "motion")
    ro.scenes = [] { return std::vector<engine::SceneEntry>{{"MotionDemo", runner::BuildMotionDemo}}; };
  else if (opt.demo == "render")
    ro.scenes = runner::TestSceneBuildList;
  runner::GameRunner game(ro);

  bool shotFailed = false;
  engine::RunOptions run;
  run.seconds = opt.seconds;
  if (!opt.screenshot.empty())
    run.onLastFrame = [&] {
      std::string err;
      if (!game.Render().SaveScreenshot(opt.screenshot, err)) {
        std::fprintf(stderr, "tapsmith: %s\n", err.c_str());
        shotFailed = true;
      }
    };
  engine::RunResult result = engine::RunFrames(game.Engine(), *platform, game.Input(), run);

  if (headless) std::printf("%s\n", runner::GameSummary(result.time).c_str());
  return shotFailed ? 1 : 0;
}
