#!/usr/bin/env python3
"""Writes the twenty low-poly gun models assets/Resources/Guns/PlayerGun/Gun_01/Gun.json ... Gun_20/Gun.json
from the table of parts below, and the muzzle table of assets/Resources/Guns/README.md.

    tools/make_guns.py            rewrite the prefabs and the README's muzzle table
    tools/make_guns.py --check    exit 1 when a written file differs from what this script writes

Every model is a root "Gun" (no components) with one child per part (a Box, Cylinder, Sphere or Capsule
MeshRenderer in a flat colour) and the empty child "Muzzle" at the barrel tip. Axes: the barrel points along
+z, up is +y, the grip hangs down; the origin is the top of the grip, where the hand holds the gun. Lengths
run from about 0.6 (pistols) to about 1.5 (long rifles and shotguns).
"""

import json
import math
import pathlib
import sys

from generated import splice, write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
GUNS = ROOT / "assets" / "Resources" / "Guns"
PLAYER_GUNS = GUNS / "PlayerGun"
README_BEGIN = "<!-- muzzles: written by tools/make_guns.py -->"
README_END = "<!-- end of muzzles -->"

# ---------------------------------------------------------------------------------------------------------
# Colours.

BLACK = "#31343C"
GUNMETAL = "#474C57"
STEEL = "#7D848F"
SILVER = "#C4C9D1"
DARK_STEEL = "#5A606B"
WOOD = "#9C5A2C"
WOOD_DARK = "#6B3A1C"
TAN = "#C4A36A"
TAN_DARK = "#8E7446"
OLIVE = "#5C6B3C"
GREEN = "#5B7A4C"
SAND = "#B9A27A"
SMOKE = "#8F9AA0"
AMBER = "#B8924A"
GOLD = "#E8B93A"
RED = "#E0443E"
BLUE = "#3C78C8"
WHITE = "#D9D9D2"
LENS = "#3FA7D6"


# ---------------------------------------------------------------------------------------------------------
# Parts. Positions are the centre of the part; sizes are full extents along x (width), y (height), z (length).


def _num(value):
    rounded = round(float(value), 4)
    return int(rounded) if rounded == int(rounded) else rounded


def _vec(values):
    return [_num(v) for v in values]


def part(name, mesh, position, scale, color, rotation=None):
    transform = {"position": _vec(position)}
    if rotation and any(rotation):
        transform["rotation"] = _vec(rotation)
    transform["scale"] = _vec(scale)
    return {
        "name": name,
        "transform": transform,
        "components": [{"type": "MeshRenderer", "m_Mesh": mesh, "m_Color": color}],
    }


def box(name, position, size, color, tilt=0.0):
    """A box; `tilt` turns it about x in degrees (positive leans its top forward, its bottom back)."""
    return part(name, "Box", position, size, color, [tilt, 0, 0])


def tube(name, position, diameter, length, color, tilt=0.0):
    """A cylinder lying along z (the barrel axis)."""
    return part(name, "Cylinder", position, [diameter, length / 2.0, diameter], color, [90 + tilt, 0, 0])


def post(name, position, diameter, height, color):
    """A standing cylinder along y."""
    return part(name, "Cylinder", position, [diameter, height / 2.0, diameter], color)


def drum(name, position, diameter, width, color):
    """A cylinder lying along x (its round face towards the side of the gun)."""
    return part(name, "Cylinder", position, [diameter, width / 2.0, diameter], color, [0, 0, 90])


def ball(name, position, diameter, color):
    return part(name, "Sphere", position, [diameter, diameter, diameter], color)


def pod(name, position, width, height, length, color):
    """A capsule lying along z: a rounded body."""
    return part(name, "Capsule", position, [width, length / 2.0, height], color, [90, 0, 0])


# Shared pieces.


def pistol_grip(z, color, height=0.2, y=0.0, tilt=15.0, width=0.07, depth=0.085):
    return box("Grip", (0, y - height / 2.0, z), (width, height, depth), color, tilt)


def trigger(z, color, y=0.0):
    return [
        box("TriggerGuard", (0, y - 0.065, z + 0.01), (0.03, 0.014, 0.12), color),
        box("TriggerGuardFront", (0, y - 0.035, z + 0.065), (0.03, 0.06, 0.014), color),
        box("Trigger", (0, y - 0.03, z - 0.005), (0.016, 0.045, 0.014), color, -10),
    ]


