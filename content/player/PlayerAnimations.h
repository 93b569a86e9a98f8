#pragma once
// The minotaur's authored animations: the four step cues ("Arriba", "Derecha", "Abajo",
// "Izquierda") that glide his picture home from the tile he left, with a stride frame
// and a little hop, and the shield's "EscudoIn" / "EscudoOut" with a gentle shimmer
// between them.
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"

namespace content {

// Length of one step's glide, in seconds; shorter than the fastest step rate (1/6 s),
// so a held direction reads as a walk and not as a slide.
inline constexpr float kDuracionPaso = 0.13f;

// States: "Quieto" (default, holds what is shown) and one per cue. `paso` is the stride
// frame, `quieto` the idle frame the step ends on (either may be null).
eng::ControllerPtr ControladorPasosMinotauro(const eng::Sprite* paso, const eng::Sprite* quieto);

// States: "Oculto" (default), "EscudoIn" → "EscudoActivo" (looping), "EscudoOut" (ends by
// switching the shield's object off).
eng::ControllerPtr ControladorEscudo();

// The rune-swap hint's float: one state, "Flotar", a slow bob of two pixels.
eng::ControllerPtr ControladorAviso();

}  // namespace content
