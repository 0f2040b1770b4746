#!/usr/bin/env python3
"""Writes the game's sound clips to assets/Resources/Audio/ (mono, 22050 Hz, 16-bit WAV).

Everything is synthesised here from oscillators, noise, envelopes and simple filters, with a fixed random
seed, so the files come out the same on every run and the build never needs this script or any audio tool:
the clips are committed. The names are the ones the game plays; README.md in that folder lists them.

    tools/make_sounds.py            write every clip
    tools/make_sounds.py NAME ...   write only these
    tools/make_sounds.py --list     print the names with their lengths
"""

import array
import math
import os
import random
import sys
import wave

RATE = 22050
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Audio")
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- buffers and primitives


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(into, sound, at=0.0, gain=1.0, wrap=False):
    """Mixes `sound` into `into` from `at` seconds; with `wrap` the tail runs on from the start (loops)."""
    start = int(round(at * RATE))
    length = len(into)
    for i, value in enumerate(sound):
        j = start + i
        if j >= length:
            if not wrap:
                break
            j %= length
        into[j] += value * gain
    return into


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


def envelope(n, attack, decay, sustain=0.0, release=0.0, curve=4.0):
    """Attack to 1, exponential-ish fall to `sustain` over `decay`, a release at the end (seconds)."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = int(release * RATE)
    out = []
    for i in range(n):
        if i < a:
            level = i / a
        else:
            t = min(1.0, (i - a) / d)
            level = sustain + (1.0 - sustain) * math.exp(-curve * t) * (1.0 - t)
        if r and i > n - r:
            level *= (n - i) / r
        out.append(level)
    return out


def tone(freq, seconds, shape="sine", sweep_to=None, vibrato=0.0, vibrato_hz=5.5, harmonics=None, phase=0.0):
    """An oscillator; `sweep_to` glides the pitch exponentially, `harmonics` lists (multiple, level)."""
    n = int(round(seconds * RATE))
    out = []
    p = phase
    for i in range(n):
        t = i / n if n else 0.0
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** t
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vibrato_hz * i / RATE)
        p += f / RATE
        x = p % 1.0
        if harmonics:
            value = sum(level * math.sin(TAU * k * p) for k, level in harmonics)
        elif shape == "sine":
            value = math.sin(TAU * p)
        elif shape == "triangle":
            value = 4.0 * abs(x - 0.5) - 1.0
        elif shape == "square":
            value = 1.0 if x < 0.5 else -1.0
        elif shape == "saw":
            value = 2.0 * x - 1.0
        else:
            raise ValueError(shape)
        out.append(value)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def lowpass(samples, cutoff, to=None):
    """One-pole low-pass; `to` glides the cutoff over the sound."""
    out = []
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        c = cutoff if to is None else cutoff * (to / cutoff) ** (i / max(1, n))
        k = 1.0 - math.exp(-TAU * c / RATE)
        y += k * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def bandpass(samples, centre, q=4.0):
    """A resonant band-pass (biquad, constant peak gain)."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for x in samples:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def echo(samples, delay, feedback, mix, tail=0.0, wrap=False):
    """A feedback delay; `tail` seconds are added for the echoes to ring out (or they wrap round)."""
    out = samples + ([] if wrap else [0.0] * int(tail * RATE))
    d = int(delay * RATE)
    n = len(out)
    wet = [0.0] * n
    for _ in range(2 if wrap else 1):
        for i in range(n):
            back = wet[i - d] if (i >= d or wrap) else 0.0
            wet[i] = out[i] + back * feedback
    return [x + (w - x) * mix for x, w in zip(out, wet)]


def fade(samples, fade_in=0.002, fade_out=0.01):
    n = len(samples)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    out = list(samples)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def normalise(samples, peak):
    top = max(1e-9, max(abs(x) for x in samples))
    return [x * peak / top for x in samples]


def soft_clip(samples, drive=1.0):
    return [math.tanh(x * drive) / math.tanh(drive) for x in samples]


# ---------------------------------------------------------------- instruments


