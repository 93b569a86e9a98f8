#pragma once
// The Olympus intro: the scenery of the gods' mountain and the sequence that drops the
// minotaur into the labyrinth.
// Not built yet (story): only the scenery the rune track pauses the wind of is declared.
#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace game {

class IntroManager : public eng::Behaviour {
 public:
  eng::GameObject* escenaOlimpo = nullptr;  // authored: the Olympus scenery
};

}  // namespace game
