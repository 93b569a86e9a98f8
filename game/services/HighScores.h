#pragma once
// The online leaderboard's client, one for the whole process (it survives reloads): it
// posts a new personal record with a little play statistics and downloads the top list
// for the leaderboard panel, throttled to one list request per 30 s, on the engine's
// HTTP client so no frame waits on the network. Without settings it is off. The private
// code appears in the post's address and nowhere else (no log, error text or dump).
// How it works in detail: docs/services.md.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/net/HttpClient.h"
#include "game/services/Highscore.h"

namespace game {

class DisplayHighscores;

class HighScores : public eng::Behaviour {
 public:
  static constexpr float kSegundosAntiAbuso = 30;

  // Settings of the game's account on the service (set by the scene builder).
  std::string webURL;
  std::string privateCode;
  std::string publicCode;
  // Limits of each request; the list's answer is small, anything far larger is refused.
  eng::HttpRequestOptions limites{5000, 8000, 256 * 1024};

  std::vector<Highscore> highscoresList;  // rows of the last successful download
  eng::Ref<DisplayHighscores> highscoresDisplay;
  float timerAntiAbusoDeRefresh = 0;  // seconds before another download may be asked for
  bool highscoresDescargadas = false;
  int peticionesEnviadas = 0;   // requests sent in this process (posts and lists)
  int subidasCompletadas = 0;   // posts the service accepted
  std::string ultimoResultado;  // what the last answer did, for the state dump

  bool activo() const { return !webURL.empty() && !privateCode.empty() && !publicCode.empty(); }

  // The first one registers and survives reloads; a later copy destroys itself.
  void Awake() override;
  void Start() override;
  // Lowers the throttle by the frame's game time.
  void Update() override;

  // Posts `score` to the leaderboard. Called by SaveManager::SetRecord right after a
  // new personal record has been stored; a score of 0 or less posts nothing, nor does a
  // flagged run or a player without a saved name.
  virtual void AddNewHighscore(int score);
  // Brings the list to the display: the kept rows inside the throttle, else a download.
  void DownloadHighscores();

  // Parses a list's answer into `rows`. A line whose second field is missing or not a
  // decimal number ends the parse there: false, `rows` keeps the rows before it and
  // `error` says which line.
  static bool FormatHightscores(std::string_view body, std::vector<Highscore>* rows, std::string* error);
  // "TotMinJugados" + minutes + "-MaxSesion" + minutes.
  static std::string Estadisticas(int tiempoJugado, int maxTiempoSesion);

 private:
  eng::Sequence Subir(std::string url, std::string resumen);
  eng::Sequence Descargar(std::string url);
  // `texto` with every copy of the private code replaced, for anything that is shown.
  std::string SinSecreto(std::string texto) const;
  bool registrado_ = false;
};

}  // namespace game
