#!/usr/bin/env python3
"""Composes the game's sound effects and short pieces: assets/sounds/<name>.abc and sounds.json.

    python3 tools/music/compose/compose_sounds.py [ASSETS_DIR]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from abc_writer import score  # noqa: E402
from compose_songs import Song, section  # noqa: E402

WOODBLOCK_HIGH, WOODBLOCK_LOW, CLAVES, RIM, HAT, TRIANGLE = 76, 77, 75, 37, 42, 81


def effect(title, bpm, program, bars, drums=False, volume=110):
    channel = 10 if drums else 1
    voice = {"name": "fx", "channel": channel, "program": None if drums else program, "volume": volume, "bars": bars}
    return score(title, "Sound team", bpm, [voice])


def chord(*pitches):
    return tuple(pitches)


# Name → (score text, tail seconds). The judgement clips are indexed 0-6 by the stage: grades 0-4,
# 5 for a miss, 6 for a hold's start and end.
EFFECTS = {
    "judge0_perfect1": (effect("Perfect", 240, 8, [[(0, 1, 84), (1, 1, 88), (2, 2, chord(91, 96))]]), 0.45),
    "judge1_perfect2": (effect("Perfect", 240, 9, [[(0, 1, 84), (1, 3, chord(88, 91))]]), 0.4),
    "judge2_great": (effect("Great", 240, 11, [[(0, 1, 79), (1, 3, 84)]]), 0.4),
    "judge3_good": (effect("Good", 240, 12, [[(0, 4, 76)]]), 0.3),
    "judge4_bad": (effect("Bad", 240, None, [[(0, 2, WOODBLOCK_LOW)]], drums=True), 0.2),
    "judge5_miss": (effect("Miss", 200, 47, [[(0, 2, 43), (2, 4, 38)]], volume=100), 0.35),
    "judge6_hold": (effect("Hold", 240, None, [[(0, 1, CLAVES)]], drums=True, volume=90), 0.15),
    "countdown_tick": (effect("Tick", 240, None, [[(0, 1, WOODBLOCK_HIGH)]], drums=True), 0.2),
    "button_click": (effect("Click", 240, None, [[(0, 1, RIM)]], drums=True, volume=90), 0.1),
    # The result's count-up, looped while the numbers run: eight soft ticks a second, the file exactly
    # one bar long (no tail) so that every repeat keeps the pace.
    "result_count": (effect("Count", 240, None, [[(t, 2, HAT) for t in range(0, 16, 2)]], drums=True, volume=70), 0.0),
    "stage_break": (effect("Stage break", 132, 61, [[(0, 2, 72), (2, 2, 71), (4, 2, 70), (6, 10, chord(57, 61, 67))]]), 1.2),
    # One beat on every whole second from 1 s to 8 s and nothing else: a rest, then eight wood block hits.
    "calibration": (effect("Calibration", 60, None, [[(4, 2, WOODBLOCK_HIGH), (8, 2, WOODBLOCK_HIGH), (12, 2, WOODBLOCK_HIGH)],
                                                   [(0, 2, WOODBLOCK_HIGH), (4, 2, WOODBLOCK_HIGH), (8, 2, WOODBLOCK_HIGH),
                                                    (12, 2, WOODBLOCK_HIGH)],
                                                   [(0, 2, WOODBLOCK_HIGH)]], drums=True), 1.0),
}

KICK, SNARE, CLAP, CLOSED_HAT, OPEN_HAT, CRASH = 36, 38, 39, 42, 46, 49

# The title's chords, D major: triads voiced around middle C so that the tune stays above them.
D, BM, G, A, FSM, A7 = (57, 62, 66), (54, 59, 62), (55, 59, 62), (57, 61, 64), (54, 57, 61), (55, 57, 61, 64)
BASS_ROOT = {D: 38, BM: 35, G: 43, A: 45, FSM: 42, A7: 45}


def voices(melody, bass, pad, drums, programs):
    """The four parts of a hand-written piece, as abc_writer voices."""
    return [
        {"name": "melody", "channel": 1, "program": programs[0], "volume": 100, "bars": melody},
        {"name": "bass", "channel": 2, "program": programs[1], "volume": 100, "bars": bass},
        {"name": "chords", "channel": 3, "program": programs[2], "volume": 72, "bars": pad},
        {"name": "drums", "channel": 10, "program": None, "volume": 96, "bars": drums},
    ]


def login_intro():
    """Two bars: a trumpet run up the D major chord over brass, a snare roll, then the tonic rings."""
    melody = [[(0, 2, 69), (2, 2, 74), (4, 2, 78), (6, 2, 81), (8, 2, 79), (10, 2, 83), (12, 2, 81), (14, 2, 76)],
              [(0, 16, (74, 78))]]
    bass = [[(0, 8, 38), (8, 4, 43), (12, 4, 45)], [(0, 16, 38)]]
    pad = [[(0, 8, D), (8, 4, G), (12, 4, A)], [(0, 16, D)]]
    drums = [[(0, 1, (KICK, CRASH)), (4, 1, (CLOSED_HAT,)), (8, 1, (KICK,)), (10, 1, (CLOSED_HAT,)), (12, 1, (SNARE,)),
              (13, 1, (SNARE,)), (14, 1, (SNARE,)), (15, 1, (SNARE,))],
             [(0, 1, (KICK, CRASH))]]
    return score("Lantern Rise", "Sound team", 120, voices(melody, bass, pad, drums, [56, 38, 61]),
                 comment=["the opening flourish before the title, D major, 120 BPM. Composed for this game."])


def login_title():
    """Sixteen bars at 120 BPM (exactly 32 s): a hook over D, Bm, G, A and an answer that climbs to B
    and turns on A7 back into the first bar. Every part ends on the last bar line, so the file loops
    without a gap."""
    chords = [D, BM, G, A, D, FSM, G, A, G, A, FSM, BM, G, A, D, A7]
    hook = [(0, 3, 78), (3, 3, 76), (6, 2, 74), (8, 4, 69), (12, 2, 74), (14, 2, 76)]
    melody = [
        hook,
        [(0, 3, 78), (3, 3, 76), (6, 2, 74), (8, 6, 71), (14, 2, 69)],
        [(0, 2, 71), (2, 2, 74), (4, 4, 79), (8, 2, 78), (10, 2, 76), (12, 4, 74)],
        [(0, 6, 76), (6, 2, 73), (8, 8, 69)],
        hook,
        [(0, 3, 78), (3, 3, 76), (6, 2, 73), (8, 6, 69), (14, 2, 73)],
        [(0, 2, 74), (2, 2, 76), (4, 4, 79), (8, 4, 81), (12, 2, 79), (14, 2, 78)],
        [(0, 4, 76), (4, 2, 78), (6, 2, 76), (8, 4, 73), (12, 4, 69)],
        [(0, 6, 79), (6, 2, 78), (8, 4, 76), (12, 4, 74)],
        [(0, 6, 76), (6, 2, 78), (8, 2, 76), (10, 2, 73), (12, 4, 69)],
        [(0, 4, 73), (4, 4, 78), (8, 4, 81), (12, 4, 78)],
        [(0, 4, 78), (4, 2, 74), (6, 2, 78), (8, 8, 83)],
        [(0, 3, 81), (3, 3, 79), (6, 2, 78), (8, 4, 79), (12, 4, 71)],
        [(0, 4, 73), (4, 4, 76), (8, 4, 81), (12, 4, 79)],
        [(0, 6, 78), (6, 2, 76), (8, 8, 74)],
        # The turn back: up the A7 chord to G, which falls onto the hook's F sharp.
        [(0, 2, 69), (2, 2, 73), (4, 4, 76), (8, 4, 81), (12, 4, 79)],
    ]
    bass, pad, drums = [], [], []
    for bar, chord in enumerate(chords):
        root = BASS_ROOT[chord]
        fifth = root + 7
        bass.append([(0, 2, root), (2, 2, root), (4, 2, root + 12), (6, 2, root), (8, 2, root), (10, 2, root),
                     (12, 2, root + 12), (14, 2, fifth)])
        # Held chords in the first half, off-beat stabs in the answer.
        pad.append([(0, 16, chord)] if bar < 8 else [(2, 2, chord), (6, 2, chord), (10, 2, chord), (14, 2, chord)])
        hits = {t: {KICK} for t in (0, 4, 8, 12)}
        for t in (4, 12):
            hits[t].add(CLAP)
        for t in (2, 6, 10, 14):
            hits.setdefault(t, set()).add(OPEN_HAT if bar >= 8 else CLOSED_HAT)
        if bar in (0, 8):
            hits[0].add(CRASH)
        if bar in (7, 15):  # a fill into the next half
            for t in (10, 12, 13, 14, 15):
                hits.setdefault(t, set()).add(SNARE)
        drums.append([(t, 1, tuple(sorted(d))) for t, d in sorted(hits.items())])
    return score("Lantern Lights", "Sound team", 120, voices(melody, bass, pad, drums, [80, 38, 89]),
                 comment=["the title screen's loop, D major, 120 BPM, 16 bars. Composed for this game."])


# Hand-written pieces: name → (the function writing its score, tail seconds, loop). A loop has no tail: its file is
# exactly its bars long, so the game's repeat lands on the beat.
HAND_PIECES = {
    "login_intro": (login_intro, 1.5, False),
    "login_title": (login_title, 0.0, True),
}

# Short pieces for the menus, composed like the songs.
PIECES = [
    {"id": "result_bgm", "title": "Counting Stars", "artist": "Sound team", "bpm": 104, "tonic": 62, "mode": "major", "key_name": "D major",
     "character": "a gentle glow for the score screen", "melody_octave": 1, "programs": [11, 32, 49], "bass": "half",
     "pad": "arp", "drums": "sticks", "lead_in": False,
     "sections": {"a": section([1, 3, 4, 5, 1, 3, 4, 1], ["long", "half_two", "dotted", "whole"]),
                  "b": section([6, 4, 1, 5, 6, 4, 5, 1], ["half_two", "pickup", "quarters", "whole"], register=2)},
     "form": ["a", "b", "a"]},
    {"id": "attendance_bgm", "title": "Stamp Card", "artist": "Sound team", "bpm": 126, "tonic": 60, "mode": "major", "key_name": "C major",
     "character": "a cheerful daily check-in", "melody_octave": 1, "programs": [12, 33, 0], "bass": "walk",
     "pad": "stabs", "drums": "rock",
     "lead_in": False,
     "sections": {"a": section([1, 4, 5, 1, 6, 2, 5, 1], ["skip", "dotted", "eighths", "long"]),
                  "b": section([4, 1, 2, 5, 4, 1, 5, 1], ["gallop", "quarters", "skip", "whole"], register=2)},
     "form": ["a", "b", "a"]},
]


# The common bundle each sound is packed into: the scene or popup that plays it.
BUNDLES = {"button_click": "ui", "calibration": "timing", "result_count": "result", "login_intro": "login", "login_title": "login",
           "result_bgm": "result", "attendance_bgm": "monthly_bonus"}


def bundle_of(name):
    return BUNDLES.get(name, "stage")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets")
    folder = os.path.join(assets, "sounds")
    os.makedirs(folder, exist_ok=True)
    index = {}
    for name, (text, tail) in EFFECTS.items():
        with open(os.path.join(folder, name + ".abc"), "w", encoding="utf-8") as f:
            f.write(text)
        # Dry: the reverb's early reflections would blur short clicks (and add beats to the calibration).
        index[name] = {"score": name + ".abc", "tail": tail, "reverb": False, "bundle": bundle_of(name)}
    for name, (write, tail, loop) in HAND_PIECES.items():
        with open(os.path.join(folder, name + ".abc"), "w", encoding="utf-8") as f:
            f.write(write())
        index[name] = {"score": name + ".abc", "tail": tail, "reverb": True, "loop": loop, "bundle": bundle_of(name)}
    for plan in PIECES:
        with open(os.path.join(folder, plan["id"] + ".abc"), "w", encoding="utf-8") as f:
            f.write(Song(plan).build())
        index[plan["id"]] = {"score": plan["id"] + ".abc", "tail": 1.5, "reverb": True, "loop": True,
                             "bundle": bundle_of(plan["id"])}
    with open(os.path.join(folder, "sounds.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
