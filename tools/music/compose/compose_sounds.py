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
    "stage_break": (effect("Stage break", 132, 61, [[(0, 2, 72), (2, 2, 71), (4, 2, 70), (6, 10, chord(57, 61, 67))]]), 1.2),
    # One beat on every whole second from 1 s to 8 s and nothing else: a rest, then eight wood block hits.
    "calibration": (effect("Calibration", 60, None, [[(4, 2, WOODBLOCK_HIGH), (8, 2, WOODBLOCK_HIGH), (12, 2, WOODBLOCK_HIGH)],
                                                   [(0, 2, WOODBLOCK_HIGH), (4, 2, WOODBLOCK_HIGH), (8, 2, WOODBLOCK_HIGH),
                                                    (12, 2, WOODBLOCK_HIGH)],
                                                   [(0, 2, WOODBLOCK_HIGH)]], drums=True), 1.0),
}

# Short pieces for the menus, composed like the songs.
PIECES = [
    {"id": "intro_music", "title": "Curtain Up", "artist": "Sound team", "bpm": 112, "tonic": 65, "mode": "major", "key_name": "F major",
     "character": "a short opening fanfare", "melody_octave": 1, "programs": [61, 33, 48], "bass": "half",
     "pad": "hold", "drums": "halftime", "lead_in": False,
     "sections": {"fanfare": section([1, 4, 5, 5], ["dotted", "gallop", "quarters", "whole"], register=2)},
     "form": ["fanfare"]},
    {"id": "title_music", "title": "Front Door", "artist": "Sound team", "bpm": 118, "tonic": 67, "mode": "major", "key_name": "G major",
     "character": "the title screen's easy groove", "melody_octave": 1, "programs": [4, 33, 89], "bass": "ballad",
     "pad": "hold", "drums": "halftime", "lead_in": False,
     "sections": {"a": section([1, 6, 4, 5, 1, 6, 4, 1], ["half_two", "skip", "dotted", "long"]),
                  "b": section([4, 5, 3, 6, 4, 5, 1, 1], ["pickup", "quarters", "skip", "whole"], register=2)},
     "form": ["a", "b", "a"]},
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
BUNDLES = {"button_click": "ui", "calibration": "timing", "intro_music": "login", "title_music": "login",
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
    for plan in PIECES:
        with open(os.path.join(folder, plan["id"] + ".abc"), "w", encoding="utf-8") as f:
            f.write(Song(plan).build())
        index[plan["id"]] = {"score": plan["id"] + ".abc", "tail": 1.5, "reverb": True, "loop": plan["id"] != "intro_music",
                             "bundle": bundle_of(plan["id"])}
    with open(os.path.join(folder, "sounds.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
