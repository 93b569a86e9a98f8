/*
 * Turns a room's text into a RoomFile, or stops at the first mistake and reports where it is. Run
 * splits the text into lines, gives those above "plano:" to HeaderLine, then lets Grid walk the
 * rows below. Exits and enemies declared in the header wait in two maps, keyed by their grid
 * character, until Grid meets that character and adds a position, so the header has to come first.
 * Read fetches a file's text and goes through the same Parse. A failure comes back as an empty
 * optional, with the details in the caller's RoomError if one was passed.
 */
#include "content/world/RoomFileReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "content/world/RoomNames.h"
#include "engine/core/OutsideText.h"

namespace content {

std::string RoomError::ToString() const {
  std::ostringstream o;
  o << path << ":" << line << ":" << column << ": " << message;
  return o.str();
}

int RoomFile::LineOf(const std::string& key) const {
  auto it = lineas.find(key);
  return it == lineas.end() ? 1 : it->second;
}

namespace {

// A word of the file in a message: in double quotes, control bytes escaped, cut short.
std::string Q(std::string_view text) { return eng::Quoted(text, 40, '"'); }

// A word of a header value and the column where it starts (1-based).
struct Word {
  std::string text;
  int column;
};

// Columns count bytes, and firstColumn is the column of s[0]: "salida 1" with firstColumn 1 gives
// words at columns 1 and 8.
std::vector<Word> SplitWords(std::string_view s, int firstColumn) {
  std::vector<Word> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    // After trailing blanks the scan ends with start == i; the test keeps that from becoming an
    // empty word.
    if (i > start) out.push_back({std::string(s.substr(start, i - start)), firstColumn + static_cast<int>(start)});
  }
  return out;
}

// The whole word must be the number: "12x" stops short of the end and is refused, as is a value
// too large for int. On "12x" *out has already been written, so callers must not use it after
// false.
bool ParseInt(const std::string& s, int* out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto r = std::from_chars(b, e, *out);
  return r.ec == std::errc() && r.ptr == e;
}

// std::stof throws both for text that is no number and for a value out of range, and the catch
// turns either into false. It also accepts "inf" and "nan", hence the isfinite test, and stops
// early on "1.5m", hence the length test. *out changes only on success.
bool ParseFloat(const std::string& s, float* out) {
  if (s.empty()) return false;
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    if (used != s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
  } catch (...) {
    return false;
  }
}

class Parser {
 public:
  Parser(std::string_view text, const std::string& path, RoomError* error) : text_(text), error_(error) {
    room_.path = path;
  }

  // Good for one call: the finished room is moved out of room_ on success.
  std::optional<RoomFile> Run() {
    std::vector<std::string> lines;
    {
      size_t start = 0;
      // The <= lets a text that is empty or ends in a newline yield one last empty line, so lines
      // is never empty and lines.size() can serve as a line number in an error.
      while (start <= text_.size()) {
        size_t nl = text_.find('\n', start);
        std::string_view l = text_.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // A carriage return left at the end of a row would reach Grid as an unknown character.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.emplace_back(l);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
      }
    }
    // Declared outside the loop because it is carried on: after "plano:" it is the index of the
    // first grid row.
    size_t i = 0;
    bool sawGrid = false;
    for (; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      int lineNo = static_cast<int>(i) + 1;
      std::string_view t = Trim(l);
      // Only the header has '#' comments. Past "plano:" the same character is a wall, and this
      // loop no longer runs.
      if (t.empty() || t.front() == '#') continue;
      if (t == "plano:") {
        sawGrid = true;
        ++i;
        break;
      }
      if (!HeaderLine(l, lineNo)) return std::nullopt;
    }
    // Presence is judged by the recorded lines, not the values: all three fields default to 0,
    // which could also have been written.
    for (const char* req : {"idSala", "tipoSala", "numHabitacion"})
      if (!room_.lineas.count(req)) return Fail(1, 1, std::string("missing header field \"") + req + "\"");
    // Olympus is only a catalogue entry: its scenery belongs to the game scene.
    if (!sawGrid && room_.idSala == RoomNames::kOlimpo) return std::move(room_);
    if (!sawGrid) return Fail(static_cast<int>(lines.size()), 1, "no grid: the room's tiles follow a line \"plano:\"");

    // Grid rows up to the end of the file; trailing empty lines are not rows.
    size_t end = lines.size();
    while (end > i && Trim(lines[end - 1]).empty()) --end;
    room_.planoLinea = static_cast<int>(i) + 1;
    // Rows are kept untrimmed, since leading spaces decide each tile's x. An empty line between
    // rows stays too and moves the rows below it down by one tile.
    for (size_t r = i; r < end; ++r) room_.plano.push_back(lines[r]);
    if (room_.plano.empty()) return Fail(room_.planoLinea, 1, "the grid has no rows");
    if (!Grid()) return std::nullopt;
    return std::move(room_);
  }

