#!/usr/bin/python3
# Synthesises the 38 sound effects as PCM mono 22050 Hz WAV files:
# 1-34 short playful fill sounds (1-4 16-bit, the rest 8-bit), 35 and 36
# seamless ~50 ms loops, 37 the clear whoosh, 38 the button click.
# All are normalised to the same loudness and faded in and out.
# Usage: make_sounds.py <repo root>
import os
import struct
import sys

import numpy as np

RATE = 22050
TARGET_RMS = 0.24          # loudness: the loudest 50 ms of each sound
PEAK = 0.89                # about -1 dBFS
PENTATONIC = [0, 2, 4, 7, 9]


def note(semitones_from_c5):
    return 523.25 * 2 ** (semitones_from_c5 / 12)


def scale_note(step):
    octave, degree = divmod(step, len(PENTATONIC))
    return note(12 * octave + PENTATONIC[degree])


def t_axis(n):
    return np.arange(n) / RATE


def phase(freq):
    """Integrate an instantaneous frequency array into a phase."""
    return 2 * np.pi * np.cumsum(freq) / RATE


def env(n, attack, decay):
    t = t_axis(n)
    a = np.minimum(1, t / max(attack, 1e-4))
    return a * np.exp(-t / decay)


def lowpass(x, cutoff):
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def bloop(n, f0, f1, decay=0.12):
    t = t_axis(n)
    f = f0 * (f1 / f0) ** np.minimum(1, t / 0.09)
    return np.sin(phase(f)) * env(n, 0.004, decay)


def pop(n, f0, rng):
    t = t_axis(n)
    body = np.sin(phase(f0 * (1 + 2.5 * np.exp(-t / 0.012)))) * env(n, 0.001, 0.05)
    click = lowpass(rng.standard_normal(n), 3000) * env(n, 0.0005, 0.006) * 0.5
    tail = bloop(n, f0 * 1.5, f0 * 2.2, 0.08) * 0.35
    return body + click + np.roll(tail, int(0.06 * RATE)) * (t > 0.06)


def chime(n, f0):
    out = np.zeros(n)
    # the modes of a struck metal bar: a glockenspiel-like ring
    for ratio, amp, dec in ((1, 1, 0.25), (2.76, 0.3, 0.12), (5.4, 0.12, 0.06), (8.93, 0.05, 0.03)):
        if f0 * ratio > 0.45 * RATE:
            continue          # above what 22050 Hz can hold: it would fold back as noise
        out += amp * np.sin(2 * np.pi * f0 * ratio * t_axis(n)) * env(n, 0.002, dec)
    return out


def arpeggio(n, steps, voice):
    out = np.zeros(n)
    gap = int(0.085 * RATE)
    for k, s in enumerate(steps):
        start = k * gap
        part = voice(n - start, scale_note(s))
        out[start:] += part * (0.85 ** k)
    return out


def marimba(n, f0):
    t = t_axis(n)
    tone = np.sin(2 * np.pi * f0 * t)
    if 4 * f0 < 0.45 * RATE:
        tone += 0.3 * np.sin(2 * np.pi * f0 * 4 * t) * np.exp(-t / 0.03)
    return tone * env(n, 0.002, 0.09)


def boing(n, f0, wobble=11.0):
    t = t_axis(n)
    f = f0 * (1 + 0.35 * np.exp(-t / 0.14) * np.sin(2 * np.pi * wobble * t))
    return np.sin(phase(f)) * env(n, 0.003, 0.16) + 0.25 * np.sin(phase(2 * f)) * env(n, 0.003, 0.08)


def splash(n, f0, rng):
    noise = rng.standard_normal(n)
    hiss = (noise - lowpass(noise, 900)) * env(n, 0.01, 0.07) * 0.6
    drops = np.zeros(n)
    for k, (when, mult) in enumerate(((0.05, 1.0), (0.12, 1.3), (0.2, 1.12), (0.27, 1.5))):
        s = int(when * RATE)
        drops[s:] += bloop(n - s, f0 * mult, f0 * mult * 1.8, 0.04) * (0.8 - 0.12 * k)
    return hiss + drops


def slide(n, f0, f1):
    t = t_axis(n)
    f = f0 + (f1 - f0) * np.minimum(1, t / 0.3)
    vib = 1 + 0.02 * np.sin(2 * np.pi * 6 * t)
    return (np.sin(phase(f * vib)) + 0.2 * np.sin(phase(2 * f * vib))) * \
        np.minimum(1, t / 0.02) * np.exp(-np.maximum(0, t - 0.3) / 0.05)


def room(x):
    """A touch of small-room echo so the effects sound less dry."""
    out = np.array(x, float)
    for delay_ms, gain in ((23, 0.22), (37, 0.16), (53, 0.11), (71, 0.07)):
        d = int(RATE * delay_ms / 1000)
        out[d:] += gain * np.asarray(x, float)[:-d]
    return out


