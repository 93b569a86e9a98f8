"""One laberinto process played through the stepping protocol: commands in, answers
out, one JSON object a line."""
import json
import subprocess


class ProtocolError(Exception):
    """The game answered something the bot cannot read, or stopped answering."""


class Game:
    def __init__(self, binary, args, log=None):
        self.proc = subprocess.Popen([binary, "--headless", "--stdio"] + list(args), stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=log or subprocess.DEVNULL, text=True,
                                     bufsize=1)
        self.frame = 0
        self.ended = False
        self.down = set()

    def cmd(self, c):
        try:
            self.proc.stdin.write(json.dumps(c) + "\n")
            self.proc.stdin.flush()
            line = self.proc.stdout.readline()
        except (BrokenPipeError, OSError) as e:
            raise ProtocolError(f"the game went away ({e})") from None
        if not line:
            code = self.proc.wait()
            raise ProtocolError(f"the game closed its answers (exit code {code}) after {json.dumps(c)}")
        try:
            a = json.loads(line)
        except ValueError:
            raise ProtocolError(f"an answer that is not JSON: {line[:200]!r}") from None
        if not a.get("ok"):
            raise ProtocolError(f"the game refused {json.dumps(c)}: {a.get('error')}")
        self.frame = a["frame"]
        if a.get("ended"):
            self.ended = True
        return a

    def step(self, frames=1):
        return self.cmd({"cmd": "step", "frames": int(frames)})

    def state(self):
        return self.cmd({"cmd": "state"})["state"]

    def tap(self, key):
        self.cmd({"cmd": "key", "key": key, "action": "tap"})

    def type(self, text):
        self.cmd({"cmd": "type", "text": text})

    def close(self):
        if self.proc.poll() is None:
            try:
                if not self.ended:
                    self.cmd({"cmd": "quit"})
            except ProtocolError:
                pass
            try:
                self.proc.stdin.close()
            except OSError:
                pass
            try:
                self.proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
