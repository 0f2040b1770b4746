#!/usr/bin/env python3
"""Writes the merge board's window resources (assets/Resources/UI/...): the board, its slots, the reward
popups, the reminder and the small effects (UI/Window_Offline.json, a reward window now, is edited by
hand). Run after a change:
    python3 tools/make_board_ui.py
    python3 tools/make_board_ui.py --check    exit 1 when a written file differs from what this script writes
"""
import pathlib
import sys

from generated import json_text, write_or_check
from uikit import fill, node, pulse, rect

REPO = pathlib.Path(__file__).resolve().parent.parent
UI = REPO / "assets" / "Resources" / "UI"


def image(sprite="", color="#FFFFFF", raycast=False, sliced=False, aspect=False):
    c = {"type": "Image", "m_Sprite": sprite, "m_Color": color, "m_RaycastTarget": raycast}
    if sliced:
        c["m_Type"] = "Sliced"
    if aspect:
        c["m_PreserveAspect"] = True
    return c


def text(value, size=48, color="#FFFFFF", align="MiddleCenter", outline="#2A1A6E", bold=True):
    out = [{"type": "Text", "m_Text": value, "m_FontSize": size, "m_Color": color, "m_Alignment": align,
            "m_Wrap": False, "m_RaycastTarget": False, "m_Font": "bold" if bold else "regular",
            "m_RichText": True}]
    if outline:
        out.append({"type": "Outline", "m_EffectColor": outline, "m_EffectDistance": [3, -3]})
    return out


def wrapped(value, size):
    out = text(value, size, "#4A32C8", outline=None)
    out[0]["m_Wrap"] = True
    return out


def button(name, r, sprite, children=(), active=True, color="#FFFFFF"):
    return node(name, [r, image(sprite, color, raycast=True, sliced=sprite.startswith(("button_", "panel"))),
                       {"type": "Button", "m_Transition": "ColorTint"}], children, active)


def label(name, value, r, size=48, color="#FFFFFF", outline="#2A1A6E", active=True):
    return node(name, [r] + text(value, size, color, outline=outline), active=active)


def icon(name, sprite, r, color="#FFFFFF", active=True):
    return node(name, [r, image(sprite, color, aspect=True)], active=active)


def red_dot(name, active=False):
    return icon(name, "red_dot", rect((1, 1), None, (-18, -18), (48, 48)), active=active)


def clip(name, curves, loop=False, length=0):
    return {"name": name, "loop": loop, "length": length, "curves": curves}


def const(path, prop, value):
    return {"path": path, "property": prop, "curve": {"keys": [{"time": 0, "value": value}]}}


def looping(name, curves, length):
    return {"type": "Animation", "m_Clips": [clip(name, curves, True, length)], "m_Clip": name,
            "m_PlayAutomatically": True}


# ---------------------------------------------------------------- slots
SLOT_W, SLOT_H, GAP = 300, 172, 14
ROW_W, ROW_H = 3 * SLOT_W + 2 * GAP + 48, 4 * SLOT_H + 3 * GAP + 48


def slot(i):
    col, row = i % 3, i // 3
    x = (col - 1) * (SLOT_W + GAP)
    y = (1.5 - row) * (SLOT_H + GAP)
    return node("IdleWeapon%d" % i, [
        rect((0.5, 0.5), None, (x, y), (SLOT_W, SLOT_H)),
        image("panel_inner", "#E4DCFF", raycast=True, sliced=True),
        {"type": "IdleWeapon", "parkid": i}], [
        icon("Base", "shadow", rect((0.5, 0.5), None, (0, -50), (200, 44)), "#5A46B866"),
        node("imgHint", [rect((0.5, 0.5), None, (0, 0), (SLOT_W + 12, SLOT_H + 12)),
                         image("button_yellow", "#FFFFFFE6", sliced=True),
                         looping("Glow", [pulse("", "localScale.x", 1.0, 1.04, 0.6),
                                          pulse("", "localScale.y", 1.0, 1.06, 0.6)], 0.6)], active=False),
        node("imgWeaponIcon", [rect((0.5, 0.5), None, (0, 2), (170, 164)), image("", aspect=True)], [
            icon("LvBadge", "circle", rect((0, 1), None, (-8, -6), (62, 62)), "#FF8E1A"),
            label("txtWeaponID", "1", rect((0, 1), None, (-8, -4), (62, 62)), 40, outline="#7A3300"),
        ]),
    ])


