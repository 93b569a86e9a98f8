#include "app/StateDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/ads/LocalAds.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/bosses/IAPseudologo.h"
#include "game/bosses/IATeseo.h"
#include "game/camera/CamEffects.h"
#include "game/core/EnumNombres.h"
#include "game/core/ListaTurno.h"
#include "game/core/PantallaDeJuego.h"
#include "game/core/SalaActual.h"
#include "game/core/TempoManager.h"
#include "game/core/TipoEntidadEnemiga.h"
#include "game/core/TipoSonido.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/enemies/IABala.h"
#include "game/enemies/IADisparador.h"
#include "game/enemies/IAPinchos.h"
#include "game/enemies/SpawnController.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerControl.h"
#include "game/player/SprBotonCruceta.h"
#include "game/rhythm/BarraEnVista.h"
#include "game/services/CargarJuego.h"
#include "game/services/DisplayHighscores.h"
#include "game/services/HighScores.h"
#include "game/services/PoliticaPrivacidad.h"
#include "game/story/ControlJaulaIzada.h"
#include "game/story/DialogController.h"
#include "game/story/IntroManager.h"
#include "game/thread/DisplayBannerSuperior.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/MenuController.h"
#include "game/ui/PopUpGameOver.h"
#include "game/ui/PopUpNuevoObjeto.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace laberinto {

