#!/usr/bin/env python3
"""make bench, portal against X11: `orvix autoplay --minutes 1` playing the game
page in Chromium through the desktop portal on a headless GNOME Shell, and
through X calls on Xvfb (Chromium's window as make demo-chromium opens it),
each at 1280x1024, 1920x1080 and 3840x2160, side by side in one run. For each
run: orvix's CPU time (user + system, from wait4), its spins (its summary
line), and over the same run the CPU time of the display server (gnome-shell,
or Xvfb) and of Chromium, and how busy the machine was. Prints the table with the ratios and the two checks, and writes it to
out/bench/portal.md and out/bench/portal.json. The checks inform; only a run
that could not be measured makes the exit status 1.

  tools/bench-portal.py                      the whole bench
  tools/bench-portal.py --gnome WxH RESULT   one portal run, from inside
      tools/with-gnome-wayland.sh --monitor WxH (the bench starts it so)"""
import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, ".."))
for folder in ("support", "browser", "wayland"):
    sys.path.insert(0, os.path.join(ROOT, "tests", folder))
import browser_session as bs  # noqa: E402
from gnome_session import GnomeSession  # noqa: E402
from orvix_session import Session, write_settings  # noqa: E402

SIZES = ("1280x1024", "1920x1080", "3840x2160")
MINUTES = 1
# The demos' game: seeded reels of 1 s, a game over every 12 spins, play again.
OPTIONS = [("seed", "11"), ("reel-ms", "1000"), ("tokens", "200"), ("spins", "12"), ("play-again", "alternate")]
OUT = os.path.join(ROOT, "out", "bench")
# Deadlines: orvix's run (the minute, its start, the portal's dialog), and a
# whole GNOME run (the session's start, step by step, and the browser's too).
RUN_S = 60 * MINUTES + 180
GNOME_RUN_S = RUN_S + 600
GNOME_STOP_S = 120
CPU_RATIO_LIMIT = 1.5
SPIN_SPREAD_LIMIT = 0.10
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User + system time a process has used so far (/proc/PID/stat)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def tree_cpu(pid):
    """{pid: CPU seconds} of a process and the helpers it has started."""
    times = {}
    for p in [pid] + bs.descendants(pid):
        try:
            times[p] = cpu_seconds(p)
        except (OSError, IndexError, ValueError):
            pass
    return times


def cpu_ticks():
    """(busy, all) ticks of every CPU of the machine so far (/proc/stat)."""
    with open("/proc/stat") as f:
        ticks = [int(t) for t in f.readline().split()[1:9]]
    return sum(ticks) - ticks[3] - ticks[4], sum(ticks)


def reap(process, seconds):
    """Waits for the child to end and takes its resource usage with it (wait4);
    the Popen learns the exit status, so that nobody waits for it again."""
    deadline = bs.Deadline(seconds)
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            process.returncode = os.waitstatus_to_exitcode(status)
            return usage
        if deadline.left() <= 0:
            raise AssertionError("orvix autoplay --minutes %d still ran after %d s" % (MINUTES, seconds))
        time.sleep(0.1)


def autoplay(session, desktop, size, server, server_pid, ready):
    """One `orvix autoplay --minutes 1` in the session, measured."""
    write_settings(session.config)  # the demos' settings
    start = len(session.lines())
    load = os.getloadavg()[0]
    server_before = cpu_seconds(server_pid)
    browser_before = tree_cpu(session.browser.pid)
    machine_before = cpu_ticks()
    began = time.monotonic()
    run = session.start_orvix("autoplay", "--minutes", str(MINUTES))
    portal = hasattr(run, "finish")
    usage = reap(run.process if portal else run, RUN_S)
    wall = time.monotonic() - began
    server_cpu = cpu_seconds(server_pid) - server_before
    machine = [after - before for after, before in zip(cpu_ticks(), machine_before)]
    # The browser's helpers that lived through the whole run.
    browser_after = tree_cpu(session.browser.pid)
    browser_cpu = sum(browser_after[p] - browser_before[p] for p in browser_after if p in browser_before)
    if portal:
        result = run.finish()  # also fails when the user's answer in the dialog did
        status, output = result.returncode, result.stdout + result.stderr
    else:
        status, output = run.returncode, session.orvix_output()
    summary = re.search(r"^Spins: (\d+) .*$", output, re.M)
    if status != 0 or not summary:
        raise AssertionError("orvix autoplay ended with %d and no summary:\n%s" % (status, output[-2000:]))
    return {"desktop": desktop, "size": size, "status": status,
            "orvix_user_s": usage.ru_utime, "orvix_system_s": usage.ru_stime,
            "orvix_cpu_s": usage.ru_utime + usage.ru_stime, "wall_s": wall,
            "spins": int(summary.group(1)), "summary": summary.group(0),
            "page_spins": sum(1 for line in session.lines()[start:] if line.startswith("spin ")),
            "server": server, "server_cpu_s": server_cpu, "browser_cpu_s": browser_cpu,
            "machine_busy": machine[0] / machine[1] if machine[1] else 0.0, "load_1min": load, "ready": ready.group(0)}


