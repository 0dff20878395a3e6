#!/usr/bin/env python3
"""Drafts the charts of every song from its score: assets/songs/<id>/charts/s<level>.step and d<level>.step
(user step text), or .chart.json where the chart needs what the text cannot say (speed changes, a random
block, a stop).

The notes come from the score through abc2midi, so the arrows sit exactly where the music plays them; the
song's form (its sections, bar by bar) comes from the song's plan in compose_songs.py. The drafts were the
starting point of the checked-in charts, which were then read next to the music (chart_view.py) and edited
by hand; running this script again overwrites those edits, so draft into another folder (--out) to compare.

What each level takes from the music:
  easy    melody notes on the beats (every second beat on fast songs), one arrow at a time from alternating
          feet, a few short holds on the long notes, the drums' downbeats where the melody rests
  normal  the melody's rhythm on eighths, the beat where the melody rests, holds on long notes, jumps on the
          crashes that open the sections
  hard    the melody on sixteenths (runs), eighth-note drums in its rests, holds with the other foot tapping
          the beat under them, jumps on the crashes and on the chorus's backbeats
  expert  melody, drums, bass and chords together in streams, taps under the holds, drum fills as runs into the next
          section, repeated notes as short jacks, crossovers where the line climbs or falls fast, more jumps
Lanes follow the melody's contour with the feet alternating (left foot on the left lanes and the centre,
right foot on the right lanes and the centre). Each section starts from the same stance, so a section that
returns gets the same pattern (at the two hard levels a section that follows itself comes mirrored). Calm
sections (the song's break) drop the drum fills; the silent breath of s006 stays empty; the last strong note
is a jump (a held one at the two hard levels). Double charts move the body every two bars, from the left panel
through the middle to the right one and back, and the choruses swing about the middle.

    python3 tools/music/compose/chart_songs.py [--assets DIR] [--out DIR] [--levels]

--out writes the charts under DIR/<id>/ instead of the songs' folders; --levels also writes the Levels of
song.json (only that field).
"""
import argparse
import bisect
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chart_text import Chart, Division, write_chart  # noqa: E402
from compose_songs import SONGS  # noqa: E402
from midi_notes import score_notes  # noqa: E402

MELODY, BASS, DRUMS = 0, 1, 9
KICKS, SNARES, CRASHES, HATS, TOMS = {35, 36}, {37, 38, 39, 40}, {49, 57}, {42, 46, 51}, {41, 43, 45, 47, 48, 50}
CALM = ("break", "tunnel", "breakdown")

# split: lines per beat; gap_ms: the shortest time between two arrows; hold16: notes held from this many
# sixteenths (and hold_ms); fill: which drums fill the melody's rests; under: taps under a hold (sixteenths
# between them, 0 for none); jumps: which moments get two lanes.
PLANS = {
    "easy": dict(split=2, gap_ms=560, hold16=12, hold_ms=850, hold_max_beats=2, fill="downbeats", under=0,
                 jumps=(), centre=False),
    "normal": dict(split=2, gap_ms=230, hold16=8, hold_ms=700, hold_max_beats=4, fill="beats", under=0,
                   jumps=("crash",)),
    "hard": dict(split=4, gap_ms=135, hold16=6, hold_ms=500, hold_max_beats=4, fill="eighths", under=4,
                 jumps=("crash", "backbeat"), run_ms=90),
    "expert": dict(split=4, gap_ms=92, hold16=6, hold_ms=450, hold_max_beats=4, fill="all", under=2,
                   jumps=("crash", "backbeat", "snare"), jacks=True, crossovers=True),
}

# Charts written as JSON chart sources, by song and level: blocks from these bars of the chart on.
SPECIAL = {
    # The tunnel scrolls at half speed, the speed climbs back over two bars, the last chorus rushes.
    ("s005", 14): [(0, {}), (20, {"speed": 0.5}), (28, {"speed": 1.0, "speedRamp": True}), (30, {}),
                   (44, {"speed": 1.5}), (52, {"speed": 1.0, "speedRamp": True})],
    # The first chorus comes in one of three lane arrangements, drawn at the start of each play.
    ("s008", 13): [(0, {}), (12, {"random": 1}), (20, {})],
}

