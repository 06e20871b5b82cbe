#!/usr/bin/env python3
"""Writes the game's sound effects and music loops as small WAV files.

content/media/sounds/: the clips of the sound list (mono, 11025 Hz, 8-bit), a few KB each, and
the game's feedback sounds and play music (mono, 22050 Hz, 16-bit, each normalised to one peak
level; the music loop mixes its notes round the loop, so its end runs into its start without a click).
tests/fixtures/audio_manager/media/: two square waves at exactly half scale (16-bit), so tests
can check mixed levels exactly.

Standard library only; the output is the same on every run.  Usage: scripts/make-sounds.py
"""
import math
import os
import random
import struct
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 11025


def note(name):
    """Frequency of a note such as "A4" or "C#5"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = names[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


def envelope(i, n, attack=0.005, release=0.03):
    """Short linear attack and release, so no clip starts or ends with a click."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    return min(1.0, i / a, (n - 1 - i) / r)


def tone(freq, seconds, volume=0.5, shape="sine", release=0.03):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        phase = (freq * i / RATE) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * phase)
        elif shape == "square":
            v = 0.6 if phase < 0.5 else -0.6
        else:  # triangle
            v = 4 * abs(phase - 0.5) - 1
        out.append(v * volume * envelope(i, n, release=release))
    return out


def sequence(notes, step, volume=0.45, shape="sine"):
    out = []
    for name in notes:
        out += tone(note(name), step, volume, shape)
    return out


def click(seconds=0.025):
    rng = random.Random(7)
    n = int(seconds * RATE)
    return [rng.uniform(-1, 1) * 0.7 * math.exp(-i / (0.004 * RATE)) for i in range(n)]


def loop(chords, step, volume=0.3):
    """A music loop: arpeggiated chords whose end meets its start (no release at the seams)."""
    out = []
    for chord in chords:
        for name in chord:
            n = int(step * RATE)
            f = note(name)
            for i in range(n):
                decay = math.exp(-3.0 * i / n)
                v = math.sin(2 * math.pi * f * i / RATE) * decay
                v += 0.3 * math.sin(2 * math.pi * f * 0.5 * i / RATE) * decay
                out.append(v * volume * min(1.0, i / 20))
    return out


def write_8bit(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples))


FINE_RATE = 22050


def normalise(samples, peak):
    top = max(abs(v) for v in samples)
    return [v * peak / top for v in samples] if top > 0 else samples


def bell(freq, seconds, decay=6.0, partial=2.76, partial_level=0.25, sweep=0.0):
    """A struck tone: a sine and one inharmonic partial, decaying; sweep bends the pitch down."""
    n = int(seconds * FINE_RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / FINE_RATE
        f = freq * (1.0 - sweep * min(1.0, t / seconds))
        phase += f / FINE_RATE
        env = math.exp(-decay * t) * min(1.0, i / 40) * min(1.0, (n - 1 - i) / 200)
        v = math.sin(2 * math.pi * phase) + partial_level * math.sin(2 * math.pi * phase * partial)
        out.append(v * env)
    return out


def mix_at(out, samples, start, wrap=False):
    for i, v in enumerate(samples):
        j = start + i
        if wrap:
            j %= len(out)
        elif j >= len(out):
            out.extend([0.0] * (j + 1 - len(out)))
        out[j] += v


def feedback_sounds():
    landed = bell(note("G5"), 0.16, decay=28, partial_level=0.15, sweep=0.25)
    lost = bell(note("D4"), 0.32, decay=9, partial=1.5, partial_level=0.3, sweep=0.45)
    star = []
    mix_at(star, bell(note("E6"), 0.25, decay=14), 0)
    mix_at(star, bell(note("B6"), 0.45, decay=8), int(0.08 * FINE_RATE))
    passed = []
    for k, name in enumerate(["C5", "E5", "G5"]):
        mix_at(passed, bell(note(name), 0.3, decay=10), int(k * 0.11 * FINE_RATE))
    for name in ["C5", "E5", "G5", "C6"]:
        mix_at(passed, bell(note(name), 0.7, decay=4.5), int(0.33 * FINE_RATE))
    failed = []
    for k, name in enumerate(["G4", "F#4", "F4"]):
        mix_at(failed, bell(note(name), 0.28, decay=7, partial=2.0, partial_level=0.35), int(k * 0.22 * FINE_RATE))
    mix_at(failed, bell(note("E4"), 0.6, decay=4, partial=2.0, partial_level=0.35, sweep=0.04), int(0.66 * FINE_RATE))
    return {
        "item_landed.wav": normalise(landed, 0.7),
        "item_lost.wav": normalise(lost, 0.6),
        "star.wav": normalise(star, 0.7),
        "level_passed.wav": normalise(passed, 0.8),
        "level_failed.wav": normalise(failed, 0.7),
    }


def play_music():
    """Two bars at 120 beats a minute: a bass note per beat and a plucked arpeggio per half beat."""
    step = FINE_RATE // 4  # samples per half beat
    out = [0.0] * (16 * step)
    chords = [["A3", "C4", "E4", "A4"], ["F3", "A3", "C4", "F4"], ["C4", "E4", "G4", "C5"], ["G3", "B3", "D4", "G4"]]
    for bar_half, chord in enumerate(chords):
        base = bar_half * 4 * step
        for beat in range(2):
            mix_at(out, [0.9 * v for v in bell(note(chord[0]) / 2, 0.5, decay=5, partial=2.0, partial_level=0.1)], base + beat * 2 * step, wrap=True)
        for k in range(4):
            mix_at(out, [0.45 * v for v in bell(note(chord[(k + bar_half) % 4]) * 2, 0.3, decay=12)], base + k * step, wrap=True)
    return normalise(out, 0.6)


def write_16bit(path, samples, rate=FINE_RATE):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(32767 * v))))) for v in samples))


def write_square_16bit(path, freq, seconds, rate=8000):
    """A square wave of exactly ±0.5 (±16384 of 32768)."""
    n = int(seconds * rate)
    half = rate / freq / 2
    frames = b"".join(struct.pack("<h", 16384 if int(i / half) % 2 == 0 else -16384) for i in range(n))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def main():
    sounds = os.path.join(ROOT, "content", "media", "sounds")
    os.makedirs(sounds, exist_ok=True)
    clips = {
        "example.wav": tone(440, 0.25),
        "button_positive.wav": sequence(["E5", "B5"], 0.09),
        "button_negative.wav": sequence(["C5", "F4"], 0.09),
        "click.wav": click(),
        "talk.wav": tone(note("A5"), 0.04, 0.35, "square", release=0.01),
        "new_record.wav": sequence(["C5", "E5", "G5", "C6"], 0.1, shape="triangle") + tone(note("C6"), 0.2, 0.45, "triangle", 0.15),
        "music_main.wav": loop([["A3", "C4", "E4"], ["F3", "A3", "C4"]], 0.125),
        "music_menu.wav": loop([["C4", "E4", "G4"], ["G3", "B3", "D4"]], 0.125),
    }
    for name, samples in clips.items():
        write_8bit(os.path.join(sounds, name), samples)
    for name, samples in feedback_sounds().items():
        write_16bit(os.path.join(sounds, name), samples)
    write_16bit(os.path.join(sounds, "music_play.wav"), play_music())

    fixture = os.path.join(ROOT, "tests", "fixtures", "audio_manager", "media")
    os.makedirs(fixture, exist_ok=True)
    write_square_16bit(os.path.join(fixture, "tone.wav"), 200, 0.5)
    write_square_16bit(os.path.join(fixture, "click.wav"), 500, 0.1)


if __name__ == "__main__":
    main()
