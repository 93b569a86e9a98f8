/*
 * Checks room files for mistakes that would break play and returns them as a list of problems,
 * without stopping at the first. CheckLabyrinth is the widest entry: it runs CheckRoom on each
 * file and then examines ids, numbers and exits across files. CheckRoom tests the parsed data,
 * largely by flood fills over the floor, and finishes with CheckBuiltRoom, which instantiates the
 * room's template and hands the tree to CheckTree and, for rooms that are not corridors, to
 * CheckBar. Many checks report only their first hit, so fixing one tile may bring up the next.
 */
#include "content/world/RoomChecker.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "content/rhythm/RitmoBuilder.h"
#include "content/world/RoomNames.h"
#include "content/world/RoomTemplate.h"
#include "engine/core/Engine.h"
#include "game/core/ExtensionMethods.h"
#include "game/rhythm/BarraEnVista.h"
#include "game/world/CrearInfoNiveles.h"

namespace content {

// Formats as path, line and message separated by colons. Problems that belong to no particular
// line carry 0.
std::string RoomProblem::ToString() const {
  std::ostringstream o;
  o << path << ":" << line << ": " << message;
  return o.str();
}

namespace {

using TileSet = std::unordered_set<eng::Vec3, eng::Vec3ExactHash, eng::Vec3ExactEq>;

// Leaves out z, as a room is expected to lie in a single plane.
std::string Tile(const eng::Vec3& p) {
  std::ostringstream o;
  o << "(" << p.x << ", " << p.y << ")";
  return o.str();
}

// Breadth-first search over 4-connected tiles from `start`: every tile reached.
TileSet Reach(const eng::Vec3& start, const TileSet& passable) {
  // The start goes in without being tested against passable, so it counts as reached even when it
  // is not a floor tile. Tiles are marked when queued, not when taken out, which keeps a tile from
  // entering the queue twice.
  TileSet seen;
  std::deque<eng::Vec3> open{start};
  seen.insert(start);
  const eng::Vec3 dirs[4] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
  while (!open.empty()) {
    eng::Vec3 t = open.front();
    open.pop_front();
    for (const eng::Vec3& d : dirs) {
      // Lookups compare coordinates exactly. This works because neighbours are whole steps away
      // from positions on the same grid; a tile slightly off the grid would count as disconnected.
      eng::Vec3 n = t + d;
      if (passable.count(n) && !seen.count(n)) {
        seen.insert(n);
        open.push_back(n);
      }
    }
  }
  return seen;
}

// Returns false for an empty list of goals, so a room without exit tiles fails the reachability
// checks.
bool AnyIn(const TileSet& reached, const std::vector<eng::Vec3>& goals) {
  for (const eng::Vec3& g : goals)
    if (reached.count(g)) return true;
  return false;
}

// Along the middle lane of the volley a wisp on `t` fires (three flames abreast toward
// `centro`, to the wall), the longest run of steps at which no tile of the volley's cross
// section has a floor neighbour out of the lanes.
int TramoSinEscapeDeUnaAndanada(const TileSet& floor, const eng::Vec3& centro, const eng::Vec3& t) {
  eng::Vec3 d, lado;
  // The shot goes along the axis on which the wisp is farther from the centre. The comparison is
  // strict, so a tie goes vertical: from (0, 0) towards (5, 5) it flies up. On the centre itself
  // the direction is positive.
  if (std::fabs(t.x - centro.x) > std::fabs(t.y - centro.y)) {
    d = {centro.x >= t.x ? 1.0f : -1.0f, 0, 0};
    lado = {0, 1, 0};
  } else {
    d = {0, centro.y >= t.y ? 1.0f : -1.0f, 0};
    lado = {1, 0, 0};
  }
  TileSet carriles;
  // The middle lane starts one step ahead of the wisp, while the side lanes start level with it.
  // Each lane ends at its first non-floor tile, independently of the other two.
  for (const eng::Vec3& inicio : {t + d, t + lado, t - lado})
    for (eng::Vec3 q = inicio; floor.count(q); q = q + d) carriles.insert(q);
  static const eng::Vec3 kPasos[4] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
  // Example: in a passage three tiles wide, the wisp stands in the middle row at x = 0 and fires
  // right, with floor up to x = 10. With solid walls the result is 10. With one floor tile opening
  // off the side at x = 5, the count runs to 4, resets there and runs to 5, so the result is 5.
  int tramo = 0, peor = 0;
  for (eng::Vec3 q = t + d; floor.count(q); q = q + d) {
    bool escape = false;
    for (const eng::Vec3& u : {q, q + lado, q - lado}) {
      // A side tile that its lane did not reach is no part of the volley, so it offers no way out
      // here.
      if (!carriles.count(u)) continue;
      for (const eng::Vec3& paso : kPasos) {
        // A step counts as an escape if it lands on floor outside all three lanes. The wisp's own
        // tile is left out, as it is in no lane and would otherwise pass for a refuge.
        const eng::Vec3 w = u + paso;
        if (floor.count(w) && !carriles.count(w) && !eng::Vec3ExactEq{}(w, t)) escape = true;
      }
    }
    tramo = escape ? 0 : tramo + 1;
    peor = std::max(peor, tramo);
  }
  return peor;
}

// Linear search with exact comparison, meant for the short lists of spawns, doors and exits.
bool Contains(const std::vector<eng::Vec3>& list, const eng::Vec3& p) {
  for (const eng::Vec3& q : list)
    if (q.ExactlyEqual(p)) return true;
  return false;
}

}  // namespace

// The groups CheckTree requires in a built room; CheckBar looks four of them up by the same names.
const std::vector<std::string>& RoomChecker::GroupNames() {
  static const std::vector<std::string> g = {"Baldosas",        "TriggersSalida",   "Antibalas",
                                             "BaldosasReorder", "PuertasDeEntrada", "Spawnpoints"};
  return g;
}

// Rooms get even numbers and corridors the odd ones between them. Sala_3 gives 6, Pasillo_2_3
// gives 2 * 2 + 1 = 5, and a corridor that skips ahead, Pasillo_1_4, gives 2 * 4 - 1 = 7, just
// before Sala_4 at 8. Olympus is -1. On false, numero is left untouched and must not be read.
bool RoomChecker::ExpectedNumHabitacion(const std::string& name, int* numero) {
  auto number = [](const std::string& s, int* out) {
    // At most four digits, so std::stoi cannot overflow or throw and the doubled value also fits.
    // Signs, spaces and an empty string are refused.
    if (s.empty() || s.size() > 4) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    *out = std::stoi(s);
    return true;
  };
  if (name == "Olimpo") {
    *numero = -1;
    return true;
  }
  if (name.rfind("Sala_", 0) == 0) {
    int k;
    if (!number(name.substr(5), &k)) return false;
    *numero = 2 * k;
    return true;
  }
  if (name.rfind("Pasillo_", 0) == 0) {
    std::string rest = name.substr(8);
    // Splits at the first underscore. Any further one ends up in the second part and fails the
    // digit test, so a name such as Pasillo_1_2_3 is rejected.
    size_t us = rest.find('_');
    int a, b;
    if (us == std::string::npos || !number(rest.substr(0, us), &a) || !number(rest.substr(us + 1), &b)) return false;
    *numero = b == a + 1 ? 2 * a + 1 : 2 * b - 1;
    return true;
  }
  return false;
}

// Problems are collected in the order of the checks, and a failed check does not stop the later
// ones. Only Olympus leaves early, after the checks of name, type and runes.
std::vector<RoomProblem> RoomChecker::CheckRoom(const RoomFile& r) {
  std::vector<RoomProblem> out;
  auto add = [&](int line, std::string msg) { out.push_back({r.path, line, std::move(msg)}); };
  const bool olimpo = r.idSala == RoomNames::kOlimpo;

  // Has a value only when the lookup succeeds, which is why the comparison sits in the else
  // branch.
  int expected;
  if (!ExpectedNumHabitacion(r.idSalaNombre, &expected)) {
    add(r.LineOf("idSala"), "\"" + r.idSalaNombre + "\" has no place in the run order");
  } else if (r.numHabitacion != expected) {
    add(r.LineOf("numHabitacion"), "numHabitacion " + std::to_string(r.numHabitacion) +
                                       " breaks the run order: " + r.idSalaNombre + " is " + std::to_string(expected));
  }
  bool nameIsCorridor = r.idSalaNombre.rfind("Pasillo_", 0) == 0;
  bool nameIsRoom = r.idSalaNombre.rfind("Sala_", 0) == 0;
  // Type 1 is a corridor and 0 a room. Olympus matches neither prefix and passes.
  if ((nameIsCorridor && r.tipoSala != 1) || (nameIsRoom && r.tipoSala != 0))
    add(r.LineOf("tipoSala"), r.idSalaNombre + " must have tipoSala " + (nameIsCorridor ? "Pasillo" : "Sala"));

  if (r.sonidoBase.size() != 16)
    add(r.LineOf("sonidoBase"),
        "sonidoBase has " + std::to_string(r.sonidoBase.size()) + " runes; the track has 16 beats");
  for (int f : r.enemigosSpawneables)
    if (!RoomNames::IsSpawnableFamily(f))
      add(r.LineOf("enemigosSpawneables"),
          "\"" + RoomNames::NameOf(RoomNames::Runes(), f) +
              "\" cannot be spawned (spawnable: Fire, Fatuo, Laser, Slime, Vampiro, Arana, Pinchos)");
  if (olimpo) return out;  // the Olympus area lives in the scene; it has no tiles here

  if (r.spawnpoints.empty()) add(r.planoLinea, "no player spawn 'S': \"Spawnpoints\" would be empty");

  // One z for every position of the room.
  auto zCheck = [&](const std::vector<eng::Vec3>& list) {
    // Compares exactly with the z of the grid's origin, without a tolerance.
    for (const eng::Vec3& p : list)
      if (p.z != r.origen.z) return false;
    return true;
  };
  if (!zCheck(r.baldosas) || !zCheck(r.muroAntibalas) || r.centroSala.z != r.origen.z)
    add(r.LineOf("centroSala"),
        "positions of the room do not share one z (the grid lies at z = " + std::to_string(r.origen.z) + ")");

  // The floor includes door tiles, so this set stands for the room with every door open.
  TileSet floor(r.baldosas.begin(), r.baldosas.end());
  if (!r.spawnpoints.empty()) {
    // Only the first spawn is tested, the same one RoomCatalogue::Describe takes as playerSpawn.
    const eng::Vec3& s = r.spawnpoints.front();
    TileSet reached = Reach(s, floor);
    if (!AnyIn(reached, r.baldosasSalida))
      add(r.planoLinea, "the spawn " + Tile(s) + " cannot reach an exit tile even with every door open");
    // A room is won by collecting thread: with its exit doors shut, no way out may be open.
    if (r.tipoSala == 0) {
      // Entrance doors are removed along with exit doors, so the flood covers just what the player
      // can walk while the room is shut. An exit tile inside it could be used before the room is
      // won.
      TileSet shut = floor;
      for (const eng::Vec3& d : r.puertasDeSalida) shut.erase(d);
      for (const eng::Vec3& d : r.puertasDeEntrada) shut.erase(d);
      TileSet free = Reach(s, shut);
      for (const RoomExit& e : r.salidas)
        if (free.count(e.pos)) {
          add(r.LineOf(std::string("salida ") + e.label), std::string("exit '") + e.label + "' at " + Tile(e.pos) +
                                                              " can be reached without passing an exit door 'D'");
          // One leaking exit is enough to report the room.
          break;
        }
    }
  }
  // The thread lays its route from wherever the player stands; it passes closed doors.
  {
    // Walks through the separate pieces of floor. A piece is flooded once from its first tile and
    // all its tiles are marked, so the later ones are skipped. The first piece without an exit
    // tile is reported and ends the search.
    TileSet checked;
    for (const eng::Vec3& t : r.baldosas) {
      if (checked.count(t)) continue;
      TileSet part = Reach(t, floor);
      bool ok = AnyIn(part, r.baldosasSalida);
      for (const eng::Vec3& q : part) checked.insert(q);
      if (!ok) {
        add(r.planoLinea,
            "the thread cannot reach an exit from the tiles around " + Tile(t) + " (floor cut off from every exit)");
        break;
      }
    }
  }

  // The phone's view.
  float cx = r.centroSala.x;
  for (const std::vector<eng::Vec3>* list : {&r.baldosas, &r.muroAntibalas})
    for (const eng::Vec3& p : *list) {
      // Positions are tile centres, so half a unit is added or taken to test the tile's edges
      // against the view.
      if (p.y + 0.5f > kViewTop || p.y - 0.5f < kViewBottom) {
        // The lower bound in the message is computed from kViewBottom, but the 17 and 20 are plain
        // text and have to be edited by hand if kViewTop changes.
        add(r.LineOf("origen"),
            "tile " + Tile(p) + " lies outside the view's rows (tiles from y = " +
                std::to_string(static_cast<int>(std::ceil(kViewBottom + 0.5f))) +
                " to 17: the view's top edge is y = 20 and the status banner covers its top two rows)");
        // Leaves both loops at once, since a room placed too high or low would otherwise report
        // nearly every tile of a row.
        goto rowsDone;
      }
    }
// A variable initialised between the jump above and this label, in the same scope, would not
// compile, so new declarations belong before the loops. The same holds for colsDone.
rowsDone:
  if (r.camaraFija)
    for (const std::vector<eng::Vec3>* list : {&r.baldosas, &r.muroAntibalas})
      for (const eng::Vec3& p : *list)
        if (std::fabs(p.x - cx) + 0.5f > kViewHalfWidth + 1e-4f) {
          // The camera does not follow the player in such rooms, so tiles beyond half the view's
          // width from the centre would not be seen. The 1e-4 in the test absorbs float rounding
          // for a tile exactly on the edge. The 19.2 is plain text and does not follow
          // kViewHalfWidth.
          add(r.LineOf("camaraFija"), "with camaraFija the view shows 19.2 tiles around x = " + std::to_string(cx) +
                                          "; tile " + Tile(p) + " is outside it");
          goto colsDone;
        }
colsDone:

  for (const eng::Vec3& g : r.grimorios)
    if (r.tipoSala != 1) {
      add(r.planoLinea, "grimoire at " + Tile(g) + ": grimoires are checkpoints of corridors");
      break;
    }
  for (const std::vector<RoomEnemy>* list : {&r.enemigos, &r.trampas})
    for (const RoomEnemy& e : *list) {
      // Covers every spawn and exit tile and reports each offender at its own line, without
      // stopping at the first.
      if (Contains(r.spawnpoints, e.pos) || Contains(r.baldosasSalida, e.pos))
        add(e.line, "an enemy or trap at " + Tile(e.pos) + " stands on the spawn or an exit");
    }
  // Theseus' last leap ends nine tiles right of the room centre, where he drops the
  // thread: that tile must be floor the player could stand on.
  for (const RoomEnemy& e : r.enemigos)
    if (e.familia == RoomNames::kTeseo) {
      // With the centre at (12, 8) the tile is (21, 8). It is compared exactly, so the centre must
      // lie on the tile grid in both axes. Exit doors are refused although they are part of the
      // floor, because they can be shut.
      const eng::Vec3 salto = r.centroSala + eng::Vec3(9, 0, 0);
      if (!floor.count(salto) || Contains(r.puertasDeSalida, salto) || Contains(r.baldosasSalida, salto))
        add(e.line, "Theseus' last leap lands at " + Tile(salto) +
                        " (centroSala + 9 tiles right), which is not a floor tile of the room");
    }
  // A wisp fires three flames abreast toward the room centre (the farther axis; a tie
  // vertical), and they fly on to the wall. In a passage as wide as the volley, its lanes
  // fill the whole way: from anywhere a wisp may stand, the minotaur caught in its lanes
  // must find a tile out of them a step away within a few tiles.
  const bool hayFatuos = std::find(r.enemigosSpawneables.begin(), r.enemigosSpawneables.end(), RoomNames::kFatuo) !=
                             r.enemigosSpawneables.end() ||
                         std::any_of(r.enemigos.begin(), r.enemigos.end(),
                                     [](const RoomEnemy& e) { return e.familia == RoomNames::kFatuo; });
  if (hayFatuos)
    for (const eng::Vec3& t : r.baldosas) {
      // Exit tiles and exit doors are not considered as places where a wisp stands; every other
      // floor tile is, since spawned wisps have no fixed position in the file.
      if (Contains(r.baldosasSalida, t) || Contains(r.puertasDeSalida, t)) continue;
      const int tramo = TramoSinEscapeDeUnaAndanada(floor, r.centroSala, t);
      // A run equal to kTramoSinEscapeMaximo is still accepted. The first tile that exceeds it is
      // reported and the rest are skipped, as its neighbours in the same passage tend to fail as
      // well.
      if (tramo > kTramoSinEscapeMaximo) {
        add(r.planoLinea, "a wisp at " + Tile(t) + " fires its three flames abreast down a passage they fill: " +
                              std::to_string(tramo) + " tiles without a tile out of their lanes a step away (at most " +
                              std::to_string(kTramoSinEscapeMaximo) + ")");
        break;
      }
    }
  // Spikes flip only on their rune's beats: in a room whose track can never hold that
  // rune, a trap that starts out stays out for good, a wall. The way out must not
  // need its tile.
  {
    // A rune can sound if it is in the base track or among the spawnable families, which may join
    // the track later. Trap families and runes share the same numbers, so a trap's familia can be
    // passed directly.
    auto puedeSonar = [&](int runa) {
      return std::find(r.sonidoBase.begin(), r.sonidoBase.end(), runa) != r.sonidoBase.end() ||
             std::find(r.enemigosSpawneables.begin(), r.enemigosSpawneables.end(), runa) != r.enemigosSpawneables.end();
    };
    // All permanently raised spikes are removed before the flood, because two of them may block
    // the way together where neither does alone. The message names only the first one.
    TileSet sinPinchosFijos = floor;
    const RoomEnemy* fijo = nullptr;
    for (const RoomEnemy& t : r.trampas)
      if (t.pinchosEmpiezanFuera && !puedeSonar(t.familia)) {
        sinPinchosFijos.erase(t.pos);
        if (!fijo) fijo = &t;
      }
    // Without a spawn there is nowhere to start from; that case has been reported above.
    if (fijo && !r.spawnpoints.empty() && !AnyIn(Reach(r.spawnpoints.front(), sinPinchosFijos), r.baldosasSalida))
      add(fijo->line, "the spikes at " + Tile(fijo->pos) +
                          " start out and the room's track never sounds their rune: they stay out for good and "
                          "block the only way to an exit");
  }
  if (r.tipoSala == 1 && (!r.enemigos.empty() || !r.trampas.empty()))
    add(r.planoLinea, "corridors are safe zones: no enemies or traps");
  // Done last, and also for rooms that already have problems, so the template builder has to cope
  // with faulty data.
  for (RoomProblem& p : CheckBuiltRoom(r)) out.push_back(std::move(p));
  return out;
}

// First checks each file on its own, then the set as a whole: duplicates, missing areas, the
// target of each exit, and finally whether the run can be completed.
std::vector<RoomProblem> RoomChecker::CheckLabyrinth(const std::vector<RoomFile>& rooms) {
  std::vector<RoomProblem> out;
  std::map<int, const RoomFile*> byId;
  std::map<int, const RoomFile*> byNum;
  for (const RoomFile& r : rooms) {
    for (RoomProblem& p : CheckRoom(r)) out.push_back(std::move(p));
    // The first file with an id keeps it; a duplicate is reported but not stored. The exit checks
    // and the walk below therefore look up the first file when they resolve a target.
    if (byId.count(r.idSala))
      out.push_back({r.path, r.LineOf("idSala"), r.idSalaNombre + " is already described by " + byId[r.idSala]->path});
    else
      byId[r.idSala] = &r;
    // Numbers are tracked apart from ids, as two different areas may claim the same place in the
    // run order.
    if (byNum.count(r.numHabitacion))
      out.push_back({r.path, r.LineOf("numHabitacion"),
                     "numHabitacion " + std::to_string(r.numHabitacion) + " is already used by " +
                         byNum[r.numHabitacion]->idSalaNombre});
    else
      byNum[r.numHabitacion] = &r;
  }
  // Set to false when an area has no file. That switches off the walk from Sala_0, which would
  // only repeat the same gap as a list of unreachable rooms.
  bool completo = true;
  for (const RoomNames::Name& a : RoomNames::Areas())
    if (a.value != RoomNames::kNinguna && !byId.count(a.value)) {
      out.push_back({"(catalogue)", 0, std::string("no room file describes ") + a.name});
      completo = false;
    }

  bool finReachable = false;
  for (const RoomFile& r : rooms)
    for (const RoomExit& e : r.salidas) {
      int line = r.LineOf(std::string("salida ") + e.label);
      // An exit out of the labyrinth leads to no room, so its destination is not looked up.
      if (e.fin) {
        if (r.tipoSala != 1) out.push_back({r.path, line, "the way out of the labyrinth (Fin) belongs in a corridor"});
        continue;
      }
      auto it = byId.find(e.destino);
      if (it == byId.end()) {
        out.push_back(
            {r.path, line,
             "exit '" + std::string(1, e.label) + "' leads to " + e.destinoNombre + ", which is not in the catalogue"});
        continue;
      }
      // Two neighbours of the same type break the alternation of rooms and corridors. Olympus is
      // refused as a target whatever its type is.
      if (e.destino == RoomNames::kOlimpo || it->second->tipoSala == r.tipoSala)
        out.push_back({r.path, line,
                       "exit '" + std::string(1, e.label) + "' leads to " + e.destinoNombre +
                           ": rooms lead to corridors and corridors to rooms"});
    }
  // Follow the triggers from the first room: the run must have an end a player reaches.
  // (With an area missing, what cannot be reached follows from that alone.)
  auto start = byId.find(2);  // Sala_0
  if (completo && start != byId.end()) {
    // Breadth-first walk over areas, with exits as edges. Sala_0, id 2, is marked at the start so
    // that an exit leading back does not queue it again.
    std::set<int> seen{2};
    std::deque<const RoomFile*> open{start->second};
    while (!open.empty()) {
      const RoomFile* r = open.front();
      open.pop_front();
      for (const RoomExit& e : r->salidas) {
        if (e.fin) {
          finReachable = true;
          continue;
        }
        // Targets without a file are skipped, having been reported above. The insert returns true
        // only the first time an id appears, which keeps loops between areas from running forever.
        auto it = byId.find(e.destino);
        if (it != byId.end() && seen.insert(e.destino).second) open.push_back(it->second);
      }
    }
    std::string lejos;
    // Olympus is left out of the list because no exit may lead to it, so the walk is not expected
    // to find it. The names come out in order of id.
    for (auto& [id, r] : byId)
      if (id != RoomNames::kOlimpo && !seen.count(id)) lejos += (lejos.empty() ? "" : ", ") + r->idSalaNombre;
    if (!lejos.empty())
      out.push_back({start->second->path, 1, "cannot be reached from Sala_0 through the triggers: " + lejos});
    if (!finReachable)
      out.push_back(
          {start->second->path, 1, "no way out of the labyrinth (an exit to Fin) can be reached from Sala_0"});
  }
  return out;
}

// Builds the room in a throwaway engine and checks the resulting objects, which catches what the
// parsed lists alone cannot show. The template is built without an enemy builder. The tree is used
// only while the local engine exists; the problems returned hold copied text.
std::vector<RoomProblem> RoomChecker::CheckBuiltRoom(const RoomFile& r) {
  eng::Engine scratch;
  eng::GameObject* root = scratch.Instantiate(RoomTemplate::Build(r));
  if (!root) return {{r.path, 1, "the room template builds nothing"}};
  std::vector<RoomProblem> out = CheckTree(*root, r.path);
  // The bar is checked only for rooms, not for corridors.
  if (r.tipoSala == 0)
    for (RoomProblem& p : CheckBar(*root, r.path)) out.push_back(std::move(p));
  // Objects in the tree know nothing of the text file, so each problem is moved to the line of the
  // room's plan.
  for (RoomProblem& p : out) p.line = r.planoLinea;
  return out;
}

// Places the rhythm bar the way the game does and checks two things for the phone and the desktop
// layout: that the bar stays above the view's bottom edge, and that nothing in the room reaches
// down into it. Returns after the first failure.
std::vector<RoomProblem> RoomChecker::CheckBar(const eng::GameObject& root, const std::string& path) {
  // The tile lists as the map reads them from a live room; the bar goes where the game
  // puts it, under the lowest of them.
  game::CrearInfoNiveles info;
  auto grupo = [&](const char* nombre) { return game::ExtensionMethods::GetAllChildPos(root.Find(nombre)); };
  info.baldosas = grupo("Baldosas");
  info.baldosasSalida = grupo("TriggersSalida");
  info.muroAntibalas = grupo("Antibalas");
  info.vallasCerradas = grupo("PuertasDeEntrada");
  float fila = 0;
  // With no lowest row to be found there is nothing to place the bar under, so no problem is
  // reported here.
  if (!game::BarraEnVista::FilaMasBaja(info, &fila)) return {};
  std::vector<RoomProblem> out;
  for (bool telefono : {true, false}) {
    const content::DisposicionRitmo d = content::DisposicionRitmo::ParaPantalla(telefono);
    // Created only to read the default separation between the row and the bar.
    const game::BarraEnVista defecto;
    const float y = game::BarraEnVista::Altura(fila, d.MedioAlto(), defecto.separacion);
    const std::string vista = telefono ? "phone" : "desktop";
    // y is the middle of the bar, so half its height is taken off for the lower edge and added for
    // the upper one below.
    if (y - d.MedioAlto() < kViewBottom - 1e-4f) {
      out.push_back({path, 0,
                     "the rhythm bar under the room's lowest row (y = " + std::to_string(fila) +
                         ") reaches y = " + std::to_string(y - d.MedioAlto()) + ", below the " + vista +
                         " view's bottom edge (y = " + std::to_string(kViewBottom) + ")"});
      break;
    }
    // Everything placed in the room (below its groups) stays clear of the bar, which
    // may slide anywhere along the room.
    std::vector<const eng::GameObject*> stack;
    // Starts one level below the groups, because the groups themselves are containers and not
    // things placed in the room.
    for (const eng::GameObject* g : root.children())
      for (const eng::GameObject* c : g->children()) stack.push_back(c);
    while (!stack.empty()) {
      const eng::GameObject* o = stack.back();
      stack.pop_back();
      // Each object is treated as one tile high, and x is ignored. With the bar's top at y = 3, an
      // object centred at 3 has its lower edge at 2.5 and is reported, while one at 3.5 just
      // touches the top and passes.
      if (o->position().y - 0.5f < y + d.MedioAlto() - 1e-4f) {
        out.push_back({path, 0,
                       "\"" + o->name + "\" at " + Tile(o->position()) +
                           " lies under the rhythm bar (its top edge at y = " + std::to_string(y + d.MedioAlto()) +
                           " in the " + vista + " view)"});
        return out;
      }
      for (const eng::GameObject* c : o->children()) stack.push_back(c);
    }
  }
  return out;
}

std::vector<RoomProblem> RoomChecker::CheckTree(const eng::GameObject& root, const std::string& path) {
  std::vector<RoomProblem> out;
  for (const std::string& g : GroupNames()) {
    const eng::GameObject* group = root.Find(g);
    if (!group) {
      out.push_back({path, 0, "the room template has no group \"" + g + "\""});
      continue;
    }
    // The other groups may be empty; a room without a spawn leaves the player nowhere to appear.
    if (g == "Spawnpoints" && group->childCount() == 0) out.push_back({path, 0, "the group \"Spawnpoints\" is empty"});
  }
  // Every placed object of the room at one z.
  float z = 0;
  // The first object taken from the stack sets the z for the rest. As the stack gives back the
  // last one added, that is the root's last child, so if this child is the one out of place, the
  // message blames another.
  bool have = false;
  std::vector<const eng::GameObject*> stack;
  // Here the groups are included, unlike in CheckBar, so a shifted group is noticed even when it
  // has no children.
  for (const eng::GameObject* c : root.children()) stack.push_back(c);
  while (!stack.empty()) {
    const eng::GameObject* o = stack.back();
    stack.pop_back();
    eng::Vec3 p = o->position();
    if (!have) {
      z = p.z;
      have = true;
    } else if (p.z != z) {
      out.push_back(
          {path, 0,
           "\"" + o->name + "\" lies at z = " + std::to_string(p.z) + ", the room at z = " + std::to_string(z)});
      break;
    }
    for (const eng::GameObject* c : o->children()) stack.push_back(c);
  }
  return out;
}

}  // namespace content
