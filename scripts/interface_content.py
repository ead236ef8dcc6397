#!/usr/bin/env python3
"""Writes the level screen: the shared interface template every level scene names
(content/templates/interface/LevelInterface.json), its animator controllers and clips
(content/animation/ui/), its sprites (content/ui/sprites/) and icons (content/ui/).

Layout is in canvas units of the 1080 x 1920 reference screen. Change the screens here and rerun it
rather than editing the generated files."""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

INK = "#23264f"          # dark navy: text outlines, icons on light buttons
WHITE = "#ffffff"
GREEN, GREEN_DARK = "#49d35c", "#24a53d"
ORANGE, ORANGE_DARK = "#ffb545", "#f07d1e"
RED, RED_DARK = "#ff5a5f", "#c9253a"
GOLD, GOLD_DARK = "#ffd84a", "#f4a21c"
GREY = "#c9cde3"


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- icons (unit box, y up)

def circle_points(cx, cy, r, n=20, a0=0.0, a1=2 * math.pi):
    return [[round(cx + r * math.cos(a0 + (a1 - a0) * i / (n - 1)), 4),
             round(cy + r * math.sin(a0 + (a1 - a0) * i / (n - 1)), 4)] for i in range(n)]


def rect(x0, y0, x1, y1):
    return [[x0, y0], [x1, y0], [x1, y1], [x0, y1]]


def arc_band(cx, cy, r1, r2, a0, a1, n=11):
    """A band between two arcs (degrees), as one polygon: a speaker's sound wave."""
    outer = circle_points(cx, cy, r2, n, math.radians(a0), math.radians(a1))
    inner = circle_points(cx, cy, r1, n, math.radians(a0), math.radians(a1))
    return outer + list(reversed(inner))


