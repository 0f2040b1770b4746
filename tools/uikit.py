"""The window resources' building blocks that the UI tools share: rect transforms, nodes, buttons, icons and
animation curves, written as the game's prefab loader reads them."""


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    amax = amax or amin
    return {"type": "RectTransform", "m_AnchorMin": list(amin), "m_AnchorMax": list(amax),
            "m_AnchoredPosition": list(pos), "m_SizeDelta": list(size), "m_Pivot": list(pivot)}


def fill(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), pos, inset)


def node(name, components, children=(), active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def pulse(path, prop, a, b, period):
    return {"path": path, "property": prop, "curve": {"keys": [
        {"time": 0, "value": a}, {"time": period / 2, "value": b}, {"time": period, "value": a}],
        "tangents": "Smooth"}}
