#!/usr/bin/env python3
"""Figures and hand checks of the demo charts: arrows, arrows per second (mean and the busiest 4 s),
jumps, holds and taps under holds, jacks, and what no player can do (a tap or a head on a lane that is
being held, a hold that never ends, more lanes at once than the level allows).

    python3 tools/music/compose/chart_lint.py [--levels] [CHART ...]     (default: every chart of assets/songs)

Prints one line per chart and a line per fault; exits 1 when there is a fault. --levels also prints the
level each chart rates: a chart's rating is its mean and busiest arrows per second with its jumps and taps
under holds per second, and the charts of one rank (every song's easiest single, its second, ...; the
doubles likewise) are spread over that rank's levels by their ratings.
"""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chart_text import read_chart  # noqa: E402


def widest_allowed(lanes, top):
    """Lanes at once (running holds included) a single chart may ask for: one per foot, and a third on
    a song's top level; four on a double chart."""
    if lanes == 10:
        return 4
    return 3 if top else 2


def figures(path, top=False):
    chart = read_chart(path)
    name = os.path.basename(path)
    faults = []
    held = {}  # lane → row index of its head
    arrows, jumps, holds, under, jacks, widest = 0, 0, 0, 0, 0, 0
    times = []
    previous = None
    for ms, d, i, row in chart.timed_rows():
        where = "%s: division %d row %d (%.0f ms)" % (name, d, i + 1, ms)
        pressed = [lane for lane, ch in enumerate(row) if ch in "XM"]
        running = len(held)  # a hold keeps its foot up to its tail's line
        for lane, ch in enumerate(row):
            if ch in "XM" and lane in held:
                faults.append("%s: lane %d is held" % (where, lane))
            if ch in "HW" and lane not in held:
                faults.append("%s: hold body on lane %d without a head" % (where, lane))
            if ch == "M":
                held[lane] = ms
                holds += 1
            if ch == "W":
                held.pop(lane, None)
        if pressed:
            if held and any(lane not in held for lane in pressed) and len(held) > 0:
                still = [lane for lane in held if row[lane] in "H"]
                if still:
                    under += 1
            arrows += len(pressed)
            times.append(ms)
            widest = max(widest, len(pressed) + running)
            if len(pressed) >= 2:
                jumps += 1
            if previous and len(pressed) == 1 and previous == pressed:
                jacks += 1
            previous = pressed
        if i == len(chart.divisions[d].rows) - 1 and held and d + 1 == len(chart.divisions):
            faults.append("%s: holds on lanes %s never end" % (where, sorted(held)))
    allowed = widest_allowed(chart.lanes, top)
    if widest > allowed:
        faults.append("%s: %d lanes at once (at most %d at this level)" % (name, widest, allowed))
    seconds = (times[-1] - times[0]) / 1000.0 if len(times) > 1 else 1.0
    peak, j = 0, 0
    for k, t in enumerate(times):
        while times[j] < t - 4000:
            j += 1
        peak = max(peak, k - j + 1)
    return dict(name=name, arrows=arrows, nps=arrows / seconds, peak=peak / 4.0, jumps=jumps, holds=holds,
                under=under, jacks=jacks, widest=widest, first=times[0] if times else None), faults


# Levels of each rank: singles easy, normal, hard, expert; doubles normal, expert.
RANKS = {("s", 0): (2, 4), ("s", 1): (6, 10), ("s", 2): (11, 15), ("s", 3): (16, 19), ("d", 0): (6, 10),
         ("d", 1): (14, 19)}


def rating(f):
    seconds = f["arrows"] / f["nps"]
    return 0.55 * f["nps"] + 0.45 * f["peak"] + 1.5 * (f["jumps"] + 0.5 * f["under"]) / seconds


def suggested_levels(rated):
    """rated: {song folder: [(file name, rating)]} → {song folder: {file name: level}}."""
    ranks = {}
    for song, charts in rated.items():
        for kind in "sd":
            own = sorted((int(n[1:].split(".")[0]), r, n) for n, r in charts if n[0] == kind)
            for i, (_, r, n) in enumerate(own):
                ranks.setdefault((kind, i), []).append((song, r, n))
    out = {}
    for key, charts in ranks.items():
        lo, hi = RANKS.get(key, (1, 20))
        low, high = min(r for _, r, _ in charts), max(r for _, r, _ in charts)
        for song, r, n in charts:
            out.setdefault(song, {})[n] = lo + round((r - low) / max(high - low, 1e-9) * (hi - lo))
    return out


def main():
    paths = sys.argv[1:]
    levels_too = "--levels" in paths
    paths = [p for p in paths if p != "--levels"]
    if not paths:
        here = os.path.dirname(os.path.abspath(__file__))
        paths = sorted(glob.glob(os.path.join(here, "..", "..", "..", "assets", "songs", "*", "charts", "*")))
    faults = []
    rated = {}
    by_song = {}
    for p in paths:
        by_song.setdefault(os.path.dirname(p), []).append(p)
    for folder, files in sorted(by_song.items()):
        levels = {}
        for p in files:
            n = os.path.basename(p)
            levels.setdefault(n[0], []).append(int(n[1:].split(".")[0]))
        for p in sorted(files, key=lambda p: (os.path.basename(p)[0], int(os.path.basename(p)[1:].split(".")[0]))):
            n = os.path.basename(p)
            top = int(n[1:].split(".")[0]) == max(levels[n[0]])
            f, bad = figures(p, top)
            faults += bad
            rated.setdefault(folder, []).append((n, rating(f)))
            print("%-30s %4d arrows %5.2f/s peak %5.2f/s %3d jumps %3d holds %3d under %3d jacks widest %d first %s ms" % (
                os.path.relpath(p, os.path.dirname(os.path.dirname(folder))), f["arrows"], f["nps"], f["peak"], f["jumps"],
                f["holds"], f["under"], f["jacks"], f["widest"], "%.0f" % f["first"] if f["first"] is not None else "-"))
    if levels_too:
        for folder, levels in sorted(suggested_levels(rated).items()):
            order = sorted(levels, key=lambda n: (n[0] != "s", int(n[1:].split(".")[0])))
            print("%s: %s" % (os.path.basename(os.path.dirname(folder)), " ".join(
                "%s→%s%d" % (n.split(".")[0], n[0], levels[n]) for n in order)))
    for f in faults:
        print("fault:", f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