 private:
  static std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
  }

  // Returns nullopt so that Run can report and leave in one statement; FailB does the same for the
  // methods that return bool.
  std::nullopt_t Fail(int line, int column, std::string message) {
    if (error_) *error_ = RoomError{room_.path, line, column, std::move(message)};
    return std::nullopt;
  }
  bool FailB(int line, int column, std::string message) {
    Fail(line, column, std::move(message));
    return false;
  }

  // Takes the line untrimmed so that columns match the file. False means the error is already
  // filled in and the reading must stop.
  bool HeaderLine(const std::string& l, int lineNo) {
    size_t colon = l.find(':');
    size_t keyStart = l.find_first_not_of(" \t");
    if (colon == std::string::npos)
      return FailB(lineNo, static_cast<int>(keyStart) + 1, "expected \"field: value\" or the line \"plano:\"");
    std::string_view keyPart = l;
    keyPart = keyPart.substr(0, colon);
    std::vector<Word> keyWords = SplitWords(keyPart, 1);
    if (keyWords.empty()) return FailB(lineNo, static_cast<int>(colon) + 1, "a field name is missing before ':'");
    // The value ends at a comment.
    std::string_view value = std::string_view(l).substr(colon + 1);
    size_t hash = value.find('#');
    if (hash != std::string_view::npos) value = value.substr(0, hash);
    // The value starts one past the colon, and columns are 1-based, hence + 2. In "tipoSala: Sala"
    // the colon has index 8, the value starts at column 10 and the word at column 11.
    std::vector<Word> words = SplitWords(value, static_cast<int>(colon) + 2);
    const std::string& key = keyWords[0].text;
    int keyCol = keyWords[0].column;
    // With an empty value there is no word to point at, so the error goes just after the colon.
    int valueCol = static_cast<int>(colon) + 2;
    if (!words.empty()) valueCol = words[0].column;

    std::string fullKey = key;
    if (keyWords.size() == 2) fullKey += " " + keyWords[1].text;
    if (keyWords.size() > 2) return FailB(lineNo, keyWords[2].column, "unexpected word in the field name");
    // Compared with the character included, so "salida 1" and "salida 2" can stand together while
    // a second "salida 1" is refused. This also means Exit and Enemy never overwrite an entry.
    if (room_.lineas.count(fullKey)) return FailB(lineNo, keyCol, Q(fullKey) + " is given twice");
    room_.lineas[fullKey] = lineNo;

    if (key == "salida" || key == "enemigo") {
      if (keyWords.size() != 2 || keyWords[1].text.size() != 1)
        return FailB(lineNo, keyCol,
                     Q(key) + " needs its grid character, as in \"" +
                         (key == "salida" ? std::string("salida 1: Pasillo_0_1") : std::string("enemigo a: Laser 4")) +
                         "\"");
      char c = keyWords[1].text[0];
      if (key == "salida") return Exit(c, words, lineNo, keyWords[1].column, valueCol);
      return Enemy(c, words, lineNo, keyWords[1].column, valueCol);
    }
    if (keyWords.size() != 1) return FailB(lineNo, keyWords[1].column, "unexpected word in the field name");

    // Null means the error has been reported, so the callers only return false.
    auto one = [&](const char* what) -> const Word* {
      if (words.size() != 1) {
        FailB(lineNo, words.size() > 1 ? words[1].column : valueCol, Q(key) + " takes one value (" + what + ")");
        return nullptr;
      }
      return &words[0];
    };
    // Any int passes, negative ones included; no range is checked here.
    auto intField = [&](int* out) {
      const Word* w = one("a whole number");
      if (!w) return false;
      if (!ParseInt(w->text, out)) return FailB(lineNo, w->column, Q(w->text) + " is not a whole number");
      return true;
    };
    auto boolField = [&](bool* out) {
      const Word* w = one("true or false");
      if (!w) return false;
      if (w->text == "true")
        *out = true;
      else if (w->text == "false")
        *out = false;
      else
        return FailB(lineNo, w->column, Q(w->text) + " is not true or false");
      return true;
    };
    auto vecField = [&](eng::Vec3* out) {
      if (words.size() < 2 || words.size() > 3)
        return FailB(lineNo, valueCol, Q(key) + " takes a position: x y, or x y z");
      // With only x and y given, z keeps the value the field already had. The size check above
      // keeps the loop within v.
      float v[3] = {0, 0, out->z};
      for (size_t k = 0; k < words.size(); ++k)
        if (!ParseFloat(words[k].text, &v[k]))
          return FailB(lineNo, words[k].column, Q(words[k].text) + " is not a number");
      *out = {v[0], v[1], v[2]};
      return true;
    };
    // "|" is skipped and serves only to group the slots for the eye: "Fire . | Laser ." gives four
    // entries. The list is cleared first, or the 16 default entries of sonidoBase would stay in
    // front of the written ones. Its length is whatever was written, since it is not checked here.
    auto runeList = [&](std::vector<int>* out, bool dotIsEmpty) {
      out->clear();
      for (const Word& w : words) {
        if (w.text == "|") continue;
        if (dotIsEmpty && w.text == ".") {
          out->push_back(RoomNames::kEmpty);
          continue;
        }
        auto v = RoomNames::Find(RoomNames::Runes(), w.text);
        if (!v)
          return FailB(lineNo, w.column,
                       Q(w.text) +
                           " is not a rune (Empty, Fire, Fatuo, Laser, Slime, Vampiro, Arana, Teseo, Pinchos, "
                           "Pseudologo, Random)");
        out->push_back(*v);
      }
      return true;
    };

    if (key == "idSala") {
      const Word* w = one("an area name");
      if (!w) return false;
      auto v = RoomNames::Find(RoomNames::Areas(), w->text);
      if (!v || *v == RoomNames::kNinguna)
        return FailB(lineNo, w->column, Q(w->text) + " is not an area of the labyrinth");
      room_.idSala = *v;
      room_.idSalaNombre = w->text;
      return true;
    }
    if (key == "tipoSala") {
      const Word* w = one("Sala or Pasillo");
      if (!w) return false;
      if (w->text == "Sala")
        room_.tipoSala = 0;
      else if (w->text == "Pasillo")
        room_.tipoSala = 1;
      else
        return FailB(lineNo, w->column, Q(w->text) + " is not Sala or Pasillo");
      return true;
    }
    if (key == "contieneDialogo") {
      const Word* w = one("a dialogue name");
      if (!w) return false;
      auto v = RoomNames::Find(RoomNames::Dialogues(), w->text);
      if (!v) return FailB(lineNo, w->column, Q(w->text) + " is not a dialogue");
      room_.contieneDialogo = *v;
      return true;
    }
    if (key == "camaraFija") return boolField(&room_.camaraFija);
    if (key == "iniciaConHilo") return boolField(&room_.iniciaConHilo);
    if (key == "numHabitacion") return intField(&room_.numHabitacion);
    if (key == "hiloNecesarioParaCompletarse") return intField(&room_.hiloNecesarioParaCompletarse);
    if (key == "hiloMinimoParaSpawneo") return intField(&room_.hiloMinimoParaSpawneo);
    if (key == "hiloMinimoParaNuevoSonido") return intField(&room_.hiloMinimoParaNuevoSonido);
    if (key == "hiloEntreSpawneos") return intField(&room_.hiloEntreSpawneos);
    if (key == "hiloEntreNuevosSonidos") return intField(&room_.hiloEntreNuevosSonidos);
    if (key == "estrofasParaRespawn") return intField(&room_.estrofasParaRespawn);
    // The flag tells Grid to leave this centre alone instead of computing one from the tiles.
    if (key == "centroSala") {
      room_.centroSalaEscrito = true;
      return vecField(&room_.centroSala);
    }
    if (key == "origen") return vecField(&room_.origen);
    if (key == "sonidoBase") return runeList(&room_.sonidoBase, true);
    if (key == "enemigosSpawneables") return runeList(&room_.enemigosSpawneables, false);
    // A misspelt field stops the reading, where skipping it would leave the default in place
    // unnoticed.
    return FailB(lineNo, keyCol, "unknown field " + Q(key));
  }