def curved_mag(z, color, y=0.0, segments=3, width=0.05, depth=0.085, step=0.1):
    """A banana magazine hanging down from (y, z), bending forward."""
    parts = []
    top_y, top_z = y, z
    for i in range(segments):
        tilt = 8 + i * 14
        half = step / 2.0
        rad = math.radians(tilt)
        centre_y = top_y - half * math.cos(rad)
        centre_z = top_z + half * math.sin(rad)
        parts.append(box("Magazine" + str(i + 1), (0, centre_y, centre_z), (width, step + 0.012, depth), color, -tilt))
        top_y = centre_y - half * math.cos(rad)
        top_z = centre_z + half * math.sin(rad)
    return parts


def muzzle(y, z):
    return {"name": "Muzzle", "transform": {"position": _vec((0, y, z))}}


# ---------------------------------------------------------------------------------------------------------
# The twenty models, named by the GunModel column of the gun tables.


def gun_01():
    """Glock: a compact black polymer pistol with a square slide."""
    return [
        box("Slide", (0, 0.1, 0.17), (0.085, 0.085, 0.58), BLACK),
        box("Frame", (0, 0.035, 0.15), (0.08, 0.05, 0.5), GUNMETAL),
        tube("Barrel", (0, 0.105, 0.465), 0.04, 0.02, STEEL),
        box("RearSight", (0, 0.152, -0.09), (0.05, 0.02, 0.02), BLACK),
        box("FrontSight", (0, 0.152, 0.43), (0.014, 0.02, 0.02), WHITE),
        box("Serrations", (0, 0.1, -0.06), (0.088, 0.06, 0.05), GUNMETAL),
        pistol_grip(-0.035, BLACK, height=0.2, width=0.08, depth=0.12),
        box("MagazinePlate", (0, -0.205, -0.063), (0.088, 0.022, 0.13), GUNMETAL, 15),
        *trigger(0.07, BLACK),
        muzzle(0.105, 0.475),
    ]


def gun_02():
    """P228: a steel pistol with a silver slide, wooden grip panels and an outside hammer."""
    return [
        box("Slide", (0, 0.1, 0.17), (0.08, 0.08, 0.6), SILVER),
        box("Frame", (0, 0.035, 0.14), (0.078, 0.05, 0.5), BLACK),
        tube("Barrel", (0, 0.1, 0.475), 0.038, 0.02, DARK_STEEL),
        box("Ejection", (0, 0.142, 0.12), (0.05, 0.01, 0.12), DARK_STEEL),
        box("RearSight", (0, 0.148, -0.08), (0.05, 0.02, 0.02), BLACK),
        box("FrontSight", (0, 0.148, 0.44), (0.014, 0.02, 0.02), BLACK),
        box("Hammer", (0, 0.09, -0.15), (0.03, 0.06, 0.04), BLACK, -25),
        pistol_grip(-0.035, BLACK, height=0.2, width=0.075, depth=0.115),
        box("GripPanels", (0, -0.095, -0.035), (0.085, 0.15, 0.09), WOOD, 15),
        box("MagazinePlate", (0, -0.205, -0.063), (0.08, 0.02, 0.12), BLACK, 15),
        *trigger(0.07, BLACK),
        muzzle(0.1, 0.485),
    ]


def gun_03():
    """UMP45: a square grey submachine gun with a straight magazine and a folding stock."""
    body = "#4A4F47"
    return [
        box("Receiver", (0, 0.07, 0.12), (0.1, 0.15, 0.5), body),
        box("Rail", (0, 0.155, 0.1), (0.04, 0.02, 0.42), BLACK),
        box("RearSight", (0, 0.18, -0.1), (0.04, 0.04, 0.03), BLACK),
        box("FrontSight", (0, 0.18, 0.32), (0.03, 0.04, 0.03), BLACK),
        tube("Barrel", (0, 0.09, 0.44), 0.045, 0.16, BLACK),
        box("Magazine", (0, -0.13, 0.2), (0.06, 0.28, 0.1), BLACK, 6),
        pistol_grip(-0.02, BLACK, height=0.2, depth=0.09, tilt=12),
        *trigger(0.06, BLACK),
        box("StockArm", (0, 0.09, -0.3), (0.04, 0.05, 0.36), BLACK),
        box("StockArmLow", (0, 0.0, -0.28), (0.04, 0.03, 0.3), BLACK, -12),
        box("Butt", (0, 0.03, -0.47), (0.07, 0.17, 0.04), BLACK),
        muzzle(0.09, 0.52),
    ]


