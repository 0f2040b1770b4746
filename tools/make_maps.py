#!/usr/bin/env python3
"""Writes the battle's 3D content from the layouts below: the enemy bodies (assets/Resources/Battle/Enemy/),
the five map prefabs (assets/Resources/Maps/Map001 ... Map005) and the two map scenes (assets/Scenes/MapBase,
MapShip).

    tools/make_maps.py            rewrite the files
    tools/make_maps.py --check    exit 1 when a written file differs from what this script writes

Everything is built from the engine's primitives (box, sphere, cylinder, capsule, plane, quad). The path
points of every map are copied from assets/Datas/MapPaths.json, so a retune of the paths there is one run of
this script. The enemy README's muzzle position is computed from the body's own transforms.
"""

import argparse
import json
import math
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
MAP_PATHS = ASSETS / "Datas" / "MapPaths.json"

# Layers and tags shared with the battle code: enemy bodies on ENEMY_LAYER, the static world on WORLD_LAYER.
WORLD_LAYER = 0
ENEMY_LAYER = 8
ENEMY_TAG = "TAG_ENEMY"

# ---------------------------------------------------------------------------------------------------------
# Small vector and rotation helpers (the engine's conventions: left-handed, y up, +z forward, Euler degrees
# applied about z, then x, then y).