  // Stores the exit without a position; Grid copies it for each tile that bears its character. For
  // "Fin", destino stays 0 and fin has to be tested first.
  bool Exit(char c, const std::vector<Word>& words, int lineNo, int labelCol, int valueCol) {
    if (c < '1' || c > '9') return FailB(lineNo, labelCol, "exits are marked 1 to 9 in the grid");
    if (words.size() != 1)
      return FailB(lineNo, valueCol, "an exit leads to one area (or Fin, the way out of the labyrinth)");
    RoomExit e;
    e.label = c;
    e.destinoNombre = words[0].text;
    if (words[0].text == "Fin") {
      e.fin = true;
    } else {
      auto v = RoomNames::Find(RoomNames::Areas(), words[0].text);
      if (!v || *v == RoomNames::kNinguna)
        return FailB(lineNo, words[0].column, Q(words[0].text) + " is not an area of the labyrinth");
      e.destino = *v;
    }
    exits_[c] = e;
    return true;
  }

  bool Enemy(char c, const std::vector<Word>& words, int lineNo, int labelCol, int valueCol) {
    if (c < 'a' || c > 'z') return FailB(lineNo, labelCol, "hand-placed enemies are marked a to z in the grid");
    if (words.size() < 2 || words.size() > 3)
      return FailB(lineNo, valueCol,
                   "an enemy is its family and its track slot, as in \"Laser 4\" (traps may add \"fuera\")");
    RoomEnemy e;
    e.label = c;
    // Provisional: Grid replaces line and column with those of the tile in each copy it places.
    e.line = lineNo;
    e.column = labelCol;
    auto v = RoomNames::Find(RoomNames::Runes(), words[0].text);
    if (!v || !RoomNames::IsPlaceableFamily(*v))
      return FailB(lineNo, words[0].column,
                   Q(words[0].text) +
                       " is not a family with an enemy (Fire, Fatuo, Laser, Slime, Vampiro, Arana, Teseo, Pinchos, "
                       "Pseudologo)");
    e.familia = *v;
    // ParseInt comes first so the range is tested on a parsed value: 15 passes, 16 does not.
    if (!ParseInt(words[1].text, &e.indexSpawneo) || e.indexSpawneo < 0 || e.indexSpawneo > 15)
      return FailB(lineNo, words[1].column, Q(words[1].text) + " is not a track slot (0 to 15)");
    if (words.size() == 3) {
      if (words[2].text != "fuera" || e.familia != RoomNames::kPinchos)
        return FailB(lineNo, words[2].column,
                     "only a spike trap (Pinchos) takes \"fuera\": spikes out at the stanza's start");
      e.pinchosEmpiezanFuera = true;
    }
    enemies_[c] = e;
    return true;
  }