def pluck(freq, seconds, bright=0.5, decay=None):
    """A mallet-like note: a sine with a quickly fading octave and fifth above."""
    n = int(seconds * RATE)
    body = tone(freq, seconds, harmonics=[(1, 1.0), (2, 0.35 * bright), (3, 0.12 * bright), (4, 0.2 * bright)])
    return times(body, envelope(n, 0.004, decay or seconds * 0.8, 0.0))


def bell(freq, seconds):
    n = int(seconds * RATE)
    body = tone(freq, seconds, harmonics=[(1, 1.0), (2.76, 0.45), (5.4, 0.25), (8.9, 0.1)])
    return times(body, envelope(n, 0.002, seconds, 0.0, curve=5.0))


def chip(freq, seconds, duty_soft=0.6):
    """A soft square lead (a few odd harmonics)."""
    n = int(seconds * RATE)
    body = tone(freq, seconds, harmonics=[(1, 1.0), (3, 0.33 * duty_soft), (5, 0.2 * duty_soft), (7, 0.1 * duty_soft)])
    return times(body, envelope(n, 0.005, seconds, 0.25, release=0.03))


def pad(freqs, seconds):
    n = int(seconds * RATE)
    out = [0.0] * n
    for f in freqs:
        for detune in (0.997, 1.003):
            add(out, tone(f * detune, seconds, "triangle"), gain=0.5 / len(freqs))
    env = envelope(n, seconds * 0.3, seconds, 0.75, release=seconds * 0.3, curve=1.0)
    return lowpass(times(out, env), 1800.0)


def bass(freq, seconds, shape="triangle"):
    n = int(seconds * RATE)
    body = tone(freq, seconds, shape)
    if shape != "triangle":
        body = lowpass(body, 500.0)
    return times(body, envelope(n, 0.005, seconds, 0.4, release=0.02))


def kick(rng, seconds=0.22):
    n = int(seconds * RATE)
    body = times(tone(130.0, seconds, sweep_to=42.0), envelope(n, 0.001, seconds, 0.0, curve=3.0))
    click = times(lowpass(noise(0.01, rng), 3000.0), envelope(int(0.01 * RATE), 0.0005, 0.01))
    return add(body, click, gain=0.4)


def snare(rng, seconds=0.16):
    n = int(seconds * RATE)
    rattle = times(highpass(noise(seconds, rng), 1200.0), envelope(n, 0.001, seconds, 0.0, curve=5.0))
    body = times(tone(190.0, seconds, sweep_to=150.0), envelope(n, 0.001, seconds * 0.5, 0.0))
    return add(rattle, body, gain=0.6)


def hat(rng, seconds=0.04, level=1.0):
    n = int(seconds * RATE)
    return [x * level for x in times(highpass(noise(seconds, rng), 6000.0), envelope(n, 0.0005, seconds, 0.0))]


# ---------------------------------------------------------------- effects


def click(rng, seconds=0.03, centre=2500.0, level=1.0):
    n = int(seconds * RATE)
    return [x * level for x in times(bandpass(noise(seconds, rng), centre, 2.0), envelope(n, 0.0005, seconds, 0.0, curve=6.0))]


def ui_button(rng):
    body = times(tone(880.0, 0.07, sweep_to=520.0), envelope(int(0.07 * RATE), 0.002, 0.07, 0.0))
    return add(body, click(rng, 0.01, 4000.0), gain=0.3)


def ui_coin(rng):
    out = silence(0.45)
    add(out, chip(note_hz("B5"), 0.07, 0.8))
    add(out, times(chip(note_hz("E6"), 0.38, 0.8), envelope(int(0.38 * RATE), 0.002, 0.38, 0.0)), at=0.07)
    return echo(out, 0.09, 0.3, 0.25)


def ui_merge(rng):
    out = silence(0.55)
    whoosh = times(bandpass(noise(0.22, rng), 1500.0, 1.2), envelope(int(0.22 * RATE), 0.15, 0.07, 0.0))
    add(out, whoosh, gain=0.5)
    add(out, times(tone(300.0, 0.2, sweep_to=900.0), envelope(int(0.2 * RATE), 0.15, 0.05, 0.0)), gain=0.6)
    for k, name in enumerate(("C6", "G6")):
        add(out, bell(note_hz(name), 0.3), at=0.18 + 0.05 * k, gain=0.6)
    return out


