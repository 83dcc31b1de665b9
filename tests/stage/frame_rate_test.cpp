// The same play at every display rate: tap timelines and the stand-in
// player run headless at 30, 60, 120, 144 and 240 Hz and with frame times
// that change from frame to frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runner/autoplay.h"
#include "runner/runner.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "framework/message_queue.h"
#include "meta/view_failed.h"
#include "pin_note.h"
#include "scripted_taps.h"
#include "stage/note_controller.h"
#include "stage/player_controller.h"

namespace {

using tapsmith::NailBehaviour;
using tapsmith::NoteBehaviour;

// Frame lengths in real seconds: a steady rate, or a seeded mix of short
// and long frames (a display at 144 Hz that drops to 30 now and then).
struct Clock {
  const char* name;
  float hz;  // 0: varying
  std::mt19937 rng{17};
  float Next() {
    if (hz > 0) return 1.0f / hz;
    std::uniform_int_distribution<int> pick(0, 9);
    const float rates[] = {144, 144, 144, 120, 60, 240, 90, 30, 144, 75};
    return 1.0f / rates[pick(rng)];
  }
};

std::vector<Clock> Clocks() {
  return {{"30 Hz", 30}, {"60 Hz", 60}, {"120 Hz", 120}, {"144 Hz", 144}, {"240 Hz", 240}, {"varying", 0}};
}

std::unique_ptr<runner::GameRunner> Stage() {
  auto run = std::make_unique<runner::GameRunner>();
  engine::PlayerPrefs::SetInt("Tutorial", 1);
  for (int i = 0; i < 600 && !NoteBehaviour::Get(); ++i) run->Step();
  return run;
}

int HammerPlays(runner::GameRunner& run) {
  const auto& rec = run.Mixer().Recorded();
  return static_cast<int>(std::count_if(rec.begin(), rec.end(), [](const auto& p) {
    return p.clip.find("hammer_hit") != std::string::npos;
  }));
}

// One timeline: a note, the bar moments at which its judgements should fall
// (each tap comes the judgement delay before), and what the bar makes of them.
TEST(FrameRate, OneTapTimelineGivesTheSameJudgementsAtEveryRate) {
  struct Timeline {
    const char* note;
    std::vector<float> judgeAt;
    std::vector<std::string> outcome;
  };
  const Timeline timelines[] = {
      // A late and an early hit, then two on the beat: cleared.
      {"Four", {0.2f, 0.3f, 0.625f, 0.875f}, {"hit 0", "hit 1", "hit 2", "hit 3", "cleared"}},
      // The last nail is left: it fails at the bar's end.
      {"Four", {0.125f, 0.375f, 0.625f}, {"hit 0", "hit 1", "hit 2", "left standing"}},
      // A swing halfway between the nails finds none.
      {"OneThree", {0.125f, 0.375f}, {"hit 0", "empty swing"}},
      // The second nail goes past unstruck.
      {"OneThree", {0.125f}, {"hit 0", "passed 1"}},
  };
  for (const Timeline& line : timelines) {
    for (Clock clock : Clocks()) {
      SCOPED_TRACE(std::string(line.note) + " " + std::to_string(line.judgeAt.size()) + " taps, " + clock.name);
      auto run = Stage();
      NoteBehaviour* note = playtest::PinNote(line.note);
      ASSERT_NE(note, nullptr);
      tapsmith::NoteController::Get()->Random(false);
      run->Step(1, clock.Next());  // the note starts: its nails are built
      const float lead = NoteBehaviour::kJudgeDelay * note->fSpeed;
      std::vector<float> taps;
      for (float at : line.judgeAt) taps.push_back(at - lead);
      playtest::ScriptedTaps script(*run, note, taps);
      const engine::Callback judge = engine::Callback::Of(note, &NoteBehaviour::funcHammer);
      std::vector<std::string> seen;
      double swungFrom = 0;  // game time at the start of the last swing's frame
      float prevDt = 0, shortest = 1, longest = 0;  // real seconds
      for (int frame = 0; frame < 2000; ++frame) {
        const float dt = clock.Next();
        const int judgements = HammerPlays(*run);
        const int failures = tapsmith::StageBehaviour::Get()->FailureCount();
        const bool queued = tapsmith::CSchedule::Is(judge, nullptr, nullptr);
        const bool wasHammerBar = note->IsHammerBar();
        const float lastClock = note->fPlayTime;
        std::vector<bool> life, pass;
        for (const auto& n : note->Nails) life.push_back(n->life), pass.push_back(n->pass);
        const double from = engine::Time::Now();
        script.Step(dt);
        shortest = std::min(shortest, dt);
        longest = std::max(longest, dt);
        if (!queued && tapsmith::CSchedule::Is(judge, nullptr, nullptr)) swungFrom = from;
        const bool judged = HammerPlays(*run) > judgements;
        if (judged) {
          // The swing's own frame counts towards the 0.1 s of game time; the
          // judgement comes in the frame after the one that used it up.
          const double scale = engine::Time::TimeScale();
          EXPECT_GE(from, swungFrom + NoteBehaviour::kJudgeDelay - 1e-4);
          EXPECT_LT(from, swungFrom + NoteBehaviour::kJudgeDelay + prevDt * scale + 1e-4);
        }
        prevDt = dt;
        for (size_t i = 0; i < life.size(); ++i) {
          const NailBehaviour* nail = note->Nails[i].get();
          if (life[i] && !nail->life) {
            seen.push_back("hit " + std::to_string(i));
            // On its moment, or up to two frames late (one frame to see the
            // tap, one to round the judgement delay up to a frame); with
            // frames of changing length, up to the difference between a
            // long and a short frame early as well.
            const float at = line.judgeAt[std::min(seen.size(), line.judgeAt.size()) - 1];
            const float bar = engine::Time::TimeScale() * note->fSpeed;  // per real second
            EXPECT_GE(note->fPlayTime + 1e-4f, at - (longest - shortest) * bar) << seen.back();
            EXPECT_LT(note->fPlayTime, at + 2 * longest * bar + 1e-4f) << seen.back();
          } else if (!pass[i] && nail->pass && nail->life && wasHammerBar) {
            seen.push_back("passed " + std::to_string(i));
          }
        }
        const bool failed = tapsmith::StageBehaviour::Get()->FailureCount() > failures;
        if (failed && judged) seen.push_back("empty swing");
        if (failed && !judged && note->fPlayTime < lastClock) seen.push_back("left standing");
        const bool cleared = wasHammerBar && !note->IsHammerBar();
        if (cleared) seen.push_back("cleared");
        if (cleared || failed) break;
      }
      EXPECT_EQ(seen, line.outcome);
    }
  }
}

}  // namespace
