#pragma once
// The one gateway to everything the game remembers between launches: the player's
// name and record, the settings (volume, sound pack, banner, pad position), the
// progress (unlocked grimoires, the last grimoire and corridor reached and the thread
// held there) and the play statistics sent with leaderboard scores. Only the consent
// flag ("PrivacyPolicy") is kept by the consent panel itself.
//
// Values live in the platform's key-value store (engine.services.store). The manager
// keeps an in-memory copy of most of them, loaded from the store on first use; every
// write is flushed to disk at once. A new SaveManager comes with every scene load, so
// the copies never outlive a restart.
//
// While it runs it also counts play time: every 60 seconds of game time (the clock
// stops while the game is paused) "TiempoJugado" grows by one minute; the part of a
// minute in progress when the scene reloads is lost.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/PackSonidos.h"

namespace game {

class SaveManager : public eng::Behaviour {
 public:
  // The store's keys.
  static constexpr const char* kNickname = "nickname";
  static constexpr const char* kRecord = "record";
  static constexpr const char* kPackSonido = "PackSonido";
  static constexpr const char* kVolumen = "Volumen";
  static constexpr const char* kTiempoJugado = "TiempoJugado";
  static constexpr const char* kMaxTiempoSesion = "MaxTiempoSesion";
  static constexpr const char* kFechaInicio = "FechaInicio";
  static constexpr const char* kGrimoriosDesbloqueados = "GrimoriosDesbloqueados";
  static constexpr const char* kUltimoGrimorioUsado = "UltimoGrimorioUsado";
  static constexpr const char* kHiloUltimoGrimorioUsado = "HiloUltimoGrimorioUsado";
  static constexpr const char* kUltimoPasilloPisado = "UltimoPasilloPisado";
  static constexpr const char* kHiloUltimoPasilloUsado = "HiloUltimoPasilloUsado";
  static constexpr const char* kPermiteContinuarEntreSesiones = "PermiteContinuarEntreSesiones";
  static constexpr const char* kBannerActivo = "BannerActivo";
  static constexpr const char* kPosCruceta = "PosCruceta";
  // Every key above with the kind of value it holds, in the order above: the one list
  // of the saved state for anything that reads it whole (the black-box state dump).
  enum class TipoClave { Entero, Texto };
  struct ClaveGuardada {
    const char* clave;
    TipoClave tipo;
  };
  static constexpr std::array<ClaveGuardada, 15> kClavesGuardadas = {{
      {kNickname, TipoClave::Texto},
      {kRecord, TipoClave::Entero},
      {kPackSonido, TipoClave::Texto},
      {kVolumen, TipoClave::Entero},
      {kTiempoJugado, TipoClave::Entero},
      {kMaxTiempoSesion, TipoClave::Entero},
      {kFechaInicio, TipoClave::Texto},
      {kGrimoriosDesbloqueados, TipoClave::Texto},
      {kUltimoGrimorioUsado, TipoClave::Entero},
      {kHiloUltimoGrimorioUsado, TipoClave::Entero},
      {kUltimoPasilloPisado, TipoClave::Entero},
      {kHiloUltimoPasilloUsado, TipoClave::Entero},
      {kPermiteContinuarEntreSesiones, TipoClave::Entero},
      {kBannerActivo, TipoClave::Entero},
      {kPosCruceta, TipoClave::Entero},
  }};
  // "FechaInicio" before the first start was recorded.
  static constexpr const char* kSinFecha = "000101";
  // Seconds of game time per counted minute of play.
  static constexpr double kSegundosPorMinuto = 60.0;