def arpeggio(names, step, length, voice=pluck, gain=0.7):
    out = silence(length)
    for k, name in enumerate(names):
        add(out, voice(note_hz(name), length - k * step), at=k * step, gain=gain)
    return out


def ui_upgrade(rng):
    out = arpeggio(["C5", "E5", "G5", "C6", "E6"], 0.07, 0.8, lambda f, s: chip(f, min(s, 0.25)))
    add(out, bell(note_hz("G6"), 0.5), at=0.3, gain=0.4)
    return echo(out, 0.11, 0.3, 0.3)


def ui_purchase(rng):
    out = silence(0.7)
    add(out, click(rng, 0.04, 3000.0, 1.0))
    add(out, bell(note_hz("E6"), 0.6), at=0.04, gain=0.7)
    add(out, bell(note_hz("B6"), 0.55), at=0.12, gain=0.6)
    add(out, chip(note_hz("E5"), 0.08, 0.8), at=0.0, gain=0.3)
    return out


def ui_broken(rng):
    out = silence(0.6)
    crack = times(highpass(noise(0.3, rng), 2500.0), envelope(int(0.3 * RATE), 0.001, 0.3, 0.0, curve=7.0))
    add(out, crack)
    for _ in range(7):
        ping = times(tone(rng.uniform(2500.0, 6000.0), 0.25), envelope(int(0.25 * RATE), 0.001, 0.25, 0.0, curve=6.0))
        add(out, ping, at=rng.uniform(0.0, 0.25), gain=0.35)
    add(out, times(tone(90.0, 0.2, sweep_to=50.0), envelope(int(0.2 * RATE), 0.001, 0.2)), gain=0.5)
    return out


def ui_win(rng):
    out = silence(1.6)
    for k, name in enumerate(("C5", "E5", "G5")):
        add(out, chip(note_hz(name), 0.14), at=0.11 * k, gain=0.55)
    for name in ("C5", "E5", "G5", "C6"):
        add(out, chip(note_hz(name), 0.9), at=0.36, gain=0.35)
    add(out, bell(note_hz("C7"), 0.9), at=0.36, gain=0.25)
    return echo(out, 0.13, 0.25, 0.3)


def ui_lose(rng):
    out = silence(1.5)
    for k, (a, b) in enumerate((("G4", "F#4"), ("F#4", "F4"), ("F4", "E4"))):
        length = 0.3 if k < 2 else 0.8
        note = times(tone(note_hz(a), length, "square", sweep_to=note_hz(b), vibrato=0.012 if k == 2 else 0.0),
                     envelope(int(length * RATE), 0.01, length, 0.5, release=0.08))
        add(out, lowpass(note, 900.0), at=0.33 * k, gain=0.5)
    return out


def buzz(f0, seconds, formants, rng, to=None):
    """A voice-like buzz: a pulse train through formant band-passes (vowel colour), gliding to `to` Hz."""
    source = tone(f0, seconds, "saw", sweep_to=to, vibrato=0.01)
    out = [0.0] * len(source)
    for centre, level in formants:
        add(out, bandpass(source, centre, 6.0), gain=level)
    breath = bandpass(noise(seconds, rng), 2500.0, 1.0)
    return add(out, breath, gain=0.05)


def stinger(rng, names, step, voiced=True):
    """Announcer stingers: rising chords with a sung vowel under them."""
    length = step * len(names) + 0.5
    out = silence(length)
    for k, name in enumerate(names):
        hold = length - k * step
        add(out, chip(note_hz(name), min(hold, 0.3)), at=k * step, gain=0.45)
    if voiced:
        voice = buzz(note_hz(names[-1]) / 4.0, 0.45, [(600.0, 1.0), (1000.0, 0.6), (2500.0, 0.2)], rng)
        add(out, times(voice, envelope(len(voice), 0.02, 0.45, 0.6, release=0.1)), at=step * (len(names) - 1), gain=0.9)
    add(out, bell(note_hz(names[-1]) * 2.0, 0.5), at=step * (len(names) - 1), gain=0.3)
    return echo(out, 0.1, 0.3, 0.3)