def rot_x(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_vec(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def transpose(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def euler(e):
    return mat_mul(rot_y(e[1]), mat_mul(rot_x(e[0]), rot_z(e[2])))


def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def scale(a, k):
    return [x * k for x in a]


def length(a):
    return math.sqrt(sum(x * x for x in a))


def normal(a):
    n = length(a)
    return [x / n for x in a]


def hanging_euler(direction):
    """Euler angles (x, y, 0) that turn a bone hanging along -y so that it points along `direction`."""
    d = normal(direction)
    h = math.hypot(d[0], d[2])
    x = math.degrees(math.atan2(-h, -d[1]))
    y = math.degrees(math.atan2(d[0], d[2])) if h > 1e-6 else 0.0
    return [x, y, 0.0]


def r(v, digits=3):
    """Rounds a number (or a list of numbers) for the files; -0 is written as 0."""
    if isinstance(v, (list, tuple)):
        return [r(x, digits) for x in v]
    v = round(float(v), digits)
    if v == 0:
        return 0
    if v == int(v):
        return int(v)
    return v


# ---------------------------------------------------------------------------------------------------------
# Scene objects as the engine's prefab JSON.


class Node:
    def __init__(self, name, pos=None, rot=None, size=None, layer=None, tag=None, active=None):
        self.name = name
        self.pos = pos
        self.rot = rot
        self.size = size
        self.layer = layer
        self.tag = tag
        self.active = active
        self.components = []
        self.children = []

    def add(self, child):
        self.children.append(child)
        return child

    def comp(self, type_name, **fields):
        entry = {"type": type_name}
        entry.update(fields)
        self.components.append(entry)
        return self

    def to_json(self):
        out = {"name": self.name}
        if self.active is not None:
            out["active"] = self.active
        if self.tag is not None:
            out["tag"] = self.tag
        if self.layer is not None:
            out["layer"] = self.layer
        transform = {}
        if self.pos is not None and any(abs(x) > 1e-9 for x in self.pos):
            transform["position"] = r(self.pos)
        if self.rot is not None and any(abs(x) > 1e-9 for x in self.rot):
            transform["rotation"] = r(self.rot, 2)
        if self.size is not None and any(abs(x - 1) > 1e-9 for x in self.size):
            transform["scale"] = r(self.size)
        if transform:
            out["transform"] = transform
        if self.components:
            out["components"] = self.components
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


def mesh_node(name, shape, pos, size, color, rot=None, collider=False, emission=None, unlit=False,
              layer=None, tag=None):
    """A primitive; with `collider` it also blocks shots and sight (a box collider fitted to the shape)."""
    node = Node(name, pos, rot, size, layer=layer, tag=tag)
    fields = {"m_Mesh": shape, "m_Color": color}
    if emission:
        fields["m_Emission"] = emission
    if unlit:
        fields["m_Unlit"] = True
    node.comp("MeshRenderer", **fields)
    if collider:
        if shape == "Sphere" and size is not None and max(size) - min(size) > 1e-6:
            # A sphere collider grows with the largest axis; a squashed sphere gets a box inside it.
            node.comp("BoxCollider", m_Size=[0.75, 0.75, 0.75])
        elif shape == "Sphere":
            node.comp("SphereCollider")
        elif shape in ("Cylinder", "Capsule"):
            node.comp("BoxCollider", m_Size=[1, 2, 1])
        elif shape == "Plane":
            node.comp("BoxCollider", m_Size=[10, 0.02, 10])
        else:
            node.comp("BoxCollider")
    return node


def write_json(value, indent=0):
    """JSON with one scene object per line block: small objects and number lists stay on one line."""
    pad = " " * indent
    if isinstance(value, dict):
        flat = json.dumps(value, separators=(", ", ": "))
        if (len(flat) + indent <= 118 or "curve" in value or "keys" in value) and "children" not in value:
            return flat
        parts = []
        for key, item in value.items():
            parts.append(pad + "  " + json.dumps(key) + ": " + write_json(item, indent + 2).lstrip())
        return "{\n" + ",\n".join(parts) + "\n" + pad + "}"
    if isinstance(value, list):
        flat = json.dumps(value, separators=(", ", ": "))
        if len(flat) + indent <= 118:
            return flat
        parts = [pad + "  " + write_json(item, indent + 2).lstrip() for item in value]
        return "[\n" + ",\n".join(parts) + "\n" + pad + "]"
    return json.dumps(value)


# ---------------------------------------------------------------------------------------------------------
# Enemy bodies.
#
# Model (Animator)                         the root, feet on y = 0, facing +z
#   Head, Body                             colliders; their origin is the root's, so a hit's local y is its
#                                          height above the feet (a head hit is one above 1.2)
#   Rig                                    the animated skeleton, origin at the hips
#     Hips/Spine/Neck/...                  the meshes; Spine/Gun/Muzzle is the barrel tip

ENEMY_KINDS = {
    "Soldier": {
        "hip": 0.95, "thigh": 0.44, "shin": 0.42, "torso": 0.52, "shoulder_w": 0.26, "chest": [0.42, 0.5, 0.24],
        "upper_arm": 0.29, "forearm": 0.27, "limb": 0.12, "leg": 0.15, "head": 0.25,
        "colors": {"uniform": "#6B7A45", "pants": "#5A6438", "vest": "#B09A6A", "pouch": "#8A7A50",
                   "helmet": "#4F5E34", "skin": "#D9A27A", "boot": "#2E2A24", "gun": "#26282B",
                   "gun_wood": "#7A4A26", "goggles": "#1D2326", "belt": "#3A3222", "pack": "#5E6A3C"},
        "gun": "rifle",
    },
    "Heavy": {
        "hip": 1.01, "thigh": 0.47, "shin": 0.45, "torso": 0.58, "shoulder_w": 0.34, "chest": [0.58, 0.58, 0.34],
        "upper_arm": 0.31, "forearm": 0.29, "limb": 0.17, "leg": 0.2, "head": 0.27,
        "colors": {"uniform": "#3B3F46", "pants": "#2F3238", "vest": "#7C2D24", "pouch": "#55271F",
                   "helmet": "#1E2024", "skin": "#C58C66", "boot": "#19191B", "gun": "#303236",
                   "gun_wood": "#4A4E55", "goggles": "#E0A030", "belt": "#1E1E20", "pack": "#4A4E55"},
        "gun": "machinegun",
    },
}

ENEMY_ANIM_JOINTS = ["Rig", "Rig/Hips", "Rig/Hips/Spine", "Rig/Hips/Spine/Neck",
                     "Rig/Hips/LegL", "Rig/Hips/LegL/KneeL", "Rig/Hips/LegR", "Rig/Hips/LegR/KneeR",
                     "Rig/Hips/Spine/ArmL", "Rig/Hips/Spine/ArmL/ElbowL",
                     "Rig/Hips/Spine/ArmR", "Rig/Hips/Spine/ArmR/ElbowR", "Rig/Hips/Spine/Gun"]


class EnemyBody:
    def __init__(self, kind):
        self.kind = kind
        self.k = ENEMY_KINDS[kind]
        k = self.k
        self.spine_at = [0, 0.06, 0]  # spine joint below the hips' origin, in the hips' space
        self.neck_at = [0, k["torso"], 0]
        self.shoulders = {"L": [-k["shoulder_w"], k["torso"] - 0.06, 0], "R": [k["shoulder_w"], k["torso"] - 0.06, 0]}
        self.legs = {"L": [-0.11 * k["leg"] / 0.15, -0.05, 0], "R": [0.11 * k["leg"] / 0.15, -0.05, 0]}
        # The gun lies along +z at chest height, right of the middle; grip and fore grip in the spine's space.
        self.gun_at = [0.05, k["torso"] - 0.2, 0.06]
        self.gun_len = 0.78 if k["gun"] == "rifle" else 0.9
        self.grip = add(self.gun_at, [0.0, -0.06, 0.08])
        self.fore_grip = add(self.gun_at, [0.0, -0.04, 0.3])
        self.arm_pose = {"L": self.solve_arm("L", self.fore_grip), "R": self.solve_arm("R", self.grip)}

    def solve_arm(self, side, target):
        """Shoulder and elbow angles (in the spine's space) that put the hand on `target`: two-bone IK
        with the elbow pointing down and outwards."""
        k = self.k
        a, b = k["upper_arm"], k["forearm"]
        shoulder = self.shoulders[side]
        to = sub(target, shoulder)
        dist = min(length(to), a + b - 1e-3)
        to_n = normal(to)
        # Angle at the shoulder between the target line and the upper arm (law of cosines).
        cos_s = (a * a + dist * dist - b * b) / (2 * a * dist)
        ang = math.acos(max(-1.0, min(1.0, cos_s)))
        out = -1.0 if side == "L" else 1.0
        pole = normal([out * 0.6, -1.0, -0.2])
        # Component of the pole perpendicular to the target line.
        dot = sum(pole[i] * to_n[i] for i in range(3))
        perp = normal(sub(pole, scale(to_n, dot)))
        upper_dir = add(scale(to_n, math.cos(ang)), scale(perp, math.sin(ang)))
        elbow = add(shoulder, scale(upper_dir, a))
        fore_dir = normal(sub(target, elbow))
        shoulder_e = hanging_euler(upper_dir)
        local = mat_vec(transpose(euler(shoulder_e)), fore_dir)
        elbow_e = hanging_euler(local)
        return shoulder_e, elbow_e

    # --- the body -----------------------------------------------------------------------------------------

    def build(self):
        k, c = self.k, self.k["colors"]
        root = Node("Model", layer=ENEMY_LAYER, tag=ENEMY_TAG)
        root.comp("Animator", m_Controller=self.controller(), m_Speed=1)
        head_y = k["hip"] + self.spine_at[1] + k["torso"] + 0.16
        head = root.add(Node("Head", layer=ENEMY_LAYER, tag=ENEMY_TAG))
        head.comp("SphereCollider", m_Center=r([0, head_y + 0.02, 0.01]), m_Radius=r(k["head"] * 0.75))
        body_top = head_y - k["head"] * 0.62
        body = root.add(Node("Body", layer=ENEMY_LAYER, tag=ENEMY_TAG))
        body.comp("BoxCollider", m_Center=r([0, body_top / 2, 0.03]),
                  m_Size=r([k["chest"][0] + 2 * k["limb"] + 0.04, body_top, k["chest"][2] + 0.16]))

        rig = root.add(Node("Rig", [0, k["hip"], 0], layer=ENEMY_LAYER))
        hips = rig.add(Node("Hips", layer=ENEMY_LAYER))
        self.part(hips, "Pelvis", "Box", [0, 0.0, 0], [k["chest"][0] * 0.9, 0.18, k["chest"][2] * 0.9], c["pants"])
        self.part(hips, "Belt", "Box", [0, 0.08, 0], [k["chest"][0] * 0.95, 0.06, k["chest"][2] * 0.95], c["belt"])
        for side, at in self.legs.items():
            self.leg(hips, side, at)
        spine = hips.add(Node("Spine", self.spine_at, layer=ENEMY_LAYER))
        self.torso(spine)
        return root

    def part(self, parent, name, shape, pos, size, color, rot=None):
        return parent.add(mesh_node(name, shape, pos, size, color, rot=rot, layer=ENEMY_LAYER))

    def leg(self, hips, side, at):
        k, c = self.k, self.k["colors"]
        leg = hips.add(Node("Leg" + side, at, layer=ENEMY_LAYER))
        w = k["leg"]
        self.part(leg, "Thigh", "Box", [0, -k["thigh"] / 2, 0], [w, k["thigh"] + 0.04, w * 1.05], c["pants"])
        self.part(leg, "KneePad", "Box", [0, -k["thigh"] + 0.02, 0.06], [w * 0.9, 0.1, 0.05], c["pouch"])
        knee = leg.add(Node("Knee" + side, [0, -k["thigh"], 0], layer=ENEMY_LAYER))
        self.part(knee, "Shin", "Box", [0, -k["shin"] / 2, 0], [w * 0.9, k["shin"], w * 0.95], c["pants"])
        self.part(knee, "Boot", "Box", [0, -k["shin"] + 0.01, 0.05], [w * 1.05, 0.1, w * 1.7], c["boot"])

    def torso(self, spine):
        k, c = self.k, self.k["colors"]
        cw, ch, cd = k["chest"]
        self.part(spine, "Chest", "Box", [0, ch / 2, 0], [cw, ch, cd], c["uniform"])
        self.part(spine, "Vest", "Box", [0, ch * 0.55, 0.01], [cw + 0.04, ch * 0.62, cd + 0.06], c["vest"])
        for i, x in enumerate([-cw * 0.28, 0, cw * 0.28]):
            self.part(spine, "Pouch%d" % i, "Box", [x, ch * 0.36, cd / 2 + 0.05], [cw * 0.22, 0.12, 0.06], c["pouch"])
        self.part(spine, "Pack", "Box", [0, ch * 0.55, -cd / 2 - 0.08], [cw * 0.8, ch * 0.6, 0.14], c["pack"])
        self.part(spine, "Collar", "Box", [0, ch - 0.01, 0], [cw * 0.5, 0.05, cd * 0.8], c["uniform"])
        neck = spine.add(Node("Neck", self.neck_at, layer=ENEMY_LAYER))
        self.head(neck)
        for side in ("L", "R"):
            self.arm(spine, side)
        self.gun(spine)

    def head(self, neck):
        k, c = self.k, self.k["colors"]
        s = k["head"]
        self.part(neck, "NeckMesh", "Cylinder", [0, 0.04, 0], [0.1, 0.05, 0.1], c["skin"])
        self.part(neck, "HeadMesh", "Sphere", [0, 0.16, 0.01], [s * 0.86, s, s * 0.92], c["skin"])
        self.part(neck, "Helmet", "Sphere", [0, 0.22, -0.005], [s * 1.12, s * 0.78, s * 1.2], c["helmet"])
        self.part(neck, "Brim", "Box", [0, 0.2, 0.005], [s * 1.14, 0.03, s * 1.2], c["helmet"])
        if self.kind == "Heavy":
            self.part(neck, "Visor", "Box", [0, 0.15, s * 0.42], [s * 0.8, 0.08, 0.04], c["goggles"])
            self.part(neck, "Mask", "Box", [0, 0.08, s * 0.4], [s * 0.55, 0.08, 0.06], c["helmet"])
        else:
            self.part(neck, "Goggles", "Box", [0, 0.245, s * 0.5], [s * 0.7, 0.05, 0.04], c["goggles"])
            self.part(neck, "Nose", "Box", [0, 0.14, s * 0.46], [0.04, 0.05, 0.04], c["skin"])

    def arm(self, spine, side):
        k, c = self.k, self.k["colors"]
        shoulder_e, elbow_e = self.arm_pose[side]
        w = k["limb"]
        arm = spine.add(Node("Arm" + side, self.shoulders[side], shoulder_e, layer=ENEMY_LAYER))
        self.part(arm, "ShoulderPad", "Sphere", [0, -0.02, 0], [w * 1.5, w * 1.2, w * 1.5], c["vest"])
        self.part(arm, "UpperArm", "Box", [0, -k["upper_arm"] / 2, 0], [w, k["upper_arm"], w], c["uniform"])
        elbow = arm.add(Node("Elbow" + side, [0, -k["upper_arm"], 0], elbow_e, layer=ENEMY_LAYER))
        self.part(elbow, "Forearm", "Box", [0, -k["forearm"] / 2, 0], [w * 0.9, k["forearm"], w * 0.9], c["uniform"])
        self.part(elbow, "Hand", "Sphere", [0, -k["forearm"], 0], [w * 0.95, w * 0.95, w * 0.95], c["skin"])

    def gun(self, spine):
        c = self.k["colors"]
        g = spine.add(Node("Gun", self.gun_at, layer=ENEMY_LAYER))
        n = self.gun_len
        if self.k["gun"] == "rifle":
            self.part(g, "Receiver", "Box", [0, 0, 0.2], [0.07, 0.1, 0.36], c["gun"])
            self.part(g, "Stock", "Box", [0, -0.02, -0.08], [0.06, 0.1, 0.22], c["gun_wood"])
            self.part(g, "Handguard", "Box", [0, -0.005, 0.44], [0.075, 0.08, 0.2], c["gun_wood"])
            self.part(g, "Barrel", "Cylinder", [0, 0.01, 0.62], [0.03, 0.08, 0.03], c["gun"], rot=[90, 0, 0])
            mag = g.add(Node("Mag", [0, -0.1, 0.26], [12, 0, 0], layer=ENEMY_LAYER))
            self.part(mag, "MagMesh", "Box", [0, 0, 0], [0.05, 0.16, 0.08], c["gun"])
            self.part(g, "Sight", "Box", [0, 0.065, 0.16], [0.03, 0.04, 0.06], c["gun"])
        else:
            self.part(g, "Receiver", "Box", [0, 0, 0.22], [0.1, 0.14, 0.44], c["gun"])
            self.part(g, "Stock", "Box", [0, -0.02, -0.08], [0.08, 0.12, 0.22], c["gun_wood"])
            self.part(g, "Shroud", "Cylinder", [0, 0.01, 0.56], [0.08, 0.13, 0.08], c["gun_wood"], rot=[90, 0, 0])
            self.part(g, "Barrel", "Cylinder", [0, 0.01, 0.78], [0.035, 0.1, 0.035], c["gun"], rot=[90, 0, 0])
            self.part(g, "CarryHandle", "Box", [0, 0.1, 0.24], [0.03, 0.03, 0.18], c["gun"])
            mag = g.add(Node("Mag", [0, -0.12, 0.22], layer=ENEMY_LAYER))
            self.part(mag, "Drum", "Cylinder", [0, 0, 0], [0.16, 0.05, 0.16], c["pack"], rot=[0, 0, 90])
        g.add(Node("Muzzle", [0, 0.01, n], layer=ENEMY_LAYER))

    def muzzle(self):
        """The muzzle's position in the root's space in the rest pose."""
        p = add(self.gun_at, [0, 0.01, self.gun_len])
        p = add(self.spine_at, p)
        return add([0, self.k["hip"], 0], p)

    # --- animation ------------------------------------------------------------------------------------------

    def grounded_hips(self, pose):
        """The hip height that keeps the lower boot on the ground for a pose of the legs and hips."""
        k = self.k
        hips_m = euler(pose.get("Rig/Hips", [0, 0, 0]))
        lowest = None
        for side in ("L", "R"):
            leg_m = mat_mul(hips_m, euler(pose.get("Rig/Hips/Leg" + side, [0, 0, 0])))
            knee_m = mat_mul(leg_m, euler(pose.get("Rig/Hips/Leg%s/Knee%s" % (side, side), [0, 0, 0])))
            knee = add(mat_vec(hips_m, self.legs[side]), mat_vec(leg_m, [0, -k["thigh"], 0]))
            heel = add(knee, mat_vec(knee_m, [0, -k["shin"] - 0.04, 0]))
            toe = add(knee, mat_vec(knee_m, [0, -k["shin"] - 0.04, 0.14]))
            y = min(heel[1], toe[1])
            lowest = y if lowest is None else min(lowest, y)
        return -lowest

    def pose(self, rig=(0, 0, 0), rig_rot=(0, 0, 0), hips=(0, 0, 0), spine=(0, 0, 0), neck=(0, 0, 0),
             leg_l=(0, 0, 0), knee_l=0, leg_r=(0, 0, 0), knee_r=0, arm_l=(0, 0, 0), arm_r=(0, 0, 0),
             elbow_l=0, elbow_r=0, gun=(0, 0, 0), ground=True, lift=0.0):
        """A key pose. Rig position is relative to standing; with `ground` the hips are lowered so that a
        boot stands on the floor, `lift` raises the whole body above that."""
        p = {
            "Rig/Hips": list(hips), "Rig/Hips/Spine": list(spine), "Rig/Hips/Spine/Neck": list(neck),
            "Rig/Hips/LegL": list(leg_l), "Rig/Hips/LegL/KneeL": [knee_l, 0, 0],
            "Rig/Hips/LegR": list(leg_r), "Rig/Hips/LegR/KneeR": [knee_r, 0, 0],
            "Rig/Hips/Spine/Gun": list(gun),
        }
        for side, extra, bend in (("L", arm_l, elbow_l), ("R", arm_r, elbow_r)):
            s_e, e_e = self.arm_pose[side]
            p["Rig/Hips/Spine/Arm" + side] = add(s_e, list(extra))
            p["Rig/Hips/Spine/Arm%s/Elbow%s" % (side, side)] = add(e_e, [bend, 0, 0])
        y = self.k["hip"]
        if ground:
            y = self.grounded_hips(p)
        p["Rig.pos"] = [rig[0], y + rig[1] + lift, rig[2]]
        p["Rig"] = list(rig_rot)
        return p

    def clip(self, name, keys, loop):
        """A clip from (time, pose) keys: one curve per animated number of every joint, so that every clip
        writes the whole skeleton."""
        curves = []
        for joint in ["Rig.pos"] + ENEMY_ANIM_JOINTS:
            path = "Rig" if joint == "Rig.pos" else joint
            prop = "localPosition" if joint == "Rig.pos" else "localEulerAngles"
            for axis, letter in enumerate("xyz"):
                values = [(t, pose[joint][axis]) for t, pose in keys]
                if all(abs(v - values[0][1]) < 0.005 for _, v in values):
                    values = values[:1]
                curve = {"keys": [{"time": r(t), "value": r(v, 2)} for t, v in values], "tangents": "Smooth"}
                curves.append({"path": path, "property": prop + "." + letter, "curve": curve})
        if name == "Reload":
            mag = {"keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": -0.18}, {"time": 0.55, "value": -0.18},
                            {"time": 0.8, "value": 0}, {"time": 1.0, "value": 0}], "tangents": "Smooth"}
            curves.append({"path": "Rig/Hips/Spine/Gun/Mag", "property": "localPosition.y", "curve": mag})
            base = -0.1 if self.k["gun"] == "rifle" else -0.12
            for key in mag["keys"]:
                key["value"] = r(base + key["value"])
        else:
            base = -0.1 if self.k["gun"] == "rifle" else -0.12
            curves.append({"path": "Rig/Hips/Spine/Gun/Mag", "property": "localPosition.y",
                           "curve": {"keys": [{"time": 0, "value": base}], "tangents": "Constant"}})
        return {"name": name, "loop": loop, "length": r(keys[-1][0]), "curves": curves}

    def clips(self):
        P = self.pose
        stand = P()
        breathe = P(spine=(3, 0, 0), neck=(-2, 4, 0), rig=(0, -0.01, 0))
        look = P(spine=(1, -4, 0), neck=(0, -14, 0))
        idle = self.clip("Idle", [(0, stand), (0.8, breathe), (1.6, look), (2.4, stand)], True)

        crouch = dict(leg_l=(-62, 0, -4), knee_l=100, leg_r=(-18, 0, 4), knee_r=88, spine=(16, 0, 0), neck=(-12, 0, 0),
                      hips=(4, 0, 0))
        squat_a = P(**crouch)
        squat_b = P(**dict(crouch, spine=(19, 3, 0), neck=(-14, -6, 0)))
        # The mover lowers a squatting actor by 0.25 itself; the clip lifts the skeleton back by as much.
        for p in (squat_a, squat_b):
            p["Rig.pos"][1] += 0.25
        squat = self.clip("Squat", [(0, squat_a), (1.0, squat_b), (2.0, squat_a)], True)

        def step(phase):
            s = math.sin(phase * 2 * math.pi)
            c = math.cos(phase * 2 * math.pi)
            return P(leg_l=(-28 * s, 0, 0), leg_r=(28 * s, 0, 0),
                     knee_l=max(0.0, 40 * c) + 6, knee_r=max(0.0, -40 * c) + 6,
                     spine=(8, 5 * s, 0), hips=(0, -6 * s, 0), neck=(-6, -5 * s, 0))
        move = self.clip("Move", [(t * 0.8 / 8, step(t / 8)) for t in range(9)], True)

        def side_step(phase):
            s = math.sin(phase * 2 * math.pi)
            c = math.cos(phase * 2 * math.pi)
            return P(leg_l=(-6, 0, -18 * max(0.0, s) - 3), leg_r=(-6, 0, 18 * max(0.0, -s) + 3),
                     knee_l=10 + 25 * max(0.0, c), knee_r=10 + 25 * max(0.0, -c),
                     spine=(10, 0, 3 * s), neck=(-8, 0, -3 * s))
        strafe = self.clip("Strafe", [(t * 0.7 / 8, side_step(t / 8)) for t in range(9)], True)

        tuck = P(leg_l=(-70, 0, 0), knee_l=110, leg_r=(-40, 0, 0), knee_r=100, spine=(18, 0, 0), ground=False)
        jump = self.clip("Jump", [
            (0.0, step(0)),
            (0.12, P(leg_l=(-40, 0, 0), knee_l=80, leg_r=(-30, 0, 0), knee_r=70, spine=(24, 0, 0), neck=(-16, 0, 0))),
            (0.4, dict(tuck, **{"Rig.pos": [0, tuck["Rig.pos"][1] + 0.55, 0]})),
            (0.62, P(leg_l=(-30, 0, 0), knee_l=30, leg_r=(-10, 0, 0), knee_r=20, spine=(8, 0, 0), lift=0.15)),
            (0.78, P(leg_l=(-45, 0, 0), knee_l=70, leg_r=(-25, 0, 0), knee_r=60, spine=(18, 0, 0), neck=(-10, 0, 0))),
            (0.95, step(0)),
        ], False)

        flip_up = P(leg_l=(-80, 0, 0), knee_l=120, leg_r=(-80, 0, 0), knee_r=120, spine=(30, 0, 0), neck=(-20, 0, 0),
                    ground=False)
        flip_keys = [(0.0, step(0)),
                     (0.14, P(leg_l=(-45, 0, 0), knee_l=90, leg_r=(-35, 0, 0), knee_r=80, spine=(26, 0, 0)))]
        for i, t in enumerate((0.32, 0.5, 0.68)):
            p = json.loads(json.dumps(flip_up))
            p["Rig.pos"] = [0, 0.75 + [0.45, 0.6, 0.4][i], 0]
            p["Rig"] = [0, 0, [-120, -240, -330][i]]
            flip_keys.append((t, p))
        land = P(leg_l=(-50, 0, -8), knee_l=85, leg_r=(-20, 0, 8), knee_r=75, spine=(20, 0, 0), neck=(-12, 0, 0))
        land["Rig"] = [0, 0, -360]
        flip_keys.append((0.84, land))
        end = step(0)
        end["Rig"] = [0, 0, -360]
        flip_keys.append((1.05, end))
        flip = self.clip("Flip", flip_keys, False)

        hit = self.clip("Hit", [
            (0, stand),
            (0.08, P(spine=(-16, 8, -4), neck=(-22, -10, 0), rig=(0, 0, -0.06), leg_r=(12, 0, 0), knee_r=14,
                     arm_l=(14, 0, -10))),
            (0.3, P(spine=(-4, 2, 0), neck=(-4, 0, 0), rig=(0, 0, -0.04))),
            (0.45, stand),
        ], False)

        hip = self.k["hip"]

        def fallen(rig_pos, rig_rot, **kw):
            p = P(ground=False, **kw)
            p["Rig.pos"] = list(rig_pos)
            p["Rig"] = list(rig_rot)
            return p

        # Shot in the body: knees give, the body tips backwards and lands on its back.
        death = self.clip("Death", [
            (0, stand),
            (0.12, P(spine=(-20, 0, 0), neck=(-30, 0, 0), leg_l=(-10, 0, 0), knee_l=30, leg_r=(-25, 0, 0), knee_r=45,
                     arm_l=(20, 0, -10), arm_r=(10, 0, 10))),
            (0.42, fallen([0, hip * 0.62, -0.3], [-45, 0, 0], spine=(-20, 8, 0), neck=(-30, 0, 0), leg_l=(-55, 0, 0),
                          knee_l=70, leg_r=(-40, 0, 0), knee_r=55, arm_l=(30, 0, -20), arm_r=(20, 0, 20))),
            (0.68, fallen([0, 0.24, -0.75], [-90, 0, 0], gun=(100, 20, 0), spine=(-6, 8, 0), neck=(-15, 20, 0), leg_l=(-28, 0, -8),
                          knee_l=24, leg_r=(-12, 0, 10), knee_r=12, arm_l=(40, 0, -25), arm_r=(30, 0, 25))),
            (0.8, fallen([0, 0.29, -0.77], [-84, 0, 0], gun=(96, 20, 0), spine=(-8, 8, 0), neck=(-18, 20, 0), leg_l=(-26, 0, -8),
                         knee_l=26, leg_r=(-12, 0, 10), knee_r=14, arm_l=(42, 0, -26), arm_r=(32, 0, 26))),
            (1.0, fallen([0, 0.24, -0.78], [-90, 0, 0], gun=(100, 20, 0), spine=(-6, 8, 0), neck=(-15, 25, 0), leg_l=(-22, 0, -8),
                         knee_l=20, leg_r=(-10, 0, 10), knee_r=10, arm_l=(44, 0, -28), arm_r=(34, 0, 28))),
        ], False)

        # Shot in the head: the head snaps back, the legs fold and the body drops on its left side (it lies
        # on its shoulder, so the broader body lies higher).
        side = 0.34 + (self.k["shoulder_w"] - 0.26) * 1.2
        head_death = self.clip("HeadDeath", [
            (0, stand),
            (0.06, P(neck=(-50, 0, 12), spine=(-12, -10, 0), arm_l=(10, 0, -10))),
            (0.3, fallen([0, hip * 0.55, 0.05], [10, 20, 25], neck=(-40, 10, 15), spine=(14, -15, 0), leg_l=(-50, 0, 0),
                         knee_l=95, leg_r=(-35, 0, 0), knee_r=90, arm_l=(30, 0, -30), arm_r=(30, 0, 30))),
            (0.58, fallen([0, side, 0.2], [6, 35, 88], gun=(60, 0, 0), neck=(-20, 20, 10), spine=(18, -10, 0), leg_l=(-40, 0, 0),
                          knee_l=60, leg_r=(-25, 0, 0), knee_r=45, arm_l=(50, 0, -35), arm_r=(40, 0, 30))),
            (0.7, fallen([0, side + 0.05, 0.2], [6, 35, 82], gun=(60, 0, 0), neck=(-24, 20, 10), spine=(18, -10, 0), leg_l=(-40, 0, 0),
                         knee_l=62, leg_r=(-25, 0, 0), knee_r=46, arm_l=(50, 0, -35), arm_r=(40, 0, 30))),
            (0.9, fallen([0, side, 0.2], [6, 35, 90], gun=(60, 0, 0), neck=(-20, 25, 10), spine=(18, -10, 0), leg_l=(-40, 0, 0),
                         knee_l=60, leg_r=(-25, 0, 0), knee_r=45, arm_l=(52, 0, -36), arm_r=(42, 0, 30))),
        ], False)

        reload_keys = [(0, stand),
                       (0.2, P(spine=(10, -8, 0), neck=(-25, 0, 0), arm_l=(10, 0, 0))),
                       (0.6, P(spine=(12, -10, 0), neck=(-28, 4, 0), arm_l=(14, 0, 0))),
                       (1.0, stand)]
        reload = self.clip("Reload", reload_keys, False)
        # The same flinch and reload while walking: states of their own that go back to walking after.
        hit_walk = dict(hit, name="HitWalk")
        reload_walk = dict(reload, name="ReloadWalk")
        return [idle, squat, move, strafe, jump, flip, hit, death, head_death, reload, hit_walk, reload_walk]

    def controller(self):
        clips = {c["name"]: c for c in self.clips()}
        states = [{"name": name, "clip": clip, "speed": 1} for name, clip in clips.items()]
        params = [{"name": n, "type": "Trigger"} for n in
                  ("Idle", "Move", "Jump", "Flip", "Hit", "Death", "HeadDead", "Reload")]
        params += [{"name": "Squat", "type": "Bool"},
                   {"name": "SpeedX", "type": "Float", "defaultFloat": 0},
                   {"name": "SpeedY", "type": "Float", "defaultFloat": 0}]
        standing = ["Idle", "Squat", "Hit", "Reload"]
        walking = ["Move", "Strafe", "Jump", "Flip", "HitWalk", "ReloadWalk"]
        living = standing + walking

        def tr(src, dst, conds=(), duration=0.1, exit_time=None):
            t = {"from": src, "to": dst, "conditions": [dict(c) for c in conds], "duration": duration}
            if exit_time is not None:
                t["hasExitTime"] = True
                t["exitTime"] = exit_time
            return t

        def trig(name):
            return {"parameter": name}

        squat_on = {"parameter": "Squat", "mode": "If"}
        squat_off = {"parameter": "Squat", "mode": "IfNot"}
        transitions = []
        # Every trigger has a way out of every living state (itself included), so none is left set to fire
        # later; the dead states have no way out.
        for s in living:
            transitions.append(tr(s, "HeadDeath", [trig("HeadDead")], 0.04))
            transitions.append(tr(s, "Death", [trig("Death")], 0.06))
        for s in living:
            transitions.append(tr(s, "HitWalk" if s in walking else "Hit", [trig("Hit")], 0.05))
        for s in living:
            transitions.append(tr(s, "Jump", [trig("Jump")], 0.1))
            transitions.append(tr(s, "Flip", [trig("Flip")], 0.1))
            transitions.append(tr(s, "Move", [trig("Move")], 0.2))
            transitions.append(tr(s, "Squat", [trig("Idle"), squat_on], 0.25))
            transitions.append(tr(s, "Idle", [trig("Idle"), squat_off], 0.2))
            transitions.append(tr(s, "ReloadWalk" if s in walking else "Reload", [trig("Reload")], 0.15))
        transitions.append(tr("Move", "Strafe", [{"parameter": "SpeedX", "mode": "Greater", "threshold": 0.55}], 0.2))
        transitions.append(tr("Strafe", "Move", [{"parameter": "SpeedX", "mode": "Less", "threshold": 0.45}], 0.2))
        transitions.append(tr("Idle", "Squat", [squat_on], 0.25))
        transitions.append(tr("Squat", "Idle", [squat_off], 0.125))
        for s in ("Move", "Strafe"):
            transitions.append(tr(s, "Squat", [squat_on], 0.25))
        for s in ("Jump", "Flip", "HitWalk", "ReloadWalk"):
            transitions.append(tr(s, "Move", [], 0.12, exit_time=1))
        for s in ("Hit", "Reload"):
            transitions.append(tr(s, "Squat", [squat_on], 0.15, exit_time=1))
            transitions.append(tr(s, "Idle", [], 0.15, exit_time=1))
        return {"parameters": params, "defaultState": "Idle", "states": states, "transitions": transitions}


def enemy_readme(bodies):
    rows = []
    for name, body in bodies.items():
        m = r(body.muzzle())
        rows.append("| `%s` | %s | (%s, %s, %s) | %s |" % (name, "Battle/Enemy/" + name, m[0], m[1], m[2],
                                                            r(body.k["hip"] + body.spine_at[1] + body.k["torso"] + 0.16
                                                              + body.k["head"] * 0.6, 2)))
    return """# Enemy bodies

Written by `tools/make_maps.py` (do not edit by hand). Each file is the visual body of an enemy, nested by
the enemy templates (`{"prefab": "Battle/Enemy/Soldier"}`); the templates add the battle components.

| body | resource | muzzle in the root's space (x, y, z) | height |
|---|---|---|---|
%s

Put the template's "PosList/ShootPoint" at the muzzle position: its y is the eye height of the enemy's line of
sight.

- Root "Model": feet on y = 0, facing +z, layer %d (the enemy layer), tag "%s", an `Animator`.
- "Head" (a `SphereCollider`) and "Body" (a `BoxCollider` from the feet to the neck), direct children of the
  root, layer %d, tag "%s". Their own origin is the root's (no offset, rotation or scale), so a hit point in
  their local space has its height above the feet as y: the head collider lies wholly above 1.2.
- "Rig/Hips/Spine/Gun/Muzzle": an empty object at the barrel tip (it moves with the animation; the
  numbers above are the rest pose).
- The static world of the maps is on layer %d ("Default"), tag "Untagged": a shot mask of "Default" and the
  enemy layer meets walls, cover and enemies.

Animator parameters: triggers "Idle", "Move", "Jump", "Flip", "Hit", "Death", "HeadDead", "Reload"; bool
"Squat"; floats "SpeedX", "SpeedY".

| state | clip | entered by | leaves |
|---|---|---|---|
| Idle | loop, 2.4 s | default; trigger "Idle" with "Squat" off | "Squat" on → Squat |
| Squat | loop, 2 s (the skeleton is lifted by 0.25 because the mover lowers the actor by as much) | trigger "Idle" with "Squat" on; "Squat" on from Idle, Move, Strafe | "Squat" off → Idle |
| Move | loop, 0.8 s walk | trigger "Move"; the end of Jump, Flip, HitWalk, ReloadWalk | "SpeedX" > 0.55 → Strafe |
| Strafe | loop, 0.7 s side step | from Move when "SpeedX" > 0.55 | "SpeedX" < 0.45 → Move |
| Jump | 0.95 s leap | trigger "Jump" | at its end → Move |
| Flip | 1.05 s cartwheel | trigger "Flip" | at its end → Move |
| Hit | 0.45 s flinch | trigger "Hit" while standing | at its end → Squat or Idle (by "Squat") |
| Reload | 1 s, the magazine comes out and back | trigger "Reload" while standing | at its end → Squat or Idle |
| HitWalk, ReloadWalk | the same clips | "Hit" or "Reload" while walking (Move, Strafe, Jump, Flip) | at their end → Move |
| Death | 1 s fall on the back, holds the last pose | trigger "Death" | none |
| HeadDeath | 0.9 s head thrown back, the legs fold, drops on its side, holds | trigger "HeadDead" | none |

Every trigger leads out of every living state (also into the state itself), so no trigger stays set to fire
late; the two death states have no way out, so a trigger after death changes nothing.
""" % ("\n".join(rows), ENEMY_LAYER, ENEMY_TAG, ENEMY_LAYER, ENEMY_TAG, WORLD_LAYER)


# ---------------------------------------------------------------------------------------------------------
# Maps.
#
# Every map is a street along +z: the player's stations lie on x = 0 every 16 units, each station's enemies
# come from a spawn line 24 units ahead to a firing line 13 ahead. The middle of the street keeps clear
# sight lines from each station to its firing spots and clear walks; low cover (under 1.05) stands in front
# of every firing spot; tall things stand only where the clearance test below lets them, and buildings line
# both sides beyond the widest path.

EYE = 1.55          # the player's eye above a station
CHEST = 1.3         # where a shot at an enemy aims
COVER_MAX = 1.05    # cover lower than this leaves an enemy's chest and head in sight


def load_paths():
    return json.loads(MAP_PATHS.read_text(encoding="utf-8"))


class Layout:
    """The path points of one map and the lines that must stay clear."""

    def __init__(self, points):
        self.points = points
        self.stations = {}
        for s in range(1, 6):
            last = max((n for n in points if n.startswith("%d_" % s)), key=lambda n: int(n.split("_")[1]))
            self.stations[s] = points[last]
        self.half_width = max(abs(p[0]) for p in points.values())
        self.sight = []   # (a, b): 2D segments where anything taller than cover blocks a shot
        self.walks = []   # (a, b): 2D segments somebody walks along
        for name, p in points.items():
            path, index = (int(x) for x in name.split("_"))
            nxt = "%d_%d" % (path, index + 1)
            if nxt in points:
                self.walks.append(((p[0], p[2]), (points[nxt][0], points[nxt][2])))
            if path > 10 and index == 2:
                st = self.stations[path // 10]
                self.sight.append(((st[0], st[2]), (p[0], p[2])))
        self.firing = [(n, p) for n, p in points.items() if int(n.split("_")[0]) > 10 and n.endswith("_2")]

    def station_of(self, name):
        return self.stations[int(name.split("_")[0]) // 10]

    def clear(self, x, z, radius, tall, margin=0.45):
        """Whether a thing of this footprint (a circle) keeps every walk clear and, when it is taller than
        cover, every sight line."""
        for a, b in self.walks:
            if seg_dist((x, z), a, b) < radius + margin + 0.25:
                return False
        if tall:
            for a, b in self.sight:
                if seg_dist((x, z), a, b) < radius + margin:
                    return False
        return True


def seg_dist(p, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    n = dx * dx + dz * dz
    t = 0.0 if n == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / n))
    return math.hypot(p[0] - (ax + t * dx), p[1] - (az + t * dz))


def seg_seg_dist(a, b, c, d):
    """Distance between the 2D segments ab and cd."""
    def cross(o, p, q):
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0])
    d1, d2 = cross(c, d, a), cross(c, d, b)
    d3, d4 = cross(a, b, c), cross(a, b, d)
    if ((d1 > 0) != (d2 > 0)) and ((d3 > 0) != (d4 > 0)):
        return 0.0
    return min(seg_dist(a, c, d), seg_dist(b, c, d), seg_dist(c, a, b), seg_dist(d, a, b))