def slot_row():
    return node("Slots", [rect((0.5, 1), None, (0, -680), (ROW_W, ROW_H), (0.5, 1)),
                          image("panel", "#FFFFFF", sliced=True)], [slot(i) for i in range(12)])


# ---------------------------------------------------------------- top and gun area
def up_container():
    return node("UpContainer", [rect((0, 1), (1, 1), (0, -200), (0, 190), (0.5, 1))], [
        node("Level", [rect((0.5, 0.5), None, (0, 0), (420, 120)), image("header", sliced=True)], [
            label("Label", "LEVEL", rect((0, 0), (1, 1), (-50, 8), (-140, 0)), 60, outline="#4A32C8"),
            node("Badge", [rect((1, 0.5), None, (-84, 6), (112, 112)), image("circle", "#FFC41F")], [
                label("txtCurrentLevel", "1", fill(), 58, outline="#9A5A00")]),
        ]),
        button("btnTask", rect((0, 0.5), None, (96, 0), (136, 136)), "button_blue", [
            icon("Icon", "clipboard", rect((0.5, 0.5), None, (0, 6), (90, 90))), red_dot("taskRed")]),
        button("btnZhuanPan", rect((0, 0.5), None, (248, 0), (136, 136)), "button_purple", [
            icon("Icon", "wheel", rect((0.5, 0.5), None, (0, 6), (96, 96))), red_dot("ZhuanRed")]),
        button("btnRemoveAds", rect((1, 0.5), None, (-248, 0), (136, 136)), "button_red", [
            icon("Icon", "no_ads", rect((0.5, 0.5), None, (0, 6), (90, 90))), red_dot("removeAdsRed")]),
        button("btnSet", rect((1, 0.5), None, (-96, 0), (136, 136)), "button_blue", [
            icon("Icon", "gear", rect((0.5, 0.5), None, (0, 6), (92, 92)))]),
    ])


def side_button(name, x, sprite, iconSprite, caption, iconName="Icon"):
    return button(name, rect((0.5, 0.5), None, (x, -40), (170, 170)), sprite, [
        icon(iconName, iconSprite, rect((0.5, 0.5), None, (0, 16), (118, 118))),
        label("Caption", caption, rect((0.5, 0), None, (0, 30), (170, 50)), 36),
    ])


def weapon_info():
    return node("WeaponInfo", [rect((0, 1), (1, 1), (0, -390), (0, 290), (0.5, 1))], [
        icon("Stage", "glow", rect((0.5, 0.5), None, (0, -10), (700, 330)), "#D9CCFFCC"),
        icon("Plate", "shadow", rect((0.5, 0.5), None, (0, -100), (420, 70)), "#1A0F5088"),
        node("GunPos", [rect((0.5, 0.5), None, (0, -10), (520, 250)), {"type": "GunModelView"}], [
            node("imgCurrentWeapon", [rect((0.5, 0.5), None, (0, 0), (400, 220)), image("", aspect=True)])]),
        side_button("btnSelectWeapon", -400, "button_blue", "gun_rifle", "GUNS", "imgGunIcon"),
        side_button("btnShop", 400, "button_yellow", "cart", "SHOP", "imgGunIcon"),
        node("CurrentBadge", [rect((0.5, 1), None, (-150, -16), (200, 70)), image("panel_dark", sliced=True)], [
            label("txtCurrentWeaponID", "LV.1", fill(), 40, "#FFE14D")]),
        node("MaxBadge", [rect((0.5, 1), None, (150, -16), (220, 70)), image("panel_dark", sliced=True)], [
            label("Caption", "BEST", rect((0, 0.5), None, (54, 0), (100, 60)), 30, "#C9BFFF"),
            label("txtMaxWeapon", "LV.1", rect((1, 0.5), None, (-60, 0), (110, 60)), 36, "#7CFFB2")]),
    ])


