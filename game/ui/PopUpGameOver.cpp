/*
 * Drives the game over panel: opening it freezes the screen state, fills in the killer's text and
 * portrait, then runs a thread count-up and a wait for a rewarded ad side by side. Both run as
 * sequences whose handles are kept, so a reopening stops the old one before starting anew. The
 * panel cannot be closed until a timer has run, and it will not open again until play has been
 * resumed. Services come from the TempoManager registry in Start, and a missing one is skipped by
 * its null check.
 */
#include "game/ui/PopUpGameOver.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/TempoManager.h"
#include "game/rhythm/AudioControl.h"
#include "game/services/AdsManager.h"
#include "game/story/LanguageManager.h"
#include "game/story/TextoUtf8.h"
#include "game/thread/HiloGenerator.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

constexpr float kEscalaTexto = 0.66f;
constexpr float kEsperaSinHilo = 0.66f;
// The thread taken as still needed when the exit's route is not known yet.
constexpr int kRestanteSinPuerta = 20;

// The killers of the table, by portrait index (1..9).
constexpr const char* kAsesinos[] = {"demonio", "calabaza", "bruja", "vampiro",   "arana",
                                     "teseo",   "pinchos",  "laser", "pseudologo"};

// Triangle wave between 0 and `largo` for a non-negative `t`: with `largo` 0.99, t = 1.5 is past
// the peak and gives 1.98 - 1.5 = 0.48.
float PingPong(float t, float largo) {
  const float m = std::fmod(t, 2 * largo);
  return m <= largo ? m : 2 * largo - m;
}

}  // namespace

// Lower-cased because the same key looks up the translated text and is matched against the
// lower-case portrait table: "Bruja" gives "muerte_bruja".
std::string PopUpGameOver::ClaveMuerte(const std::string& idAsesino) {
  return "muerte_" + TextoUtf8::Minusculas(idAsesino);
}

// "muerte_bruja" gives 3; an unknown killer gives 0, so the sprite array needs an entry 0 as the
// fallback besides the nine portraits.
int PopUpGameOver::IndexRetrato(const std::string& claveMuerte) {
  for (int i = 0; i < 9; ++i)
    if (claveMuerte == std::string("muerte_") + kAsesinos[i]) return i + 1;
  return 0;
}

float PopUpGameOver::FraccionMostrada(float fraccionSala, int hiloRestante) {
  const float tope = 1.0f - 0.005f * static_cast<float>(std::clamp(hiloRestante, 0, 40));
  return std::clamp(fraccionSala, 0.33f, tope);
}

void PopUpGameOver::Awake() { TempoManager::Registrar(&TempoManager::popUpGameOver, this); }

void PopUpGameOver::Start() {
  if (TempoManager* tm = TempoManager::instance.get()) {
    adsManager = tm->adsManager;
    audioControl = tm->audioControl;
    lang = tm->languageManager;
    hilo = tm->hiloGenerator;
  }
  // References already set are kept; only empty ones are searched for, the panel being taken as
  // the first child.
  if (!anim) anim = gameObject().GetComponent<eng::Animator>();
  if (!panel && gameObject().childCount() > 0) panel = gameObject().GetChild(0);
  ActivarPanel(false);
}

void PopUpGameOver::ActivarPanel(bool activamos) {
  if (anim) anim->SetEnabled(activamos);
  if (panel) panel->SetActive(activamos);
}

void PopUpGameOver::AbrirGameOver(bool mostrar, const std::string& idAsesino) {
  TempoManager* tm = TempoManager::instance.get();
  if (!mostrar) {
    // A close request before the minimum display time is dropped, not queued, so the caller has to
    // ask again.
    if (!panelDisponibleParaCerrar) return;
    if (anim) anim->SetBool("MostrarPanel", false);
    panelDisponibleParaCerrar = false;
    return;
  }
  // A second death while the panel is up keeps the first killer's text and portrait. The flag is
  // cleared in DespausarJuego, not by the closing branch above.
  if (panelAbierto) return;
  if (tm) tm->pantallaDeJuego = PantallaDeJuego::GameOver;
  if (audioControl) audioControl->PausarBeat();

  const std::string clave = ClaveMuerte(idAsesino);
  idAsesinoActual = idAsesino;
  mensajeActual = lang ? lang->GetText(clave).value_or("") : "";
  indexRetratoActual = IndexRetrato(clave);
  const eng::Sprite* retrato = spritesAsesinos[static_cast<size_t>(indexRetratoActual)];
  if (rndAsesino) rndAsesino->sprite = retrato;
  if (rndSombraAsesino) rndSombraAsesino->sprite = retrato;
  if (descripcionObjeto) descripcionObjeto->text = mensajeActual;
  // The label shows the room being attempted: with 0 completed it reads 1.
  const int completadas = tm && tm->mapa ? tm->mapa->salasCompletadas : 0;
  if (idSiguienteSala)
    idSiguienteSala->text = (lang ? lang->GetText("Sala").value_or("") : "") + " " + std::to_string(completadas + 1);

  panelAbierto = true;
  if (anim) anim->SetBool("MostrarPanel", true);
  ActivarPanel(true);
  ActivarBotonRevivir();
  if (progreso_) StopSequence(progreso_);
  progreso_ = StartSequence(AnimarProgreso());

  // Cancelling first leaves a single pending timer, so an earlier opening cannot unlock this one
  // too soon.
  CancelInvoke("PanelListoParaCerrarse");
  Invoke("PanelListoParaCerrarse", tiempoForzadoConPanelAbierto, [this] { PanelListoParaCerrarse(); });
}

