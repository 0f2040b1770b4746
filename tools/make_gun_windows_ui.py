#!/usr/bin/env python3
"""Writes the gun windows' and reward windows' resources: assets/Resources/UI/ShopView.json,
WeaponView.json, NewWeaponWindow.json, Window_Supply.json, Window_AddSpeed.json and RewardHeChengUpWindows.json (panels, lists, item templates, stat bars, buttons and effects on the 1080 x 1920
reference canvas). Run from anywhere: tools/make_gun_windows_ui.py; with --check it writes nothing and exits 1
when a file differs from what it would write."""
import os
import pathlib
import sys

from generated import json_text, write_or_check

def rect(**kw):
    c={"type":"RectTransform"}
    m={"amin":"m_AnchorMin","amax":"m_AnchorMax","pivot":"m_Pivot","pos":"m_AnchoredPosition","size":"m_SizeDelta"}
    for k,v in kw.items(): c[m[k]]=v
    return c
def node(name, comps, children=None, active=True):
    n={"name":name,"components":comps}
    if not active: n["active"]=False
    if children: n["children"]=children
    return n
def img(sprite, color=None, sliced=False, raycast=False, preserve=False, **kw):
    c={"type":"Image","m_Sprite":sprite,"m_RaycastTarget":raycast}
    if color: c["m_Color"]=color
    if sliced: c["m_Type"]="Sliced"
    if preserve: c["m_PreserveAspect"]=True
    c.update(kw); return c
def text(t, size, color=None, font="bold", align="MiddleCenter", wrap=False, **kw):
    c={"type":"Text","m_Text":t,"m_Font":font,"m_FontSize":size,"m_Alignment":align,"m_Wrap":wrap,"m_RaycastTarget":False}
    if color: c["m_Color"]=color
    c.update(kw); return c
def outline(color="#1A1048", d=(4,-4)):
    return {"type":"Outline","m_EffectColor":color,"m_EffectDistance":list(d)}
def stretch(l=0,r=0,t=0,b=0):
    # offsets from the parent's edges
    return rect(amin=[0,0],amax=[1,1],pos=[(l-r)/2,(b-t)/2],size=[-(l+r),-(t+b)])
def ref(p): return {"ref":p}
def title(label, width=640):
    return node("Title",[rect(amin=[0.5,1],amax=[0.5,1],pivot=[0.5,0.5],pos=[0,46],size=[width,150]),img("header",sliced=True)],
        [node("Text",[stretch(), text(label,66), outline("#1A1048",(5,-5))])])
def closebtn(name="btnBack"):
    return node(name,[rect(amin=[1,1],amax=[1,1],pos=[-34,-34],size=[132,132]),img("button_close",raycast=True,preserve=True),{"type":"Button"}])
def dim():
    return node("Mask",[stretch(),img("white",color="#0B0624B8",raycast=True)])


