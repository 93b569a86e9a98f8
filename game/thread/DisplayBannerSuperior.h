#pragma once
// The status banner at the top of the play screen: what to do now, until the thread is
// held ("Defeat Theseus", "Survive", the steps of the Olympus intro), then the thread
// collected, in metres, for the rest of the run.
//
// Registers itself in the registry (displayBannerSuperior) at creation; before its
// first frame it copies the map and the thread from the registry, looks up the two
// thread texts once (a later change of language shows in them at the next start) and
// shows the text that suits the room.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/IntroScene.h"

namespace eng {
class Label;
}

namespace game {

class Mapa;
class HiloGenerator;

class DisplayBannerSuperior : public eng::Behaviour {
 public:
  eng::Ref<eng::Label> textoBannerSuperior;  // authored: the banner's label
  bool hiloConseguido = false;               // the thread is held: the banner shows the count
  // 0: the text of "Display_HiloRecorrido"; 1: the text of "Display_SigueElHilo".
  std::vector<std::string> textosDisplay;
  eng::Ref<Mapa> mapa;
  eng::Ref<HiloGenerator> hilo;

  void Awake() override;
  void Start() override;

  // The count if the thread is held, else the room's goal. Also after every room change.
  virtual void SeleccionarTextoSegunSala();
  // Every wander build of the thread: from now on the banner shows the count.
  virtual void ConseguirHilo();
  // Theseus hands the thread over: as ConseguirHilo, and the new-item panel shows it.
  virtual void ConseguirHiloConAlerta();
  // After every collected or given-back unit.
  virtual void ActualizarHiloRecorrido(int hiloRecorrido);
  // The Olympus intro at each of its steps.
  virtual void SeleccionarTextoEnOlimpo(IntroScene escena);

  // The text shown now.
  std::string Texto() const;

 private:
  void CopiarReferencias();
  void Mostrar(const std::string& texto);
  void MostrarClave(const char* clave);
  std::string TextoDeCuenta(int hiloRecorrido);
  std::string texto_;
};

}  // namespace game