def gun_04():
    """M870: a pump shotgun with a long barrel over its tube, a wooden pump and a wooden stock."""
    return [
        box("Receiver", (0, 0.06, 0.04), (0.09, 0.13, 0.3), BLACK),
        tube("Barrel", (0, 0.105, 0.5), 0.05, 0.62, DARK_STEEL),
        tube("Tube", (0, 0.045, 0.42), 0.045, 0.46, BLACK),
        tube("Pump", (0, 0.045, 0.42), 0.075, 0.22, WOOD),
        ball("Bead", (0, 0.135, 0.79), 0.02, SILVER),
        box("Wrist", (0, 0.0, -0.16), (0.065, 0.1, 0.12), WOOD, -20),
        box("Stock", (0, -0.04, -0.34), (0.07, 0.14, 0.34), WOOD, -8),
        box("ButtPad", (0, -0.06, -0.515), (0.075, 0.18, 0.03), BLACK, -8),
        *trigger(0.0, BLACK),
        muzzle(0.105, 0.81),
    ]


def gun_05():
    """MP5: a black submachine gun with a round receiver, a curved magazine and a sliding stock."""
    return [
        tube("Receiver", (0, 0.1, 0.1), 0.085, 0.42, BLACK),
        box("Lower", (0, 0.03, 0.04), (0.075, 0.08, 0.26), GUNMETAL),
        tube("Handguard", (0, 0.07, 0.38), 0.095, 0.16, BLACK),
        tube("Barrel", (0, 0.1, 0.5), 0.035, 0.14, DARK_STEEL),
        box("FrontSight", (0, 0.165, 0.47), (0.04, 0.07, 0.03), BLACK),
        drum("RearSight", (0, 0.17, -0.06), 0.05, 0.04, BLACK),
        *curved_mag(0.2, BLACK, y=0.02, segments=3, width=0.05, depth=0.07, step=0.09),
        pistol_grip(-0.03, BLACK, height=0.18, tilt=12),
        *trigger(0.04, BLACK),
        tube("StockRodLeft", (0.03, 0.09, -0.24), 0.02, 0.3, STEEL),
        tube("StockRodRight", (-0.03, 0.09, -0.24), 0.02, 0.3, STEEL),
        box("Butt", (0, 0.05, -0.39), (0.08, 0.15, 0.03), BLACK),
        muzzle(0.1, 0.57),
    ]


def gun_06():
    """M4A1: a black carbine with a flat top, a red dot sight and a sliding stock."""
    return [
        box("Upper", (0, 0.09, 0.05), (0.08, 0.1, 0.36), BLACK),
        box("Lower", (0, 0.01, 0.03), (0.075, 0.08, 0.28), GUNMETAL),
        box("Handguard", (0, 0.08, 0.38), (0.09, 0.1, 0.3), BLACK),
        tube("Barrel", (0, 0.09, 0.65), 0.035, 0.24, DARK_STEEL),
        tube("FlashHider", (0, 0.09, 0.79), 0.045, 0.06, BLACK),
        box("FrontSight", (0, 0.17, 0.5), (0.025, 0.08, 0.03), BLACK),
        box("SightMount", (0, 0.155, 0.05), (0.035, 0.03, 0.07), BLACK),
        tube("RedDot", (0, 0.2, 0.05), 0.06, 0.1, GUNMETAL),
        ball("DotLens", (0, 0.2, 0.1), 0.03, RED),
        box("Magazine", (0, -0.12, 0.12), (0.055, 0.22, 0.09), GUNMETAL, 8),
        pistol_grip(-0.05, BLACK, height=0.18),
        *trigger(0.0, BLACK, y=-0.03),
        tube("BufferTube", (0, 0.08, -0.25), 0.05, 0.26, BLACK),
        box("Stock", (0, 0.05, -0.35), (0.07, 0.14, 0.2), BLACK),
        box("ButtPad", (0, 0.03, -0.46), (0.075, 0.17, 0.02), GUNMETAL),
        muzzle(0.09, 0.82),
    ]


def gun_07():
    """SPAS-12: a heavy black shotgun with a vented heat shield, a pump and a folding metal stock."""
    parts = [
        box("Receiver", (0, 0.06, 0.05), (0.1, 0.15, 0.34), BLACK),
        tube("HeatShield", (0, 0.105, 0.5), 0.08, 0.56, GUNMETAL),
        tube("Barrel", (0, 0.105, 0.8), 0.05, 0.06, BLACK),
        tube("Tube", (0, 0.025, 0.46), 0.05, 0.6, BLACK),
        box("Pump", (0, 0.03, 0.42), (0.095, 0.075, 0.22), BLACK),
        pistol_grip(-0.05, BLACK, height=0.19, width=0.075),
        *trigger(0.0, BLACK, y=-0.02),
        tube("StockTop", (0, 0.12, -0.26), 0.022, 0.38, STEEL),
        tube("StockLow", (0, -0.02, -0.24), 0.022, 0.34, STEEL, -10),
        box("ButtHook", (0, 0.05, -0.45), (0.05, 0.18, 0.025), STEEL),
    ]
    for i in range(4):
        parts.append(box("Vent" + str(i + 1), (0, 0.105, 0.3 + i * 0.13), (0.083, 0.03, 0.06), BLACK))
    parts.append(muzzle(0.105, 0.83))
    return parts