# ---------------------------------------------------------------- bottom
def trash_animator():
    idle = clip("TrashIdle", [const("Icon", "localScale.x", 1), const("Icon", "localScale.y", 1),
                              const("Icon", "localEulerAngles.z", 0), const("Glow", "active", 0)])
    opened = clip("TrashOpen", [const("Icon", "localScale.x", 1.25), const("Icon", "localScale.y", 1.25),
                                const("Icon", "localEulerAngles.z", -14), const("Glow", "active", 1)])
    return {"type": "Animator", "m_Controller": {
        "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Bool"},
                       {"name": "Idle", "type": "Bool"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": idle}, {"name": "Open", "clip": opened},
                   {"name": "Close", "clip": dict(idle, name="TrashClose")}],
        "transitions": [
            {"from": "AnyState", "to": "Open", "conditions": [{"parameter": "Open"}],
             "canTransitionToSelf": False},
            {"from": "Open", "to": "Close", "conditions": [{"parameter": "Close"}]},
            {"from": "Close", "to": "Idle", "conditions": [{"parameter": "Idle"}]}]}}


def bottom_container():
    return node("BottomContainer", [rect((0, 0), (1, 0), (0, 24), (0, 460), (0.5, 0))], [
        node("btnDelete", [rect((0.5, 1), None, (-380, -110), (190, 190)),
                           image("panel_dark", "#FFFFFF", raycast=True, sliced=True), trash_animator()], [
            icon("Glow", "glow", rect((0.5, 0.5), None, (0, 0), (300, 300)), "#FF5A5ACC", active=False),
            icon("Icon", "trash", rect((0.5, 0.5), None, (0, 10), (120, 120))),
            label("Caption", "SELL", rect((0.5, 0), None, (0, 24), (180, 44)), 32, "#FFB3B3"),
        ]),
        button("btnBuyWeapon", rect((0.5, 1), None, (0, -110), (480, 196)), "button_green", [
            node("imgBuyIcon", [rect((0, 0.5), None, (120, 4), (150, 150)), image("", aspect=True)]),
            node("BuyLv", [rect((0, 1), None, (40, -30), (64, 64)), image("circle", "#FF8E1A")], [
                label("txtWeaponID", "1", fill(), 38, outline="#7A3300")]),
            label("Title", "BUY", rect((1, 1), None, (-100, -56), (180, 70)), 58, outline="#1E6B1A"),
            node("Price", [rect((1, 0), None, (-116, 50), (220, 64)), image("panel_dark", "#00000055", sliced=True)], [
                icon("Coin", "coin", rect((0, 0.5), None, (10, 0), (64, 64))),
                label("txtBuyGoldCar", "100", rect((0, 0), (1, 1), (24, 0), (-50, 0)), 40, "#FFE14D"),
            ]),
        ]),
        button("btnSupply", rect((0.5, 1), None, (380, -110), (190, 190)), "button_purple", [
            node("NoGiftBox", [rect((0.5, 0.5), None, (0, 8), (130, 130)), image("gift", "#FFFFFFCC", aspect=True)], [
                node("Effect_star", [rect((1, 1), None, (-20, -20), (70, 70)), image("sparkle", "#FFF59D"),
                                     looping("Twinkle", [pulse("", "localScale.x", 0.6, 1.2, 1.2),
                                                         pulse("", "localScale.y", 0.6, 1.2, 1.2)], 1.2)])]),
            node("HasGiftBox", [rect((0.5, 0.5), None, (0, 8), (140, 140)), image("gift", aspect=True),
                                looping("Bounce", [pulse("", "localEulerAngles.z", -8, 8, 0.6)], 0.6)],
                 active=False),
            icon("Locked", "lock", rect((0.5, 0.5), None, (0, 8), (110, 110)), active=False),
            node("CountBadge", [rect((0.5, 0), None, (0, 6), (150, 56)), image("badge", sliced=True)], [
                label("txtGiftBoxNum", "FREE", fill(), 34, outline="#7A0000")]),
        ]),
        button("btnSafeBox", rect((0.5, 0), None, (-380, 110), (170, 170)), "button_orange", [
            icon("Icon", "safebox", rect((0.5, 0.5), None, (0, 14), (110, 110))),
            label("txtSafeBoxDiamond", "0", rect((0.5, 0), None, (0, 26), (170, 44)), 32),
            node("TimeBg", [rect((0.5, 0), None, (0, -24), (170, 48)), image("panel_dark", sliced=True)], [
                label("txtSafeBoxTime", "00:00", fill(), 30, "#FFE14D")], active=False),
        ], active=False),
        button("btnGame", rect((0.5, 0), None, (0, 110), (480, 190)), "button_orange", [
            label("Text", "PLAY", rect((0, 0), (1, 1), (0, 30), (0, -70)), 92),
            node("Cost", [rect((0.5, 0), None, (0, 28), (200, 60), (0.5, 0)), image("panel_dark", "#FFFFFFCC", sliced=True)], [
                icon("Icon", "stamina", rect((0, 0.5), None, (40, 0), (64, 64))),
                label("Text", "-5", rect((0, 0), (1, 1), (30, 0), (-80, 0)), 40),
            ]),
        ]),
        button("btnAddSpeed", rect((0.5, 0), None, (380, 110), (190, 190)), "button_blue", [
            node("Ani", [rect((0.5, 0.5), None, (0, 16), (120, 120)), image("video", aspect=True),
                         looping("Nudge", [pulse("", "localScale.x", 1, 1.12, 0.8),
                                           pulse("", "localScale.y", 1, 1.12, 0.8)], 0.8)]),
            node("NoAni", [rect((0.5, 0.5), None, (0, 16), (120, 120)), image("stamina", "#7CF6FF", aspect=True),
                           looping("Flash", [pulse("", "localScale.x", 1, 1.2, 0.4),
                                             pulse("", "localScale.y", 1, 1.2, 0.4)], 0.4)], active=False),
            label("Caption", "x3", rect((0.5, 0), None, (0, 30), (170, 50)), 44, "#FFE14D"),
            label("txtAcceleratedTime", "Speed x3 in 00:00", rect((0.5, 1), None, (-16, 22), (300, 40)), 28,
                  "#7CF6FF", active=False),
        ]),
        icon("imgAcceleratedNumReward", "red_dot", rect((0.5, 0), None, (450, 180), (48, 48)), active=False),
    ])


