/*
 * Sends scores to the leaderboard service and fetches its list, with each request running as a
 * sequence that waits across frames. AddNewHighscore builds the address and Subir sends it; a
 * successful post clears the throttle and asks for a fresh list. DownloadHighscores answers from
 * the kept rows, repeats the failure, or starts Descargar, which parses the body with
 * FormatHightscores and passes the rows to the panel. This object outlives scenes, so an empty
 * panel reference is looked up again before use.
 */
#include "game/services/HighScores.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "game/core/TempoManager.h"
#include "game/services/DisplayHighscores.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/SaveManager.h"

namespace game {

namespace {

// The run flag of the thread: a run whose count was tampered with never posts.
bool RunMarcada() {
  // A missing registry or thread counts as an unflagged run.
  TempoManager* registro = TempoManager::instance.get();
  HiloGenerator* hilo = registro ? registro->hiloGenerator.get() : nullptr;
  return hilo && hilo->haHackeado;
}

}  // namespace

void HighScores::Awake() {
  TempoManager* registro = TempoManager::instance.get();
  // Only a different registered object makes this one a copy; it leaves before registering or
  // being kept across reloads.
  if (registro && registro->highscoreManager && registro->highscoreManager.get() != this) {
    // The process already has its client (this copy came with a reload).
    engine().Destroy(&gameObject());
    return;
  }
  registrado_ = TempoManager::Registrar(&TempoManager::highscoreManager, this);
  gameObject().DontDestroyOnLoad();
  if (!activo()) eng::Log::Info("Leaderboard off: no leaderboard settings, no score is posted or downloaded.");
}

void HighScores::Start() {
  if (TempoManager* registro = TempoManager::instance.get()) highscoresDisplay = registro->displayHighscores;
}

void HighScores::Update() {
  if (timerAntiAbusoDeRefresh > 0) {
    timerAntiAbusoDeRefresh -= engine().time.deltaTime;
    if (timerAntiAbusoDeRefresh < 0) timerAntiAbusoDeRefresh = 0;
  }
}

std::string HighScores::Estadisticas(int tiempoJugado, int maxTiempoSesion) {
  return "TotMinJugados" + std::to_string(tiempoJugado) + "-MaxSesion" + std::to_string(maxTiempoSesion);
}

void HighScores::AddNewHighscore(int score) {
  if (score <= 0) return;
  if (RunMarcada()) return;
  TempoManager* registro = TempoManager::instance.get();
  SaveManager* save = registro ? registro->saveManager.get() : nullptr;
  if (!save) return;
  const std::string nombre = save->GetName();
  if (nombre.empty()) return;
  if (!activo()) return;
  const std::string stats = Estadisticas(save->GetTiempoJugado(), save->GetMaxTiempoSesion());
  const std::string fecha = save->GetFechaInicio();
  // Name and date are escaped because a slash in them would shift the fields of the address. With
  // 45 minutes played and a longest session of 20, it ends in "/TotMinJugados45-MaxSesion20".
  const std::string tail = std::to_string(score) + "/" + eng::HttpClient::EscapeUrl(fecha) + "/" + stats;
  std::string url = webURL + privateCode + "/add/" + eng::HttpClient::EscapeUrl(nombre) + "/" + tail;
  // The log gets this summary instead of the address, which contains the private code.
  std::string resumen = nombre + " / " + std::to_string(score) + "/" + fecha + "/" + stats;
  StartSequence(Subir(std::move(url), std::move(resumen)), eng::SequenceClock::Unscaled);
}

void HighScores::DownloadHighscores() {
  TempoManager* registro = TempoManager::instance.get();
  if (!highscoresDisplay && registro) highscoresDisplay = registro->displayHighscores;
  DisplayHighscores* display = highscoresDisplay.get();
  if (!activo()) {
    ultimoResultado = "sin ajustes";
    if (display) display->CannotConnect();
    return;
  }
  if (timerAntiAbusoDeRefresh > 0) {
    // Inside the throttle: the kept rows, or, while none has ever come, whatever the
    // last request left on the panel (its failure text once it failed).
    if (highscoresDescargadas) {
      if (display) display->OnHighscoresDownloaded(highscoresList);
    } else if (ultimoResultado == "descarga fallida" && display) {
      display->CannotConnect();
    }
    return;
  }
  // Counted from the request, not the answer, so a failed download also uses up the 30 seconds.
  timerAntiAbusoDeRefresh = kSegundosAntiAbuso;
  StartSequence(Descargar(webURL + publicCode + "/pipe/"), eng::SequenceClock::Unscaled);
}

std::string HighScores::SinSecreto(std::string texto) const {
  // An empty code would match at every position and the loop would never end.
  if (privateCode.empty()) return texto;
  for (size_t at = texto.find(privateCode); at != std::string::npos; at = texto.find(privateCode, at))
    texto.replace(at, privateCode.size(), "***");
  return texto;
}

eng::Sequence HighScores::Subir(std::string url, std::string resumen) {
  eng::HttpClient* http = engine().services.http;
  if (!http) {
    eng::Log::Warning("Error de subida: no network client");
    co_return;
  }
  ++peticionesEnviadas;
  eng::HttpRequest req = eng::HttpRequest::Start(*http, url, limites);
  // The condition refers to req, which lives in the sequence's own frame and so stays valid
  // between frames. A request already done skips the wait.
  if (!req.done()) co_await eng::WaitUntil{[&req] { return req.done(); }};
  const eng::HttpResponse& r = req.response();
  if (!r.ok()) {
    ultimoResultado = "subida fallida";
    eng::Log::Warning("Error de subida" + SinSecreto(r.error));
    co_return;
  }
  ++subidasCompletadas;
  ultimoResultado = "subida completada";
  eng::Log::Info("Subida completada: " + resumen);
  // With the throttle cleared, the next call downloads instead of showing kept rows that lack the
  // new score, and sets it to 30 again.
  timerAntiAbusoDeRefresh = 0;
  DownloadHighscores();
}

eng::Sequence HighScores::Descargar(std::string url) {
  eng::HttpClient* http = engine().services.http;
  if (!http) {
    eng::Log::Warning("Error: no network client");
    co_return;
  }
  ++peticionesEnviadas;
  eng::HttpRequest req = eng::HttpRequest::Start(*http, url, limites);
  if (!req.done()) co_await eng::WaitUntil{[&req] { return req.done(); }};
  const eng::HttpResponse& r = req.response();
  // The panel may have come with a reload while the request was out.
  if (!highscoresDisplay)
    if (TempoManager* registro = TempoManager::instance.get()) highscoresDisplay = registro->displayHighscores;
  DisplayHighscores* display = highscoresDisplay.get();
  if (!r.ok()) {
    ultimoResultado = "descarga fallida";
    eng::Log::Warning("Error: " + SinSecreto(r.error));
    // Rows of an earlier download stay in highscoresList, so a refresh inside the throttle brings
    // them back over the failure text.
    if (display) display->CannotConnect();
    co_return;
  }
  eng::Log::Info("SCORES DESCARGADAS");
  highscoresDescargadas = true;
  std::vector<Highscore> filas;
  std::string error;
  const bool entera = FormatHightscores(r.body, &filas, &error);
  highscoresList = std::move(filas);
  if (!entera) {
    ultimoResultado = "lista rota";
    eng::Log::Error("Leaderboard list: " + error);
    co_return;
  }
  ultimoResultado = "lista descargada";
  if (display) display->OnHighscoresDownloaded(highscoresList);
}

bool HighScores::FormatHightscores(std::string_view body, std::vector<Highscore>* rows, std::string* error) {
  std::vector<std::string_view> lineas;
  for (size_t pos = 0; pos <= body.size();) {
    size_t end = body.find('\n', pos);
    if (end == std::string_view::npos) end = body.size();
    std::string_view linea = body.substr(pos, end - pos);
    // Lines may end in CR LF; a carriage return left on would make a score in the last field fail
    // as a number.
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    if (!linea.empty()) lineas.push_back(linea);
    pos = end + 1;
  }
  // One row per non-blank line is made first. If parsing stops at row 3 of 5, rows 3 to 5 stay
  // nameless with score 0, and the panel hides them.
  rows->assign(lineas.size(), Highscore{});
  for (size_t i = 0; i < lineas.size(); ++i) {
    std::string_view linea = lineas[i];
    size_t bar = linea.find('|');
    // The line ana|120|45 gives the name ana and the score 120; what follows the second bar is
    // ignored.
    std::string_view nombre = linea.substr(0, bar);
    std::string_view puntos;
    if (bar != std::string_view::npos) {
      puntos = linea.substr(bar + 1);
      puntos = puntos.substr(0, puntos.find('|'));
    }
    int valor = 0;
    auto [end, ec] = std::from_chars(puntos.data(), puntos.data() + puntos.size(), valor);
    // from_chars stops at the first character it cannot use, so 12x leaves end short of the
    // field's end and fails; a number too large for int fails through ec.
    if (bar == std::string_view::npos || puntos.empty() || ec != std::errc() || end != puntos.data() + puntos.size()) {
      if (error) *error = "row " + std::to_string(i + 1) + " has no score in decimal; the rows after it are dropped";
      return false;
    }
    (*rows)[i].username = std::string(nombre);
    (*rows)[i].score = valor;
  }
  return true;
}

}  // namespace game