def build_shop():
    ITEM_W, ITEM_H = 860, 220
    I="Panel/List/Viewport/Content/ShopItem/"
    L="Panel/List/"
    item = node("ShopItem",[rect(size=[ITEM_W,ITEM_H]), img("panel_inner",sliced=True),
        {"type":"ShopItem","txtWeaponName":ref(I+"txtWeaponName"),"txtWeaponLevel":ref(I+"Level/txtWeaponLevel"),
         "txtPrice":ref(I+"btnBuy/txtPrice"),"imgWeapon":ref(I+"PicBg/imgWeapon"),"imgPrice":ref(I+"btnBuy/imgPrice"),
         "imgLocked":ref(I+"PicBg/imgLocked"),"txtNotForSale":ref(I+"btnBuy/txtNotForSale"),"btnBuy":ref(I+"btnBuy")}],
      [node("PicBg",[rect(amin=[0,0.5],amax=[0,0.5],pos=[125,0],size=[200,180]), img("slot_off",sliced=True)],
         [node("Glow",[rect(size=[230,230]), img("glow",color="#FFD34D55")]),
          node("imgWeapon",[rect(size=[156,156]), img("gun_handgun",preserve=True)]),
          node("imgLocked",[rect(pos=[62,-54],size=[66,66]), img("lock",preserve=True), {"type":"CanvasGroup","m_BlocksRaycasts":False}])]),
       node("txtWeaponName",[rect(amin=[0,0.5],amax=[0,0.5],pivot=[0,0.5],pos=[250,30],size=[330,70]),
           text("Glock Mk1",46,"#2B1D78",align="MiddleLeft",m_BestFit=True,m_MinSize=28,m_MaxSize=46)]),
       node("Level",[rect(amin=[0,0.5],amax=[0,0.5],pivot=[0,0.5],pos=[250,-40],size=[150,56]), img("badge",color="#7A4DFF",sliced=True)],
         [node("txtWeaponLevel",[stretch(), text("LV. 1",32), outline("#2B1D78",(2,-2))])]),
       node("btnBuy",[rect(amin=[1,0.5],amax=[1,0.5],pivot=[1,0.5],pos=[-26,0],size=[260,120]), img("button_green",sliced=True,raycast=True), {"type":"Button"}],
         [node("imgPrice",[rect(amin=[0,0.5],amax=[0,0.5],pos=[50,4],size=[66,66]), img("coin",preserve=True), {"type":"CanvasGroup","m_BlocksRaycasts":False}]),
          node("txtNotForSale",[stretch(0,0,0,6), text("LOCKED",40,"#F4F2FF"), outline("#55556A",(3,-3)), {"type":"CanvasGroup","m_BlocksRaycasts":False}]),
          node("txtPrice",[rect(amin=[0,0],amax=[1,1],pos=[40,4],size=[-100,0]), text("100",46,m_BestFit=True,m_MinSize=26,m_MaxSize=46), outline("#1A1048",(3,-3)), {"type":"CanvasGroup","m_BlocksRaycasts":False}])])])
    content = node("Content",[rect(amin=[0,1],amax=[0,1],pivot=[0,1],size=[ITEM_W,ITEM_H])],[item])
    viewport = node("Viewport",[stretch(0,34,0,0), img("white",color="#00000000",raycast=True), {"type":"RectMask2D"}],[content])
    bar = node("Scrollbar",[rect(amin=[1,0],amax=[1,1],pivot=[1,0.5],pos=[0,0],size=[16,-20]), img("bar_bg",sliced=True,raycast=True),
          {"type":"Scrollbar","m_HandleRect":ref(L+"Scrollbar/Handle"),"m_Direction":"BottomToTop","m_Value":1,"m_Size":0.2}],
          [node("Handle",[stretch(), img("bar_fill_yellow",sliced=True)])])
    lst = node("List",[stretch(40,40,125,60),
        {"type":"ScrollView","m_ViewPort":ref(L+"Viewport"),"m_Content":ref(L+"Viewport/Content"),"m_Prefab":ref(L+"Viewport/Content/ShopItem"),
         "m_MotionType":"Vertical","m_MovementType":"Elastic","m_Space":[0,18],"m_Margin":{"m_Left":0,"m_Right":0,"m_Top":12,"m_Bottom":12},
         "m_ScrollSensitivity":40,"m_VerticalScrollbar":ref(L+"Scrollbar"),"m_VerticalScrollbarVisibility":"AutoHide"}],
        [viewport, bar])
    panel = node("Panel",[rect(pos=[0,-90],size=[980,1440]), img("panel",sliced=True,raycast=True)],
        [title("GUN SHOP"), lst, closebtn()])
    root = node("ShopView",[stretch(),
        {"type":"ShopView","UI":ref("Panel"),"m_ScrollView":ref("Panel/List"),"sprites":["coin","diamond"],
         "btnBuySprites":["button_green","button_purple","button_gray"],"btnBack":ref("Panel/btnBack")}],
        [dim(), panel])
    return root