  // In-memory copies, in this order; each starts "not loaded" (empty, or below the
  // value noted).
  std::string nickname;
  std::vector<int> grimoriosDesbloqueados;
  int ultimoGrimorioUsado = -9;                // not loaded below -8
  int hiloUltimoGrimorioUsado = -9;            // not loaded below -8
  int ultimoPasilloPisado = -9;                // not loaded below -8 (and -9 is also its default)
  int hiloUltimoPasilloUsado = -9;             // not loaded below -8
  int posCruceta = -9;                         // not loaded below -8
  bool permiteContinuarEntreSesiones = false;  // always read from the store
  bool bannerActivo = false;                   // always read from the store
  int record = -1;                             // not loaded below 0
  int volumen = -1;                            // not loaded below 0
  std::string fechaInicio;                     // not loaded while empty
  int tiempoJugado = -1;                       // not loaded below 0
  int maxTiempoSesion = -1;                    // not loaded below 0

  void Awake() override;
  // Records the first start's date when none is saved, and (re)starts the play-time
  // counter.
  void Start() override;

  // Getters: the copy, loaded first when it is not loaded yet.
  std::string GetName();
  int GetRecord();
  int GetVolumen();
  int GetTiempoJugado();
  int GetMaxTiempoSesion();
  std::string GetFechaInicio();
  const std::vector<int>& GetGrimoriosDesbloqueados();
  int GetUltimoGrimorioUsado();
  int GetHiloEnUltimoGrimorioUsado();
  int GetUltimoPasilloPisado();
  int GetHiloEnUltimoPasilloUsado();
  int GetPosCruceta();
  // These two read the store every time.
  bool GetPermiteContinuarEntreSesiones();
  bool GetBannerActivo();
  std::string GetPackSonidosEnString();

  // Setters (each write is flushed at once).
  // The name with its first letter in upper case and the rest in lower case ("xYZ"
  // becomes "Xyz"). An empty name is not saved: the player keeps the one they had.
  void SetName(const std::string& nombre);
  // Only a score above the record is kept; it is then posted to the leaderboard
  // through the registry's highscoreManager (nothing is posted while there is none).
  void SetRecord(int score);
  void SetPackSonidos(PackSonidos pack);
  void SetVolumen(int volumenNuevo);
  // Adds one minute, whatever `cantTiempo` says, and feeds the new total to
  // SetMaxTiempoSesion.
  void IncrementarTiempoJugado(int cantTiempo);
  void SetTiempoJugado(int minutosJugados);
  void SetMaxTiempoSesion(int tiempoSesionActual);
  // Today's local date as year, month and day digits ("20240305").
  void SetFechaInicio();
  // Adds the grimoire to the sorted list unless it is there already.
  void SetGrimorioDesbloqueado(int numSala);
  void SetUltimoGrimorioUsado(int indexSalaGrimorio);
  void SetHiloEnUltimoGrimorioUsado(int cantidadDeHilo);  // ignored below 0
  void SetUltimoPasilloPisado(int numPasillo);
  void SetHiloEnUltimoPasilloUsado(int cantidadDeHilo);  // ignored below 0
  void SetPermiteContinuarEntreSesiones(bool loPermite);
  void SetBannerActivo(bool activo);
  void SetPosCruceta(int posAPoner);

  // The largest unlocked grimoire above -1 and not above `numSala`; -1 when none.
  int BuscarGrimorioAnteriorAUnaSala(int numSala);

  // The text "GrimoriosDesbloqueados" holds for a list: "-1_3_7_".
  static std::string TextoDeGrimorios(const std::vector<int>& grimorios);

 private:
  eng::KeyValueStore& Store();
  int LeerInt(const char* key, int porDefecto);
  std::string LeerString(const char* key, const std::string& porDefecto);
  void AvisarTipoAjeno(const char* key, const std::string& leido);
  void GuardarInt(const char* key, int value);
  void GuardarString(const char* key, const std::string& value);
  void Flush(const char* key);
  eng::Sequence ContarTiempoJugado();

  eng::SequenceId contadorTiempo_ = 0;
  // Only used when the engine has no store: the session then runs without saving.
  eng::MemoryKeyValueStore sinAlmacen_;
  bool avisadoSinAlmacen_ = false;
  std::set<std::string> avisadosTipo_;
};

}  // namespace game
