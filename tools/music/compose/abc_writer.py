"""Writes ABC scores from note lists: one voice per part, bars of sixteenth notes (L:1/16, 4/4).

A note is (start, length, pitch) in sixteenths from the start of its bar, pitch a MIDI number (or a
tuple of MIDI numbers for a chord). Accidentals are written as ABC needs them: an accidental holds to
the end of its bar, so a natural is written when a raised note returns.
"""

NAMES = ["C", "^C", "D", "^D", "E", "F", "^F", "G", "^G", "A", "^A", "B"]


def pitch_text(pitch, state):
    name = NAMES[pitch % 12]
    letter = name[-1]
    accidental = name[:-1]
    octave = pitch // 12 - 5  # 0: C (MIDI 60) .. B
    key = (letter, octave)
    current = state.get(key, "")
    if accidental != current:
        written = accidental if accidental else "="
        state[key] = accidental
    else:
        written = ""
    if octave >= 1:
        text = letter.lower() + "'" * (octave - 1)
    else:
        text = letter + "," * (-octave)
    return written + text


def length_text(n):
    return "" if n == 1 else str(n)


def bar_text(notes, bar_length=16):
    """One bar of (start, length, pitch); gaps become rests."""
    out = []
    state = {}
    t = 0
    for start, length, pitch in sorted(notes, key=lambda n: n[0]):
        if start < t:
            raise ValueError("overlapping notes in a bar")
        if start > t:
            out.append("z" + length_text(start - t))
        if isinstance(pitch, tuple):
            out.append("[" + "".join(pitch_text(p, state) for p in pitch) + "]" + length_text(length))
        else:
            out.append(pitch_text(pitch, state) + length_text(length))
        t = start + length
    if t > bar_length:
        raise ValueError("bar overfull")
    if t < bar_length:
        out.append("z" + length_text(bar_length - t))
    return " ".join(out)


def score(title, composer, bpm, voices, tempo_marks=None, bars_per_line=4, comment=None, bar_lengths=None):
    """voices: list of dicts {name, channel, program (None for drums), volume, bars: [notes]}.
    tempo_marks: {bar index: bpm} for tempo changes at the start of a bar.
    bar_lengths: {bar index: sixteenths} for bars shorter than 4/4 (a meter change for that bar)."""
    tempo_marks = tempo_marks or {}
    bar_lengths = bar_lengths or {}
    lines = ["X:1", "T:" + title, "C:" + composer]
    if comment:
        lines += ["% " + c for c in comment]
    lines += ["M:4/4", "L:1/16", "Q:1/4=%s" % bpm, "K:C"]
    count = len(voices[0]["bars"])
    for v in voices:
        if len(v["bars"]) != count:
            raise ValueError("voices of different lengths")
    for first in range(0, count, bars_per_line):
        lines.append("% bars " + "%d-%d" % (first + 1, min(count, first + bars_per_line)))
        for v in voices:
            lines.append("V:%s" % v["name"])
            if first == 0:
                lines.append("%%%%MIDI channel %d" % v["channel"])
                if v.get("program") is not None:
                    lines.append("%%%%MIDI program %d" % v["program"])
                lines.append("%%%%MIDI control 7 %d" % v.get("volume", 100))
            cells = []
            for b in range(first, min(count, first + bars_per_line)):
                mark = "[Q:1/4=%s] " % tempo_marks[b] if b in tempo_marks else ""
                length = bar_lengths.get(b, 16)
                if length != 16:
                    mark += "[M:%d/16] " % length
                elif b - 1 in bar_lengths and bar_lengths[b - 1] != 16:
                    mark += "[M:4/4] [L:1/16] "
                cells.append(mark + bar_text(v["bars"][b], length))
            lines.append(" | ".join(cells) + " |")
    return "\n".join(lines) + "\n"
