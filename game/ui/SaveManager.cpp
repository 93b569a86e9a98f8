/*
 * Keeps the game's persistent values behind getters and setters that share one key-value store and
 * a set of in-memory copies. A getter loads its copy through LeerInt or LeerString when the copy
 * still holds its "not loaded" mark, and a setter updates the store through GuardarInt or
 * GuardarString, which flush at once. Several setters call their getter first, because comparing
 * or adding to an unloaded mark would overwrite saved progress. A sequence started in Start adds
 * the play minutes through the same setters.
 */
#include "game/ui/SaveManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/TempoManager.h"
#include "game/services/HighScores.h"
#include "game/story/TextoUtf8.h"

namespace game {

void SaveManager::Awake() { TempoManager::Registrar(&TempoManager::saveManager, this); }

void SaveManager::Start() {
  // A missing key reads as kSinFecha, so the date is written on the first launch and left alone
  // once a real one is stored.
  if (GetFechaInicio() == kSinFecha) SetFechaInicio();
  // Two counters running together would add two minutes for every minute played, so an earlier one
  // is stopped first.
  if (contadorTiempo_ != 0) StopSequence(contadorTiempo_);
  contadorTiempo_ = StartSequence(ContarTiempoJugado());
}

eng::Sequence SaveManager::ContarTiempoJugado() {
  for (;;) {
    // The wait comes before the increment, so a minute is counted only after it has fully passed.
    co_await eng::WaitSeconds{kSegundosPorMinuto};
    IncrementarTiempoJugado(1);
  }
}

// ----- the store

eng::KeyValueStore& SaveManager::Store() {
  // The engine's store is looked up on every call. Without one, reads and writes go to the member
  // store, so values set in this session can still be read back, and the flag keeps the error to
  // one line.
  if (eng::KeyValueStore* store = engine().services.store) return *store;
  if (!avisadoSinAlmacen_) {
    avisadoSinAlmacen_ = true;
    eng::Log::Error("SaveManager: the engine has no key-value store; nothing of this session will be saved.");
  }
  return sinAlmacen_;
}

// A failed save is logged and not reported to the caller; the setters return nothing, and their
// in-memory copies keep the new value.
void SaveManager::Flush(const char* key) {
  if (!Store().Save()) {
    eng::Log::Error(std::string("SaveManager: the saved progress could not be written to disk (last change: \"") + key +
                    "\"); it is kept in memory and written with the next change.");
  }
}

void SaveManager::GuardarInt(const char* key, int value) {
  Store().SetInt(key, value);
  Flush(key);
}

void SaveManager::GuardarString(const char* key, const std::string& value) {
  Store().SetString(key, value);
  Flush(key);
}

// A value of another kind under one of our keys (a damaged or foreign save) reads as
// the default, as the store promises; it is said once, so it never passes silently.
void SaveManager::AvisarTipoAjeno(const char* key, const std::string& leido) {
  if (!avisadosTipo_.insert(key).second) return;
  eng::Log::Warning(std::string("SaveManager: \"") + key + "\" holds a value of another kind; it reads as " + leido +
                    " until the game writes it again.");
}

int SaveManager::LeerInt(const char* key, int porDefecto) {
  eng::KeyValueStore& store = Store();
  const int valor = store.GetInt(key, porDefecto);
  // Getting the default back is ambiguous: the key may hold that very number or a value of another
  // kind. Only an existing key needs the second read below.
  if (valor != porDefecto || !store.HasKey(key)) return valor;
  // The second read uses a different default. With porDefecto 0, otro is 1: a stored 0 reads as 0
  // again, while an unreadable value reads as 1 and is reported. A stored 1 cannot be mistaken
  // here, since it already returned above. INT_MAX steps down because adding 1 would overflow.
  const int otro = porDefecto == INT_MAX ? porDefecto - 1 : porDefecto + 1;
  if (store.GetInt(key, otro) == otro) AvisarTipoAjeno(key, std::to_string(porDefecto));
  return valor;
}

std::string SaveManager::LeerString(const char* key, const std::string& porDefecto) {
  eng::KeyValueStore& store = Store();
  std::string valor = store.GetString(key, porDefecto);
  if (valor != porDefecto || !store.HasKey(key)) return valor;
  // The same double read as in LeerInt, with a longer text as the second default.
  const std::string otro = porDefecto + "?";
  if (store.GetString(key, otro) == otro) AvisarTipoAjeno(key, "\"" + porDefecto + "\"");
  return valor;
}

// ----- getters

std::string SaveManager::GetName() {
  if (nickname.empty()) nickname = LeerString(kNickname, "");
  return nickname;
}

int SaveManager::GetRecord() {
  if (record < 0) record = LeerInt(kRecord, 0);
  return record;
}

int SaveManager::GetVolumen() {
  if (volumen < 0) volumen = LeerInt(kVolumen, 5);
  return volumen;
}

int SaveManager::GetTiempoJugado() {
  if (tiempoJugado < 0) tiempoJugado = LeerInt(kTiempoJugado, 0);
  return tiempoJugado;
}

int SaveManager::GetMaxTiempoSesion() {
  if (maxTiempoSesion < 0) maxTiempoSesion = LeerInt(kMaxTiempoSesion, 0);
  return maxTiempoSesion;
}

std::string SaveManager::GetFechaInicio() {
  if (fechaInicio.empty()) fechaInicio = LeerString(kFechaInicio, kSinFecha);
  return fechaInicio;
}

const std::vector<int>& SaveManager::GetGrimoriosDesbloqueados() {
  // An empty list means "not loaded". Loading always leaves at least -1 in it, so the store is
  // parsed only once.
  if (!grimoriosDesbloqueados.empty()) return grimoriosDesbloqueados;
  const std::string texto = LeerString(kGrimoriosDesbloqueados, "-1_");
  size_t inicio = 0;
  while (inicio <= texto.size()) {
    size_t fin = texto.find('_', inicio);
    if (fin == std::string::npos) fin = texto.size();
    const std::string_view pieza(texto.data() + inicio, fin - inicio);
    // The stored form ends in "_", so "-1_3_7_" yields a last empty piece, which is passed over
    // without a warning.
    if (!pieza.empty()) {
      int numero = 0;
      auto [resto, error] = std::from_chars(pieza.data(), pieza.data() + pieza.size(), numero);
      // The whole piece must be consumed: "3x" parses as 3 but stops at the "x", so it is
      // rejected. A number too large for int fails through the error code.
      if (error == std::errc() && resto == pieza.data() + pieza.size()) {
        grimoriosDesbloqueados.push_back(numero);
      } else {
        eng::Log::Warning("SaveManager: \"GrimoriosDesbloqueados\" holds \"" + std::string(pieza) +
                          "\", which is not a grimoire number; it is skipped.");
      }
    }
    inicio = fin + 1;
  }
  // The game never stores a list without the Olympus intro; a damaged value gets it back
  // so that the level selector keeps its first entry.
  if (std::find(grimoriosDesbloqueados.begin(), grimoriosDesbloqueados.end(), -1) == grimoriosDesbloqueados.end()) {
    eng::Log::Warning("SaveManager: \"GrimoriosDesbloqueados\" (\"" + texto +
                      "\") lacks the Olympus intro (-1); it is put back first.");
    // The repair is made in memory only; the store gets it when the next grimoire is unlocked.
    grimoriosDesbloqueados.insert(grimoriosDesbloqueados.begin(), -1);
  }
  return grimoriosDesbloqueados;
}

int SaveManager::GetUltimoGrimorioUsado() {
  if (ultimoGrimorioUsado < -8) ultimoGrimorioUsado = LeerInt(kUltimoGrimorioUsado, -1);
  return ultimoGrimorioUsado;
}

int SaveManager::GetHiloEnUltimoGrimorioUsado() {
  if (hiloUltimoGrimorioUsado < -8) hiloUltimoGrimorioUsado = LeerInt(kHiloUltimoGrimorioUsado, -1);
  return hiloUltimoGrimorioUsado;
}

int SaveManager::GetUltimoPasilloPisado() {
  // The default is itself below -8, so while no corridor is saved each call reads the store again.
  if (ultimoPasilloPisado < -8) ultimoPasilloPisado = LeerInt(kUltimoPasilloPisado, -9);
  return ultimoPasilloPisado;
}

int SaveManager::GetHiloEnUltimoPasilloUsado() {
  if (hiloUltimoPasilloUsado < -8) hiloUltimoPasilloUsado = LeerInt(kHiloUltimoPasilloUsado, -1);
  return hiloUltimoPasilloUsado;
}

int SaveManager::GetPosCruceta() {
  if (posCruceta < -8) posCruceta = LeerInt(kPosCruceta, -1);
  return posCruceta;
}

bool SaveManager::GetPermiteContinuarEntreSesiones() {
  // Any stored number other than 1 counts as false.
  permiteContinuarEntreSesiones = LeerInt(kPermiteContinuarEntreSesiones, 0) == 1;
  return permiteContinuarEntreSesiones;
}

bool SaveManager::GetBannerActivo() {
  bannerActivo = LeerInt(kBannerActivo, 0) == 1;
  return bannerActivo;
}

std::string SaveManager::GetPackSonidosEnString() {
  return LeerString(kPackSonido, std::string(Nombre(PackSonidos::PackRetro)));
}

// ----- setters

void SaveManager::SetName(const std::string& nombre) {
  // Refusing an empty name also matters to the copy, where empty means "not loaded".
  if (TextoUtf8::Recortar(nombre).empty()) {
    eng::Log::Warning("SaveManager: an empty name is not saved; the player keeps the name they had.");
    return;
  }
  nickname = TextoUtf8::PrimeraMayuscula(nombre);
  GuardarString(kNickname, nickname);
}

void SaveManager::SetRecord(int score) {
  // GetRecord loads the saved record first; against the bare -1 mark, a lower score would replace
  // it. An equal score is neither saved nor posted.
  if (score <= GetRecord()) return;
  record = score;
  GuardarInt(kRecord, record);
  if (TempoManager* registro = TempoManager::instance.get()) {
    if (HighScores* leaderboard = registro->highscoreManager.get()) leaderboard->AddNewHighscore(score);
  }
}

void SaveManager::SetPackSonidos(PackSonidos pack) {
  const std::string_view nombre = Nombre(pack);
  if (nombre.empty()) {
    eng::Log::Warning("SaveManager: sound pack " + std::to_string(static_cast<int>(pack)) +
                      " has no name; the saved pack is left as it was.");
    return;
  }
  GuardarString(kPackSonido, std::string(nombre));
}

void SaveManager::SetVolumen(int volumenNuevo) {
  // The copy follows the store, so a later GetVolumen never reads a stale value.
  if (volumen >= 0) volumen = volumenNuevo;
  GuardarInt(kVolumen, volumenNuevo);
}

void SaveManager::IncrementarTiempoJugado(int /*cantTiempo*/) {
  // Going through the getter matters: adding 1 to the unloaded mark of -1 would save 0 over the
  // real total.
  tiempoJugado = GetTiempoJugado() + 1;
  GuardarInt(kTiempoJugado, tiempoJugado);
  SetMaxTiempoSesion(tiempoJugado);
}

void SaveManager::SetTiempoJugado(int minutosJugados) {
  if (tiempoJugado >= 0) tiempoJugado = minutosJugados;
  GuardarInt(kTiempoJugado, minutosJugados);
}

void SaveManager::SetMaxTiempoSesion(int tiempoSesionActual) {
  if (tiempoSesionActual <= GetMaxTiempoSesion()) return;
  maxTiempoSesion = tiempoSesionActual;
  GuardarInt(kMaxTiempoSesion, maxTiempoSesion);
}

void SaveManager::SetFechaInicio() {
  const eng::Platform* platform = engine().services.platform;
  // Without a platform nothing is written, so the date stays kSinFecha and a later Start tries
  // again.
  if (!platform) {
    eng::Log::Error("SaveManager: no platform service tells today's date; the first start is not recorded.");
    return;
  }
  const eng::LocalDate hoy = platform->Today();
  char texto[32];
  std::snprintf(texto, sizeof texto, "%02d%02d%02d", hoy.year, hoy.month, hoy.day);
  fechaInicio = texto;
  GuardarString(kFechaInicio, fechaInicio);
}

std::string SaveManager::TextoDeGrimorios(const std::vector<int>& grimorios) {
  std::string texto;
  for (int g : grimorios) texto += std::to_string(g) + "_";
  return texto;
}

void SaveManager::SetGrimorioDesbloqueado(int numSala) {
  // Called for its loading effect: without it the new number would join an empty list and the save
  // below would erase the earlier unlocks.
  GetGrimoriosDesbloqueados();
  if (std::find(grimoriosDesbloqueados.begin(), grimoriosDesbloqueados.end(), numSala) != grimoriosDesbloqueados.end())
    return;
  grimoriosDesbloqueados.push_back(numSala);
  // With -1, 3 and 7 unlocked, adding 5 appends it, sorts the list and saves "-1_3_5_7_".
  std::sort(grimoriosDesbloqueados.begin(), grimoriosDesbloqueados.end());
  GuardarString(kGrimoriosDesbloqueados, TextoDeGrimorios(grimoriosDesbloqueados));
}

void SaveManager::SetUltimoGrimorioUsado(int indexSalaGrimorio) {
  // An unchanged value costs no disk write. With nothing saved the getter gives -1, so setting -1
  // stores nothing.
  if (GetUltimoGrimorioUsado() == indexSalaGrimorio) return;
  ultimoGrimorioUsado = indexSalaGrimorio;
  GuardarInt(kUltimoGrimorioUsado, ultimoGrimorioUsado);
}

void SaveManager::SetHiloEnUltimoGrimorioUsado(int cantidadDeHilo) {
  // Negative amounts are dropped and the earlier amount stays, so the getter's default of -1 is
  // not written from here.
  if (cantidadDeHilo < 0) return;
  hiloUltimoGrimorioUsado = cantidadDeHilo;
  GuardarInt(kHiloUltimoGrimorioUsado, cantidadDeHilo);
}

void SaveManager::SetUltimoPasilloPisado(int numPasillo) {
  ultimoPasilloPisado = numPasillo;
  GuardarInt(kUltimoPasilloPisado, numPasillo);
}

void SaveManager::SetHiloEnUltimoPasilloUsado(int cantidadDeHilo) {
  if (cantidadDeHilo < 0) return;
  hiloUltimoPasilloUsado = cantidadDeHilo;
  GuardarInt(kHiloUltimoPasilloUsado, cantidadDeHilo);
}

void SaveManager::SetPermiteContinuarEntreSesiones(bool loPermite) {
  permiteContinuarEntreSesiones = loPermite;
  GuardarInt(kPermiteContinuarEntreSesiones, loPermite ? 1 : 0);
}

void SaveManager::SetBannerActivo(bool activo) {
  bannerActivo = activo;
  GuardarInt(kBannerActivo, activo ? 1 : 0);
}

void SaveManager::SetPosCruceta(int posAPoner) {
  if (GetPosCruceta() == posAPoner) return;
  posCruceta = posAPoner;
  GuardarInt(kPosCruceta, posCruceta);
}

int SaveManager::BuscarGrimorioAnteriorAUnaSala(int numSala) {
  int mejor = -1;
  for (int g : GetGrimoriosDesbloqueados()) {
    // The whole list is scanned, since a list just loaded keeps its stored order. With -1, 3 and 7
    // unlocked, room 5 gives 3, room 7 gives 7 and room 2 gives -1.
    if (g > -1 && g <= numSala && g > mejor) mejor = g;
  }
  return mejor;
}

}  // namespace game