# Per song: single levels (easy, normal, hard, expert) and double levels (normal, expert), as
# `chart_lint.py --levels` rates the checked-in charts.
LEVELS = {
    "s001": ([3, 6, 11, 16], [6, 14]),
    "s002": ([3, 9, 13, 18], [9, 17]),
    "s003": ([2, 8, 12, 17], [8, 16]),
    "s004": ([3, 10, 14, 18], [10, 17]),
    "s005": ([4, 9, 14, 18], [9, 18]),
    "s006": ([3, 6, 12, 16], [6, 14]),
    "s007": ([4, 10, 15, 19], [10, 19]),
    "s008": ([2, 9, 13, 17], [9, 16]),
}


class Timing:
    def __init__(self, division, tempo):
        self.division = division
        self.tempo = list(tempo) or [(0, 500000)]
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

    def bpm(self, tick):
        us = self.tempo[0][1]
        for t, u in self.tempo:
            if t <= tick:
                us = u
        return 60e6 / us

    def segments(self, end_tick):
        out = []
        for i, (t, us) in enumerate(self.tempo):
            e = self.tempo[i + 1][0] if i + 1 < len(self.tempo) else end_tick
            if e > t:
                out.append((t, e, us))
        return out


class Bar:
    def __init__(self, start, length16, section, index, occurrence, after_same):
        self.start, self.length16 = start, length16
        self.section, self.index, self.occurrence, self.after_same = section, index, occurrence, after_same
        self.melody, self.drums, self.onsets, self.tones = [], {}, set(), {}

    @property
    def calm(self):
        return any(word in self.section for word in CALM)


