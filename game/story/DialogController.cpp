/*
 * Plays a conversation as numbered steps. NextDialogo raises indexDialogo, runs the current
 * script's Guion method and joins the line's key and side into ultimoParlante; ElegirCue compares
 * that with the previous value, and ReproducirCue animates the panel and has RellenarPanel fill
 * it. Delayed work runs under names that NextDialogo cancels first, so a step left early does not
 * act later; the hand-over after Olimpo is the exception.
 */
#include "game/story/DialogController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/core/PantallaDeJuego.h"
#include "game/core/TempoManager.h"
#include "game/player/InputManager.h"
#include "game/rhythm/AudioControl.h"
#include "game/services/FadeController.h"
#include "game/story/IntroManager.h"
#include "game/story/LanguageManager.h"
#include "game/story/TextoUtf8.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

// `prefijo` is the first four letters of a text key, so "hera12" finds the hera row. `retrato` is
// an index into spritesRetrato.
struct Parlante {
  const char* prefijo;
  int retrato;
  int voz;  // index into sonidosPersonajes; -1 for Hera (her voice goes by line)
};
// Lookups cut keys to four letters and compare exactly, so a new prefix must be four lower-case
// letters.
constexpr Parlante kParlantes[] = {
    {"hera", 0, -1}, {"herc", 1, 1}, {"mino", 2, 2}, {"tese", 3, 3}, {"deve", 4, 4},
    {"toro", 5, 5},  {"hade", 6, 6}, {"pseu", 7, 7}, {"grim", 8, 8},
};

// Null for an unknown prefix; each caller has its own answer to that.
const Parlante* BuscarParlante(const std::string& prefijo) {
  for (const Parlante& p : kParlantes)
    if (prefijo == p.prefijo) return &p;
  return nullptr;
}

// Code points of a UTF-8 text (continuation bytes are not counted).
size_t Caracteres(const std::string& s) {
  // A continuation byte has 10 as its top two bits. "Ñu" is C3 91 75, and 91 & C0 is 80, so it
  // counts as 2 characters rather than 3.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A scale of -1 mirrors the object; y and z are set to 1, whatever they were.
void EscalaX(eng::GameObject* g, float s) {
  if (g) g->SetLocalScale({s, 1, 1});
}
void EscalaX(eng::Behaviour* b, float s) {
  if (b) EscalaX(&b->gameObject(), s);
}

}  // namespace

// ControlToro reaches the conversation through this registered reference.
void DialogController::Awake() { TempoManager::Registrar(&TempoManager::dialogController, this); }

void DialogController::Start() {
  TempoManager* tm = TempoManager::instance.get();
  // Without a TempoManager the references stay empty, which is why they are tested before use
  // further down.
  if (tm) {
    introManager = tm->introManager;
    lang = tm->languageManager;
    tempoManager = TempoManager::instance;
    saveManager = tm->saveManager;
    inputManager = tm->inputManager;
    audioControl = tm->audioControl;
  }
  if (canvasDialogos) canvasDialogos->SetActive(false);
  if (botonSiguiente) {
    animBotonSiguiente = botonSiguiente->GetComponent<eng::Animator>();
    imgBotonSiguiente = botonSiguiente->GetComponent<eng::Image>();
  }
}

// ---- Starting and advancing ------------------------------------------------------------

void DialogController::EmpezarDialogo(IDDialogo nuevoDialogo) {
  // While the skip conversation runs no other can replace it; FinalizarCualquierDialogo resets
  // dialogoActual and lifts this.
  if (dialogoActual == IDDialogo::SkipIntro) return;
  if (canvasDialogos) canvasDialogos->SetActive(true);
  dialogoActual = nuevoDialogo;
  ultimoParlante.clear();
  ultimoInputIntroducido.clear();
  // A delayed step of the previous conversation would otherwise advance the new one.
  CancelarInvokes();
  tipoDial = TipoDialogo::None;
  if (tempoManager) tempoManager->pantallaDeJuego = PantallaDeJuego::Cinematica;
  // Paired with the true in FinalizarCualquierDialogo, so each conversation has to end there.
  if (inputManager) inputManager->ActivarControlesPorDialogo(false);
  // NextDialogo adds 1 first, so the script begins at step 0.
  indexDialogo = -1;
  NextDialogo();
}