def hand_template(name, active=False):
    # The finger taps: the picture bobs towards its tip inside the still root that the code places.
    return node(name, [rect((0.5, 0.5), None, (0, 0), (10, 10))], [
        node("Finger", [rect((0.5, 0.5), None, (0, 0), (130, 130), (0.2, 0.9)), image("hand"),
                        looping("Tap", [pulse("", "localPosition.y", 0, -22, 0.8),
                                        pulse("", "localPosition.x", 0, -10, 0.8)], 0.8)])], active=active)


def board():
    root = node("IdleWeaponView", [fill(), {
        "type": "IdleWeaponView", "UI": {"ref": "."},
        "btnTask": {"ref": "UpContainer/btnTask"}, "btnZhuanPan": {"ref": "UpContainer/btnZhuanPan"},
        "btnRemoveAds": {"ref": "UpContainer/btnRemoveAds"}, "btnSet": {"ref": "UpContainer/btnSet"},
        "txtCurrentLevel": {"ref": "UpContainer/Level/Badge/txtCurrentLevel"},
        "btnSelectWeapon": {"ref": "WeaponInfo/btnSelectWeapon"}, "btnShop": {"ref": "WeaponInfo/btnShop"},
        "GunPos": {"ref": "WeaponInfo/GunPos"}, "imgCurrentWeapon": {"ref": "WeaponInfo/GunPos/imgCurrentWeapon"},
        "txtCurrentWeaponID": {"ref": "WeaponInfo/CurrentBadge/txtCurrentWeaponID"},
        "txtMaxWeapon": {"ref": "WeaponInfo/MaxBadge/txtMaxWeapon"},
        "m_IdleWeapons": [{"ref": "Slots/IdleWeapon%d" % i} for i in range(12)],
        "btnDelete": {"ref": "BottomContainer/btnDelete"}, "m_Lajitong": {"ref": "BottomContainer/btnDelete"},
        "btnBuyWeapon": {"ref": "BottomContainer/btnBuyWeapon"},
        "imgBuyIcon": {"ref": "BottomContainer/btnBuyWeapon/imgBuyIcon"},
        "txtWeaponID": {"ref": "BottomContainer/btnBuyWeapon/BuyLv/txtWeaponID"},
        "txtBuyGoldCar": {"ref": "BottomContainer/btnBuyWeapon/Price/txtBuyGoldCar"},
        "btnSupply": {"ref": "BottomContainer/btnSupply"},
        "txtGiftBoxNum": {"ref": "BottomContainer/btnSupply/CountBadge/txtGiftBoxNum"},
        "btnSafeBox": {"ref": "BottomContainer/btnSafeBox"},
        "txtSafeBoxDiamond": {"ref": "BottomContainer/btnSafeBox/txtSafeBoxDiamond"},
        "txtSafeBoxTime": {"ref": "BottomContainer/btnSafeBox/TimeBg/txtSafeBoxTime"},
        "btnGame": {"ref": "BottomContainer/btnGame"}, "btnAddSpeed": {"ref": "BottomContainer/btnAddSpeed"},
        "txtAcceleratedTime": {"ref": "BottomContainer/btnAddSpeed/txtAcceleratedTime"},
        "imgAcceleratedNumReward": {"ref": "BottomContainer/imgAcceleratedNumReward"},
        "BottomContainer": {"ref": "BottomContainer"}, "GuideHeCheng": {"ref": "GuideHeCheng"},
        "m_Mask": {"ref": "m_Mask"}, "hand": {"ref": "Templates/hand"},
        "handObj_btn_gameObj": {"ref": "Templates/handObj_btn_gameObj"},
        "m_Effect_Obj": {"prefab": "UI/BoardShine"}, "m_Dianliu": {"prefab": "UI/BoardDianliu"},
        "m_AddTime": {"prefab": "UI/BoardAddTime"}, "m_FreeGun": {"prefab": "UI/BoardFreeGun"},
        "HeChengObj": {"prefab": "UI/GuideHand"}}], [
        up_container(),
        weapon_info(),
        slot_row(),
        bottom_container(),
        node("GuideHeCheng", [rect((0.5, 0.5), None, (0, 0), (4000, 6000)), image("white", "#07031ACC")],
             active=False),
        node("m_Mask", [fill(), image("white", "#FFFFFF00", raycast=True)], active=False),
        # At a third of its size the copies fly about half a slot apart and back (400 of its own units).
        dict(node("BlinkAnimation", [rect((0.5, 0.5), None, (0, 0), (100, 100)), {
            "type": "BlinkAnimation", "m_Effect_Obj": {"prefab": "UI/BoardMergeEffect"}}], [
            node("righta", [rect((0.5, 0.5), None, (0, 0), (486, 469)), image("", aspect=True)]),
            node("lefta", [rect((0.5, 0.5), None, (0, 0), (486, 469)), image("", aspect=True)]),
        ]), transform={"scale": [0.35, 0.35, 1]}),
        node("imgDragWeaponIcon", [rect((0.5, 0.5), None, (-1000, -1000), (190, 184)), image("", aspect=True)],
             active=False),
        node("Templates", [fill()], [hand_template("hand"), hand_template("handObj_btn_gameObj")], active=False),
    ])
    return root


