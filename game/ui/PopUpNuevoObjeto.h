#pragma once
// The panel that announces an item the first time the minotaur obtains it (the thread
// is the one item the game knows): play freezes, the item's picture, header and
// description show, and after 1 s any key, button or tap dismisses it; play resumes
// 0.5 s after the dismissal.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/ListaObjetosObtenibles.h"
#include "game/ui/CrearObjetos.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace game {

class AudioControl;
class InputManager;

class PopUpNuevoObjeto : public eng::Behaviour {
 public:
  eng::Ref<AudioControl> audioControl;
  eng::Ref<InputManager> inputManager;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Image> rndObjeto, rndSombraObjeto;
  eng::Ref<eng::Label> cabeceraObjeto, descripcionObjeto;
  std::vector<CrearObjetos> scriptablesObjetos;  // the item catalogue (authored)
  eng::Ref<eng::GameObject> panel;
  bool panelAbierto = false;
  bool panelDisponibleParaCerrar = false;
  float tiempoForzadoConPanelAbierto = 1.0f;
  float tiempoDespausarElJuego = 0.5f;
  ListaObjetosObtenibles objetoActual = ListaObjetosObtenibles::Nulo;

  void Awake() override;
  void Start() override;
  void Update() override;

  void MostrarObjeto(bool mostrar, ListaObjetosObtenibles objeto);
  void ActivarPanel(bool activamos);
  void PanelListoParaCerrarse() { panelDisponibleParaCerrar = true; }
  void DespausarJuego();

  // The first catalogue entry for `objeto`, else the first entry; none in an empty one.
  const CrearObjetos* BuscarObjeto(ListaObjetosObtenibles objeto) const;
  // The text split at every "///": header first, description second (empty if absent).
  static std::vector<std::string> Partir(const std::string& texto);
};

}  // namespace game
