/*
 * Turns a text sheet into a map from lower-cased key to text in one language, and answers look-ups
 * from that map. Awake picks the language before loading, because CargarHoja keeps a single
 * language column. Rows are cut at "|" and cells at tabs, as views into the sheet, and are copied
 * only when stored. A broken or repeated row ends the load, but the rows stored before it remain
 * usable.
 */
#include "game/story/LanguageManager.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"
#include "game/core/TempoManager.h"
#include "game/story/TextoUtf8.h"

namespace game {
namespace {

// The two escapes are the characters as typed in a cell, backslash included; kNoBreakSpace holds
// the real UTF-8 bytes that replace the first of them.
constexpr std::string_view kNoBreakSpaceEscape = "\\u00A0";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kLineFeedEscape = "\\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Fila {
  std::string_view texto;
  int linea;  // line of the file on which the row's first non-blank character stands
};

// Splits the sheet into rows at "|", dropping empty pieces, and notes for each row the
// line of the file where its content begins (for error lines).
std::vector<Fila> PartirEnFilas(std::string_view hoja) {
  std::vector<Fila> filas;
  int linea = 1;
  size_t inicio = 0;
  // Running one position past the end closes the last row even when no "|" follows it.
  for (size_t i = 0; i <= hoja.size(); ++i) {
    if (i < hoja.size() && hoja[i] != '|') continue;
    std::string_view pieza = hoja.substr(inicio, i - inicio);
    int lineaInicio = linea;
    bool enBlanco = true;
    for (char c : pieza) {
      if (enBlanco && c != '\n' && c != '\r' && c != ' ' && c != '\t') enBlanco = false;
      if (c == '\n') {
        ++linea;
        if (enBlanco) lineaInicio = linea;
      }
    }
    if (!pieza.empty()) filas.push_back({pieza, lineaInicio});
    inicio = i + 1;
  }
  return filas;
}

// Unlike empty rows, empty cells are kept, since a cell's position is what ties it to a header
// column.
std::vector<std::string_view> PartirEnCeldas(std::string_view fila) {
  std::vector<std::string_view> celdas;
  size_t inicio = 0;
  for (size_t i = 0; i <= fila.size(); ++i) {
    if (i == fila.size() || fila[i] == '\t') {
      celdas.push_back(fila.substr(inicio, i - inicio));
      inicio = i + 1;
    }
  }
  return celdas;
}

}  // namespace

const char* LanguageManager::NombreIdioma(Idioma idioma) { return idioma == Idioma::Spanish ? "Spanish" : "English"; }

LanguageManager::Idioma LanguageManager::IdiomaSegunSistema(eng::SystemLanguage sistema) {
  switch (sistema) {
    case eng::SystemLanguage::Basque:
    case eng::SystemLanguage::Catalan:
    case eng::SystemLanguage::Spanish:
      return Idioma::Spanish;
    default:
      return Idioma::English;
  }
}

void LanguageManager::Awake() {
  TempoManager::Registrar(&TempoManager::languageManager, this);
  const eng::Platform* platform = engine().services.platform;
  // Without a platform service the language is Unknown, which falls to English.
  idioma = IdiomaSegunSistema(platform ? platform->systemLanguage() : eng::SystemLanguage::Unknown);
  if (!languageSheetCSV) {
    eng::Log::Error("There is no CSV sheet for languages assigned in the controller inspector.");
    return;
  }
  CargarHoja(*languageSheetCSV);
}

// Trimming comes before the replacements, so a line feed written as an escape at the edge of a
// cell survives.
std::string LanguageManager::TextoDeCelda(std::string_view celda) {
  std::string texto = TextoUtf8::Recortar(celda);
  texto = TextoUtf8::ReemplazarTodo(texto, kNoBreakSpaceEscape, kNoBreakSpace);
  return TextoUtf8::ReemplazarTodo(texto, kLineFeedEscape, "\n");
}