# ---------------------------------------------------------------- effects
def effects():
    out = {}
    out["BoardMergeEffect"] = node("BoardMergeEffect", [rect((0.5, 0.5), None, (0, 0), (420, 420)), image("rays", "#FFE98ACC"),
                                                        looping("Spin", [pulse("", "localScale.x", 0.7, 1.1, 0.3),
                                                                         pulse("", "localScale.y", 0.7, 1.1, 0.3)], 0.3)])
    out["BoardShine"] = node("BoardShine", [rect((0.5, 1), None, (0, -530), (700, 320)), image("glow", "#FFFFFF22")])
    out["BoardDianliu"] = node("BoardDianliu", [fill()], [
        node("BoltLeft", [rect((0, 0.5), None, (60, 80), (120, 160)), image("stamina", "#7CF6FF"),
                          looping("Zap", [pulse("", "localScale.x", 0.8, 1.2, 0.35), pulse("", "localScale.y", 0.8, 1.2, 0.35)], 0.35)]),
        node("BoltRight", [rect((1, 0.5), None, (-60, 80), (120, 160)), image("stamina", "#7CF6FF"),
                           looping("Zap", [pulse("", "localScale.x", 1.2, 0.8, 0.35), pulse("", "localScale.y", 1.2, 0.8, 0.35)], 0.35)]),
        node("Frame", [rect((0.5, 1), None, (0, -665), (ROW_W + 30, ROW_H + 30), (0.5, 1)), image("glow", "#41E8FF44")]),
    ])
    out["BoardAddTime"] = node("BoardAddTime", [rect((0.5, 0.5), None, (0, 0), (600, 140))] + text("+150s  x3", 84, "#7CF6FF"), [])
    out["BoardAddTime"]["components"].append(looping("Rise", [
        {"path": "", "property": "localPosition.y", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1.6, "value": 240}]}}], 1.6))
    out["BoardAddTime"]["components"][-1]["m_Clips"][0]["loop"] = False
    out["BoardFreeGun"] = node("BoardFreeGun", [rect((0.5, 0.5), None, (0, 0), (700, 160))] + text("FREE GUNS!", 90, "#FFE14D"), [])
    out["GuideHand"] = node("GuideHand", [rect((0.5, 0.5), None, (0, 0), (10, 10))], [
        node("handObj", [rect((0.5, 0.5), None, (0, 0), (140, 140), (0.2, 0.9)), image("hand")])])
    gold = node("TextGoldPrefab", [rect((0.5, 0.5), None, (0, 0), (320, 80))], [
        node("Text", [fill()] + text("$0", 52, "#FFE14D", outline="#6B3A00"))], active=False)
    out["TextGoldPrefab"] = gold
    out["Coin"] = node("Coin", [rect((0.5, 0.5), None, (0, 0), (80, 80)), image("coin")])
    out["CoinAni"] = node("CoinAni", [rect((0.5, 0.5), None, (0, 0), (10, 10)),
                                      {"type": "CoinAni", "go": {"prefab": "UI/Coin"}}])
    return out


