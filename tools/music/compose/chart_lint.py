#!/usr/bin/env python3
"""Figures and hand checks of the demo charts: arrows, arrows per second (mean and the busiest 4 s),
jumps, holds and taps under holds, jacks, and what no player can do (a tap or a head on a lane that is
being held, a hold that never ends, more lanes at once than the level allows).

    python3 tools/music/compose/chart_lint.py [CHART ...]     (default: every chart of assets/songs)

Prints one line per chart and a line per fault; exits 1 when there is a fault.
"""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chart_text import read_chart  # noqa: E402


def widest_allowed(lanes, level, top):
    """Lanes at once a chart may ask for: one foot each below the top level of its kind (two on easy
    charts, which have jumps only at the end), four on a double chart."""
    if lanes == 10:
        return 4
    return 3 if top else 2


def figures(path, top=False):
    chart = read_chart(path)
    name = os.path.basename(path)
    level = int(name[1:].split(".")[0])
    faults = []
    held = {}  # lane → row index of its head
    arrows, jumps, holds, under, jacks, widest = 0, 0, 0, 0, 0, 0
    times = []
    previous = None
    for ms, d, i, row in chart.timed_rows():
        where = "%s: division %d row %d (%.0f ms)" % (name, d, i + 1, ms)
        pressed = [lane for lane, ch in enumerate(row) if ch in "XM"]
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
            widest = max(widest, len(pressed))
            if len(pressed) >= 2:
                jumps += 1
            if previous and len(pressed) == 1 and previous == pressed:
                jacks += 1
            previous = pressed
        if i == len(chart.divisions[d].rows) - 1 and held and d + 1 == len(chart.divisions):
            faults.append("%s: holds on lanes %s never end" % (where, sorted(held)))
    allowed = widest_allowed(chart.lanes, level, top)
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


def main():
    paths = sys.argv[1:]
    if not paths:
        here = os.path.dirname(os.path.abspath(__file__))
        paths = sorted(glob.glob(os.path.join(here, "..", "..", "..", "assets", "songs", "*", "charts", "*")))
    faults = []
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
            print("%-30s %4d arrows %5.2f/s peak %5.2f/s %3d jumps %3d holds %3d under %3d jacks widest %d first %s ms" % (
                os.path.relpath(p, os.path.dirname(os.path.dirname(folder))), f["arrows"], f["nps"], f["peak"], f["jumps"],
                f["holds"], f["under"], f["jacks"], f["widest"], "%.0f" % f["first"] if f["first"] is not None else "-"))
    for f in faults:
        print("fault:", f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
