/*
 * Renders a note to float samples, then mixes, loops and converts such buffers. RenderNote works
 * sample by sample: the swept frequency advances a phase, the phase drives the oscillator or the
 * noise, and the filter, volume and envelope shape the result. MixInto sums buffers and
 * CrossfadeLoop joins a loop's ends; ToPcm16 belongs last, since sums may pass ±1 until it clamps
 * them. Noise and filter state lives within one RenderNote call, so equal arguments give equal
 * samples.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkor::platform {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Cutoff sweeps recompute the filter's coefficients once per this many samples.
constexpr int kFilterUpdateInterval = 16;

// xorshift32: a fixed noise sequence per seed.
class NoiseSource {
 public:
  // Xorshift never leaves state 0, so seed 0 becomes 1 and both seeds give the same sequence.
  explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the state to −1 … 1: 2147483648 gives 0.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Topology-preserving state-variable filter (trapezoidal integration): stable while
// its cutoff moves.
class StateVariableFilter {
 public:
  StateVariableFilter(FilterType type, float resonance) : type_(type), k_(1.0f / resonance) {}

  void SetCutoff(float cutoff, int sampleRate) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 45 % of it: 19845 Hz at 44100.
    const float limited = std::clamp(cutoff, 10.0f, 0.45f * static_cast<float>(sampleRate));
    const float g = std::tan(std::numbers::pi_v<float> * limited / static_cast<float>(sampleRate));
    // The coefficients are 0 until this runs, so SetCutoff must come before the first Process.
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  float Process(float input) {
    const float v3 = input - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both integrators step only after v1 and v2 are computed, because those need the old states.
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (type_) {
      case FilterType::LowPass: return v2;
      case FilterType::BandPass: return k_ * v1;  // unity gain at the cutoff
      case FilterType::HighPass: return input - k_ * v1 - v2;
      case FilterType::None: break;
    }
    return input;
  }

 private:
  FilterType type_;
  float k_;
  float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

// The value a fixed ratio per step of the way from start to end, at `progress` (0 … 1).
float Exponential(float start, float end, float progress) { return start * std::pow(end / start, progress); }

float Oscillate(Waveform wave, float phase, float duty) {
  switch (wave) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: return phase < duty ? 1.0f : -1.0f;
    case Waveform::Saw: return 2.0f * phase - 1.0f;
    // Rises from −1 at phase 0 to 1 at 0.5 and falls back, passing 0 at 0.75.
    case Waveform::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    // RenderNote makes noise itself, since it needs state from sample to sample.
    case Waveform::Noise: break;
  }
  return 0.0f;
}

}  // namespace

// After the gate closes, the level falls in a straight line from wherever it stood. With attack
// 0.005, release 0.01 and gate 0.0025 it closes at 0.5 and is at 0.25 after another 0.005 s.
float Envelope::Level(float time, float gate) const {
  const auto held = [this](float t) {
    // The strict comparisons skip an attack or decay of 0, so neither division meets a zero.
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1.0f - (1.0f - sustain) * (t - attack) / decay;
    return sustain;
  };
  if (time < gate) return held(time);
  if (release <= 0.0f) return 0.0f;
  return std::max(0.0f, held(gate) * (1.0f - (time - gate) / release));
}

std::vector<float> RenderNote(const Voice& voice, const Note& note, int sampleRate) {
  const float rate = static_cast<float>(sampleRate);
  const auto count = static_cast<std::size_t>(std::lround((note.gate + voice.envelope.release) * rate));
  std::vector<float> out(count);
  // The sweep and the progress divide by the count.
  if (count == 0) return out;

  NoiseSource noise(voice.seed);
  // Drawn ahead of the loop so that pitched noise has a value to hold during its first cycle.
  float held = noise.Next();
  StateVariableFilter filter(voice.filter.type, voice.filter.resonance);
  const bool filtered = voice.filter.type != FilterType::None;
  const bool cutoffMoves = voice.filter.cutoffEnd != voice.filter.cutoff;
  if (filtered) filter.SetCutoff(voice.filter.cutoff, sampleRate);

  // The frequency moves by a fixed ratio (or amount) per sample.
  const bool exponential =
      voice.sweep == Sweep::Exponential && note.frequency > 0.0f && note.frequencyEnd > 0.0f;
  // The count-th root of the whole change; a sweep with an end at or below 0 goes linear instead.
  // The loop steps before it uses the frequency, so the last sample lands on the end: 400 to 100
  // Hz in two samples plays 200, 100 exponentially and 250, 100 linearly. Doubles keep the tiny
  // steps from being lost to rounding.
  const double ratio = exponential ? std::pow(double{note.frequencyEnd} / note.frequency, 1.0 / count) : 1.0;
  const double increment = exponential ? 0.0 : (double{note.frequencyEnd} - note.frequency) / count;
  double frequency = note.frequency;
  const float step = 1.0f / static_cast<float>(count);
  float phase = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float progress = static_cast<float>(i) * step;
    frequency = exponential ? frequency * ratio : frequency + increment;
    phase += static_cast<float>(frequency) / rate;
    const bool wrapped = phase >= 1.0f;
    if (wrapped) phase -= 1.0f;  // below the sample rate a cycle spans more than one sample

    float sample = 0.0f;
    if (voice.wave == Waveform::Noise) {
      // At 11025 Hz and a sample rate of 44100 a new value comes every fourth sample; at 0 Hz,
      // every sample.
      if (frequency <= 0.0 || wrapped) held = noise.Next();
      sample = held;
    } else {
      sample = Oscillate(voice.wave, phase, voice.duty);
    }
    if (filtered) {
      if (cutoffMoves && i % kFilterUpdateInterval == 0) {
        filter.SetCutoff(Exponential(voice.filter.cutoff, voice.filter.cutoffEnd, progress), sampleRate);
      }
      sample = filter.Process(sample);
    }
    // The envelope comes after the filter, so it fades the filter's ringing too.
    out[i] = sample * voice.volume * voice.envelope.Level(static_cast<float>(i) / rate, note.gate);
  }
  return out;
}

void MixInto(std::vector<float>& target, const std::vector<float>& source, std::size_t offset,
             float gain, bool wrap) {
  const std::size_t size = target.size();
  // An empty target would make the modulo divide by zero, and without wrap the modulo would bring
  // an offset past the end back inside.
  if (size == 0 || (!wrap && offset >= size)) return;
  std::size_t done = 0;
  while (done < source.size()) {
    const std::size_t at = (offset + done) % size;
    // Each round copies up to the end of the target. Six samples at offset 8 of a target of ten
    // fill 8 and 9, then 0 to 3 with wrap; without it the last four are dropped.
    const std::size_t count = std::min(source.size() - done, size - at);
    for (std::size_t i = 0; i < count; ++i) target[at + i] += source[done + i] * gain;
    done += count;
    if (!wrap) break;
  }
}

void CrossfadeLoop(std::vector<float>& samples, std::size_t length, std::size_t fade) {
  // The inner min keeps the unsigned subtraction from going below zero when the buffer is shorter
  // than the length. With 1000 samples, length 900 and fade 200, the fade becomes 100.
  fade = std::min({fade, length, samples.size() - std::min(samples.size(), length)});
  for (std::size_t i = 0; i < fade; ++i) {
    const float in = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 this is purely samples[length], the natural successor of the loop's last sample, so
    // the seam is continuous.
    samples[i] = samples[i] * in + samples[length + i] * (1.0f - in);
  }
  samples.resize(length);
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
    // A recipe driven past what the filters hold may give no number: silence there.
    const float scaled = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) * 32767.0f : 0.0f;
    // The cast cuts towards zero, hence the half added away from it. Full scale gives 32767.5,
    // which still cuts to 32767.
    return static_cast<std::int16_t>(scaled + (scaled < 0.0f ? -0.5f : 0.5f));  // to the nearest
  });
  return pcm;
}

}  // namespace velkor::platform