// The single way forward: buttons, keys, delayed calls and ControlToro all come through here. To
// reach step n, set indexDialogo to n - 1 before calling.
void DialogController::NextDialogo() {
  if (canvasDialogos && !canvasDialogos->activeSelf()) canvasDialogos->SetActive(true);
  indexDialogo += 1;
  CancelarInvokes();
  // The fields of a step are cleared before the script runs, so nothing of the last line leaks
  // into one that does not set them.
  retratoDerecha = false;
  stringIdDialogo.clear();
  inputDefault.clear();
  // The button is put away at each step and has to be switched on again for the new line.
  ActivarBotonNext(false);

  switch (dialogoActual) {
    case IDDialogo::Olimpo:
      GuionOlimpo();
      break;
    case IDDialogo::SkipIntro:
      GuionSkipIntro();
      break;
    case IDDialogo::TeseoPresentacion:
      GuionTeseoPresentacion();
      break;
    case IDDialogo::SalaLaser:
      GuionSalaLaser();
      break;
    case IDDialogo::Pseudologo:
      GuionPseudologo();
      break;
    case IDDialogo::Grimorio:
      GuionGrimorio();
      break;
    case IDDialogo::Revivir:
      GuionRevivir();
      break;
    default:
      // With no conversation running this just closes up; the key stays empty, so the Cerrar cue
      // follows.
      FinalizarCualquierDialogo();
      break;
  }

  const std::string nuevo =
      stringIdDialogo.empty() ? std::string() : stringIdDialogo + "_" + (retratoDerecha ? "True" : "False");
  // ElegirCue needs the old value, while RellenarPanel, reached from ReproducirCue, reads the new
  // one. The assignment has to stay between the two calls.
  const Cue cue = ElegirCue(ultimoParlante, nuevo);
  ultimoParlante = nuevo;
  ReproducirCue(cue);
}

void DialogController::Update() {
  const eng::Input* in = engine().services.input;
  // K is the testers' key for the revive line on a keyboard; never while a name is being
  // typed, nor over the intro's conversations, which it would cut off for good.
  const bool intro = dialogoActual == IDDialogo::Olimpo || dialogoActual == IDDialogo::SkipIntro;
  if (in && in->GetKeyDown(eng::Key::K) && !intro && !(inputField && inputField->isFocused()))
    EmpezarDialogo(IDDialogo::Revivir);
  // The revive key is handled above this test because it must also work when no conversation is
  // running.
  if (dialogoActual == IDDialogo::None || !inputManager) return;
  bool avanzar = inputManager->GetInputDown() == 1;
  if (!avanzar) avanzar = inputManager->GetInputDown() == 4;
  if (!avanzar) return;
  const bool clicable = botonSiguiente && botonSiguiente->interactable;
  const bool imagen = imgBotonSiguiente && imgBotonSiguiente->enabled();
  // Keys advance plain chat lines only. A name or a yes/no question waits for its own buttons, so
  // a key press cannot skip the answer.
  if (clicable && imagen && tipoDial == TipoDialogo::Chat) NextDialogo();
}

// ---- The panel's widgets -----------------------------------------------------------------

void DialogController::BotonNextDialogo() {
  // Kept before advancing, because the next line may contain [input], which TextoDeLinea fills
  // from this value.
  if (tipoDial == TipoDialogo::Input && inputField) ultimoInputIntroducido = TextoUtf8::Recortar(inputField->text());
  NextDialogo();
}

void DialogController::BotonSi() {
  // The flag is cleared by the first answer and set again when RellenarPanel shows a question, so
  // a second click during the animation does nothing.
  if (!botonesSiNoDisponibles) return;
  botonesSiNoDisponibles = false;
  NextDialogo();
}