class Kit:
    """Builds the props of one theme into groups of the map."""

    def __init__(self, theme, rng):
        self.t = theme
        self.c = theme["colors"]
        self.rng = rng
        self.count = {}

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return "%s%d" % (base, self.count[base])

    def group(self, base, pos, yaw=0.0):
        return Node(self.name(base), pos, [0, yaw, 0])

    def jitter(self, color, amount=0.06):
        h = color.lstrip("#")
        rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
        k = 1.0 + self.rng.uniform(-amount, amount)
        return "#%02X%02X%02X" % tuple(max(0, min(255, int(v * k))) for v in rgb)

    # --- cover ----------------------------------------------------------------------------------------------

    def crate(self, pos, yaw, size=0.95, color=None):
        g = self.group("Crate", pos, yaw)
        col = color or self.jitter(self.c["crate"])
        g.add(mesh_node("Box", "Box", [0, size / 2, 0], [size, size, size], col, collider=True))
        g.add(mesh_node("BandTop", "Box", [0, size * 0.82, 0], [size + 0.02, 0.07, size + 0.02], self.c["crate_band"]))
        g.add(mesh_node("BandLow", "Box", [0, size * 0.18, 0], [size + 0.02, 0.07, size + 0.02], self.c["crate_band"]))
        return g

    def barrel(self, pos, color=None, tipped=False):
        g = self.group("Barrel", pos, self.rng.uniform(0, 360))
        col = color or self.jitter(self.rng.choice(self.c["barrels"]))
        if tipped:
            g.add(mesh_node("Drum", "Cylinder", [0, 0.3, 0], [0.6, 0.45, 0.6], col, rot=[90, 0, 0], collider=True))
        else:
            g.add(mesh_node("Drum", "Cylinder", [0, 0.45, 0], [0.6, 0.45, 0.6], col, collider=True))
            g.add(mesh_node("Rim", "Cylinder", [0, 0.9, 0], [0.62, 0.02, 0.62], self.c["metal_dark"]))
            g.add(mesh_node("Ring", "Cylinder", [0, 0.45, 0], [0.63, 0.03, 0.63], self.c["metal_dark"]))
        return g

    def sandbags(self, pos, yaw, width=1.6, rows=3):
        g = self.group("Sandbags", pos, yaw)
        bag = 0.42
        g.add(Node("Blocker", [0, rows * 0.22 / 2, 0]).comp("BoxCollider", m_Size=r([width, rows * 0.22, 0.5])))
        for row in range(rows):
            n = int(width / bag)
            off = (bag / 2) if row % 2 else 0
            for i in range(n - (1 if row % 2 else 0)):
                x = -width / 2 + bag / 2 + i * bag + off
                g.add(mesh_node("Bag", "Capsule", [x, 0.11 + row * 0.21, 0], [0.22, 0.2, 0.46],
                                self.jitter(self.c["sandbag"], 0.08), rot=[0, 0, 90]))
        return g

    def low_wall(self, pos, yaw, width=1.7, height=0.95, color=None):
        g = self.group("LowWall", pos, yaw)
        col = color or self.jitter(self.c["wall"])
        g.add(mesh_node("Wall", "Box", [0, height / 2, 0], [width, height, 0.35], col, collider=True))
        g.add(mesh_node("Cap", "Box", [0, height + 0.04, 0], [width + 0.08, 0.08, 0.42], self.c["wall_trim"]))
        # A plinth and mortar courses in the trim colour, so the wall reads as built, not as a plain block
        # of the ground's colour.
        g.add(mesh_node("Plinth", "Box", [0, 0.06, 0], [width + 0.04, 0.12, 0.39], self.c["wall_trim"]))
        for course in (0.36, 0.64):
            g.add(mesh_node("Course", "Box", [0, height * course, 0], [width + 0.01, 0.035, 0.37],
                            self.c["wall_trim"]))
        return g

    def barrier(self, pos, yaw, width=1.8):
        g = self.group("Barrier", pos, yaw)
        col = self.jitter(self.c["concrete"], 0.04)
        g.add(mesh_node("Base", "Box", [0, 0.2, 0], [width, 0.4, 0.6], col, collider=True))
        g.add(mesh_node("Top", "Box", [0, 0.62, 0], [width, 0.45, 0.3], col, collider=True))
        g.add(mesh_node("Stripe", "Box", [0, 0.7, 0], [width * 0.3, 0.12, 0.31], self.c["accent"]))
        return g

    def crate_pair(self, pos, yaw):
        g = self.group("Crates", pos, yaw)
        a = self.crate([-0.45, 0, 0], self.rng.uniform(-8, 8), 0.9)
        b = self.crate([0.5, 0, 0.05], self.rng.uniform(-15, 15), 0.75)
        g.add(a)
        g.add(b)
        return g

    def barrel_row(self, pos, yaw):
        g = self.group("Barrels", pos, yaw)
        for x in (-0.65, 0.0, 0.65):
            g.add(self.barrel([x, 0, self.rng.uniform(-0.08, 0.08)]))
        return g

    def cover(self, kind, pos, yaw):
        return {
            "crates": lambda: self.crate_pair(pos, yaw),
            "crate": lambda: self.crate(pos, yaw, 1.0),
            "barrels": lambda: self.barrel_row(pos, yaw),
            "sandbags": lambda: self.sandbags(pos, yaw),
            "wall": lambda: self.low_wall(pos, yaw),
            "barrier": lambda: self.barrier(pos, yaw),
            "logs": lambda: self.logs(pos, yaw),
            "hatch": lambda: self.hatch(pos, yaw),
            "car": lambda: self.car(pos, yaw + 90, low=True),
        }[kind]()

    def logs(self, pos, yaw):
        g = self.group("Logs", pos, yaw)
        g.add(Node("Blocker", [0, 0.4, 0]).comp("BoxCollider", m_Size=[1.9, 0.8, 0.6]))
        for i, (x, y) in enumerate(((-0.0, 0.17), (0.0, 0.5), (0.0, 0.8))):
            g.add(mesh_node("Log", "Cylinder", [x, y if i < 2 else 0.75, (i - 1) * 0.02], [0.34, 0.95, 0.34],
                            self.jitter(self.c["trunk"]), rot=[0, 0, 90]))
        return g

    def hatch(self, pos, yaw):
        g = self.group("Hatch", pos, yaw)
        g.add(mesh_node("Coaming", "Box", [0, 0.45, 0], [1.8, 0.9, 0.9], self.jitter(self.c["wall"]), collider=True))
        g.add(mesh_node("Lid", "Box", [0, 0.93, 0], [1.9, 0.08, 1.0], self.c["wall_trim"]))
        return g

    # --- props ------------------------------------------------------------------------------------------------

    def car(self, pos, yaw, low=False, color=None):
        g = self.group("Car", pos, yaw)
        col = color or self.rng.choice(self.c["cars"])
        g.add(mesh_node("Body", "Box", [0, 0.55, 0], [1.8, 0.6, 4.0], col, collider=True))
        g.add(mesh_node("Cabin", "Box", [0, 1.05, -0.2], [1.6, 0.5 if not low else 0.35, 2.0], col))
        g.add(mesh_node("Glass", "Box", [0, 1.05 if not low else 0.98, -0.2], [1.62, 0.3, 1.7], "#2A3440"))
        for x in (-0.85, 0.85):
            for z in (-1.3, 1.3):
                g.add(mesh_node("Wheel", "Cylinder", [x, 0.32, z], [0.62, 0.12, 0.62], "#1A1A1A", rot=[0, 0, 90]))
        g.add(mesh_node("LightL", "Box", [-0.6, 0.65, 2.0], [0.3, 0.12, 0.04], "#F0E8C0", emission="#806C40"))
        g.add(mesh_node("LightR", "Box", [0.6, 0.65, 2.0], [0.3, 0.12, 0.04], "#F0E8C0", emission="#806C40"))
        return g

    def palm(self, pos):
        g = self.group("Palm", pos, self.rng.uniform(0, 360))
        h = self.rng.uniform(4.5, 6.5)
        lean = self.rng.uniform(-8, 8)
        trunk = g.add(Node("Trunk", [0, 0, 0], [lean, 0, 0]))
        for i in range(5):
            trunk.add(mesh_node("Seg", "Cylinder", [0, h * (i + 0.5) / 5, 0], [0.32 - i * 0.03, h / 10, 0.32 - i * 0.03],
                                self.jitter(self.c["trunk"], 0.1)))
        trunk.children[0].comp("BoxCollider", m_Size=[1, 2, 1])
        for i in range(7):
            a = i * 360 / 7
            trunk.add(mesh_node("Frond", "Box", [math.sin(math.radians(a)) * 0.9, h + 0.1, math.cos(math.radians(a)) * 0.9],
                                [0.35, 0.06, 2.0], self.jitter(self.c["leaf"], 0.1), rot=[22, a, 0]))
        return g

    def pine(self, pos, size=1.0):
        g = self.group("Pine", pos, self.rng.uniform(0, 360))
        s = size * self.rng.uniform(0.8, 1.25)
        g.add(mesh_node("Trunk", "Cylinder", [0, 0.8 * s, 0], [0.35 * s, 0.8 * s, 0.35 * s], self.c["trunk"], collider=True))
        for i, (y, w) in enumerate(((1.7, 2.6), (3.1, 1.9), (4.4, 1.1))):
            g.add(mesh_node("Tier", "Sphere", [0, y * s, 0], [w * s, 1.3 * s, w * s], self.jitter(self.c["leaf"], 0.08)))
            if self.t.get("snow"):
                g.add(mesh_node("Snow", "Sphere", [0, (y + 0.35) * s, 0], [w * s * 0.8, 0.5 * s, w * s * 0.8], "#F4F8FC"))
        return g

    def jungle_tree(self, pos, size=1.0):
        g = self.group("Tree", pos, self.rng.uniform(0, 360))
        s = size * self.rng.uniform(0.8, 1.3)
        h = 5.0 * s
        g.add(mesh_node("Trunk", "Cylinder", [0, h / 2, 0], [0.45 * s, h / 2, 0.45 * s], self.jitter(self.c["trunk"]), collider=True))
        for i in range(3):
            a = self.rng.uniform(0, 360)
            d = self.rng.uniform(0.4, 1.2) * s
            g.add(mesh_node("Canopy", "Sphere", [math.sin(math.radians(a)) * d, h + self.rng.uniform(-0.6, 0.8) * s,
                                                 math.cos(math.radians(a)) * d],
                            [3.0 * s, 2.2 * s, 3.0 * s], self.jitter(self.rng.choice(self.c["leaves"]), 0.08)))
        return g

    def bush(self, pos):
        g = self.group("Bush", pos)
        for i in range(3):
            g.add(mesh_node("Leaves", "Sphere", [self.rng.uniform(-0.5, 0.5), 0.35, self.rng.uniform(-0.5, 0.5)],
                            [self.rng.uniform(0.8, 1.3), 0.7, self.rng.uniform(0.8, 1.3)],
                            self.jitter(self.rng.choice(self.c["leaves"]), 0.1)))
        return g

    def rock(self, pos, size=1.0):
        g = self.group("Rock", pos, self.rng.uniform(0, 360))
        s = size * self.rng.uniform(0.7, 1.4)
        g.add(mesh_node("Stone", "Sphere", [0, 0.25 * s, 0], [1.4 * s, 0.8 * s, 1.1 * s], self.jitter(self.c["rock"]), collider=True))
        return g

    def lamp(self, pos, facing):
        g = self.group("Lamp", pos, facing)
        g.add(mesh_node("Pole", "Cylinder", [0, 2.5, 0], [0.14, 2.5, 0.14], self.c["metal_dark"], collider=True))
        g.add(mesh_node("Arm", "Box", [0, 4.95, 0.5], [0.1, 0.1, 1.1], self.c["metal_dark"]))
        g.add(mesh_node("Head", "Box", [0, 4.85, 1.0], [0.35, 0.15, 0.5], "#FFF0C0", emission="#FFD890"))
        return g

    def pole(self, pos, height=5.0, color=None):
        g = self.group("Pole", pos)
        g.add(mesh_node("Post", "Cylinder", [0, height / 2, 0], [0.22, height / 2, 0.22], color or self.c["trunk"], collider=True))
        g.add(mesh_node("Bar", "Box", [0, height - 0.4, 0], [1.6, 0.1, 0.1], color or self.c["trunk"]))
        return g

    def container(self, pos, yaw, color=None, stack=1):
        g = self.group("Container", pos, yaw)
        for i in range(stack):
            col = color if (color and i == 0) else self.jitter(self.rng.choice(self.c["containers"]), 0.05)
            y = 1.3 + i * 2.6
            g.add(mesh_node("Box", "Box", [0, y, 0], [2.4, 2.6, 6.0], col, collider=True))
            for k in (-2, 0, 2):
                g.add(mesh_node("Rib", "Box", [1.22, y, k], [0.05, 2.4, 0.5], self.jitter(col, 0.12)))
                g.add(mesh_node("Rib", "Box", [-1.22, y, k], [0.05, 2.4, 0.5], self.jitter(col, 0.12)))
            g.add(mesh_node("Door", "Box", [0, y, 3.01], [2.3, 2.5, 0.04], self.jitter(col, 0.15)))
        return g

    def tent(self, pos, yaw):
        g = self.group("Tent", pos, yaw)
        col = self.jitter(self.c["tent"])
        g.add(mesh_node("RoofL", "Box", [-0.9, 1.0, 0], [0.08, 2.3, 3.6], col, rot=[0, 0, -38], collider=True))
        g.add(mesh_node("RoofR", "Box", [0.9, 1.0, 0], [0.08, 2.3, 3.6], col, rot=[0, 0, 38], collider=True))
        g.add(mesh_node("Door", "Box", [0, 0.7, 1.78], [1.2, 1.3, 0.04], "#2A2A22"))
        return g

    def tower(self, pos, yaw, height=6.0):
        g = self.group("Watchtower", pos, yaw)
        for x in (-1, 1):
            for z in (-1, 1):
                g.add(mesh_node("Leg", "Box", [x * 1.1, height / 2, z * 1.1], [0.2, height, 0.2], self.c["trunk"], collider=True))
        g.add(mesh_node("Floor", "Box", [0, height, 0], [3.0, 0.2, 3.0], self.c["trunk"], collider=True))
        g.add(mesh_node("Rail", "Box", [0, height + 0.55, 1.45], [3.0, 0.9, 0.1], self.jitter(self.c["wall"]), collider=True))
        g.add(mesh_node("RailB", "Box", [0, height + 0.55, -1.45], [3.0, 0.9, 0.1], self.jitter(self.c["wall"])))
        g.add(mesh_node("RailL", "Box", [-1.45, height + 0.55, 0], [0.1, 0.9, 3.0], self.jitter(self.c["wall"])))
        g.add(mesh_node("RailR", "Box", [1.45, height + 0.55, 0], [0.1, 0.9, 3.0], self.jitter(self.c["wall"])))
        for x in (-1, 1):
            for z in (-1, 1):
                g.add(mesh_node("Post", "Box", [x * 1.4, height + 1.3, z * 1.4], [0.1, 2.6, 0.1], self.c["trunk"]))
        g.add(mesh_node("Roof", "Box", [0, height + 2.65, 0], [3.6, 0.18, 3.6], self.c["roof"]))
        g.add(mesh_node("Lamp", "Box", [0, height + 2.45, 1.5], [0.4, 0.25, 0.3], "#FFF4C8", emission="#C8A060"))
        return g

    def tank(self, pos, yaw):
        g = self.group("Tank", pos, yaw)
        col = self.jitter(self.c["vehicle"])
        g.add(mesh_node("Hull", "Box", [0, 0.9, 0], [3.2, 1.0, 6.2], col, collider=True))
        g.add(mesh_node("TrackL", "Box", [-1.5, 0.5, 0], [0.7, 1.0, 6.6], "#2A2A26"))
        g.add(mesh_node("TrackR", "Box", [1.5, 0.5, 0], [0.7, 1.0, 6.6], "#2A2A26"))
        g.add(mesh_node("Turret", "Box", [0, 1.75, -0.3], [2.2, 0.8, 2.8], self.jitter(col, 0.05), collider=True))
        g.add(mesh_node("Gun", "Cylinder", [0, 1.8, 2.6], [0.22, 1.8, 0.22], col, rot=[90, 0, 0]))
        return g

    def fence(self, pos, yaw, length):
        g = self.group("Fence", pos, yaw)
        n = max(1, int(length / 3))
        for i in range(n + 1):
            g.add(mesh_node("Post", "Cylinder", [-length / 2 + i * length / n, 1.1, 0], [0.1, 1.1, 0.1], self.c["metal_dark"]))
        g.add(mesh_node("Mesh", "Box", [0, 1.1, 0], [length, 1.9, 0.03], self.c["fence"], collider=True))
        g.add(mesh_node("Wire", "Box", [0, 2.3, 0], [length, 0.06, 0.06], self.c["metal_dark"]))
        return g

    # --- buildings along the sides ----------------------------------------------------------------------------

    def building(self, pos, side, w, d, h):
        """A building whose street face looks toward x = 0 (`side` -1 on the left, +1 on the right)."""
        style = self.t["building"]
        yaw = 90 if side < 0 else -90
        g = self.group("Building", pos, yaw)
        wall = self.jitter(self.rng.choice(self.c["buildings"]), 0.05)
        g.add(mesh_node("Walls", "Box", [0, h / 2, 0], [d, h, w], wall, collider=True))
        face = w / 2 + 0.02
        # Local +z faces the street after the turn.
        if style in ("adobe", "city", "warehouse", "barracks", "bunker"):
            floors = max(1, int(h / 3.2))
            cols = max(1, int(d / 2.2))
            for f in range(floors):
                y = 1.9 + f * 3.2
                if y > h - 0.8:
                    break
                if style == "city":
                    g.add(mesh_node("Windows", "Box", [0, y + 0.2, face], [d * 0.86, 1.3, 0.05], self.c["window"],
                                    emission=self.c.get("window_glow")))
                    g.add(mesh_node("Ledge", "Box", [0, y - 0.6, face + 0.05], [d * 0.92, 0.16, 0.18], self.c["wall_trim"]))
                    continue
                for i in range(cols):
                    if self.rng.random() < 0.25:
                        continue
                    x = -d / 2 + (i + 0.5) * d / cols
                    g.add(mesh_node("Window", "Box", [x, y, face], [0.8, 1.0, 0.05], self.c["window"],
                                    emission=self.c.get("window_glow") if self.rng.random() < 0.4 else None))
            g.add(mesh_node("Door", "Box", [self.rng.uniform(-d / 4, d / 4), 1.05, face], [1.1, 2.1, 0.06], self.c["door"]))
        if style == "adobe":
            g.add(mesh_node("Parapet", "Box", [0, h + 0.2, 0], [d + 0.1, 0.4, w + 0.1], self.jitter(wall, 0.08)))
            if self.rng.random() < 0.5:
                g.add(mesh_node("Awning", "Box", [0, 2.6, face + 0.6], [d * 0.6, 0.06, 1.3], self.rng.choice(self.c["cloth"]),
                                rot=[14, 0, 0]))
            if self.rng.random() < 0.3:
                g.add(mesh_node("Tank", "Cylinder", [d / 4, h + 0.9, 0], [1.2, 0.6, 1.2], self.c["metal_dark"]))
            if self.rng.random() < 0.25:
                g.add(mesh_node("Dome", "Sphere", [0, h, 0], [min(d, w) * 0.7] * 3, self.c["dome"]))
        elif style == "city":
            g.add(mesh_node("Roof", "Box", [0, h + 0.15, 0], [d + 0.2, 0.3, w + 0.2], self.c["wall_trim"]))
            g.add(mesh_node("Shop", "Box", [0, 1.4, face + 0.02], [d * 0.8, 1.8, 0.05], "#3A4A58", emission="#30404A"))
            g.add(mesh_node("Awning", "Box", [0, 2.7, face + 0.5], [d * 0.84, 0.08, 1.0], self.rng.choice(self.c["cloth"]),
                            rot=[12, 0, 0]))
            if self.rng.random() < 0.6:
                g.add(mesh_node("Unit", "Box", [self.rng.uniform(-d / 4, d / 4), h + 0.7, 0], [1.4, 1.0, 1.2], "#8A8E92"))
        elif style == "barracks":
            for sgn in (-1, 1):
                g.add(mesh_node("Roof", "Box", [0, h + 0.55, sgn * w / 4], [d + 0.4, 0.2, w / 2 + 0.7],
                                self.c["roof"], rot=[sgn * -25, 0, 0]))
            g.add(mesh_node("Chimney", "Box", [d / 3, h + 1.2, 0], [0.5, 1.4, 0.5], self.c["wall_trim"]))
        elif style == "hut":
            g.children[-1] = mesh_node("Walls", "Box", [0, 1.2 + h / 2, 0], [d, h, w], wall, collider=True)
            for x in (-1, 1):
                for z in (-1, 1):
                    g.add(mesh_node("Stilt", "Cylinder", [x * (d / 2 - 0.2), 0.6, z * (w / 2 - 0.2)], [0.25, 0.6, 0.25], self.c["trunk"]))
            g.add(mesh_node("Deck", "Box", [0, 1.2, 0.6], [d + 0.6, 0.15, w + 1.2], self.c["trunk"]))
            for sgn in (-1, 1):
                g.add(mesh_node("Thatch", "Box", [0, 1.2 + h + 0.6, sgn * w / 4], [d + 1.0, 0.25, w / 2 + 1.1],
                                self.jitter(self.c["roof"]), rot=[sgn * -32, 0, 0]))
            g.add(mesh_node("Door", "Box", [0, 1.2 + 0.95, w / 2 + 0.02], [0.9, 1.7, 0.06], self.c["door"]))
        elif style == "warehouse":
            g.add(mesh_node("RollDoor", "Box", [0, 2.2, face + 0.01], [min(4.0, d * 0.6), 4.0, 0.06], self.c["accent"]))
            g.add(mesh_node("Roof", "Box", [0, h + 0.2, 0], [d + 0.3, 0.4, w + 0.3], self.c["roof"]))
            for k in range(int(d / 2.4)):
                g.add(mesh_node("Rib", "Box", [-d / 2 + 1.2 + k * 2.4, h / 2, face], [0.12, h, 0.05], self.jitter(wall, 0.1)))
        elif style == "hangar":
            g.children[-1] = mesh_node("Shell", "Cylinder", [0, 0, 0], [d, w / 2, h * 2], wall, rot=[90, 0, 0], collider=True)
            g.add(mesh_node("Front", "Box", [0, h * 0.45, w / 2 - 0.1], [d * 0.8, h * 0.9, 0.2], self.jitter(wall, 0.1)))
            g.add(mesh_node("Doors", "Box", [0, h * 0.35, w / 2], [d * 0.6, h * 0.7, 0.08], self.c["door"]))
            g.add(mesh_node("Number", "Box", [0, h * 0.78, w / 2 + 0.05], [1.2, 0.6, 0.02], "#E8E0C0"))
        elif style == "bunker":
            g.add(mesh_node("Slit", "Box", [0, h * 0.7, face + 0.01], [d * 0.7, 0.35, 0.06], "#141414"))
            g.add(mesh_node("Roof", "Box", [0, h + 0.25, 0], [d + 0.6, 0.5, w + 0.6], self.jitter(self.c["concrete"])))
            g.add(mesh_node("Camo", "Box", [0, h + 0.55, 0], [d + 1.2, 0.1, w + 1.2], self.c["tent"], rot=[0, 0, 3]))
        return g


