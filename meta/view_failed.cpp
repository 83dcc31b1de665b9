/*
 * Takes a failure from the stage to the screen: ONAndDelay stops the note and posts funcOpen,
 * which creates the view unless one exists. Start then settles the best score, fills the labels
 * and stops game time, and OnDestroy lets time run again.
 */
#include "meta/view_failed.h"

#include <string>

#include "engine/time.h"
#include "framework/message_queue.h"
#include "meta/best_score_behaviour.h"
#include "stage/note_behaviour.h"
#include "stage/player_controller.h"

namespace tapsmith {

engine::Ref<ViewFailed> ViewFailed::This;

void ViewFailed::ONAndDelay() {
  if (This) return;
  const engine::Callback open = engine::Callback::Of(&ViewFailed::funcOpen);
  // The queue itself tells whether an opening is pending, so a second failure within the delay
  // neither doubles nor postpones it.
  if (CSchedule::Is(open, nullptr, nullptr)) return;
  // The bar clock, metronome and sliding stop now; a judgement already
  // queued still runs.
  if (NoteBehaviour* note = NoteBehaviour::Get()) note->SetEnabled(false);
  CSchedule::Post(open, nullptr, nullptr, kOpenDelay, 0);
}

void ViewFailed::funcOpen(engine::Var, engine::Var) { ON(); }

void ViewFailed::ON() {
  if (!This) CInterface::Create(kPath);
}

void ViewFailed::OFF() {
  if (ViewFailed* view = This.get()) view->Release();
}

void ViewFailed::Awake() {
  This = engine::Ref<ViewFailed>(this);
  ViewBehaviour::Awake();
}

void ViewFailed::Start() {
  const PlayerController* player = PlayerController::Get();
  const int score = player ? player->nScore : 0;
  // Must come before Stored is read below, so that a best beaten by this run already shows in the
  // label.
  BestScoreBehaviour::Keep(score);
  if (engine::Text* text = m_best_score.get()) text->text = " BEST : " + std::to_string(BestScoreBehaviour::Stored());
  if (engine::Text* text = m_score.get()) text->text = " SCORE : " + std::to_string(score);
  engine::Time::SetTimeScale(0.0f);
}

void ViewFailed::OnDestroy() {
  ViewBehaviour::OnDestroy();
  if (This.get() == this) This = nullptr;
  // Sets normal speed outright; a different scale in force before the view opened is not restored.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace tapsmith