void DialogController::BotonNo() {
  if (!botonesSiNoDisponibles) return;
  botonesSiNoDisponibles = false;
  if (indexDialogo >= 0) {
    // Two back and one forward is the step before the question: from 7 the index goes to 5 and
    // NextDialogo makes it 6.
    indexDialogo -= 2;
    NextDialogo();
  }
}

void DialogController::CheckearInput() {
  if (!inputField || !botonSiguiente) return;
  const size_t n = Caracteres(inputField->text());
  // A name needs at least three characters, counted before trimming. At exactly two the button is
  // also animated away; below that only `interactable` is updated.
  botonSiguiente->interactable = n > 2;
  if (n > 2)
    ActivarBotonNext(true);
  else if (n == 2)
    ActivarBotonNext(false);
}

void DialogController::PreviousDialogo() {
  if (indexDialogo < 0) return;
  indexDialogo -= 2;
  NextDialogo();
}

void DialogController::DialogoConcreto(int numDialogo) {
  if (numDialogo < 0) return;
  // One less, because NextDialogo adds it back.
  indexDialogo = numDialogo - 1;
  NextDialogo();
}

// animBotonNextEstaIn remembers whether the button is in view, so repeated calls with the same
// value do not restart its animation. A yes/no step forces it off, since the answer buttons
// advance there.
void DialogController::ActivarBotonNext(bool activar) {
  if (tipoDial == TipoDialogo::SiNo) activar = false;
  if (botonSiguiente) botonSiguiente->interactable = activar;
  if (animBotonSiguiente) {
    if (activar && !animBotonNextEstaIn) animBotonSiguiente->Play("SpawnBotonSiguiente");
    if (!activar && animBotonNextEstaIn) animBotonSiguiente->Play("DeSpawnBotonSiguiente");
  }
  animBotonNextEstaIn = activar;
}

// ---- Ending ---------------------------------------------------------------------------------

void DialogController::FinalizarCualquierDialogo() {
  dialogoActual = IDDialogo::None;
  tipoDial = TipoDialogo::None;
  if (inputManager) inputManager->ActivarControlesPorDialogo(true);
  if (canvasDialogos) canvasDialogos->SetActive(false);
}

// The delay is one of NombresInvokes, so a NextDialogo within that second cancels it.
void DialogController::FinalizarDialogoInGame() { Retrasar("EmpezarSalaTrasDialogo", 1.0); }

void DialogController::EmpezarSalaTrasDialogo() {
  if (tempoManager) tempoManager->pantallaDeJuego = PantallaDeJuego::Juego;
  FinalizarCualquierDialogo();
}

void DialogController::FinalizarDialogoOlimpo() {
  // Extra presses after the last line land here again; the hand-over happens once.
  if (engine().scheduler.IsInvoking(this, "CambiarAModoJugarNormal")) return;
  TempoManager* tm = TempoManager::instance.get();
  // The fade gets the same 3 as the delay below, so both must be changed together.
  if (tm && tm->fadeController) tm->fadeController->FadeIn(3.0f);
  Invoke("CambiarAModoJugarNormal", 3.0, [this] { CambiarAModoJugarNormal(); });
}

void DialogController::CambiarAModoJugarNormal() {
  if (tempoManager) tempoManager->CompletarIntroOlimpo();
  FinalizarCualquierDialogo();
}

// ---- Cues and filling -------------------------------------------------------------------------

DialogController::Cue DialogController::ElegirCue(const std::string& anterior, const std::string& nuevo) {
  // Keys look like "hera3_True". After it, "hera4_True" has the same speaker and side and changes
  // only the text, while "herc1_True" or "hera4_False" changes the portrait. An empty key on
  // either side means the panel closes or opens.
  if (nuevo.empty()) return Cue::Cerrar;
  if (anterior.empty()) return Cue::Abrir;
  const size_t a = anterior.find('_'), b = nuevo.find('_');
  const std::string ladoA = a == std::string::npos ? std::string() : anterior.substr(a + 1);
  const std::string ladoB = b == std::string::npos ? std::string() : nuevo.substr(b + 1);
  if (anterior.substr(0, 4) == nuevo.substr(0, 4) && ladoA == ladoB) return Cue::CambiarTexto;
  return Cue::CambiarRetrato;
}