def gun_08():
    """AK47: a rifle with wooden furniture, a gas tube over the barrel and a banana magazine."""
    return [
        box("Receiver", (0, 0.07, 0.05), (0.08, 0.12, 0.38), DARK_STEEL),
        tube("DustCover", (0, 0.12, 0.05), 0.07, 0.38, DARK_STEEL),
        box("Handguard", (0, 0.06, 0.36), (0.085, 0.08, 0.24), WOOD),
        tube("GasTube", (0, 0.13, 0.38), 0.05, 0.22, WOOD),
        tube("GasBlock", (0, 0.12, 0.52), 0.045, 0.06, DARK_STEEL),
        tube("Barrel", (0, 0.08, 0.65), 0.03, 0.34, DARK_STEEL),
        box("FrontSight", (0, 0.13, 0.78), (0.02, 0.08, 0.03), DARK_STEEL),
        tube("Brake", (0, 0.08, 0.84), 0.04, 0.05, DARK_STEEL),
        *curved_mag(0.16, "#B0562A", y=0.01, segments=3, width=0.05, depth=0.08, step=0.1),
        pistol_grip(-0.05, WOOD_DARK, height=0.17),
        *trigger(0.0, DARK_STEEL, y=0.0),
        box("Stock", (0, 0.02, -0.32), (0.07, 0.12, 0.36), WOOD, -8),
        box("ButtPlate", (0, -0.005, -0.5), (0.075, 0.16, 0.02), DARK_STEEL, -8),
        muzzle(0.08, 0.865),
    ]


def gun_09():
    """P90: an olive bullpup with its magazine lying on top, a sloped nose and a thumbhole grip."""
    return [
        box("Body", (0, 0.05, 0.06), (0.095, 0.11, 0.5), OLIVE),
        box("Nose", (0, 0.02, 0.33), (0.09, 0.12, 0.1), OLIVE, -20),
        box("Stock", (0, -0.05, -0.14), (0.095, 0.2, 0.22), OLIVE),
        box("Magazine", (0, 0.13, 0.07), (0.075, 0.05, 0.42), AMBER),
        box("Sight", (0, 0.18, 0.0), (0.04, 0.05, 0.12), BLACK),
        tube("Barrel", (0, 0.05, 0.41), 0.035, 0.12, BLACK),
        box("ThumbholeBack", (0, -0.1, 0.02), (0.07, 0.16, 0.07), BLACK, 10),
        box("ThumbholeFront", (0, -0.1, 0.18), (0.07, 0.16, 0.05), BLACK, -10),
        box("ThumbholeFloor", (0, -0.17, 0.1), (0.07, 0.03, 0.2), BLACK),
        box("ButtPad", (0, -0.03, -0.255), (0.1, 0.22, 0.02), BLACK),
        muzzle(0.05, 0.47),
    ]


def gun_10():
    """SCAR: a desert-tan rifle with a long rail, a scope and a folding stock."""
    return [
        box("Upper", (0, 0.1, 0.18), (0.085, 0.11, 0.66), TAN),
        box("Lower", (0, 0.01, 0.02), (0.078, 0.08, 0.28), BLACK),
        box("Rail", (0, 0.165, 0.18), (0.04, 0.02, 0.62), BLACK),
        tube("Barrel", (0, 0.09, 0.6), 0.035, 0.18, BLACK),
        tube("Brake", (0, 0.09, 0.72), 0.05, 0.08, BLACK),
        box("ScopeMounts", (0, 0.19, 0.08), (0.03, 0.04, 0.2), BLACK),
        tube("Scope", (0, 0.235, 0.08), 0.065, 0.36, BLACK),
        tube("ScopeFront", (0, 0.235, 0.29), 0.085, 0.07, BLACK),
        tube("ScopeBack", (0, 0.235, -0.12), 0.075, 0.05, BLACK),
        ball("ScopeLens", (0, 0.235, 0.325), 0.05, LENS),
        box("Magazine", (0, -0.12, 0.1), (0.055, 0.22, 0.09), BLACK, 6),
        pistol_grip(-0.05, BLACK, height=0.18),
        *trigger(0.0, BLACK, y=-0.03),
        box("StockArm", (0, 0.08, -0.28), (0.06, 0.09, 0.34), TAN),
        box("Cheek", (0, 0.13, -0.33), (0.06, 0.04, 0.16), BLACK),
        box("Butt", (0, 0.04, -0.45), (0.075, 0.17, 0.04), BLACK),
        muzzle(0.09, 0.76),
    ]