# ---------------------------------------------------------------- popups
def popup(name, component, body, title):
    return node(name, [fill(), component], [
        node("Shade", [fill(), image("white", "#07031AB3", raycast=True)]),
        node("Panel", [rect((0.5, 0.5), None, (0, 40), (860, 900)), image("panel", sliced=True)], [
            node("Title", [rect((0.5, 1), None, (0, -10), (720, 120)), image("header", "#FF8E1A", sliced=True)], [
                label("txtTitle", title, rect((0, 0), (1, 1), (0, 8), (-60, 0)), 54)]),
        ] + body),
    ])


def windows_view(name):
    comp = {"type": "WindowsView", "UI": {"ref": "."}, "btnClaim": {"ref": "Panel/btnClaim"},
            "imgRewardGift": {"ref": "Panel/imgRewardGift"}, "imgCoins": {"ref": "Panel/imgCoins"},
            "imgRewardBox": {"ref": "Panel/imgRewardBox"}, "imgRewardDiamond": {"ref": "Panel/imgRewardDiamond"},
            "imgRewardTili": {"ref": "Panel/imgRewardTili"}, "imgRewardQiang": [{"ref": "Panel/imgRewardQiang"}],
            "txtNum": {"ref": "Panel/txtNum"}}
    at = rect((0.5, 0.5), None, (0, 60), (360, 360))
    body = [
        icon("Rays", "rays", rect((0.5, 0.5), None, (0, 60), (700, 700)), "#FFE98A66"),
        icon("imgCoins", "coin", at, active=False), icon("imgRewardBox", "gift", at, active=False),
        icon("imgRewardDiamond", "diamond", at, active=False), icon("imgRewardTili", "stamina", at, active=False),
        node("imgRewardQiang", [rect((0.5, 0.5), None, (0, 60), (520, 300)), image("", aspect=True)], active=False),
        node("imgRewardGift", [rect((0.5, 0.5), None, (0, 60), (600, 300))], [
            node("Reward_Diamond", [rect((0.5, 0.5), None, (-150, 0), (240, 240)), image("diamond", aspect=True)], [
                label("txtDiamond", "X 0", rect((0.5, 0), None, (0, -30), (240, 60)), 52)]),
            node("Reward_Stemina", [rect((0.5, 0.5), None, (150, 0), (240, 240)), image("stamina", aspect=True)], [
                label("txtStemina", "X 0", rect((0.5, 0), None, (0, -30), (240, 60)), 52)]),
        ], active=False),
        label("txtNum", "X 6", rect((0.5, 0.5), None, (0, -170), (600, 100)), 76, "#FFE14D"),
        button("btnClaim", rect((0.5, 0), None, (0, 110), (420, 150)), "button_green", [
            label("Text", "CLAIM", fill(), 64, outline="#1E6B1A")]),
    ]
    return popup(name, comp, body, "REWARD" if name == "WindowsView" else "SUPPLY BOX")


