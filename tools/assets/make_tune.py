#!/usr/bin/python3
# Writes the background tune data/mellowtint.mid: an original, gentle, cheerful
# 32-bar piece in C major (AABA), Standard MIDI File format 1 with a conductor
# track, flute melody, glockenspiel in the middle part, nylon guitar arpeggios,
# acoustic bass and soft brushes on channel 10. Every track ends on the same
# tick, so the tune loops cleanly.
# Usage: make_tune.py <repo root>
import os
import struct
import sys

DIVISION = 480                 # ticks per quarter note
EIGHTH = DIVISION // 2
BAR = 4 * DIVISION
TEMPO_BPM = 100
NAMES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}

# Melody, bar by bar: note names with octave, durations in eighths, R = rest.
A_START = [
    'E5:2 D5:1 C5:1 G4:2 C5:2', 'A4:2 C5:2 E5:3 D5:1', 'C5:2 A4:2 F4:2 A4:2', 'G4:4 B4:2 D5:2',
    'E5:2 G5:2 E5:2 C5:2', 'A4:3 B4:1 C5:2 E5:2',
]
A1 = A_START + ['F5:2 E5:1 D5:1 A4:2 D5:2', 'D5:4 B4:2 G4:2']
A2 = A_START + ['A4:2 C5:2 B4:2 D5:2', 'C5:6 R:2']
B = ['A5:2 G5:1 F5:1 C5:2 F5:2', 'G5:2 F5:1 E5:1 D5:4', 'E5:2 D5:1 E5:1 G5:2 B4:2', 'C5:4 A4:4',
     'D5:2 F5:2 A5:2 F5:2', 'G5:3 F5:1 E5:2 D5:2', 'E5:2 C5:2 G4:2 C5:2', 'D5:2 F5:2 D5:2 B4:2']
A3 = A_START + ['A4:2 C5:2 B4:2 D5:2', 'C5:4 B4:2 D5:2']
MELODY = A1 + A2 + B + A3

# Chords, one or two per bar (root note name, quality).
CH_A1 = ['C', 'Am', 'F', 'G', 'C', 'Am', 'Dm', 'G']
CH_A2 = ['C', 'Am', 'F', 'G', 'C', 'Am', 'F G', 'C']
CH_B = ['F', 'G', 'Em', 'Am', 'Dm', 'G', 'C', 'G7']
CH_A3 = ['C', 'Am', 'F', 'G', 'C', 'Am', 'F G', 'C G7']
CHORDS = CH_A1 + CH_A2 + CH_B + CH_A3
BARS = len(MELODY)
END = BARS * BAR


def pitch(name):
    return 12 * (int(name[-1]) + 1) + NAMES[name[0]] + (1 if '#' in name else 0)


def chord_tones(symbol):
    """MIDI notes of a chord in the guitar's middle register: root, third, fifth, (seventh)."""
    root = pitch(symbol[0] + '3')
    third = 3 if symbol[1:2] == 'm' else 4
    tones = [root, root + third, root + 7]
    if symbol.endswith('7'):
        tones.append(root + 10)
    return tones


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


class Track:
    def __init__(self, name):
        self.events = []   # (tick, order, bytes)
        self.meta(0, 0x03, name.encode('ascii'))

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind]) + var_len(len(data)) + data))

    def message(self, tick, *data, order=1):
        self.events.append((tick, order, bytes(data)))

    def note(self, channel, tick, length, key, velocity):
        self.message(tick, 0x90 | channel, key, velocity, order=2)
        self.message(tick + length, 0x80 | channel, key, 64, order=1)

    def setup(self, channel, program, volume, pan, reverb):
        self.message(0, 0xC0 | channel, program)
        self.message(0, 0xB0 | channel, 7, volume)
        self.message(0, 0xB0 | channel, 10, pan)
        self.message(0, 0xB0 | channel, 91, reverb)

    def chunk(self):
        data = bytearray()
        now = 0
        for tick, _, event in sorted(self.events, key=lambda e: (e[0], e[1])):
            assert tick <= END
            data += var_len(tick - now) + event
            now = tick
        data += var_len(END - now) + b'\xff\x2f\x00'
        return b'MTrk' + struct.pack('>I', len(data)) + bytes(data)