def build_weapon():
    P="Panel/"; L=P+"List/"
    ITEM=400; VIEW=940
    item = node("GunItem",[rect(size=[ITEM,ITEM]), {"type":"DragItemComponent","img":ref(L+"Viewport/Content/GunItem/Gun")}],
       [node("Glow",[rect(size=[380,380]), img("glow",color="#FFD34D66")]),
        node("Base",[rect(pos=[0,-150],size=[300,70]), img("shadow",color="#00000066")]),
        node("Gun",[rect(size=[290,290]), img("gun_handgun",preserve=True)])])
    content = node("Content",[rect(amin=[0,1],amax=[0,1],pivot=[0,1],size=[ITEM,ITEM])],[item])
    viewport = node("Viewport",[stretch(), img("white",color="#00000000",raycast=True), {"type":"RectMask2D"}],[content])
    lst = node("List",[rect(amin=[0.5,1],amax=[0.5,1],pivot=[0.5,0.5],pos=[0,-400],size=[VIEW,460]),
        {"type":"ScrollView","m_ViewPort":ref(L+"Viewport"),"m_Content":ref(L+"Viewport/Content"),"m_Prefab":ref(L+"Viewport/Content/GunItem"),
         "m_MotionType":"Horizontal","m_MovementType":"Elastic","m_Margin":{"m_Left":(VIEW-ITEM)//2,"m_Right":(VIEW-ITEM)//2,"m_Top":30,"m_Bottom":30},
         "m_ScrollSensitivity":40},
        {"type":"DragComponent","m_ScrollView":ref(L[:-1]),"smooting":10}],[viewport])
    def arrow(name, sprite, x):
        return node(name,[rect(amin=[0.5,1],amax=[0.5,1],pos=[x,-400],size=[120,120]), img("button_blue",sliced=True,raycast=True), {"type":"Button"}],
            [node("Icon",[rect(size=[80,80]), img(sprite,preserve=True)])])
    def stat(i, label, key, color):
        y = -880 - i*100
        return node("Stat"+str(i),[rect(amin=[0.5,1],amax=[0.5,1],pos=[0,y],size=[840,80])],
          [node("Label",[rect(amin=[0,0.5],amax=[0,0.5],pivot=[0,0.5],pos=[0,0],size=[250,60]), text(label,38,"#2B1D78",align="MiddleLeft")]),
           node("Bar",[rect(amin=[0,0.5],amax=[0,0.5],pivot=[0,0.5],pos=[260,0],size=[440,44]), img("bar_bg",sliced=True)],
              [node("img_"+key,[stretch(8,8,8,8), img("white",color=color,m_Type="Filled",m_FillMethod="Horizontal",m_FillOrigin=0,m_FillAmount=0.5)])]),
           node("txt_"+key,[rect(amin=[1,0.5],amax=[1,0.5],pivot=[1,0.5],pos=[0,0],size=[120,60]), text("0",40,"#2B1D78",align="MiddleRight")])])
    stats=[stat(0,"DAMAGE","m_Damage","#FF6B4A"),stat(1,"MAGAZINE","m_Magazine","#FFC93C"),stat(2,"FIRE RATE","m_FireRate","#4CD964"),stat(3,"STABILITY","m_Recoil","#4AA8FF")]
    info=[
     node("Name",[rect(amin=[0.5,1],amax=[0.5,1],pos=[0,-700],size=[860,110]), img("panel_dark",sliced=True)],
       [node("imgWeaponType",[rect(amin=[0,0.5],amax=[0,0.5],pos=[90,0],size=[120,60]), img("gun_handgun",preserve=True,color="#FFD34D")]),
        node("txtWeaponName",[rect(amin=[0,0],amax=[1,1],pos=[0,0],size=[-320,0]), text("Glock Mk1",56,m_BestFit=True,m_MinSize=30,m_MaxSize=56), outline("#1A1048",(3,-3))]),
        node("IdBadge",[rect(amin=[1,0.5],amax=[1,0.5],pos=[-80,0],size=[100,80]), img("badge",color="#7A4DFF",sliced=True)],
          [node("txtWeaponID",[stretch(), text("1",40), outline("#2B1D78",(2,-2))])])]),
    ]
    bottom=[
     node("btnSelectWeapon",[rect(amin=[0.5,0],amax=[0.5,0],pos=[0,120],size=[480,150]), img("button_green",sliced=True,raycast=True), {"type":"Button"}],
       [node("Text",[stretch(), text("SELECT",60), outline("#1A5A10",(4,-4))])]),
     node("imgUsing",[rect(amin=[0.5,0],amax=[0.5,0],pos=[0,120],size=[480,150]), img("button_gray",sliced=True)],
       [node("Check",[rect(amin=[0,0.5],amax=[0,0.5],pos=[90,4],size=[80,80]), img("check",color="#4CD964",preserve=True)]),
        node("Text",[rect(amin=[0,0],amax=[1,1],pos=[40,4],size=[-80,0]), text("IN USE",56), outline("#3A3A50",(3,-3))])]),
     node("imgLocked",[rect(amin=[0.5,0],amax=[0.5,0],pos=[0,120],size=[480,150]), img("panel_dark",sliced=True)],
       [node("Lock",[rect(amin=[0,0.5],amax=[0,0.5],pos=[90,0],size=[90,90]), img("lock",preserve=True)]),
        node("Text",[rect(amin=[0,0],amax=[1,1],pos=[40,0],size=[-80,0]), text("LOCKED",56), outline("#1A1048",(3,-3))])]),
    ]
    panel = node("Panel",[rect(pos=[0,-120],size=[1000,1500]), img("panel",sliced=True,raycast=True)],
        [title("GUN LIST"), node("Stage",[rect(amin=[0.5,1],amax=[0.5,1],pos=[0,-400],size=[900,440]), img("panel_inner",sliced=True)]),
         lst, arrow("btnLast","arrow_left",-420), arrow("btnNext","arrow_right",420)]+info+stats+bottom+[closebtn()])
    S=P+"Stat"
    root = node("WeaponView",[stretch(),
        {"type":"WeaponView","UI":ref("Panel"),"m_ScrollView":ref(L[:-1]),"m_DragComponent":ref(L[:-1]),
         "btnBack":ref(P+"btnBack"),"btnSelectWeapon":ref(P+"btnSelectWeapon"),"btnLast":ref(P+"btnLast"),"btnNext":ref(P+"btnNext"),
         "imgUsing":ref(P+"imgUsing"),"imgLocked":ref(P+"imgLocked"),"imgWeaponType":ref(P+"Name/imgWeaponType"),
         "img_m_Damage":ref(S+"0/Bar/img_m_Damage"),"img_m_Magazine":ref(S+"1/Bar/img_m_Magazine"),"img_m_FireRate":ref(S+"2/Bar/img_m_FireRate"),"img_m_Recoil":ref(S+"3/Bar/img_m_Recoil"),
         "txt_m_Damage":ref(S+"0/txt_m_Damage"),"txt_m_Magazine":ref(S+"1/txt_m_Magazine"),"txt_m_FireRate":ref(S+"2/txt_m_FireRate"),"txt_m_Recoil":ref(S+"3/txt_m_Recoil"),
         "txtWeaponName":ref(P+"Name/txtWeaponName"),"txtWeaponID":ref(P+"Name/IdBadge/txtWeaponID"),
         "weaponTypes":["gun_handgun","gun_smg","gun_rifle","gun_shotgun"]}],
        [dim(), panel])
    return root


def build_newgun():
    def spin(seconds=10, sign=-1):
        return {"type":"Animation","m_Clips":[{"name":"Spin","loop":True,"length":seconds,"curves":[{"path":"","property":"localEulerAngles.z",
          "curve":{"keys":[{"time":0,"value":0},{"time":seconds,"value":360*sign}],"tangents":"Linear"}}]}],"m_Clip":"Spin","m_PlayAutomatically":True}
    def pulse(seconds=1.2):
        return {"type":"Animation","m_Clips":[{"name":"Pulse","loop":True,"length":seconds,"curves":[
          {"path":"","property":"localScale.x","curve":{"keys":[{"time":0,"value":1},{"time":seconds/2,"value":1.06},{"time":seconds,"value":1}],"tangents":"Smooth"}},
          {"path":"","property":"localScale.y","curve":{"keys":[{"time":0,"value":1},{"time":seconds/2,"value":1.06},{"time":seconds,"value":1}],"tangents":"Smooth"}}]}],
          "m_Clip":"Pulse","m_PlayAutomatically":True}
    V="View/"
    def stat(i, label, key, color):
        y = -820 - i*86
        return node("Stat"+str(i),[rect(amin=[0.5,1],amax=[0.5,1],pos=[0,y],size=[760,70])],
          [node("Label",[rect(amin=[0,0.5],amax=[0,0.5],pivot=[0,0.5],pos=[0,0],size=[240,60]), text(label,36,"#2B1D78",align="MiddleLeft")]),
           node("Bar",[rect(amin=[0,0.5],amax=[0,0.5],pivot=[0,0.5],pos=[240,0],size=[400,40]), img("bar_bg",sliced=True)],
              [node("img_"+key,[stretch(8,8,8,8), img("white",color=color,m_Type="Filled",m_FillMethod="Horizontal",m_FillOrigin=0,m_FillAmount=0.5)])]),
           node("txt_"+key,[rect(amin=[1,0.5],amax=[1,0.5],pivot=[1,0.5],pos=[0,0],size=[110,60]), text("0",38,"#2B1D78",align="MiddleRight")])])
    stats=[stat(0,"DAMAGE","m_Damage","#FF6B4A"),stat(1,"MAGAZINE","m_Magazine","#FFC93C"),stat(2,"FIRE RATE","m_FireRate","#4CD964"),stat(3,"STABILITY","m_Recoil","#4AA8FF")]
    # Low enough for the title to clear the main menu's top bar, which stays over the windows.
    VIEW_Y, VIEW_H = -115, 1480
    view = node("View",[rect(pos=[0,VIEW_Y],size=[900,VIEW_H]), img("panel",sliced=True,raycast=True)],
      [title("NEW GUN!"),
       node("Stage",[rect(amin=[0.5,1],amax=[0.5,1],pos=[0,-330],size=[780,420]), img("panel_dark",sliced=True), {"type":"RectMask2D"}],
         [node("Rays",[rect(size=[720,720]), img("rays",color="#FFD34D88"), spin(12)]),
          node("Glow",[rect(size=[520,520]), img("glow",color="#FFE98ACC")]),
          node("imgWeapon",[rect(size=[330,330]), img("gun_handgun",preserve=True), pulse()]),
          node("Level",[rect(amin=[0,1],amax=[0,1],pos=[110,-50],size=[170,70]), img("badge",color="#FF4D6D",sliced=True)],
            [node("txtWeaponLevel",[stretch(), text("LV.2",38), outline("#7A1030",(2,-2))])])]),
       node("Name",[rect(amin=[0.5,1],amax=[0.5,1],pos=[0,-620],size=[780,110])],
         [node("imgWeaponType",[rect(amin=[0,0.5],amax=[0,0.5],pos=[60,0],size=[110,56]), img("gun_handgun",preserve=True,color="#7A4DFF")]),
          node("txtWeaponName",[rect(amin=[0,0],amax=[1,1],size=[-260,0]), text("Glock Mk2",60,"#2B1D78",m_BestFit=True,m_MinSize=30,m_MaxSize=60)]),
          node("IdBadge",[rect(amin=[1,0.5],amax=[1,0.5],pos=[-60,0],size=[96,76]), img("badge",color="#7A4DFF",sliced=True)],
            [node("txtWeaponID",[stretch(), text("2",38), outline("#2B1D78",(2,-2))])])]),
       node("Divider",[rect(amin=[0.5,1],amax=[0.5,1],pos=[0,-700],size=[760,8]), img("white",color="#B9A8FF")]),
      ]+stats+[
       node("btnRewardAd",[rect(amin=[0.5,0],amax=[0.5,0],pos=[0,270],size=[560,150]), img("button_purple",sliced=True,raycast=True), {"type":"Button"}],
         [node("Video",[rect(amin=[0,0.5],amax=[0,0.5],pos=[90,6],size=[96,96]), img("video",preserve=True)]),
          node("Text",[rect(amin=[0,0],amax=[1,1],pos=[30,6],size=[-60,0]), text("+5",64), outline("#3A1070",(4,-4))]),
          node("Diamond",[rect(amin=[1,0.5],amax=[1,0.5],pos=[-110,6],size=[86,86]), img("diamond",preserve=True)])]),
       node("btnBack",[rect(amin=[0.5,0],amax=[0.5,0],pos=[0,110],size=[360,120]), img("button_green",sliced=True,raycast=True), {"type":"Button"}],
         [node("Text",[stretch(), text("OK",56), outline("#1A5A10",(4,-4))])])], active=False)
    # The title stands on the effect where the panel's own title will be, so the celebration is named from
    # its first frame and the title stays put when the panel replaces the effect.
    effect_title = title("NEW GUN!")
    effect_title["components"][0] = rect(pos=[0,VIEW_H//2+VIEW_Y+46],size=[640,150])
    effect = node("Effect",[stretch()],
      [node("Rays",[rect(size=[1100,1100]), img("rays",color="#FFD34DAA"), spin(8)]),
       node("Effect_compose02",[rect(size=[900,900]), img("glow",color="#FFFFFFEE"), pulse(0.6)]),
       node("imgLift",[rect(pos=[-300,0],size=[280,280]), img("gun_handgun",preserve=True)]),
       node("imgRight",[rect(pos=[300,0],size=[280,280]), img("gun_handgun",preserve=True)]),
       node("imgHeWeapon",[rect(size=[340,340]), img("gun_handgun",preserve=True), pulse(0.8)], active=False),
       effect_title])
    S=V+"Stat"
    E="Effect/"
    root = node("NewWeaponWindow",[stretch(),
       {"type":"NewWeaponWindow","UI":ref("View"),"View":ref("View"),"Effect":ref("Effect"),"Effect_compose02":ref(E+"Effect_compose02"),
        "imgHeWeapon":ref(E+"imgHeWeapon"),"imgLift":ref(E+"imgLift"),"imgRight":ref(E+"imgRight"),"imgWeapon":ref(V+"Stage/imgWeapon"),
        "imgWeaponType":ref(V+"Name/imgWeaponType"),
        "img_m_Damage":ref(S+"0/Bar/img_m_Damage"),"img_m_Magazine":ref(S+"1/Bar/img_m_Magazine"),"img_m_FireRate":ref(S+"2/Bar/img_m_FireRate"),"img_m_Recoil":ref(S+"3/Bar/img_m_Recoil"),
        "txt_m_Damage":ref(S+"0/txt_m_Damage"),"txt_m_Magazine":ref(S+"1/txt_m_Magazine"),"txt_m_FireRate":ref(S+"2/txt_m_FireRate"),"txt_m_Recoil":ref(S+"3/txt_m_Recoil"),
        "btnBack":ref(V+"btnBack"),"btnRewardAd":ref(V+"btnRewardAd"),"txtWeaponLevel":ref(V+"Stage/Level/txtWeaponLevel"),
        "txtWeaponName":ref(V+"Name/txtWeaponName"),"txtWeaponID":ref(V+"Name/IdBadge/txtWeaponID"),
        "weaponTypes":["gun_handgun","gun_smg","gun_rifle","gun_shotgun"]}],
      [node("Mask",[stretch(),img("white",color="#0B0624D8",raycast=True)]), effect, view])
    return root


def spin_anim(seconds=10, sign=-1):
    return {"type": "Animation", "m_Clips": [{"name": "Spin", "loop": True, "length": seconds, "curves": [
        {"path": "", "property": "localEulerAngles.z",
         "curve": {"keys": [{"time": 0, "value": 0}, {"time": seconds, "value": 360 * sign}], "tangents": "Linear"}}]}],
        "m_Clip": "Spin", "m_PlayAutomatically": True}


def big_button(name, sprite, label, icon=None, pos=(0, 0), size=(520, 150), outline_color="#1A5A10", amin=(0.5, 0)):
    children = []
    if icon:
        children.append(node("Icon", [rect(amin=[0, 0.5], amax=[0, 0.5], pos=[80, 6], size=[90, 90]), img(icon, preserve=True)]))
    children.append(node("Text", [rect(amin=[0, 0], amax=[1, 1], pos=[40 if icon else 0, 6], size=[-80 if icon else 0, 0]),
                                  text(label, 54, m_BestFit=True, m_MinSize=30, m_MaxSize=54), outline(outline_color, (4, -4))]))
    return node(name, [rect(amin=list(amin), amax=list(amin), pos=list(pos), size=list(size)),
                       img(sprite, sliced=True, raycast=True), {"type": "Button"}], children)


def build_supply():
    P = "Panel/"
    stage = node("Stage", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -330], size=[720, 380]), img("panel_dark", sliced=True),
                           {"type": "RectMask2D"}],
                 [node("Rays", [rect(size=[700, 700]), img("rays", color="#FFD34D88"), spin_anim(12)]),
                  node("Glow", [rect(size=[420, 420]), img("glow", color="#FFE98ACC")]),
                  node("Gift", [rect(size=[260, 260]), img("gift", preserve=True)])])
    desc = node("txtDes", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -600], size=[720, 120]),
                           text("Open a supply package of guns!", 46, "#2B1D78", wrap=True)])
    panel = node("Panel", [rect(pos=[0, -20], size=[860, 1040]), img("panel", sliced=True, raycast=True)],
                 [title("SUPPLY"), stage, desc,
                  big_button("btnReward", "button_green", "FREE", "video", pos=(0, 150)),
                  big_button("btnRewardLogin", "button_blue", "LOG IN: FREE", None, pos=(0, 150), outline_color="#10307A"),
                  closebtn("btnClose")])
    return node("Window_Supply", [stretch(), {"type": "RewardWindows", "UI": ref("Panel"), "m_RewardWindowType": "GiftBox",
                                              "btnClose": ref(P + "btnClose"), "btnReward": ref(P + "btnReward"),
                                              "btnRewardLogin": ref(P + "btnRewardLogin")}],
                [dim(), panel])


