#pragma once
// A grimoire: the checkpoint of a corridor. Entering the corridor is enough to reach
// it: the corridor becomes the last grimoire used, with the thread held on entry, and a
// later run may start from it. On the first meeting the book lies closed and touching
// it plays the grimoire dialogue once; on every later visit it shows open from the
// start and plays nothing. A grimoire is known by its corridor's numHabitacion.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace game {

class SaveManager;
class CrearInfoNiveles;

class Grimorio : public eng::Behaviour {
 public:
  const eng::Sprite* spriteGrimorioAbierto = nullptr;  // authored picture of the open book
  bool grimorioYaDesbloqueado = false;
  eng::Ref<SaveManager> saveManager;
  CrearInfoNiveles* infoPasillo = nullptr;  // the corridor that holds it
  int indexGrimorio = 0;                    // the corridor's numHabitacion

  // At creation (while its corridor is being built): recognise a book already opened,
  // and save the checkpoint in every case.
  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;

  void GuardarGrimorio();
  void DesactivarTrigger();
  void PonerSpriteGrimorioAbierto();
};

}  // namespace game
