#!/usr/bin/env python3
"""The soak's tools: watch a long headless run of the game and judge it.

  soak.py probe --real BIN --out DIR -- ARGS...
      Stands in for the game binary in front of a player program (tools/bot): starts
      BIN ARGS..., passes the player's protocol lines through both ways and, once every
      game minute (1800 frames), asks the game for its state itself (the answer is not
      passed on), noting the dump's counts, the sound's and the process's resident
      size from /proc. The game's standard error is copied to DIR/game.log (and passed
      on). Samples go to DIR/samples.jsonl, the game's exit to DIR/exit.json.

  soak.py walk --binary BIN --out DIR [--game-minutes M] [--seed S] [-- EXTRA...]
      Plays without the bot: from Pasillo_1_2 it walks the thread (the next unit of the
      dump's line) room by room and corridor by corridor, answers conversations and the
      new-item panel, and after a death revives through the stand-in advertisement, or
      replays from the grimoire every other time, so the run goes through room loads,
      deaths, revives and reloads of the scene. Watched as by the probe.

  soak.py follow DIR
      Prints the samples of a run in DIR a line each as they come, until it ends.

  soak.py verdict DIR [--settle MINUTES]
      Prints the samples a game minute a line and the verdict: whether the game ended
      as it should, the log lines it did not mean (everything but the allowlist below)
      and what grew after the settling minutes. Exits 0 when all is well.
"""
import argparse
import json
import os
import select
import subprocess
import sys
import threading
import time

FRAMES_PER_MINUTE = 1800

# Lines the game means to write in a long run, each with its reason. Anything else of
# kind Warning, Error, Assert or Exception (or a sanitizer's report) fails the soak; a
# plain log line that is not here is listed with the verdict, as news, not as a failure.
ALLOWED = [
    ("Settings: none given", "no leaderboard settings on a soak machine: the board is off"),
    ("Leaderboard off:", "the same, said once by the leaderboard client"),
    ("Advertising: local stand-in", "the desktop has no real advertising; the stand-in is on"),
    ("Rewarded ad has completed.", "the stand-in advertisement was watched for a revive"),
    ("Rewarded ad was skipped.", "a player program may skip the stand-in"),
    ("SALAS COMPLETADAS no funciona bien si es un mapa de elegir zona",
     "the map's own note on every run started at a chosen grimoire or corridor"),
    ("Crear hilo con ruta directa", "the thread's note when a room's quota lays the route to the exit"),
]
BAD_KINDS = ("[Warning]", "[Error]", "[Assert]", "[Exception]")
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def flatten_counts(state):
    """The figures the soak follows, flat: name -> number."""
    c = state.get("counts") or {}
    out = {
        "objects": c.get("objects"),
        "components": c.get("components"),
        "delayedCalls": c.get("delayedCalls"),
        "sequences": c.get("sequences"),
        "volumes": c.get("volumes"),
        "logKept": (c.get("log") or {}).get("kept"),
        "logTotal": (c.get("log") or {}).get("total"),
    }
    for kind, e in (c.get("entities") or {}).items():
        out[f"{kind}.listed"] = e.get("listed")
        out[f"{kind}.pooled"] = e.get("pooled")
    a = state.get("audio") or {}
    for k in ("sources", "voices", "heldClips"):
        out[k] = a.get(k)
    return out