# Themes: colours, sky and light, which cover and props a map uses, and how its sides are built.
THEMES = {
    "001": {
        "details": "sand",
        "title": "desert town",
        "seed": 11,
        "colors": {
            "ground": "#D5B37A", "road": "#C7A36C", "patch": ["#CCA970", "#DDBE88", "#C49C63"],
            "crate": "#A8743C", "crate_band": "#6E4A24", "barrels": ["#9E4B2A", "#3A5F8A", "#6E7B3E"],
            "metal_dark": "#3A3632", "sandbag": "#C2A878", "wall": "#D9A86C", "wall_trim": "#B8885A",
            "concrete": "#C8B89A", "accent": "#C0392B", "cars": ["#B8322E", "#D8D2C0", "#5E7E9E"],
            "trunk": "#8A6A43", "leaf": "#4E8F3A", "leaves": ["#4E8F3A", "#5E9A42"], "rock": "#B89868",
            "buildings": ["#D9A86C", "#C98F5A", "#E0BC8A", "#D4A077"], "window": "#2B2420", "door": "#2E7A7A",
            "cloth": ["#B83A2E", "#2E5E9E", "#D8A030"], "dome": "#E8D8B8", "roof": "#B8885A",
            "containers": ["#9E4B2A"], "tent": "#C8B088", "vehicle": "#A89060", "fence": "#8A7A60",
        },
        "sky": {"m_SkyTop": "#2F6FC8", "m_SkyHorizon": "#F4DCAA", "m_SkyBottom": "#D5B37A", "m_SkyClouds": 0.25,
                "m_SkyRotation": 30},
        "fog": {"m_FogColor": "#EBD6AE", "m_FogStart": 28, "m_FogEnd": 120},
        "ambient": "#8E7C66", "light": {"color": "#FFE9C4", "intensity": 1.1, "rotation": [48, -35, 0]},
        "cover": ["sandbags", "crates", "barrels", "wall", "crate"],
        "building": "adobe", "heights": (3.2, 7.0), "depths": (5, 8),
        "props": ["palm", "palm", "car", "rock", "barrel"],
        "backdrop": "dunes",
    },
    "002": {
        "details": "snow",
        "title": "snowy base",
        "seed": 22,
        "snow": True,
        "colors": {
            "ground": "#E9EFF5", "road": "#C9D2DC", "patch": ["#DCE4EC", "#F4F8FB", "#D0DAE4"],
            "crate": "#6E7A5A", "crate_band": "#3E4632", "barrels": ["#A8322B", "#2E4E7A", "#4E5A3A"],
            "metal_dark": "#2E3236", "sandbag": "#C8CCC4", "wall": "#9AA3AD", "wall_trim": "#7A838C",
            "concrete": "#A8B0B8", "accent": "#D8A020", "cars": ["#4E5A3A", "#E0E4E8"],
            "trunk": "#4A3628", "leaf": "#2C5A3E", "leaves": ["#2C5A3E", "#35684A"], "rock": "#8A9098",
            "buildings": ["#6A4A34", "#5A3E2A", "#7A5A40"], "window": "#D8C080", "window_glow": "#A08850",
            "door": "#3A2A1E", "cloth": ["#8A2A24"], "dome": "#DDE4EA", "roof": "#F0F4F8",
            "containers": ["#4E5A3A", "#7A2A24"], "tent": "#E0E4E0", "vehicle": "#5A6644", "fence": "#5A6068",
        },
        "sky": {"m_SkyTop": "#6F8FAE", "m_SkyHorizon": "#E2E9F0", "m_SkyBottom": "#E9EFF5", "m_SkyClouds": 0.85,
                "m_SkyRotation": 120},
        "fog": {"m_FogColor": "#DCE4EC", "m_FogStart": 14, "m_FogEnd": 82},
        "ambient": "#8C98A8", "light": {"color": "#E6EEFF", "intensity": 0.9, "rotation": [35, 40, 0]},
        "cover": ["barrier", "sandbags", "crates", "barrels"],
        "building": "barracks", "heights": (3.0, 4.2), "depths": (7, 12),
        "props": ["pine", "pine", "pine", "rock", "tower"],
        "backdrop": "mountains",
    },
    "003": {
        "details": "jungle",
        "title": "jungle camp",
        "seed": 33,
        "colors": {
            "ground": "#5C6A32", "road": "#6B5236", "patch": ["#5E4A30", "#63502F", "#5A5A30"],
            "crate": "#7A6A3A", "crate_band": "#4A3E22", "barrels": ["#4E5A2E", "#7A3A22"],
            "metal_dark": "#2A2A22", "sandbag": "#9A8A5E", "wall": "#8A7448", "wall_trim": "#6A5634",
            "concrete": "#8A8A78", "accent": "#C8A030", "cars": ["#4E5A2E"],
            "trunk": "#5A4030", "leaf": "#2F6B2A", "leaves": ["#2F6B2A", "#3E7F2E", "#24541F", "#4A8A34"],
            "rock": "#6A6A5A", "buildings": ["#B89A5A", "#A88A4E", "#C4A868"], "window": "#2A2418",
            "door": "#3A2A18", "cloth": ["#5E6B3A"], "dome": "#8A7A42", "roof": "#9A8446",
            "containers": ["#4E5A2E"], "tent": "#5E6B3A", "vehicle": "#4E5A2E", "fence": "#5A4A30",
        },
        "sky": {"m_SkyTop": "#5E94B0", "m_SkyHorizon": "#C8D8B0", "m_SkyBottom": "#5C6A32", "m_SkyClouds": 0.6,
                "m_SkyRotation": 200},
        "fog": {"m_FogColor": "#93A880", "m_FogStart": 12, "m_FogEnd": 70},
        "ambient": "#6A7A52", "light": {"color": "#FFF2D2", "intensity": 0.95, "rotation": [60, 20, 0]},
        "cover": ["logs", "sandbags", "crates", "barrels"],
        "building": "hut", "heights": (2.4, 3.0), "depths": (4, 6),
        "props": ["tree", "tree", "bush", "tent", "rock", "bush"],
        "backdrop": "forest",
    },
    "004": {
        "details": "city",
        "title": "city street at dusk",
        "seed": 44,
        "colors": {
            "ground": "#4A4D54", "road": "#3A3D44", "patch": ["#44474E", "#505359"],
            "crate": "#8A6A44", "crate_band": "#4E3A24", "barrels": ["#B8322E", "#2E5E9E"],
            "metal_dark": "#26282C", "sandbag": "#A89A78", "wall": "#9A948A", "wall_trim": "#6E6A64",
            "concrete": "#B4B2AA", "accent": "#E0A020", "cars": ["#B8322E", "#D8D8D0", "#E0B030", "#2E4E7A", "#2A2624"],
            "trunk": "#4A3A2E", "leaf": "#3E6A34", "leaves": ["#3E6A34", "#4A7A3A"], "rock": "#7A7A78",
            "buildings": ["#8A5A48", "#B8B0A0", "#5E6A78", "#9E8A70", "#6E5A58"], "window": "#F2D28A",
            "window_glow": "#C89848", "door": "#2A2A2E", "cloth": ["#B8322E", "#2E6E5E", "#D8A030"],
            "dome": "#9A948A", "roof": "#5A5A5E", "containers": ["#8A5A48"], "tent": "#6A6A60",
            "vehicle": "#4E5A3A", "fence": "#3A3C40",
        },
        "sky": {"m_SkyTop": "#27366A", "m_SkyHorizon": "#F28A5C", "m_SkyBottom": "#3A3D44", "m_SkyClouds": 0.45,
                "m_SkyRotation": 260},
        "fog": {"m_FogColor": "#A8766A", "m_FogStart": 22, "m_FogEnd": 105},
        "ambient": "#747088", "light": {"color": "#FFB27A", "intensity": 0.95, "rotation": [22, -60, 0]},
        "cover": ["car", "barrier", "crates", "barrels", "sandbags"],
        "building": "city", "heights": (9.0, 26.0), "depths": (7, 11),
        "props": ["lamp", "car", "lamp", "barrel"],
        "backdrop": "skyline",
    },
    "005": {
        "details": "yard",
        "title": "industrial yard",
        "seed": 55,
        "colors": {
            "ground": "#8C8A84", "road": "#7A7872", "patch": ["#84827C", "#96948C", "#6E6C66"],
            "crate": "#9A7A4A", "crate_band": "#5E4A2A", "barrels": ["#2E5E9E", "#C8642A", "#3E7A4E"],
            "metal_dark": "#3A3E42", "sandbag": "#A89C7C", "wall": "#A8A49A", "wall_trim": "#7E7A72",
            "concrete": "#B8B4AA", "accent": "#E0B030", "cars": ["#E0B030", "#3A3E42"],
            "trunk": "#5A4A3A", "leaf": "#4E6A3A", "leaves": ["#4E6A3A"], "rock": "#7A7872",
            "buildings": ["#8E949A", "#A4A09A", "#6E7880"], "window": "#3A4A58", "door": "#3A3E42",
            "cloth": ["#E0B030"], "dome": "#B8BCC0", "roof": "#5E646A",
            "containers": ["#C8642A", "#2E5E9E", "#3E7A4E", "#9E2E2A", "#D8B040"], "tent": "#6E6A5A",
            "vehicle": "#E0B030", "fence": "#5E6268",
        },
        "sky": {"m_SkyTop": "#6E7888", "m_SkyHorizon": "#CEC8BC", "m_SkyBottom": "#8C8A84", "m_SkyClouds": 0.9,
                "m_SkyRotation": 75},
        "fog": {"m_FogColor": "#B6B2A8", "m_FogStart": 18, "m_FogEnd": 92},
        "ambient": "#7A7A78", "light": {"color": "#F2EEE6", "intensity": 0.85, "rotation": [55, 120, 0]},
        "cover": ["barrels", "crates", "barrier", "crate"],
        "building": "warehouse", "heights": (7.0, 11.0), "depths": (10, 16),
        "props": ["container", "container", "silo", "barrel", "lamp"],
        "backdrop": "chimneys",
    },
    "006": {
        "details": "base",
        "title": "military base",
        "seed": 66,
        "scene": "MapBase",
        "colors": {
            "ground": "#9A9068", "road": "#56584F", "patch": ["#5E6056", "#4E5048", "#8A8460"],
            "crate": "#5E6A3A", "crate_band": "#3A4224", "barrels": ["#A8322B", "#4E5A36", "#7A6A3A"],
            "metal_dark": "#2E302A", "sandbag": "#A8986A", "wall": "#8A8C7A", "wall_trim": "#6A6C5E",
            "concrete": "#A8A89A", "accent": "#E0C020", "cars": ["#4E5A36"],
            "trunk": "#5A4A34", "leaf": "#4A6A34", "leaves": ["#4A6A34", "#587A3E"], "rock": "#807A66",
            "buildings": ["#6E7458", "#7A7E66", "#626850"], "window": "#2A2E26", "door": "#3A3E30",
            "cloth": ["#5E6A3A"], "dome": "#8A8C7A", "roof": "#4E5440", "containers": ["#4E5A36"],
            "tent": "#5E6A3A", "vehicle": "#4E5A36", "fence": "#4A4E48",
        },
        "sky": {"m_SkyTop": "#4278BE", "m_SkyHorizon": "#DCE2D2", "m_SkyBottom": "#807C56", "m_SkyClouds": 0.4,
                "m_SkyRotation": 160},
        "fog": {"m_FogColor": "#C8CCB8", "m_FogStart": 24, "m_FogEnd": 112},
        "ambient": "#7A7C66", "light": {"color": "#FFF2D8", "intensity": 1.05, "rotation": [50, 150, 0]},
        "cover": ["sandbags", "sandbags", "crates", "barrier"],
        "building": "hangar", "heights": (5.5, 7.5), "depths": (10, 14),
        "props": ["tank", "tower", "tent", "crate_stack", "lamp", "barrel"],
        "backdrop": "hills",
    },
    "007": {
        "details": "deck",
        "title": "ship deck",
        "seed": 77,
        "scene": "MapShip",
        "colors": {
            "ground": "#6E767E", "road": "#7E868E", "patch": ["#687078", "#747C84"],
            "crate": "#8A6A44", "crate_band": "#4E3A24", "barrels": ["#C8642A", "#2E5E9E"],
            "metal_dark": "#2E3236", "sandbag": "#A8A08A", "wall": "#8A949E", "wall_trim": "#E0B030",
            "concrete": "#9AA2AA", "accent": "#E0B030", "cars": ["#D8D8D0"],
            "trunk": "#5A4A3A", "leaf": "#4E6A3A", "leaves": ["#4E6A3A"], "rock": "#7A7872",
            "buildings": ["#E8E8E0", "#D8DCDC"], "window": "#2A3440", "door": "#4A545E",
            "cloth": ["#E0B030"], "dome": "#E8E8E0", "roof": "#C8CCCC",
            "containers": ["#C8642A", "#2E5E9E", "#3E7A4E", "#9E2E2A"], "tent": "#6E6A5A",
            "vehicle": "#E05A20", "fence": "#C8CCD0",
        },
        "sky": {"m_SkyTop": "#2E6EC4", "m_SkyHorizon": "#CFE2EF", "m_SkyBottom": "#1E4E6E", "m_SkyClouds": 0.5,
                "m_SkyRotation": 300},
        "fog": {"m_FogColor": "#B6CAD6", "m_FogStart": 26, "m_FogEnd": 125},
        "ambient": "#7C8A98", "light": {"color": "#FFF8EA", "intensity": 1.1, "rotation": [45, -120, 0]},
        "cover": ["hatch", "crates", "barrels", "crate"],
        "building": None, "heights": (0, 0), "depths": (0, 0),
        "props": ["vent", "crate_stack", "bollard", "vent"],
        "backdrop": "sea",
    },
}

