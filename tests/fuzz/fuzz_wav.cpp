// WAV files read into sound clips.
#include <string>

#include "engine/audio/AudioClip.h"
#include "tests/fuzz/FuzzTarget.h"

// Parses the same bytes with rate 48000 and then 22050, and requires an error text whenever no
// clip comes back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  for (int rate : {48000, 22050}) {
    auto clip = eng::AudioClip::ParseWav(fuzz::Text(data, size), "fuzz.wav", rate, error);
    if (!clip && error.empty()) fuzz::Broken("a refused file says why");
  }
  return 0;
}