def vo_go(rng):
    out = silence(0.7)
    voice = buzz(150.0, 0.45, [(500.0, 1.0), (850.0, 0.7), (2400.0, 0.15)], rng, to=120.0)
    add(out, times(voice, envelope(len(voice), 0.03, 0.45, 0.5, release=0.12)), gain=1.0)
    add(out, chip(note_hz("G5"), 0.12), gain=0.3)
    add(out, chip(note_hz("D6"), 0.35), at=0.1, gain=0.3)
    return out


def vo_headshot(rng):
    out = silence(0.9)
    add(out, bell(note_hz("A6"), 0.8), gain=0.6)
    add(out, bell(note_hz("E7"), 0.6), at=0.02, gain=0.3)
    add(out, kick(rng, 0.3), gain=0.7)
    voice = buzz(130.0, 0.4, [(570.0, 1.0), (840.0, 0.6), (2400.0, 0.2)], rng, to=100.0)
    add(out, times(voice, envelope(len(voice), 0.02, 0.4, 0.4, release=0.1)), at=0.08, gain=0.7)
    return echo(out, 0.12, 0.3, 0.3)


def vo_step(rng):
    out = silence(0.16)
    thump = times(lowpass(noise(0.12, rng), 300.0), envelope(int(0.12 * RATE), 0.002, 0.12, 0.0))
    add(out, thump, gain=1.0)
    add(out, times(tone(75.0, 0.1, sweep_to=55.0), envelope(int(0.1 * RATE), 0.002, 0.1)), gain=0.6)
    add(out, click(rng, 0.02, 1800.0, 0.3), at=0.005)
    return out


def metal(rng, seconds, centre, level=1.0):
    """A short metallic knock: a click with a ringing partial or two."""
    n = int(seconds * RATE)
    ring = tone(centre, seconds, harmonics=[(1, 1.0), (1.52, 0.6), (2.3, 0.3)])
    out = times(ring, envelope(n, 0.0005, seconds, 0.0, curve=8.0))
    add(out, click(rng, 0.012, centre * 1.5, 1.2))
    return [x * level for x in out]


def slide(rng, seconds, centre):
    n = int(seconds * RATE)
    return times(bandpass(noise(seconds, rng), centre, 1.5), envelope(n, seconds * 0.4, seconds * 0.6, 0.0, curve=2.0))


def reload(rng):
    return add(silence(0.12), metal(rng, 0.1, 1900.0))


def boxout(rng):
    out = silence(0.3)
    add(out, metal(rng, 0.08, 1500.0))
    add(out, slide(rng, 0.15, 2500.0), at=0.06, gain=0.5)
    return out


def boxin(rng):
    out = silence(0.3)
    add(out, slide(rng, 0.1, 2200.0), gain=0.4)
    add(out, metal(rng, 0.12, 1200.0), at=0.09)
    add(out, times(lowpass(noise(0.08, rng), 400.0), envelope(int(0.08 * RATE), 0.001, 0.08)), at=0.09, gain=0.6)
    return out


def boltpull(rng):
    out = silence(0.42)
    add(out, metal(rng, 0.1, 1700.0))
    add(out, slide(rng, 0.12, 3000.0), at=0.05, gain=0.4)
    add(out, metal(rng, 0.14, 1300.0), at=0.22)
    return out


def generic_shot_reload(rng):
    out = silence(0.5)
    add(out, slide(rng, 0.12, 1400.0), gain=0.6)
    add(out, metal(rng, 0.1, 900.0), at=0.1)
    add(out, slide(rng, 0.1, 1600.0), at=0.22, gain=0.6)
    add(out, metal(rng, 0.16, 1100.0), at=0.3)
    return out


def p228_clipout(rng):
    out = silence(0.25)
    add(out, metal(rng, 0.07, 2100.0))
    add(out, slide(rng, 0.12, 2600.0), at=0.05, gain=0.4)
    return out