def build_addspeed():
    P = "Panel/"
    stage = node("Stage", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -320], size=[760, 360]), img("panel_dark", sliced=True),
                           {"type": "RectMask2D"}],
                 [node("Rays", [rect(size=[700, 700]), img("rays", color="#4AA8FF88"), spin_anim(10)]),
                  node("Glow", [rect(size=[420, 420]), img("glow", color="#8AD8FFCC")]),
                  node("Bolt", [rect(pos=[-90, 0], size=[220, 220]), img("stamina", preserve=True)]),
                  node("X3", [rect(pos=[110, 0], size=[260, 160]), text("x3", 130, "#FFD34D"), outline("#5A2A00", (6, -6))]),
                  node("txtAcceleratedTime", [rect(amin=[0.5, 0], amax=[0.5, 0], pos=[0, 40], size=[700, 60]),
                                              text("Speed x3 in 02:30", 40, m_RichText=True), outline("#1A1048", (3, -3))])])
    marks = []
    for i in range(5):
        x = -240 + i * 120
        marks.append(node("Mark" + str(i), [rect(pos=[x, 0], size=[100, 100]), img("star_empty", preserve=True)],
                          [node("On", [rect(size=[100, 100]), img("star", preserve=True)])]))
    nums = node("Nums", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[-80, -580], size=[640, 110])], marks)
    bonus = node("Bonus", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[300, -580], size=[150, 150])],
                 [node("imgNoReward", [rect(size=[120, 120]), img("gift", color="#8A84A8", preserve=True)]),
                  node("imgRewarded", [rect(size=[120, 120]), img("check", color="#4CD964", preserve=True)]),
                  node("btnCliam", [rect(size=[150, 150]), img("gift", preserve=True, raycast=True), {"type": "Button"}],
                       [node("Text", [rect(pos=[0, -80], size=[200, 50]), text("CLAIM", 36), outline("#5A2A00", (3, -3))])])])
    desc = node("Des", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -740], size=[780, 130])],
                [node("imgDesBg", [stretch(), img("panel_dark", sliced=True)]),
                 node("txtDes", [stretch(20, 20, 0, 0), text("Increase your revenue x3 for 150s", 42, "#2B1D78", wrap=True, m_RichText=True)])])
    reward = big_button("btnReward", "button_green", "FREE", "video", pos=(-200, 150), size=(380, 150))
    reward["children"][1]["name"] = "txtOK"
    diamond = big_button("btnDiamond", "button_purple", "10", "diamond", pos=(200, 150), size=(380, 150), outline_color="#3A1070")
    panel = node("Panel", [rect(pos=[0, -20], size=[900, 1200]), img("panel", sliced=True, raycast=True)],
                 [title("SPEED UP"), stage, nums, bonus, desc, reward, diamond, closebtn("btnClose")])
    return node("Window_AddSpeed", [stretch(), {
        "type": "RewardAddSpeedWindows", "UI": ref("Panel"), "m_RewardWindowType": "AddSpeed",
        "btnClose": ref(P + "btnClose"), "btnReward": ref(P + "btnReward"), "btnCliam": ref(P + "Bonus/btnCliam"),
        "btnDiamond": ref(P + "btnDiamond"), "imgNoReward": ref(P + "Bonus/imgNoReward"), "imgRewarded": ref(P + "Bonus/imgRewarded"),
        "imgDesBg": ref(P + "Des/imgDesBg"), "txtAcceleratedTime": ref(P + "Stage/txtAcceleratedTime"),
        "txtDes": ref(P + "Des/txtDes"), "txtOK": ref(P + "btnReward/txtOK"),
        "tran_Nums": [ref(P + "Nums/Mark%d/On" % i) for i in range(5)]}],
        [dim(), panel])


