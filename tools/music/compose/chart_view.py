#!/usr/bin/env python3
"""Prints a chart as lanes over time, next to the melody of its score, to read it as a player would.

    python3 tools/music/compose/chart_view.py CHART [--score SCORE.abc] [--bars FIRST-LAST] [--all-rows]

One line per row that holds something (every row with --all-rows), a rule at each bar. Lanes are drawn
as the pad lies: a single chart ◣ ◤ ■ ◥ ◢ (down-left, up-left, centre, up-right, down-right), a double
chart two such panels. 'o' is a tap, 'M' a hold's head, '|' its body, 'W' its tail. The right column
names the melody notes that start on the row (from the score through abc2midi).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chart_text import read_chart  # noqa: E402

GLYPH = {".": " ", "X": "o", "M": "M", "H": "|", "W": "W"}
NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def melody_times(score):
    from midi_notes import score_notes
    division, tempo, notes = score_notes(score)
    tempo = tempo or [(0, 500000)]
    if tempo[0][0]:
        tempo.insert(0, (0, 500000))

    def ms(tick):
        total, (t0, us) = 0.0, tempo[0]
        for t, u in tempo[1:]:
            if t >= tick:
                break
            total += (t - t0) * us / 1000.0 / division
            t0, us = t, u
        return total + (tick - t0) * us / 1000.0 / division

    q = division // 4
    return sorted((ms(round(n[0] / q) * q), n[2], (n[1] - n[0] + q // 2) // q) for n in notes if n[3] == 0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("chart")
    ap.add_argument("--score")
    ap.add_argument("--bars", default=None)
    ap.add_argument("--all-rows", action="store_true")
    args = ap.parse_args()
    chart = read_chart(args.chart)
    first, last = (int(x) for x in args.bars.split("-")) if args.bars else (0, 10 ** 6)
    melody = melody_times(args.score) if args.score else []
    m = 0
    bar = -1
    for ms, d, i, row in chart.timed_rows():
        div = chart.divisions[d]
        per_bar = 4 * div.split
        if i == 0:
            if first <= bar + 1 <= last:
                print("=== division %d: %s BPM, %d lines per beat%s%s" % (
                    d, ("%.3f" % div.bpm).rstrip("0").rstrip("."), div.split,
                    ", delay %.0f ms" % div.delay if div.delay else "",
                    ", speed %s%s" % (div.speed, " (ramp)" if div.ramp else "") if div.speed != 1 or div.ramp else "")
                      + (", %d alternatives" % len(div.alternatives) if div.alternatives else ""))
        if i % per_bar == 0:
            bar += 1
            if first <= bar <= last:
                print("---- bar %d %s" % (bar, "-" * (2 * chart.lanes)))
        notes = []
        while m < len(melody) and melody[m][0] < ms + div.ms_per_line / 2:
            if melody[m][0] >= ms - div.ms_per_line / 2:
                notes.append("%s%d/%d" % (NAMES[melody[m][1] % 12], melody[m][1] // 12 - 1, melody[m][2]))
            m += 1
        if not (first <= bar <= last):
            continue
        if not args.all_rows and row.strip(".") == "" and not notes:
            continue
        cells = " ".join(GLYPH[c] for c in row)
        if chart.lanes == 10:
            cells = cells[:9] + " :" + cells[9:]
        print("%7.0f %2d.%-2d [%s]  %s" % (ms, i % per_bar // div.split + 1, i % div.split, cells, " ".join(notes)))


if __name__ == "__main__":
    main()
