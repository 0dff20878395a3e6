#!/usr/bin/env python3
"""Drafts the charts of every song from its score's notes: assets/songs/<id>/charts/s<level>.step and
d<level>.step in the user step text format.

The notes come from the score through abc2midi, so the arrows sit exactly where the music plays them.
Each level takes a different share of the music:
  easy    melody notes on the beats, one arrow at a time, long notes held
  normal  melody on eighths, drums where the melody rests, jumps on the crashes
  hard    melody on sixteenths, snare jumps, holds with taps beside them
  expert  melody and drums together, more jumps, shorter holds
Arrows follow the melody's contour: a rising line walks right, a falling one left, and a repeated
note on a fast figure steps to a neighbour instead of repeating the lane. A tempo segment without
notes (a held breath in the music) becomes the following section's :Delay.

    python3 tools/music/compose/chart_songs.py [ASSETS_DIR]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from midi_notes import score_notes  # noqa: E402

MELODY, BASS, DRUMS = 0, 1, 9
KICKS, SNARES, CRASHES, HATS = {35, 36}, {37, 38, 39, 40}, {49, 57}, {42, 46, 51}

# level name → lines per beat, smallest gap between arrows (ms and beats), notes held from this many
# beats (and at least HOLD_MS), which drum hits get arrows, which moments get jumps.
HOLD_MS = 550
PLANS = {
    "easy": dict(split=2, gap_ms=380, gap_beats=1.0, hold_beats=2.0, drums="beats", jumps=False),
    "normal": dict(split=2, gap_ms=220, gap_beats=0.5, hold_beats=2.0, drums="rests", jumps="crash"),
    "hard": dict(split=4, gap_ms=140, gap_beats=0.25, hold_beats=1.5, drums="gaps", jumps="snare"),
    "expert": dict(split=4, gap_ms=95, gap_beats=0.25, hold_beats=1.5, drums="all", jumps="snare"),
}

# Charts written as JSON chart sources, by song and level: blocks from these bars of the chart on.
SPECIAL = {
    # The tunnel scrolls at half speed, the speed climbs back over two bars, the last chorus rushes.
    ("s005", 14): [(0, {}), (20, {"speed": 0.5}), (28, {"speed": 1.0, "speedRamp": True}), (30, {}),
                   (44, {"speed": 1.5}), (52, {"speed": 1.0, "speedRamp": True})],
    # The first chorus comes in one of three lane arrangements, drawn at the start of each play.
    ("s008", 13): [(0, {}), (12, {"random": 1}), (20, {})],
}

# Per song: single levels (easy, normal, hard, expert) and double levels (normal, expert).
LEVELS = {
    "s001": ([2, 7, 12, 16], [6, 14]),
    "s002": ([3, 8, 13, 18], [7, 16]),
    "s003": ([3, 8, 12, 17], [6, 15]),
    "s004": ([3, 9, 14, 18], [8, 17]),
    "s005": ([4, 9, 14, 19], [8, 18]),
    "s006": ([2, 7, 11, 16], [6, 14]),
    "s007": ([4, 10, 15, 20], [9, 19]),
    "s008": ([3, 8, 13, 18], [7, 16]),
}


class Timing:
    def __init__(self, division, tempo):
        self.division = division
        self.tempo = tempo or [(0, 500000)]
        if self.tempo[0][0] != 0:
            self.tempo.insert(0, (0, 500000))

    def ms(self, tick):
        total, (t0, us) = 0.0, self.tempo[0]
        for t, u in self.tempo[1:]:
            if t >= tick:
                break
            total += (t - t0) * us / 1000.0 / self.division
            t0, us = t, u
        return total + (tick - t0) * us / 1000.0 / self.division

    def segments(self, end_tick):
        """(start, end, microseconds per quarter) of each tempo."""
        out = []
        for i, (t, us) in enumerate(self.tempo):
            e = self.tempo[i + 1][0] if i + 1 < len(self.tempo) else end_tick
            if e > t:
                out.append((t, e, us))
        return out


def events_for(plan, notes, timing, division):
    """The moments that get arrows: (tick, kind, pitch, length in ticks)."""
    beat = division
    melody = [n for n in notes if n[3] == MELODY]
    drums = [n for n in notes if n[3] == DRUMS]
    row = division // plan["split"]
    chosen = []
    last_ms = -1e9
    last_tick = -10 ** 9
    melody_ticks = sorted({n[0] for n in melody})

    def near_melody(tick, span):
        import bisect
        i = bisect.bisect_left(melody_ticks, tick - span)
        return i < len(melody_ticks) and melody_ticks[i] <= tick + span

    candidates = []
    for on, off, pitch, _, _ in melody:
        if on % row:
            continue
        if plan["split"] == 2 and plan["gap_beats"] >= 1 and on % beat:
            continue
        candidates.append((on, "melody", pitch, off - on))
    drum_ticks = {}
    for on, off, pitch, _, _ in drums:
        if on % row:
            continue
        drum_ticks.setdefault(on, set()).add(pitch)
    for on, pitches in drum_ticks.items():
        kind = ("crash" if pitches & CRASHES else "snare" if pitches & SNARES else "kick" if pitches & KICKS
                else "hat" if pitches & HATS else None)
        mode = plan["drums"]
        if not kind or (kind == "hat" and mode != "all"):
            continue
        if mode == "beats" and (on % (2 * beat) or near_melody(on, 2 * beat - 1)):
            continue
        if mode == "rests" and near_melody(on, beat - 1):
            continue
        if mode == "gaps" and near_melody(on, beat // 2 - 1):
            continue
        if mode == "all" and near_melody(on, beat // 4 - 1) and kind != "crash":
            continue
        candidates.append((on, kind, None, 0))
    candidates.sort(key=lambda c: (c[0], c[1] != "melody"))
    for c in candidates:
        t = timing.ms(c[0])
        if c[0] == last_tick:
            continue
        if t - last_ms < plan["gap_ms"] or c[0] - last_tick < plan["gap_beats"] * beat:
            continue
        chosen.append(c)
        last_ms, last_tick = t, c[0]
    # The crashes and snares under a chosen melody note make jumps.
    crash_at = {t for t, p in drum_ticks.items() if p & CRASHES}
    snare_at = {t for t, p in drum_ticks.items() if p & SNARES}
    jumps = set()
    if plan["jumps"]:
        for c in chosen:
            if c[0] in crash_at or (plan["jumps"] == "snare" and c[0] in snare_at and (c[0] // beat) % 4 == 3):
                jumps.add(c[0])
    return chosen, jumps


class LaneWalker:
    """Chooses lanes along the melody's contour, avoiding held lanes and fast repeats."""

    def __init__(self, lanes, low=60, high=84):
        self.lanes = lanes
        self.low, self.high = low, max(high, low + 1)
        self.lane = lanes // 2
        self.pitch = None
        self.direction = 1
        self.last_tick = -10 ** 9

    def next(self, tick, pitch, kind, busy, beat):
        fast = tick - self.last_tick < beat * 0.75
        if pitch is not None and self.pitch is not None:
            delta = pitch - self.pitch
            if delta:
                self.direction = 1 if delta > 0 else -1
                move = self.direction * (2 if abs(delta) >= 5 and self.lanes > 5 or abs(delta) >= 7 else 1)
            else:
                move = self.direction if fast else 0
        elif kind == "kick":
            move = -self.direction
        else:
            move = self.direction
        lane = self.lane + move
        if lane < 0 or lane >= self.lanes:
            self.direction = -self.direction
            lane = self.lane - move
        lane = max(0, min(self.lanes - 1, lane))
        # The contour drifts; a lane far from where the pitch sits in the melody's range comes back a step.
        target = (self.lanes - 1) / 2 if pitch is None else (pitch - self.low) / (self.high - self.low) * (self.lanes - 1)
        if abs(lane - target) > self.lanes / 3:
            lane += 1 if target > lane else -1
            self.direction = 1 if target > lane else -1
        order = sorted(range(self.lanes), key=lambda l: (abs(l - lane), l == self.lane and fast))
        for candidate in order:
            if candidate not in busy and not (fast and candidate == self.lane):
                lane = candidate
                break
        self.lane, self.last_tick = lane, tick
        if pitch is not None:
            self.pitch = pitch
        return lane


