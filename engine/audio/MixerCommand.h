#pragma once
// One instruction from the main thread to the mixer. Plain data of fixed size, so the
// queue between the two threads never allocates.
#include <cstdint>

namespace eng {

class AudioClip;

struct MixerCommand {
  enum class Kind : uint8_t {
    OpenSource,
    CloseSource,
    SetClip,
    SetVolume,
    SetLoop,
    Play,  // frame = -1: at the next buffer; else the absolute start frame
    PlayOneShot,
    Stop,
    Pause,
    UnPause,
    MasterVolume,
    HighPassEnabled,
    LowPassEnabled,
    HighPassCutoff,  // value = Hz, value2 = q
    LowPassCutoff,
    SetPan,  // value = place, -1 left .. +1 right
  };
  Kind kind = Kind::Stop;
  bool flag = false;
  uint32_t source = 0;      // slot index
  uint32_t generation = 0;  // play generation (Play)
  const AudioClip* clip = nullptr;
  int64_t frame = -1;
  float value = 0;
  float value2 = 0;
  uint64_t seq = 0;  // order of sending, for clip clean-up
};

}  // namespace eng
