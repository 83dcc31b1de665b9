#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace content {
namespace {

constexpr int kRate = engine::AudioMixer::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

enum class Wave { Sine, Triangle, Buzz, Noise };

// One sounding component of a clip. Its envelope rises linearly over
// `attack`, decays exponentially at `decay` per second and falls linearly to
// zero over the final `release`, so it starts and ends at zero: no clicks.
struct Partial {
  double start = 0;    // seconds into the clip
  double length = 0;   // seconds
  double freq = 440;   // Hz; for noise, the band-pass centre
  double freqEnd = 0;  // Hz reached at the end (exponential glide); 0 = steady
  double amp = 1;
  double decay = 0;  // 1/s
  double attack = 0.002;
  double release = 0.005;
  Wave wave = Wave::Sine;
};

struct Recipe {
  double peak = 0.7;  // the clip is scaled so its largest sample is this
  // A loop is exactly `loopLength` seconds long and the tails of late notes
  // wrap round to its start, so the end runs on into the start seamlessly.
  double loopLength = 0;
  std::vector<Partial> partials;
};

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
  }

 private:
  uint32_t state_;
};

// `p.length` seconds of `next()` under the partial's envelope, at unit
// amplitude.
template <typename Oscillator>
std::vector<float> Shape(const Partial& p, Oscillator next) {
  const long count = std::lround(p.length * kRate);
  const double perAttack = 1.0 / std::max(1.0, p.attack * kRate);
  const double perRelease = 1.0 / std::max(1.0, p.release * kRate);
  const double decayStep = std::exp(-p.decay / kRate);
  std::vector<float> tone(static_cast<std::size_t>(std::max(0L, count)));
  double decay = 1.0;
  for (long i = 0; i < count; ++i) {
    const auto done = static_cast<double>(i);
    const auto left = static_cast<double>(count - i);
    const double envelope = std::min(1.0, done * perAttack) * std::min(1.0, left * perRelease) * decay;
    tone[static_cast<std::size_t>(i)] = static_cast<float>(envelope * next());
    decay *= decayStep;
  }
  return tone;
}

// The partial's sound at unit amplitude; `seed` picks its noise.
std::vector<float> Tone(const Partial& p, uint32_t seed) {
  const long count = std::max(1L, std::lround(p.length * kRate));
  const bool glides = p.freqEnd > 0 && p.freqEnd != p.freq;
  const double glideStep = glides ? std::pow(p.freqEnd / p.freq, 1.0 / static_cast<double>(count)) : 1.0;
  // Runs `wave(phase)` with phase in cycles, [0, 1), following the glide.
  const auto phased = [&](auto wave) {
    return [wave, glideStep, phase = 0.0, step = p.freq / kRate]() mutable {
      const double value = wave(phase);
      phase += step;
      phase -= std::floor(phase);
      step *= glideStep;
      return value;
    };
  };
  switch (p.wave) {
    case Wave::Sine: {
      if (glides) return Shape(p, phased([](double phase) { return std::sin(kTwoPi * phase); }));
      // sin(w(n+1)) = 2cos(w)sin(wn) - sin(w(n-1)): no sin call a sample.
      const double w = kTwoPi * p.freq / kRate;
      return Shape(p, [twoCos = 2.0 * std::cos(w), now = 0.0, prev = -std::sin(w)]() mutable {
        const double value = now;
        const double next = twoCos * now - prev;
        prev = now;
        now = next;
        return value;
      });
    }
    case Wave::Triangle:
      return Shape(p, phased([](double phase) { return 4.0 * std::abs(phase - 0.5) - 1.0; }));
    case Wave::Buzz:
      return Shape(p, phased([](double phase) { return std::tanh(2.5 * std::sin(kTwoPi * phase)); }));
    case Wave::Noise:
      // White noise through a Chamberlin state-variable band-pass whose
      // centre follows the glide.
      return Shape(p, [noise = Noise(seed), glideStep, centre = p.freq, low = 0.0, band = 0.0]() mutable {
        const double f = 2.0 * std::sin(std::numbers::pi * std::min(centre, kRate / 6.0) / kRate);
        const double high = noise.Next() - low - band;
        band += f * high;
        low += f * band;
        centre *= glideStep;
        return band;
      });
  }
  return {};
}

// Whether two partials sound the same but for when and how loud.
bool SameTone(const Partial& a, const Partial& b) {
  return a.length == b.length && a.freq == b.freq && a.freqEnd == b.freqEnd && a.decay == b.decay &&
         a.attack == b.attack && a.release == b.release && a.wave == b.wave;
}

