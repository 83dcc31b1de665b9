/*
 * Evaluates keyframe curves and colour gradients at a given time. Both rely on keys sorted by
 * time: a curve keeps that order at each insertion, a gradient sorts once when it is built.
 * Evaluation then answers times outside the key range from the end keys, finds the two keys around
 * the time and blends between them.
 */
#include "engine/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  // Inserting one by one sorts the input, and of keys with equal times the last one given wins.
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero; AddKey then merges the two keys and v1 remains.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    keys_.insert(it, key);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN must stop here: it compares false with every key, so the search below would return end()
  // and `*next` would read past the last key.
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the one before it starts the segment.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // Infinite tangents would turn the sum below into infinity or NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 segment. EaseInOut(0, 0,
  // 2, 10) at 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625 where a straight line gives 2.5.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
  // Stable, so two keys at one time keep their given order and form a hard step, the second taking
  // over at that time.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

namespace {

// The pair of keys around `time` and the blend between them.
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, const Key*& a, const Key*& b, float& t) {
  // `keys` must not be empty; both callers check first.
  a = b = &keys.front();
  t = 0;
  if (time <= keys.front().time) return;
  a = b = &keys.back();
  if (time >= keys.back().time) return;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time < keys[i].time) {
      a = &keys[i - 1];
      b = &keys[i];
      // Never divides by zero, since a->time <= time < b->time here.
      t = (time - a->time) / (b->time - a->time);
      return;
    }
  }
}

}  // namespace

Color Gradient::Evaluate(float time) const {
  Color out = Color::White();
  if (!colorKeys_.empty()) {
    const GradientColorKey *a, *b;
    float t;
    Bracket(colorKeys_, time, a, b, t);
    out = Lerp(a->color, b->color, t);
  }
  out.a = 1.0f;
  if (!alphaKeys_.empty()) {
    const GradientAlphaKey *a, *b;
    float t;
    Bracket(alphaKeys_, time, a, b, t);
    out.a = a->alpha + (b->alpha - a->alpha) * t;
  }
  return out;
}

}  // namespace engine
