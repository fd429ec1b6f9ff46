#!/usr/bin/env python3
"""Runs every Pyrelume benchmark and prints one table (Markdown).

Usage: bench/run_benchmarks.py [--startup | --wine] [BUILD_DIR]

Frame figures come from frame_probe.so preloaded into the real programs on a
private Xvfb (which ignores the swap interval, so frames are unthrottled):
the floor (bench_empty_frame: the same window, clear and swap only), the
screensaver's steady state (pyrelume /s, 20 s in), and the worst case
(bench_full_pool: all 20,000 spark slots live), then any peer screensaver
that is installed (see PEERS). Each is the median of three runs. Start-up
is the real program's time to its first swapped frame, also as a ratio to
the empty window's: runs of the two in turn on one server, so that both see
the same load (`--startup` prints that line alone).
Instructions per frame come from callgrind (when valgrind is installed): the
deterministic frames of `--frames 3` (see bench/counted_frames.h), the
figure that compares builds. CPU paths come from Google Benchmark
(cpu_benchmarks). With the Windows build there (make windows-test), the
.scr's pacing is measured under Wine too (`--wine` prints that table alone).
"""
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ARGS = [a for a in sys.argv[1:] if a not in ("--startup", "--wine")]
STARTUP_ONLY = "--startup" in sys.argv[1:]
WINE_ONLY = "--wine" in sys.argv[1:]
BUILD = os.path.abspath(ARGS[0] if ARGS else "build")
PROBE = os.path.join(BUILD, "bench", "frame_probe.so")
RUNS = 3
RESOLUTIONS = [(1280, 720), (1920, 1080)]
COUNTED_FRAMES = 3
STARTUP_RUNS = 9
# (label, program and arguments, counting window in seconds after start,
#  whether its frames are repeatable and so get an instruction count)
CASES = [
    ("empty frame (floor)", [os.path.join(BUILD, "bench", "bench_empty_frame")], 2, 7, True),
    ("steady state, replayed at 20 s", [os.path.join(BUILD, "bench", "bench_steady_replay")],
     3, 8, True),
    ("steady state, live 20-28 s", [os.path.join(BUILD, "pyrelume"), "/s"], 20, 28, False),
    ("all 20,000 sparks live", [os.path.join(BUILD, "bench", "bench_full_pool")], 3, 8, True),
]
FLOOR = 0  # the empty window, the start-up yardstick too
# Other screensavers measured in the same run, on the same server, when
# installed (Debian: xscreensaver-gl-extra for flurry, rss-glx for
# Skyrocket). Their frames are random, so they get no instruction count. An
# XScreenSaver hack sleeps between frames (-delay, in microseconds); with
# -delay 0 it runs unthrottled like ours, as Skyrocket does with --vsync 0.
HACK_DIRS = ["/usr/libexec/xscreensaver", "/usr/lib/xscreensaver"]
PEERS = [
    ("peer: skyrocket --root --vsync 0", "skyrocket", ["--root", "--vsync", "0"]),
    ("peer: flurry -root (its own frame delay)", "flurry", ["-root"]),
    ("peer: flurry -root -delay 0", "flurry", ["-root", "-delay", "0"]),
]
PEER_WINDOW = (3, 8)
# Set, the real program draws its frames as fast as it can instead of at most
# one per display refresh (Xvfb's 60 Hz), as the rows that measure a frame's
# cost need.
UNPACED = "PYRELUME_BENCHMARK_UNPACED"
PACING_PREVIEW = (152, 112)  # the Windows settings dialog's preview
PACING_WINDOW = (4, 10)
LIVE_STEADY = 2  # the real program, used for start-up too
# The Windows build and the stand-in for the settings dialog's preview host
# (tests/win32_native/preview_host.cpp), run under Wine in a prefix of their own.
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def build_env_value(name):
    """A NAME=value line of scripts/windows/build.env, where the Windows
    build's folder is written once."""
    with open(os.path.join(REPO, "scripts", "windows", "build.env")) as env:
        for line in env:
            if line.startswith(name + "="):
                return line.split("=", 1)[1].strip()
    raise SystemExit(f"{name} is missing from scripts/windows/build.env")