namespace {

using Json = nlohmann::ordered_json;

Json Tile(const eng::Vec3& p) { return Json::array({p.x, p.y}); }

// The name of an enumeration value, or its number when it has no name (a stray value
// shows as what it is instead of vanishing).
template <class E>
Json NameOf(E value) {
  std::string_view n = game::Nombre(value);
  if (n.empty()) return static_cast<int64_t>(value);
  return std::string(n);
}

// Beats from now to the next one `dispara(tempo, turno, estrofa)` says yes to, within a
// stanza (1..16), as the track stands; null when none. `estrofa` counts up on every beat 0
// passed, as a shooter's own count does.
template <class F>
Json ProximoDisparo(game::TempoManager& tm, int estrofaActual, F dispara) {
  int estrofa = estrofaActual;
  for (int k = 1; k <= 16; ++k) {
    const int tempo = (tm.contTempo + k) % 16;
    if (tempo == 0) ++estrofa;
    if (dispara(tempo, game::TurnoEn(tm.tipoTurno, tempo), estrofa)) return k;
  }
  return nullptr;
}

// What a player reads off a danger besides its tile: the way a bullet flies, where a
// shooter's shots start and how many beats until it fires, whether a trap works, where
// Pseudologos steps next.
void Peligro(game::TempoManager& tm, game::EntidadEnemiga* e, Json& j) {
  if (auto* bala = dynamic_cast<game::IABala*>(e))
    j["paso"] = Tile(game::IAProyectil::DireccionDeAvance(bala->gameObject().rotation()));
  if (auto* tirador = dynamic_cast<game::IADisparador*>(e)) {
    Json puntos = Json::array();
    for (const auto& p : tirador->balaSpawnpoint)
      if (p)
        puntos.push_back(
            {{"tile", Tile(p->position())}, {"paso", Tile(game::IAProyectil::DireccionDeAvance(p->rotation()))}});
    j["disparos"] = std::move(puntos);
    j["proximoDisparo"] = !tirador->yaSpawneadoFisicamente
                              ? Json(nullptr)
                              : ProximoDisparo(tm, tirador->estrofaActual, [&](int t, game::TipoSonido s, int e) {
                                  return tirador->DisparaEn(t, s, e);
                                });
  }
  if (auto* teseo = dynamic_cast<game::IATeseo*>(e)) {
    j["proximoDisparo"] = !teseo->yaSpawneadoFisicamente || teseo->saltando
                              ? Json(nullptr)
                              : ProximoDisparo(tm, teseo->estrofaActual, [&](int t, game::TipoSonido s, int e) {
                                  return teseo->LanzaEn(t, s, e);
                                });
    // His spear is aimed when thrown, at the minotaur where he stands then.
    Json lanza = nullptr;
    if (game::PlayerControl* p = tm.player.get()) {
      eng::Vec3 inicio, paso;
      teseo->LanzaHacia(p->pos, &inicio, &paso);
      lanza = {{"tile", Tile(inicio)}, {"paso", Tile(paso)}};
    }
    j["lanza"] = std::move(lanza);
  }
  if (auto* trampa = dynamic_cast<game::IAPinchos*>(e)) j["enFuncionamiento"] = trampa->pinchosEnFuncionamiento;
  if (auto* pseudologo = dynamic_cast<game::IAPseudologo*>(e))
    j["siguientePaso"] = pseudologo->ruta.empty() ? Json(nullptr) : Tile(pseudologo->ruta.front());
}

Json Entities(game::TempoManager& tm) {
  Json out = Json::array();
  const std::pair<const char*, std::vector<eng::Ref<game::EntidadEnemiga>>*> lists[] = {
      {"listaEnemigos", &tm.listaEnemigos},
      {"listaBalas", &tm.listaBalas},
      {"listaBats", &tm.listaBats},
      {"listaTrampas", &tm.listaTrampas},
  };
  for (const auto& [name, list] : lists) {
    for (const auto& ref : *list) {
      game::EntidadEnemiga* e = ref.get();
      if (!e || !e->gameObject().activeInHierarchy()) continue;
      Json j;
      j["lista"] = name;
      j["nombre"] = e->gameObject().name;
      j["kind"] = NameOf(e->tipoEntidadEnemiga);
      j["family"] = NameOf(e->tipoSonido);
      j["id"] = e->idEntidad;
      j["idEnemigo"] = e->idEnemigo;
      // An enemy waiting for its beat stands off the board: no tile yet.
      j["tile"] = e->pos.ExactlyEqual(game::EntidadEnemiga::kFueraDelTablero) ? Json(nullptr) : Tile(e->pos);
      j["activada"] = e->activada;
      j["intocable"] = e->intocable;
      j["salaActual"] = NameOf(e->salaActual);
      if (auto* trampa = dynamic_cast<game::IAPinchos*>(e)) j["pinchosFuera"] = trampa->pinchosFuera;
      if (auto* teseo = dynamic_cast<game::IATeseo*>(e)) {
        j["saltosTeseo"] = teseo->saltosTeseo;
        j["saltando"] = teseo->saltando;
        j["ritmo"] = teseo->enRitmoTeseo2 ? "ritmoTeseo2" : "sala";
      }
      if (auto* pseudologo = dynamic_cast<game::IAPseudologo*>(e))
        j["ruta"] = static_cast<int64_t>(pseudologo->ruta.size());
      Peligro(tm, e, j);
      out.push_back(std::move(j));
    }
  }
  return out;
}

// The floor around the minotaur as he sees it: a square of rows from the top, `.` a
// tile he can step onto, `#` anything else (walls, shut doors and gates, nothing).
Json Tablero(game::Mapa* mapa, game::PlayerControl* player) {
  const game::CrearInfoNiveles* info = mapa ? mapa->infoSalaActual : nullptr;
  if (!info || !player) return nullptr;
  constexpr int kRadio = 10, kLado = 2 * kRadio + 1;
  const int x0 = static_cast<int>(std::lround(player->pos.x)) - kRadio;
  const int y1 = static_cast<int>(std::lround(player->pos.y)) + kRadio;
  std::vector<std::string> filas(kLado, std::string(kLado, '#'));
  auto celda = [&](const eng::Vec3& t) -> char* {
    const float fx = t.x - static_cast<float>(x0), fy = static_cast<float>(y1) - t.y;
    if (fx != std::floor(fx) || fy != std::floor(fy) || fx < 0 || fy < 0 || fx >= kLado || fy >= kLado) return nullptr;
    return &filas[static_cast<size_t>(fy)][static_cast<size_t>(fx)];
  };
  for (const eng::Vec3& t : info->baldosas)
    if (char* c = celda(t); c && mapa->EsPisable(t)) *c = '.';
  Json j;
  j["origen"] = Json::array({x0, y1});
  j["filas"] = filas;
  return j;
}

Json Tiles(const std::vector<eng::Vec3>& tiles) {
  Json out = Json::array();
  for (const eng::Vec3& p : tiles) out.push_back(Tile(p));
  return out;
}

// The thread: its own line (P[0] is where the player holds it, P[1] the next unit), and
// apart from it what the player sees, the front and the root (which starts at the
// sprite's drawn position, between tiles while he glides).
Json Thread(game::HiloGenerator* hilo) {
  if (!hilo) return nullptr;
  Json j;
  j["hiloRecorrido"] = hilo->hiloRecorrido;
  j["hiloActivado"] = hilo->hiloActivado;
  j["linea"] = Tiles(hilo->Linea());
  j["frente"] = Tiles(hilo->Frente());
  j["raiz"] = Tiles(hilo->Raiz());
  j["hiloRecorridoEnEstaSala"] = hilo->hiloRecorridoEnEstaSala;
  j["modoPathFinding"] = hilo->modoPathFinding;
  j["salaYaCompleta"] = hilo->salaYaCompleta;
  j["distanciaFinalPathFinding"] = hilo->distanciaFinalPathFinding;
  j["distEmpezarPathfinding"] = hilo->distEmpezarPathfinding;
  j["haHackeado"] = hilo->haHackeado;
  return j;
}

Json Saved(eng::KeyValueStore* store) {
  Json out = Json::object();
  for (const auto& k : game::SaveManager::kClavesGuardadas) {
    if (!store || !store->HasKey(k.clave)) {
      out[k.clave] = nullptr;
    } else if (k.tipo == game::SaveManager::TipoClave::Entero) {
      out[k.clave] = store->GetInt(k.clave, 0);
    } else {
      out[k.clave] = store->GetString(k.clave, "");
    }
  }
  return out;
}

// The sound service and where the beat clock lies on its clock: the audio frame on
// which the last beat fell due, through the game-clock link. Every beat sound of the
// rune track must start a whole number of beats from it.
Json Sound(eng::Audio* audio, game::TempoManager* tm) {
  if (!audio) return nullptr;
  Json j;
  j["backend"] = audio->backendName();
  j["sampleRate"] = audio->sampleRate();
  j["clockFrames"] = audio->TimeFrames();
  j["firstFrameClockFrames"] = audio->FirstFrameClockFrames();
  if (tm && tm->beatsEjecutados > 0) {
    j["beatFrame"] = std::llround(audio->AudioTimeOf(tm->momentoBeat) * audio->sampleRate());
    // Exactly: the beat period is a float (0.15 s is 7200.000286 frames at 48 kHz), and
    // rounded the grid would drift a frame from the sound every 262 s or so.
    j["beatPeriodFrames"] = static_cast<double>(tm->tiempoEntreBeats) * audio->sampleRate();
  } else {
    j["beatFrame"] = nullptr;
    j["beatPeriodFrames"] = nullptr;
  }
  // What the sound holds: sources made and not destroyed, the mixer's voices sounding or
  // waiting as of its last mix, and the clips kept until the mixer is done with them.
  j["sources"] = audio->SourcesInUse();
  j["voices"] = audio->VoicesInUse();
  j["heldClips"] = audio->HeldClips();
  // The two filters that muffle the whole mix (corridors, rune swap).
  j["filters"] = {
      {"highPass", {{"on", audio->highPassEnabled()}, {"cutoffHz", audio->highPassCutoff()}}},
      {"lowPass", {{"on", audio->lowPassEnabled()}, {"cutoffHz", audio->lowPassCutoff()}}},
  };
  return j;
}

// The leaderboard as the player sees it: the lines shown on the panel, the throttle's
// time left, whether a list came, the requests sent. Never the codes.
Json Highscores(game::TempoManager* tm) {
  game::HighScores* hs = tm ? tm->highscoreManager.get() : nullptr;
  if (!hs) return nullptr;
  Json j;
  j["activo"] = hs->activo();
  Json lineas = Json::array();
  if (game::DisplayHighscores* d = tm->displayHighscores.get())
    for (const std::string& l : d->LineasMostradas()) lineas.push_back(l);
  j["lineas"] = std::move(lineas);
  j["timerAntiAbusoDeRefresh"] = hs->timerAntiAbusoDeRefresh;
  j["highscoresDescargadas"] = hs->highscoresDescargadas;
  j["filas"] = hs->highscoresList.size();
  j["peticionesEnviadas"] = hs->peticionesEnviadas;
  j["subidasCompletadas"] = hs->subidasCompletadas;
  j["ultimoResultado"] = hs->ultimoResultado;
  return j;
}

Json Point(const eng::Vec3& p) { return Json::array({p.x, p.y, p.z}); }

// How the camera is fitted and where it looks: enough to check from outside that the
// room and the rhythm bar are in the picture.
Json CameraState(eng::Engine& engine, game::TempoManager* tm) {
  eng::Camera* cam = eng::Camera::main(engine);
  if (!cam) return nullptr;
  Json j;
  eng::Screen s = cam->screen();
  j["window"] = Json::array({s.width, s.height});
  j["orthographicSize"] = cam->orthographicSize;
  j["viewport"] = Json::array({cam->rect.x, cam->rect.y, cam->rect.width, cam->rect.height});
  j["aspect"] = cam->aspect();
  const eng::GameObject* rig = cam->gameObject().parent();
  j["rig"] = rig ? Point(rig->position()) : Json(nullptr);
  j["localOffset"] = Point(cam->gameObject().localPosition());
  eng::Rect r = cam->WorldRect();
  j["visible"] = Json::array({r.x, r.y, r.x + r.width, r.y + r.height});
  game::CamEffects* fx = tm ? tm->camEffects.get() : nullptr;
  j["focus"] = !fx ? Json(nullptr)
                   : Json(fx->camFocus == game::CamEffects::CamFocus::Seguimiento ? "Seguimiento" : "CentradoAMapa");
  return j;
}

Json InputState(eng::Engine& engine, game::TempoManager* tm) {
  game::InputManager* im = tm ? tm->inputManager.get() : nullptr;
  if (!im) return nullptr;
  Json j;
  j["mode"] = im->controlesEnCruceta ? "pad" : "keyboard";
  eng::GameObject* pad = im->cruceta.get();
  j["padShown"] = pad && pad->activeInHierarchy();
  bool centro = im->sprBotonCruceta.size() > 4 && im->sprBotonCruceta[4] &&
                im->sprBotonCruceta[4]->gameObject().activeInHierarchy();
  j["centreButtonShown"] = centro;
  // Where each pad button is drawn, in window pixels from the top left (as a screenshot
  // or a window system's pointer counts them), so a test can press it wherever the
  // player's choice of place and size put the pad.
  Json botones = Json::array();
  const eng::Camera* cam = eng::Camera::main(engine);
  const float altoVentana = cam ? static_cast<float>(cam->screen().height) : 0.0f;
  for (size_t i = 0; i < im->sprBotonCruceta.size(); ++i) {
    game::SprBotonCruceta* b = im->sprBotonCruceta[i].get();
    auto* rt = b ? b->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) continue;
    eng::Vec2 c[4];
    rt->ScreenCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const eng::Vec2& q : c) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    botones.push_back({{"number", static_cast<int>(i)},
                       {"rect", Json::array({x0, altoVentana - y1, x1, altoVentana - y0})},
                       {"shown", b->gameObject().activeInHierarchy()},
                       {"pressed", b->actualmentePulsado}});
  }
  j["buttons"] = std::move(botones);
  return j;
}