def build_hechengup():
    P = "Panel/"

    def gun(name, label_name, x, label):
        return node(name + "Tile", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[x, -330], size=[280, 280]), img("panel_dark", sliced=True)],
                    [node("Glow", [rect(size=[300, 300]), img("glow", color="#FFE98A88")]),
                     node(name, [rect(size=[240, 240]), img("gun_handgun", preserve=True)]),
                     node(label_name, [rect(amin=[0.5, 0], amax=[0.5, 0], pos=[0, -70], size=[320, 110]),
                                       text(label, 38, "#2B1D78", wrap=True)])])
    selected = node("Selected", [rect(amin=[0.5, 0], amax=[0.5, 0], pos=[0, 300], size=[600, 160])],
                    [big_button("btnReward", "button_green", "+2 LEVELS", "video", pos=(0, 0), size=(560, 150), amin=(0.5, 0.5))])
    ok = node("OK", [rect(amin=[0.5, 0], amax=[0.5, 0], pos=[0, 300], size=[860, 560])],
              [node("Won", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, 0], size=[300, 300])],
                    [node("Rays", [rect(size=[520, 520]), img("rays", color="#FFD34D88"), spin_anim(10)]),
                     node("imgNextWeapon2", [rect(size=[240, 240]), img("gun_handgun", preserve=True)]),
                     node("txtNextWeapon2", [rect(amin=[0.5, 0], amax=[0.5, 0], pos=[0, -70], size=[340, 110]),
                                             text("LV.3", 40, "#2B1D78", wrap=True)])]),
               big_button("btnOK", "button_green", "OK", None, pos=(0, 0), size=(420, 150), amin=(0.5, 0.2))], active=False)
    no = node("btnClose", [rect(amin=[0.5, 0], amax=[0.5, 0], pos=[0, 130], size=[360, 100]), img("button_gray", sliced=True, raycast=True),
                           {"type": "Button"}],
              [node("Text", [stretch(), text("NO THANKS", 40), outline("#3A3A50", (3, -3))])])
    panel = node("Panel", [rect(pos=[0, -20], size=[900, 1180]), img("panel", sliced=True, raycast=True)],
                 [title("MERGE UP!"), gun("imgCurrentWeapon", "txtCurrentWeapon", -210, "LV.1"),
                  node("Arrow", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -330], size=[110, 110]), img("arrow_right", color="#FFD34D", preserve=True)]),
                  gun("imgNextWeapon", "txtNextWeapon", 210, "LV.3"), selected, ok, no])
    T = P + "imgCurrentWeaponTile/"
    N = P + "imgNextWeaponTile/"
    W = P + "OK/Won/"
    return node("RewardHeChengUpWindows", [stretch(), {
        "type": "RewardHeChengUpWindows", "UI": ref("Panel"), "m_RewardWindowType": "HeChengUp",
        "btnClose": ref(P + "btnClose"), "btnReward": ref(P + "Selected/btnReward"), "btnOK": ref(P + "OK/btnOK"),
        "Selected": ref(P + "Selected"), "OK": ref(P + "OK"),
        "imgCurrentWeapon": ref(T + "imgCurrentWeapon"), "imgNextWeapon": ref(N + "imgNextWeapon"),
        "imgNextWeapon2": ref(W + "imgNextWeapon2"), "txtCurrentWeapon": ref(T + "txtCurrentWeapon"),
        "txtNextWeapon": ref(N + "txtNextWeapon"), "txtNextWeapon2": ref(W + "txtNextWeapon2")}],
        [dim(), panel])