Z_FROM, Z_TO = -30.0, 120.0   # how far the sides are built; the fog hides what lies beyond


class MapBuilder:
    def __init__(self, map_id, points):
        self.id = map_id
        self.t = THEMES[map_id]
        self.rng = random.Random(self.t["seed"])
        self.kit = Kit(self.t, self.rng)
        self.layout = Layout(points)
        self.points = points
        self.c = self.t["colors"]
        self.street = self.layout.half_width + 2.2   # half width of the open middle
        self.placed = []                            # (x, z, radius) of props, to keep them apart

    def build(self):
        name = self.t.get("scene") or ("Map" + self.id)
        root = Node(name)
        settings = {"m_AmbientLight": self.t["ambient"], "m_Fog": True}
        settings.update(self.t["fog"])
        settings.update(self.t["sky"])
        root.comp("SceneRenderSettings", **settings)
        light = self.t["light"]
        root.add(Node("Sun", rot=light["rotation"]).comp("Light", m_Color=light["color"], m_Intensity=light["intensity"]))
        root.add(self.path_points())
        root.add(self.ground())
        root.add(self.cover())
        if self.t["building"]:
            root.add(self.sides())
        root.add(self.props())
        root.add(self.backdrop())
        if self.t.get("snow"):
            root.add(self.snowfall())
        return root

    def path_points(self):
        node = Node("MapPathPoint")
        for name, p in self.points.items():
            node.add(Node(name, list(p)))
        return node

    # --- ground -----------------------------------------------------------------------------------------------

    def ground(self):
        g = Node("Ground")
        if self.id == "007":
            return self.ship_hull(g)
        length = Z_TO - Z_FROM + 60
        mid = (Z_TO + Z_FROM) / 2
        g.add(mesh_node("Floor", "Box", [0, -0.25, mid], [160, 0.5, length], self.c["ground"], collider=True))
        g.add(mesh_node("Road", "Box", [0, 0.005, mid], [self.street * 2 - 1.0, 0.01, length], self.c["road"]))
        for sgn in (-1, 1):
            g.add(mesh_node("Kerb", "Box", [sgn * (self.street - 0.4), 0.06, mid], [0.3, 0.12, length], self.c["wall_trim"]))
        natural = self.t["details"] in ("sand", "snow", "jungle")
        for i in range(26):
            x = self.rng.uniform(-self.street - 6, self.street + 6)
            z = self.rng.uniform(Z_FROM, Z_TO)
            # Worn and stained patches: soft round blobs outdoors, slabs on paved ground.
            shape = "Cylinder" if natural else "Box"
            g.add(mesh_node("Patch", shape, [x, 0.012 + i * 0.0004, z],
                            [self.rng.uniform(2, 6), 0.005 if natural else 0.01, self.rng.uniform(2, 7)],
                            self.rng.choice(self.c["patch"]), rot=[0, self.rng.uniform(0, 90), 0]))
        if self.t["building"] in ("city", "hangar"):
            lane = "#E8E4D8" if self.t["building"] == "city" else "#D8B830"
            for z in range(int(Z_FROM), int(Z_TO), 9):
                g.add(mesh_node("Lane", "Box", [0, 0.014, z], [0.18, 0.01, 3.5], lane))
            if self.t["building"] == "hangar":
                for sgn in (-1, 1):
                    g.add(mesh_node("EdgeLine", "Box", [sgn * (self.street - 1.2), 0.014, mid], [0.16, 0.01, length], lane))
        else:
            for x in (-1.1, 1.1):
                g.add(mesh_node("Rut", "Box", [x, 0.016, mid], [0.45, 0.01, length], self.darker(self.c["road"], 0.88)))
        g.add(self.ground_details())
        return g

    def darker(self, color, k):
        h = color.lstrip("#")
        return "#%02X%02X%02X" % tuple(max(0, min(255, int(int(h[i:i + 2], 16) * k))) for i in (0, 2, 4))

    def ground_details(self):
        """Small flat things on the floor around each station, where the player looks down: stones, marks,
        litter (no colliders, nothing tall enough to hide anybody)."""
        g = Node("Details")
        kinds = GROUND_DETAILS[self.t["details"]]
        for st in self.layout.stations.values():
            for i in range(14):
                x = st[0] + self.rng.uniform(-self.street + 0.6, self.street - 0.6)
                z = st[2] + self.rng.uniform(-3, 11)
                if math.hypot(x - st[0], z - st[2]) < 3.0:
                    # Not under the player's feet, where a pebble looks like a boulder.
                    z += 3.0
                shape, size, color = kinds[self.rng.randrange(len(kinds))]
                sx = self.rng.uniform(size[0] * 0.7, size[0] * 1.3)
                sz = self.rng.uniform(size[2] * 0.7, size[2] * 1.3)
                g.add(mesh_node("Bit", shape, [x, size[1] / 2 + 0.004 * (i % 4), z], [sx, size[1], sz],
                                self.kit.jitter(color, 0.06), rot=[0, self.rng.uniform(0, 180), 0]))
            if self.t["details"] == "city":
                for k in range(-4, 5):
                    g.add(mesh_node("Zebra", "Box", [k * 1.3, 0.018, st[2] + 5.5], [0.7, 0.01, 3.2], "#D8D6CC"))
        return g

    def ship_hull(self, g):
        half = self.street + 0.8
        length = 150
        mid = 45
        c = self.c
        g.add(mesh_node("Deck", "Box", [0, -0.25, mid], [half * 2, 0.5, length], c["ground"], collider=True))
        for k in range(-int(half), int(half) + 1, 2):
            g.add(mesh_node("Seam", "Box", [k, 0.004, mid], [0.04, 0.01, length], "#5E666E"))
        for sgn in (-1, 1):
            g.add(mesh_node("Walkway", "Box", [sgn * 2.6, 0.006, mid], [0.9, 0.01, length], "#5A6E5E"))
        for sgn in (-1, 1):
            g.add(mesh_node("Hull", "Box", [sgn * (half + 0.3), -3.0, mid], [0.6, 6.5, length], "#2E3A46", collider=True))
            g.add(mesh_node("Boot", "Box", [sgn * (half + 0.32), -1.2, mid], [0.62, 0.5, length], "#A8322B"))
            g.add(mesh_node("Line", "Box", [sgn * (half - 0.5), 0.008, mid], [0.2, 0.01, length], c["accent"]))
            for z in range(-28, 122, 4):
                g.add(mesh_node("Stanchion", "Cylinder", [sgn * half, 0.55, z], [0.07, 0.55, 0.07], "#C8CCD0"))
            for y in (0.55, 1.1):
                g.add(mesh_node("Rail", "Box", [sgn * half, y, mid], [0.06, 0.06, length], "#D8DCE0"))
        g.add(mesh_node("Bow", "Box", [0, 0.6, -29.5], [half * 2 + 1.2, 1.8, 1.0], "#2E3A46", collider=True))
        g.add(mesh_node("Sea", "Plane", [0, -4.0, 60], [60, 1, 60], "#1F5372"))
        for i in range(40):
            x = self.rng.choice((-1, 1)) * self.rng.uniform(half + 3, 120)
            z = self.rng.uniform(-80, 260)
            g.add(mesh_node("Wave", "Box", [x, -3.95, z], [self.rng.uniform(1.5, 5), 0.02, 0.3], "#CFE2EF",
                            rot=[0, self.rng.uniform(-10, 10), 0]))
        g.add(self.ground_details())
        return g

    # --- cover at the firing spots ----------------------------------------------------------------------------

    # Cover kinds: width along the cover's face and depth, for keeping walks clear of it.
    COVER_SIZE = {"crates": (1.95, 1.0), "crate": (1.1, 1.1), "barrels": (1.95, 0.7), "sandbags": (1.65, 0.55),
                  "wall": (1.8, 0.45), "barrier": (1.85, 0.6), "logs": (1.95, 0.6), "hatch": (1.95, 1.05),
                  "car": (4.0, 1.85), "barrel": (0.65, 0.65)}

    def cover(self):
        g = Node("Cover")
        kinds = self.t["cover"]
        for i, (name, p) in enumerate(self.layout.firing):
            st = self.layout.station_of(name)
            dx, dz = st[0] - p[0], st[2] - p[2]
            n = math.hypot(dx, dz)
            dx, dz = dx / n, dz / n
            yaw = math.degrees(math.atan2(dx, dz))
            first = kinds[(i * 7 + self.rng.randrange(len(kinds))) % len(kinds)]
            choice = None
            for kind in (first, "crate", "barrel"):
                for dist in (1.0, 1.25, 0.85, 0.6):
                    for shift in (0.0, 0.3, -0.3, 0.6, -0.6, 0.9, -0.9, 1.2, -1.2):
                        # Along the face: (dz, -dx) is the face's own x axis.
                        x = p[0] + dx * dist + dz * shift
                        z = p[2] + dz * dist - dx * shift
                        if self.cover_clear(kind, x, z, dx, dz):
                            choice = (kind, x, z)
                            break
                    if choice:
                        break
                if choice:
                    break
            if choice is None:
                raise SystemExit("map %s: no room for cover before %s" % (self.id, name))
            kind, x, z = choice
            node = self.kit.barrel([x, 0, z]) if kind == "barrel" else self.kit.cover(kind, [x, 0, z], yaw)
            node.name = "Cover_" + name
            g.add(node)
            self.placed.append((x, z, self.COVER_SIZE[kind][0] / 2))
        return g

    def cover_clear(self, kind, x, z, dx, dz):
        """Whether cover of that kind at (x, z), facing along (dx, dz), keeps every walk clear."""
        width, depth = self.COVER_SIZE[kind]
        ax, az = x + dz * width / 2, z - dx * width / 2
        bx, bz = x - dz * width / 2, z + dx * width / 2
        for a, b in self.layout.walks:
            if seg_seg_dist((ax, az), (bx, bz), a, b) < depth / 2 + 0.45:
                return False
        return all(math.hypot(x - px, z - pz) >= width / 2 + pr + 0.2 for px, pz, pr in self.placed)

    # --- the sides ----------------------------------------------------------------------------------------------

    def sides(self):
        g = Node("Buildings")
        lo_h, hi_h = self.t["heights"]
        lo_d, hi_d = self.t["depths"]
        for side in (-1, 1):
            z = Z_FROM + self.rng.uniform(0, 4)
            while z < Z_TO:
                d = self.rng.uniform(lo_d, hi_d)
                w = self.rng.uniform(6, 10)
                h = self.rng.uniform(lo_h, hi_h)
                x = side * (self.street + 1.0 + w / 2 + self.rng.uniform(0, 1.5))
                g.add(self.kit.building([x, 0, z + d / 2], side, w, d, h))
                z += d + self.rng.uniform(0.6, 3.0)
        # Behind the start, a row across the street closes the view back.
        z = Z_FROM - 4
        x = -self.street - 4
        while x < self.street + 4:
            d = self.rng.uniform(lo_d, hi_d)
            h = self.rng.uniform(lo_h, hi_h)
            b = self.kit.building([x + d / 2, 0, z], 1, 8, d, h)
            b.rot = [0, 0, 0]
            g.add(b)
            x += d + 0.5
        return g

    # --- props ----------------------------------------------------------------------------------------------------

    def free(self, x, z, radius, spacing=2.5):
        return all(math.hypot(x - px, z - pz) >= radius + pr + spacing for px, pz, pr in self.placed)

    def props(self):
        g = Node("Props")
        kinds = self.t["props"]
        edge = self.street - 0.9
        tries = 0
        placed = 0
        # In the street: only where they keep every walk and, when tall, every sight line clear.
        while tries < 3000 and placed < 34:
            tries += 1
            kind = kinds[tries % len(kinds)]
            x = self.rng.uniform(-edge, edge)
            z = self.rng.uniform(-4, 92)
            radius, tall = self.footprint(kind)
            if abs(x) + radius > self.street + 0.5:
                continue
            if not (self.layout.clear(x, z, radius, tall) and self.free(x, z, radius)):
                continue
            if any(math.hypot(x - st[0], z - st[2]) < radius + 5.0 for st in self.layout.stations.values()):
                continue
            g.add(self.prop(kind, x, z))
            self.placed.append((x, z, radius))
            placed += 1
        # Along the kerbs, in front of the buildings: lamps, trees, parked cars.
        if self.t["building"]:
            for side in (-1, 1):
                z = Z_FROM + 3
                while z < Z_TO:
                    kind = kinds[int(z) % len(kinds)]
                    x = side * (self.street - 0.2 + self.rng.uniform(0, 0.6))
                    radius, tall = self.footprint(kind)
                    if self.free(x, z, radius, 1.0) and self.layout.clear(x, z, radius, tall):
                        p = self.prop(kind, x, z, facing=-90 * side)
                        g.add(p)
                        self.placed.append((x, z, radius))
                    z += self.rng.uniform(6, 11)
        if self.id == "007":
            g.add(self.ship_deck_props())
        return g

    def footprint(self, kind):
        return {"palm": (0.4, True), "pine": (1.2, True), "tree": (1.5, True), "bush": (0.9, False),
                "rock": (0.9, False), "car": (2.1, True), "lamp": (0.3, True), "barrel": (0.4, False),
                "tower": (1.7, True), "tent": (1.8, True), "container": (3.1, True), "silo": (1.8, True),
                "tank": (3.3, True), "crate_stack": (1.0, True), "bollard": (0.3, False),
                "vent": (0.5, True)}[kind]

    def prop(self, kind, x, z, facing=None):
        kit = self.kit
        yaw = facing if facing is not None else self.rng.uniform(0, 360)
        if kind == "palm":
            return kit.palm([x, 0, z])
        if kind == "pine":
            return kit.pine([x, 0, z])
        if kind == "tree":
            return kit.jungle_tree([x, 0, z])
        if kind == "bush":
            return kit.bush([x, 0, z])
        if kind == "rock":
            return kit.rock([x, 0, z])
        if kind == "car":
            return kit.car([x, 0, z], self.rng.uniform(-20, 20) + self.rng.choice((0, 180)))
        if kind == "lamp":
            return kit.lamp([x, 0, z], 90 if x > 0 else -90)
        if kind == "barrel":
            return kit.barrel([x, 0, z], tipped=self.rng.random() < 0.3)
        if kind == "tower":
            return kit.tower([x, 0, z], yaw)
        if kind == "tent":
            return kit.tent([x, 0, z], yaw)
        if kind == "container":
            return kit.container([x, 0, z], self.rng.choice((0, 90, 180)) + self.rng.uniform(-5, 5),
                                 stack=self.rng.choice((1, 1, 2)))
        if kind == "silo":
            g = kit.group("Silo", [x, 0, z])
            h = self.rng.uniform(6, 10)
            g.add(mesh_node("Tank", "Cylinder", [0, h / 2, 0], [3.2, h / 2, 3.2], kit.jitter(self.c["dome"]), collider=True))
            g.add(mesh_node("Cap", "Sphere", [0, h, 0], [3.2, 1.2, 3.2], kit.jitter(self.c["dome"])))
            g.add(mesh_node("Band", "Cylinder", [0, h * 0.3, 0], [3.25, 0.15, 3.25], self.c["accent"]))
            g.add(mesh_node("Ladder", "Box", [0, h / 2, 1.62], [0.4, h, 0.05], self.c["metal_dark"]))
            return g
        if kind == "tank":
            return kit.tank([x, 0, z], yaw)
        if kind == "crate_stack":
            g = kit.group("CrateStack", [x, 0, z], yaw)
            g.add(kit.crate([-0.5, 0, 0], 5, 1.0))
            g.add(kit.crate([0.55, 0, 0.1], -10, 1.0))
            g.add(kit.crate([0.0, 1.0, 0.05], 20, 0.9))
            return g
        if kind == "vent":
            g = kit.group("Vent", [x, 0, z], yaw)
            g.add(mesh_node("Pipe", "Cylinder", [0, 0.6, 0], [0.45, 0.6, 0.45], "#D8DCDC", collider=True))
            g.add(mesh_node("Cowl", "Sphere", [0, 1.25, 0.08], [0.75, 0.6, 0.8], "#D8DCDC"))
            g.add(mesh_node("Mouth", "Cylinder", [0, 1.3, 0.36], [0.45, 0.04, 0.45], "#1E2226", rot=[90, 0, 0]))
            return g
        if kind == "bollard":
            g = kit.group("Bollard", [x, 0, z])
            g.add(mesh_node("Post", "Cylinder", [0, 0.3, 0], [0.45, 0.3, 0.45], "#2E3236", collider=True))
            g.add(mesh_node("Cap", "Cylinder", [0, 0.62, 0], [0.6, 0.04, 0.6], "#2E3236"))
            return g
        raise ValueError(kind)

    def ship_deck_props(self):
        """Containers, lifeboats and cranes along a ship's sides where no sight line runs."""
        g = Node("Deck")
        kit = self.kit
        half = self.street + 0.8
        for side in (-1, 1):
            for z0 in range(-24, 112, 4):
                z = z0 + self.rng.uniform(-0.5, 0.5)
                x = side * (half + 2.2)
                if self.rng.random() < 0.35:
                    boat = kit.group("Lifeboat", [x, 1.6, z])
                    boat.add(mesh_node("Hull", "Capsule", [0, 0, 0], [1.6, 2.2, 1.2], "#E05A20", rot=[90, 0, 0]))
                    boat.add(mesh_node("Cover", "Box", [0, 0.5, 0], [1.3, 0.3, 3.4], "#F0F0E8"))
                    for dz in (-1.4, 1.4):
                        boat.add(mesh_node("Davit", "Box", [-side * 1.0, 0.2, dz], [0.15, 2.4, 0.15], "#C8CCD0"))
                    g.add(boat)
        for z in (-18, 14, 46, 78):
            crane = kit.group("Crane", [-(half - 1.2), 0, z])
            crane.add(mesh_node("Mast", "Cylinder", [0, 5, 0], [0.7, 5, 0.7], "#E0B030", collider=True))
            crane.add(mesh_node("Cab", "Box", [0, 8.5, 0], [1.6, 1.4, 1.6], "#E0B030"))
            crane.add(mesh_node("Boom", "Box", [4.5, 10.5, 0], [9, 0.4, 0.4], "#E0B030", rot=[0, 0, 20]))
            crane.add(mesh_node("Cable", "Box", [8.7, 10.5, 0], [0.05, 3.0, 0.05], "#2E3236"))
            crane.add(mesh_node("Hook", "Box", [8.7, 8.9, 0], [0.3, 0.3, 0.3], "#2E3236"))
            if self.layout.clear(crane.pos[0], z, 0.6, True):
                g.add(crane)
        # The bridge at the stern end and a funnel.
        bridge = Node("Bridge", [0, 0, 104])
        bridge.add(mesh_node("Block", "Box", [0, 5, 6], [half * 2 - 0.4, 10, 12], "#E8E8E0", collider=True))
        bridge.add(mesh_node("Upper", "Box", [0, 12, 4], [half * 2 + 2, 4, 6], "#E8E8E0", collider=True))
        bridge.add(mesh_node("Windows", "Box", [0, 12.6, 0.95], [half * 2 + 1.6, 1.2, 0.05], "#2A3440"))
        for y in (2.5, 5.5, 8.5):
            bridge.add(mesh_node("Portholes", "Box", [0, y, -0.03], [half * 2 - 1.4, 0.6, 0.05], "#2A3440"))
        bridge.add(mesh_node("Wing", "Box", [0, 14.2, 4], [half * 2 + 3, 0.3, 7], "#C8CCCC"))
        bridge.add(mesh_node("Funnel", "Cylinder", [0, 18, 9], [3, 4, 3], "#A8322B"))
        bridge.add(mesh_node("FunnelTop", "Cylinder", [0, 22.2, 9], [3.1, 0.3, 3.1], "#1E1E20"))
        bridge.add(mesh_node("Mast", "Cylinder", [0, 19, 3], [0.3, 5, 0.3], "#C8CCD0"))
        bridge.add(mesh_node("Radar", "Box", [0, 23.5, 3], [2.4, 0.2, 0.4], "#C8CCD0"))
        g.add(bridge)
        return g

    # --- far away --------------------------------------------------------------------------------------------------

    def backdrop(self):
        g = Node("Backdrop")
        kind = self.t["backdrop"]
        rng = self.rng
        if kind == "sea":
            for i in range(5):
                x = rng.choice((-1, 1)) * rng.uniform(40, 110)
                z = rng.uniform(20, 220)
                ship = Node("FarShip", [x, -4, z], [0, rng.uniform(-20, 20), 0])
                ship.add(mesh_node("Hull", "Box", [0, 1.5, 0], [8, 3, 40], "#3A4652"))
                ship.add(mesh_node("Top", "Box", [0, 5, -14], [7, 5, 8], "#D8DCDC"))
                g.add(ship)
            for i in range(3):
                g.add(mesh_node("Island", "Sphere", [rng.uniform(-160, 160), -8, rng.uniform(200, 280)],
                                [rng.uniform(60, 120), rng.uniform(25, 40), 40], "#5E7A6A"))
            return g
        far = Z_TO + 20
        for i in range(16):
            x = -90 + i * 12 + rng.uniform(-3, 3)
            if kind == "dunes":
                g.add(mesh_node("Dune", "Sphere", [x, -2, far + rng.uniform(0, 30)], [rng.uniform(30, 50), rng.uniform(10, 18), 30],
                                self.kit.jitter(self.c["ground"], 0.05)))
            elif kind == "mountains":
                g.add(mesh_node("Peak", "Sphere", [x, 0, far + rng.uniform(10, 40)], [rng.uniform(25, 40), rng.uniform(35, 60), 30],
                                self.kit.jitter("#B8C4D0", 0.06)))
            elif kind == "forest":
                g.add(mesh_node("Canopy", "Sphere", [x, 4, far + rng.uniform(-10, 10)], [rng.uniform(14, 20), rng.uniform(14, 20), 14],
                                self.kit.jitter(rng.choice(self.c["leaves"]), 0.06)))
            elif kind == "skyline":
                h = rng.uniform(25, 60)
                g.add(mesh_node("Tower", "Box", [x, h / 2, far + rng.uniform(0, 20)], [rng.uniform(8, 12), h, 10],
                                self.kit.jitter("#3E4660", 0.1)))
                g.add(mesh_node("Lights", "Box", [x, h * 0.6, far - 5.1], [6, h * 0.5, 0.1], "#5A5A70", emission="#3A3448"))
            elif kind == "chimneys":
                h = rng.uniform(12, 30)
                g.add(mesh_node("Hall", "Box", [x, h / 3, far + rng.uniform(0, 20)], [11, h / 1.5, 14],
                                self.kit.jitter("#7A7E84", 0.08)))
                if i % 3 == 0:
                    g.add(mesh_node("Chimney", "Cylinder", [x, h, far + 5], [1.6, h, 1.6], "#8A6A5A"))
                    g.add(self.smoke([x, h * 2, far + 5]))
            elif kind == "hills":
                g.add(mesh_node("Hill", "Sphere", [x, -4, far + rng.uniform(0, 30)], [rng.uniform(35, 55), rng.uniform(18, 26), 34],
                                self.kit.jitter("#6E7A52", 0.06)))
        if kind == "forest":
            for side in (-1, 1):
                for z in range(int(Z_FROM), int(Z_TO), 7):
                    g.add(self.kit.jungle_tree([side * (self.street + rng.uniform(9, 15)), 0, z + rng.uniform(-2, 2)], 1.4))
        if kind == "mountains":
            for side in (-1, 1):
                for z in range(int(Z_FROM), int(Z_TO), 9):
                    g.add(self.kit.pine([side * (self.street + rng.uniform(14, 22)), 0, z + rng.uniform(-2, 2)], 1.3))
        if kind == "hills":
            g.add(self.base_extras())
        if kind == "dunes":
            g.add(self.minaret())
        return g

    def minaret(self):
        g = Node("Minaret", [-(self.street + 16), 0, 70])
        g.add(mesh_node("Shaft", "Cylinder", [0, 9, 0], [1.6, 9, 1.6], "#E0C89A", collider=True))
        g.add(mesh_node("Balcony", "Cylinder", [0, 15, 0], [2.4, 0.3, 2.4], "#C8A874"))
        g.add(mesh_node("Top", "Sphere", [0, 18.6, 0], [1.8, 2.4, 1.8], "#2E7A7A"))
        return g

    def base_extras(self):
        """A helipad and a flag mast beside the base's street."""
        g = Node("Airfield")
        x = self.street + 14
        pad = Node("Helipad", [x, 0, 40])
        pad.add(mesh_node("Pad", "Cylinder", [0, 0.02, 0], [12, 0.02, 12], "#4A4C46"))
        pad.add(mesh_node("H1", "Box", [-1.5, 0.05, 0], [0.6, 0.02, 5], "#E8E4D0"))
        pad.add(mesh_node("H2", "Box", [1.5, 0.05, 0], [0.6, 0.02, 5], "#E8E4D0"))
        pad.add(mesh_node("H3", "Box", [0, 0.05, 0], [3, 0.02, 0.6], "#E8E4D0"))
        g.add(pad)
        mast = Node("FlagMast", [-(self.street + 8), 0, 24])
        mast.add(mesh_node("Pole", "Cylinder", [0, 6, 0], [0.2, 6, 0.2], "#C8CCD0", collider=True))
        mast.add(mesh_node("Flag", "Box", [0.9, 11, 0], [1.8, 1.1, 0.04], "#2E5E3A"))
        g.add(mast)
        return g

    def smoke(self, pos):
        node = Node("Smoke", pos, [-90, 0, 0])
        node.comp("ParticleSystem", m_Looping=True, m_PlayOnAwake=True, m_Duration=5, m_StartLifetime=[5, 7],
                  m_StartSpeed=[1.5, 2.5], m_StartSize=[2, 3.5], m_StartColor="#9A9894", m_SpreadAngle=12,
                  m_ShapeRadius=0.8, m_GravityModifier=-0.02, m_SimulationSpace="World", m_EmissionRate=4,
                  m_MaxParticles=40, m_SizeOverLifetime=[1, 3],
                  m_ColorOverLifetime=[{"time": 0, "color": "#9A9894C0"}, {"time": 1, "color": "#B6B2A800"}])
        return node

    def snowfall(self):
        g = Node("Snowfall")
        for z in (6, 24, 40, 56, 72):
            node = Node("Snow", [0, 7, z])
            node.comp("ParticleSystem", m_Looping=True, m_PlayOnAwake=True, m_Duration=8, m_StartLifetime=[7, 9],
                      m_StartSpeed=[0.1, 0.4], m_StartSize=[0.08, 0.16], m_StartColor="#FFFFFF", m_SpreadAngle=180,
                      m_ShapeRadius=12, m_GravityModifier=0.012, m_SimulationSpace="World", m_EmissionRate=40,
                      m_MaxParticles=360)
            g.add(node)
        return g


