"""The bot's play: from the loading screen and the consent through the menu, the
Olympus intro and Theseus, then along the thread room after room, reading each state
answer as a player reads the screen and pressing keys a beat at a time."""
import math
import os
import sys
import statistics

from . import board as B
from .game import ProtocolError

FPS = 30
BEAT = 0.15
NAME = "Asterion"
HERA_RIGHT = (-89, 7)  # where the bull stands for the pact


class BotError(Exception):
    """The game did something the bot cannot read."""


class Visit:
    def __init__(self, area, start, metres):
        self.area = area
        self.start = start
        self.metres0 = metres
        self.died = False
        self.way_out = False
        self.killer = None
        self.death_tile = None
        self.metres = metres


class Bot:
    def __init__(self, game, out, quiet=False, game_minutes=None, max_rooms=None, revives_in_a_row=2,
                 stuck_seconds=90.0):
        self.g = game
        self.out = out
        self.quiet = quiet
        self.game_minutes = game_minutes
        self.max_rooms = max_rooms
        self.revives_in_a_row = revives_in_a_row
        self.stuck_seconds = stuck_seconds
        self.visit = None
        self.visits = []
        self.deaths = 0
        self.revives = 0
        self.replays = 0
        self.games = 1
        self.exits = 0
        self.metres_best = 0
        self.last_move_frame = -100
        self.last_dir = None
        self.progress_key = None
        self.progress_time = 0.0
        self.dead_handled = False
        self.new_game = False
        self.restart = None  # "revive" or "replay" while one is on its way
        self.corridor_entry = None
        self.s = None
        self.done = False
        self.best_area, self.best_metres_here, self.best_since = None, 0, 0.0
        self.horizon = int(os.environ.get("LABERINTO_BOT_HORIZON", "10"))
        self.trace = bool(os.environ.get("LABERINTO_BOT_TRACE"))

    def trace_line(self, s):
        p = s.get("player") or {}
        d = s.get("dialogo") or {}
        print(f"[{s['frames']} {s['gameTime']:.2f}] {s.get('pantallaDeJuego')} {s.get('salaActual')} "
              f"{p.get('tile')} ctl={p.get('controlActivo')} beat={s.get('contTempo')} "
              f"panel={(s.get('menu') or {}).get('panelAbierto')} foco={s.get('foco')} "
              f"dlg={d.get('dialogoActual')}/{d.get('stringIdDialogo')}/{d.get('tipoDial')}/{d.get('siguienteVisible')} "
              f"intro={s.get('intro')} hilo={(s.get('hilo') or {}).get('hiloRecorrido')}", file=sys.stderr)

    # ---- driving -------------------------------------------------------------------

    def say(self, text):
        if not self.quiet:
            print(text, file=self.out, flush=True)

    def fail(self, why):
        s = self.s or {}
        p = (s.get("player") or {}).get("tile")
        raise BotError(f"{why} (room {s.get('salaActual')}, tile {p and B.tile(p)}, frame {s.get('frames')}, "
                       f"screen {s.get('pantallaDeJuego')})")

    def wait(self, frames):
        self.g.step(frames)
        if self.g.ended:
            self.fail("the game ended by itself")

    def tap(self, key, then=1):
        self.g.tap(key)
        self.wait(then)

    def run(self):
        while not self.done:
            s = self.s = self.g.state()
            if self.trace:
                self.trace_line(s)
            self.account(s)
            if self.done:
                break
            self.act(s)
        # A run cut by --max-rooms ends on the last room line; one cut by time shows the
        # room it was in as stopped.
        if self.max_rooms is None or len(self.visits) < self.max_rooms:
            self.close_visit(self.s, final=True)
        return self.summary()

    # ---- bookkeeping ---------------------------------------------------------------

    def account(self, s):
        area = s.get("salaActual")
        t = s["gameTime"]
        hilo = s.get("hilo") or {}
        metres = hilo.get("hiloRecorrido", 0)
        self.metres_best = max(self.metres_best, metres)
        screen = s.get("pantallaDeJuego")
        if screen == "MenuInicial" and self.visit is not None and not self.visit.died:
            # Back at the menu from play, alive: the labyrinth's way out.
            self.visit.way_out = True
            self.exits += 1
            self.close_visit(s)
            self.new_game = True
            if self.game_minutes is None and self.max_rooms is None:
                # Given no limit, the run is one game: it ends at the way out.
                self.done = True
        if screen == "MenuInicial":
            area = None
        if area and area not in ("Ninguna", "Olimpo") and (self.visit is None or self.visit.area != area):
            if self.visit is not None:
                self.close_visit(s)
            self.visit = Visit(area, t, metres)
            if area.startswith("Pasillo") and self.restart is None:
                self.corridor_entry = (area, metres)
        if self.visit is not None and screen != "MenuInicial":
            self.visit.metres = metres
        if self.game_minutes is not None and t >= self.game_minutes * 60:
            self.done = True
        if self.max_rooms is not None and len(self.visits) >= self.max_rooms:
            self.done = True
        # No progress for a long time: the same screen, room, tile and metres.
        player = s.get("player") or {}
        key = (s.get("pantallaDeJuego"), area, str(player.get("tile")), metres, s["menu"] and s["menu"]["panelAbierto"],
               (s.get("dialogo") or {}).get("stringIdDialogo"), (s.get("intro") or {}).get("introScene"),
               (s.get("popUpGameOver") or {}).get("abierto"), (s.get("anuncios") or {}).get("mostrando"))
        if key != self.progress_key:
            self.progress_key = key
            self.progress_time = t
        elif t - self.progress_time > self.stuck_seconds:
            self.fail(f"no progress for {self.stuck_seconds:.0f} s of game time")

    def close_visit(self, s, final=False):
        v = self.visit
        if v is None or s is None:
            return
        t = s["gameTime"]
        metres = v.metres
        v.time = t - v.start
        v.result = "died" if v.died else "way_out" if v.way_out else ("stopped" if final else "cleared")
        self.visits.append(v)
        self.visit = None
        self.say(f"room {v.area} game_time={t:.1f} time={v.time:.1f} metres={metres} deaths={self.deaths} "
                 f"result={v.result}" + (f" killer={v.killer}" if v.killer else "")
                 + (f" at={v.death_tile[0]},{v.death_tile[1]}" if v.died and v.death_tile else ""))

    def summary(self):
        s = self.s or {}
        rooms = [v for v in self.visits if v.area.startswith("Sala")]
        cleared = sum(1 for v in rooms if v.result == "cleared")
        return (f"run: game_time={s.get('gameTime', 0):.1f} frames={s.get('frames', 0)} areas={len(self.visits)} "
                f"rooms={len(rooms)} cleared={cleared} deaths={self.deaths} revives={self.revives} "
                f"replays={self.replays} games={self.games} exits={self.exits} best_metres={self.metres_best} "
                f"furthest={self.furthest()}")

    def furthest(self):
        order = [v.area for v in self.visits if v.area.startswith("Sala")]
        if not order:
            return "-"

        def num(a):
            try:
                return int(a.split("_")[1])
            except (IndexError, ValueError):
                return -1
        return max(order, key=lambda a: (num(a) if num(a) < 100 else 5.5))

    # ---- acting on the screen ----------------------------------------------------------

    def act(self, s):
        carga = s.get("carga") or {}
        if carga.get("escena") == "Carga" or not s.get("registry"):
            if (s.get("consent") or {}).get("panel"):
                self.tap("Return", 5)
            else:
                self.wait(5)
            return
        ads = s.get("anuncios") or {}
        if ads.get("mostrando"):
            self.wait(15)  # the stand-in advertisement, watched to the end
            return
        screen = s.get("pantallaDeJuego")
        menu = s.get("menu") or {}
        panel = menu.get("panelAbierto")
        dialog = s.get("dialogo") or {}
        if screen == "GameOver":
            return self.game_over(s)
        if panel == "avisoAuriculares":
            return self.tap("Return", 6)
        if screen == "MenuInicial":
            return self.main_menu(s, panel)
        if panel in ("confirmarSalir",) or screen in ("Pausa", "ConfirmarSalir", "RuneSwap"):
            return self.tap("Escape", 6)
        if dialog.get("dialogoActual") not in (None, "None") and dialog.get("panelVisible"):
            return self.dialogue(s, dialog)
        if screen == "Intro":
            return self.intro(s)
        if screen == "Cinematica":
            return self.wait(3)
        if screen == "PopUpObjeto":
            return self.tap("Space", 10)
        if screen == "Juego":
            return self.play(s)
        self.fail(f"a screen the bot cannot read: {screen}")

    def press(self, s, want):
        """Moves the keyboard focus onto the button whose name `want` says yes to, and
        presses it."""
        foco = s.get("foco") or {}
        botones = foco.get("botones") or []
        target = next((b for b in botones if want(b)), None)
        if target is None:
            self.fail(f"no button to press on panel {foco.get('panel')}: {botones}")
        for _ in range(12):
            foco = self.g.state().get("foco") or {}
            if foco.get("boton") == target:
                return self.tap("Return", 6)
            cur = (foco.get("botones") or []).index(foco["boton"]) if foco.get("boton") in (foco.get("botones") or []) else 0
            tgt = (foco.get("botones") or []).index(target) if target in (foco.get("botones") or []) else 0
            self.tap("Down" if tgt > cur else "Up", 4)
            foco2 = self.g.state().get("foco") or {}
            if foco2.get("boton") == foco.get("boton"):
                self.tap("Right" if tgt > cur else "Left", 4)
        self.fail(f"the focus never reached {target} on panel {foco.get('panel')}")

    def main_menu(self, s, panel):
        foco = s.get("foco") or {}
        if panel == "confirmarSobreescribir":
            return self.press(s, lambda b: b == "BotonSi")
        if self.new_game and "BotonIntro" in (foco.get("botones") or []):
            # After the way out: a new game from the Olympus intro.
            self.new_game = False
            self.games += 1
            return self.press(s, lambda b: b == "BotonIntro")
        if foco.get("boton"):
            return self.tap("Return", 10)
        self.wait(5)

    def dialogue(self, s, d):
        if d.get("siNo"):
            foco = s.get("foco") or {}
            yes = [b for b in foco.get("botones") or [] if b == "BotonSi"]
            if yes and foco.get("boton") != yes[0]:
                return self.press(s, lambda b: b == yes[0])
            return self.tap("Return", 8)
        if d.get("tipoDial") == "Input":
            if not d.get("campo"):
                self.g.type(NAME)
                return self.wait(3)
            return self.tap("Return", 8)
        if d.get("siguienteVisible"):
            return self.tap("Right", 4)
        self.wait(4)

    def intro(self, s):
        intro = s.get("intro") or {}
        scene = intro.get("introScene")
        if scene == "Puente" and (intro.get("buclePuenteRoto") or 0) > 0:
            return self.tap("Right", 4)
        if scene == "ColocateDerecha" and intro.get("toro"):
            bull = B.tile(intro["toro"])
            if bull != HERA_RIGHT:
                dx, dy = HERA_RIGHT[0] - bull[0], HERA_RIGHT[1] - bull[1]
                step = (0, (dy > 0) - (dy < 0)) if dy else ((dx > 0) - (dx < 0), 0)
                return self.tap(B.KEYS[step], 7)
        self.wait(5)

    # ---- death -----------------------------------------------------------------------

    def game_over(self, s):
        pop = s.get("popUpGameOver") or {}
        if not self.dead_handled:
            self.dead_handled = True
            self.deaths += 1
            if self.visit:
                self.visit.died = True
                self.visit.killer = (s.get("player") or {}).get("idAsesino")
                t = (s.get("player") or {}).get("tile")
                self.visit.death_tile = B.tile(t) if t else None
        if not pop.get("abierto"):
            return self.wait(5)
        ads = s.get("anuncios") or {}
        foco = s.get("foco") or {}
        botones = foco.get("botones") or []
        if not botones:
            return self.wait(5)
        in_a_row = s.get("vecesSeguidasRevividoPorAnuncio") or 0
        revive = [b for b in botones if b == "BotonRevivir"]
        if revive and pop.get("botonRevivir") and ads.get("listo") and in_a_row < self.revives_in_a_row:
            self.revives += 1
            self.restart = ("revive", self.corridor_entry)
            self.dead_handled = False
            return self.press(s, lambda b: b == revive[0])
        replay = [b for b in botones if b == "BotonReplay"]
        if not replay:
            if pop.get("botonRevivir") and not ads.get("listo"):
                return self.wait(10)  # the advertisement is not ready yet
            self.fail(f"no replay button on the game-over panel: {botones}")
        self.replays += 1
        saved = (s.get("guardado") or {}).get("HiloUltimoGrimorioUsado")
        self.restart = ("replay", (None, saved))
        self.dead_handled = False
        return self.press(s, lambda b: b == replay[0])

    # ---- play ------------------------------------------------------------------------

    def check_restart(self, s):
        # A revive starts again at the last corridor entered with the thread held on
        # entering it; a replay at the last grimoire with the thread saved there. A player
        # would see at once if either lost his thread.
        kind, (area, metres) = self.restart
        if self.trace:
            print(f"restart check: {kind} in {s.get('salaActual')} with {(s.get('hilo') or {}).get('hiloRecorrido')} m, expected {area} {metres}", file=sys.stderr)
        self.restart = None
        held = (s.get("hilo") or {}).get("hiloRecorrido")
        if metres is not None and held != metres:
            self.fail(f"the {kind} lost the thread: {held} m instead of the {metres} m held "
                      + (f"on entering {area}" if area else "at the grimoire"))
        if area is not None and s.get("salaActual") != area:
            self.fail(f"the {kind} started in {s.get('salaActual')} instead of {area}, the last corridor entered")

    def play(self, s):
        player = s.get("player") or {}
        if self.restart is not None and player.get("controlActivo") and s.get("tablero"):
            self.check_restart(s)
        if not player.get("controlActivo") or not s.get("tablero"):
            return self.to_next_beat(s)
        board = B.Board(s["tablero"])
        hilo = s.get("hilo") or {}
        threaded = bool(hilo.get("hiloActivado") and hilo.get("linea"))
        fc = B.Forecast(s, board, horizon=self.horizon if threaded else 4)
        # Impatience: long without a new metre in this room, the bot hunts the shooters
        # that hold it up, and later walks on with a short view of the danger.
        metres = hilo.get("hiloRecorrido", 0)
        area = s.get("salaActual")
        if area != self.best_area or metres > self.best_metres_here:
            self.best_area, self.best_metres_here, self.best_since = area, metres, s["gameTime"]
        waited = s["gameTime"] - self.best_since
        hunt = 0.0 if waited < 15 else 1.0
        if threaded and waited > 40:
            # Bold: only the next beat's dangers count.
            fc = B.Forecast(s, board, horizon=1)
        if threaded and waited > 70:
            # Past patience: on along the thread whatever comes, as a player gives up
            # waiting (a death then revives or replays the room).
            fc.enter[1], fc.stay[1] = set(), set()
        planner = (lambda st, bd, f, c: B.plan_thread(st, bd, f, c, hunt=hunt)) if threaded else B.plan
        frame = s["frames"]  # the next frame to run has this index
        tick = self.next_tick_frame(s)
        me = B.tile(player["tile"])
        # A step in the last direction needs 1/6 s since the last one; a new direction
        # steps at once.
        can_first = True
        direction, score = planner(s, board, fc, can_first)
        if direction is not None:
            at = frame
            if direction == self.last_dir:
                at = max(frame, self.last_move_frame + 6)
            if at > tick:
                direction, score = planner(s, board, fc, False)
        if direction is not None:
            if at > frame:
                self.wait(at - frame)
            self.g.tap(B.KEYS[direction])
            self.last_move_frame = at
            self.last_dir = direction
        self.to_next_beat(s)

    def next_tick_frame(self, s):
        nxt = (s.get("momentoBeat") or 0) + BEAT
        ahead = nxt - s["gameTime"]
        return s["frames"] + max(0, math.ceil(ahead * FPS - 1e-6) - 1)

    def to_next_beat(self, s):
        before = s.get("beatsEjecutados")
        frames = max(1, self.next_tick_frame(s) - self.g.frame + 1)
        self.wait(frames)
        for _ in range(10):
            if before is None:
                return
            st = self.g.state()
            if st.get("beatsEjecutados") != before or st.get("pantallaDeJuego") != "Juego" or st.get("timeScale") == 0:
                return
            self.wait(1)
