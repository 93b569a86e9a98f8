#pragma once
// Theseus' leap: a rush of air that rises as he springs and a bronze clang of his
// shield at the top, synthesised once and levelled with the packs' effects.
#include "engine/audio/AudioClip.h"

namespace content {

eng::AudioClipRef SonidoSaltoTeseo();

}  // namespace content