# Flat bits strewn around the stations: (mesh, size x/y/z, colour).
GROUND_DETAILS = {
    "sand": [("Sphere", [0.5, 0.12, 0.4], "#B89868"), ("Box", [0.15, 0.03, 1.2], "#8A6A43"),
             ("Cylinder", [1.6, 0.01, 1.6], "#C49A62"), ("Sphere", [0.25, 0.08, 0.25], "#9A7A52"),
             ("Box", [0.6, 0.02, 0.4], "#B89A6A")],
    "snow": [("Sphere", [1.4, 0.25, 1.0], "#F6F9FC"), ("Cylinder", [1.8, 0.01, 1.8], "#C4CED8"),
             ("Sphere", [0.4, 0.12, 0.3], "#7A8088"), ("Box", [0.15, 0.03, 1.1], "#5A4634")],
    "jungle": [("Cylinder", [1.8, 0.01, 1.4], "#4A3A26"), ("Box", [0.1, 0.25, 0.1], "#4E8A34"),
               ("Sphere", [0.5, 0.15, 0.4], "#6A6A5A"), ("Sphere", [0.6, 0.22, 0.5], "#2F5E26"),
               ("Box", [0.18, 0.08, 1.4], "#5A4030")],
    "city": [("Cylinder", [0.8, 0.01, 0.8], "#2A2A2E"), ("Box", [0.3, 0.01, 0.4], "#D8D4C8"),
             ("Box", [0.9, 0.01, 0.5], "#26282C"), ("Box", [0.25, 0.2, 0.25], "#6A5A44")],
    "yard": [("Cylinder", [1.4, 0.01, 1.1], "#5E5C58"), ("Box", [1.2, 0.05, 1.0], "#9A7A4A"),
             ("Box", [0.12, 0.01, 2.4], "#E0B030"), ("Cylinder", [0.3, 0.08, 0.3], "#3A3E42")],
    "base": [("Box", [0.12, 0.01, 2.4], "#E8E4D0"), ("Cylinder", [1.5, 0.01, 1.2], "#6A684E"),
             ("Box", [0.5, 0.3, 0.35], "#4E5A36"), ("Sphere", [0.4, 0.12, 0.3], "#8A866A")],
    "deck": [("Box", [1.6, 0.03, 1.6], "#5E666E"), ("Box", [0.12, 0.01, 2.4], "#E0B030"),
             ("Cylinder", [0.5, 0.05, 0.5], "#4A545E"), ("Cylinder", [0.3, 0.02, 0.3], "#5A6268")],
}


