/*
 * Shows the leaderboard rows that HighScores hands over, or one failure text in their place.
 * Start, Abrir and the refresh button only ask for the list; the answer comes back through
 * OnHighscoresDownloaded or CannotConnect, inside that same call when the client is off or has
 * kept rows within its throttle, otherwise after the request. Both set the first line's layout,
 * since each must undo what the other left.
 */
#include "game/services/DisplayHighscores.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/TempoManager.h"
#include "game/services/HighScores.h"
#include "game/story/LanguageManager.h"

namespace game {

void DisplayHighscores::Awake() { TempoManager::Registrar(&TempoManager::displayHighscores, this); }

void DisplayHighscores::Start() {
  TempoManager* registro = TempoManager::instance.get();
  if (!registro) return;
  highscoreManager = registro->highscoreManager;
  if (HighScores* hs = highscoreManager.get()) hs->DownloadHighscores();
}

void DisplayHighscores::OnHighscoresDownloaded(const std::vector<Highscore>& highscoreList) {
  if (!highscoreText.empty() && highscoreText[0]) {
    highscoreText[0]->wordWrap = false;
    highscoreText[0]->alignment = eng::TextAlign::MiddleLeft;
  }
  // The loop runs over the lines, not the rows: with ten lines and three rows, lines four to ten
  // are hidden, and rows beyond the last line are not shown.
  for (size_t i = 0; i < highscoreText.size(); ++i) {
    eng::Label* linea = highscoreText[i];
    if (!linea) continue;
    // A row without a name counts as no row; a list that broke off in parsing leaves such rows.
    if (i < highscoreList.size() && !highscoreList[i].username.empty()) {
      linea->text = std::to_string(i + 1) + ". " + highscoreList[i].username + " - " +
                    std::to_string(highscoreList[i].score) + "m";
      linea->gameObject().SetActive(true);
    } else {
      linea->gameObject().SetActive(false);
    }
  }
}

void DisplayHighscores::CannotConnect() {
  std::string texto;
  if (TempoManager* registro = TempoManager::instance.get())
    if (LanguageManager* lang = registro->languageManager.get()) texto = lang->GetText("Highscore_Slot").value_or("");
  for (size_t i = 0; i < highscoreText.size(); ++i) {
    if (!highscoreText[i]) continue;
    highscoreText[i]->text = i == 0 ? texto : std::string();
  }
  // The failure must be readable even where an empty list had hidden the first line,
  // and whole: it runs on over the empty lines below.
  if (!highscoreText.empty() && highscoreText[0]) {
    highscoreText[0]->gameObject().SetActive(true);
    highscoreText[0]->wordWrap = true;
    highscoreText[0]->alignment = eng::TextAlign::TopLeft;
  }
}

void DisplayHighscores::ActivamosPuntuacionesPorBoton() {
  // Start may have found no client yet, so the reference is filled in here on demand.
  if (!highscoreManager)
    if (TempoManager* registro = TempoManager::instance.get()) highscoreManager = registro->highscoreManager;
  if (HighScores* hs = highscoreManager.get()) hs->DownloadHighscores();
}

void DisplayHighscores::Abrir() {
  if (panel) panel->SetActive(true);
  ActivamosPuntuacionesPorBoton();
}

void DisplayHighscores::Cerrar() {
  if (panel) panel->SetActive(false);
}

bool DisplayHighscores::abierto() const { return panel && panel->activeInHierarchy(); }

std::vector<std::string> DisplayHighscores::LineasMostradas() const {
  std::vector<std::string> out;
  // Emptied lines may still be active after a failure, so the text is tested as well.
  for (eng::Label* l : highscoreText)
    if (l && l->gameObject().activeSelf() && !l->text.empty()) out.push_back(l->text);
  return out;
}

}  // namespace game
