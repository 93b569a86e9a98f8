#pragma once
// The minotaur on the tile grid. He walks one tile at a time towards the direction held,
// at most six steps per second, and only onto tiles the map lets him stand on; a newly
// pressed direction steps at once. Every step collects thread and touches whatever
// enemy entity shares his tile. The beat gives him his turn: it hands control back after
// a pause, counts down the shield and swings his idle pose. A hit ends the run through a
// short death sequence that opens the game-over panel, unless the shield is up, or,
// by chance while the advertising banner shows, a fresh shield absorbs it.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec3.h"
#include "game/core/Vocabulario.h"

namespace eng {
class Animator;
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace eng

namespace game {

class InputManager;
class Mapa;
class HiloGenerator;
class TempoManager;

class PlayerControl : public eng::Behaviour {
 public:
  eng::Ref<InputManager> inputManager;
  eng::Ref<Mapa> mapa;
  eng::Ref<HiloGenerator> hilo;
  eng::Ref<eng::SpriteRenderer> spr;
  eng::Ref<eng::GameObject> sprTransform;
  bool escudoActivo = false;
  eng::Ref<eng::GameObject> escudoBanner;
  eng::Ref<eng::Animator> animEscudo;
  eng::Ref<eng::Animator> anim;
  std::vector<const eng::Sprite*> sprites;       // authored: idle frames 0 and 1
  eng::Ref<eng::GameObject> textoPulsarEspacio;  // authored child: the rune-swap hint
  int contTempo = -1;
  int contTempoAnim = 0;
  int ultDirMovida = -1;
  int inputDownActual = -1;
  int dirPulsada = -1;
  bool controlActivo = true;
  float tiempoDesdeUltimoMove = 0;
  float velocidadMino = 6;
  bool intocable = false;
  int tiempoEscudo = 0;
  eng::AudioClipRef escudoSFX;  // authored
  eng::Vec3 pos{0, 0, -100};
  // The idEnemigo of what killed him (the game-over panel names it); empty while alive.
  std::string idAsesino;

  // Names of the children the player finds at start.
  static constexpr const char* kHijoSprite = "Sprite";
  static constexpr const char* kHijoEscudo = "Escudo";
  static constexpr const char* kHijoTexto = "TextoPulsarEspacio";

  void Awake() override;
  void Start() override;
  void Update() override;

  // The player's beat (virtual so that tests can put a recording player in its place).
  virtual void FakeUpdate(int tempo);
  void Move();
  void SpawnearPlayer(SalaActual sala);
  virtual void RecolocarPlayer(SalaActual sala);
  void ActivarPlayer(bool activar);
  void ActualizarPosicion();
  void HabilitarControlPlayer(bool habilitar);
  void ActivarEscudo(int numBeats);
  void DescontarTiempoEscudo();
  void RecibirGolpe(const std::string& golpeador);
  void AnimPaso(int dirAAnimar);
  void Animar();
  eng::Sequence PausaGameOver(std::string idAsesino);
  void DetectarColision();

  // The step for an input code 0..3 (up, right, down, left); zero for any other code.
  static eng::Vec3 Direccion(int codigo);
  // The cue of the step animation for a code 0..3; empty for any other code.
  static const char* CuePaso(int codigo);

 private:
  eng::Ref<TempoManager> tempoManager_;
};

}  // namespace game