def gun_11():
    """AA-12: an automatic shotgun with a square body, a straight stock and a big drum magazine."""
    body = "#4C5543"
    return [
        box("Body", (0, 0.07, 0.1), (0.11, 0.16, 0.6), body),
        box("CarryHandle", (0, 0.2, 0.04), (0.03, 0.04, 0.34), BLACK),
        box("HandlePostBack", (0, 0.165, -0.1), (0.03, 0.05, 0.04), BLACK),
        box("HandlePostFront", (0, 0.165, 0.18), (0.03, 0.05, 0.04), BLACK),
        tube("Shroud", (0, 0.1, 0.5), 0.075, 0.2, BLACK),
        tube("Barrel", (0, 0.1, 0.65), 0.055, 0.1, BLACK),
        drum("Drum", (0, -0.12, 0.2), 0.26, 0.12, BLACK),
        drum("DrumCap", (0, -0.12, 0.2), 0.12, 0.13, GUNMETAL),
        pistol_grip(-0.06, BLACK, height=0.19, width=0.075),
        *trigger(-0.01, BLACK, y=-0.01),
        box("Stock", (0, 0.07, -0.35), (0.09, 0.14, 0.3), body),
        box("ButtPad", (0, 0.06, -0.51), (0.095, 0.17, 0.03), BLACK),
        muzzle(0.1, 0.7),
    ]


def gun_12():
    """FAMAS: a black bullpup under a long carrying handle, the magazine behind the grip."""
    return [
        box("Body", (0, 0.04, -0.06), (0.09, 0.15, 0.62), BLACK),
        box("Handguard", (0, 0.05, 0.33), (0.08, 0.1, 0.18), GUNMETAL),
        tube("Barrel", (0, 0.07, 0.52), 0.035, 0.22, DARK_STEEL),
        tube("FlashHider", (0, 0.07, 0.645), 0.045, 0.04, BLACK),
        box("Handle", (0, 0.2, 0.02), (0.035, 0.035, 0.56), BLACK),
        box("HandlePostBack", (0, 0.145, -0.24), (0.035, 0.08, 0.05), BLACK),
        box("HandlePostFront", (0, 0.145, 0.27), (0.035, 0.08, 0.05), BLACK),
        box("Magazine", (0, -0.11, -0.19), (0.05, 0.19, 0.08), GUNMETAL, 5),
        pistol_grip(0.0, BLACK, height=0.17, tilt=8),
        box("GuardBar", (0, -0.16, 0.09), (0.03, 0.02, 0.17), BLACK),
        box("GuardFront", (0, -0.085, 0.17), (0.03, 0.15, 0.02), BLACK),
        box("Cheek", (0, 0.125, -0.26), (0.07, 0.03, 0.16), BLUE),
        box("ButtPad", (0, 0.02, -0.38), (0.095, 0.19, 0.03), GUNMETAL),
        muzzle(0.07, 0.665),
    ]


def gun_13():
    """Vector: an angular white-and-black submachine gun, its long magazine in front of the grip."""
    return [
        box("Upper", (0, 0.1, 0.1), (0.08, 0.08, 0.5), WHITE),
        box("Rail", (0, 0.15, 0.08), (0.035, 0.02, 0.42), BLACK),
        box("Block", (0, 0.0, 0.21), (0.085, 0.2, 0.17), WHITE, -30),
        tube("Barrel", (0, 0.06, 0.42), 0.045, 0.16, BLACK),
        box("FrontSight", (0, 0.18, 0.3), (0.03, 0.04, 0.03), BLACK),
        box("RearSight", (0, 0.18, -0.08), (0.03, 0.04, 0.03), BLACK),
        box("Magazine", (0, -0.2, 0.14), (0.05, 0.3, 0.07), BLACK),
        pistol_grip(-0.03, BLACK, height=0.19, tilt=12),
        *trigger(0.01, BLACK, y=0.02),
        box("StockArm", (0, 0.09, -0.3), (0.04, 0.045, 0.32), BLACK),
        box("StockLow", (0, 0.02, -0.3), (0.04, 0.03, 0.3), BLACK, -10),
        box("Butt", (0, 0.04, -0.46), (0.06, 0.16, 0.04), WHITE),
        muzzle(0.06, 0.5),
    ]


