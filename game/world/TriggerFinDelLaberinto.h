#pragma once
// The way out of the labyrinth, at the end of the last corridor: the run ends here.
// When the player's volume enters it (once), the run's thread is kept as a record (and
// so posted to the leaderboard), the world holds as on a room change, and after the
// hold the game goes back to the main menu; the corridor was saved on entry, so the
// menu offers it again.
#include "engine/core/Behaviour.h"

namespace game {

class TriggerFinDelLaberinto : public eng::Behaviour {
 public:
  bool triggerYaUsado = false;
  double segundosHastaElMenu = 2.0;  // the hold before the menu, in game seconds

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