WINDOWS_BUILD = os.path.join(REPO, build_env_value("WINDOWS_BUILD"))
SCR = os.path.join(WINDOWS_BUILD, "Pyrelume.scr")
PREVIEW_HOST = os.path.join(WINDOWS_BUILD, "preview_host.exe")
WINE_RUN = os.path.join(REPO, "scripts", "windows", "wine-run.sh")
WINE_PREFIX = os.path.join(WINDOWS_BUILD, "bench-wine-prefix")
# Wine takes a few seconds more than the Linux program to start.
WINE_PACING_WINDOW = (5, 11)
# Wine's OpenGL driver traces each swap on this channel: the frame count.
WINE_SWAP_TRACE = "wglSwapBuffers"


class Xvfb:
    def __init__(self, width, height):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "+extension", "GLX"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


def probe(command, display, start, end, paced=False):
    """Runs a program under the frame probe; returns its figures. The real
    program is unpaced unless asked: these rows measure what a frame costs."""
    with tempfile.NamedTemporaryFile("r", suffix=".probe") as out:
        env = dict(os.environ, DISPLAY=display, LD_PRELOAD=PROBE,
                   PYRELUME_PROBE_FROM=str(start), PYRELUME_PROBE_TO=str(end),
                   PYRELUME_PROBE_OUT=out.name)
        if not paced:
            env[UNPACED] = "1"
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=end + 60, check=False)
        line = out.read().strip()
    if not line:
        raise RuntimeError(f"no figures from {command}")
    return {k: float(v) for k, v in re.findall(r"(\w+)=([-\d.]+)", line)}


def instructions_per_frame(command, display):
    """Instructions per counted frame under callgrind, all threads; None
    without valgrind."""
    if not shutil.which("valgrind"):
        return None
    with tempfile.NamedTemporaryFile("r", suffix=".callgrind") as out:
        subprocess.run(
            ["valgrind", "--tool=callgrind", "--instr-atstart=no",
             f"--callgrind-out-file={out.name}", *command, "--frames", str(COUNTED_FRAMES)],
            env=dict(os.environ, DISPLAY=display), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, timeout=600, check=True)
        totals = re.search(r"^totals:\s+(\d+)", out.read(), re.MULTILINE)
    if not totals:
        raise RuntimeError(f"no callgrind totals from {command}")
    return int(totals.group(1)) / COUNTED_FRAMES


def measure_startup(display):
    """Median milliseconds from process start to the first swapped frame of
    the real program and of the empty window, their runs taken in turn."""
    ours, empty = [], []
    for _ in range(STARTUP_RUNS):
        ours.append(probe(CASES[LIVE_STEADY][1], display, 0, 0)["first_swap_ms"])
        empty.append(probe(CASES[FLOOR][1], display, 0, 0)["first_swap_ms"])
    return statistics.median(ours), statistics.median(empty)


def startup_line(figures):
    ours, empty = figures
    return (f"Start-up, process start to first swapped frame ({RESOLUTIONS[0][0]}x"
            f"{RESOLUTIONS[0][1]}, median of {STARTUP_RUNS}): {ours:.0f} ms, "
            f"{ours / empty:.2f}x the empty window's {empty:.0f} ms")


def installed_peers():
    """Each peer screensaver found on this machine, as a case of CASES's
    shape."""
    found = []
    for label, hack, arguments in PEERS:
        for folder in HACK_DIRS:
            path = os.path.join(folder, hack)
            if os.access(path, os.X_OK):
                found.append((label, [path, *arguments], *PEER_WINDOW, False))
                break
    return found


def median_of(runs, key):
    return statistics.median(r[key] for r in runs)


def frame_table():
    rows, startup = [], None
    for width, height in RESOLUTIONS:
        server = Xvfb(width, height)
        try:
            floor = None
            for label, command, start, end, counted in CASES + installed_peers():
                runs = [probe(command, server.display, start, end) for _ in range(RUNS)]
                instructions = instructions_per_frame(command, server.display) if counted else None
                fps = median_of(runs, "fps")
                cpu = median_of(runs, "cpu_ms_per_frame")
                rss = median_of(runs, "peak_rss_kb")
                if floor is None:
                    floor = (fps, cpu, rss, instructions)
                counted_ratio = instructions / floor[3] if instructions and floor[3] else None
                rows.append((f"{width}x{height}", label, instructions, counted_ratio, fps,
                             fps / floor[0], cpu, cpu / floor[1], rss / 1024,
                             (rss - floor[2]) / 1024))
            if startup is None:
                startup = measure_startup(server.display)
        finally:
            server.close()
    return rows, startup