def gun_14():
    """AUG: a green bullpup with a built-in scope, a fold-down foregrip and a smoky magazine."""
    return [
        pod("Body", (0, 0.03, -0.1), 0.1, 0.16, 0.52, GREEN),
        box("Front", (0, 0.05, 0.22), (0.08, 0.09, 0.2), GREEN),
        tube("Barrel", (0, 0.07, 0.5), 0.035, 0.36, BLACK),
        tube("FlashHider", (0, 0.07, 0.69), 0.045, 0.04, BLACK),
        box("ScopeBase", (0, 0.14, -0.02), (0.05, 0.06, 0.26), GREEN),
        tube("Scope", (0, 0.2, -0.02), 0.06, 0.3, BLACK),
        tube("ScopeFront", (0, 0.2, 0.14), 0.075, 0.04, BLACK),
        ball("ScopeLens", (0, 0.2, 0.16), 0.05, LENS),
        box("Foregrip", (0, -0.1, 0.24), (0.05, 0.16, 0.05), GREEN, -5),
        pistol_grip(0.0, GREEN, height=0.17, tilt=10),
        box("GuardBar", (0, -0.16, 0.1), (0.03, 0.02, 0.2), GREEN),
        box("Magazine", (0, -0.12, -0.17), (0.05, 0.19, 0.08), SMOKE, 6),
        box("ButtPad", (0, 0.01, -0.37), (0.1, 0.17, 0.02), BLACK),
        muzzle(0.07, 0.71),
    ]


def gun_15():
    """Saiga: an AK-style shotgun in black polymer with a wide box magazine and a thick barrel."""
    return [
        box("Receiver", (0, 0.07, 0.05), (0.085, 0.12, 0.38), BLACK),
        tube("DustCover", (0, 0.12, 0.05), 0.075, 0.38, BLACK),
        box("Handguard", (0, 0.07, 0.37), (0.095, 0.1, 0.26), GUNMETAL),
        tube("Barrel", (0, 0.095, 0.66), 0.05, 0.32, DARK_STEEL),
        box("FrontSight", (0, 0.15, 0.75), (0.02, 0.07, 0.03), BLACK),
        tube("Choke", (0, 0.095, 0.83), 0.06, 0.04, BLACK),
        box("Magazine", (0, -0.1, 0.17), (0.065, 0.2, 0.13), BLACK, 8),
        pistol_grip(-0.05, BLACK, height=0.18),
        *trigger(0.0, BLACK, y=0.0),
        box("StockUpper", (0, 0.06, -0.33), (0.06, 0.06, 0.38), BLACK),
        box("StockLower", (0, -0.03, -0.34), (0.06, 0.05, 0.36), BLACK, -14),
        box("Butt", (0, 0.0, -0.53), (0.075, 0.2, 0.04), BLACK),
        muzzle(0.095, 0.85),
    ]


def gun_16():
    """M16: a long black rifle with a carrying handle, a round ribbed handguard and a fixed stock."""
    parts = [
        box("Upper", (0, 0.09, 0.05), (0.08, 0.1, 0.36), BLACK),
        box("Lower", (0, 0.01, 0.03), (0.075, 0.08, 0.28), GUNMETAL),
        box("CarryHandle", (0, 0.19, 0.02), (0.035, 0.05, 0.26), BLACK),
        box("RearSight", (0, 0.22, -0.08), (0.03, 0.03, 0.04), BLACK),
        tube("Handguard", (0, 0.085, 0.43), 0.1, 0.38, BLACK),
        tube("Barrel", (0, 0.085, 0.76), 0.03, 0.3, DARK_STEEL),
        box("FrontSight", (0, 0.155, 0.64), (0.025, 0.12, 0.035), BLACK),
        tube("FlashHider", (0, 0.085, 0.92), 0.04, 0.05, BLACK),
        box("Magazine", (0, -0.12, 0.12), (0.055, 0.2, 0.09), GUNMETAL, 6),
        pistol_grip(-0.05, BLACK, height=0.18),
        *trigger(0.0, BLACK, y=-0.03),
        box("Stock", (0, 0.04, -0.36), (0.07, 0.15, 0.4), BLACK, -4),
        box("ButtPad", (0, 0.03, -0.56), (0.075, 0.18, 0.02), GUNMETAL, -4),
    ]
    for i in range(3):
        parts.append(tube("Rib" + str(i + 1), (0, 0.085, 0.3 + i * 0.12), 0.105, 0.02, GUNMETAL))
    parts.append(muzzle(0.085, 0.945))
    return parts


