#!/usr/bin/env python3
"""Writes the side windows' resources (assets/Resources/UI/...): the stamina window, the safebox, the roulette
with its slot-machine ring, the daily tasks and the diamond shop. Run after a change:
    python3 tools/make_feature_ui.py
    python3 tools/make_feature_ui.py --check    exit 1 when a written file differs from what this script writes
"""
import math
import pathlib
import sys

from generated import json_text, write_or_check
from uikit import fill, node, pulse, rect

REPO = pathlib.Path(__file__).resolve().parent.parent
UI = REPO / "assets" / "Resources" / "UI"
INK = "#2A1A6E"      # dark outline of white captions
BODY = "#4A32C8"     # body text on the light panels
MUTED = "#6F66A8"


def at(x, y, w, h, pivot=(0.5, 0.5)):
    return rect((0.5, 0.5), None, (x, y), (w, h), pivot)


def image(sprite="", color="#FFFFFF", raycast=False, sliced=False, aspect=False, filled=False):
    c = {"type": "Image", "m_Sprite": sprite, "m_Color": color, "m_RaycastTarget": raycast}
    if sliced:
        c["m_Type"] = "Sliced"
    if filled:
        c["m_Type"] = "Filled"
        c["m_FillMethod"] = "Horizontal"
        c["m_FillOrigin"] = 0
        c["m_FillAmount"] = 1
    if aspect:
        c["m_PreserveAspect"] = True
    return c


def text(value, size=48, color="#FFFFFF", align="MiddleCenter", outline=INK, bold=True, wrap=False):
    out = [{"type": "Text", "m_Text": value, "m_FontSize": size, "m_Color": color, "m_Alignment": align,
            "m_Wrap": wrap, "m_RaycastTarget": False, "m_Font": "bold" if bold else "regular",
            "m_RichText": True, "m_LineSpacing": 1.1}]
    if outline:
        out.append({"type": "Outline", "m_EffectColor": outline, "m_EffectDistance": [3, -3]})
    return out


def button(name, r, sprite, children=(), active=True, color="#FFFFFF"):
    return node(name, [r, image(sprite, color, raycast=True, sliced=sprite.startswith(("button_", "panel"))),
                       {"type": "Button", "m_Transition": "ColorTint"}], children, active)


def label(name, value, r, size=48, color="#FFFFFF", outline=INK, active=True, wrap=False, align="MiddleCenter"):
    return node(name, [r] + text(value, size, color, align, outline, wrap=wrap), active=active)


def icon(name, sprite, r, color="#FFFFFF", active=True):
    return node(name, [r, image(sprite, color, aspect=True)], active=active)


def spin(path, period):
    return {"path": path, "property": "localEulerAngles.z", "curve": {"keys": [
        {"time": 0, "value": 0}, {"time": period, "value": -360}]}}


def looping(name, curves, length):
    return {"type": "Animation", "m_Clips": [{"name": name, "loop": True, "length": length, "curves": curves}],
            "m_Clip": name, "m_PlayAutomatically": True}


def breathe(period=1.2, low=1.0, high=1.08):
    return looping("Breathe", [pulse("", "localScale.x", low, high, period),
                               pulse("", "localScale.y", low, high, period)], period)


def ref(path):
    return {"ref": path}


def nested(prefab, name, pos=(0, 0), active=True):
    """A copy of the item resource UI/<prefab> (its references stay within the copy), placed at `pos`."""
    n = {"prefab": "UI/" + prefab, "name": name,
         "components": [{"type": "RectTransform", "m_AnchoredPosition": list(pos)}]}
    if not active:
        n["active"] = False
    return n


def close_button(name="btnClose"):
    return button(name, rect((1, 1), None, (-34, -34), (124, 124)), "button_close")


# The main menu's top bar stays over the windows: a window's title ribbon (about 80 units above its panel)
# keeps below this line from the top of the 1920-unit reference screen.
TOP_BAR_BOTTOM = 210