def song_bars(plan, notes, division):
    """The bars of the song in order: the silent first bar, the sections' bars (a breath bar before a
    section that asks for one), the last bar that rings. Each holds its notes by sixteenth position."""
    q = division // 4
    bars, tick, seen, previous = [], 0, {}, None

    def add(length16, section, index, occurrence, after_same):
        nonlocal tick
        bars.append(Bar(tick, length16, section, index, occurrence, after_same))
        tick += length16 * q

    if plan.get("lead_in", True):
        add(16, "lead", 0, 0, False)
    for name in plan["form"]:
        sec = plan["sections"][name]
        if sec.get("stop_before"):
            add(4, "breath", 0, 0, False)
        occurrence = seen.get(name, 0)
        seen[name] = occurrence + 1
        for i in range(len(sec["chords"])):
            add(16, name, i, occurrence, previous == name)
        previous = name
    add(16, "end", 0, 0, False)
    starts = [b.start for b in bars]
    for on, off, pitch, channel, _ in notes:
        b = bars[bisect.bisect_right(starts, on) - 1]
        pos = (on - b.start) // q
        b.onsets.add(pos)
        if channel == MELODY:
            b.melody.append((pos, max(1, (off - on) // q), pitch))
        elif channel == DRUMS:
            b.drums.setdefault(pos, set()).add(pitch)
        else:
            b.tones[pos] = max(b.tones.get(pos, 0), pitch)
    for b in bars:
        b.melody.sort()
    return bars, tick


class Step:
    """One moment that gets arrows: its tick, the melody pitch (None for a drum), how long it is held
    (ticks, 0 for a tap), whether it is a jump, and whether it falls under a hold."""

    def __init__(self, tick, pitch, hold=0, jump=False, under=False, section=None, jack=False, drum=None):
        self.tick, self.pitch, self.hold, self.jump, self.under = tick, pitch, hold, jump, under
        self.section, self.jack, self.drum = section, jack, drum


def drum_kind(hits):
    if hits & CRASHES:
        return "crash"
    if hits & SNARES:
        return "snare"
    if hits & KICKS:
        return "kick"
    if hits & TOMS:
        return "tom"
    if hits & HATS:
        return "hat"
    return None


def choose_steps(plan, bars, timing, division, final_bar):
    """The steps of one level, in time order."""
    q = division // 4
    steps = []
    last_ms = -1e9
    hold_until = -1  # tick up to which a hold runs

    def room(tick, run=False):
        gap = plan["gap_ms"]
        if plan["fill"] == "beats" and "chorus" in b.section:
            gap *= 0.8  # the normal level lets the chorus run in eighths where the tempo allows
        if run and "run_ms" in plan:
            gap = plan["run_ms"]  # the hard level plays the melody's sixteenth runs whole
        return timing.ms(tick) - last_ms >= gap - 1e-6

    def in_run(melody, pos):
        """True for a note of three or more sixteenths in a row."""
        first = last = pos
        while first - 1 in melody and melody[first - 1][0] == 1:
            first -= 1
        while last + 1 in melody and melody[last][0] == 1:
            last += 1
        return last - first >= 2 and melody[pos][0] <= 2

    for b in bars:
        if b.section in ("lead", "breath"):
            continue
        bpm = timing.bpm(b.start)
        beat_ms = 60000.0 / bpm
        if b is final_bar:
            # The last strong note: a jump (a hold at the harder levels), a hold alone on easy.
            tick = b.start
            if plan["split"] == 4:
                steps.append(Step(tick, None, hold=2 * division, jump=True, section=b.section))
            elif plan["jumps"]:
                steps.append(Step(tick, None, jump=True, section=b.section))
            else:
                steps.append(Step(tick, None, hold=division + division // 2, section=b.section))
            break
        melody = {pos: (length, pitch) for pos, length, pitch in b.melody}
        positions = sorted(set(melody) | set(b.drums) | (b.onsets if plan["fill"] == "all" else set()))
        unit = 2 if plan["split"] == 2 else 1
        for pos in positions:
            if pos % unit:
                continue
            tick = b.start + pos * q
            if tick <= hold_until and plan["under"] == 0:
                continue
            hits = b.drums.get(pos, set())
            kind = drum_kind(hits)
            if pos in melody:
                length, pitch = melody[pos]
                if plan["fill"] == "downbeats":
                    # Easy: the melody on the beats, every second beat when beats come fast.
                    step_beats = 1 if beat_ms >= plan["gap_ms"] else 2
                    if pos % (4 * step_beats):
                        continue
                if tick <= hold_until:
                    continue
                if not room(tick, in_run(melody, pos)):
                    # Thinned melody keeps the strong beats: a note on beat 1 or 3 (or a long one on a
                    # beat) takes the place of an offbeat tap just before it.
                    prev = steps[-1] if steps else None
                    if (pos % 4 or (pos % 8 and length < 4) or not prev or prev.pitch is None or prev.hold or prev.jump or prev.tick % division == 0
                            or prev.tick <= hold_until):
                        continue
                    steps.pop()
                    last_ms = timing.ms(steps[-1].tick) if steps else -1e9
                    if not room(tick):
                        steps.append(prev)
                        last_ms = timing.ms(prev.tick)
                        continue
                hold = 0
                ms_len = length * beat_ms / 4
                if length >= plan["hold16"] and ms_len >= plan["hold_ms"]:
                    rows = min(length * plan["split"] // 4 - 1, plan["hold_max_beats"] * plan["split"])
                    if rows >= 2:
                        hold = rows * division // plan["split"]
                jump = False
                if "crash" in plan["jumps"] and hits & CRASHES:
                    jump = True
                if "backbeat" in plan["jumps"] and "chorus" in b.section and pos == 12 and b.index % 2 == 1 and hits & SNARES:
                    jump = True
                if "snare" in plan["jumps"] and "chorus" in b.section and pos in (4, 12) and hits & SNARES and b.index % 2 == 0:
                    jump = True
                if b.calm and "snare" not in plan["jumps"]:
                    jump = jump and pos == 0
                # A short jack where the melody itself repeats a note on the eighths (nothing between).
                before = [p for p in melody if p < pos]
                jack = (plan.get("jacks") and steps and steps[-1].pitch == pitch and steps[-1].tick == tick - 2 * q
                        and before and before[-1] == pos - 2)
                steps.append(Step(tick, pitch, hold, jump and hold == 0 or (jump and plan["split"] == 4), section=b.section,
                                  jack=bool(jack)))
                last_ms = timing.ms(tick)
                if hold:
                    hold_until = tick + hold
                continue
            # A drum where the melody is silent: fills by level.
            fill = plan["fill"]
            if not kind and fill == "all" and pos % 2 == 0 and pos in b.onsets:
                kind = "tone"  # the hardest level also plays the bass and the chords where the rest is quiet
            if not kind:
                continue
            under = tick <= hold_until
            melody_near = any(abs(p - pos) < (4 if fill in ("downbeats", "beats") else 2) for p in melody)
            if fill == "downbeats":
                if pos != 0 or b.melody and not (b.section.startswith("intro") or b.calm):
                    # The melody's own bars carry the easy chart; the drums count the bars where it rests.
                    if pos != 0 or any(p < 8 for p in melody):
                        continue
                if kind == "hat":
                    continue
            elif fill == "beats":
                if pos % 4 or melody_near or kind in ("hat", "tom"):
                    continue
            elif fill == "eighths":
                if pos % 2 or kind == "hat" or (b.calm and not b.section.startswith("intro")):
                    continue
                if melody_near and not under:
                    continue
            else:  # all
                if kind == "hat" and (pos % 2 or b.calm):
                    continue
                if melody_near and not under:
                    continue
            if under:
                if not plan["under"] or pos % plan["under"] or kind == "crash":
                    continue
            if not room(tick):
                continue
            jump = "crash" in plan["jumps"] and kind == "crash" and not under
            # Two kicks in a row an eighth apart: a short jack on the hardest level.
            jack = bool(plan.get("jacks") and steps and steps[-1].drum == kind == "kick" and steps[-1].tick == tick - 2 * q
                        and not under)
            # Where there is no melody at all (an intro), the chords' top note draws the contour: an
            # arpeggio rolls across the pad instead of trilling on two lanes.
            tone = b.tones.get(pos) if not b.melody else None
            steps.append(Step(tick, tone, 0, jump, under=under, section=b.section, drum=kind, jack=jack))
            last_ms = timing.ms(tick)
    return steps


class Feet:
    """Chooses lanes for the steps: feet alternate, each foot keeps to its side of the pad (or of the
    body's place on a double pad), the melody's pitch pulls towards a lane, a held lane stays free."""

    def __init__(self, lanes, low, high, plan):
        self.lanes, self.low, self.high, self.plan = lanes, low, max(high, low + 1), plan
        self.reset(2 if lanes == 5 else 2)

    def reset(self, home, low=None, high=None):
        if low is not None:
            self.low, self.high = low, max(high, low + 3)
        if self.lanes == 5 or not hasattr(self, "home"):
            self.home = home
        h = self.home
        self.at = {"L": max(0, int(h) - 1), "R": min(self.lanes - 1, int(h + 0.5) + 1)}
        self.next = "L"
        self.held = {}  # lane → tick of its tail
        self.crossed = False
        self.last_lane = None
        self.jumped = set()

    def reach(self, foot):
        h = self.home
        if foot == "L":
            lo, hi = h - 2, h
        else:
            lo, hi = h, h + 2
        if self.lanes == 5:
            lo, hi = (0, 2) if foot == "L" else (2, 4)
            if self.plan.get("centre", True) is False:
                lo, hi = (0, 1) if foot == "L" else (3, 4)  # easy: one side per foot, plain alternations
        out = [lane for lane in range(self.lanes) if lo - 0.01 <= lane <= hi + 0.01]
        return out

    def target(self, pitch):
        if pitch is None:
            return None
        x = (pitch - self.low) / (self.high - self.low)
        x = max(0.0, min(1.0, x))
        if self.lanes == 5:
            return x * 4
        return self.home - 1.5 + 3 * x

    def free(self, tick):
        for lane, tail in list(self.held.items()):
            if tail < tick:
                del self.held[lane]
        return set(self.held)

    def tap(self, step):
        busy = self.free(step.tick)
        foot = self.next
        holding_foot = None
        for f in ("L", "R"):
            if self.at[f] in busy:
                holding_foot = f
        if holding_foot:
            foot = "R" if holding_foot == "L" else "L"
        other = "R" if foot == "L" else "L"
        t = self.target(step.pitch)
        if t is None:
            # A drum: the kick's weight on the down lanes, the snare on the up lanes, toms walk inwards.
            reach = {"kick": 2, "snare": 1, "tom": 0.5}.get(step.drum, 1.5)
            t = self.home + (-reach if foot == "L" else reach)
        options = []
        for lane in self.reach(foot):
            if lane in busy or lane == self.at[other]:
                continue
            cost = abs(lane - t)
            if self.lanes == 5 and lane == 2:
                cost += 0.8  # the centre is every foot's way home, not the place to stay
            if (lane == self.last_lane or lane in self.jumped) and not step.jack:
                cost += 3  # no jacks unless the music repeats a note and the level asks for it
            if lane == self.at[foot] and holding_foot:
                cost += 1.5  # under a hold the free foot moves
            options.append((cost, lane))
        if self.plan.get("crossovers") and not holding_foot and not self.crossed and self.lanes == 5:
            # The foot crosses in front of the other to the far side, where the line pulls hard that way.
            far = 3 if foot == "L" else 1
            if far not in busy and far != self.at[other] and abs(far - t) < 0.6 and self.at[other] == 2:
                options.append((abs(far - t) - 0.1, far))
        if step.jack and self.last_lane is not None and self.last_lane not in busy and not holding_foot:
            options.append((-1, self.last_lane))
            foot = self.last_foot
        if not options:
            return None, foot
        options.sort()
        lane = options[0][1]
        self.crossed = lane not in self.reach(foot)
        return lane, foot

    def place(self, step):
        """Lanes of a step: one, or two for a jump (one per foot)."""
        busy = self.free(step.tick)
        if step.jump and not busy:
            pairs = self.jump_pairs()
            t = self.target(step.pitch)
            centre = self.home if t is None else t
            pairs.sort(key=lambda p: (abs((p[0] + p[1]) / 2 - centre), p == tuple(sorted(self.at.values()))))
            a, b = pairs[0]
            self.at = {"L": a, "R": b}
            self.next = "L"
            self.last_lane = None
            self.jumped = {a, b}
            return [a, b]
        lane, foot = self.tap(step)
        if lane is None:
            return []
        self.at[foot] = lane
        self.jumped = set()
        self.last_foot = foot
        self.last_lane = lane
        self.next = "R" if foot == "L" else "L"
        return [lane]

    def jump_pairs(self):
        if self.lanes == 5:
            return [(0, 4), (1, 3), (0, 3), (1, 4)]
        h = int(round(self.home))
        out = []
        for a in range(max(0, h - 2), h + 1):
            for b in range(h, min(self.lanes, h + 3)):
                if 2 <= b - a <= 4:
                    out.append((a, b))
        return out


def home_of(bar, lanes):
    """Double charts: where the body stands for this bar (a lane position)."""
    if lanes == 5:
        return 2
    if bar.section == "end":
        return 4.5
    half = (bar.index // 2) % 4
    if "chorus" in bar.section:
        return [4.5, 2.5, 6.5, 4.5][half]
    if bar.calm:
        return 4.5
    # Verses walk across: the left panel, the middle, the right panel, back to the middle.
    return [2, 4.5, 7, 4.5][half]


def draft(song_plan, info, plan, lanes):
    """The chart of one level as a Chart (divisions of rows), and its arrow count."""
    division, tempo, notes = info
    q = division // 4
    notes = [(round(n[0] / q) * q, max(round(n[1] / q) * q, round(n[0] / q) * q + q), n[2], n[3], n[4]) for n in notes]
    timing = Timing(division, tempo)
    bars, end_tick = song_bars(song_plan, notes, division)
    final = bars[-1]
    steps = choose_steps(plan, bars, timing, division, final)
    row = division // plan["split"]
    pitches = sorted(n[2] for n in notes if n[3] == MELODY)
    feet = Feet(lanes, pitches[len(pitches) // 20], pitches[-1 - len(pitches) // 20], plan)
    starts = [b.start for b in bars]

    def section_key(step):
        bar = bars[bisect.bisect_right(starts, step.tick) - 1]
        return bar.section, bar.occurrence

    cells = {}
    current = None
    last_tick = None
    mirrored = []  # tick ranges of the sections drawn mirrored
    for s in steps:
        i = bisect.bisect_right(starts, s.tick) - 1
        b = bars[i]
        key = (b.section, b.occurrence)
        if key != current:
            current = key
            own = sorted(p for s2 in steps if section_key(s2) == key and s2.pitch is not None for p in [s2.pitch])
            if own:
                feet.reset(home_of(b, lanes), own[len(own) // 10], own[-1 - len(own) // 10])
            else:
                feet.reset(home_of(b, lanes))
            if plan["split"] == 4 and b.after_same and b.occurrence % 2 == 1:
                j = i
                while j < len(bars) and (bars[j].section, bars[j].occurrence) == key:
                    j += 1
                mirrored.append((b.start, bars[j].start if j < len(bars) else end_tick))
        # The body walks: on a double pad it comes to its new place at most a lane and a quarter a beat.
        wanted = home_of(b, lanes)
        if lanes == 5 or last_tick is None:
            feet.home = wanted
        else:
            step_room = max(0.5, 1.25 * (s.tick - last_tick) / division)
            feet.home += max(-step_room, min(step_room, wanted - feet.home))
        last_tick = s.tick
        placed = feet.place(s)
        if s.hold and len(placed) == 2 and b is not final:
            # A held jump keeps one foot free for what the music plays under it: the lane nearer the
            # melody is held, the other is a tap.
            t = feet.target(s.pitch)
            placed.sort(key=lambda lane: abs(lane - t) if t is not None else lane)
        for n, lane in enumerate(placed):
            if s.hold and (n == 0 or b is final):
                tail = s.tick + s.hold
                cells.setdefault(s.tick, {})[lane] = "M"
                for t in range(s.tick + row, tail, row):
                    cells.setdefault(t, {})[lane] = "H"
                cells.setdefault(tail, {})[lane] = "W"
                feet.held[lane] = tail + row
            else:
                cells.setdefault(s.tick, {})[lane] = "X"
    for t in cells:
        if any(a <= t < e for a, e in mirrored):
            cells[t] = {lanes - 1 - lane: ch for lane, ch in cells[t].items()}

    divisions = []
    pending_delay = timing.ms(bars[1].start) if bars[0].section == "lead" else 0.0
    onset_ticks = sorted({n[0] for n in notes})
    chart_end = final.start + 16 * q
    for start, end, us in timing.segments(chart_end):
        start = max(start, bars[1].start if bars[0].section == "lead" else 0)
        end = min(end, chart_end)
        if end <= start:
            continue
        if not any(start <= t < end for t in onset_ticks):
            pending_delay += timing.ms(end) - timing.ms(start)
            if divisions:
                # A silent segment inside the song (s006's breath) is a stop: a division that takes no
                # time, starting when the music comes back, so the arrows stand still until then.
                divisions.append(Division(60e6 / us, plan["split"], [], pending_delay, extra={"noTime": True}))
                pending_delay = 0.0
            continue
        rows = []
        for t in range(start, end, row):
            r = ["."] * lanes
            for lane, ch in cells.get(t, {}).items():
                r[lane] = ch
            rows.append("".join(r))
        divisions.append(Division(60e6 / us, plan["split"], rows, pending_delay))
        pending_delay = 0.0
    count = sum(1 for t in cells for ch in cells[t].values() if ch in "XM")
    return Chart(lanes, divisions), count


def split_blocks(chart, special):
    """The blocks of a JSON chart source: the one division cut at the listed bars."""
    if len(chart.divisions) != 1:
        raise ValueError("JSON charts are drafted for songs of one tempo")
    div = chart.divisions[0]
    per_bar = 4 * div.split
    cuts = sorted(special) + [(len(div.rows) // per_bar + 1, None)]
    out = []
    for (bar, props), (next_bar, _) in zip(cuts, cuts[1:]):
        rows = div.rows[bar * per_bar:next_bar * per_bar]
        if not rows:
            continue
        part = Division(div.bpm, div.split, rows, div.delay if not out else 0.0, props.get("speed", 1),
                        props.get("speedRamp", False))
        if props.get("random"):
            # Alternatives of the same music: the lanes mirrored, and up and down swapped on each side.
            swap = {0: 1, 1: 0, 2: 2, 3: 4, 4: 3}
            part.alternatives = [["".join(reversed(r)) for r in rows],
                                 ["".join(r[swap[i]] for i in range(5)) for r in rows]]
            part.extra = {"block": {"group": props["random"], "random": True}}
        out.append(part)
    return Chart(chart.lanes, out)


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "..", "assets"))
    ap.add_argument("--out")
    ap.add_argument("--levels", action="store_true")
    ap.add_argument("songs", nargs="*")
    args = ap.parse_args()
    plans = {p["id"]: p for p in SONGS}
    for song_id in sorted(args.songs or LEVELS):
        folder = os.path.join(args.assets, "songs", song_id)
        info = score_notes(os.path.join(folder, "score.abc"))
        charts = os.path.join(args.out, song_id) if args.out else os.path.join(folder, "charts")
        os.makedirs(charts, exist_ok=True)
        for name in os.listdir(charts):
            if name.endswith(".step") or name.endswith(".chart.json"):
                os.remove(os.path.join(charts, name))
        singles, doubles = LEVELS[song_id]
        report = []
        for lanes, levels, names in ((5, singles, ["easy", "normal", "hard", "expert"]), (10, doubles, ["normal", "expert"])):
            for level, name in zip(levels, names):
                chart, n = draft(plans[song_id], info, PLANS[name], lanes)
                special = SPECIAL.get((song_id, level)) if lanes == 5 else None
                prefix = "s" if lanes == 5 else "d"
                if special:
                    write_chart(split_blocks(chart, special), os.path.join(charts, "%s%d.chart.json" % (prefix, level)))
                elif any(div.extra.get("noTime") for div in chart.divisions):
                    write_chart(chart, os.path.join(charts, "%s%d.chart.json" % (prefix, level)))
                else:
                    write_chart(chart, os.path.join(charts, "%s%d.step" % (prefix, level)))
                report.append("%s%d:%d" % (prefix, level, n))
        if args.levels:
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