def maps_readme():
    rows = []
    for map_id in sorted(THEMES):
        t = THEMES[map_id]
        where = ("scene `Scenes/%s` (loaded additively)" % t["scene"]) if t.get("scene") else "prefab `Maps/Map%s`" % map_id
        rows.append("| %s | %s | %s | %s |" % (map_id, where, t["title"], ", ".join(t["cover"])))
    return """# Battle maps

Written by `tools/make_maps.py` from `assets/Datas/MapPaths.json` (do not edit by hand; `--check` fails when
a file is stale).

| map id | file | place | cover |
|---|---|---|---|
%s

Each map's root carries a `SceneRenderSettings` (ambient light, fog, the sky's colours, clouds and its
starting `m_SkyRotation`, which the battle turns) and a child "Sun" with the map's `Light`. The renderer
lights with the `Light` enabled last and takes the settings enabled last, so a map added to a scene
brings its own sun, sky and fog.

- "MapPathPoint": a direct child of the root whose direct children are the path points, named and placed
  exactly as `MapPaths.json` lists them for the map (the map's root sits at the origin).
- Static geometry that shots and sight lines meet (floor, walls, buildings, cover, trees, vehicles) has box
  or sphere colliders on layer %d ("Default"), tag "Untagged". Small floor details, windows and trim have
  none. Enemy bodies are on layer %d (see `Battle/Enemy/README.md`), so a shot mask of both meets everything.
- The middle of each street is kept clear: nothing taller than %s stands on a sight line from a station
  (the last point of paths 1 to 5) to the firing spots of its enemies (point 2 of paths 10 s + 1 ... 10 s + 6),
  nothing stands on a walk between two points of a path, and every firing spot has cover lower than %s
  in front of it. `tests/game/battle/MapContentTest.cpp` checks all of it with ray casts.
""" % ("\n".join(rows), WORLD_LAYER, ENEMY_LAYER, COVER_MAX, COVER_MAX)


