#!/usr/bin/env python3
"""What the game costs a desktop, beside two installed snake games.

Runs Coilrun, KSnakeDuel and GNOME Nibbles (Debian's `ksnakeduel` and `gnome-nibbles`) in
turn on a private Xvfb display with openbox, round after round so that a busy machine
weighs on all three alike, and prints the medians and Coilrun's ratios to each peer:

  play   CPU seconds per second over PLAY seconds with an arrow key every 0.3 s, and the
         peak resident set at the end of it;
  launch milliseconds from the start of the launcher to the game's first visible window;
  floor  the play figure of bench/paint-floor, a bare Qt Widgets window that repaints as many
         cells as the game does: what the toolkit and the X server cost before any game;
  idle   CPU and wake-ups (voluntary context switches, all threads) per second over IDLE
         seconds with no input: each peer on its first screen; Coilrun with its About box
         open, with its Game menu open, paused, and minimised. The last three keep the
         game's two clocks running (6.25 + 0.5 wake-ups a second); the table also shows
         what comes on top of them.

CPU is read per thread from /proc/PID/task/*/schedstat (nanoseconds), sampled while the
phase runs so that threads which end early still count; the whole process's CPU at the
kernel's 10 ms tick, from /proc/PID/stat, is shown beside the idle figures. Each game's
process is found among its own launcher's descendants, never by name across the machine.

  bench/footprint.py [--coilrun build/release/app/coilrun] [--rounds 5] [--play 15]
                     [--idle 10] [--skip-peers] [--floor build/release/bench/paint-floor]

Needs Xvfb, openbox and xdotool; the peers are measured where installed.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

KEY_GAP = 0.3
ARROWS = ["Up", "Left", "Down", "Right"]
CLOCK_WAKEUPS = 1000 / 160 + 1000 / 2000  # the main and the power tick, per second
CLK_TCK = os.sysconf("SC_CLK_TCK")


def children_map():
    """Parent pid -> child pids, for every process now alive."""
    kids = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        kids.setdefault(int(fields[1]), []).append(int(entry))
    return kids


def comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return ""


def find_game(launcher, name):
    """The process called `name`: the launcher itself or one of its descendants."""
    if comm(launcher) == name:
        return launcher
    kids = children_map()
    todo = list(kids.get(launcher, []))
    while todo:
        pid = todo.pop()
        if comm(pid) == name:
            return pid
        todo.extend(kids.get(pid, []))
    return None


class ThreadMeter:
    """CPU nanoseconds and voluntary switches per thread; threads met later count from 0."""

    started = False

    def __init__(self, pid):
        self.pid = pid
        self.first = {}
        self.last = {}
        self.ticks0 = self.process_ticks()
        self.sample()
        self.started = True

    def process_ticks(self):
        try:
            with open(f"/proc/{self.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])  # utime + stime, dead threads included
        except OSError:
            return 0

    def sample(self):
        try:
            tids = os.listdir(f"/proc/{self.pid}/task")
        except OSError:
            return
        for tid in tids:
            base = f"/proc/{self.pid}/task/{tid}"
            try:
                with open(base + "/schedstat") as f:
                    ns = int(f.read().split()[0])
                with open(base + "/status") as f:
                    switches = next(
                        int(line.split()[1])
                        for line in f
                        if line.startswith("voluntary_ctxt_switches")
                    )
            except (OSError, StopIteration, ValueError):
                continue
            self.first.setdefault(tid, (0, 0) if self.started else (ns, switches))
            self.last[tid] = (ns, switches)

    def totals(self):
        self.sample()
        cpu = sum(self.last[t][0] - self.first[t][0] for t in self.last) / 1e9
        wakeups = sum(self.last[t][1] - self.first[t][1] for t in self.last)
        return cpu, wakeups, (self.process_ticks() - self.ticks0) / CLK_TCK


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM"):
                return int(line.split()[1]) / 1024
    return float("nan")


class Desktop:
    def __init__(self):
        self.display = next(
            f":{n}" for n in range(90, 200) if not os.path.exists(f"/tmp/.X{n}-lock")
        )
        self.env = dict(os.environ, DISPLAY=self.display)
        self.xvfb = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        self.wm = subprocess.Popen(["openbox"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout.split()

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait()


class Game:
    def __init__(self, label, command, process_name, begin, idles=True):
        self.label = label
        self.command = command
        self.process_name = process_name
        self.begin = begin  # what to do once its window is up, to reach play
        self.idles = idles  # whether it has a state without input worth measuring


class Run:
    """One launch of one game, in a home and working folder of its own."""

    def __init__(self, desktop, game):
        self.desktop = desktop
        self.game = game
        self.home = tempfile.mkdtemp(prefix="footprint-")
        env = dict(desktop.env, HOME=self.home, XDG_RUNTIME_DIR=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"))
        start = time.monotonic()
        self.launcher = subprocess.Popen(game.command, env=env, cwd=self.home,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         start_new_session=True)
        self.pid = None
        self.window = None
        deadline = start + 30
        while time.monotonic() < deadline and self.window is None:
            if self.pid is None:
                self.pid = find_game(self.launcher.pid, game.process_name)
            if self.pid is not None:
                windows = desktop.xdotool("search", "--onlyvisible", "--pid", str(self.pid))
                self.window = windows[-1] if windows else None
            if self.window is None:
                time.sleep(0.01)
        if self.window is None:
            self.stop()
            raise RuntimeError(f"{game.label}: no window within 30 s")
        self.launch_ms = (time.monotonic() - start) * 1000

    def windows(self):
        return self.desktop.xdotool("search", "--onlyvisible", "--pid", str(self.pid))

    def focus(self, window=None):
        self.desktop.xdotool("windowactivate", "--sync", window or self.windows()[-1])

    def key(self, name):
        self.desktop.xdotool("key", name)

    def click_bottom_button(self):
        """The wide button at the bottom centre of a GNOME first-run page."""
        window = self.windows()[-1]
        geometry = self.desktop.xdotool("getwindowgeometry", "--shell", window)
        size = dict(item.split("=") for item in geometry)
        self.desktop.xdotool("mousemove", "--window", window, str(int(size["WIDTH"]) // 2),
                             str(int(size["HEIGHT"]) - 48), "click", "1")

    def play(self, seconds):
        self.game.begin(self)
        time.sleep(1)
        meter = ThreadMeter(self.pid)
        start = time.monotonic()
        k = 0
        while time.monotonic() - start < seconds:
            self.key(ARROWS[k % len(ARROWS)])
            k += 1
            meter.sample()
            time.sleep(max(0.0, start + k * KEY_GAP - time.monotonic()))
        cpu, _, _ = meter.totals()
        return cpu / (time.monotonic() - start), peak_rss_mb(self.pid)

    def idle(self, seconds):
        time.sleep(1)
        meter = ThreadMeter(self.pid)
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            time.sleep(0.25)
            meter.sample()
        cpu, wakeups, tick_cpu = meter.totals()
        elapsed = time.monotonic() - start
        return cpu / elapsed, wakeups / elapsed, tick_cpu / elapsed

    def stop(self):
        try:
            os.killpg(self.launcher.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.launcher.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(self.launcher.pid, signal.SIGKILL)
            self.launcher.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def coilrun_begin(run):
    # The About box comes first; OK closes it and the game starts.
    run.focus()
    run.key("Return")
    time.sleep(0.3)
    run.focus()


def ksnakeduel_begin(run):
    run.focus()  # a direction key starts the round


def nibbles_begin(run):
    run.focus()
    for _ in range(4):  # Let's Play, Next, Next, Start
        run.click_bottom_button()
        time.sleep(1)


def coilrun_idle_states(run, seconds):
    """The About box, the Game menu, paused, minimised: in that order, in one launch."""
    results = {"About box": run.idle(seconds)}
    coilrun_begin(run)
    run.key("alt+g")
    results["menu open"] = run.idle(seconds)
    run.key("Escape")
    time.sleep(0.3)
    run.focus()
    # The Pause button lies at (434..533, 0..26) of the game's picture, shown twice its size
    # under the menu bar.
    window = run.windows()[-1]
    size = dict(item.split("=") for item in run.desktop.xdotool("getwindowgeometry", "--shell",
                                                                 window))
    menu_bar = int(size["HEIGHT"]) - 356 * 2
    run.desktop.xdotool("mousemove", "--window", window, str(480 * 2), str(menu_bar + 13 * 2),
                        "click", "1")
    results["paused"] = run.idle(seconds)
    run.desktop.xdotool("windowminimize", "--sync", window)
    results["minimised"] = run.idle(seconds)
    return results


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--coilrun", default="build/release/app/coilrun")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--play", type=float, default=15)
    parser.add_argument("--idle", type=float, default=10)
    parser.add_argument("--skip-peers", action="store_true")
    parser.add_argument("--floor", default="build/release/bench/paint-floor")
    args = parser.parse_args()

    for tool in ("Xvfb", "openbox", "xdotool"):
        if shutil.which(tool) is None:
            sys.exit(f"footprint: {tool} is needed (apt-get install xvfb openbox xdotool)")
    coilrun = os.path.abspath(args.coilrun)
    if not os.access(coilrun, os.X_OK):
        sys.exit(f"footprint: {coilrun}: no such program (cmake --build --preset release)")

    games = [Game("Coilrun", [coilrun, "--scale", "2"], "coilrun", coilrun_begin)]
    peers = [
        Game("KSnakeDuel", ["dbus-run-session", "--", "/usr/games/ksnakeduel"], "ksnakeduel",
             ksnakeduel_begin),
        Game("GNOME Nibbles", ["/usr/games/gnome-nibbles"], "gnome-nibbles", nibbles_begin),
    ]
    if not args.skip_peers:
        for peer in peers:
            if os.access(peer.command[-1], os.X_OK):
                games.append(peer)
            else:
                print(f"footprint: {peer.command[-1]} is not installed; left out")

    floor = os.path.abspath(args.floor)
    if os.access(floor, os.X_OK):
        games.append(Game("Qt floor", [floor], "paint-floor", Run.focus, idles=False))
    else:
        print(f"footprint: {floor} is not built; the Qt floor is left out")

    desktop = Desktop()
    figures = {game.label: {"play": [], "rss": [], "launch": [], "idle": {}} for game in games}
    try:
        for round_number in range(1, args.rounds + 1):
            print(f"round {round_number}/{args.rounds}", flush=True)
            for game in games:
                into = figures[game.label]
                run = Run(desktop, game)
                try:
                    into["launch"].append(run.launch_ms)
                    cpu, rss = run.play(args.play)
                    into["play"].append(cpu)
                    into["rss"].append(rss)
                finally:
                    run.stop()
                if not game.idles:
                    continue
                run = Run(desktop, game)
                try:
                    if game.process_name == "coilrun":
                        states = coilrun_idle_states(run, args.idle)
                    else:
                        time.sleep(2)
                        states = {"first screen": run.idle(args.idle)}
                    for state, values in states.items():
                        into["idle"].setdefault(state, []).append(values)
                finally:
                    run.stop()
    finally:
        desktop.close()
    report(figures, args)


def report(figures, args):
    print()
    print(f"Medians of {args.rounds} rounds; play {args.play:g} s with a key every {KEY_GAP} s,"
          f" idle {args.idle:g} s with no input.")
    labels = list(figures)
    rows = [
        ("CPU s per s of play", "play", "{:.4f}"),
        ("peak RSS, MB", "rss", "{:.1f}"),
        ("launch to first window, ms", "launch", "{:.0f}"),
    ]
    print()
    print("| | " + " | ".join(labels) + " | " +
          " | ".join(f"Coilrun / {label}" for label in labels[1:]) + " |")
    print("|---" * (len(labels) * 2) + "|")
    for title, key, form in rows:
        values = [median(figures[label][key]) for label in labels]
        ratios = [values[0] / v if v else float("inf") for v in values[1:]]
        print(f"| {title} | " + " | ".join(form.format(v) for v in values) + " | " +
              " | ".join(f"{r:.2f}" for r in ratios) + " |")
    print()
    print("| idle | CPU s/s | CPU s/s at 10 ms ticks | wake-ups/s | beyond the clocks |")
    print("|---|---|---|---|---|")
    for label in labels:
        for state, runs in figures[label]["idle"].items():
            cpu = median([r[0] for r in runs])
            wake = median([r[1] for r in runs])
            ticks = median([r[2] for r in runs])
            clocks = CLOCK_WAKEUPS if label == "Coilrun" and state != "About box" else 0
            print(f"| {label}, {state} | {cpu:.5f} | {ticks:.4f} | {wake:.1f} |"
                  f" {wake - clocks:.1f} |")


if __name__ == "__main__":
    main()