def x11_run(size):
    with Session("bench-x11-" + size, OPTIONS, screen=size + "x24") as session:
        session.out_dir = OUT
        ready = session.open_chromium(x=40, y=30, width=1100, height=760)
        xvfb = next(p for p in session.processes.started if p.args[0] == "Xvfb")
        return autoplay(session, "X11", size, "Xvfb", xvfb.pid, ready)


def gnome_run(size, result_path):
    """Inside tools/with-gnome-wayland.sh: the browser full screen, one measured run."""
    try:
        with GnomeSession("bench-portal-" + size, OPTIONS) as session:
            session.out_dir = OUT
            ready = session.open_chromium()
            result = autoplay(session, "portal", size, "gnome-shell", int(os.environ["ORVIX_GNOME_SHELL_PID"]),
                              ready)
    except AssertionError as e:
        result = {"error": str(e)}
    with open(result_path, "w") as f:
        json.dump(result, f)
    return 1 if "error" in result else 0


def portal_run(size, scratch):
    """A GNOME session of its own at this monitor size, ended by its pid on every way out."""
    result_path = os.path.join(scratch, "portal-%s.json" % size)
    session = subprocess.Popen([os.path.join(HERE, "with-gnome-wayland.sh"), "--monitor", size,
                                sys.executable, os.path.abspath(__file__), "--gnome", size, result_path])
    try:
        status = session.wait(timeout=GNOME_RUN_S)
    except subprocess.TimeoutExpired:
        raise AssertionError("the GNOME session at %s still ran after %d s" % (size, GNOME_RUN_S)) from None
    finally:
        stop_gnome(session)
    if not os.path.exists(result_path):
        raise AssertionError("the GNOME session at %s ended with %d before the run" % (size, status))
    with open(result_path) as f:
        result = json.load(f)
    if "error" in result:
        raise AssertionError(result["error"])
    return result