def write_chart(song_id, notes_info, plan, lanes, path, special=None):
    division, tempo, notes = notes_info
    # abc2midi starts each note a tick late and ends it a little early; the score's notes lie on sixteenths.
    q = division // 4
    notes = [(round(n[0] / q) * q, max(round(n[1] / q) * q, round(n[0] / q) * q + q), n[2], n[3], n[4]) for n in notes]
    timing = Timing(division, tempo)
    beat = division
    row = division // plan["split"]
    end_tick = max(n[1] for n in notes)
    onset_ticks = sorted({n[0] for n in notes})
    first_bar = (onset_ticks[0] // (4 * beat)) * 4 * beat
    chosen, jumps = events_for(plan, notes, timing, division)

    sections = []
    pending_delay = timing.ms(first_bar)
    for start, end, us in timing.segments(end_tick):
        start = max(start, first_bar)
        if end <= start:
            continue
        if not any(start <= t < end for t in onset_ticks):
            pending_delay += timing.ms(end) - timing.ms(start)
            continue
        sections.append(dict(start=start, end=end, bpm=60e6 / us, delay=pending_delay))
        pending_delay = 0
    if sections:
        sections[-1]["end"] = max(sections[-1]["end"], ((end_tick + row - 1) // row) * row)

    cells = {}   # tick → {lane: char}
    held_until = {}  # lane → tick after which it is free
    melody_pitches = sorted(n[2] for n in notes if n[3] == MELODY)
    walker = LaneWalker(lanes, melody_pitches[len(melody_pitches) // 20], melody_pitches[-1 - len(melody_pitches) // 20])
    for i, (tick, kind, pitch, length) in enumerate(chosen):
        section = next(s for s in sections if s["start"] <= tick < s["end"])
        busy = {l for l, until in held_until.items() if until >= tick}
        lane = walker.next(tick, pitch, kind, busy, beat)
        row_cells = cells.setdefault(tick, {})
        next_tick = chosen[i + 1][0] if i + 1 < len(chosen) else section["end"]
        if kind == "melody" and length >= plan["hold_beats"] * beat and timing.ms(tick + length) - timing.ms(tick) >= HOLD_MS:
            # Hold to the note's end, released a little before the next arrow of its lane.
            tail = min(tick + length - row, section["end"] - row)
            tail = (tail // row) * row
            if tail - tick >= row * 2 and tail < section["end"]:
                row_cells[lane] = "M"
                for t in range(tick + row, tail, row):
                    cells.setdefault(t, {})[lane] = "H"
                cells.setdefault(tail, {})[lane] = "W"
                held_until[lane] = tail + row
            else:
                row_cells[lane] = "X"
        else:
            row_cells[lane] = "X"
        held_until.setdefault(lane, -1)
        if tick in jumps or (kind == "crash" and plan["jumps"]):
            mirror = lanes - 1 - lane
            if mirror == lane:
                mirror = lane + 1 if lane + 1 < lanes else lane - 1
            busy = {l for l, until in held_until.items() if until >= tick} | set(row_cells)
            if mirror not in busy:
                row_cells[mirror] = "X"
        _ = next_tick

    for s in sections:
        s["rows"] = []
        for t in range(s["start"], s["end"], row):
            r = ["."] * lanes
            for lane, ch in cells.get(t, {}).items():
                r[lane] = ch
            s["rows"].append("".join(r))
    count = sum(1 for t in cells for ch in cells[t].values() if ch in "XM")
    if special:
        write_json_chart(sections, plan, lanes, path.replace(".step", ".chart.json"), special)
        return count
    lines = [":Format=1", ":Mode=%s" % ("D" if lanes == 10 else "S")]
    for s in sections:
        bpm = s["bpm"]
        lines.append(":BPM=%s" % (("%.3f" % bpm).rstrip("0").rstrip(".")))
        if s["delay"]:
            lines.append(":Delay=%s" % (("%.3f" % s["delay"]).rstrip("0").rstrip(".")))
        lines.append(":Split=%d" % plan["split"])
        lines += s["rows"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return count


def write_json_chart(sections, plan, lanes, path, special):
    """A JSON chart source for what the text format cannot say. `special` lists blocks by bar ranges
    from the chart's first bar: (first bar, {"speed": s, "speedRamp": bool, "random": group})."""
    if len(sections) != 1:
        raise ValueError("JSON charts are drafted for songs of one tempo")
    s = sections[0]
    per_bar = 4 * plan["split"]
    cuts = sorted(special) + [(len(s["rows"]) // per_bar + 1, None)]
    blocks = []
    for (bar, props), (next_bar, _) in zip(cuts, cuts[1:]):
        rows = s["rows"][bar * per_bar:next_bar * per_bar]
        if not rows:
            continue
        base = {"bpm": round(s["bpm"], 3), "split": plan["split"], "speed": props.get("speed", 1)}
        if props.get("speedRamp"):
            base["speedRamp"] = True
        if not blocks and s["delay"]:
            base["delay"] = round(s["delay"], 3)
        block = {"divisions": [dict(base, rows=rows)]}
        if props.get("random"):
            # Alternatives of the same music: the lanes mirrored, and the lanes turned one step.
            mirror = ["".join(reversed(r)) for r in rows]
            turned = [r[-1] + r[:-1] for r in rows]
            block = {"group": props["random"], "random": True,
                     "divisions": [dict(base, rows=rows), dict(base, rows=mirror), dict(base, rows=turned)]}
        blocks.append(block)
    with open(path, "w", encoding="utf-8") as f:
        f.write('{ "lanes": %d,\n  "blocks": [\n' % lanes)
        for i, block in enumerate(blocks):
            head = {k: v for k, v in block.items() if k != "divisions"}
            f.write("    { " + "".join('"%s": %s, ' % (k, json.dumps(v)) for k, v in head.items()) + '"divisions": [\n')
            for j, div in enumerate(block["divisions"]):
                fields = ", ".join('"%s": %s' % (k, json.dumps(v)) for k, v in div.items() if k != "rows")
                f.write("      { %s,\n        \"rows\": [\n" % fields)
                f.write(",\n".join('          "%s"' % r for r in div["rows"]))
                f.write("\n        ] }%s\n" % ("," if j + 1 < len(block["divisions"]) else ""))
            f.write("    ] }%s\n" % ("," if i + 1 < len(blocks) else ""))
        f.write("  ] }\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets")
    songs = os.path.join(assets, "songs")
    for song_id in sorted(LEVELS):
        folder = os.path.join(songs, song_id)
        info = score_notes(os.path.join(folder, "score.abc"))
        charts = os.path.join(folder, "charts")
        os.makedirs(charts, exist_ok=True)
        for name in os.listdir(charts):
            if name.endswith(".step") or name.endswith(".chart.json"):
                os.remove(os.path.join(charts, name))
        singles, doubles = LEVELS[song_id]
        report = []
        for level, plan in zip(singles, ["easy", "normal", "hard", "expert"]):
            n = write_chart(song_id, info, PLANS[plan], 5, os.path.join(charts, "s%d.step" % level),
                            SPECIAL.get((song_id, level)))
            report.append("s%d:%d" % (level, n))
        for level, plan in zip(doubles, ["normal", "expert"]):
            n = write_chart(song_id, info, PLANS[plan], 10, os.path.join(charts, "d%d.step" % level))
            report.append("d%d:%d" % (level, n))
        path = os.path.join(folder, "song.json")
        with open(path, encoding="utf-8") as f:
            song = json.load(f)
        song["Levels"] = {"Single": singles, "Double": doubles}
        with open(path, "w", encoding="utf-8") as f:
            json.dump(song, f, ensure_ascii=False, indent=2)
            f.write("\n")
        print(song_id, " ".join(report))


if __name__ == "__main__":
    main()