// The rhythm bar: shown or not, its centre and the rectangle it covers.
Json BarState(game::Mapa* mapa) {
  eng::GameObject* bar = mapa ? mapa->barraRitmica.get() : nullptr;
  if (!bar) return nullptr;
  Json j;
  j["shown"] = bar->activeInHierarchy();
  eng::Vec3 p = bar->position();
  j["position"] = Point(p);
  if (game::BarraEnVista* v = bar->GetComponent<game::BarraEnVista>())
    j["extent"] = Json::array({p.x - v->medioAncho, p.y - v->medioAlto, p.x + v->medioAncho, p.y + v->medioAlto});
  else
    j["extent"] = nullptr;
  return j;
}

// The menus: the level selector's entries (grimoire numbers, then "continue" when a
// corridor is saved), the selection, where play starts, the options and the open panel.
Json Menu(game::MenuController* m, game::SaveManager* save) {
  if (!m) return nullptr;
  Json j;
  Json entradas = Json::array();
  if (save)
    for (int g : save->GetGrimoriosDesbloqueados()) entradas.push_back(g);
  if (m->pasilloGuardado) entradas.push_back("continue");
  j["entradas"] = std::move(entradas);
  j["indexMenuSeleccionado"] = m->indexMenuSeleccionado;
  j["indexSalaParaSpawneo"] = m->indexSalaParaSpawneo;
  j["textoSalaContinue"] = m->textoSalaContinue;
  j["contVolumen"] = m->contVolumen;
  j["posCruceta"] = m->posCruceta;
  j["bannerActivado"] = m->bannerActivado;
  j["panelAbierto"] = m->PanelAbierto();
  j["botonBackDesdeJuego"] = m->botonBackDirectoDesdeJuego && m->botonBackDirectoDesdeJuego->activeInHierarchy();
  j["botonSkipIntro"] = m->botonSkipIntro && m->botonSkipIntro->activeInHierarchy();
  return j;
}