class Game:
    """The game as a child process speaking the protocol, its standard error kept."""

    def __init__(self, argv, out_dir, pass_stderr=False):
        os.makedirs(out_dir, exist_ok=True)
        self.out_dir = out_dir
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.log = open(os.path.join(out_dir, "game.log"), "wb")
        self.samples = open(os.path.join(out_dir, "samples.jsonl"), "w")
        self.started = time.monotonic()
        self.next_minute = 1
        self.frame = 0
        self.pass_stderr = pass_stderr
        self.err_thread = threading.Thread(target=self._copy_stderr, daemon=True)
        self.err_thread.start()

    def _copy_stderr(self):
        for line in self.proc.stderr:
            self.log.write(line)
            self.log.flush()
            if self.pass_stderr:
                sys.stderr.buffer.write(line)
                sys.stderr.flush()

    def send(self, line):
        """One command line in, its answer line out (bytes, newline included); b'' at the end."""
        self.proc.stdin.write(line if line.endswith(b"\n") else line + b"\n")
        self.proc.stdin.flush()
        return self.proc.stdout.readline()

    def command(self, obj):
        answer = self.send(json.dumps(obj).encode())
        return json.loads(answer) if answer else None

    def note_frame(self, answer_line):
        """Reads the frame of an answer; samples when a game minute has passed."""
        try:
            i = answer_line.index(b'"frame":') + 8
            j = i
            while j < len(answer_line) and answer_line[j : j + 1].isdigit():
                j += 1
            self.frame = int(answer_line[i:j])
        except ValueError:
            return
        if self.frame >= self.next_minute * FRAMES_PER_MINUTE:
            self.sample()

    def sample(self, state=None, final=False):
        if state is None:
            a = self.command({"cmd": "state"})
            if not a or not a.get("ok"):
                return
            state = a["state"]
        minute = state["frames"] / FRAMES_PER_MINUTE
        rec = {
            "minute": round(minute, 3),
            "frame": state["frames"],
            "wall": round(time.monotonic() - self.started, 2),
            "rssKiB": rss_kib(self.proc.pid),
            "room": state.get("salaActual"),
            "screen": state.get("pantallaDeJuego"),
            "reloads": state.get("vecesReiniciadaLaApp"),
            "metres": (state.get("hilo") or {}).get("hiloRecorrido"),
            "final": final,
        }
        rec.update(flatten_counts(state))
        self.samples.write(json.dumps(rec) + "\n")
        self.samples.flush()
        while self.next_minute * FRAMES_PER_MINUTE <= state["frames"]:
            self.next_minute += 1

    def finish(self, extra=None):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        rc = self.proc.wait()
        self.err_thread.join(timeout=10)
        self.log.close()
        self.samples.close()
        info = {"returncode": rc, "frames": self.frame, "wall": round(time.monotonic() - self.started, 2)}
        if extra:
            info.update(extra)
        with open(os.path.join(self.out_dir, "exit.json"), "w") as f:
            json.dump(info, f)
        return rc


def probe(args):
    game = Game([args.real] + args.rest, args.out, pass_stderr=True)
    stdin = sys.stdin.buffer
    stdout = sys.stdout.buffer
    last_state = None
    while True:
        line = stdin.readline()
        if not line:
            break
        answer = game.send(line)
        if not answer:
            break
        stdout.write(answer)
        stdout.flush()
        game.note_frame(answer)
        if b'"state":' in answer[:200] or b'"state":{' in answer:
            last_state = answer
    # The last state the player saw stands as the final sample when the game is gone.
    if game.proc.poll() is None:
        game.sample(final=True)
    elif last_state:
        try:
            game.sample(json.loads(last_state)["state"], final=True)
        except (ValueError, KeyError):
            pass
    return game.finish()


KEYS = {(0, 1): "Up", (1, 0): "Right", (0, -1): "Down", (-1, 0): "Left"}