def gun_17():
    """G36: a grey rifle with a tall carrying-handle sight, a see-through magazine and a skeleton stock."""
    body = "#3A3E3A"
    return [
        box("Receiver", (0, 0.06, 0.05), (0.085, 0.14, 0.42), body),
        box("Handguard", (0, 0.05, 0.39), (0.08, 0.11, 0.26), body),
        tube("Barrel", (0, 0.08, 0.64), 0.035, 0.24, BLACK),
        tube("FlashHider", (0, 0.08, 0.78), 0.045, 0.05, BLACK),
        box("HandleBase", (0, 0.15, 0.05), (0.04, 0.05, 0.3), body),
        box("Handle", (0, 0.21, 0.05), (0.055, 0.07, 0.38), body),
        ball("SightLens", (0, 0.215, 0.24), 0.045, LENS),
        box("Magazine", (0, -0.12, 0.15), (0.05, 0.22, 0.08), SMOKE, 10),
        pistol_grip(-0.04, body, height=0.18),
        *trigger(0.01, body, y=-0.01),
        box("StockTop", (0, 0.09, -0.3), (0.05, 0.045, 0.32), body),
        box("StockDiagonal", (0, 0.0, -0.29), (0.05, 0.04, 0.33), body, -18),
        box("Butt", (0, 0.03, -0.46), (0.065, 0.18, 0.04), body),
        muzzle(0.08, 0.805),
    ]


def gun_18():
    """Uzi: a small square submachine gun, its magazine in the grip, with a folded metal stock."""
    return [
        box("Body", (0, 0.08, 0.1), (0.09, 0.12, 0.44), GUNMETAL),
        box("Cover", (0, 0.15, 0.1), (0.08, 0.02, 0.4), BLACK),
        tube("BarrelNut", (0, 0.075, 0.335), 0.06, 0.03, BLACK),
        tube("Barrel", (0, 0.075, 0.38), 0.04, 0.08, DARK_STEEL),
        ball("Knob", (0, 0.17, 0.18), 0.035, BLACK),
        box("FrontSight", (0, 0.17, 0.29), (0.02, 0.04, 0.02), BLACK),
        box("Grip", (0, -0.11, 0.0), (0.07, 0.22, 0.09), BLACK, 5),
        box("Magazine", (0, -0.27, -0.015), (0.045, 0.12, 0.06), GUNMETAL, 5),
        *trigger(0.07, BLACK, y=0.0),
        box("StockLeft", (0.035, 0.02, -0.24), (0.015, 0.02, 0.28), STEEL),
        box("StockRight", (-0.035, 0.02, -0.24), (0.015, 0.02, 0.28), STEEL),
        box("Butt", (0, 0.0, -0.38), (0.085, 0.06, 0.03), STEEL),
        muzzle(0.075, 0.42),
    ]


def gun_19():
    """KSG: a bullpup pump shotgun with twin magazine tubes under the barrel and a vertical foregrip."""
    return [
        box("Body", (0, 0.05, -0.1), (0.1, 0.16, 0.5), BLACK),
        tube("Barrel", (0, 0.09, 0.43), 0.05, 0.56, DARK_STEEL),
        tube("TubeLeft", (0.028, 0.02, 0.38), 0.05, 0.46, GUNMETAL),
        tube("TubeRight", (-0.028, 0.02, 0.38), 0.05, 0.46, GUNMETAL),
        box("Pump", (0, 0.02, 0.42), (0.11, 0.08, 0.2), BLACK),
        box("Foregrip", (0, -0.08, 0.46), (0.04, 0.14, 0.04), BLACK),
        box("Rail", (0, 0.155, 0.08), (0.035, 0.03, 0.62), BLACK),
        box("RearSight", (0, 0.185, -0.12), (0.03, 0.04, 0.03), RED),
        box("FrontSight", (0, 0.185, 0.36), (0.03, 0.04, 0.03), RED),
        pistol_grip(0.0, BLACK, height=0.18, tilt=10),
        *trigger(0.04, BLACK, y=-0.02),
        box("ButtPad", (0, 0.03, -0.36), (0.105, 0.19, 0.03), GUNMETAL),
        muzzle(0.09, 0.71),
    ]