Json GameOver(game::PopUpGameOver* p) {
  if (!p) return nullptr;
  Json j;
  j["abierto"] = p->panelAbierto;
  j["idAsesino"] = p->idAsesinoActual;
  j["mensaje"] = p->mensajeActual;
  j["retrato"] = p->indexRetratoActual;
  j["metros"] = p->metrosRecorridos ? Json(p->metrosRecorridos->text) : Json(nullptr);
  j["barra"] = p->sliderProgresion ? Json(p->sliderProgresion->value()) : Json(nullptr);
  j["siguienteSala"] = p->idSiguienteSala ? Json(p->idSiguienteSala->text) : Json(nullptr);
  j["botonRevivir"] = p->BotonRevivirVisible();
  return j;
}

Json NuevoObjeto(game::PopUpNuevoObjeto* p) {
  if (!p) return nullptr;
  Json j;
  j["abierto"] = p->panelAbierto;
  j["objeto"] = NameOf(p->objetoActual);
  j["cabecera"] = p->cabeceraObjeto ? Json(p->cabeceraObjeto->text) : Json(nullptr);
  return j;
}

// The consent (the stored flag, the panel shown while it is asked for) and the loading
// screen's bar while the loading scene is up.
Json Consent(eng::Engine& engine) {
  Json j;
  eng::KeyValueStore* store = engine.services.store;
  j["aceptada"] = store && store->GetInt(game::PoliticaPrivacidad::kClave, 0) != 0;
  eng::GameObject* obj = engine.FindRoot("PoliticaPrivacidad");
  game::PoliticaPrivacidad* p = obj ? obj->GetComponent<game::PoliticaPrivacidad>() : nullptr;
  eng::GameObject* panel = p ? p->panelMostrado() : nullptr;
  j["panel"] = panel ? Json(panel->name) : Json(nullptr);
  return j;
}

