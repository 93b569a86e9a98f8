#pragma once
// The speakers' voices: a short babble of synthesised syllables for each of the nine
// speakers of the dialogue panel, told apart by pitch, timbre and pace (Hercules deep
// and punchy, the bull a falling moo, Hades slow with an echo of the underworld, the
// developer a chip's bleeps, Pseudologos a whisper, the grimoire a shimmer), and six
// for Hera by the mood of her line. Rendered once when first asked for, levelled like
// the sound packs' effects (the same loudness over the sounding part, peaks at most
// -1 dBFS, clean ends).
#include <array>

#include "engine/audio/AudioClip.h"

namespace content {

// Loudness of a voice over its sounding part (RMS), that of the packs' effects.
inline constexpr double kVozRms = 0.11;

struct VocesDialogo {
  // By speaker index: hera (unused: Hera speaks through `hera`), herc, mino, tese,
  // deve, toro, hade, pseu, grim.
  std::array<eng::AudioClipRef, 9> personajes;
  // Hera by line: 0 plain, 1 impatient, 2 amused, 3 whisper, 4 solemn, 5 greeting.
  std::array<eng::AudioClipRef, 6> hera;
};

const VocesDialogo& VocesDeLosPersonajes();
// Starts rendering the voices on a helper thread, for the first VocesDeLosPersonajes()
// to take (it waits if they are not done). Start-up calls it before opening the window.
void PrepararVocesDeLosPersonajes();

}  // namespace content
