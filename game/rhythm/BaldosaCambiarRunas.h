#pragma once
// A rune-swap tile: standing on it and pressing the action opens the rune swap panel.
// All tiles of a room share one state; the map keeps them in its list and switches
// them together.
//
// This header holds, for now, what the map asks of the tile; the rune swap code
// replaces the bodies and adds the panel, the animation cues and the trigger volume.
#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"

namespace game {

class BaldosaCambiarRunas : public eng::Behaviour {
 public:
  bool baldosaDisponible = false;  // the tile is available (shown); authored start value
  eng::Vec3 pos;                   // the tile's position, taken before the first frame

  // Adds itself to the map's list of rune-swap tiles.
  void Awake() override;
  void Start() override;
  // Switches the tile on or off (the map calls it for every tile together).
  virtual void ActivarBaldosa(bool activamos);
};

}  // namespace game