def bar(x0, y0, x1, y1, w):
    """A straight stroke `w` wide from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    nx, ny = -dy / n * w / 2, dx / n * w / 2
    return [[round(x, 4), round(y, 4)] for x, y in ((x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                                                     (x1 - nx, y1 - ny), (x0 - nx, y0 - ny))]


SPEAKER = [[0.08, 0.37], [0.26, 0.37], [0.48, 0.17], [0.48, 0.83], [0.26, 0.63], [0.08, 0.63]]
CROSS = [bar(0.62, 0.34, 0.94, 0.66, 0.09), bar(0.62, 0.66, 0.94, 0.34, 0.09)]


def note(dx):
    return [bar(0.52 + dx, 0.24, 0.52 + dx, 0.86, 0.08),
            [[0.48 + dx, 0.86], [0.78 + dx, 0.72], [0.78 + dx, 0.6], [0.56 + dx, 0.7], [0.56 + dx, 0.86]]]


ICONS = {
    "Pause": {"polygons": [rect(0.2, 0.12, 0.4, 0.88), rect(0.6, 0.12, 0.8, 0.88)]},
    "Play": {"polygons": [[[0.25, 0.1], [0.88, 0.5], [0.25, 0.9]]]},
    "Home": {"polygons": [[[0.5, 0.95], [0.05, 0.52], [0.18, 0.52], [0.18, 0.08], [0.4, 0.08], [0.4, 0.34],
                           [0.6, 0.34], [0.6, 0.08], [0.82, 0.08], [0.82, 0.52], [0.95, 0.52]]]},
    "Vibrate": {"polygons": [rect(0.34, 0.1, 0.66, 0.9),
                             [[0.22, 0.3], [0.16, 0.5], [0.22, 0.7], [0.27, 0.68], [0.22, 0.5], [0.27, 0.32]],
                             [[0.78, 0.3], [0.84, 0.5], [0.78, 0.7], [0.73, 0.68], [0.78, 0.5], [0.73, 0.32]],
                             [[0.08, 0.22], [0.0, 0.5], [0.08, 0.78], [0.13, 0.76], [0.06, 0.5], [0.13, 0.24]],
                             [[0.92, 0.22], [1.0, 0.5], [0.92, 0.78], [0.87, 0.76], [0.94, 0.5], [0.87, 0.24]]]},
    "NoVibrate": {"polygons": [rect(0.34, 0.1, 0.66, 0.9),
                               [[0.12, 0.18], [0.18, 0.1], [0.9, 0.82], [0.84, 0.9]]]},
    "SoundOn": {"polygons": [SPEAKER, arc_band(0.48, 0.5, 0.13, 0.2, -50, 50), arc_band(0.48, 0.5, 0.28, 0.35, -50, 50)]},
    "SoundOff": {"polygons": [SPEAKER] + CROSS},
    "MusicOn": {"polygons": note(0), "dots": [{"center": [0.38, 0.24], "radius": 0.15}]},
    "MusicOff": {"polygons": note(-0.14) + CROSS, "dots": [{"center": [0.24, 0.24], "radius": 0.15}]},
    "Skull": {"polygons": [circle_points(0.5, 0.58, 0.38, 24), rect(0.3, 0.08, 0.7, 0.3)],
              "dots": []},
    "Boss": {"polygons": [circle_points(0.5, 0.45, 0.34, 24),
                          [[0.2, 0.55], [0.06, 0.98], [0.4, 0.7]],
                          [[0.8, 0.55], [0.94, 0.98], [0.6, 0.7]]]},
    "Key": {"polygons": [circle_points(0.3, 0.62, 0.24, 20), rect(0.42, 0.56, 0.95, 0.68),
                         rect(0.78, 0.4, 0.86, 0.6), rect(0.62, 0.44, 0.7, 0.6)]},
    "Banknote": {"polygons": [rect(0.04, 0.22, 0.96, 0.78)]},
    "ArrowRight": {"polygons": [[[0.1, 0.4], [0.55, 0.4], [0.55, 0.18], [0.95, 0.5], [0.55, 0.82], [0.55, 0.6],
                            [0.1, 0.6]]]},
    "Retry": {"polygons": [[[0.44, 1.0], [0.44, 0.56], [0.82, 0.78]]] +
              [[p for p in circle_points(0.5, 0.48, 0.36, 16, math.radians(100), math.radians(420))] +
               list(reversed(circle_points(0.5, 0.48, 0.22, 16, math.radians(100), math.radians(420))))]},
    # The tick over the boss strip's steps already done.
    "Check": {"polygons": [bar(0.1, 0.52, 0.42, 0.2, 0.17), bar(0.36, 0.2, 0.92, 0.78, 0.17)]},
    # The edge arrow's head and the marks of what it points at.
    "ArrowHead": {"polygons": [[[0.5, 1.0], [1.0, 0.0], [0.0, 0.0]]]},
    "Cage": {"polygons": [rect(0.08, 0.82, 0.92, 0.95), rect(0.08, 0.05, 0.92, 0.18)] +
             [rect(x, 0.18, x + 0.1, 0.82) for x in (0.12, 0.34, 0.56, 0.78)]},
    "PushButton": {"polygons": [rect(0.06, 0.1, 0.94, 0.32),
                                circle_points(0.5, 0.32, 0.3, 16, 0, math.pi) + [[0.2, 0.32]]]},
    "Rays": {"polygons": [[[0.5, 0.5],
                           [round(0.5 + 0.5 * math.cos(math.radians(a - 8)), 4),
                            round(0.5 + 0.5 * math.sin(math.radians(a - 8)), 4)],
                           [round(0.5 + 0.5 * math.cos(math.radians(a + 8)), 4),
                            round(0.5 + 0.5 * math.sin(math.radians(a + 8)), 4)]] for a in range(0, 360, 30)]},
}
# Eyes of the skull and the boss are cut-outs drawn as dark dots by their images' children.


def write_icons():
    for name, shape in ICONS.items():
        fields = {"polygons": [{"points": p} for p in shape["polygons"]]}
        if shape.get("dots"):
            fields["dots"] = shape["dots"]
        write(f"ui/{name}.json", {"asset": "IconShape", "fields": fields})


# ---------------------------------------------------------------- sprites

SPRITES = {
    "MarkDone": {"shape": "Circle", "tint": GREEN},
    "MarkCurrent": {"shape": "Circle", "tint": GOLD},
    "MarkTodo": {"shape": "Circle", "tint": "#8088b0"},
    "MarkBoss": {"shape": "Circle", "tint": "#6b2a3a"},
    # Darker than the red of danger, so that every boss's icon reads on it.
    "MarkBossCurrent": {"shape": "Circle", "tint": RED_DARK},
    "BannerLose": {"shape": "RoundedRectangle", "cornerRadius": 60, "tint": "#ff6b6b"},
    "VibrateOn": {"shape": "Icon", "icon": {"asset": "ui/Vibrate.json"}, "tint": WHITE},
    "VibrateOff": {"shape": "Icon", "icon": {"asset": "ui/NoVibrate.json"}, "tint": "#ffffffaa"},
    "SoundOn": {"shape": "Icon", "icon": {"asset": "ui/SoundOn.json"}, "tint": WHITE},
    "SoundOff": {"shape": "Icon", "icon": {"asset": "ui/SoundOff.json"}, "tint": "#ffffffaa"},
    "MusicOn": {"shape": "Icon", "icon": {"asset": "ui/MusicOn.json"}, "tint": WHITE},
    "MusicOff": {"shape": "Icon", "icon": {"asset": "ui/MusicOff.json"}, "tint": "#ffffffaa"},
    "BossMelee": {"shape": "Icon", "icon": {"asset": "ui/Boss.json"}, "tint": "#ff8a5c"},
    "BossPlasma": {"shape": "Icon", "icon": {"asset": "ui/Boss.json"}, "tint": "#6fe3ff"},
    "BossGoblin": {"shape": "Icon", "icon": {"asset": "ui/Boss.json"}, "tint": "#9cf27a"},
    "BossSniper": {"shape": "Icon", "icon": {"asset": "ui/Boss.json"}, "tint": "#d7b8ff"},
    "BossRifles": {"shape": "Icon", "icon": {"asset": "ui/Boss.json"}, "tint": "#ffe06b"},
    "ArrowPrison": {"shape": "Icon", "icon": {"asset": "ui/Cage.json"}, "tint": INK},
    "ArrowBoss": {"shape": "Icon", "icon": {"asset": "ui/Boss.json"}, "tint": "#c9253a"},
    "ArrowButton": {"shape": "Icon", "icon": {"asset": "ui/PushButton.json"}, "tint": "#e0483e"},
    "NextArrow": {"shape": "Icon", "icon": {"asset": "ui/ArrowRight.json"}, "tint": WHITE},
    "NextRetry": {"shape": "Icon", "icon": {"asset": "ui/Retry.json"}, "tint": WHITE},
    "ButtonPressed": {"shape": "RoundedRectangle", "cornerRadius": 40, "tint": "#e6e6e6"},
}


def write_sprites():
    for name, fields in SPRITES.items():
        write(f"ui/sprites/{name}.json", {"asset": "Sprite", "fields": fields})


def sprite(name):
    return {"asset": f"ui/sprites/{name}.json"}


# ---------------------------------------------------------------- clips and controllers

def curve(path, prop, keys, interpolation="Smooth"):
    return {"path": path, "property": prop, "interpolation": interpolation,
            "keys": [{"time": t, "value": v} for t, v in keys]}


def scale_curves(path, keys):
    return [curve(path, "localScale.x", keys), curve(path, "localScale.y", keys)]


def clip(name, curves):
    return {"asset": "AnimationClip", "fields": {"name": name, "length": 0, "curves": curves}}


def controller(default, states, transitions, triggers):
    return {"asset": "AnimatorController", "fields": {
        "parameters": [{"name": t, "type": "Trigger"} for t in triggers],
        "layers": [{"name": "Base Layer", "defaultState": default, "states": states,
                    "transitions": transitions}]}}


def on(trigger, frm, to, duration=0.0):
    return {"from": frm, "to": to, "conditions": [{"parameter": trigger, "mode": "If"}], "duration": duration}


def after(frm, to):
    return {"from": frm, "to": to, "hasExitTime": True, "exitTime": 1}


def pop_controller(name, body, default, extra_states=(), extra_transitions=(), extra_triggers=()):
    """An element that pops in ("Show"), rests ("Shown"), pops out ("Hide") and rests away ("Hidden").
    `body` is the path of the part that scales (the root: "")."""
    base = f"animation/ui/{name}"
    write(f"{base}Show.json", clip(f"{name}Show", scale_curves(body, [(0, 0), (0.18, 1.14), (0.3, 0.96), (0.38, 1)])))
    write(f"{base}Shown.json", clip(f"{name}Shown", scale_curves(body, [(0, 1), (1, 1)])))
    write(f"{base}Hide.json", clip(f"{name}Hide", scale_curves(body, [(0, 1), (0.08, 1.1), (0.2, 0)])))
    write(f"{base}Hidden.json", clip(f"{name}Hidden", scale_curves(body, [(0, 0), (1, 0)])))
    states = [{"name": "Hidden", "clip": {"asset": f"{base}Hidden.json"}, "loop": True},
              {"name": "Show", "clip": {"asset": f"{base}Show.json"}},
              {"name": "Shown", "clip": {"asset": f"{base}Shown.json"}, "loop": True},
              {"name": "Hide", "clip": {"asset": f"{base}Hide.json"}}] + list(extra_states)
    transitions = [on("Show", "Hidden", "Show"), on("Show", "Hide", "Show"),
                   on("Hide", "Shown", "Hide"), on("Hide", "Show", "Hide"),
                   after("Show", "Shown"), after("Hide", "Hidden")] + list(extra_transitions)
    write(f"animation/ui/{name}.json",
          controller(default, states, transitions, ["Show", "Hide"] + list(extra_triggers)))
    return {"asset": f"animation/ui/{name}.json"}


def write_controllers():
    ctl = {}
    # Pause button, vibration toggle: in place when they wake, popping out and back.
    ctl["Pop"] = pop_controller("Pop", "", "Show")
    # The kill counter also bumps on every kill.
    write("animation/ui/CounterAdded.json",
          clip("CounterAdded", scale_curves("", [(0, 1), (0.08, 1.28), (0.24, 1)]) +
               [curve("Count", "color.g", [(0, 0.55), (0.24, 1)]), curve("Count", "color.b", [(0, 0.3), (0.24, 1)])]))
    ctl["Counter"] = pop_controller(
        "Counter", "", "Show",
        extra_states=[{"name": "Added", "clip": {"asset": "animation/ui/CounterAdded.json"}}],
        extra_transitions=[on("Added", "Shown", "Added"), on("Added", "Show", "Added"), on("Added", "Added", "Added"),
                           on("Hide", "Added", "Hide"), after("Added", "Shown")],
        extra_triggers=["Added"])
    # Finish elements rest away until their turn; the next button waits for the banner.
    ctl["Late"] = pop_controller("Late", "Next", "Hidden")
    write("animation/ui/LateShowDelayed.json",
          clip("LateShowDelayed", scale_curves("Next", [(0, 0), (0.45, 0), (0.63, 1.14), (0.75, 0.96), (0.83, 1)])))
    write("animation/ui/LateMoveAtReward.json",
          clip("LateMoveAtReward", [curve("Next", "localPosition.y", [(0, 0), (0.3, -170)])]))
    ctl["Next"] = {"asset": "animation/ui/Next.json"}
    write("animation/ui/Next.json", controller("Hidden", [
        {"name": "Hidden", "clip": {"asset": "animation/ui/LateHidden.json"}, "loop": True},
        {"name": "Show", "clip": {"asset": "animation/ui/LateShowDelayed.json"}},
        {"name": "Shown", "clip": {"asset": "animation/ui/LateShown.json"}, "loop": True},
        {"name": "Hide", "clip": {"asset": "animation/ui/LateHide.json"}},
        {"name": "MoveAtReward", "clip": {"asset": "animation/ui/LateMoveAtReward.json"}}],
        [on("Show", "Hidden", "Show"), on("Show", "Hide", "Show"), on("Hide", "Shown", "Hide"),
         on("Hide", "Show", "Hide"), on("Hide", "MoveAtReward", "Hide"), on("MoveAtReward", "Shown", "MoveAtReward"),
         after("Show", "Shown"), after("Hide", "Hidden")],
        ["Show", "Hide", "MoveAtReward"]))
    # The finish title: dropped in when the finish screen opens (its animator is switched on then).
    write("animation/ui/TitleIn.json", clip("TitleIn", scale_curves("", [(0, 0), (0.12, 0), (0.3, 1.25), (0.42, 0.92), (0.5, 1)])
                                           + [curve("", "localEulerAngles.z", [(0, -12), (0.3, 4), (0.5, 0)])]))
    write("animation/ui/TitleOut.json", clip("TitleOut", scale_curves("", [(0, 1), (0.2, 0)])))
    write("animation/ui/TitleRest.json", clip("TitleRest", scale_curves("", [(0, 1), (0.9, 1.04), (1.8, 1)])))
    ctl["Title"] = {"asset": "animation/ui/Title.json"}
    write("animation/ui/Title.json", controller("In", [
        {"name": "In", "clip": {"asset": "animation/ui/TitleIn.json"}},
        {"name": "Rest", "clip": {"asset": "animation/ui/TitleRest.json"}, "loop": True},
        {"name": "Hide", "clip": {"asset": "animation/ui/TitleOut.json"}}],
        [after("In", "Rest"), on("Hide", "Rest", "Hide"), on("Hide", "In", "Hide")], ["Hide"]))
    # The finish frame: dim, rays and banner appear together.
    write("animation/ui/FinishAppear.json", clip("FinishAppear", [
        curve("Content", "active", [(0, 0), (0.01, 1)], "Constant"),
        curve("Content/Dim", "color.a", [(0, 0), (0.3, 0.62)]),
        curve("Content/Banner", "localScale.x", [(0, 0), (0.1, 0), (0.28, 1.12), (0.4, 0.97), (0.46, 1)]),
        curve("Content/Banner", "localScale.y", [(0, 0), (0.1, 0), (0.28, 1.12), (0.4, 0.97), (0.46, 1)])]))
    write("animation/ui/FinishRest.json", clip("FinishRest", [curve("Content/Dim", "color.a", [(0, 0.62), (1, 0.62)])]))
    ctl["Finish"] = {"asset": "animation/ui/Finish.json"}
    write("animation/ui/Finish.json", controller("Appear", [
        {"name": "Appear", "clip": {"asset": "animation/ui/FinishAppear.json"}},
        {"name": "Rest", "clip": {"asset": "animation/ui/FinishRest.json"}, "loop": True}],
        [after("Appear", "Rest")], []))
    # The pause screen: the dim fades in, the card bounces in; both go away on "Hide".
    def pause_clip(name, dim, card, content):
        return clip(name, [curve("Content", "active", content, "Constant"),
                           curve("Content/Dim", "color.a", dim)] + scale_curves("Content/Card", card))
    write("animation/ui/PauseHidden.json", pause_clip("PauseHidden", [(0, 0), (1, 0)], [(0, 0), (1, 0)], [(0, 0), (1, 0)]))
    write("animation/ui/PauseShow.json", pause_clip("PauseShow", [(0, 0), (0.2, 0.6)],
                                                    [(0, 0.5), (0.2, 1.08), (0.3, 0.97), (0.36, 1)], [(0, 1), (1, 1)]))
    write("animation/ui/PauseShown.json", pause_clip("PauseShown", [(0, 0.6), (1, 0.6)], [(0, 1), (1, 1)], [(0, 1), (1, 1)]))
    write("animation/ui/PauseHide.json", pause_clip("PauseHide", [(0, 0.6), (0.18, 0)], [(0, 1), (0.18, 0.6)],
                                                    [(0, 1), (0.17, 1), (0.18, 0)]))
    ctl["Pause"] = {"asset": "animation/ui/Pause.json"}
    write("animation/ui/Pause.json", controller("Hidden", [
        {"name": "Hidden", "clip": {"asset": "animation/ui/PauseHidden.json"}, "loop": True},
        {"name": "Show", "clip": {"asset": "animation/ui/PauseShow.json"}},
        {"name": "Shown", "clip": {"asset": "animation/ui/PauseShown.json"}, "loop": True},
        {"name": "Hide", "clip": {"asset": "animation/ui/PauseHide.json"}}],
        [on("Show", "Hidden", "Show"), on("Show", "Hide", "Show"), on("Hide", "Shown", "Hide"), on("Hide", "Show", "Hide"),
         after("Show", "Shown"), after("Hide", "Hidden")], ["Show", "Hide"]))
    # The edge arrow nudges toward its target (its up axis points there) while it shows.
    write("animation/ui/ArrowNudge.json", clip("ArrowNudge", [
        curve("Body", "localPosition.y", [(0, -6), (0.35, 6), (0.7, -6)]),
        curve("Body", "localScale.x", [(0, 1), (0.35, 1.06), (0.7, 1)]),
        curve("Body", "localScale.y", [(0, 1), (0.35, 1.06), (0.7, 1)])]))
    ctl["Arrow"] = {"asset": "animation/ui/Arrow.json"}
    write("animation/ui/Arrow.json", controller("Nudge", [
        {"name": "Nudge", "clip": {"asset": "animation/ui/ArrowNudge.json"}, "loop": True}], [], []))
    return ctl


# ---------------------------------------------------------------- the template

class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


ids = Ids()


def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "id": ids(), "anchorMin": [0, 0], "anchorMax": [1, 1],
                "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "id": ids(), "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(color, shape="RoundedRectangle", radius=40, gradient=None, shadow=False, icon=None, hits=False, **extra):
    c = {"type": "Image", "id": ids(), "color": color, "shape": shape, "cornerRadius": radius, "raycastTarget": hits}
    if gradient:
        c["useGradient"], c["gradientColor"] = True, gradient
    if shadow:
        c.update({"shadow": True, "shadowColor": "#0b0d2a55", "shadowOffset": [0, -12], "shadowSoftness": 22})
    if icon:
        c["shape"], c["icon"] = "Icon", {"asset": f"ui/{icon}.json"}
    c.update(extra)
    return c


def text(value, size, color=WHITE, outline=INK, width=6, kind="Text", align="MiddleCenter"):
    c = {"type": kind, "id": ids(), "text": value, "fontSize": size, "color": color, "bold": True,
         "alignment": align, "raycastTarget": False, "wrap": False}
    if outline:
        c.update({"outline": True, "outlineColor": outline, "outlineWidth": width})
    return c


def obj(name, components, children=(), active=True):
    o = {"id": ids(), "name": name, "components": components}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def first(o, type_name):
    return next(c for c in o["components"] if c["type"] == type_name)


def ref(x):
    return {"ref": x["id"]}


def button(name, anchor, pos, size, color, dark, icon=None, label=None, label_size=64, icon_size=None,
           extra=(), children=(), actions=None, icon_color=WHITE):
    kids = []
    lbl = None
    if icon:
        s = icon_size or min(size) * 0.55
        ix = -size[0] / 2 + s * 0.5 + 50 if label else 0
        kids.append(obj(f"{name}Icon", [rt(pos=(ix, 4), size=(s, s)), image(icon_color, icon=icon)]))
    if label:
        lbl = obj(f"{name}Label", [rt(pos=(40 if icon else 0, 4), size=(size[0], size[1])), text(label, label_size)])
        kids.append(lbl)
    cb = {"type": "CustomButton", "id": ids(), "_pressingDepth": 8,
          "_clickedSprite": sprite("ButtonPressed") if False else None}
    del cb["_clickedSprite"]
    if lbl:
        cb["_text"] = ref(first(lbl, "Text"))
    if actions:
        cb["_actions"] = {"calls": actions}
    comps = [rt(anchor=anchor, pos=pos, size=size),
             image(color, radius=min(size) * 0.3, gradient=dark, shadow=True, hits=True), cb] + list(extra)
    return obj(name, comps, kids + list(children))


def quests_hint(quests_panel, daily_panel):
    """The hint at the quests button, shown until the quests panel has been opened once: a hand that
    keeps tapping the button from its lower right. Made a child of the button, so it goes when the
    button does at the first tap; `quests_panel` and `daily_panel` are their ShowHideAnimatedPanels."""
    figure = {"type": "SkeletalGraphic", "id": ids(), "_figure": {"asset": "figures/Pointer.json"},
              "_animation": "Tap", "_loop": True, "_unitsPerFigureUnit": 120}
    hand = obj("QuestsHintHand", [rt(size=(200, 200)), figure])
    hand["rotation"] = [0, 0, 50]
    return obj("QuestsHint", [rt(pos=(72, -8), size=(200, 200)),
                              {"type": "QuestsTutorial", "id": ids(), "_panel": ref(quests_panel),
                               "_dailyBonusPanel": ref(daily_panel)}], [hand])


def build_template(ctl):
    # -------- top bar
    level_text = text("TEST LEVEL", 76, width=7)
    # Narrow enough to stay clear of the corner buttons and the kill counter on the tallest phones (9:20
    # and beyond); a longer title is written smaller to fit.
    level = obj("LevelNumber", [rt(anchor=(0.5, 1), pos=(0, -100), size=(440, 110)), level_text,
                                {"type": "LevelNumber", "id": ids(), "_text": ref(level_text)}])

    marks, images, ticks = [], [], []
    xs = [-300, -180, -60, 60]
    for i, x in enumerate(xs):
        img = {"type": "Image", "id": ids(), "color": WHITE, "sprite": sprite("MarkTodo"), "raycastTarget": False,
               "shadow": True, "shadowColor": "#0b0d2a44", "shadowOffset": [0, -5], "shadowSoftness": 10}
        images.append(img)
        tick = obj(f"Tick{i + 1}", [rt(pos=(0, 1), size=(38, 38)), image(WHITE, icon="Check")], active=False)
        ticks.append(tick)
        marks.append(obj(f"Mark{i + 1}", [rt(pos=(x, 0), size=(64, 64)), img], [tick]))
    boss_img = {"type": "Image", "id": ids(), "color": WHITE, "sprite": sprite("MarkBoss"), "raycastTarget": False,
                "shadow": True, "shadowColor": "#0b0d2a55", "shadowOffset": [0, -6], "shadowSoftness": 14}
    images.append(boss_img)
    boss_icon = {"type": "Image", "id": ids(), "color": WHITE, "sprite": sprite("BossMelee"), "raycastTarget": False}
    eyes = obj("Eyes", [rt(pos=(0, -6), size=(60, 20))], [
        obj("EyeL", [rt(pos=(-14, 0), size=(16, 16)), image("#2b0d14", shape="Circle")]),
        obj("EyeR", [rt(pos=(14, 0), size=(16, 16)), image("#2b0d14", shape="Circle")])])
    boss_mark = obj("Mark5", [rt(pos=(210, 0), size=(118, 118)), boss_img], [
        obj("BossIcon", [rt(pos=(0, 2), size=(84, 84)), boss_icon,
                         {"type": "ShowIconTween", "id": ids(), "_duration": 0.5, "_ease": "OutBack"}], [eyes])])
    track = obj("Track", [rt(pos=(-30, 0), size=(520, 20)), image("#ffffff66", radius=10)])
    boss_panel = obj("BossPanel", [rt(anchor=(0.5, 1), pos=(0, -225), size=(640, 130)),
                                   {"type": "BossPanel", "id": ids(), "_levelImages": [ref(i) for i in images],
                                    "_completedTicks": [ref(t) for t in ticks],
                                    "_bossIconImage": ref(boss_icon),
                                    "_bossSprites": {"_keys": ["Melee", "Plasma", "Goblin", "Sniper", "Rifles"],
                                                     "_values": [sprite(f"Boss{b}") for b in
                                                                 ["Melee", "Plasma", "Goblin", "Sniper", "Rifles"]]},
                                    "_bossCurrentSprite": sprite("MarkBossCurrent"),
                                    "_completedSprite": sprite("MarkDone"),
                                    "_notCompletedSprite": sprite("MarkTodo"),
                                    "_currentSprite": sprite("MarkCurrent")}],
                       [track] + marks + [boss_mark])

    pause = button("PauseButton", (0, 1), (110, -110), (150, 150), WHITE, "#dfe3f5", icon="Pause", icon_color=INK,
                   extra=[{"type": "Animator", "id": ids(), "controller": ctl["Pop"], "updateMode": "UnscaledTime"},
                          {"type": "PauseButton", "id": ids()}])
    pause["active"] = False

    count_text = text("x0", 64, width=6)
    count_label = obj("Count", [rt(pos=(34, 2), size=(130, 90)), count_text])
    kills = obj("KillCounter", [rt(anchor=(1, 1), pos=(-140, -110), size=(230, 110)),
                                image("#1d2150aa", radius=55, shadow=True),
                                # Real time: it steps aside when the game pauses, and game time stands still then.
                                {"type": "Animator", "id": ids(), "controller": ctl["Counter"],
                                 "updateMode": "UnscaledTime"},
                                {"type": "KillCounter", "id": ids(), "_textCounter": ref(count_text)}],
                [obj("Skull", [rt(pos=(-60, 2), size=(72, 72)), image(WHITE, icon="Skull")], [
                    obj("EyeL", [rt(pos=(-12, 8), size=(18, 18)), image("#1d2150", shape="Circle")]),
                    obj("EyeR", [rt(pos=(12, 8), size=(18, 18)), image("#1d2150", shape="Circle")])]),
                 count_label], active=False)

    # -------- menu state: the tap hint
    hand_anim_id, hand_fig_id = ids(), ids()
    hand = obj("Hand", [rt(size=(240, 240)), {"type": "Pointer", "id": ids(), "_skeletalAnimator": {"ref": hand_anim_id}}], [
        {"id": ids(), "name": "Figure", "components": [
            rt(size=(240, 240)),
            {"type": "SkeletalAnimator", "id": hand_anim_id,
             "_keyNamePeirs": {"_keys": ["ClickCircle"], "_values": ["Tap"]}, "_uiFigure": {"ref": hand_fig_id}},
            {"type": "SkeletalGraphic", "id": hand_fig_id, "_figure": {"asset": "figures/Pointer.json"},
             "_unitsPerFigureUnit": 160}]}], active=False)
    # The hand's fingertip keeps to the middle of the screen and its palm hangs below it: the words sit
    # low enough that the hand rarely covers them, and above a bottom banner advertisement.
    hint_text = obj("TapToPlay", [rt(anchor=(0.5, 0), pos=(0, 260), size=(900, 140)), text("TAP TO PLAY", 96, width=8),
                                  {"type": "PingPongScaleTween", "id": ids(), "_duration": 0.7,
                                   "_scaleLimits": {"Min": 0.94, "Max": 1.06}, "_ease": "InOutSine"}])
    tap_hint = obj("TapHint", [rt(stretch=True), {"type": "MoveTutorial", "id": ids(), "_pointer": ref(first(hand, "Pointer"))}],
                   [hint_text, hand], active=False)

    # -------- settings row: vibration (the sound and music toggles, added at the end, go below it)
    vib_icon = image(WHITE, hits=False, sprite=sprite("VibrateOn"))
    vibrate = button("VibrateButton", (1, 1), (-110, -110), (150, 150), "#5b6cff", "#3a44c9",
                     children=[obj("VibrateIcon", [rt(size=(92, 92)), vib_icon])])
    vib_comp = {"type": "VibrateButton", "id": ids(), "_vibrateImage": ref(vib_icon),
                "_vibrate": sprite("VibrateOn"), "_noVibrate": sprite("VibrateOff")}
    vibrate["components"] += [{"type": "Animator", "id": ids(), "controller": ctl["Pop"], "updateMode": "UnscaledTime"},
                              vib_comp]
    first(vibrate, "CustomButton")["_actions"] = {"calls": [{"target": ref(vib_comp), "method": "SetVibration"}]}
    settings = obj("SettingsRow", [rt(stretch=True)], [vibrate])

    # -------- pause screen
    resume = button("ResumeButton", (0.5, 0.5), (0, -40), (600, 170), GREEN, GREEN_DARK, icon="Play",
                    label="RESUME", extra=[{"type": "ResumeButton", "id": ids()}])
    home = button("HomeButton", (0.5, 0.5), (0, -250), (600, 150), ORANGE, ORANGE_DARK, icon="Home",
                  label="HOME", label_size=58, extra=[{"type": "HomeButton", "id": ids()}])
    card = obj("Card", [rt(pos=(0, 40), size=(780, 760)), image(WHITE, radius=70, gradient="#e9ecfb", shadow=True)],
               [obj("Title", [rt(pos=(0, 250), size=(700, 130)), text("PAUSED", 100, color=INK, outline=None)]),
                obj("Line", [rt(pos=(0, 160), size=(520, 10)), image("#dfe2f3", radius=5)]),
                resume, home])
    dim = obj("Dim", [rt(stretch=True), image("#0b0d2a00", shape="Rectangle", hits=True)])
    pause_panel = obj("PausePanel", [rt(stretch=True), {"type": "Animator", "id": ids(), "controller": ctl["Pause"],
                                                        "updateMode": "UnscaledTime"},
                                     {"type": "PausePanel", "id": ids()}],
                      [obj("Content", [rt(stretch=True)], [dim, card], active=False)])

    # -------- finish screen
    rays = obj("Rays", [rt(pos=(0, 330), size=(1500, 1500)), image("#fff3b055", icon="Rays"),
                        {"type": "TweenPlayer", "id": ids(), "_kind": "Rotate", "_to": [0, 0, -360, 0],
                         "_duration": 14, "_ease": "Linear", "_loops": -1, "_loopType": "Restart",
                         "_relative": True, "_ignoreTimeScale": True, "_delay": 0}], active=False)
    banner_img = image(GOLD, radius=60, gradient=GOLD_DARK, shadow=True)
    banner = obj("Banner", [rt(pos=(0, 330), size=(900, 200)), banner_img])
    finish_dim = obj("Dim", [rt(stretch=True), image("#0b0d2a00", shape="Rectangle", hits=True)])
    finish_content = obj("Content", [rt(stretch=True)], [finish_dim, rays, banner], active=False)
    finish_anim = {"type": "Animator", "id": ids(), "controller": ctl["Finish"], "enabled": False,
                   "keepStateOnDisable": True}
    finish_panel = obj("FinishPanel", [rt(stretch=True), finish_anim,
                                       {"type": "FinishPanel", "id": ids(), "_loseTextSprite": sprite("BannerLose"),
                                        "_finishImage": ref(banner_img), "_rays": ref(rays),
                                        "_background": ref(finish_anim)}], [finish_content])
    title = obj("FinishText", [rt(pos=(0, 335), size=(880, 180)), text("", 100, width=9),
                               {"type": "Animator", "id": ids(), "controller": ctl["Title"], "enabled": False,
                                "keepStateOnDisable": True},
                               {"type": "FinishText", "id": ids()}])
    title["components"][1]["color"] = WHITE
    body = button("Next", (0.5, 0.5), (0, 0), (620, 190), GREEN, GREEN_DARK, icon="ArrowRight", label="NEXT", label_size=76)
    body["scale"] = 0  # away until the finish: its animator rests switched off until then
    next_icon = first(body["children"][0], "Image")  # an arrow on after a win, a circling arrow to retry
    next_btn = obj("NextButton", [rt(anchor=(0.5, 0), pos=(0, 420), size=(620, 190)),
                                  {"type": "Animator", "id": ids(), "controller": ctl["Next"], "keepStateOnDisable": True},
                                  {"type": "NextButton", "id": ids(), "_customButton": ref(first(body, "CustomButton")),
                                   "_winText": "NEXT", "_loseText": "RETRY", "_icon": ref(next_icon),
                                   "_winIcon": sprite("NextArrow"), "_loseIcon": sprite("NextRetry")}], [body])
    finish = obj("FinishScreen", [rt(stretch=True)], [finish_panel, title, next_btn])

    # -------- the edge arrow
    # A gold badge with an outlined head that turns toward the target; the mark inside stays upright
    # and says what the target is. The rectangle holds the whole badge, so on an edge none of it is cut.
    head_img = image(GOLD, icon="ArrowHead", gradient=GOLD_DARK)
    head_img["enabled"] = False  # the arrow shows it when its target is off the screen
    mark = image(WHITE, hits=False, sprite=sprite("ArrowPrison"))
    arrow_body = obj("Body", [rt(stretch=True)], [
        obj("HeadOutline", [rt(pos=(0, 62), size=(112, 76)), image(INK, icon="ArrowHead")]),
        obj("Head", [rt(pos=(0, 63), size=(88, 58)), head_img]),
        obj("RingOutline", [rt(size=(120, 120)), image(INK, shape="Circle")]),
        obj("Ring", [rt(size=(104, 104)), image(GOLD, shape="Circle", gradient=GOLD_DARK, shadow=True)]),
        obj("Face", [rt(size=(80, 80)), image(WHITE, shape="Circle", gradient="#e9ecfb")]),
        obj("ArrowMark", [rt(size=(54, 54)), mark])], active=False)
    arrow = obj("Arrow", [rt(size=(200, 200)),
                          {"type": "Animator", "id": ids(), "controller": ctl["Arrow"]},
                          {"type": "Arrow", "id": ids(), "_awakeDelay": 1.0, "_image": ref(head_img),
                           "_body": ref(arrow_body), "_icon": ref(mark), "_prisonSprite": sprite("ArrowPrison"),
                           "_bossSprite": sprite("ArrowBoss"), "_buttonSprite": sprite("ArrowButton")}], [arrow_body])
    # Below the top bar: a target up there counts as hidden behind the label and the corner buttons.
    bounds = obj("Bounds", [rt(stretch=True)], [arrow])
    bounds["components"][0]["sizeDelta"] = [-8, -230]
    bounds["components"][0]["anchoredPosition"] = [0, -105]
    arrow_layer = obj("ArrowLayer", [rt(stretch=True)], [bounds])

    gameplay_comp = {"type": "GameplayIneterface", "id": ids()}
    interface_comp = {"type": "Interface", "id": ids(),
                      "_activateElements": [ref(first(pause, "PauseButton")), ref(first(kills, "KillCounter"))]}
    gameplay = obj("GameplayLayer", [rt(stretch=True), gameplay_comp, interface_comp],
                   [arrow_layer, boss_panel, level, kills, pause, tap_hint])

    safe = obj("SafeArea", [rt(stretch=True), {"type": "SafeArea", "id": ids()}],
               [gameplay, pause_panel, settings, finish])
    dynamic = obj("DynamicLayer", [rt(stretch=True), {"type": "DynamicPanel", "id": ids()}])
    tutorial = {"type": "TutorialController", "id": ids(), "_tapTutorial": ref(tap_hint), "_initTutorial": True}
    canvas_id = ids()
    root = obj("Interface", [
        {"type": "RectTransform", "id": ids(), "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
        {"type": "Canvas", "id": canvas_id, "sortingOrder": 10},
        {"type": "CanvasScaler", "id": ids(), "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0.5},
        {"type": "AdaptiveScreen", "id": ids(), "Canvas": {"ref": canvas_id}},
        {"type": "PanelsController", "id": ids()},
        {"type": "BackButtonObserver", "id": ids()},
        {"type": "DownAwaiter", "id": ids(), "_callActionsDelay": [0.5, 0.2, 0.1]},
        {"type": "TweenController", "id": ids()},
        tutorial], [safe, dynamic])

    # -------- the sound and music toggles, under the vibration toggle down the right edge, clear of the
    # level label and the boss strip (made last, so the ids above stay as they were)
    for name, kind, y in (("SoundButton", "Sound", -280), ("MusicButton", "Music", -450)):
        icon = image(WHITE, hits=False, sprite=sprite(f"{kind}On"))
        toggle = button(name, (1, 1), (-110, y), (150, 150), "#5b6cff", "#3a44c9",
                        children=[obj(f"{name}Icon", [rt(size=(92, 92)), icon])])
        comp = {"type": "SoundToggleButton", "id": ids(), "_kind": kind, "_image": ref(icon),
                "_on": sprite(f"{kind}On"), "_off": sprite(f"{kind}Off")}
        toggle["components"] += [{"type": "Animator", "id": ids(), "controller": ctl["Pop"], "updateMode": "UnscaledTime"},
                                 comp]
        first(toggle, "CustomButton")["_actions"] = {"calls": [{"target": ref(comp), "method": "Toggle"}]}
        settings["children"].append(toggle)
    # -------- the bonus-level offer of the start screen, over the safe area and under the flying icons
    root["children"].insert(1, {"id": ids(), "template": "templates/interface/BonusOffer.json"})
    return {"template": "LevelInterface", "root": root}


def main():
    write_icons()
    write_sprites()
    ctl = write_controllers()
    write("templates/interface/LevelInterface.json", build_template(ctl))


if __name__ == "__main__":
    main()