def walk(args):
    argv = [args.binary, "--headless", "--stdio", "--seed", str(args.seed), "--room", args.room, "--ads", "local"]
    if args.data_dir:
        argv += ["--data-dir", args.data_dir]
    game = Game(argv + args.rest, args.out)
    end = args.game_minutes * FRAMES_PER_MINUTE
    deaths = revives = replays = rooms = 0
    last_room = None
    stuck = 0
    last_tile = None
    ok = True
    try:
        while game.frame < end:
            a = game.command({"cmd": "state"})
            if not a or not a.get("ok"):
                ok = False
                break
            s = a["state"]
            game.note_frame(b'"frame":%d' % a["frame"])
            if s.get("salaActual") != last_room:
                last_room = s.get("salaActual")
                rooms += 1
            go = s.get("popUpGameOver") or {}
            dialogo = s.get("dialogo") or {}
            pantalla = s.get("pantallaDeJuego")
            key = None
            wait = 6
            if (s.get("anuncios") or {}).get("mostrando"):
                wait = 30
            elif go.get("abierto"):
                deaths += 1
                # Revive through the stand-in, or every other time replay from the last
                # grimoire once one is saved (without one a replay starts on Olympus).
                guardado = s.get("guardado") or {}
                grimorio = (guardado.get("UltimoGrimorioUsado") or -1) >= 0
                if go.get("botonRevivir") and (deaths % 2 == 1 or not grimorio):
                    revives += 1
                    game.command({"cmd": "key", "key": "Return", "action": "tap"})
                else:
                    replays += 1
                    if go.get("botonRevivir"):
                        game.command({"cmd": "key", "key": "Down", "action": "tap"})
                        game.command({"cmd": "step", "frames": 4})
                    game.command({"cmd": "key", "key": "Return", "action": "tap"})
                wait = 60
            elif (s.get("popUpNuevoObjeto") or {}).get("abierto"):
                key, wait = "Return", 40
            elif dialogo.get("panelVisible") or pantalla == "Cinematica":
                key, wait = "Right", 20
            elif (s.get("menu") or {}).get("panelAbierto") == "menuPrincipal":
                key, wait = "Return", 30
            elif pantalla == "Juego" and (s.get("player") or {}).get("controlActivo"):
                tile = tuple(s["player"]["tile"])
                linea = [tuple(p) for p in (s.get("hilo") or {}).get("linea") or []]
                nxt = next((p for p in linea[1:] if p != tile), None)
                if nxt is not None:
                    key = KEYS.get((int(nxt[0] - tile[0]), int(nxt[1] - tile[1])))
                stuck = stuck + 1 if tile == last_tile else 0
                last_tile = tile
                if key is None or stuck > 200:
                    # Off the thread or held by a wall: a step in some direction.
                    key = ["Up", "Right", "Down", "Left"][(game.frame // 30) % 4]
                    stuck = 0
            if key:
                game.command({"cmd": "key", "key": key, "action": "tap"})
            ans = game.send(json.dumps({"cmd": "step", "frames": wait}).encode())
            if not ans:
                ok = False
                break
            if b'"ended":true' in ans:
                break
        game.sample(final=True)
        game.command({"cmd": "quit"})
    except (BrokenPipeError, ValueError):
        ok = False
    rc = game.finish({"deaths": deaths, "revives": revives, "replays": replays, "rooms": rooms})
    print(f"walk: {game.frame} frames, rooms entered {rooms}, deaths {deaths} (revived {revives}, replayed {replays}),"
          f" exit {rc}")
    return 0 if ok and rc == 0 else 1


def log_problems(path):
    """The lines that fail the soak, and the plain log lines not on the allowlist."""
    problems, news = [], []
    try:
        with open(path, errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                if any(m in line for m in SANITIZER_MARKS):
                    problems.append(line)
                    continue
                text = line.split("] ", 1)[1] if line.startswith("[") and "] " in line else line
                if any(text.startswith(a) for a, _ in ALLOWED):
                    continue
                if line.startswith(BAD_KINDS):
                    problems.append(line)
                elif line.startswith("[Log]") and line not in news:
                    news.append(line)
    except OSError:
        problems.append(f"{path}: no log")
    return problems, news


# Ceilings no count may pass at any time, whatever the room: far above what the busiest
# room holds (about 2 000 objects and 400 bullets in Sala_10 after a whole labyrinth in
# one scene), far below what a leak reaches in an hour.
CEILINGS = {"objects": 6000, "components": 8000, "delayedCalls": 64, "sequences": 64, "volumes": 64,
            "sources": 128, "voices": 96, "heldClips": 128, "Enemigo.listed": 300, "Bala.listed": 1500,
            "Bat.listed": 300, "Trampa.listed": 300, "logKept": 1000}
# What may not grow once the run has settled. The judged minutes (after --settle) are cut
# in two halves; in every room seen in both, the most of each count in the second half may
# pass the most of the first by this (factor, plus) and no more: room for a player who
# gets further into a room later in the run (more thread, more enemies, more of their
# shots), none for a count that climbs with time alone. The resident size is
# judged over the whole of each half (sanitizer builds keep freed memory a while: --rss).
GROWTH = {"objects": (1.25, 50), "components": (1.25, 50), "delayedCalls": (1.0, 3), "sequences": (1.0, 3),
          "volumes": (1.0, 2), "sources": (1.0, 2), "heldClips": (1.5, 8), "Enemigo.listed": (1.25, 10),
          "Bala.listed": (1.25, 40), "Bat.listed": (1.5, 8), "Trampa.listed": (1.25, 5)}
RSS_GROWTH = (1.1, 8 * 1024)
# The dump keeps the newest lines of the log only (GameSession::kDumpLogLines).
LOG_KEPT_BOUND = 1000


COLS = ["minute", "wall", "room", "reloads", "objects", "components", "Enemigo.listed", "Bala.listed", "Bat.listed",
        "Trampa.listed", "delayedCalls", "sequences", "volumes", "sources", "voices", "logKept", "logTotal", "rssKiB"]
SHORT = {"Enemigo.listed": "enem", "Bala.listed": "bala", "Bat.listed": "bat", "Trampa.listed": "tramp",
         "delayedCalls": "calls", "sequences": "seqs", "components": "comps", "volumes": "vols", "sources": "srcs",
         "logKept": "logK", "logTotal": "logN", "reloads": "reld"}


def header():
    return " ".join(f"{SHORT.get(c, c):>8}" for c in COLS)


def row(s):
    return " ".join(f"{str(s.get(c, '-'))[:8]:>8}" for c in COLS)


def follow(args):
    """Prints each sample as it comes, until the run's exit is written."""
    path = os.path.join(args.dir, "samples.jsonl")
    done = os.path.join(args.dir, "exit.json")
    print(header(), flush=True)
    seen = 0
    while True:
        finished = os.path.exists(done)
        try:
            with open(path) as f:
                lines = f.readlines()
        except OSError:
            lines = []
        for line in lines[seen:]:
            if line.endswith("\n"):
                print(row(json.loads(line)), flush=True)
                seen += 1
        if finished:
            return 0
        time.sleep(1)


def verdict(args):
    samples = []
    with open(os.path.join(args.dir, "samples.jsonl")) as f:
        for line in f:
            if line.strip():
                samples.append(json.loads(line))
    exit_info = {}
    try:
        with open(os.path.join(args.dir, "exit.json")) as f:
            exit_info = json.load(f)
    except OSError:
        pass
    if not args.quiet:
        print(header())
        for s in samples:
            print(row(s))
    failures = []
    rc = exit_info.get("returncode")
    if rc != 0:
        failures.append(f"the game ended with exit code {rc}" + (" (a signal)" if rc is not None and rc < 0 else ""))
    problems, news = log_problems(os.path.join(args.dir, "game.log"))
    for n in news[:20]:
        print(f"soak: a log line not on the allowlist (not judged): {n}")
    for p in problems[:20]:
        failures.append(f"log: {p}")
    if len(problems) > 20:
        failures.append(f"log: ... {len(problems) - 20} more")
    judged = [s for s in samples if s["minute"] > args.settle]
    if len(judged) < 2:
        failures.append(f"fewer than two samples after minute {args.settle}: too short a run to judge growth")
    else:
        mid = (judged[0]["minute"] + judged[-1]["minute"]) / 2
        first = [s for s in judged if s["minute"] <= mid]
        second = [s for s in judged if s["minute"] > mid]
        for c, (factor, plus) in GROWTH.items():
            for room in sorted({s["room"] for s in first} & {s["room"] for s in second}):
                b = max((s[c] for s in first if s["room"] == room and s.get(c) is not None), default=None)
                a = max((s[c] for s in second if s["room"] == room and s.get(c) is not None), default=None)
                if b is not None and a is not None and a > b * factor + plus:
                    failures.append(f"{c} grew in {room}: at most {b} in minutes {args.settle}..{mid:g},"
                                    f" {a} after")
        if args.rss:
            b = max((s["rssKiB"] for s in first if s.get("rssKiB")), default=None)
            a = max((s["rssKiB"] for s in second if s.get("rssKiB")), default=None)
            if b and a and a > b * RSS_GROWTH[0] + RSS_GROWTH[1]:
                failures.append(f"the resident size grew: at most {b} KiB in minutes {args.settle}..{mid:g},"
                                f" {a} KiB after")
    for c, ceiling in CEILINGS.items():
        top = max((s[c] for s in samples if s.get(c) is not None), default=None)
        if top is not None and top > ceiling:
            failures.append(f"{c} reached {top}, above its ceiling of {ceiling}")
    kept = max((s.get("logKept") or 0 for s in samples), default=0)
    if kept > LOG_KEPT_BOUND:
        failures.append(f"the dump kept {kept} log lines, more than its {LOG_KEPT_BOUND}")
    last = samples[-1] if samples else {}
    figures = ", ".join(f"{k} {v}" for k, v in exit_info.items() if k not in ("wall", "returncode", "frames"))
    try:
        with open(os.path.join(args.dir, "player.txt")) as f:
            runs = [l.strip() for l in f if l.startswith("run:")]
        if runs:
            figures = runs[-1]
    except OSError:
        pass
    first = samples[0] if samples else {}
    print(f"soak: {last.get('minute', 0)} game minutes in {exit_info.get('wall', '?')} s of wall time, "
          f"resident size {first.get('rssKiB')} KiB at minute {first.get('minute')} and {last.get('rssKiB')} KiB at the"
          f" end; {figures}")
    if failures:
        print("soak: FAIL")
        for f_ in failures:
            print("  " + f_)
        return 1
    print("soak: PASS (no crash, no line the game did not mean, nothing grew after minute %g)" % args.settle)
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="what", required=True)
    pr = sub.add_parser("probe")
    pr.add_argument("--real", required=True)
    pr.add_argument("--out", required=True)
    pr.add_argument("rest", nargs=argparse.REMAINDER)
    w = sub.add_parser("walk")
    w.add_argument("--binary", required=True)
    w.add_argument("--out", required=True)
    w.add_argument("--game-minutes", type=float, default=3)
    w.add_argument("--seed", type=int, default=1)
    w.add_argument("--room", default="Pasillo_1_2")
    w.add_argument("--data-dir", default="")
    w.add_argument("rest", nargs=argparse.REMAINDER)
    v = sub.add_parser("verdict")
    v.add_argument("dir")
    v.add_argument("--settle", type=float, default=5)
    v.add_argument("--quiet", action="store_true", help="the verdict only, not the table")
    v.add_argument("--rss", action="store_true", help="judge the resident size too (not for sanitizer builds)")
    fo = sub.add_parser("follow")
    fo.add_argument("dir")
    args = p.parse_args()
    if hasattr(args, "rest") and args.rest and args.rest[0] == "--":
        args.rest = args.rest[1:]
    return {"probe": probe, "walk": walk, "verdict": verdict, "follow": follow}[args.what](args)


if __name__ == "__main__":
    sys.exit(main())