def p228_clipin(rng):
    out = silence(0.2)
    add(out, slide(rng, 0.06, 2400.0), gain=0.3)
    add(out, metal(rng, 0.12, 1600.0), at=0.05)
    return out


def gunshot(rng, seconds, crack_hz, body_hz, boom, tail, level=1.0):
    """A shot: a bright noise crack, a falling body thump and a darker tail."""
    out = silence(seconds)
    n = int(seconds * RATE)
    crack = times(highpass(noise(0.05, rng), crack_hz), envelope(int(0.05 * RATE), 0.0005, 0.05, 0.0, curve=5.0))
    add(out, crack, gain=0.8)
    body = times(lowpass(noise(seconds, rng), body_hz, to=body_hz * 0.3), envelope(n, 0.001, seconds * tail, 0.0, curve=4.0))
    add(out, body, gain=1.0)
    thump = times(tone(110.0, 0.18, sweep_to=45.0), envelope(int(0.18 * RATE), 0.001, 0.18))
    add(out, thump, gain=boom)
    return [x * level for x in soft_clip(out, 2.0)]


def shot_tail(sound, rng):
    return echo(sound, 0.07, 0.25, 0.2)


def glock18(rng):
    return shot_tail(gunshot(rng, 0.3, 2500.0, 3500.0, 0.6, 0.5), rng)


def m4a1(rng):
    return shot_tail(gunshot(rng, 0.38, 2000.0, 3000.0, 0.9, 0.6), rng)


def ump45(rng):
    return gunshot(rng, 0.24, 2800.0, 2800.0, 0.7, 0.45)


def shortgun(rng):
    return shot_tail(gunshot(rng, 0.7, 1200.0, 1800.0, 1.2, 0.8), rng)


def npc_shoot1(rng):
    far = lowpass(gunshot(rng, 0.45, 1800.0, 1500.0, 0.6, 0.7), 1200.0)
    return echo(far, 0.15, 0.35, 0.35)


def npc_shoot2(rng):
    return gunshot(rng, 0.35, 2200.0, 2600.0, 0.8, 0.6, 0.9)


def npc_kill(rng):
    out = silence(0.5)
    add(out, times(lowpass(noise(0.15, rng), 500.0), envelope(int(0.15 * RATE), 0.001, 0.15)), gain=0.9)
    add(out, bell(note_hz("E6"), 0.4), at=0.03, gain=0.5)
    add(out, bell(note_hz("B6"), 0.35), at=0.1, gain=0.35)
    return out


def groan(rng, f0, to, seconds, formants):
    voice = buzz(f0, seconds, formants, rng, to=to)
    voice = times(voice, envelope(len(voice), 0.03, seconds, 0.5, release=seconds * 0.4, curve=2.0))
    return add(silence(seconds + 0.05), voice)


def npc_death1(rng):
    return groan(rng, 140.0, 80.0, 0.6, [(650.0, 1.0), (1100.0, 0.5), (2500.0, 0.15)])


def npc_death2(rng):
    return groan(rng, 170.0, 95.0, 0.7, [(500.0, 1.0), (900.0, 0.6), (2300.0, 0.15)])


def npc_hit(rng):
    out = silence(0.2)
    add(out, times(lowpass(noise(0.12, rng), 900.0), envelope(int(0.12 * RATE), 0.001, 0.12)))
    add(out, times(tone(160.0, 0.1, sweep_to=90.0), envelope(int(0.1 * RATE), 0.001, 0.1)), gain=0.6)
    return out


def player_hurt(rng):
    out = silence(0.45)
    add(out, times(tone(90.0, 0.25, sweep_to=45.0), envelope(int(0.25 * RATE), 0.001, 0.25)), gain=0.9)
    add(out, groan(rng, 190.0, 140.0, 0.3, [(700.0, 1.0), (1200.0, 0.5)]), at=0.02, gain=0.6)
    return out


def ui_reward(rng):
    out = arpeggio(["G5", "C6", "E6", "G6", "C7"], 0.06, 1.0, bell, 0.45)
    for _ in range(10):
        add(out, bell(rng.uniform(3000.0, 6000.0), 0.2), at=rng.uniform(0.1, 0.6), gain=0.12)
    return echo(out, 0.1, 0.3, 0.3)


