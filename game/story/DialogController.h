#pragma once
// The game's scripted conversations in one dialogue panel: a portrait, the speaker's
// name, a line and, by the kind of line, a next button, a text field or yes/no buttons.
// Each conversation is a step script that turns `indexDialogo` into a line key, a side
// and a kind of line; the speaker (the key's first four letters) picks the portrait, the
// name and the voice, and every advance cancels the controller's named delayed calls.
// How it works in detail: docs/story.md.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/IDDialogo.h"
#include "game/core/TipoDialogo.h"

namespace eng {
class Animator;
class Button;
class GameObject;
class Image;
class InputField;
class Label;
}  // namespace eng

namespace game {

class AudioControl;
class InputManager;
class IntroManager;
class LanguageManager;
class SaveManager;
class TempoManager;

class DialogController : public eng::Behaviour {
 public:
  // How the panel changes between two lines.
  enum class Cue { Abrir, Cerrar, CambiarRetrato, CambiarTexto, PonerRetrato, PonerTexto };

  IDDialogo dialogoActual = IDDialogo::None;
  TipoDialogo tipoDial = TipoDialogo::None;

  eng::Ref<IntroManager> introManager;
  eng::Ref<LanguageManager> lang;
  eng::Ref<TempoManager> tempoManager;
  eng::Ref<SaveManager> saveManager;
  eng::Ref<InputManager> inputManager;
  eng::Ref<AudioControl> audioControl;

  // Authored: the panel and its widgets (content/story builds them).
  eng::GameObject* canvasDialogos = nullptr;
  eng::GameObject* panelDialogos = nullptr;
  eng::Animator* animPanel = nullptr;
  eng::InputField* inputField = nullptr;
  eng::GameObject* botonesSiNo = nullptr;
  eng::Button* botonSiguiente = nullptr;
  eng::Image* retratoDialogo = nullptr;
  eng::Label* nombreDialogo = nullptr;
  eng::Label* textoDialogo = nullptr;
  std::vector<const eng::Sprite*> spritesRetrato;    // by speaker index, 9
  std::vector<eng::AudioClipRef> sonidosPersonajes;  // by speaker index, 9
  std::vector<eng::AudioClipRef> sonidosHera;        // Hera's voices by line, 6
  int indexDialogoHades = 1;                         // the revive count for "Revivir"

  // Taken from the next button before the first frame.
  eng::Animator* animBotonSiguiente = nullptr;
  eng::Image* imgBotonSiguiente = nullptr;

  bool animBotonNextEstaIn = false;
  bool botonesSiNoDisponibles = false;
  std::string nombreUltimoSonido;
  std::string inputDefault;
  std::string ultimoInputIntroducido;
  int indexDialogo = -1;
  std::string ultimoParlante;
  bool retratoDerecha = false;
  std::string stringIdDialogo;

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- called by the rest of the game
  virtual void EmpezarDialogo(IDDialogo nuevoDialogo);
  void NextDialogo();

  // ---- bound to the panel's widgets
  void BotonNextDialogo();
  void BotonSi();
  void BotonNo();
  void CheckearInput();
  void PreviousDialogo();
  void DialogoConcreto(int numDialogo);
  void ConcretoDialogo(int numDialogo) { DialogoConcreto(numDialogo); }

  void ActivarBotonNext(bool activar);
  void InvokeActivarBotonNext() { ActivarBotonNext(true); }

  // ---- ending
  void FinalizarCualquierDialogo();
  void FinalizarDialogoInGame();
  void EmpezarSalaTrasDialogo();
  void FinalizarDialogoOlimpo();
  void CambiarAModoJugarNormal();

  // ---- the panel
  // The cue between the speaker tag on screen (`anterior`) and the next one (`nuevo`).
  static Cue ElegirCue(const std::string& anterior, const std::string& nuevo);
  void ReproducirCue(Cue cue);
  // Puts the line of `ultimoParlante` on the panel; false when a text is missing.
  bool RellenarPanel();
  // The text of the current line after the per-line changes and the replacements.
  std::optional<std::string> TextoDeLinea(const std::string& clave);
  void ProgramarSonido();
  void SonidoDialogo();

  // Portrait index of a speaker prefix (2 for an unknown one); the voice's index into
  // sonidosPersonajes (-1: none, "hera" uses sonidosHera); Hera's voice for a line key.
  static int IndiceRetrato(const std::string& prefijo);
  static int IndiceVoz(const std::string& prefijo);
  static int IndiceVozHera(const std::string& clave);
  // The name typed in "hera17"'s "[y]": lower case, every mino as -MINO-, with one
  // hyphen taken from each end.
  static std::string NombreConMino(const std::string& entrada);

  // Names of the delayed calls that every advance cancels.
  static const std::vector<std::string>& NombresInvokes();
  void CancelarInvokes();

 private:
  // The step scripts: each reads the already raised `indexDialogo`.
  void GuionOlimpo();
  void GuionSkipIntro();
  void GuionTeseoPresentacion();
  void GuionSalaLaser();
  void GuionPseudologo();
  void GuionGrimorio();
  void GuionRevivir();
  void GuionInGame(std::initializer_list<std::pair<const char*, bool>> lineas);
  // One line step: kind, key, side; a Chat line also schedules the next button.
  void Linea(TipoDialogo tipo, const std::string& clave, bool derecha, float retardoBoton = 0);
  std::string NombreGuardado();
  void GuardarNombre();
  void Retrasar(const std::string& nombre, double segundos);
  void TirarToro();
  void LevantarseToro();
};

}  // namespace game