engine::ClipPtr Render(std::string_view name, const Recipe& recipe) {
  const bool loop = recipe.loopLength > 0;
  double seconds = recipe.loopLength;
  if (!loop) {
    for (const Partial& p : recipe.partials) seconds = std::max(seconds, p.start + p.length);
  }
  auto clip = std::make_shared<engine::AudioClipData>();
  clip->name = std::string(name);
  clip->channels = 1;
  clip->sampleRate = kRate;
  clip->samples.assign(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f);
  std::vector<float>& out = clip->samples;
  const std::size_t size = out.size();

  // A tune repeats its notes: each distinct tone is synthesised once and
  // added, scaled, wherever it sounds.
  std::vector<std::pair<const Partial*, std::vector<float>>> tones;
  uint32_t seed = 1;
  for (const Partial& p : recipe.partials) {
    auto known = std::find_if(tones.begin(), tones.end(), [&](const auto& t) { return SameTone(*t.first, p); });
    if (known == tones.end()) known = tones.insert(tones.end(), {&p, Tone(p, seed++)});
    const std::vector<float>& tone = known->second;
    const auto amp = static_cast<float>(p.amp);
    // In a loop, a tail past the end carries on at the start.
    const std::size_t begin = std::min<std::size_t>(std::lround(p.start * kRate), size);
    const std::size_t inside = std::min(tone.size(), size - begin);
    const std::size_t wrapped = loop ? std::min(tone.size() - inside, size) : 0;
    for (std::size_t i = 0; i < inside; ++i) out[begin + i] += amp * tone[i];
    for (std::size_t i = 0; i < wrapped; ++i) out[i] += amp * tone[inside + i];
  }

  float largest = 0.0f;
  for (float s : out) largest = std::max(largest, std::abs(s));
  if (largest > 0.0f) {
    const auto scale = static_cast<float>(recipe.peak / largest);
    for (float& s : out) s *= scale;
  }
  return clip;
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A wooden tick: two inharmonic partials with a fast decay over a click.
Recipe Tick(double freq, double peak) {
  return {peak, 0,
          {{.length = 0.04, .freq = freq, .decay = 90, .attack = 0.001},
           {.length = 0.03, .freq = freq * 1.58, .amp = 0.5, .decay = 140, .attack = 0.001},
           {.length = 0.006, .freq = 3000, .amp = 0.6, .decay = 400, .attack = 0.0005,
            .release = 0.002, .wave = Wave::Noise}}};
}

Recipe NailPop() {
  return {0.7, 0,
          {{.length = 0.08, .freq = 420, .freqEnd = 1250, .decay = 20, .attack = 0.003, .release = 0.01},
           {.length = 0.08, .freq = 840, .freqEnd = 2500, .amp = 0.25, .decay = 20, .attack = 0.003,
            .release = 0.01}}};
}

Recipe HammerHit() {
  Recipe r{0.9, 0, {}};
  // Inharmonic partials of a struck bar; higher ones die away faster.
  const double ratios[] = {1.0, 2.27, 3.32, 4.85};
  const double amps[] = {1.0, 0.7, 0.5, 0.35};
  for (int k = 0; k < 4; ++k) {
    r.partials.push_back({.length = 0.15, .freq = 520 * ratios[k], .amp = amps[k], .decay = 30.0 + 14 * k,
                          .attack = 0.001, .release = 0.01});
  }
  r.partials.push_back({.length = 0.03, .freq = 4000, .amp = 1.2, .decay = 150, .attack = 0.0005,
                        .release = 0.01, .wave = Wave::Noise});
  r.partials.push_back(
      {.length = 0.08, .freq = 160, .freqEnd = 80, .amp = 0.8, .decay = 35, .attack = 0.001, .release = 0.01});
  return r;
}

Recipe HammerSwing() {
  return {0.5, 0,
          {{.length = 0.12, .freq = 500, .freqEnd = 2500, .attack = 0.07, .release = 0.05, .wave = Wave::Noise}}};
}

Recipe Miss() {
  // Two slightly detuned buzzes beat against each other as they fall.
  return {0.6, 0,
          {{.length = 0.25, .freq = 196, .freqEnd = 98, .decay = 4, .attack = 0.005, .release = 0.04,
            .wave = Wave::Buzz},
           {.length = 0.25, .freq = 198, .freqEnd = 99, .amp = 0.6, .decay = 4, .attack = 0.005,
            .release = 0.04, .wave = Wave::Buzz}}};
}

// Notes one after another: {start, length, midi}.
struct Step {
  double start;
  double length;
  int midi;
};
Recipe Melody(double peak, std::initializer_list<Step> steps, double decay, Wave wave) {
  Recipe r{peak, 0, {}};
  for (const Step& s : steps) {
    r.partials.push_back(
        {.start = s.start, .length = s.length, .freq = Note(s.midi), .decay = decay, .release = 0.03, .wave = wave});
  }
  return r;
}

Recipe Coin() {
  Recipe r = Melody(0.7, {{0.0, 0.05, 83}, {0.04, 0.08, 88}}, 22, Wave::Sine);
  // A quiet third harmonic on each note gives the chime its shine.
  for (std::size_t k = 0, n = r.partials.size(); k < n; ++k) {
    Partial overtone = r.partials[k];
    overtone.freq *= 3;
    overtone.amp = 0.15;
    overtone.decay *= 2;
    r.partials.push_back(overtone);
  }
  return r;
}

Recipe Button() {
  return {0.6, 0,
          {{.length = 0.012, .freq = 2200, .decay = 250, .attack = 0.0005, .release = 0.003, .wave = Wave::Noise},
           {.length = 0.05, .freq = 1000, .amp = 0.6, .decay = 80, .attack = 0.001}}};
}

Recipe ProgressSample() {
  return {0.5, 0,
          {{.length = 0.03, .freq = 1500, .decay = 130, .attack = 0.001},
           {.length = 0.03, .freq = 3000, .amp = 0.2, .decay = 200, .attack = 0.001}}};
}

// The music under the play: a pad with no beat of its own. The bar's speed
// changes from row to row while the loop keeps its own clock, and a hint or
// the failure view stops the bar while the music plays on, so any pulse in
// the music would drift against the nails; this one holds a chord that
// swells in when a note begins (the loop restarts with every note) and
// changes colour by slow crossfades, never by an onset. Every voice rises
// over at least a second from silence and the loop ends as it starts, at
// rest, so it joins without a click.
Recipe MusicLoop() {
  constexpr double kLength = 8.0;
  constexpr double kSwell = 1.6;  // attack of the first voices, seconds
  struct Voice {
    double start, attack;
    int midi;
    double amp;
  };
  // Cmaj9 over a low C, pure tones only (overtones of one voice near
  // another's pitch would beat against it: a pulse); an A and a low F
  // drift in later, turning it towards Fmaj7 before the loop fades out.
  constexpr Voice kVoices[] = {
      {0.0, kSwell, 36, 0.9},  {0.0, kSwell, 48, 0.5},  {0.0, kSwell, 60, 0.55}, {0.15, kSwell, 64, 0.5},
      {0.35, kSwell, 67, 0.45}, {0.6, 1.8, 71, 0.3},    {0.9, 2.0, 74, 0.3},     {2.3, 2.5, 69, 0.3},
      {3.1, 2.5, 53, 0.35},    {1.4, 2.2, 79, 0.1},
  };
  constexpr double kRelease = 1.8;
  Recipe r{0.35, kLength, {}};
  for (const Voice& v : kVoices) {
    r.partials.push_back({.start = v.start, .length = kLength - v.start, .freq = Note(v.midi), .amp = v.amp,
                          .attack = v.attack, .release = kRelease});
  }
  return r;
}

struct Entry {
  std::string_view name;
  Recipe (*make)();
};
const Entry kSounds[] = {
    {"Sounds/metronome", [] { return Tick(1850, 0.8); }},
    {"Sounds/metronome_accent", [] { return Tick(2480, 0.9); }},
    {"Sounds/nail_pop", NailPop},
    {"Sounds/hammer_hit", HammerHit},
    {"Sounds/hammer_swing", HammerSwing},
    {"Sounds/miss", Miss},
    {"Sounds/fail", [] { return Melody(0.7, {{0.0, 0.2, 67}, {0.18, 0.2, 63}, {0.36, 0.24, 60}}, 4, Wave::Triangle); }},
    {"Sounds/coin", Coin},
    {"Sounds/button", Button},
    {"Sounds/progress_sample", ProgressSample},
    {"Sounds/alert",
     [] { return Melody(0.7, {{0.0, 0.12, 72}, {0.06, 0.12, 76}, {0.12, 0.12, 79}, {0.18, 0.12, 84}}, 10, Wave::Triangle); }},
    {"Sounds/music_loop", MusicLoop},
};

}  // namespace

engine::ClipPtr SynthesizeClip(std::string_view name) {
  for (const Entry& e : kSounds) {
    if (e.name == name) return Render(name, e.make());
  }
  return nullptr;
}

std::vector<std::string> SoundNames() {
  std::vector<std::string> names;
  for (const Entry& e : kSounds) names.emplace_back(e.name);
  return names;
}

}  // namespace content