// A change comes in two halves: the old content is animated out, and one second later the matching
// Poner cue fills the panel and brings the new content in. Filling at once would swap the words
// while they are still in view. Both delays are cancelled by NextDialogo, so a quick advance never
// shows the skipped line.
void DialogController::ReproducirCue(Cue cue) {
  auto disparar = [this](const char* trigger) {
    if (animPanel) animPanel->SetTrigger(trigger);
  };
  switch (cue) {
    case Cue::Abrir:
      // When a text is missing the cue stops here, with neither animation nor voice.
      if (!RellenarPanel()) return;
      disparar("AbrirPanel");
      ProgramarSonido();
      break;
    case Cue::Cerrar:
      disparar("CerrarPanel");
      break;
    case Cue::CambiarRetrato:
      disparar("QuitarRetrato");
      Invoke("ReponerAnimRetrato", 1.0, [this] { ReproducirCue(Cue::PonerRetrato); });
      break;
    case Cue::CambiarTexto:
      disparar("QuitarTexto");
      Invoke("ReponerAnimTexto", 1.0, [this] { ReproducirCue(Cue::PonerTexto); });
      break;
    case Cue::PonerRetrato:
      if (!RellenarPanel()) return;
      disparar("PonerRetrato");
      ProgramarSonido();
      break;
    case Cue::PonerTexto:
      // No voice is scheduled here: the same speaker goes on from the line before.
      if (!RellenarPanel()) return;
      disparar("PonerTexto");
      break;
  }
}

// Fills the panel from ultimoParlante and tipoDial. False means that the speaker's name or the
// line has no text; the side and portrait may have changed already by then.
bool DialogController::RellenarPanel() {
  // Too short to hold a speaker prefix, so there is nothing to fill and the cue goes ahead.
  if (ultimoParlante.size() < 4) return true;
  const float lado =
      ultimoParlante.size() >= 3 && ultimoParlante.compare(ultimoParlante.size() - 3, 3, "rue") == 0 ? 1.0f : -1.0f;
  EscalaX(panelDialogos, lado);
  EscalaX(retratoDialogo, lado);
  EscalaX(nombreDialogo, lado);
  EscalaX(textoDialogo, lado);
  EscalaX(inputField, lado);
  EscalaX(botonesSiNo, lado);

  // Lower case, to match both the speaker table and the language keys.
  const std::string prefijo = TextoUtf8::Minusculas(ultimoParlante.substr(0, 4));
  const int retrato = IndiceRetrato(prefijo);
  if (retratoDialogo && retrato < static_cast<int>(spritesRetrato.size()))
    retratoDialogo->sprite = spritesRetrato[static_cast<size_t>(retrato)];

  const std::string guardado = NombreGuardado();
  std::string nombre;
  // Once a name is saved it replaces the "mino" speaker's label; the others take theirs from the
  // language texts under their prefix.
  if (prefijo == "mino" && !guardado.empty()) {
    nombre = guardado;
  } else {
    auto t = lang ? lang->GetText(prefijo) : std::nullopt;
    if (!t) return false;
    nombre = *t;
  }
  if (nombreDialogo) nombreDialogo->text = nombre;

  // Cuts the side off: "hera16_True" gives "hera16".
  const std::string clave = ultimoParlante.substr(0, ultimoParlante.find('_'));
  std::optional<std::string> texto = TextoDeLinea(clave);
  if (!texto) return false;
  if (!textoDialogo) return true;
  textoDialogo->text = *texto;

  // Each kind of step sets all the widgets it shares with the others, so none stays visible from
  // the previous step.
  switch (tipoDial) {
    case TipoDialogo::SiNo:
      textoDialogo->alignment = eng::TextAlign::TopLeft;
      textoDialogo->gameObject().SetActive(true);
      if (inputField) inputField->gameObject().SetActive(false);
      if (botonesSiNo) botonesSiNo->SetActive(true);
      // Only here do the answers become active, once the question is actually filled in.
      botonesSiNoDisponibles = true;
      break;
    case TipoDialogo::Input:
      textoDialogo->alignment = eng::TextAlign::TopLeft;
      textoDialogo->gameObject().SetActive(true);
      if (inputField) {
        inputField->gameObject().SetActive(true);
        if (!inputDefault.empty()) inputField->SetText(inputDefault);
        // The name is typed at once, without a click on the field first.
        inputField->ActivateInputField();
      }
      if (botonesSiNo) botonesSiNo->SetActive(false);
      break;
    case TipoDialogo::Chat:
      textoDialogo->alignment = eng::TextAlign::MiddleLeft;
      textoDialogo->gameObject().SetActive(true);
      if (inputField) inputField->gameObject().SetActive(false);
      if (botonesSiNo) botonesSiNo->SetActive(false);
      break;
    case TipoDialogo::None:
      break;
  }
  return true;
}