void LanguageManager::CargarHoja(std::string_view hoja) {
  // Left in place, the mark would stick to the first header cell, which would then not equal "ID".
  if (hoja.substr(0, kByteOrderMark.size()) == kByteOrderMark) hoja.remove_prefix(kByteOrderMark.size());
  const std::string origen = nombreHoja.empty() ? std::string("language sheet") : nombreHoja;
  std::vector<Fila> filas = PartirEnFilas(hoja);
  if (filas.empty()) {
    eng::Log::Error(origen + ": the language sheet is empty.");
    return;
  }

  const std::string nombreIdioma = NombreIdioma(idioma);
  std::vector<std::string_view> cabecera = PartirEnCeldas(filas[0].texto);
  bool hayId = false, hayIdioma = false;
  for (size_t i = 0; i < cabecera.size(); ++i) {
    if (cabecera[i] == "ID") {
      columnaId = static_cast<int>(i);
      hayId = true;
      continue;
    }
    if (TextoUtf8::Recortar(cabecera[i]) == nombreIdioma) {
      columnaIdioma = static_cast<int>(i);
      hayIdioma = true;
      // The search ends at the language column, so an "ID" column is found only to its left.
      break;
    }
  }
  // A header without these columns is not a language sheet (or a broken one): the
  // table is still read as the rows say, but every text would read as its key.
  const std::string dondeCabecera = origen + ", line " + std::to_string(filas[0].linea);
  if (!hayId)
    eng::Log::Error(dondeCabecera + ": the header has no \"ID\" column; column " + std::to_string(columnaId + 1) +
                    " is taken as the keys.");
  if (!hayIdioma)
    eng::Log::Error(dondeCabecera + ": the header has no " + nombreIdioma + " column; every text reads as its key.");

  const auto colId = static_cast<size_t>(columnaId);
  const auto colIdioma = static_cast<size_t>(columnaIdioma);
  // The header row is stored too: with both columns found, the key "id" holds the language's name,
  // and a later row with that key counts as repeated.
  for (size_t f = 0; f < filas.size(); ++f) {
    std::vector<std::string_view> celdas = PartirEnCeldas(filas[f].texto);
    const std::string donde = origen + ", line " + std::to_string(filas[f].linea);
    if (celdas.size() <= colId) {
      // A row without a key cell: blank rows are skipped like an empty key, anything
      // else is a row the writer broke.
      if (TextoUtf8::Recortar(filas[f].texto).empty()) continue;
      eng::Log::Error(donde + ": the row has no cell in the ID column (" + std::to_string(colId + 1) +
                      "); the rows after it are not read.");
      return;
    }
    std::string clave = TextoUtf8::Minusculas(TextoUtf8::Recortar(celdas[colId]));
    if (clave.empty()) continue;
    // Indexes are zero-based: with the language in the third column colIdioma is 2, so a row of 2
    // cells stops the load and one of 3 passes.
    if (celdas.size() <= colIdioma) {
      eng::Log::Error(donde + ": the row " + eng::Quoted(clave, 40, '"') + " has " + std::to_string(celdas.size()) +
                      " cells, too few for the " + nombreIdioma + " column (" + std::to_string(colIdioma + 1) +
                      "); the rows after it are not read.");
      return;
    }
    // Keys are compared after lower-casing, so "Hera1" and "hera1" collide; the first one keeps
    // its text.
    if (textDB.count(clave)) {
      eng::Log::Error(donde + ": the key " + eng::Quoted(clave, 40, '"') +
                      " is already in the sheet; the rows after it are not read.");
      return;
    }
    textDB.emplace(std::move(clave), TextoDeCelda(celdas[colIdioma]));
  }
}

// An empty cell comes back as an empty string, while nullopt means that the key has no row in the
// map.
std::optional<std::string> LanguageManager::GetText(std::string_view key) const {
  const std::string clave = TextoUtf8::Minusculas(key);
  auto it = textDB.find(clave);
  if (it == textDB.end()) {
    eng::Log::Error("El diccionario de idiomas no contiene: " + clave);
    return std::nullopt;
  }
  return it->second;
}

}  // namespace game
