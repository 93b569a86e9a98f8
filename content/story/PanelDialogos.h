#pragma once
// The dialogue layer as the scene lays it out: the framed panel at the bottom of the
// screen (above the pad on a phone) with the speaker's portrait on the right, the name
// and the line on the left, the name field and the yes/no buttons under the line, and
// the next button under the panel's lower edge; the panel's animations; the nine
// portraits and the speakers' voices; and the DialogController wired to all of it.
#include "engine/audio/AudioClip.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {
class DialogController;
}

namespace content {

// The picture names of the portraits, by speaker index (hera, herc, mino, tese, deve,
// toro, hade, pseu, grim).
extern const char* const kRetratos[9];

// How much the panel grows on a screen wider than tall: on a 1280 x 720 window its text
// is drawn two screen pixels a font pixel.
inline constexpr float kEscalaApaisada = 1.3f;

// Builds the layer under `canvas` (the game's canvas) and the controller. `movil` lifts
// the panel over the on-screen pad.
game::DialogController* BuildPanelDialogos(eng::Engine& engine, eng::GameObject* canvas, bool movil);

}  // namespace content