def ui_boxopen(rng):
    out = silence(0.9)
    add(out, metal(rng, 0.08, 700.0))
    add(out, times(tone(250.0, 0.25, sweep_to=700.0), envelope(int(0.25 * RATE), 0.01, 0.25)), at=0.05, gain=0.4)
    add(out, arpeggio(["C6", "E6", "G6"], 0.05, 0.6, bell, 0.4), at=0.15)
    return out


def ui_tick(rng):
    return add(silence(0.05), metal(rng, 0.04, 2600.0, 0.8))


def ui_slotstop(rng):
    out = silence(0.6)
    add(out, metal(rng, 0.12, 600.0))
    add(out, times(lowpass(noise(0.1, rng), 400.0), envelope(int(0.1 * RATE), 0.001, 0.1)), gain=0.7)
    add(out, bell(note_hz("A6"), 0.5), at=0.06, gain=0.5)
    return out


def ui_error(rng):
    out = silence(0.4)
    for k in range(2):
        note = times(tone(196.0, 0.14, "square"), envelope(int(0.14 * RATE), 0.004, 0.14, 0.6, release=0.02))
        add(out, lowpass(note, 1200.0), at=0.17 * k, gain=0.6)
    return out


# ---------------------------------------------------------------- music


CHORDS = {
    "C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"), "G": ("G", "B", "D"),
    "Em": ("E", "G", "B"), "Dm": ("D", "F", "A"), "Bb": ("Bb", "D", "F"), "A": ("A", "C#", "E"),
    "Gm": ("G", "Bb", "D"), "Eb": ("Eb", "G", "Bb"),
}


def chord_hz(name, octave):
    root, third, fifth = CHORDS[name]
    notes = [note_hz(root + str(octave))]
    for n in (third, fifth):
        f = note_hz(n + str(octave))
        while f < notes[-1]:
            f *= 2.0
        notes.append(f)
    return notes


class Song:
    """A loop of whole bars; notes that run past the end come round to the start, so it loops seamlessly."""

    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.out = silence(self.beat * 4 * bars)

    def put(self, sound, beat, gain):
        add(self.out, sound, at=beat * self.beat, gain=gain, wrap=True)


def login(rng):
    song = Song(96, 4)
    progression = ["C", "Am", "F", "G"]
    for bar, name in enumerate(progression):
        song.put(pad(chord_hz(name, 4), song.beat * 4.2), bar * 4, 0.5)
        song.put(bass(chord_hz(name, 2)[0], song.beat * 1.8), bar * 4, 0.5)
        song.put(bass(chord_hz(name, 2)[0], song.beat * 1.8), bar * 4 + 2, 0.35)
        tones = chord_hz(name, 5)
        for k, step in enumerate((0, 1, 2, 1, 0, 2, 1, 2)):
            song.put(pluck(tones[step], song.beat * 1.5, 0.4), bar * 4 + k * 0.5, 0.22)
    song.put(bell(note_hz("E6"), 2.0), 0, 0.12)
    song.put(bell(note_hz("G6"), 2.0), 8, 0.12)
    return echo(song.out, song.beat * 0.75, 0.3, 0.25, wrap=True)