void PopUpGameOver::ActivarBotonRevivir() {
  TempoManager* tm = TempoManager::instance.get();
  if (tm && tm->mapa && tm->mapa->salaActual == SalaActual::Sala_0) {
    // In Sala_0 no revival is offered; a wait left running would show the button again once an ad
    // arrived.
    if (espera_) StopSequence(espera_);
    espera_ = 0;
    if (botonRevivir) botonRevivir->SetActive(false);
    return;
  }
  ActivarBotonRevivirALaEsperaDeNuevoAnuncio();
}

void PopUpGameOver::ActivarBotonRevivirALaEsperaDeNuevoAnuncio() {
  if (espera_) StopSequence(espera_);
  espera_ = StartSequence(EsperarAnuncio());
}

// Shows the button at once if an ad is ready, otherwise hides it and polls every kEsperaAnuncio
// seconds. It ends at the first ad found; with no ads manager it keeps polling, button hidden,
// until stopped.
eng::Sequence PopUpGameOver::EsperarAnuncio() {
  if (adsManager && adsManager->IsRewardedDisponible()) {
    if (botonRevivir) botonRevivir->SetActive(true);
    co_return;
  }
  if (botonRevivir) botonRevivir->SetActive(false);
  while (true) {
    co_await eng::WaitSeconds{kEsperaAnuncio};
    if (adsManager && adsManager->IsRewardedDisponible()) {
      if (botonRevivir) botonRevivir->SetActive(true);
      co_return;
    }
  }
}

bool PopUpGameOver::BotonRevivirVisible() const { return botonRevivir && botonRevivir->activeInHierarchy(); }

void PopUpGameOver::PulsarBotonRevivir() {
  if (audioControl) audioControl->SonidoClick();
  if (adsManager) adsManager->MostrarRewarded();
}

void PopUpGameOver::DespausarJuego() {
  panelAbierto = false;
  if (TempoManager* tm = TempoManager::instance.get()) tm->pantallaDeJuego = PantallaDeJuego::Juego;
  if (audioControl) audioControl->PausarBeat();
}

eng::Sequence PopUpGameOver::AnimarProgreso() {
  HiloGenerator* h = hilo.get();
  const int total = h ? h->hiloRecorrido : 0;
  TempoManager* tm = TempoManager::instance.get();
  const CrearInfoNiveles* sala = tm && tm->mapa ? tm->mapa->infoSalaActual : nullptr;
  const int necesario = sala ? sala->hiloNecesarioParaCompletarse : 0;
  const float fraccionSala =
      h && necesario > 0 ? static_cast<float>(h->hiloRecorridoEnEstaSala) / static_cast<float>(necesario) : 0.0f;
  // -1 means the door's cost is unknown; 20 is then assumed, which caps the bar at 0.9.
  const int puerta = h ? h->HiloNecesarioParaAbrirPuerta() : -1;
  const int restante = puerta == -1 ? kRestanteSinPuerta : puerta - total;
  const float mostrada = FraccionMostrada(fraccionSala, restante);

  auto escalar = [this](float s) {
    if (metrosRecorridos) metrosRecorridos->gameObject().SetLocalScale({s, s, 1});
  };
  escalar(kEscalaTexto);
  if (!h || !h->hiloActivado) {
    if (metrosRecorridos) metrosRecorridos->text = "0m";
    if (sliderProgresion) sliderProgresion->SetValueWithoutNotify(0);
    co_await eng::WaitSeconds{kEsperaSinHilo};
  } else {
    // Counts up over one second of game time. The loop exits before drawing t = 1, so the exact
    // total and fraction are written after it.
    for (float t = 0; t < 1; t += engine().time.deltaTime) {
      if (metrosRecorridos)
        metrosRecorridos->text = std::to_string(static_cast<int>(t * static_cast<float>(total))) + "m";
      if (sliderProgresion) sliderProgresion->SetValueWithoutNotify(mostrada * t);
      co_await eng::NextFrame{};
    }
    if (metrosRecorridos) metrosRecorridos->text = std::to_string(total) + "m";
    if (sliderProgresion) sliderProgresion->SetValueWithoutNotify(mostrada);
  }
  // The closing pulse lasts about 0.2 seconds: the scale climbs from 0.66 to a peak near 1.65 at t
  // = 0.66, then falls.
  for (float t = 0; t < 1; t += 5 * engine().time.deltaTime) {
    escalar(kEscalaTexto + PingPong(1.5f * t, 0.99f));
    co_await eng::NextFrame{};
  }
  // Fixes the resting scale at 0.66 + 0.48 = 1.14 whatever the frame rate, since the last loop
  // step can land anywhere short of t = 1.
  escalar(kEscalaTexto + PingPong(1.5f, 0.99f));
  co_await eng::NextFrame{};
}

}  // namespace game