def build_loginthree():
    P = "Panel/"
    stage = node("Stage", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -320], size=[720, 360]), img("panel_dark", sliced=True),
                           {"type": "RectMask2D"}],
                 [node("Rays", [rect(size=[700, 700]), img("rays", color="#4AE0FF88"), spin_anim(12)]),
                  node("Glow", [rect(size=[420, 420]), img("glow", color="#8AF0FFCC")]),
                  node("Diamond", [rect(pos=[-80, 0], size=[220, 220]), img("diamond", preserve=True)]),
                  node("Amount", [rect(pos=[160, -6], size=[300, 160]), text("+100", 100, "#FFFFFF"), outline("#10307A", (6, -6))])])
    desc = node("txtDes", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -590], size=[720, 140]),
                           text("Log in to keep your guns safe and get 100 diamonds!", 44, "#2B1D78", wrap=True)])
    panel = node("Panel", [rect(pos=[0, -20], size=[860, 1000]), img("panel", sliced=True, raycast=True)],
                 [title("LOGIN GIFT"), stage, desc,
                  big_button("btnReward", "button_blue", "LOG IN", None, pos=(0, 150), outline_color="#10307A"),
                  closebtn("btnClose")])
    return node("Window_LoginThree", [stretch(), {"type": "RewardWindows", "UI": ref("Panel"), "m_RewardWindowType": "LoginReward",
                                                  "btnClose": ref(P + "btnClose"), "btnReward": ref(P + "btnReward")}],
                [dim(), panel])