std::optional<std::string> DialogController::TextoDeLinea(const std::string& clave) {
  auto leido = lang ? lang->GetText(clave) : std::nullopt;
  // Past this point `lang` is known to be set, so it is used below without a test.
  if (!leido) return std::nullopt;
  std::string texto = *leido;
  if (clave == "hera16") {
    // Read from the field itself, which still holds the typed name.
    const std::string entrada = inputField ? TextoUtf8::Recortar(inputField->text()) : std::string();
    const std::string minus = TextoUtf8::Minusculas(entrada);
    // A player who types the name used in the line gets "Calipo" put in its place.
    if (minus == "asterion") {
      texto = TextoUtf8::ReemplazarTodo(texto, "Asterion", "Calipo");
    } else if (minus.find("mino") != std::string::npos) {
      // A name containing "mino" gets the line "hera17" instead; if that text is missing, the
      // ordinary one stays.
      if (auto otro = lang->GetText("hera17")) texto = TextoUtf8::ReemplazarTodo(*otro, "[y]", NombreConMino(entrada));
    }
  } else if (clave == "grim1") {
    TempoManager* tm = TempoManager::instance.get();
    const CrearInfoNiveles* info = tm && tm->mapa ? tm->mapa->infoSalaActual : nullptr;
    if (info) {
      // Room 3 looks up "Level_3"; a room without such a text leaves [x] empty.
      const std::string claveNivel = "Level_" + std::to_string(info->numHabitacion);
      auto nivel = lang->GetText(claveNivel);
      texto = TextoUtf8::ReemplazarTodo(texto, "[x]", nivel.value_or(""));
    }
  }
  // Before a name is saved, [name] calls him by his kind, never by an empty word.
  std::string nombre = NombreGuardado();
  if (nombre.empty()) nombre = lang->GetText("mino").value_or("");
  texto = TextoUtf8::ReemplazarTodo(texto, "[name]", nombre);
  // Replaced last, so a "[name]" typed by the player stays as typed.
  texto = TextoUtf8::ReemplazarTodo(texto, "[input]", ultimoInputIntroducido);
  return texto;
}

// Sets the syllable off with dashes and drops one left at either end: "Minotauro" gives
// "MINO-tauro", "Domino" gives "do-MINO" and "mino" gives "MINO".
std::string DialogController::NombreConMino(const std::string& entrada) {
  std::string s = TextoUtf8::ReemplazarTodo(TextoUtf8::Minusculas(entrada), "mino", "-MINO-");
  if (!s.empty() && s.front() == '-') s.erase(0, 1);
  if (!s.empty() && s.back() == '-') s.pop_back();
  return s;
}

// ---- Voices --------------------------------------------------------------------------------------

void DialogController::ProgramarSonido() {
  nombreUltimoSonido = stringIdDialogo.substr(0, std::min<size_t>(4, stringIdDialogo.size()));
  // A voice still waiting is dropped, so two are not queued for one line.
  CancelInvoke("SonidoDialogo");
  Invoke("SonidoDialogo", 0.5, [this] { SonidoDialogo(); });
}