def bgm_01(rng):
    """The board: bouncy and bright."""
    song = Song(160, 8)
    progression = ["C", "G", "Am", "F", "C", "G", "F", "G"]
    melody = [
        ("E5", 0, 1), ("G5", 1, 1), ("A5", 2, 1.5), ("G5", 3.5, 0.5),
        ("D5", 4, 1), ("G5", 5, 1), ("B5", 6, 2),
        ("C6", 8, 1), ("A5", 9, 1), ("E5", 10, 1.5), ("G5", 11.5, 0.5),
        ("F5", 12, 1), ("A5", 13, 1), ("C6", 14, 2),
        ("E5", 16, 1), ("G5", 17, 1), ("C6", 18, 1.5), ("B5", 19.5, 0.5),
        ("D6", 20, 1), ("B5", 21, 1), ("G5", 22, 2),
        ("A5", 24, 1), ("C6", 25, 1), ("F5", 26, 1.5), ("A5", 27.5, 0.5),
        ("G5", 28, 1.5), ("B5", 29.5, 0.5), ("D6", 30, 2),
    ]
    for bar, name in enumerate(progression):
        root = chord_hz(name, 2)[0]
        for beat in range(4):
            f = root if beat % 2 == 0 else root * 2.0
            song.put(bass(f, song.beat * 0.9), bar * 4 + beat, 0.45)
        song.put(pad(chord_hz(name, 4), song.beat * 4.1), bar * 4, 0.18)
        for beat in range(4):
            song.put(kick(rng), bar * 4 + beat, 0.35 if beat % 2 == 0 else 0.0)
            if beat % 2 == 1:
                song.put(snare(rng), bar * 4 + beat, 0.18)
            song.put(hat(rng), bar * 4 + beat + 0.5, 0.12)
    for name, beat, length in melody:
        song.put(pluck(note_hz(name), song.beat * length + 0.25, 0.7), beat, 0.3)
    return echo(song.out, song.beat * 0.75, 0.25, 0.2, wrap=True)


def bgm_02(rng):
    """The battle: driving minor, eighth-note bass and four-on-the-floor."""
    song = Song(150, 8)
    progression = ["Am", "Am", "F", "G", "Am", "Am", "F", "Em"]
    riff = [("A5", 0), ("C6", 0.75), ("E6", 1.5), ("D6", 2.5), ("C6", 3)]
    for bar, name in enumerate(progression):
        root = chord_hz(name, 2)[0]
        for eighth in range(8):
            f = root * (2.0 if eighth in (3, 6) else 1.0)
            song.put(bass(f, song.beat * 0.45, "saw"), bar * 4 + eighth * 0.5, 0.5)
        song.put(pad(chord_hz(name, 3), song.beat * 4.1), bar * 4, 0.15)
        for beat in range(4):
            song.put(kick(rng), bar * 4 + beat, 0.45)
            if beat % 2 == 1:
                song.put(snare(rng), bar * 4 + beat, 0.3)
            song.put(hat(rng), bar * 4 + beat + 0.5, 0.15)
            song.put(hat(rng, 0.02), bar * 4 + beat, 0.07)
        if bar % 2 == 1:
            shift = chord_hz(name, 5)[0] / note_hz("A5")
            for n, beat in riff:
                song.put(lowpass(chip(note_hz(n) * shift, song.beat * 0.6), 2500.0), bar * 4 + beat, 0.16)
    return song.out


def bgm_boss(rng):
    """The boss: faster, darker, with sixteenth pulses and a brass-like line."""
    song = Song(170, 8)
    progression = ["Dm", "Dm", "Bb", "A", "Dm", "Gm", "Bb", "A"]
    for bar, name in enumerate(progression):
        root = chord_hz(name, 1)[0] * 2.0
        for sixteenth in range(16):
            accent = 0.55 if sixteenth % 4 == 0 else 0.3
            song.put(bass(root, song.beat * 0.22, "saw"), bar * 4 + sixteenth * 0.25, accent)
        brass = [0.0] * int(song.beat * 4 * RATE)
        for f in chord_hz(name, 3):
            add(brass, lowpass(tone(f, song.beat * 4, "saw", vibrato=0.004), 1400.0), gain=0.33)
        brass = times(brass, envelope(len(brass), 0.15, song.beat * 4, 0.7, release=0.2, curve=1.5))
        song.put(brass, bar * 4, 0.16)
        for beat in range(4):
            song.put(kick(rng), bar * 4 + beat, 0.5)
            if beat in (1, 3):
                song.put(snare(rng, 0.2), bar * 4 + beat, 0.32)
            for sub in (0.25, 0.5, 0.75):
                song.put(hat(rng, 0.025), bar * 4 + beat + sub, 0.08)
        if bar % 4 == 3:
            for k in range(4):
                tom = times(tone(180.0 - 25.0 * k, 0.2, sweep_to=90.0 - 10.0 * k), envelope(int(0.2 * RATE), 0.001, 0.2))
                song.put(tom, bar * 4 + 3 + k * 0.25, 0.35)
    return song.out