def fill_sound(k, n, rng):
    """Sound number k (1-34): families take turns, pitches wander the scale."""
    family = (k - 1) % 8
    step = [3, 7, 5, 9, 4, 8, 6, 10, 2, 11][(k - 1) % 10] - 2
    f = scale_note(step)
    if family == 0:
        return bloop(n, f * 0.6, f * 1.6)
    if family == 1:
        return pop(n, f * 0.5, rng)
    if family == 2:
        return chime(n, f)
    if family == 3:
        return boing(n, f * 0.5, 9 + k % 5)
    if family == 4:
        return splash(n, f, rng)
    if family == 5:
        return arpeggio(n, [step, step + 2, step + 4], marimba)
    if family == 6:
        return slide(n, f * 0.55, f * 1.2) * 0.8 + chime(n, f * 2) * 0.25
    return arpeggio(n, [step + 4, step + 2, step + 5], chime)


def loop(n, partials, flutter_cycles, seed):
    """A seamless loop: every frequency completes whole cycles in n samples."""
    rng = np.random.default_rng(seed)
    t = np.arange(n) / n
    out = np.zeros(n)
    for k, amp in partials:
        out += amp * np.sin(2 * np.pi * (k * t + rng.random()))
    am = 1 - 0.22 * (0.5 + 0.5 * np.cos(2 * np.pi * flutter_cycles * t))
    return out * am


def whoosh(n, rng):
    t = t_axis(n)
    noise = rng.standard_normal(n)
    # sweep a band of noise upwards, swelling and fading like a wipe
    lo = lowpass(noise, 400)
    mid = lowpass(noise, 1800) - lo
    hi = noise - lowpass(noise, 1800)
    pos = t / t[-1]
    out = lo * (1 - pos) ** 2 + mid * 4 * pos * (1 - pos) * 1.4 + hi * pos ** 2 * 0.8
    swell = np.sin(np.pi * np.minimum(1, t / t[-1])) ** 1.5
    return out * swell


def click(n):
    t = t_axis(n)
    return (np.sin(2 * np.pi * 1400 * t) * env(n, 0.0005, 0.008) +
            0.6 * np.sin(2 * np.pi * 700 * t) * env(n, 0.001, 0.02))


def loudness_of(x, window=1102):
    """RMS of the loudest 50 ms: how loud a short effect sounds."""
    window = min(window, len(x))
    power = np.convolve(np.asarray(x, float) ** 2, np.ones(window) / window, mode='valid')
    return np.sqrt(power.max())


def finish(x, fade_in=0.004, fade_out=0.03, loudness=TARGET_RMS, looped=False):
    x = np.asarray(x, float)
    x = x - x.mean() if looped else x
    x = x * (loudness / loudness_of(x))
    if np.abs(x).max() > PEAK:
        x *= PEAK / np.abs(x).max()
    if not looped:
        n = len(x)
        fi, fo = int(fade_in * RATE), int(fade_out * RATE)
        x[:fi] *= np.linspace(0, 1, fi)
        x[n - fo:] *= np.linspace(1, 0, fo) ** 2
    return x


def wav_bytes(x, bits, rng):
    if bits == 16:
        data = np.round(np.clip(x, -1, 1) * 32767).astype('<i2').tobytes()
    else:
        dither = (rng.random(len(x)) - rng.random(len(x)))
        data = np.clip(np.round(x * 127 + 128 + dither), 0, 255).astype(np.uint8).tobytes()
    block = bits // 8
    fmt = struct.pack('<HHIIHH', 1, 1, RATE, RATE * block, block, bits)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', 16) + fmt + b'data' + \
        struct.pack('<I', len(data)) + data
    return b'RIFF' + struct.pack('<I', len(body)) + body


# Sample counts: 1-4 about 0.45 s, 5-34 between 0.42 and 0.47 s (even counts so
# no chunk needs a pad byte), 35 and 36 about 50 ms, 37 0.41 s, 38 0.10 s.
def length(k):
    if k <= 4:
        return 9900 + 16 * k
    if k <= 34:
        return 9300 + ((k * 37) % 30) * 34
    return {35: 1095, 36: 1072, 37: 9020, 38: 2307}[k]


def main():
    out = os.path.join(sys.argv[1], 'resources', 'sounds')
    os.makedirs(out, exist_ok=True)
    import make_rc
    for k in range(1, 39):
        rng = np.random.default_rng(1000 + k)
        n = length(k)
        if k <= 34:
            x = finish(room(fill_sound(k, n, rng)))
        elif k == 35:
            # partials 26, 33 and 39 of the loop's 20 Hz fundamental: a soft C major chord
            x = finish(loop(n, [(26, 1.0), (33, 0.7), (39, 0.6), (52, 0.25), (78, 0.1)], 1, k),
                       loudness=0.09, looped=True)
        elif k == 36:
            x = finish(loop(n, [(93, 0.5), (117, 0.6), (140, 0.5), (187, 0.35), (234, 0.2)], 2, k),
                       loudness=0.08, looped=True)
        elif k == 37:
            x = finish(whoosh(n, rng), fade_out=0.05)
        else:
            x = finish(click(n), fade_in=0.001, fade_out=0.02, loudness=0.12)
        bits = 8 if 5 <= k <= 34 else 16
        with open(os.path.join(out, make_rc.sound_file(k) + '.wav'), 'wb') as f:
            f.write(wav_bytes(x, bits, rng))


if __name__ == '__main__':
    main()