void DialogController::SonidoDialogo() {
  if (nombreUltimoSonido.size() < 4 || !audioControl) return;
  const Parlante* p = BuscarParlante(nombreUltimoSonido);
  if (!p) return;
  eng::AudioClipRef clip;
  if (p->voz < 0) {
    const int i = IndiceVozHera(stringIdDialogo);
    // An index past the end of the list leaves the clip empty, and the line is silent.
    if (i < static_cast<int>(sonidosHera.size())) clip = sonidosHera[static_cast<size_t>(i)];
  } else if (p->voz < static_cast<int>(sonidosPersonajes.size())) {
    clip = sonidosPersonajes[static_cast<size_t>(p->voz)];
  }
  if (clip) audioControl->PlaySonido(clip);
}

int DialogController::IndiceRetrato(const std::string& prefijo) {
  const Parlante* p = BuscarParlante(prefijo);
  // An unknown speaker gets portrait 2, the one "mino" uses.
  return p ? p->retrato : 2;
}

int DialogController::IndiceVoz(const std::string& prefijo) {
  const Parlante* p = BuscarParlante(prefijo);
  // -2 means unknown, kept apart from Hera's -1.
  return p ? p->voz : -2;
}

// Picks an entry of sonidosHera by the exact key; lines not named here share entry 0.
int DialogController::IndiceVozHera(const std::string& clave) {
  if (clave == "hera1") return 5;
  if (clave == "hera3" || clave == "hera12" || clave == "hera16") return 4;
  for (const char* c : {"hera4", "hera5", "hera6", "hera7", "hera14"})
    if (clave == c) return 1;
  return 0;
}

// ---- Delayed calls ------------------------------------------------------------------------------

const std::vector<std::string>& DialogController::NombresInvokes() {
  // The names must match those given to Invoke, or the call outlives its step.
  // CambiarAModoJugarNormal is left out, so pressing on during the final fade does not cancel the
  // hand-over.
  static const std::vector<std::string> nombres = {
      "NextDialogo", "InvokeActivarBotonNext", "ReponerAnimRetrato",     "ReponerAnimTexto", "SonidoDialogo",
      "TirarToro",   "LevantarseToro",         "EmpezarSalaTrasDialogo",
  };
  return nombres;
}

void DialogController::CancelarInvokes() {
  for (const std::string& n : NombresInvokes()) CancelInvoke(n);
}

// Turns a name into its call. An unknown name schedules nothing, and a new one belongs in
// NombresInvokes as well if NextDialogo is to cancel it.
void DialogController::Retrasar(const std::string& nombre, double segundos) {
  std::function<void()> fn;
  if (nombre == "NextDialogo")
    fn = [this] { NextDialogo(); };
  else if (nombre == "InvokeActivarBotonNext")
    fn = [this] { InvokeActivarBotonNext(); };
  else if (nombre == "TirarToro")
    fn = [this] { TirarToro(); };
  else if (nombre == "LevantarseToro")
    fn = [this] { LevantarseToro(); };
  else if (nombre == "EmpezarSalaTrasDialogo")
    fn = [this] { EmpezarSalaTrasDialogo(); };
  if (fn) Invoke(nombre, segundos, std::move(fn));
}

void DialogController::TirarToro() {
  if (introManager) introManager->CaerDeLaJaula();
}

void DialogController::LevantarseToro() {
  if (introManager) introManager->LevantarseToro();
}

// Empty also without a save manager, so callers treat that case as no name given yet.
std::string DialogController::NombreGuardado() { return saveManager ? saveManager->GetName() : std::string(); }

void DialogController::GuardarNombre() {
  // Three spaces pass the length check but trim to nothing: such a name is saved as
  // the speaker name the panel shows for him anyway.
  std::string nombre = ultimoInputIntroducido;
  if (nombre.empty() && lang) nombre = lang->GetText("mino").value_or("");
  // If the language text is missing too, nothing is saved rather than an empty name.
  if (saveManager && !nombre.empty()) saveManager->SetName(nombre);
}

}  // namespace game