def build_tryuse():
    P = "Panel/"
    stage = node("Stage", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -320], size=[720, 360]), img("panel_dark", sliced=True),
                           {"type": "RectMask2D"}],
                 [node("Rays", [rect(size=[700, 700]), img("rays", color="#FF6B4A88"), spin_anim(10)]),
                  node("Glow", [rect(size=[420, 420]), img("glow", color="#FFB08ACC")]),
                  node("imgWeapon", [rect(size=[300, 300]), img("gun_rifle", preserve=True)])])
    desc = node("txtWeaponDes", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -590], size=[720, 140]),
                                 text("Try this gun in the level!", 44, "#2B1D78", wrap=True)])
    panel = node("Panel", [rect(pos=[0, -20], size=[860, 1000]), img("panel", sliced=True, raycast=True)],
                 [title("GUN TRIAL"), stage, desc, big_button("btnReward", "button_green", "TRY IT", "video", pos=(0, 150)),
                  closebtn("btnClose")])
    return node("Reward_TryUse_Windows", [stretch(), {
        "type": "Reward_TryUse_Windows", "UI": ref("Panel"), "m_RewardWindowType": "TryUseWeapon",
        "btnClose": ref(P + "btnClose"), "btnReward": ref(P + "btnReward"), "imgWeapon": ref(P + "Stage/imgWeapon"),
        "txtWeaponDes": ref(P + "txtWeaponDes")}], [dim(), panel])


