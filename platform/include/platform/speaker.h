// The PC speaker: tones of a frequency in hertz for a duration in clock ticks.
#pragma once

#include <vector>

namespace platform {

struct Tone {
  double hz = 0;
  double ticks = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Sounds the tone and returns when its duration has passed.
  virtual void Sound(double hz, double ticks) = 0;
};

// For tests: records every tone and returns at once.
class RecordingSpeaker : public Speaker {
 public:
  void Sound(double hz, double ticks) override { tones_.push_back({hz, ticks}); }
  const std::vector<Tone>& tones() const { return tones_; }
  void Clear() { tones_.clear(); }

 private:
  std::vector<Tone> tones_;
};

}  // namespace platform
