"""Reads the notes and tempo map of a score through abc2midi (run with an argument list, no shell)."""
import os
import struct
import subprocess
import tempfile


def read_midi(data):
    """(ticks per quarter, [(tick, microseconds per quarter)], [(on, off, pitch, channel, velocity)])."""
    if data[:4] != b"MThd":
        raise ValueError("not a MIDI file")
    _, tracks, division = struct.unpack(">HHH", data[8:14])
    at = 8 + struct.unpack(">I", data[4:8])[0]
    tempo, notes = [], []

    def var(q):
        v = 0
        while True:
            b = data[q]
            q += 1
            v = (v << 7) | (b & 0x7F)
            if b < 0x80:
                return v, q

    for _ in range(tracks):
        size = struct.unpack(">I", data[at + 4:at + 8])[0]
        q, end, tick, running = at + 8, at + 8 + size, 0, 0
        sounding = {}
        while q < end:
            delta, q = var(q)
            tick += delta
            status = data[q]
            if status == 0xFF:
                kind = data[q + 1]
                length, q = var(q + 2)
                if kind == 0x51:
                    tempo.append((tick, int.from_bytes(data[q:q + 3], "big")))
                q += length
                if kind == 0x2F:
                    break
            elif status in (0xF0, 0xF7):
                length, q = var(q + 1)
                q += length
            else:
                if status & 0x80:
                    running = status
                    q += 1
                kind, channel = running & 0xF0, running & 0x0F
                if kind in (0xC0, 0xD0):
                    q += 1
                    continue
                a, b = data[q], data[q + 1]
                q += 2
                if kind == 0x90 and b > 0:
                    sounding.setdefault((channel, a), []).append((tick, b))
                elif kind == 0x80 or (kind == 0x90 and b == 0):
                    if sounding.get((channel, a)):
                        on, velocity = sounding[(channel, a)].pop(0)
                        notes.append((on, tick, a, channel, velocity))
        at = end
    tempo = sorted(set(tempo))
    return division, tempo, sorted(notes)


def score_notes(score_path, abc2midi="abc2midi"):
    with tempfile.TemporaryDirectory() as temp:
        out = os.path.join(temp, "score.mid")
        subprocess.run([abc2midi, score_path, "-o", out, "-silent"], check=True, stdout=subprocess.DEVNULL)
        with open(out, "rb") as f:
            return read_midi(f.read())
