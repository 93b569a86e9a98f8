"""What the bot reads off the board: the tiles around the minotaur, the thread ahead,
the dangers of the next beats, and the plan of steps that keeps him alive along the
thread. Also used by the end-to-end helpers (tests/e2e/lib)."""
import collections

# Step directions as the game codes them: 0 up, 1 right, 2 down, 3 left.
DIRS = [(0, 1), (1, 0), (0, -1), (-1, 0)]
KEYS = {(0, 1): "Up", (1, 0): "Right", (0, -1): "Down", (-1, 0): "Left"}
# Beats over which a bat's or Pseudologos' possible tiles keep spreading; beyond them the
# forecast keeps them where they could be by then (the next beats' reading narrows them).
SPREAD = 3


def tile(t):
    return (int(round(t[0])), int(round(t[1])))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def path(start, goal, free, danger=()):
    """The shortest list of unit steps from start to goal over tiles free(t) says yes to,
    passing no tile of danger but the goal; None when there is none."""
    prev = {start: None}
    queue = collections.deque([start])
    while queue:
        t = queue.popleft()
        if t == goal:
            steps = []
            while prev[t] is not None:
                steps.append((t[0] - prev[t][0], t[1] - prev[t][1]))
                t = prev[t]
            return steps[::-1]
        for d in DIRS:
            v = add(t, d)
            if v in prev or not free(v) or (v in danger and v != goal):
                continue
            prev[v] = t
            queue.append(v)
    return None


class Board:
    """The walkable tiles the state answer shows around the minotaur (`tablero`)."""

    def __init__(self, tablero):
        self.x0, self.y1 = tablero["origen"]
        self.rows = tablero["filas"]

    def free(self, t):
        c, r = t[0] - self.x0, self.y1 - t[1]
        return 0 <= r < len(self.rows) and 0 <= c < len(self.rows[r]) and self.rows[r][c] == "."

    def distances(self, start):
        dist = {start: 0}
        queue = collections.deque([start])
        while queue:
            t = queue.popleft()
            for d in DIRS:
                v = add(t, d)
                if v not in dist and self.free(v):
                    dist[v] = dist[t] + 1
                    queue.append(v)
        return dist