  // Fills the room's lists in reading order and checks both ways that header and grid agree: a
  // character used must be declared, and one declared must be used.
  bool Grid() {
    std::set<char> usedExits, usedEnemies;
    // Inverted limits, so the first tile sets all four.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    bool any = false;
    for (size_t r = 0; r < room_.plano.size(); ++r) {
      const std::string& row = room_.plano[r];
      int lineNo = room_.planoLinea + static_cast<int>(r);
      for (size_t c = 0; c < row.size(); ++c) {
        char ch = row[c];
        int col = static_cast<int>(c) + 1;
        if (ch == ' ') continue;
        // Columns run towards +x and rows towards -y. With origen at (2, 10), the cell at row 3,
        // column 5, both counted from 0, lies at (7, 7).
        eng::Vec3 p{room_.origen.x + static_cast<float>(c), room_.origen.y - static_cast<float>(r), room_.origen.z};
        // Floor unless a branch says otherwise: only '#' and 'P' do, so doors, exits, traps and
        // enemies have their tile in baldosas as well as in their own list.
        bool floor = true;
        if (ch == '#') {
          room_.muroAntibalas.push_back(p);
          floor = false;
        } else if (ch == '.') {
        } else if (ch == 'S') {
          room_.spawnpoints.push_back(p);
        } else if (ch == 'D') {
          room_.puertasDeSalida.push_back(p);
        } else if (ch == 'P') {
          // The gate the player came through stays shut behind him: it is no floor, so
          // no enemy is ever spawned on a tile he cannot reach.
          room_.puertasDeEntrada.push_back(p);
          floor = false;
        } else if (ch == 'G') {
          room_.grimorios.push_back(p);
        } else if (ch == 'R') {
          room_.casillasCambioRuna.push_back(p);
        } else if (ch == '^' || ch == '*') {
          // These two characters need no header entry; the trap's indexSpawneo stays 0. A trap
          // that needs another slot is declared as a letter with "enemigo".
          RoomEnemy t;
          t.pos = p;
          t.label = ch;
          t.familia = RoomNames::kPinchos;
          t.pinchosEmpiezanFuera = ch == '*';
          t.line = lineNo;
          t.column = col;
          room_.trampas.push_back(t);
        } else if (ch >= '1' && ch <= '9') {
          auto it = exits_.find(ch);
          if (it == exits_.end())
            return FailB(lineNo, col,
                         std::string("exit '") + ch + "' has no \"salida " + ch + ": <area>\" in the header");
          // A copy, so the same digit may mark several tiles, each with its own position and the
          // same destination.
          RoomExit e = it->second;
          e.pos = p;
          room_.salidas.push_back(e);
          room_.baldosasSalida.push_back(p);
          usedExits.insert(ch);
        } else if (ch >= 'a' && ch <= 'z') {
          auto it = enemies_.find(ch);
          if (it == enemies_.end())
            return FailB(
                lineNo, col,
                std::string("enemy '") + ch + "' has no \"enemigo " + ch + ": <family> <slot>\" in the header");
          // Also a copy per tile. A letter whose family is Pinchos joins the '^' and '*' traps in
          // trampas, not enemigos.
          RoomEnemy e = it->second;
          e.pos = p;
          e.line = lineNo;
          e.column = col;
          (e.familia == RoomNames::kPinchos ? room_.trampas : room_.enemigos).push_back(e);
          usedEnemies.insert(ch);
        } else if (ch == '\t') {
          return FailB(lineNo, col, "a tab in the grid: use spaces for empty cells, so every column is one tile");
        } else {
          return FailB(lineNo, col,
                       "unknown grid character " + eng::Quoted(std::string(1, ch)) + " (legend in docs/rooms.md)");
        }
        if (floor) room_.baldosas.push_back(p);
        any = true;
        // Walls and entry gates count towards the limits too, not just floor.
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
      }
    }
    if (!any) return FailB(room_.planoLinea, 1, "the grid places no tiles");
    // Runs after the whole grid, since a character may first appear in the last row. The error
    // points at the header line that declared it.
    for (auto& [c, e] : exits_)
      if (!usedExits.count(c))
        return FailB(room_.LineOf(std::string("salida ") + c), 1,
                     "exit " + eng::Quoted(std::string(1, c)) + " is declared but not in the grid");
    for (auto& [c, e] : enemies_)
      if (!usedEnemies.count(c))
        return FailB(room_.LineOf(std::string("enemigo ") + c), 1,
                     "enemy " + eng::Quoted(std::string(1, c)) + " is declared but not in the grid");
    // Midpoint of the outermost tile positions, so it can fall between tiles: x from 0 to 9 gives
    // 4.5.
    if (!room_.centroSalaEscrito) room_.centroSala = {(minX + maxX) / 2, (minY + maxY) / 2, room_.origen.z};
    return true;
  }

  // A view, not a copy: the caller's text must outlive the parser. The room itself keeps only
  // strings of its own.
  std::string_view text_;
  RoomError* error_;
  RoomFile room_;
  std::map<char, RoomExit> exits_;
  std::map<char, RoomEnemy> enemies_;
};

}  // namespace

std::optional<RoomFile> RoomFileReader::Parse(std::string_view text, const std::string& path, RoomError* error) {
  return Parser(text, path, error).Run();
}

// When the file can't be read there is no place in it to name, so line and column are 0. The cut
// drops the path and the two characters after it from the reason; the min keeps substr from
// throwing if the reason is shorter than that.
std::optional<RoomFile> RoomFileReader::Read(const std::string& path, RoomError* error) {
  std::string text, why;
  if (!eng::ReadOutsideFile(path, "the room file", &text, &why)) {
    // The reason without the path, which the error names already.
    if (error) *error = RoomError{path, 0, 0, why.substr(std::min(why.size(), path.size() + 2))};
    return std::nullopt;
  }
  return Parse(text, path, error);
}

}  // namespace content