Json Loading(eng::Engine& engine) {
  Json j;
  j["escena"] = engine.scenes.activeName();
  eng::GameObject* obj = engine.FindRoot("CargarJuego");
  game::CargarJuego* c = obj ? obj->GetComponent<game::CargarJuego>() : nullptr;
  j["barra"] = c ? Json(c->barra()) : Json(nullptr);
  return j;
}

// The dialogue running, its step and the line on the panel.
Json DialogState(game::TempoManager* tm) {
  game::DialogController* dc = tm ? tm->dialogController.get() : nullptr;
  if (!dc) return nullptr;
  Json j;
  j["dialogoActual"] = NameOf(dc->dialogoActual);
  j["indexDialogo"] = dc->indexDialogo;
  j["tipoDial"] = NameOf(dc->tipoDial);
  j["stringIdDialogo"] = dc->stringIdDialogo;
  const bool visible = dc->canvasDialogos && dc->canvasDialogos->activeInHierarchy();
  j["panelVisible"] = visible;
  j["nombre"] = dc->nombreDialogo ? Json(dc->nombreDialogo->text) : Json(nullptr);
  j["texto"] = dc->textoDialogo ? Json(dc->textoDialogo->text) : Json(nullptr);
  j["campo"] = dc->inputField ? Json(dc->inputField->text()) : Json(nullptr);
  j["ultimoInputIntroducido"] = dc->ultimoInputIntroducido;
  // Whether right (or the pad's centre) would take the line on now, and whether its yes
  // and no answer.
  j["siguienteVisible"] = dc->botonSiguiente && dc->botonSiguiente->interactable && dc->imgBotonSiguiente &&
                          dc->imgBotonSiguiente->enabled() && dc->tipoDial == game::TipoDialogo::Chat;
  j["siNo"] = dc->botonesSiNoDisponibles;
  return j;
}

// The Olympus intro: its step, the bridge's shakes left, Hercules's x and the bull's tile.
Json IntroState(game::TempoManager* tm) {
  game::IntroManager* intro = tm ? tm->introManager.get() : nullptr;
  if (!intro) return nullptr;
  Json j;
  j["introScene"] = NameOf(intro->introScene);
  game::ControlJaulaIzada* puente =
      intro->herculesConJaula ? intro->herculesConJaula->GetComponent<game::ControlJaulaIzada>() : nullptr;
  j["buclePuenteRoto"] = puente ? Json(puente->buclePuenteRoto) : Json(nullptr);
  j["columnaSobrePasada"] = puente ? Json(puente->columnaSobrePasada) : Json(nullptr);
  eng::GameObject* hercules =
      intro->herculesConJaula && intro->herculesConJaula->activeSelf() ? intro->herculesConJaula : intro->herculesDrop;
  j["herculesX"] = hercules ? Json(hercules->position().x) : Json(nullptr);
  const bool toro = intro->toroJugable && intro->toroJugable->activeInHierarchy();
  j["toro"] = toro ? Tile(intro->toroJugable->position()) : Json(nullptr);
  return j;
}

