#pragma once
// The chime the shield makes when it rings the minotaur: a bright rising bell over a
// soft shimmer, rendered once with the synthesis toolkit.
#include "engine/audio/AudioClip.h"

namespace content {

eng::AudioClipRef CrearSonidoEscudo();

}  // namespace content