def conductor():
    t = Track('Mellowtint')
    t.meta(0, 0x51, (60000000 // TEMPO_BPM).to_bytes(3, 'big'))
    t.meta(0, 0x58, bytes([4, 2, 24, 8]))
    t.meta(0, 0x59, bytes([0, 0]))
    return t


def melody():
    t = Track('Flute')
    t.setup(0, 73, 92, 64, 50)
    for bar, text in enumerate(MELODY):
        tick = bar * BAR
        notes = text.split()
        assert sum(int(n.split(':')[1]) for n in notes) == 8, text
        for n in notes:
            name, eighths = n.split(':')
            length = int(eighths) * EIGHTH
            if name != 'R':
                accent = 88 if tick % BAR == 0 else 76
                t.note(0, tick, length - 30, pitch(name), accent)
            tick += length
    return t


def halves(symbol_text):
    parts = symbol_text.split()
    return [parts[0], parts[0]] if len(parts) == 1 else parts


def bells():
    """A soft glockenspiel doubles the tune an octave up in the middle section."""
    t = Track('Bells')
    t.setup(3, 9, 60, 88, 70)
    first = len(A1) + len(A2)
    for bar in range(first, first + len(B)):
        tick = bar * BAR
        for n in MELODY[bar].split():
            name, eighths = n.split(':')
            length = int(eighths) * EIGHTH
            if name != 'R':
                t.note(3, tick, min(length, DIVISION) - 20, pitch(name) + 12, 52)
            tick += length
    return t


def guitar():
    t = Track('Guitar')
    t.setup(1, 24, 70, 40, 60)
    pattern = [0, 2, 1, 2]           # root, fifth, third, fifth per quarter... in eighths
    for bar, text in enumerate(CHORDS):
        for half, symbol in enumerate(halves(text)):
            tones = chord_tones(symbol)
            base = bar * BAR + half * 2 * DIVISION
            for k, which in enumerate(pattern):
                key = tones[which] + (12 if k == 3 else 0)
                if len(tones) == 4 and k == 3:
                    key = tones[3]
                t.note(1, base + k * EIGHTH, EIGHTH * (4 - k) - 20, key, 58 if k == 0 else 46)
    return t


def bass():
    t = Track('Bass')
    t.setup(2, 32, 88, 64, 30)
    for bar, text in enumerate(CHORDS):
        for half, symbol in enumerate(halves(text)):
            tones = chord_tones(symbol)
            base = bar * BAR + half * 2 * DIVISION
            t.note(2, base, DIVISION - 40, tones[0] - 12, 80)
            t.note(2, base + DIVISION, DIVISION - 40, tones[2] - 12, 66)
    return t


def drums():
    t = Track('Brushes')
    t.setup(9, 0, 64, 70, 40)
    for bar in range(BARS):
        base = bar * BAR
        for k in range(8):
            t.note(9, base + k * EIGHTH, 60, 42, 34 if k % 2 == 0 else 22)     # closed hat
        t.note(9, base, 100, 36, 52)                                            # kick
        t.note(9, base + 2 * DIVISION, 100, 36, 40)
        t.note(9, base + DIVISION, 80, 37, 40)                                  # side stick
        t.note(9, base + 3 * DIVISION, 80, 37, 40)
        if bar % 8 == 7:
            t.note(9, base + 3 * DIVISION + EIGHTH, 60, 69, 40)                 # cabasa fill
    return t


def smf():
    tracks = [conductor(), melody(), bells(), guitar(), bass(), drums()]
    header = b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), DIVISION)
    return header + b''.join(t.chunk() for t in tracks)


if __name__ == '__main__':
    os.makedirs(os.path.join(sys.argv[1], 'data'), exist_ok=True)
    with open(os.path.join(sys.argv[1], 'data', 'mellowtint.mid'), 'wb') as f:
        f.write(smf())