// The advertising provider: whether a rewarded advertisement is ready, and (the desktop
// stand-in) whether its panel shows now and the seconds left on it; the banner.
Json AdsState(eng::Engine& engine) {
  eng::Ads* ads = engine.services.ads;
  if (!ads) return nullptr;
  Json j;
  j["proveedor"] = ads->providerName();
  j["iniciado"] = ads->isInitialized();
  j["listo"] = ads->IsRewardedReady();
  auto* local = dynamic_cast<eng::LocalAds*>(ads);
  j["mostrando"] = local && local->rewardedShowing();
  j["segundosRestantes"] = local ? local->secondsLeft() : 0.0f;
  j["banner"] = ads->bannerShown();
  return j;
}

// The panel the keyboard works now, its buttons (by name, in the order the focus walks
// them) and the one with the focus: what Enter would press.
Json Foco(game::MenuController* m) {
  eng::FocusNavigator* nav = m ? m->navegador.get() : nullptr;
  if (!nav) return nullptr;
  Json j;
  eng::GameObject* root = nav->root();
  j["panel"] = root ? Json(root->name) : Json(nullptr);
  Json botones = Json::array();
  for (eng::Button* b : nav->Candidates()) botones.push_back(b->gameObject().name);
  j["botones"] = std::move(botones);
  eng::Button* f = nav->focused();
  j["boton"] = f ? Json(f->gameObject().name) : Json(nullptr);
  return j;
}

// What a long run watches to see that nothing piles up over rooms, deaths and new games:
// the scene's objects and components, each kind's entities (in its registry list, of
// them switched on, and waiting in the spawner's pool), the scheduler's delayed calls
// and running sequences, the trigger volumes, and the log lines kept for the dump beside
// every line logged. The sound's share (sources, voices, held clips) is under "audio".
Json Counts(eng::Engine& engine, game::TempoManager* tm, size_t logKept, uint64_t logTotal) {
  Json j;
  j["objects"] = engine.ObjectCount();
  j["components"] = engine.ComponentCount();
  Json entidades = Json::object();
  if (tm) {
    game::SpawnController* spawner = tm->spawnController.get();
    const std::pair<game::TipoEntidadEnemiga, std::vector<eng::Ref<game::EntidadEnemiga>>*> kinds[] = {
        {game::TipoEntidadEnemiga::Enemigo, &tm->listaEnemigos},
        {game::TipoEntidadEnemiga::Bala, &tm->listaBalas},
        {game::TipoEntidadEnemiga::Bat, &tm->listaBats},
        {game::TipoEntidadEnemiga::Trampa, &tm->listaTrampas},
    };
    for (const auto& [kind, list] : kinds) {
      size_t active = 0;
      for (const auto& ref : *list)
        if (ref && ref->gameObject().activeInHierarchy()) ++active;
      const auto* pool = spawner ? spawner->PoolDe(kind) : nullptr;
      entidades[std::string(game::Nombre(kind))] = {
          {"listed", list->size()}, {"active", active}, {"pooled", pool ? Json(pool->size()) : Json(nullptr)}};
    }
  }
  j["entities"] = std::move(entidades);
  j["delayedCalls"] = engine.scheduler.PendingCalls();
  j["sequences"] = engine.scheduler.RunningSequences();
  j["volumes"] = engine.physics.VolumeCount();
  j["log"] = {{"kept", logKept}, {"total", std::max<uint64_t>(logTotal, logKept)}};
  return j;
}

}  // namespace

