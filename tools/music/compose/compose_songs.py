#!/usr/bin/env python3
"""Composes the demo songs' scores: assets/songs/<id>/score.abc and song.json.

Each song is written down below as its key, tempo, instruments, form and chord progressions, with the
rhythm figures of its melody per section. The melody follows the chords (chord tones on strong beats,
steps between them, an arch over each phrase, a half cadence closing the first phrase of a pair and a
full cadence the second); bass, chords and drums follow the song's style. A seeded random source makes
the choices, so the scores come out the same each run; the checked-in scores are the source of the music.

    python3 tools/music/compose/compose_songs.py [ASSETS_DIR]
"""
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from abc_writer import score  # noqa: E402

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]

# Rhythm figures of one bar: (start, length) in sixteenths.
FIGURES = {
    "quarters": [(0, 4), (4, 4), (8, 4), (12, 4)],
    "dotted": [(0, 6), (6, 2), (8, 4), (12, 4)],
    "skip": [(0, 2), (2, 2), (4, 4), (8, 2), (10, 2), (12, 4)],
    "half_two": [(0, 8), (8, 4), (12, 4)],
    "long": [(0, 12), (12, 4)],
    "whole": [(0, 16)],
    "sync": [(0, 3), (3, 3), (6, 2), (8, 2), (10, 4), (14, 2)],
    "run": [(0, 1), (1, 1), (2, 1), (3, 1), (4, 2), (6, 2), (8, 4), (12, 2), (14, 2)],
    "pickup": [(2, 2), (4, 2), (6, 2), (8, 8)],
    "eighths": [(0, 2), (2, 2), (4, 2), (6, 2), (8, 2), (10, 2), (12, 2), (14, 2)],
    "gallop": [(0, 3), (3, 1), (4, 3), (7, 1), (8, 4), (12, 4)],
    "offbeat": [(2, 2), (6, 2), (8, 2), (10, 4), (14, 2)],
    "answer": [(0, 4), (4, 2), (6, 2), (8, 8)],
}

KICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, RIDE, TOM_LOW, TOM_MID, TOM_HIGH, RIM = 36, 38, 39, 42, 46, 49, 51, 45, 47, 50, 37