def gun_20():
    """HK416: the top gun, a black rifle with gold trim, a long rail, a big scope and a suppressor."""
    parts = [
        box("Upper", (0, 0.09, 0.05), (0.085, 0.1, 0.36), BLACK),
        box("Lower", (0, 0.01, 0.03), (0.078, 0.08, 0.28), GUNMETAL),
        box("Handguard", (0, 0.085, 0.4), (0.095, 0.11, 0.34), BLACK),
        box("Rail", (0, 0.15, 0.2), (0.04, 0.02, 0.72), GOLD),
        tube("Barrel", (0, 0.09, 0.63), 0.035, 0.12, DARK_STEEL),
        tube("Suppressor", (0, 0.09, 0.8), 0.065, 0.24, GUNMETAL),
        tube("SuppressorCap", (0, 0.09, 0.93), 0.07, 0.02, GOLD),
        box("ScopeMounts", (0, 0.175, 0.05), (0.03, 0.04, 0.2), BLACK),
        tube("Scope", (0, 0.225, 0.05), 0.065, 0.4, BLACK),
        tube("ScopeFront", (0, 0.225, 0.28), 0.09, 0.08, BLACK),
        tube("ScopeBack", (0, 0.225, -0.17), 0.075, 0.05, BLACK),
        tube("ScopeRing", (0, 0.225, 0.05), 0.072, 0.03, GOLD),
        ball("ScopeLens", (0, 0.225, 0.32), 0.055, LENS),
        box("Magazine", (0, -0.12, 0.12), (0.055, 0.22, 0.09), GUNMETAL, 8),
        box("MagazinePlate", (0, -0.235, 0.137), (0.06, 0.02, 0.095), GOLD, 8),
        box("Foregrip", (0, -0.05, 0.42), (0.045, 0.13, 0.045), BLACK),
        pistol_grip(-0.05, BLACK, height=0.18),
        *trigger(0.0, GOLD, y=-0.03),
        tube("BufferTube", (0, 0.08, -0.25), 0.05, 0.26, BLACK),
        box("Stock", (0, 0.05, -0.36), (0.075, 0.15, 0.22), BLACK),
        box("Cheek", (0, 0.13, -0.36), (0.06, 0.025, 0.14), GOLD),
        box("ButtPad", (0, 0.03, -0.475), (0.08, 0.18, 0.02), GUNMETAL),
    ]
    parts.append(muzzle(0.09, 0.94))
    return parts


MODELS = [
    gun_01, gun_02, gun_03, gun_04, gun_05, gun_06, gun_07, gun_08, gun_09, gun_10,
    gun_11, gun_12, gun_13, gun_14, gun_15, gun_16, gun_17, gun_18, gun_19, gun_20,
]


# ---------------------------------------------------------------------------------------------------------
# Writing.


def model_name(index):
    return "Gun_%02d" % (index + 1)


def prefab_text(children):
    # One part a line keeps a model readable and its diffs small.
    lines = ['{', '  "name": "Gun",', '  "children": [']
    for i, child in enumerate(children):
        comma = "," if i + 1 < len(children) else ""
        lines.append("    " + json.dumps(child, separators=(", ", ": ")) + comma)
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


def muzzle_of(children):
    for child in children:
        if child["name"] == "Muzzle":
            return child["transform"]["position"]
    raise ValueError("a model without a Muzzle")


def readme_table(models):
    rows = ["| model | what it is | muzzle (x, y, z) |", "|---|---|---|"]
    for name, function, children in models:
        summary = function.__doc__.rstrip(".")
        x, y, z = muzzle_of(children)
        rows.append("| %s | %s | (%s, %s, %s) |" % (name, summary, x, y, z))
    return "\n".join(rows)


def outputs():
    models = [(model_name(i), function, function()) for i, function in enumerate(MODELS)]
    files = {}
    for name, _, children in models:
        names = [child["name"] for child in children]
        duplicates = sorted({n for n in names if names.count(n) > 1})
        if duplicates:
            raise ValueError("%s: parts named twice: %s" % (name, ", ".join(duplicates)))
        files[PLAYER_GUNS / name / "Gun.json"] = prefab_text(children)
    readme_path = GUNS / "README.md"
    readme = readme_path.read_text(encoding="utf-8")
    files[readme_path] = splice(readme, README_BEGIN, README_END, readme_table(models))
    return files


def main():
    return write_or_check(__doc__.splitlines()[0], "tools/make_guns.py", outputs,
                          lambda path: str(path.relative_to(ROOT)))


if __name__ == "__main__":
    sys.exit(main())
