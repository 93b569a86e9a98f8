#pragma once
// The one place that reads the player's devices. Every consumer (the minotaur, the
// Olympus intro, dialogues, the new-item panel, rune swap) asks it for an input code
// instead of looking at keys or touches:
//   -1 nothing, 0 up, 1 right, 2 down, 3 left, 4 action (Space, the pad's centre
//   button), 5 back (Escape).
// There are two reads: the held read (which code is held now; among several held
// directions the most recently pressed one) and the down read (a code newly pressed,
// reported once per press). On a phone the codes come from the on-screen pad, the
// cruceta, whose buttons light up under the finger; on a desktop from the "Horizontal"
// and "Vertical" axes (arrow keys, WASD, a gamepad) and the Space and Escape keys.
// The mode is chosen once, one second after the scene starts: pad mode exactly when the
// pad is showing. Until then the keyboard answers, even on a phone.
// A touch on a pad button counts for the held read from the frame it begins (not only
// once it rests or moves), so a tap of any length, even one that ends within its first
// frame, steps once, as a keyboard tap does.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"
#include "engine/ui/UiSystem.h"

namespace eng {
class Camera;
class GameObject;
class Input;
}  // namespace eng

namespace game {

class SprBotonCruceta;
class TempoManager;

class InputManager : public eng::Behaviour {
 public:
  // The record the pad's touches are hit-tested with, kept and reused frame to frame.
  struct PunteroUi {
    eng::Vec2 position;
    std::vector<eng::UiHit> resultados;
  };

  eng::Ref<eng::Camera> cam;
  eng::GameObject* crucetaPadre = nullptr;  // authored: holder of the pad
  eng::Ref<eng::GameObject> cruceta;
  std::vector<eng::Ref<SprBotonCruceta>> sprBotonCruceta;
  eng::Ref<TempoManager> tempoManager;
  bool controlesInactivosPorDialogo = false;
  int ultimoInput = -1;
  std::array<float, 6> tiempoConInputPulsado{};
  std::array<bool, 6> inputDownYaLeido{};
  bool controlesEnCruceta = false;
  PunteroUi pointer;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Held read and down read, from the pad or the keyboard by mode.
  int GetInput();
  int GetInputDown();
  // The held read for play: -1 while a dialogue blocks the controls or on a menu screen.
  int GetInputInGame();
  void ActivarControlesPorDialogo(bool activar);

  // Keyboard side.
  int GetInputPC();
  int GetInputPCDown();
  void GetInputPCConstante();

  // Pad side.
  int GetInputRaton();
  int GetInputRatonDown();
  int GetInputCruceta(bool queremosInputDown);
  void PulsamosCruceta(int indexBotonCruceta);

  void CheckSiCrucetaActiva();

  // The button number in a pad button's name: the part after the first '_' (up to a
  // further '_'), -1 when there is none or it is not a whole number.
  static int NumeroDeBoton(const std::string& nombre);

 private:
  const eng::Input* input() const;
  // The primary button came up this frame and no touch began in it.
  bool SoltadoSinToqueNuevo() const;
  // Held times follow the keyboard once per frame, before the first read of the frame
  // (whichever component reads first) or in this manager's own Update.
  void ActualizarTiemposSiHaceFalta();
  long long frameTiemposActualizados_ = -1;
};

}  // namespace game
