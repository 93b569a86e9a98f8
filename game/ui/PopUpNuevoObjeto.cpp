/*
 * Runs the item announcement as a cycle of calls and timers. MostrarObjeto(true) fills the picture
 * and texts, opens the panel and schedules PanelListoParaCerrarse. Once that sets its flag, Update
 * polls for input and calls MostrarObjeto(false), which starts the closing animation and schedules
 * DespausarJuego to return the screen state to play. panelAbierto stays true until that last step,
 * so a second announcement cannot start during the closing delay. Start takes the audio and input
 * managers from TempoManager.
 */
#include "game/ui/PopUpNuevoObjeto.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/TempoManager.h"
#include "game/player/InputManager.h"
#include "game/rhythm/AudioControl.h"
#include "game/story/LanguageManager.h"

namespace game {

void PopUpNuevoObjeto::Awake() { TempoManager::Registrar(&TempoManager::popUpNuevoObjeto, this); }

void PopUpNuevoObjeto::Start() {
  if (TempoManager* tm = TempoManager::instance.get()) {
    audioControl = tm->audioControl;
    inputManager = tm->inputManager;
  }
  if (!anim) anim = gameObject().GetComponent<eng::Animator>();
  if (!panel && gameObject().childCount() > 0) panel = gameObject().GetChild(0);
  // Hidden without the item sound: only opening the panel plays it.
  if (anim) anim->SetEnabled(false);
  if (panel) panel->SetActive(false);
}

void PopUpNuevoObjeto::ActivarPanel(bool activamos) {
  if (anim) anim->SetEnabled(activamos);
  if (panel) panel->SetActive(activamos);
  if (activamos && audioControl) audioControl->SonidoNuevoObjeto();
}

// The result points into scriptablesObjetos, so it holds only until that vector is changed.
const CrearObjetos* PopUpNuevoObjeto::BuscarObjeto(ListaObjetosObtenibles objeto) const {
  for (const auto& o : scriptablesObjetos)
    if (o.tipoObjeto == objeto) return &o;
  return scriptablesObjetos.empty() ? nullptr : &scriptablesObjetos.front();
}

std::vector<std::string> PopUpNuevoObjeto::Partir(const std::string& texto) {
  std::vector<std::string> piezas;
  size_t desde = 0;
  // For "Hilo///Un ovillo" the separator is found at 4, "Hilo" is stored, and the search resumes
  // at 7, where the rest becomes the last piece. Text without a separator gives one piece, padded
  // to two below so that MostrarObjeto can index both.
  while (true) {
    const size_t en = texto.find("///", desde);
    piezas.push_back(texto.substr(desde, en == std::string::npos ? std::string::npos : en - desde));
    if (en == std::string::npos) break;
    desde = en + 3;
  }
  while (piezas.size() < 2) piezas.emplace_back();
  return piezas;
}

void PopUpNuevoObjeto::MostrarObjeto(bool mostrar, ListaObjetosObtenibles objeto) {
  TempoManager* tm = TempoManager::instance.get();
  if (!mostrar) {
    // A dismissal before the minimum display time is ignored. Clearing the flag below also stops
    // Update from dismissing the same panel twice.
    if (!panelDisponibleParaCerrar) return;
    if (anim) anim->SetBool("MostrarPanel", false);
    panelDisponibleParaCerrar = false;
    CancelInvoke("DespausarJuego");
    Invoke("DespausarJuego", tiempoDespausarElJuego, [this] { DespausarJuego(); });
    return;
  }
  // A request that arrives while a panel is open or still closing is dropped, not queued.
  if (objeto == ListaObjetosObtenibles::Nulo || panelAbierto) return;
  if (tm) tm->pantallaDeJuego = PantallaDeJuego::PopUpObjeto;
  if (audioControl) audioControl->ReanudarBeat();

  objetoActual = objeto;
  const CrearObjetos* item = BuscarObjeto(objeto);
  // With an empty catalogue there is no entry: the images and labels keep their previous content
  // and the panel still opens.
  if (item) {
    if (rndObjeto) rndObjeto->sprite = item->spriteObjeto;
    if (rndSombraObjeto) rndSombraObjeto->sprite = item->spriteObjeto;
    LanguageManager* lang = tm ? tm->languageManager.get() : nullptr;
    const auto piezas = Partir(lang ? lang->GetText(item->idTextoObjeto).value_or("") : "");
    if (cabeceraObjeto) cabeceraObjeto->text = piezas[0];
    if (descripcionObjeto) descripcionObjeto->text = piezas[1];
  }
  panelAbierto = true;
  if (anim) anim->SetBool("MostrarPanel", true);
  ActivarPanel(true);
  CancelInvoke("PanelListoParaCerrarse");
  Invoke("PanelListoParaCerrarse", tiempoForzadoConPanelAbierto, [this] { PanelListoParaCerrarse(); });
}

void PopUpNuevoObjeto::Update() {
  if (!panelDisponibleParaCerrar) return;
  const eng::Input* in = engine().services.input;
  // A tap or click, any key (Enter too) or any pad button that feeds one.
  const bool toque = in && (in->GetMouseButtonDown(0) || in->anyKeyDown());
  // The input manager reports -1 when nothing was pressed.
  if (toque || (inputManager && inputManager->GetInputDown() != -1)) MostrarObjeto(false, ListaObjetosObtenibles::Nulo);
}

void PopUpNuevoObjeto::DespausarJuego() {
  panelAbierto = false;
  objetoActual = ListaObjetosObtenibles::Nulo;
  if (TempoManager* tm = TempoManager::instance.get()) tm->pantallaDeJuego = PantallaDeJuego::Juego;
  if (audioControl) audioControl->PausarBeat();
}

}  // namespace game
