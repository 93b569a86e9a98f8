#pragma once
// The dialogue panel and its scripts.
//
// This header holds, for now, only what the labyrinth asks of it (a room's entry
// dialogue, the grimoire's); the dialogue code replaces the body and adds the rest.
#include "engine/core/Behaviour.h"
#include "game/core/IDDialogo.h"

namespace game {

class DialogController : public eng::Behaviour {
 public:
  void Awake() override;
  // Starts the scripted dialogue `id`.
  virtual void EmpezarDialogo(IDDialogo id);
};

}  // namespace game