def popup(name, component, title, size, body, title_color="#FF8E1A"):
    """A window: a shade over the screen and a panel with a title ribbon, centred, or lowered just enough
    for the ribbon to clear the top bar."""
    w, h = size
    lowered = max(0, h // 2 + 80 + TOP_BAR_BOTTOM - 960)
    return node(name, [fill(), component], [
        node("Shade", [fill(), image("white", "#07031AB8", raycast=True)]),
        node("Panel", [at(0, -lowered, w, h), image("panel", sliced=True)], [
            node("Title", [rect((0.5, 1), None, (0, 10), (min(680, w - 200), 140)),
                           image("header", title_color, sliced=True)], [
                label("Text", title, rect((0, 0), (1, 1), (0, 8), (0, 0)), 64)]),
        ] + body),
    ])


def caption_button(name, r, sprite, caption, size=60, outline="#1E6B1A", children=(), caption_name="Text"):
    return button(name, r, sprite, [label(caption_name, caption, fill(), size, outline=outline)] + list(children))


def bar(name, fill_name, y, width=680, color="bar_fill_blue", label_name=None):
    children = [node(fill_name, [fill((-16, -16)), image(color, sliced=False, filled=True)])]
    if label_name:
        children.append(label(label_name, "0/350", fill(), 44))
    return node(name, [at(0, y, width, 84), image("bar_bg", sliced=True)], children)


# ---------------------------------------------------------------- stamina
def stamina_view():
    comp = {"type": "StaminaView", "UI": ref("."), "txtDes": ref("Panel/txtDes"),
            "txtAddNum": ref("Panel/btnReward/txtAddNum"), "txtNum": ref("Panel/txtNum"),
            "btnClose": ref("Panel/btnClose"), "btnReward": ref("Panel/btnReward"),
            "btnDiamond": ref("Panel/btnDiamond"), "black_btn": "button_gray", "black_ad": "clock",
            "Grids": [ref("Panel/Pips/Pip%d/Grid" % i) for i in range(5)]}
    pips = []
    for i in range(5):
        x = (i - 2) * 120
        pips.append(node("Pip%d" % i, [at(x, 0, 96, 96), image("circle", "#D9D2FF")], [
            icon("Grid", "stamina", fill((-18, -18)), "#FFD21F", active=False)]))
    body = [
        icon("Glow", "glow", at(0, 300, 520, 420), "#7CF6FF88"),
        node("Bolt", [at(0, 300, 250, 250), image("stamina", aspect=True), breathe()]),
        label("txtDes", "Watch the video and enjoy more energy!", at(0, 110, 760, 130), 44, BODY, outline=None,
              wrap=True),
        node("Pips", [at(0, -20, 640, 100)], pips),
        label("txtNum", "(0/5)", at(0, -100, 300, 60), 40, MUTED, outline=None),
        button("btnReward", at(0, -230, 620, 170), "button_green", [
            icon("Image", "video", rect((0, 0.5), None, (90, 4), (100, 100))),
            label("Plus", "+", rect((0.5, 0.5), None, (-10, 4), (60, 100)), 72, outline="#1E6B1A"),
            label("txtAddNum", "2", rect((0.5, 0.5), None, (60, 4), (110, 100)), 80, outline="#1E6B1A"),
            icon("Bolt", "stamina", rect((1, 0.5), None, (-100, 4), (96, 96))),
        ]),
        button("btnDiamond", at(0, -420, 620, 150), "button_blue", [
            label("Plus", "+10", rect((0, 0.5), None, (130, 4), (160, 90)), 60, outline="#1A3C8A"),
            icon("Bolt", "stamina", rect((0, 0.5), None, (250, 4), (80, 80))),
            node("Price", [rect((1, 0.5), None, (-150, 0), (220, 96)), image("panel_dark", "#00000066", sliced=True)], [
                icon("Diamond", "diamond", rect((0, 0.5), None, (44, 0), (70, 70))),
                label("Text", "80", rect((0, 0), (1, 1), (30, 0), (-70, 0)), 52, "#BFF4FF", outline="#1A3C8A")]),
        ]),
        close_button(),
    ]
    return popup("StaminaView", comp, "ENERGY", (900, 1180), body, "#2EC4FF")


# ---------------------------------------------------------------- safebox
def buy_button(name, y):
    return button(name, at(0, y, 560, 160), "button_green", [
        label("Text", "Open $ 2.99", fill(), 60, outline="#1E6B1A")])


def ok_button(name, y):
    return caption_button(name, at(0, y, 420, 140), "button_blue", "OK", outline="#1A3C8A")


def diamond_count(name, y, size=88):
    return node("Count" + name[-1], [at(0, y, 520, 120)], [
        icon("Diamond", "diamond", rect((0.5, 0.5), None, (-150, 0), (110, 110))),
        label(name, "150", rect((0.5, 0.5), None, (50, 0), (300, 120)), size, "#BFF4FF", outline="#1A3C8A"),
    ])


def safebox_view():
    comp = {"type": "SafeBoxView", "UI": ref("."),
            "m_FristShow": ref("Panel/m_FristShow"), "imgJindu_Frist": ref("Panel/m_FristShow/Bar/imgJindu_Frist"),
            "txtDiamondJindu_Frist": ref("Panel/m_FristShow/Bar/txtDiamondJindu_Frist"),
            "btnFristShowOK": ref("Panel/m_FristShow/btnFristShowOK"),
            "m_DontShop": ref("Panel/m_DontShop"), "imgJindu_Dont": ref("Panel/m_DontShop/Bar/imgJindu_Dont"),
            "txtDiamondJindu_Dont": ref("Panel/m_DontShop/Bar/txtDiamondJindu_Dont"),
            "btnDontShopOK": ref("Panel/m_DontShop/btnDontShopOK"),
            "m_CanShop": ref("Panel/m_CanShop"), "btnCanShopOpen": ref("Panel/m_CanShop/btnCanShopOpen"),
            "m_Alled": ref("Panel/m_Alled"), "btnAlledOpen": ref("Panel/m_Alled/btnAlledOpen"),
            "txtTime": ref("Panel/m_Alled/Timer/txtTime"),
            "m_LastTime": ref("Panel/m_LastTime"), "btnLastTimeOpen": ref("Panel/m_LastTime/btnLastTimeOpen"),
            "btnLoseDiamond": ref("Panel/m_LastTime/btnLoseDiamond"), "btnClose": ref("Panel/btnClose"),
            "txtDiamond": [ref("Panel/Hero/Count0/txtDiamond0")]}
    hero = node("Hero", [at(0, 250, 800, 520)], [
        node("Rays", [at(0, 70, 560, 560), image("rays", "#FFE98A55"), looping("Turn", [spin("", 24)], 24)]),
        node("Box", [at(0, 70, 330, 330), image("safebox", aspect=True), breathe(1.6, 1.0, 1.05)]),
        diamond_count("txtDiamond0", -200),
    ])

    def note(value, y=-80):
        return label("Note", value, at(0, y, 760, 130), 42, BODY, outline=None, wrap=True)

    panels = [
        node("m_FristShow", [fill()], [
            note("Win levels to fill the safebox with diamonds!"),
            bar("Bar", "imgJindu_Frist", -200, label_name="txtDiamondJindu_Frist"),
            ok_button("btnFristShowOK", -380)], active=False),
        node("m_DontShop", [fill()], [
            note("Reach 350 diamonds to open the safebox."),
            bar("Bar", "imgJindu_Dont", -200, label_name="txtDiamondJindu_Dont"),
            ok_button("btnDontShopOK", -380)], active=False),
        node("m_CanShop", [fill()], [
            note("The safebox can be opened! Take every diamond inside."),
            label("Hint", "It keeps filling up to 575.", at(0, -190, 760, 60), 36, MUTED, outline=None),
            buy_button("btnCanShopOpen", -360)], active=False),
        node("m_Alled", [fill()], [
            note("The safebox is full! Open it before the diamonds vanish.", -70),
            node("Timer", [at(0, -195, 360, 96), image("panel_dark", sliced=True)], [
                icon("Clock", "clock", rect((0, 0.5), None, (56, 0), (70, 70))),
                label("txtTime", "48:00", rect((0, 0), (1, 1), (40, 0), (-90, 0)), 56, "#FFE14D")]),
            buy_button("btnAlledOpen", -370)], active=False),
        node("m_LastTime", [fill()], [
            note("Last chance! The diamonds vanish when you leave.", -70),
            buy_button("btnLastTimeOpen", -250),
            caption_button("btnLoseDiamond", at(0, -420, 360, 110), "button_gray", "No, thanks", 44,
                           outline="#5C577A")], active=False),
    ]
    body = [hero] + panels + [close_button()]
    return popup("SafeBoxView", comp, "SAFEBOX", (900, 1280), body, "#FF8E1A")


# ---------------------------------------------------------------- roulette
SLOT, GAP = 250, 22
RING = [(-1, 1), (0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0)]
KIND_ICONS = [("0", "coin"), ("1", "diamond"), ("2", "gift"), ("3", "stamina")]


def slot_item():
    kids = [icon(name, sprite, at(0, 26, 140, 140), active=(name == "0")) for name, sprite in KIND_ICONS]
    kids.append(label("Text", "x5", rect((0.5, 0), None, (0, 44), (SLOT - 20, 60)), 46, "#FFFFFF"))
    return node("DuBoJiItem", [at(0, 0, SLOT, SLOT), image("slot_off", sliced=True),
                               {"type": "DuBoJiItem", "img": ref(".")}], kids)


def slot(i):
    cx, cy = RING[i]
    step = SLOT + GAP
    return nested("DuBoJiItem", "Slot%d" % i, (cx * step, cy * step))


def zhuanpan_view():
    comp = {"type": "ZhuanPanView", "UI": ref("."), "txtTime": ref("Panel/btnReward/State1/txtTime"),
            "m_DuBoJiRotate": ref("Panel/Ring"), "btnReward": ref("Panel/btnReward"),
            "btnBack": ref("Panel/btnBack")}
    ring_size = 3 * SLOT + 2 * GAP + 60
    ring = node("Ring", [at(0, 130, ring_size, ring_size), image("panel_dark", "#3B2A9AFF", sliced=True),
                         {"type": "DuBoJiRotate", "sprNo": "slot_off", "sprCur": "slot_on",
                          "items": [ref("Panel/Ring/Slot%d" % i) for i in range(8)]}],
                [slot(i) for i in range(8)] + [
                    node("Hub", [at(0, 0, SLOT, SLOT)], [
                        node("Glow", [at(0, 0, 300, 300), image("glow", "#FFE14D88"), breathe(1.0, 0.9, 1.1)]),
                        node("Wheel", [at(0, 14, 170, 170), image("wheel", aspect=True),
                                       looping("Turn", [spin("", 6)], 6)]),
                        label("Caption", "LUCKY", rect((0.5, 0), None, (0, 30), (SLOT, 56)), 44, "#FFE14D"),
                    ])])
    states = [
        node("State0", [fill()], [
            node("Button_yellow", [fill(), image("button_yellow", sliced=True)], [
                icon("Icon", "video", rect((0, 0.5), None, (100, 4), (100, 100))),
                label("Text", "SPIN", rect((0, 0), (1, 1), (40, 4), (-100, 0)), 68, outline="#8A5A00")])]),
        node("State1", [fill(), image("button_gray", sliced=True)], [
            icon("Icon", "clock", rect((0, 0.5), None, (100, 4), (90, 90))),
            label("txtTime", "05:00", rect((0, 0), (1, 1), (50, 4), (-120, 0)), 68, outline="#5C577A")],
             active=False),
        node("State2", [fill(), image("button_gray", sliced=True)], [
            label("Text", "Come back tomorrow", fill((-40, 0)), 44, outline="#5C577A")], active=False),
    ]
    body = [
        label("Hint", "Watch a video to spin. Five spins a day!", at(0, 600, 780, 60), 36, BODY, outline=None),
        ring,
        button("btnReward", at(0, -490, 600, 170), "", states, color="#FFFFFF00"),
        button("btnBack", rect((1, 1), None, (-34, -34), (124, 124)), "button_close"),
    ]
    return popup("ZhuanPanView", comp, "LUCKY SPIN", (960, 1460), body, "#C04BFF")


# ---------------------------------------------------------------- tasks
def task_item():
    reward_icons = [icon(name, sprite, rect((0.5, 0.5), None, (0, 26), (100, 100)), active=(name == "imgGold"))
                    for name, sprite in (("imgGold", "coin"), ("imgDiamond", "diamond"), ("imgStamina", "stamina"))]
    return node("TaskItem", [at(0, 0, 840, 250), image("panel_inner", sliced=True),
                             {"type": "TaskItem", "btnGet": ref("btnGet"), "goGeted": ref("goGeted"),
                              "imgBar": ref("Bar/imgBar"), "txtProgress": ref("Bar/txtProgress"),
                              "txtDes": ref("txtDes"), "txtRewardNum": ref("Reward/txtRewardNum"),
                              "imgGold": ref("Reward/imgGold"), "imgDiamond": ref("Reward/imgDiamond"),
                              "imgStamina": ref("Reward/imgStamina"), "btn_3": "button_gray"}], [
        node("Reward", [rect((0, 0.5), None, (110, 0), (170, 190)), image("panel_dark", "#5A46B8FF", sliced=True)],
             reward_icons + [label("txtRewardNum", "0", rect((0.5, 0), None, (0, 34), (170, 50)), 38, "#FFE14D")]),
        label("txtDes", "Task", rect((0, 1), None, (220, -70), (370, 100), (0, 0.5)), 38, BODY, outline=None,
              align="MiddleLeft", wrap=True),
        node("Bar", [rect((0, 0), None, (220, 64), (370, 64), (0, 0.5)), image("bar_bg", sliced=True)], [
            node("imgBar", [fill((-14, -14)), image("bar_fill_yellow", filled=True)]),
            label("txtProgress", "0/1", fill(), 38)]),
        caption_button("btnGet", rect((1, 0.5), None, (-120, 0), (200, 120)), "button_green", "GET", 52),
        node("goGeted", [rect((1, 0.5), None, (-120, 0), (200, 120))], [
            icon("Check", "check", at(0, 12, 80, 80), "#36D26A"),
            label("Text", "DONE", rect((0.5, 0), None, (0, 16), (200, 40)), 34, "#36D26A", outline=None)],
             active=False),
    ])


def task_view():
    comp = {"type": "TaskView", "UI": ref("."), "itemObj": ref("Panel/Templates/TaskItem"),
            "itemConitner": ref("Panel/List"), "btnBack": ref("Panel/btnBack")}
    body = [
        label("Hint", "Finish tasks for rewards. New ones every day!", at(0, 420, 760, 60), 32, BODY, outline=None),
        node("List", [at(0, -70, 860, 840), {"type": "VerticalLayoutGroup", "m_Spacing": 30,
                                               "m_ChildAlignment": "UpperCenter", "m_ChildControlWidth": False,
                                               "m_ChildControlHeight": False, "m_ChildForceExpandWidth": False,
                                               "m_ChildForceExpandHeight": False}]),
        node("Templates", [fill()], [nested("TaskItem", "TaskItem")], active=False),
        button("btnBack", rect((1, 1), None, (-34, -34), (124, 124)), "button_close"),
    ]
    return popup("TaskView", comp, "DAILY TASKS", (940, 1080), body, "#36B24A")


# ---------------------------------------------------------------- diamond shop
def diamond_pile(name, count):
    """A pack picture: a pile of `count` diamonds, bigger packs taller."""
    kids = []
    positions = [(0, 0)]
    if count > 1:
        positions = [(-34 + 68 * (k % 2), -20 + 28 * (k // 2)) for k in range(count)]
        positions = [(x + (10 if (k // 2) % 2 else 0), y) for k, (x, y) in enumerate(positions)]
    size = 120 if count == 1 else max(70, 110 - 6 * count)
    for k, (x, y) in enumerate(positions):
        kids.append(icon("D%d" % k, "diamond", at(x, y, size, size)))
    glow = icon("Glow", "glow", at(0, 0, 150 + 14 * count, 150 + 14 * count), "#7CF6FF66")
    return node(name, [at(0, 0, 200, 200)], [glow] + kids)


def iap_item():
    return node("IAPItem", [at(0, 0, 270, 340), image("panel_inner", sliced=True),
                           {"type": "IAPItem", "btnClick": ref("btnClick"), "imgIcon": ref("imgIcon"),
                            "txtPrice": ref("btnClick/txtPrice"), "txtDiamond": ref("txtDiamond"),
                            "txtDiscount": ref("Ribbon/txtDiscount")}], [
        node("imgIcon", [at(0, 78, 200, 150)]),
        label("txtDiamond", "100", at(0, -28, 250, 56), 46, "#3A8CFF", outline=None),
        caption_button("btnClick", rect((0.5, 0), None, (0, 62), (230, 96)), "button_green", "$ 0.99", 42,
                       caption_name="txtPrice"),
        node("Ribbon", [rect((0, 1), None, (58, -26), (130, 54)), image("badge", sliced=True)], [
            label("txtDiscount", "+10%", fill(), 34, outline="#7A0000")]),
    ])


def iap_view():
    comp = {"type": "IAPView", "UI": ref("."), "Gift": ref("Panel/Top/Gift"), "GGameObject": ref("Panel/Top/GGameObject"),
            "btnClose": ref("Panel/btnClose"), "btnADClick": ref("Panel/Free/btnADClick"),
            "txtNum": ref("Panel/Free/btnADClick/Button_yellow/txtNum"), "txtTime": ref("Panel/Free/txtTime"),
            "m_Item": ref("Panel/Packs/m_Item"), "btnShop": ref("Panel/Top/Gift/btnShop"),
            "imgShoped": ref("Panel/Top/Gift/imgShoped"), "txtPrice": ref("Panel/Top/Gift/btnShop/txtPrice"),
            "txtDiamond": ref("Panel/Top/Gift/Diamonds/txtDiamond"),
            "txtStamina": ref("Panel/Top/Gift/Stamina/txtStamina"),
            "m_Icons": [ref("Panel/Icons/Diamond_%d" % n) for n in range(1, 7)]}
    gift = node("Gift", [at(0, 0, 860, 300), image("panel_dark", "#FF8E1AFF", sliced=True)], [
        icon("Box", "gift", rect((0, 0.5), None, (130, 10), (190, 190))),
        label("Title", "STARTER GIFT", rect((0, 1), None, (250, -50), (360, 64), (0, 0.5)), 48, align="MiddleLeft"),
        node("Diamonds", [rect((0, 0.5), None, (310, -10), (120, 70))], [
            icon("Icon", "diamond", rect((0, 0.5), None, (0, 0), (64, 64))),
            label("txtDiamond", "X 500", rect((0, 0.5), None, (110, 0), (150, 60)), 40)]),
        node("Stamina", [rect((0, 0.5), None, (500, -10), (120, 70))], [
            icon("Icon", "stamina", rect((0, 0.5), None, (0, 0), (64, 64))),
            label("txtStamina", "X 100", rect((0, 0.5), None, (110, 0), (150, 60)), 40)]),
        label("NoAds", "+ NO ADS", rect((0, 0), None, (330, 60), (260, 50), (0, 0.5)), 36, "#FFF3B0",
              align="MiddleLeft"),
        caption_button("btnShop", rect((1, 0.5), None, (-130, -20), (220, 110)), "button_green", "$ 2.99", 44,
                       caption_name="txtPrice"),
        node("imgShoped", [rect((1, 0.5), None, (-130, -20), (220, 110))], [
            icon("Check", "check", at(-60, 0, 70, 70), "#36D26A"),
            label("Text", "BOUGHT", at(30, 0, 150, 60), 36, "#36D26A", outline=None)], active=False),
    ])
    banner = node("GGameObject", [at(0, 10000, 860, 300), image("panel_dark", "#3B2A9AFF", sliced=True)], [
        node("Rays", [rect((0, 0.5), None, (150, 0), (320, 320)), image("rays", "#7CF6FF55"),
                      looping("Turn", [spin("", 20)], 20)]),
        node("Pile", [rect((0, 0.5), None, (150, 0), (200, 200))], [diamond_pile("Diamonds", 5)]),
        label("Title", "DIAMONDS", rect((0, 1), None, (300, -80), (520, 80), (0, 0.5)), 64, "#BFF4FF",
              align="MiddleLeft", outline="#1A3C8A"),
        label("Text", "Spend them on guns, energy and the shop's best offers.", rect((0, 0), None, (300, 90),
              (520, 110), (0, 0.5)), 36, "#E4DCFF", outline=None, wrap=True, align="MiddleLeft"),
    ])
    free = node("Free", [at(0, 170, 860, 190), image("panel_inner", sliced=True)], [
        node("Pile", [rect((0, 0.5), None, (100, 0), (140, 140))], [icon("D", "diamond", fill())]),
        label("Title", "3 FREE DIAMONDS", rect((0, 1), None, (190, -60), (330, 60), (0, 0.5)), 36, BODY,
              outline=None, align="MiddleLeft"),
        label("txtTime", "05:00", rect((0, 0), None, (190, 50), (200, 56), (0, 0.5)), 40, MUTED, outline=None,
              align="MiddleLeft", active=False),
        button("btnADClick", rect((1, 0.5), None, (-150, 0), (260, 120)), "button_gray", [
            node("Button_yellow", [fill(), image("button_yellow", sliced=True)], [
                icon("Icon", "video", rect((0, 0.5), None, (50, 2), (64, 64))),
                label("txtNum", "Free(0/5)", rect((0, 0), (1, 1), (36, 2), (-84, 0)), 32, outline="#8A5A00")])]),
    ])
    packs = node("Packs", [at(0, -320, 860, 720), {"type": "GridLayoutGroup", "m_CellSize": [270, 340],
                                                    "m_Spacing": [25, 30], "m_Constraint": "FixedColumnCount",
                                                    "m_ConstraintCount": 3, "m_ChildAlignment": "UpperCenter"}],
                 [nested("IAPItem", "m_Item", active=False)])
    icons = node("Icons", [fill()], [diamond_pile("Diamond_%d" % n, n) for n in range(1, 7)], active=False)
    body = [node("Top", [at(0, 470, 860, 300)], [gift, banner]), free, packs, icons, close_button()]
    return popup("IAPView", comp, "DIAMOND SHOP", (940, 1560), body, "#2E9BFF")


def outputs():
    windows = {
        "StaminaView": stamina_view(),
        "SafeBoxView": safebox_view(),
        "ZhuanPanView": zhuanpan_view(),
        "TaskView": task_view(),
        "IAPView": iap_view(),
        "DuBoJiItem": slot_item(),
        "TaskItem": task_item(),
        "IAPItem": iap_item(),
    }
    return {UI / (name + ".json"): json_text(data) for name, data in windows.items()}


def main():
    return write_or_check(__doc__.splitlines()[0], "tools/make_feature_ui.py", outputs,
                          lambda path: str(path.relative_to(REPO)))


if __name__ == "__main__":
    sys.exit(main())
