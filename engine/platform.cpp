// The frame loop shared by every backend.
#include "engine/platform.h"

#include "engine/audio.h"
#include "engine/quit_signal.h"
#include "engine/render.h"

namespace engine {

RunResult RunFrames(Engine& engine, Platform& platform, Input& input, const RunOptions& options) {
  RunResult result;
  bool focused = true;
  AudioModule* audio = engine.GetModule<AudioModule>();
  for (;;) {
    PlatformEvents ev = platform.Poll(input);
    if (ev.focusChanged && ev.focused != focused) {
      engine.SendFocus(ev.focused);
      engine.SendPause(!ev.focused);
      // The sound holds with the frames, music and effects alike, as a
      // phone silences a game in the background.
      if (audio) audio->Mixer().SetPaused(!ev.focused);
      focused = ev.focused;
    }
    // A quit signal ends the run just as a closed window. The last frame is
    // still read (a screenshot), from the state the game is in, before the
    // quit callbacks run.
    const bool signalled = QuitSignalled();
    if (ev.quit || signalled) {
      if (options.onLastFrame) options.onLastFrame();
      engine.SendQuit();
      result.quitByWindow = ev.quit;
      result.quitBySignal = signalled;
      break;
    }
    // As a phone stops a game in the background, a game out of focus is
    // held still: nothing runs until focus returns.
    if (!focused) {
      const double before = platform.Now();
      platform.Idle();
      // A device pulls the paused mix meanwhile; a silent mixer is moved
      // on by the time away, just the same.
      if (audio) audio->Away(platform.Now() - before);
      continue;
    }
    double dt = platform.FrameDelta();
    // The last frame is read (a screenshot): drawn in its render pass.
    if (options.onLastFrame && options.seconds >= 0 && result.time + dt + 1e-9 >= options.seconds)
      if (RenderModule* render = engine.GetModule<RenderModule>()) render->RequestFrame();
    engine.Step(static_cast<float>(dt));
    ++result.frames;
    result.time += dt;
    // A small tolerance so that S seconds of 1/60 s frames end on time.
    bool timeUp = options.seconds >= 0 && result.time + 1e-9 >= options.seconds;
    bool quit = engine.QuitRequested();
    if ((timeUp || quit) && options.onLastFrame) options.onLastFrame();
    platform.Present();
    // The end of a timed run is the game's quit too.
    if (quit || timeUp) {
      engine.SendQuit();
      break;
    }
  }
  return result;
}

}  // namespace engine