class Forecast:
    """The dangers of the next beats, from one state answer. For each coming beat k
    (1 = the next one): `enter[k]` are the tiles that kill a step onto them made before
    beat k, `stay[k]` the tiles that kill whoever stands on them when beat k falls.

    Bullets fly one tile a beat of their rune along their step and vanish on leaving the
    floor; a shooter's shots appear on its fire points on the beat it fires (a turret's
    beam on every one of them, harmful for two beats); spikes flip on their rune; a bat
    may go to any side on its rune, so its tiles spread; Pseudologos steps on any rune.
    While the world is held (a kill, a room change) nothing moves."""

    def __init__(self, state, board, horizon=5):
        self.horizon = horizon
        track = state.get("tipoTurno") or ["Empty"] * 16
        beat = state.get("contTempo") or 0
        held = max(0, -(state.get("tempoPausado") or 0))
        player = tile(state["player"]["tile"])
        self.enter = {k: set() for k in range(1, horizon + 1)}
        self.stay = {k: set() for k in range(1, horizon + 1)}
        # The world beat each coming tick plays (None while the world is held).
        runes = {}
        for k in range(1, horizon + 1):
            runes[k] = None if k <= held else track[(beat + k - held) % 16]
        self.runes = runes

        def world_beats_until(k):  # world beats played by ticks 1..k
            return sum(1 for j in range(1, k + 1) if runes[j] is not None)

        for e in state.get("entidades", []):
            if not e.get("tile"):
                continue
            t = tile(e["tile"])
            kind, fam = e["kind"], e["family"]
            if kind == "Bala" and "paso" in e:
                step = tile(e["paso"])
                cur = t
                alive = True
                for k in range(1, horizon + 1):
                    if alive:
                        self.enter[k].add(cur)
                    if alive and runes[k] == fam:
                        cur = add(cur, step)
                        if not board.free(cur):
                            alive = False
                    if alive:
                        self.stay[k].add(cur)
            elif kind == "Bala":
                # A beam segment: harmful while it is not spent (two beats from its shot).
                if not e.get("intocable"):
                    for k in range(1, min(horizon, 2) + 1):
                        self.enter[k].add(t)
                    self.enter[1].add(t)
            elif kind == "Bat":
                spread = {t}
                for k in range(1, horizon + 1):
                    self.enter[k] |= spread
                    if runes[k] == fam and k <= SPREAD:
                        spread = spread | {add(s, d) for s in spread for d in DIRS if board.free(add(s, d))}
                    self.stay[k] |= spread
            elif kind == "Trampa":
                out = bool(e.get("pinchosFuera"))
                works = e.get("enFuncionamiento", True)
                for k in range(1, horizon + 1):
                    if out:
                        self.enter[k].add(t)
                    if works and runes[k] == fam:
                        out = not out
                    if out:
                        self.stay[k].add(t)
            elif fam == "Pseudologo":
                spread = {t}
                nxt = e.get("siguientePaso")
                for k in range(1, horizon + 1):
                    self.enter[k] |= spread
                    if runes[k] not in (None, "Empty") and k <= SPREAD:
                        if k == 1 and nxt:
                            spread = spread | {tile(nxt)}
                        else:
                            spread = spread | {add(s, d) for s in spread for d in DIRS if board.free(add(s, d))}
                    self.stay[k] |= spread
            if kind == "Enemigo" and e.get("proximoDisparo"):
                # The tick on which its next shot falls, counting held ticks.
                n = e["proximoDisparo"]
                k = next((j for j in range(1, horizon + 1) if world_beats_until(j) == n and runes[j]), None)
                if k is None:
                    continue
                if fam == "Teseo":
                    shots = [e["lanza"]] if e.get("lanza") else []
                else:
                    shots = e.get("disparos", [])
                for shot in shots:
                    cur, step = tile(shot["tile"]), tile(shot["paso"])
                    if fam == "Laser":
                        # A beam on every point at once, harmful for two beats.
                        for j in range(k, min(horizon, k + 2) + 1):
                            if j <= k + 1:
                                self.stay[j].add(cur)
                            if j > k:
                                self.enter[j].add(cur)
                        continue
                    if fam == "Vampiro":
                        # A bat: born on its point, then anywhere about it.
                        spread = {cur}
                        for j in range(k, horizon + 1):
                            if j > k:
                                self.enter[j] |= spread
                                if runes[j] == fam and j <= SPREAD:
                                    spread = spread | {add(s, d) for s in spread for d in DIRS if board.free(add(s, d))}
                            self.stay[j] |= spread
                        continue
                    for j in range(k, horizon + 1):
                        if not board.free(cur):
                            break
                        if j > k:
                            self.enter[j].add(cur)
                            if runes[j] == fam:
                                cur = add(cur, step)
                                if not board.free(cur):
                                    break
                        self.stay[j].add(cur)
        self.player = player


def line_after(line, frm, to):
    """The thread's line after a step from `frm` to `to`, and the metres it gave."""
    if len(line) > 1 and to == line[1]:
        return line[1:], 1
    return [to] + line, -1


def plan(state, board, forecast, can_move_first, horizon=None):
    """The best first step for the coming beat, as a direction or None (stand still):
    the walk over the next beats that stays off every forecast danger, gathers the most
    thread (or reaches Theseus before he hands it over) and kills a shooter it passes,
    judged at its end by how far the thread's next tile is. A walk that dies counts
    only as better than one that dies sooner."""
    horizon = horizon or forecast.horizon
    me = tile(state["player"]["tile"])
    hilo = state.get("hilo") or {}
    line = [tile(t) for t in hilo.get("linea") or []] if hilo.get("hiloActivado") else []
    enemies = {}
    teseo = None
    for e in state.get("entidades", []):
        if e["kind"] == "Enemigo" and e.get("tile") and e.get("activada") and not e.get("intocable"):
            if e["family"] == "Pseudologo":
                continue
            enemies[tile(e["tile"])] = e["family"]
            if e["family"] == "Teseo":
                teseo = tile(e["tile"])
    goal_dist = None
    if teseo is not None:
        goal_dist = board.distances(teseo)
    best = [None, None]  # (score, first step)

    def finish(pos, ln, score, first):
        if ln and len(ln) > 1:
            d = abs(pos[0] - ln[1][0]) + abs(pos[1] - ln[1][1])
            score -= 0.3 * d
        elif goal_dist is not None:
            score -= 0.5 * goal_dist.get(pos, 40)
        if best[0] is None or score > best[0]:
            best[0], best[1] = score, first

    def walk(pos, k, ln, score, first, killed):
        if k > horizon:
            finish(pos, ln, score, first)
            return
        options = [None] + DIRS if (k > 1 or can_move_first) else [None]
        for d in options:
            to = pos if d is None else add(pos, d)
            if d is not None and not board.free(to):
                continue
            f = first if k > 1 else d
            s = score
            nl = ln
            dead = (d is not None and to in forecast.enter[k]) or to in forecast.stay[k]
            kd = killed
            # What comes sooner counts a little more.
            weight = 1.0 - 0.05 * k
            if d is not None:
                if to in enemies and to not in killed:
                    s += (40 if enemies[to] == "Teseo" else 3) * weight
                    kd = killed | {to}
                if ln:
                    nl, m = line_after(ln, pos, to)
                    s += m * weight
            if dead:
                # Dying sooner is worse; nothing after it counts.
                s2 = -1000 + 100 * k
                if best[0] is None or s2 > best[0]:
                    best[0], best[1] = s2, f
                continue
            walk(to, k + 1, nl, s - 0.001 * (d is None), f, kd)

    walk(me, 1, line, 0.0, None, frozenset())
    return best[1], best[0]