def reminder():
    comp = {"type": "ReminderWindow", "UI": {"ref": "."}, "btnOK": {"ref": "Panel/btnOK"},
            "btnClose": {"ref": "Panel/btnClose"}, "txtTitle": {"ref": "Panel/Title/txtTitle"},
            "txtDes": {"ref": "Panel/txtDes"}}
    body = [
        node("Image", [rect((0.5, 0.5), None, (0, 80), (360, 360))], [
            icon("AddSpeed", "stamina", fill(), "#7CF6FF"), icon("Box", "gift", fill(), active=False)]),
        node("txtDes", [rect((0.5, 0.5), None, (0, -170), (720, 150))] + wrapped("", 44)),
        button("btnOK", rect((0.5, 0), None, (0, 110), (460, 150)), "button_green", [
            icon("Icon", "video", rect((0, 0.5), None, (80, 4), (90, 90))),
            label("Text", "FREE", rect((0, 0), (1, 1), (40, 0), (-80, 0)), 60, outline="#1E6B1A")]),
        button("btnClose", rect((1, 1), None, (-30, -30), (110, 110)), "button_close"),
    ]
    return popup("ReminderWindow", comp, body, "SPEED x3")


def outputs():
    windows = {"IdleWeaponView": board()}
    windows.update(effects())
    windows["WindowsView"] = windows_view("WindowsView")
    windows["WindowsView_Box"] = windows_view("WindowsView_Box")
    windows["ReminderWindow"] = reminder()
    return {UI / (name + ".json"): json_text(data) for name, data in windows.items()}


def main():
    return write_or_check(__doc__.splitlines()[0], "tools/make_board_ui.py", outputs,
                          lambda path: str(path.relative_to(REPO)))


if __name__ == "__main__":
    sys.exit(main())
