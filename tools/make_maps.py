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
        if shape == "Sphere":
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
        return [idle, squat, move, strafe, jump, flip, hit, death, head_death, reload]

    def controller(self):
        clips = {c["name"]: c for c in self.clips()}
        states = [{"name": name, "clip": clip, "speed": 1} for name, clip in clips.items()]
        params = [{"name": n, "type": "Trigger"} for n in
                  ("Idle", "Move", "Jump", "Flip", "Hit", "Death", "HeadDead", "Reload")]
        params += [{"name": "Squat", "type": "Bool"},
                   {"name": "SpeedX", "type": "Float", "defaultFloat": 0},
                   {"name": "SpeedY", "type": "Float", "defaultFloat": 0}]
        living = ["Idle", "Squat", "Move", "Strafe", "Jump", "Flip", "Hit", "Reload"]
        walking = ["Move", "Strafe"]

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
            transitions.append(tr(s, "Hit", [trig("Hit")], 0.05))
        for s in living:
            transitions.append(tr(s, "Jump", [trig("Jump")], 0.1))
            transitions.append(tr(s, "Flip", [trig("Flip")], 0.1))
            transitions.append(tr(s, "Move", [trig("Move")], 0.2))
            transitions.append(tr(s, "Squat", [trig("Idle"), squat_on], 0.25))
            transitions.append(tr(s, "Idle", [trig("Idle"), squat_off], 0.2))
            transitions.append(tr(s, "Reload", [trig("Reload")], 0.15))
        transitions.append(tr("Move", "Strafe", [{"parameter": "SpeedX", "mode": "Greater", "threshold": 0.55}], 0.2))
        transitions.append(tr("Strafe", "Move", [{"parameter": "SpeedX", "mode": "Less", "threshold": 0.45}], 0.2))
        transitions.append(tr("Idle", "Squat", [squat_on], 0.25))
        transitions.append(tr("Squat", "Idle", [squat_off], 0.125))
        for s in walking:
            transitions.append(tr(s, "Squat", [squat_on], 0.25))
        for s in ("Jump", "Flip"):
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
| Move | loop, 0.8 s walk | trigger "Move"; the end of Jump and Flip | "SpeedX" > 0.55 → Strafe |
| Strafe | loop, 0.7 s side step | from Move when "SpeedX" > 0.55 | "SpeedX" < 0.45 → Move |
| Jump | 0.95 s leap | trigger "Jump" | at its end → Move |
| Flip | 1.05 s cartwheel | trigger "Flip" | at its end → Move |
| Hit | 0.45 s flinch | trigger "Hit" | at its end → Squat or Idle (by "Squat") |
| Reload | 1 s, the magazine comes out and back | trigger "Reload" | at its end → Squat or Idle |
| Death | 1 s fall on the back, holds the last pose | trigger "Death" | none |
| HeadDeath | 0.9 s head thrown back, falls forward turning, holds | trigger "HeadDead" | none |

Every trigger leads out of every living state (also into the state itself), so no trigger stays set to fire
late; the two death states have no way out, so a trigger after death changes nothing.
""" % ("\n".join(rows), ENEMY_LAYER, ENEMY_TAG, ENEMY_LAYER, ENEMY_TAG, WORLD_LAYER)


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