class Song:
    def __init__(self, plan):
        self.plan = plan
        self.rng = random.Random(plan["id"])
        self.tonic = plan["tonic"]
        self.scale = MAJOR if plan["mode"] == "major" else MINOR

    # --- harmony -----------------------------------------------------------------------------------
    def degree_pitch(self, index, base):
        """Scale step `index` (0 = tonic, may be negative or above 6) above the MIDI pitch `base`."""
        octave, step = divmod(index, 7)
        return base + 12 * octave + self.scale[step]

    def chord_steps(self, degree):
        root = degree - 1
        return [root, root + 2, root + 4]

    def chord_pitches(self, degree, base):
        pitches = [self.degree_pitch(s, base) for s in self.chord_steps(degree)]
        if self.plan["mode"] == "minor" and degree == 5:
            pitches[1] += 1  # the raised leading note of the dominant
        return pitches

    # --- melody ------------------------------------------------------------------------------------
    def phrase(self, chords, figures, register, cadence, seed_key):
        """Four bars of melody over `chords` (one degree per bar). Pitches are scale steps around `register`."""
        rng = random.Random("%s-%s" % (self.plan["id"], seed_key))
        bars = []
        step = register + rng.choice([0, 2, 4])
        total = sum(len(FIGURES[f]) for f in figures)
        k = 0
        for bar, (degree, figure) in enumerate(zip(chords, figures)):
            notes = []
            tones = self.chord_steps(degree)
            rhythm = FIGURES[figure]
            for i, (start, length) in enumerate(rhythm):
                last = bar == 3 and i == len(rhythm) - 1
                # An arch: the line climbs towards the middle of the phrase and comes back down.
                target = register + (4 if k < total * 0.55 else 0)
                if last:
                    goal = register if cadence == "full" else register + 1  # tonic, or the dominant's step
                    choices = [s for s in range(goal - 7, goal + 8) if (s - goal) % 7 == 0]
                    step = min(choices, key=lambda s: abs(s - step))
                elif start % 4 == 0:
                    candidates = [t + 7 * o for t in tones for o in (-1, 0, 1)]
                    candidates = [c for c in candidates if abs(c - step) <= 4 and c != step] or candidates
                    candidates.sort(key=lambda c: abs(c - (step + (target - step) * 0.5)) + rng.random() * 1.5)
                    step = candidates[0]
                else:
                    direction = 1 if target > step else -1
                    if rng.random() < 0.3:
                        direction = -direction
                    step += direction
                step = max(register - 3, min(register + 9, step))
                notes.append((start, length, self.degree_pitch(step, self.tonic + 12 * self.plan["melody_octave"])))
                k += 1
            if self.plan["mode"] == "minor" and degree == 5:
                notes = [(s, ln, p + 1 if (p - self.tonic) % 12 == 10 else p) for s, ln, p in notes]
            bars.append(notes)
        return bars

    def section_melody(self, name, chords):
        plan = self.plan["sections"][name]
        figures = plan.get("figures")
        if not figures:
            return [[] for _ in chords]
        register = plan.get("register", 0)
        bars = []
        for p in range(0, len(chords), 8):
            first = self.phrase(chords[p:p + 4], figures[:4], register, "half", "%s-%d-a" % (name, p))
            if len(chords) - p > 4:
                second_figures = figures[4:8] if len(figures) >= 8 else figures[:3] + [figures[3]]
                second = self.phrase(chords[p + 4:p + 8], second_figures, register, "full", "%s-%d-a" % (name, p))
                # The answer starts like the question and closes on the tonic.
                second = first[:2] + second[2:] if len(figures) < 8 else second
                bars += first + second
            else:
                bars += first
        return bars

    # --- bass, chords, drums -------------------------------------------------------------------------
    def bass_bar(self, degree, style, next_degree):
        base = self.tonic - 24 if self.tonic - 24 >= 33 else self.tonic - 12
        root, third, fifth = self.chord_pitches(degree, base)
        octave = root + 12
        approach = self.chord_pitches(next_degree, base)[0] - 1
        patterns = {
            "half": [(0, 8, root), (8, 8, fifth)],
            "ballad": [(0, 6, root), (6, 2, root), (8, 4, fifth), (12, 4, octave)],
            "pulse": [(i, 2, root) for i in range(0, 16, 2)],
            "octave": [(i, 2, root if i % 4 == 0 else octave) for i in range(0, 16, 2)],
            "walk": [(0, 4, root), (4, 4, third), (8, 4, fifth), (12, 4, approach)],
            "sync": [(0, 3, root), (3, 3, root), (6, 2, fifth), (8, 4, octave), (12, 2, fifth), (14, 2, root)],
            "drive": [(0, 2, root), (2, 2, root), (4, 2, octave), (6, 2, root), (8, 2, root), (10, 2, fifth),
                      (12, 2, octave), (14, 2, fifth)],
        }
        return patterns[style]

    def pad_bar(self, degree, style):
        pitches = tuple(self.chord_pitches(degree, self.tonic - 12 if self.tonic >= 60 else self.tonic))
        if style == "hold":
            return [(0, 16, pitches)]
        if style == "stabs":
            return [(2, 2, pitches), (6, 2, pitches), (10, 2, pitches), (14, 2, pitches)]
        if style == "pump":
            return [(0, 6, pitches), (6, 6, pitches), (12, 4, pitches)]
        if style == "arp":
            p = list(pitches) + [pitches[0] + 12]
            return [(i, 2, p[(i // 2) % 4] if (i // 2) < 4 else p[3 - (i // 2) % 4]) for i in range(0, 16, 2)]
        return []

    def drum_bar(self, style, crash, fill, intensity):
        hits = {}

        def put(t, *drums):
            hits.setdefault(t, set()).update(drums)

        if style == "halftime":
            put(0, KICK), put(8, SNARE), put(10, KICK) if intensity > 1 else None
            for t in range(0, 16, 4 if intensity < 2 else 2):
                put(t, HAT)
        elif style == "rock":
            put(0, KICK), put(8, KICK), put(4, SNARE), put(12, SNARE)
            if intensity > 1:
                put(10, KICK)
            for t in range(0, 16, 2):
                put(t, HAT if intensity < 3 else RIDE)
        elif style == "dance":
            for t in (0, 4, 8, 12):
                put(t, KICK)
            put(4, CLAP), put(12, CLAP)
            for t in (2, 6, 10, 14):
                put(t, OPEN_HAT if intensity > 1 else HAT)
        elif style == "fast":
            put(0, KICK), put(10, KICK), put(4, SNARE), put(12, SNARE)
            if intensity > 1:
                put(6, KICK)
            for t in range(0, 16, 2):
                put(t, HAT)
        elif style == "latin":
            put(0, KICK), put(6, KICK), put(8, KICK), put(14, KICK), put(4, RIM), put(12, SNARE)
            for t in range(0, 16, 2):
                put(t, HAT)
        elif style == "sticks":
            for t in (0, 4, 8, 12):
                put(t, RIM)
        if fill:
            for t in list(hits):
                if t >= 8:
                    hits[t] -= {HAT, OPEN_HAT, RIDE, CLAP}
            for t, drum in ((8, SNARE), (10, SNARE), (12, TOM_HIGH), (13, TOM_HIGH), (14, TOM_MID), (15, TOM_LOW)):
                put(t, drum)
        if crash:
            put(0, CRASH, KICK)
        return [(t, 1, tuple(sorted(d))) for t, d in sorted(hits.items()) if d]

    # --- the whole song ------------------------------------------------------------------------------
    def build(self):
        plan = self.plan
        lead = [[]] if plan.get("lead_in", True) else []
        melody, bass, pad, drums = list(lead), list(lead), list(lead), list(lead)  # a bar of silence before the music
        tempo_marks = {}
        bar_lengths = {}
        form = plan["form"]
        all_chords = [plan["sections"][name]["chords"] for name in form]
        for index, name in enumerate(form):
            section = plan["sections"][name]
            chords = section["chords"]
            if "tempo" in section:
                tempo_marks[len(melody)] = section["tempo"]
            if section.get("stop_before"):
                # A held breath: one silent beat at a slow tempo, then the music goes on in time.
                stop_bpm = section["stop_before"]
                tempo_marks[len(melody)] = stop_bpm
                bar_lengths[len(melody)] = 4
                for part in (melody, bass, pad, drums):
                    part.append([])
                tempo_marks[len(melody)] = section.get("tempo", plan["bpm"])
            tune = self.section_melody(name, chords)
            for b, degree in enumerate(chords):
                following = chords[b + 1] if b + 1 < len(chords) else (
                    all_chords[index + 1][0] if index + 1 < len(form) else 1)
                melody.append(tune[b])
                bass.append(self.bass_bar(degree, section.get("bass", plan["bass"]), following) if section.get("bass") != "none" else [])
                pad.append(self.pad_bar(degree, section.get("pad", plan["pad"])))
                last = b == len(chords) - 1
                drums.append(self.drum_bar(section.get("drums", plan["drums"]), crash=(b == 0 and section.get("crash", True)),
                                           fill=last and index + 1 < len(form), intensity=section.get("intensity", 1)))
        # The last chord rings: the final bar holds the tonic in every part.
        end = self.tonic + 12 * plan["melody_octave"]
        melody.append([(0, 16, end)])
        bass.append([(0, 16, self.tonic - 24 if self.tonic - 24 >= 33 else self.tonic - 12)])
        pad.append([(0, 16, tuple(self.chord_pitches(1, self.tonic - 12 if self.tonic >= 60 else self.tonic)))])
        drums.append([(0, 1, (KICK, CRASH))])
        voices = [
            {"name": "melody", "channel": 1, "program": plan["programs"][0], "volume": 110, "bars": melody},
            {"name": "bass", "channel": 2, "program": plan["programs"][1], "volume": 105, "bars": bass},
            {"name": "chords", "channel": 3, "program": plan["programs"][2], "volume": 70, "bars": pad},
            {"name": "drums", "channel": 10, "program": None, "volume": 100, "bars": drums},
        ]
        return score(plan["title"], plan["artist"], plan["bpm"], voices, tempo_marks,
                     comment=["%s, %s, %d BPM. Composed for this game." % (plan["character"], plan["key_name"], plan["bpm"])],
                     bar_lengths=bar_lengths)


def section(chords, figures=None, **more):
    d = {"chords": chords}
    if figures:
        d["figures"] = figures
    d.update(more)
    return d


SONGS = [
    {
        "id": "s001", "title": "Morning Lantern", "artist": "Paper Harbor", "title_kor": "아침 등불",
        "artist_kor": "종이 항구", "bpm": 100, "tonic": 67, "mode": "major", "key_name": "G major",
        "character": "a warm piano ballad", "melody_octave": 0, "programs": [0, 33, 48],
        "bass": "ballad", "pad": "hold", "drums": "halftime",
        "sections": {
            "intro": section([1, 5, 6, 4], drums="sticks", crash=False, pad="arp", bass="half"),
            "verse": section([1, 5, 6, 4, 1, 5, 4, 5], ["half_two", "dotted", "quarters", "long"]),
            "chorus": section([4, 5, 1, 6, 4, 5, 1, 1], ["dotted", "skip", "half_two", "long", "dotted", "skip", "answer", "whole"],
                              register=2, intensity=2),
            "bridge": section([6, 4, 1, 5, 6, 4, 5, 5], ["pickup", "quarters", "pickup", "whole"], pad="arp"),
            "outro": section([4, 5, 1, 1], ["long", "half_two", "whole", "whole"], drums="sticks"),
        },
        "form": ["intro", "verse", "chorus", "bridge", "verse", "chorus", "outro"],
    },
    {
        "id": "s002", "title": "Neon Runner", "artist": "Volt Avenue", "title_kor": "네온 러너",
        "artist_kor": "볼트 애비뉴", "bpm": 150, "tonic": 69, "mode": "minor", "key_name": "A minor",
        "character": "driving synth dance", "melody_octave": 0, "programs": [81, 38, 89],
        "bass": "octave", "pad": "stabs", "drums": "dance",
        "sections": {
            "intro": section([1, 6, 3, 7], pad="hold", intensity=1),
            "verse": section([1, 6, 3, 7, 1, 6, 4, 5], ["sync", "eighths", "sync", "long"]),
            "pre": section([4, 5, 6, 5], ["quarters", "quarters", "skip", "whole"], pad="pump"),
            "chorus": section([1, 6, 3, 7, 1, 6, 4, 5], ["run", "sync", "skip", "long", "run", "sync", "answer", "whole"],
                              register=3, intensity=2),
            "break": section([6, 7, 1, 1], ["offbeat", "offbeat", "eighths", "whole"], drums="halftime", pad="hold"),
        },
        "form": ["intro", "verse", "pre", "chorus", "break", "verse", "pre", "chorus", "chorus"],
    },
    {
        "id": "s003", "title": "Paper Kites", "artist": "Blue Orchard", "title_kor": "종이 연",
        "artist_kor": "푸른 과수원", "bpm": 120, "tonic": 62, "mode": "major", "key_name": "D major",
        "character": "bright guitar pop-rock", "melody_octave": 1, "programs": [73, 34, 27],
        "bass": "pulse", "pad": "pump", "drums": "rock",
        "sections": {
            "intro": section([1, 4, 1, 5], crash=True),
            "verse": section([1, 4, 6, 5, 1, 4, 5, 1], ["skip", "dotted", "eighths", "long"]),
            "chorus": section([4, 1, 5, 6, 4, 1, 5, 5], ["dotted", "gallop", "skip", "long", "dotted", "gallop", "quarters", "whole"],
                              register=2, intensity=2),
            "bridge": section([6, 5, 4, 5], ["pickup", "pickup", "quarters", "whole"], drums="halftime", pad="hold"),
        },
        "form": ["intro", "verse", "chorus", "verse", "chorus", "bridge", "chorus", "intro"],
    },
    {
        "id": "s004", "title": "Clockwork Garden", "artist": "Tin Owl", "title_kor": "태엽 정원",
        "artist_kor": "양철 부엉이", "bpm": 128, "tonic": 64, "mode": "minor", "key_name": "E minor",
        "character": "a music-box waltz of gears that speeds up (128 then 160 BPM)", "melody_octave": 1,
        "programs": [11, 32, 46], "bass": "walk", "pad": "arp", "drums": "rock",
        "sections": {
            "intro": section([1, 4, 5, 1], drums="sticks", crash=False),
            "verse": section([1, 4, 7, 3, 6, 4, 5, 5], ["skip", "quarters", "skip", "long"]),
            "chorus": section([6, 7, 1, 1, 4, 5, 1, 1], ["eighths", "dotted", "skip", "long"], register=2, intensity=2),
            "fast_verse": section([1, 4, 7, 3, 6, 4, 5, 5], ["skip", "eighths", "sync", "long"], tempo=160, drums="fast",
                                  bass="drive"),
            "fast_chorus": section([6, 7, 1, 1, 4, 5, 1, 1], ["run", "dotted", "eighths", "long", "run", "sync", "answer", "whole"],
                                   register=2, drums="fast", bass="drive", intensity=2),
        },
        "form": ["intro", "verse", "chorus", "fast_verse", "fast_chorus", "fast_chorus"],
    },
    {
        "id": "s005", "title": "Starfall Express", "artist": "Night Signal", "title_kor": "별똥별 급행",
        "artist_kor": "밤의 신호", "bpm": 180, "tonic": 65, "mode": "major", "key_name": "F major",
        "character": "a racing chiptune train ride", "melody_octave": 1, "programs": [80, 38, 81],
        "bass": "octave", "pad": "stabs", "drums": "fast",
        "sections": {
            "intro": section([1, 5, 6, 4], pad="hold"),
            "verse": section([1, 5, 6, 4, 1, 5, 4, 5], ["eighths", "sync", "skip", "long"]),
            "chorus": section([4, 5, 3, 6, 2, 5, 1, 1], ["gallop", "eighths", "gallop", "long", "gallop", "eighths", "answer", "whole"],
                              register=2, intensity=2),
            "tunnel": section([6, 6, 4, 5, 6, 6, 4, 5], ["offbeat", "quarters", "offbeat", "whole"], drums="halftime", pad="hold"),
        },
        "form": ["intro", "verse", "chorus", "tunnel", "verse", "chorus", "chorus", "intro"],
    },
    {
        "id": "s006", "title": "Harbor Lights", "artist": "Sea Glass Trio", "title_kor": "항구의 불빛",
        "artist_kor": "바다 유리 트리오", "bpm": 92, "tonic": 58, "mode": "major", "key_name": "B flat major",
        "character": "a relaxed organ groove with a held breath before the last chorus", "melody_octave": 1,
        "programs": [17, 32, 4], "bass": "sync", "pad": "stabs", "drums": "latin",
        "sections": {
            "intro": section([1, 4, 1, 5], crash=False),
            "verse": section([1, 6, 2, 5, 1, 6, 2, 5], ["sync", "dotted", "offbeat", "long"]),
            "chorus": section([4, 5, 3, 6, 4, 5, 1, 1], ["dotted", "skip", "sync", "long", "dotted", "skip", "answer", "whole"],
                              register=2, intensity=2),
            "last_chorus": section([4, 5, 3, 6, 4, 5, 1, 1], ["dotted", "skip", "sync", "long", "dotted", "skip", "answer", "whole"],
                                   register=2, intensity=2, stop_before=60),
        },
        "form": ["intro", "verse", "chorus", "verse", "last_chorus"],
    },
    {
        "id": "s007", "title": "Thunder Step", "artist": "Iron Kettle", "title_kor": "천둥 걸음",
        "artist_kor": "무쇠 주전자", "bpm": 200, "tonic": 60, "mode": "minor", "key_name": "C minor",
        "character": "a furious overdriven-guitar sprint", "melody_octave": 1, "programs": [30, 34, 48],
        "bass": "drive", "pad": "hold", "drums": "fast",
        "sections": {
            "intro": section([1, 1, 6, 7], pad="hold"),
            "verse": section([1, 6, 7, 1, 1, 6, 4, 5], ["eighths", "gallop", "eighths", "long"], intensity=2),
            "chorus": section([6, 7, 1, 1, 6, 7, 5, 5], ["quarters", "skip", "gallop", "long", "quarters", "skip", "half_two", "whole"],
                              register=2, intensity=2),
            "solo": section([1, 7, 6, 5, 1, 7, 6, 5], ["run", "run", "eighths", "long", "run", "sync", "run", "whole"], register=3,
                            intensity=3),
        },
        "form": ["intro", "verse", "chorus", "verse", "solo", "chorus", "chorus", "intro"],
    },
    {
        "id": "s008", "title": "Velvet Circuit", "artist": "Lumen Kids", "title_kor": "벨벳 회로",
        "artist_kor": "루멘 키즈", "bpm": 140, "tonic": 62, "mode": "minor", "key_name": "D minor",
        "character": "a funky electric-piano strut", "melody_octave": 1, "programs": [4, 36, 61],
        "bass": "sync", "pad": "stabs", "drums": "dance",
        "sections": {
            "intro": section([1, 4, 1, 4], pad="hold", crash=False),
            "verse": section([1, 4, 1, 4, 6, 7, 1, 1], ["offbeat", "sync", "skip", "long"]),
            "chorus": section([6, 7, 3, 6, 4, 5, 1, 1], ["sync", "run", "sync", "long", "sync", "run", "answer", "whole"], register=2,
                              intensity=2),
            "breakdown": section([4, 5, 6, 6], ["quarters", "offbeat", "quarters", "whole"], drums="halftime"),
        },
        "form": ["intro", "verse", "chorus", "breakdown", "verse", "chorus", "chorus"],
    },
]


def bar_seconds(plan, bar):
    """The start time of bar `bar` of the song's form (the silent bar first, then the sections)."""
    t, bpm = 4 * 60.0 / plan["bpm"], plan["bpm"]
    done = 0
    for name in plan["form"]:
        sec = plan["sections"][name]
        if sec.get("stop_before"):
            t += 60.0 / sec["stop_before"]
        bpm = sec.get("tempo", bpm)
        for _ in sec["chords"]:
            if done == bar:
                return t
            t += 4 * 60.0 / bpm
            done += 1
    return t


def preview_start(plan):
    """The preview starts with the first chorus (or the first section after the intro)."""
    bar = 0
    for name in plan["form"]:
        if "chorus" in name:
            return bar_seconds(plan, bar)
        bar += len(plan["sections"][name]["chords"])
    return bar_seconds(plan, len(plan["sections"][plan["form"][0]]["chords"]))


def song_json(plan):
    return {
        "Bpm": str(plan["bpm"]) if plan["id"] != "s004" else "128-160",
        "TitleEng": plan["title"], "ArtistEng": plan["artist"],
        "TitleKor": plan["title_kor"], "ArtistKor": plan["artist_kor"],
        "score": "score.abc", "music": "music.ogg", "preview": "preview.ogg",
        "previewStart": round(preview_start(plan), 3), "previewLength": 15,
    }


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets")
    for plan in SONGS:
        folder = os.path.join(assets, "songs", plan["id"])
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "score.abc"), "w", encoding="utf-8") as f:
            f.write(Song(plan).build())
        path = os.path.join(folder, "song.json")
        existing = {}
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                existing = json.load(f)
        existing.update(song_json(plan))  # fields other tools added stay
        with open(path, "w", encoding="utf-8") as f:
            json.dump(existing, f, ensure_ascii=False, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
