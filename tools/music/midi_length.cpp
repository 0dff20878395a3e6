// The playing time of a standard MIDI file: its last channel message, through the tempo map.
#include "tools/music/midi_length.h"

#include <algorithm>
#include <map>

namespace rhythm_music {
namespace {

// Works out how long MIDI data plays. MidiSeconds first walks the tracks, gathering tempo changes
// by absolute tick and the latest channel message of any track, then turns ticks into seconds one
// tempo stretch at a time. Reader keeps each read within its range: a read past the end gives 0
// and sets a failure flag that stays set, so several fields can be read before Ok is tested.
class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t end) : b_(bytes), at_(at), end_(end) {}
    bool Done() const { return at_ >= end_; }
    bool Ok() const { return ok_; }
    std::uint8_t Byte() {
        if (at_ >= end_) {
            ok_ = false;
            return 0;
        }
        return b_[at_++];
    }
    std::uint8_t Peek() const { return at_ < end_ ? b_[at_] : 0; }
    // Each byte carries 7 bits, and a set high bit means that another follows: 0x81 0x48 gives 1 *
    // 128 + 72 = 200. A fourth byte that still asks for more is a failure.
    std::uint32_t Var() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t c = Byte();
            v = (v << 7) | (c & 0x7F);
            if (!(c & 0x80)) return v;
        }
        ok_ = false;
        return v;
    }
    void Skip(std::size_t n) {
        if (end_ - at_ < n) ok_ = false;
        at_ = std::min(end_, at_ + n);
    }
    std::uint32_t Big(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | Byte();
        return v;
    }

private:
    const std::vector<std::uint8_t>& b_;
    std::size_t at_, end_;
    bool ok_ = true;
};

}  // namespace

std::optional<double> MidiSeconds(const std::vector<std::uint8_t>& midi) {
    Reader header(midi, 0, midi.size());
    if (midi.size() < 14 || header.Big(4) != 0x4D546864u) return std::nullopt;  // "MThd"
    const std::uint32_t headerSize = header.Big(4);
    header.Big(2);
    const std::uint32_t tracks = header.Big(2);
    const std::uint32_t division = header.Big(2);
    if (division == 0 || (division & 0x8000)) return std::nullopt;  // SMPTE time is not used by abc2midi
    std::size_t at = 8 + headerSize;
    std::map<std::uint64_t, std::uint32_t> tempo;  // tick → microseconds per quarter note
    std::uint64_t lastTick = 0;
    for (std::uint32_t t = 0; t < tracks; ++t) {
        if (midi.size() < at + 8) return std::nullopt;
        Reader chunk(midi, at, at + 8);
        if (chunk.Big(4) != 0x4D54726Bu) return std::nullopt;  // "MTrk"
        const std::size_t size = chunk.Big(4);
        if (midi.size() - at - 8 < size) return std::nullopt;
        Reader r(midi, at + 8, at + 8 + size);
        std::uint64_t tick = 0;
        std::uint8_t running = 0;
        while (!r.Done() && r.Ok()) {
            tick += r.Var();
            std::uint8_t status = r.Peek();
            if (status == 0xFF) {
                r.Byte();
                const std::uint8_t type = r.Byte();
                const std::uint32_t length = r.Var();
                // Tempo changes share one map across tracks; a later one at the same tick replaces
                // the earlier.
                if (type == 0x51 && length == 3) tempo[tick] = r.Big(3);
                else r.Skip(length);
                if (type == 0x2F) break;
            } else if (status == 0xF0 || status == 0xF7) {
                r.Byte();
                r.Skip(r.Var());
            } else {
                // A byte below 0x80 here means that the previous status still applies. It is left
                // unread, since it is the first data byte and the Skip below counts it.
                if (status & 0x80) running = r.Byte();
                if (!(running & 0x80)) return std::nullopt;
                const std::uint8_t kind = running & 0xF0;
                r.Skip(kind == 0xC0 || kind == 0xD0 ? 1 : 2);
                lastTick = std::max(lastTick, tick);
            }
        }
        if (!r.Ok()) return std::nullopt;
        at += 8 + size;
    }
    double seconds = 0;
    std::uint64_t from = 0;
    std::uint32_t usPerQuarter = 500000;
    for (const auto& [tick, us] : tempo) {
        // A tempo change at or after the last message cannot affect the length.
        if (tick >= lastTick) break;
        // With division 480, ticks 0 to 960 at 500000 add 1 second; a change to 250000 makes the
        // next 960 ticks add 0.5.
        seconds += static_cast<double>(tick - from) * usPerQuarter / 1e6 / division;
        from = tick;
        usPerQuarter = us;
    }
    seconds += static_cast<double>(lastTick - from) * usPerQuarter / 1e6 / division;
    return seconds;
}

}  // namespace rhythm_music