def stop_gnome(session):
    """SIGTERM lets the wrapper end what it started; what is left after its
    deadline is killed."""
    if session.poll() is not None:
        return
    below = bs.descendants(session.pid)
    session.terminate()
    try:
        session.wait(timeout=GNOME_STOP_S)
    except subprocess.TimeoutExpired:
        session.kill()
        session.wait()
    for pid in below:
        if bs.alive(pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def fmt(value, pattern):
    return "—" if value is None else pattern % value


def table(runs):
    """Rows of the table (portal then X11 at each size) and the check lines."""
    by = {(r["desktop"], r["size"]): r for r in runs if "error" not in r}
    rows, checks = [], []
    for size in SIZES:
        for desktop in ("portal", "X11"):
            r = by.get((desktop, size))
            if r is None:
                error = next((x["error"] for x in runs if (x["desktop"], x["size"]) == (desktop, size)), "not run")
                rows.append([desktop, size, "failed: " + error.splitlines()[0]] + [""] * (len(HEADER) - 3))
                continue
            x11 = by.get(("X11", size))
            ratio = r["orvix_cpu_s"] / x11["orvix_cpu_s"] if desktop == "portal" and x11 else None
            per_spin = 1000 * r["orvix_cpu_s"] / r["spins"] if r["spins"] else None
            rows.append([desktop, size, "%.2f" % r["orvix_cpu_s"], "%d" % r["spins"], fmt(per_spin, "%.1f"),
                         fmt(ratio, "%.2fx"), "%.2f (%s)" % (r["server_cpu_s"], r["server"]),
                         "%.2f" % r["browser_cpu_s"], "%.0f" % (100 * r["machine_busy"]), "%.0f" % r["wall_s"],
                         "%.2f" % r["load_1min"]])
        portal, x11 = by.get(("portal", size)), by.get(("X11", size))
        if portal and x11:
            ratio = portal["orvix_cpu_s"] / x11["orvix_cpu_s"]
            checks.append("%s: portal CPU/minute at most %gx X11's at %s: %.2fx" %
                          ("PASS" if ratio <= CPU_RATIO_LIMIT else "FAIL", CPU_RATIO_LIMIT, size, ratio))
        else:
            checks.append("FAIL: portal CPU/minute at most %gx X11's at %s: not measured" % (CPU_RATIO_LIMIT, size))
    for desktop in ("portal", "X11"):
        small, large = by.get((desktop, SIZES[0])), by.get((desktop, SIZES[-1]))
        what = "%s spins at %s within %d %% of those at %s" % (desktop, SIZES[-1], SPIN_SPREAD_LIMIT * 100, SIZES[0])
        if small and large and small["spins"]:
            change = (large["spins"] - small["spins"]) / small["spins"]
            checks.append("%s: %s: %d against %d (%+.1f %%)" % ("PASS" if abs(change) <= SPIN_SPREAD_LIMIT else "FAIL",
                                                                what, large["spins"], small["spins"], 100 * change))
        else:
            checks.append("FAIL: %s: not measured" % what)
    return rows, checks


HEADER = ["desktop", "size", "orvix CPU/min (s)", "spins", "CPU/spin (ms)", "portal/X11", "server CPU/min (s)",
          "Chromium CPU/min (s)", "machine busy (%)", "wall (s)", "load"]


def machine():
    model = "?"
    try:
        with open("/proc/cpuinfo") as f:
            model = next((line.split(":", 1)[1].strip() for line in f if line.startswith("model name")), "?")
    except OSError:
        pass
    return "%d CPUs (%s)" % (os.cpu_count(), model)


def report(runs, started, loads):
    rows, checks = table(runs)
    widths = [max(len(str(row[i])) for row in [HEADER] + rows) for i in range(len(HEADER))]
    text = ["  ".join(str(cell).ljust(w) for cell, w in zip(row, widths)).rstrip() for row in [HEADER] + rows]
    notes = ["orvix autoplay --minutes %d each, one after another on %s; load average (1/5/15 min) "
             "%.2f %.2f %.2f at the start, %.2f %.2f %.2f at the end." % ((MINUTES, machine()) + loads[0] + loads[1]),
             "CPU is user + system over orvix's whole run (the minute and its start, the portal's dialog "
             "included); server is gnome-shell on the portal rows, Xvfb on the X11 rows, over the same run, "
             "and so is Chromium (its processes that lived through the run); machine busy is the share of all "
             "CPUs busy over the run, whoever used them; load is the 1-minute load average as the run began."]
    print("\n".join(["", "make bench, orvix through the portal and on X11 (%s):" % started] + text + [""] + checks + notes))
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "portal.json"), "w") as f:
        json.dump({"started": started, "machine": machine(), "load_start": loads[0], "load_end": loads[1],
                   "runs": runs, "checks": checks}, f, indent=1)
    with open(os.path.join(OUT, "portal.md"), "w") as f:
        f.write("# orvix through the portal and on X11, %s\n\n" % started)
        f.write("| " + " | ".join(HEADER) + " |\n|" + "---|" * len(HEADER) + "\n")
        f.writelines("| " + " | ".join(str(cell) for cell in row) + " |\n" for row in rows)
        f.write("\n" + "".join("- %s\n" % c for c in checks) + "\n" + "\n\n".join(notes) + "\n")
    print("bench-portal: the table is in %s" % os.path.relpath(os.path.join(OUT, "portal.md"), ROOT))


def bench():
    started = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    load_start = os.getloadavg()
    runs = []
    with tempfile.TemporaryDirectory(prefix="orvix-bench-portal-") as scratch:
        # Each size's two runs one after the other, so that a change in the
        # machine's load falls on both sides of a ratio alike.
        for size in SIZES:
            for desktop, run in (("portal", lambda: portal_run(size, scratch)), ("X11", lambda: x11_run(size))):
                print("bench-portal: %s at %s ..." % (desktop, size), flush=True)
                try:
                    runs.append(run())
                    r = runs[-1]
                    print("bench-portal: %s at %s: %.2f s CPU, %d spins" % (desktop, size, r["orvix_cpu_s"],
                                                                            r["spins"]), flush=True)
                except AssertionError as e:
                    print("bench-portal: %s at %s failed: %s" % (desktop, size, e), file=sys.stderr, flush=True)
                    runs.append({"desktop": desktop, "size": size, "error": str(e)})
    report(runs, started, (load_start, os.getloadavg()))
    return 1 if any("error" in r for r in runs) else 0


def main():
    # A signal ends the bench through its cleanups, which end what it started.
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda number, frame: sys.exit(128 + number))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--gnome", nargs=2, metavar=("WxH", "RESULT"))
    args = parser.parse_args()
    if args.gnome:
        return gnome_run(*args.gnome)
    return bench()


if __name__ == "__main__":
    sys.exit(main())