# ---------------------------------------------------------------- the catalogue

# name: (recipe, peak level). Music sits well below the effects; the game plays it at 0.75 on top.
MUSIC_PEAK = 0.3
MUSIC = ("login", "BGM_01", "BGM_02", "BGM_BOSS")
CLIPS = {
    "login": (login, MUSIC_PEAK),
    "BGM_01": (bgm_01, MUSIC_PEAK),
    "BGM_02": (bgm_02, MUSIC_PEAK),
    "BGM_BOSS": (bgm_boss, MUSIC_PEAK),
    "ui_button": (ui_button, 0.55),
    "ui_coin": (ui_coin, 0.6),
    "ui_merge": (ui_merge, 0.65),
    "ui_upgrade": (ui_upgrade, 0.65),
    "ui_purchase": (ui_purchase, 0.65),
    "ui_broken": (ui_broken, 0.7),
    "ui_win": (ui_win, 0.7),
    "ui_lose": (ui_lose, 0.45),
    "vo_go": (vo_go, 0.75),
    "vo_step": (vo_step, 0.5),
    "vo_headshot": (vo_headshot, 0.8),
    "vo_kill2": (lambda rng: stinger(rng, ["E5", "A5"], 0.09), 0.75),
    "vo_kill3": (lambda rng: stinger(rng, ["E5", "A5", "C#6"], 0.08), 0.78),
    "vo_kill4": (lambda rng: stinger(rng, ["E5", "A5", "C#6", "E6"], 0.07), 0.8),
    "boxin": (boxin, 0.6),
    "boxout": (boxout, 0.6),
    "reload": (reload, 0.5),
    "boltpull": (boltpull, 0.6),
    "generic_shot_reload": (generic_shot_reload, 0.6),
    "p228_clipin": (p228_clipin, 0.6),
    "p228_clipout": (p228_clipout, 0.6),
    "glock18": (glock18, 0.8),
    "m4a1": (m4a1, 0.85),
    "ump45-1": (ump45, 0.8),
    "shortgun": (shortgun, 0.9),
    "npc_shoot1": (npc_shoot1, 0.5),
    "npc_shoot2": (npc_shoot2, 0.7),
    "npc_kill": (npc_kill, 0.6),
    "NPC_Death1": (npc_death1, 0.6),
    "NPC_Death2": (npc_death2, 0.6),
    "npc_hit": (npc_hit, 0.6),
    "player_hurt": (player_hurt, 0.7),
    "ui_reward": (ui_reward, 0.65),
    "ui_boxopen": (ui_boxopen, 0.65),
    "ui_tick": (ui_tick, 0.45),
    "ui_slotstop": (ui_slotstop, 0.6),
    "ui_error": (ui_error, 0.4),
}


def render(name):
    recipe, peak = CLIPS[name]
    rng = random.Random(name)
    samples = recipe(rng)
    samples = normalise(samples, peak)
    # Loops must not fade (their ends meet); effects fade in and out against clicks.
    return samples if name in MUSIC else fade(samples)


def write_wav(path, samples):
    pcm = array.array("h", (int(max(-1.0, min(1.0, x)) * 32767.0) for x in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


def main(argv):
    if argv[:1] == ["--list"]:
        for name in CLIPS:
            print(name)
        return 0
    names = argv or list(CLIPS)
    unknown = [n for n in names if n not in CLIPS]
    if unknown:
        print("unknown clips: " + ", ".join(unknown), file=sys.stderr)
        return 2
    os.makedirs(OUT_DIR, exist_ok=True)
    total = 0
    for name in names:
        samples = render(name)
        path = os.path.join(OUT_DIR, name + ".wav")
        write_wav(path, samples)
        size = os.path.getsize(path)
        total += size
        print(f"{name:22s} {len(samples) / RATE:6.2f} s {size / 1024:8.1f} KiB")
    print(f"{'total':22s} {'':8s} {total / 1024:8.1f} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
