// The start-up sound: two bell-like notes, a fifth apart, about 0.45 s.
#include <cmath>

#include "Art.h"

namespace orvix::art {

std::vector<std::uint8_t> StartupSound() {
  constexpr int kRate = 22050;
  constexpr int kSamples = kRate * 45 / 100;
  std::vector<std::int16_t> samples(kSamples, 0);
  const double notes[2][2] = {{0.0, 880.0}, {0.12, 1318.5}};  // start time, pitch
  for (const auto& note : notes) {
    const int start = static_cast<int>(note[0] * kRate);
    for (int i = start; i < kSamples; ++i) {
      const double t = static_cast<double>(i - start) / kRate;
      const double envelope = std::exp(-t * 9.0) * std::min(1.0, t * 400.0);
      const double wave = std::sin(2 * M_PI * note[1] * t) + 0.35 * std::sin(4 * M_PI * note[1] * t) +
                          0.12 * std::sin(6 * M_PI * note[1] * t);
      const double value = samples[static_cast<std::size_t>(i)] + 7000.0 * envelope * wave;
      samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::max(-32000.0, std::min(32000.0, value)));
    }
  }
  std::vector<std::uint8_t> out;
  auto put = [&out](std::uint32_t v, int bytes) {
    for (int b = 0; b < bytes; ++b) out.push_back(static_cast<std::uint8_t>((v >> (8 * b)) & 0xFF));
  };
  auto tag = [&out](const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);          // PCM
  put(1, 2);          // mono
  put(kRate, 4);
  put(kRate * 2, 4);  // bytes per second
  put(2, 2);          // block align
  put(16, 2);         // bits per sample
  tag("data");
  put(dataBytes, 4);
  for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace orvix::art
