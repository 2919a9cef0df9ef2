#!/usr/bin/env python3
"""Writes the sample demo recordings that the README's run command opens.

Each is a demo of the 1.9 format: a 13-byte header (version 109, skill,
episode, map, deathmatch, respawn, fast, no monsters, console player and the
four players present), four bytes per tic for the one player (forward move,
side move, turn, buttons) and the end marker 0x80.
"""
import pathlib

FORWARD, TURN_LEFT = 25, 2


def demo(episode, level, tics):
    header = bytes([109, 2, episode, level, 0, 0, 0, 0, 0, 1, 0, 0, 0])
    body = b"".join(bytes([forward & 0xFF, side & 0xFF, turn & 0xFF, buttons]) for forward, side, turn, buttons in tics)
    return header + body + b"\x80"


def walk(seconds):
    return [(FORWARD, 0, 0, 0)] * (35 * seconds)


def look_around(seconds):
    return [(0, 0, TURN_LEFT, 0)] * (35 * seconds)


SAMPLES = {
    "demos/WALK.LMP": demo(1, 1, walk(3)),
    "demos/LOOK.LMP": demo(1, 1, look_around(4)),
    "demos/E1M2/RUN.LMP": demo(1, 2, walk(2) + look_around(1) + walk(2)),
}

if __name__ == "__main__":
    here = pathlib.Path(__file__).parent
    for name, data in SAMPLES.items():
        path = here / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print(f"{name}: {len(data)} bytes")