Json StateDump::Build(eng::Engine& engine, const RunInfo& run, const std::vector<eng::LogCapture::Line>& log) {
  Json d;
  d["frames"] = engine.time.frameCount;
  d["gameTime"] = engine.time.time;
  d["seed"] = run.seed;
  d["room"] = run.room;
  d["assets"] = engine.services.assets ? Json(engine.services.assets->root()) : Json(nullptr);
  game::TempoManager* tm = game::TempoManager::instance.get();
  d["registry"] = tm != nullptr;
  if (tm) {
    d["pantallaDeJuego"] = NameOf(tm->pantallaDeJuego);
    d["contTempo"] = tm->contTempo;
    d["tempoPausado"] = tm->tempoPausado;
    d["tempoPlayerPausado"] = tm->tempoPlayerPausado;
    d["beatsEjecutados"] = tm->beatsEjecutados;
    Json turno = Json::array();
    if (tm->tipoTurno)
      for (game::TipoSonido t : *tm->tipoTurno) turno.push_back(NameOf(t));
    d["tipoTurno"] = std::move(turno);
    d["vecesSeguidasRevividoPorAnuncio"] = tm->vecesSeguidasRevividoPorAnuncio;
    d["vecesReiniciadaLaApp"] = tm->vecesReiniciadaLaApp;
    d["timeScale"] = engine.time.timeScale;
    d["momentoBeat"] = tm->momentoBeat;
  } else {
    for (const char* k :
         {"pantallaDeJuego", "contTempo", "tempoPausado", "tempoPlayerPausado", "beatsEjecutados", "tipoTurno",
          "vecesSeguidasRevividoPorAnuncio", "vecesReiniciadaLaApp", "timeScale", "momentoBeat"})
      d[k] = nullptr;
  }

  game::PlayerControl* player = tm ? tm->player.get() : nullptr;
  if (player) {
    Json p;
    p["tile"] = Tile(player->pos);
    p["controlActivo"] = player->controlActivo;
    p["contTempo"] = player->contTempo;
    p["idAsesino"] = player->idAsesino.empty() ? Json(nullptr) : Json(player->idAsesino);
    d["player"] = std::move(p);
  } else {
    d["player"] = nullptr;
  }

  game::Mapa* mapa = tm ? tm->mapa.get() : nullptr;
  d["salaActual"] = mapa ? NameOf(mapa->salaActual) : Json(nullptr);
  d["salasCompletadas"] = mapa ? Json(mapa->salasCompletadas) : Json(nullptr);
  d["tablero"] = Tablero(mapa, player);
  d["hilo"] = Thread(tm ? tm->hiloGenerator.get() : nullptr);
  game::DisplayBannerSuperior* banner = tm ? tm->displayBannerSuperior.get() : nullptr;
  d["bannerSuperior"] = banner ? Json(banner->Texto()) : Json(nullptr);
  d["entidades"] = tm ? Entities(*tm) : Json::array();
  d["menu"] = Menu(tm ? tm->menuController.get() : nullptr, tm ? tm->saveManager.get() : nullptr);
  d["popUpGameOver"] = GameOver(tm ? tm->popUpGameOver.get() : nullptr);
  d["popUpNuevoObjeto"] = NuevoObjeto(tm ? tm->popUpNuevoObjeto.get() : nullptr);
  d["guardado"] = Saved(engine.services.store);
  d["audio"] = Sound(engine.services.audio, tm);
  d["highscores"] = Highscores(tm);
  d["camera"] = CameraState(engine, tm);
  d["input"] = InputState(engine, tm);
  d["barraRitmica"] = BarState(mapa);
  d["consent"] = Consent(engine);
  d["carga"] = Loading(engine);
  d["dialogo"] = DialogState(tm);
  d["intro"] = IntroState(tm);
  d["anuncios"] = AdsState(engine);
  d["foco"] = Foco(tm ? tm->menuController.get() : nullptr);
  d["counts"] = Counts(engine, tm, log.size(), run.logTotal);

  Json lines = Json::array();
  for (const auto& l : log) lines.push_back(Json{{"kind", eng::LogKindName(l.kind)}, {"text", l.text}});
  d["log"] = std::move(lines);
  return d;
}

bool StateDump::Write(const Json& dump, const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  std::string text;
  try {
    // Text the game did not write itself (a room or a name in a log line) may hold
    // broken UTF-8; it is replaced rather than failing the dump.
    text = dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  } catch (const std::exception& e) {
    *error = path + ": the state could not be written as JSON: " + e.what();
    return false;
  }
  const std::string temp = path + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) {
      *error = path + ": the state file cannot be created";
      return false;
    }
    f << text;
    f.flush();
    if (!f) {
      *error = path + ": writing the state file failed";
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    *error = path + ": the state file cannot be put in place: " + ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace laberinto