def plan_thread(state, board, forecast, can_move_first, depth=4, beam=600, hunt=0.0):
    """The first step of the best walk along the thread over the forecast's beats.

    A walk follows the thread's line, stands still, or leaves it for a few tiles and comes
    back the same way (each step off gives a metre back and each step back collects it
    again, so a dodge costs nothing but time); it never stands where a danger will be. The
    best walk gathers the most metres soonest; stepping onto a shooter on the way kills
    it. When every walk dies, the one that lives longest. Returns (direction or None,
    score)."""
    me = tile(state["player"]["tile"])
    hilo = state.get("hilo") or {}
    line = [tile(t) for t in hilo.get("linea") or []]
    if not line or line[0] != me:
        line = [me] + line
    enemies = {}
    for e in state.get("entidades", []):
        if e["kind"] == "Enemigo" and e.get("tile") and e.get("activada") and not e.get("intocable"):
            if e["family"] not in ("Pseudologo", "Teseo"):
                enemies[tile(e["tile"])] = e["family"]
    horizon = forecast.horizon
    # state key (idx, stack, killed) -> (score, first step)
    states = {(0, (), frozenset()): (0.0, None)}
    last_alive = (0.0, None)
    for k in range(1, horizon + 1):
        enter, stay = forecast.enter[k], forecast.stay[k]
        weight = 1.0 - 0.03 * k
        nxt = {}
        for (idx, stack, killed), (score, first) in states.items():
            pos = stack[-1] if stack else line[idx]
            options = [None] + DIRS if (k > 1 or can_move_first) else [None]
            for d in options:
                if d is None:
                    if pos in stay:
                        continue
                    key, s = (idx, stack, killed), score - 0.001
                    to = pos
                else:
                    to = add(pos, d)
                    if not board.free(to) or to in enter or to in stay:
                        continue
                    s = score
                    if not stack and idx + 1 < len(line) and to == line[idx + 1]:
                        ni, ns = idx + 1, ()
                        s += weight
                    elif stack and to == (stack[-2] if len(stack) > 1 else line[idx]):
                        ni, ns = idx, stack[:-1]
                        s += weight
                    elif len(stack) < depth:
                        ni, ns = idx, stack + (to,)
                        s -= weight
                    else:
                        continue
                    kd = killed
                    if to in enemies and to not in killed:
                        s += (3 + 10 * hunt) * weight
                        kd = killed | {to}
                    key = (ni, ns, kd)
                f = first if k > 1 else d
                old = nxt.get(key)
                if old is None or s > old[0]:
                    nxt[key] = (s, f)
        if not nxt:
            # Every walk dies on this beat: the one that lived longest.
            return last_alive[1], -1000 + 100 * k
        if len(nxt) > beam:
            nxt = dict(sorted(nxt.items(), key=lambda kv: -kv[1][0])[:beam])
        states = nxt
        last_alive = max(states.values(), key=lambda v: v[0])
    # Off the thread at the end is a debt: the way back. A bot that has waited long goes
    # for the shooters that hold it up.
    def final(kv):
        (idx, stack, killed), (score, first) = kv
        v = score - 0.5 * len(stack)
        if hunt and enemies:
            pos = stack[-1] if stack else line[idx]
            alive = [t for t in enemies if t not in killed]
            if alive:
                v -= hunt * 0.2 * min(abs(pos[0] - t[0]) + abs(pos[1] - t[1]) for t in alive)
        return v
    best = max(states.items(), key=final)
    return best[1][1], best[1][0]