def cpu_table(display):
    result = subprocess.run(
        [os.path.join(BUILD, "bench", "cpu_benchmarks"), "--benchmark_format=json",
         f"--benchmark_repetitions={RUNS}", "--benchmark_report_aggregates_only=true",
         "--benchmark_min_time=0.2"],
        env=dict(os.environ, DISPLAY=display), capture_output=True, text=True, check=True)
    rows = []
    for b in json.loads(result.stdout)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]
        per = f"{1e9 / b['items_per_second']:.0f} ns/spark" if "items_per_second" in b else ""
        rows.append((name, b["real_time"], b["cpu_time"], b["time_unit"], per, b.get("label", "")))
    return rows


def machine_line():
    cpu = platform.processor() or "unknown CPU"
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{cpu}, {os.cpu_count()} cores; Mesa llvmpipe under Xvfb"


def cpu_seconds(pid):
    """User plus system CPU time of a process so far, in seconds."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def with_host_window(server, size, run):
    """Calls run(window id) with an xlogo window of the given size on the
    server, which stands in for a settings dialog's preview area."""
    env = dict(os.environ, DISPLAY=server.display)
    host = subprocess.Popen(["xlogo", "-geometry", f"{size[0]}x{size[1]}+10+10"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--name", "xlogo"], env=env,
                                   capture_output=True, text=True).stdout.split()
            if found:
                return run(found[0])
            time.sleep(0.05)
        raise RuntimeError("the stand-in host window never appeared")
    finally:
        host.terminate()
        host.wait()


def pacing_rows():
    """Frames per second and CPU cores of the real program paced (as users
    run it) and unpaced (as before pacing), for the small preview and the
    full screen; Xvfb refreshes at 60 Hz and ignores the swap interval."""
    rows = []
    server = Xvfb(*RESOLUTIONS[0])
    try:
        preview = lambda window: [os.path.join(BUILD, "pyrelume"), "--window-id", window]
        cases = [
            (f"{PACING_PREVIEW[0]}x{PACING_PREVIEW[1]} preview",
             lambda paced: with_host_window(server, PACING_PREVIEW, lambda w: probe(
                 preview(w), server.display, *PACING_WINDOW, paced))),
            (f"{RESOLUTIONS[0][0]}x{RESOLUTIONS[0][1]} full screen",
             lambda paced: probe([os.path.join(BUILD, "pyrelume"), "/s"], server.display,
                                 *PACING_WINDOW, paced)),
        ]
        for label, run in cases:
            for paced in (False, True):
                runs = [run(paced) for _ in range(RUNS)]
                fps = median_of(runs, "fps")
                cores = statistics.median(r["fps"] * r["cpu_ms_per_frame"] / 1000 for r in runs)
                rows.append((label, "paced" if paced else "unpaced (before)", fps, cores))
    finally:
        server.close()
    return rows


def windows_path(path):
    """The Windows name of a Linux path (Wine puts the root on drive Z:)."""
    return "Z:" + path.replace("/", "\\")


def wine_missing():
    """Why the Wine rows cannot be measured here, or None."""
    for path in (SCR, PREVIEW_HOST):
        if not os.path.exists(path):
            return f"{os.path.relpath(path, REPO)} is missing; make windows-test builds it"
    for tool in ("wine", "wineserver", "xdotool"):
        if not shutil.which(tool):
            return f"{tool} is not installed; make windows installs it"
    return None


def wineserver_pid():
    """The process id of the bench prefix's Wine server, or None."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/comm") as comm:
                # Debian starts wineserver32 or wineserver64.
                if not comm.read().startswith("wineserver"):
                    continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if f"WINEPREFIX={WINE_PREFIX}".encode() in environ.read().split(b"\0"):
                    return int(entry)
        except OSError:
            continue
    return None


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(f"{what} within {timeout} s")
        time.sleep(0.05)


class WineRun:
    """A Windows program under Wine on the server, in the bench's prefix,
    with standard output and error (Wine's trace of each swap) in files."""

    def __init__(self, server, program, args, paced=True):
        self.out = tempfile.NamedTemporaryFile("r", suffix=".out")
        self.err = tempfile.NamedTemporaryFile("rb", suffix=".err")
        env = dict(os.environ, DISPLAY=server.display, WINEDEBUG="+wgl")
        if not paced:
            env[UNPACED] = "1"
        self.started = time.monotonic()
        # Wine execs its way to the Windows program: this process id is the
        # program's own.
        self.process = subprocess.Popen([WINE_RUN, WINE_PREFIX, program, *args], env=env,
                                        stdout=self.out, stderr=self.err)

    def swaps(self, offset):
        """Swaps traced after `offset` bytes of standard error, and the end."""
        with open(self.err.name, "rb") as err:
            err.seek(offset)
            text = err.read()
        return text.count(WINE_SWAP_TRACE.encode()), offset + len(text)

    def close(self, timeout=15):
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.out.close()
        self.err.close()


def measure_wine(run, window):
    """Frames per second, and CPU cores of the Windows program (all its
    threads, llvmpipe's too) and of the Wine server, over the window
    (seconds after the start)."""
    time.sleep(max(0.0, run.started + window[0] - time.monotonic()))
    # By now the script and Wine's loader have exec'd their way to the .scr,
    # whose path Wine puts first on the command line.
    with open(f"/proc/{run.process.pid}/cmdline", "rb") as cmdline:
        if os.path.basename(cmdline.read().split(b"\0")[0]) != os.path.basename(SCR).encode():
            raise RuntimeError("the process measured is not the .scr")
    server = wineserver_pid()
    t0 = time.monotonic()
    cpu0 = cpu_seconds(run.process.pid)
    server0 = cpu_seconds(server) if server else 0.0
    _, offset = run.swaps(0)
    time.sleep(max(0.0, run.started + window[1] - time.monotonic()))
    swaps, _ = run.swaps(offset)
    elapsed = time.monotonic() - t0
    return {"fps": swaps / elapsed,
            "cores": (cpu_seconds(run.process.pid) - cpu0) / elapsed,
            "server_cores": ((cpu_seconds(server) - server0) / elapsed) if server else 0.0}


def wine_preview(server, paced):
    """A 152x112 preview in the stand-in host, which destroys its window
    afterwards as the settings dialog does."""
    commands = tempfile.mkdtemp(prefix="pyrelume-bench-host-")
    host = WineRun(server, PREVIEW_HOST,
                   [windows_path(commands), str(PACING_PREVIEW[0]), str(PACING_PREVIEW[1])])
    run = None
    try:
        handle = []

        def host_window():
            with open(host.out.name) as out:
                handle[:] = re.findall(r"^window (\d+)", out.read(), re.MULTILINE)
            return handle

        wait_for(host_window, 60, "no window from the stand-in host")
        run = WineRun(server, SCR, ["/p", handle[0]], paced)
        return measure_wine(run, WINE_PACING_WINDOW)
    finally:
        open(os.path.join(commands, "destroy"), "w").close()
        if run:
            run.close()
        host.close()
        shutil.rmtree(commands)


def wine_full_screen(server, paced):
    run = WineRun(server, SCR, ["/s"], paced)
    try:
        return measure_wine(run, WINE_PACING_WINDOW)
    finally:
        subprocess.run(["xdotool", "key", "a"], env=dict(os.environ, DISPLAY=server.display))
        run.close()


def end_wine():
    env = dict(os.environ, WINEPREFIX=WINE_PREFIX)
    subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env)


def wine_pacing_rows():
    """The pacing rows for the Windows build under Wine: frames per second,
    CPU cores of the .scr's process and of the Wine server (which passes its
    messages; other Wine processes are left out). A full screen of the
    preview's size shows what Wine's way of drawing into a child window of
    another process adds to the preview."""
    cases = [(f"{PACING_PREVIEW[0]}x{PACING_PREVIEW[1]} preview in the stand-in host",
              RESOLUTIONS[0], wine_preview),
             (f"{PACING_PREVIEW[0]}x{PACING_PREVIEW[1]} full screen (/s, a screen that size)",
              PACING_PREVIEW, wine_full_screen),
             (f"{RESOLUTIONS[0][0]}x{RESOLUTIONS[0][1]} full screen (/s)", RESOLUTIONS[0],
              wine_full_screen)]
    rows = []
    for label, screen, run in cases:
        server = Xvfb(*screen)
        try:
            # Makes the prefix the first time (some seconds) and starts Wine
            # on this server, outside the timings.
            subprocess.run([WINE_RUN, WINE_PREFIX, "cmd", "/c", "exit", "0"],
                           env=dict(os.environ, DISPLAY=server.display), check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for paced in (False, True):
                runs = [run(server, paced) for _ in range(RUNS)]
                rows.append((label, "paced" if paced else "unpaced (before)",
                             median_of(runs, "fps"), median_of(runs, "cores"),
                             median_of(runs, "server_cores")))
        finally:
            # Wine's desktop process stays tied to the server it first met.
            end_wine()
            server.close()
    return rows


def print_wine_pacing():
    missing = wine_missing()
    if missing:
        print(f"(No rows for the .scr under Wine: {missing}.)\n")
        return
    print("| The .scr under Wine (Xvfb, 60 Hz) | | fps | .scr CPU cores | wineserver CPU cores |")
    print("|---|---|---:|---:|---:|")
    for label, pacing, fps, cores, server_cores in wine_pacing_rows():
        print(f"| {label} | {pacing} | {fps:.1f} | {cores:.2f} | {server_cores:.2f} |")
    print()


def hidden_preview_cost():
    """CPU seconds per 2 s of a preview (XScreenSaver's pane) whose host is
    on screen, then unmapped, as when its dialog is minimised."""
    server = Xvfb(640, 480)
    env = dict(os.environ, DISPLAY=server.display)
    host = subprocess.Popen(["xlogo", "-geometry", "320x240+10+10"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        window = ""
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--name", "xlogo"], env=env,
                                   capture_output=True, text=True).stdout.split()
            if found:
                window = found[0]
                break
            time.sleep(0.05)
        program = subprocess.Popen([os.path.join(BUILD, "pyrelume"), "--window-id", window],
                                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3)
        costs = []
        for action in (None, "windowunmap"):
            if action:
                subprocess.run(["xdotool", action, window], env=env)
                time.sleep(0.5)
            before = cpu_seconds(program.pid)
            time.sleep(2)
            costs.append(cpu_seconds(program.pid) - before)
        return costs
    finally:
        if program:
            program.terminate()
            program.wait()
        host.terminate()
        host.wait()
        server.close()


def main():
    print(f"Machine: {machine_line()}\n")
    if STARTUP_ONLY:
        server = Xvfb(*RESOLUTIONS[0])
        try:
            print(startup_line(measure_startup(server.display)))
        finally:
            server.close()
        return
    if WINE_ONLY:
        print_wine_pacing()
        return
    rows, startup = frame_table()
    print("| Screen | Frame | M instr/frame | instr vs floor | fps | fps vs floor "
          "| CPU ms/frame | CPU vs floor | peak RSS MiB | RSS over floor MiB |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for (screen, label, instructions, counted_ratio, fps, fps_ratio, cpu, cpu_ratio, rss,
         extra) in rows:
        counted = f"{instructions / 1e6:.0f}" if instructions else ""
        ratio = f"{counted_ratio:.2f}x" if counted_ratio else ""
        print(f"| {screen} | {label} | {counted} | {ratio} | {fps:.1f} | {fps_ratio:.2f}x | "
              f"{cpu:.2f} | {cpu_ratio:.2f}x | {rss:.0f} | {extra:+.0f} |")
    if not shutil.which("valgrind"):
        print("\n(No instruction counts: valgrind is not installed.)")
    if not installed_peers():
        print("\n(No peer rows: no peer screensaver is installed; apt-get install "
              "xscreensaver-gl-extra for flurry, rss-glx for Skyrocket.)")
    print(f"\n{startup_line(startup)}\n")
    shown, hidden = hidden_preview_cost()
    print(f"A 320x240 preview: {shown:.2f} CPU s per 2 s with its host on screen, "
          f"{hidden:.2f} with the host unmapped\n")

    print("| At most one frame per refresh (Xvfb, 60 Hz) | | fps | CPU cores |")
    print("|---|---|---:|---:|")
    for label, pacing, fps, cores in pacing_rows():
        print(f"| {label} | {pacing} | {fps:.1f} | {cores:.2f} |")
    print()
    print_wine_pacing()

    server = Xvfb(*RESOLUTIONS[0])
    try:
        cpu = cpu_table(server.display)
    finally:
        server.close()
    print("| CPU path | wall | CPU | unit | per spark | |")
    print("|---|---:|---:|---|---:|---|")
    for name, real, cpu_time, unit, per, label in cpu:
        print(f"| {name} | {real:.3g} | {cpu_time:.3g} | {unit} | {per} | {label} |")


if __name__ == "__main__":
    main()