def map_files():
    paths = load_paths()
    files = {"Resources/Maps/README.md": maps_readme()}
    for map_id in sorted(THEMES):
        builder = MapBuilder(map_id, paths[map_id])
        root = builder.build().to_json()
        if THEMES[map_id].get("scene"):
            files["Scenes/%s.json" % THEMES[map_id]["scene"]] = write_json({"objects": [root]}) + "\n"
        else:
            files["Resources/Maps/Map%s.json" % map_id] = write_json(root) + "\n"
    return files


# ---------------------------------------------------------------------------------------------------------
# Output.


def enemy_files():
    bodies = {name: EnemyBody(name) for name in ENEMY_KINDS}
    files = {}
    for name, body in bodies.items():
        files["Resources/Battle/Enemy/%s.json" % name] = write_json(body.build().to_json()) + "\n"
    files["Resources/Battle/Enemy/README.md"] = enemy_readme(bodies)
    return files


def all_files():
    files = {}
    files.update(enemy_files())
    files.update(map_files())
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="exit 1 when a file differs from what is written")
    args = parser.parse_args()
    stale = []
    for rel, text in all_files().items():
        path = ASSETS / rel
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(rel)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")
            print("wrote assets/" + rel)
    if stale:
        for rel in stale:
            print("stale: assets/%s (run tools/make_maps.py)" % rel, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
