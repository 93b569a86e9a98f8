#pragma once
// The panel that slides in after the minotaur's death: who killed him (a portrait and a
// message chosen by the killer's id), how far the run went (the metres of thread,
// counted up, and a bar for the room he died in), the next room to reach, and a revive
// for a rewarded advertisement when one is ready. Going back to the menu and replaying
// are the menu's buttons on the same panel.
//
// The revive button waits for an advertisement: shown at once when one is ready, else
// hidden and checked every 5 s. In the first room (Sala_0) it never shows. A skipped
// advertisement starts the wait again. The panel may close only 1 s after it opened.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class Label;
class Slider;
struct Sprite;
}  // namespace eng

namespace game {

class AdsManager;
class AudioControl;
class LanguageManager;
class HiloGenerator;

class PopUpGameOver : public eng::Behaviour {
 public:
  static constexpr int kRetratos = 10;  // 0 = unknown killer, then the nine of the table
  static constexpr float kEsperaAnuncio = 5.0f;

  eng::Ref<AdsManager> adsManager;
  eng::Ref<AudioControl> audioControl;
  eng::Ref<LanguageManager> lang;
  eng::Ref<HiloGenerator> hilo;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Image> rndAsesino, rndSombraAsesino;
  eng::Ref<eng::Label> descripcionObjeto;
  eng::Ref<eng::Label> metrosRecorridos;
  eng::Ref<eng::Label> idSiguienteSala;
  eng::Ref<eng::Slider> sliderProgresion;
  eng::Ref<eng::GameObject> botonRevivir;
  std::array<const eng::Sprite*, kRetratos> spritesAsesinos{};
  eng::Ref<eng::GameObject> panel;
  bool panelAbierto = false;
  bool panelDisponibleParaCerrar = false;
  float tiempoForzadoConPanelAbierto = 1.0f;
  // What the panel shows, kept for the state dump.
  std::string idAsesinoActual;
  std::string mensajeActual;
  int indexRetratoActual = 0;

  void Awake() override;
  void Start() override;

  virtual void AbrirGameOver(bool mostrar, const std::string& idAsesino);
  void ActivarPanel(bool activamos);
  void PanelListoParaCerrarse() { panelDisponibleParaCerrar = true; }
  void ActivarBotonRevivir();
  void ActivarBotonRevivirALaEsperaDeNuevoAnuncio();
  void PulsarBotonRevivir();
  void DespausarJuego();
  bool BotonRevivirVisible() const;

  // The killer's message key ("muerte_" and the id in lower case) and portrait index.
  static std::string ClaveMuerte(const std::string& idAsesino);
  static int IndexRetrato(const std::string& claveMuerte);
  // The bar's fraction: the room's fraction held between a third and a top of 1 less
  // 0.005 per unit of thread still needed for the exit (clamped to 0..40).
  static float FraccionMostrada(float fraccionSala, int hiloRestante);

 private:
  eng::Sequence EsperarAnuncio();
  eng::Sequence AnimarProgreso();
  eng::SequenceId espera_ = 0;
  eng::SequenceId progreso_ = 0;
};

}  // namespace game