def build_addstamina():
    P = "Panel/"
    stage = node("Stage", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -320], size=[720, 360]), img("panel_dark", sliced=True),
                           {"type": "RectMask2D"}],
                 [node("Rays", [rect(size=[700, 700]), img("rays", color="#FFD34D88"), spin_anim(12)]),
                  node("Glow", [rect(size=[420, 420]), img("glow", color="#FFE98ACC")]),
                  node("Bolt", [rect(size=[240, 240]), img("stamina", preserve=True)])])
    desc = node("txtDes", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -590], size=[720, 140]),
                           text("More energy for your next level!", 44, "#2B1D78", wrap=True)])
    panel = node("Panel", [rect(pos=[0, -20], size=[860, 1000]), img("panel", sliced=True, raycast=True)],
                 [title("ENERGY"), stage, desc, big_button("btnReward", "button_green", "FREE", "video", pos=(0, 150)),
                  closebtn("btnClose")])
    return node("Window_AddStamina", [stretch(), {"type": "RewardWindows", "UI": ref("Panel"), "m_RewardWindowType": "AddStamina",
                                                  "btnClose": ref(P + "btnClose"), "btnReward": ref(P + "btnReward")}],
                [dim(), panel])


def build_decimal():
    P = "Panel/"
    stage = node("Stage", [rect(amin=[0.5, 1], amax=[0.5, 1], pos=[0, -320], size=[720, 360]), img("panel_dark", sliced=True),
                           {"type": "RectMask2D"}],
                 [node("Rays", [rect(size=[700, 700]), img("rays", color="#FFD34D88"), spin_anim(12)]),
                  node("Coin", [rect(pos=[0, 30], size=[200, 200]), img("coin", preserve=True)]),
                  node("txtNum", [rect(amin=[0.5, 0], amax=[0.5, 0], pos=[0, 50], size=[600, 80]), text("1.0k", 60, "#FFD34D"),
                                  outline("#5A2A00", (4, -4))])])
    panel = node("Panel", [rect(pos=[0, -20], size=[860, 900]), img("panel", sliced=True, raycast=True)],
                 [title("COINS"), stage, big_button("btnReward", "button_green", "GET", "video", pos=(0, 150)), closebtn("btnClose")])
    return node("Reward_Decimal_Windows", [stretch(), {"type": "Reward_Decimal_Windows", "UI": ref("Panel"), "m_RewardWindowType": "AddGold",
                                                       "btnClose": ref(P + "btnClose"), "btnReward": ref(P + "btnReward"),
                                                       "txtNum": ref(P + "Stage/txtNum")}], [dim(), panel])


ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Resources" / "UI"


def outputs():
    builds = (("ShopView", build_shop), ("WeaponView", build_weapon), ("NewWeaponWindow", build_newgun),
              ("Window_Supply", build_supply), ("Window_AddSpeed", build_addspeed),
              ("RewardHeChengUpWindows", build_hechengup), ("Window_LoginThree", build_loginthree),
              ("Reward_TryUse_Windows", build_tryuse), ("Window_AddStamina", build_addstamina),
              ("Reward_Decimal_Windows", build_decimal))
    return {ROOT / (name + ".json"): json_text(build()) for name, build in builds}


def main():
    return write_or_check(__doc__.splitlines()[0], "tools/make_gun_windows_ui.py", outputs,
                          lambda path: str(path.relative_to(ROOT.parent.parent.parent)))


if __name__ == "__main__":
    sys.exit(main())
