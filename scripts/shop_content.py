"""The skin shop and the case screens, written with the level screen by interface_content.py (whose
layout helpers are passed in as `ic`): the shop of the menu state, the case screen after a won level,
the free-case panel, the templates of the card views and case contents (templates/interface/cards/),
their animators, icons and sprites, and the cards' pictures (the two sprites of every card asset).

Layout is in canvas units of the 1080 x 1920 reference screen."""
import json
import math
import os

# The colour a skin's picture fills with, and the outline of its silhouette's extras, by skin number:
# (card colour, extras on the figure).
SKIN_LOOKS = {
    0: ("#ffc914", []),
    1: ("#7ed957", ["cap"]),
    2: ("#ff5fa2", ["scarf"]),
    3: ("#5c6186", ["goggles"]),
    4: ("#9aa7b8", ["helmet", "plume"]),
    5: ("#3a3a66", ["headband"]),
    6: ("#7b2cbf", ["wizard"]),
    7: ("#e63946", ["tricorn"]),
    8: ("#38a8d8", ["boxhead", "antenna"]),
    9: ("#f77f00", ["ears", "tail"]),
    10: ("#b8c4d6", ["dome", "pack"]),
    11: ("#d00000", ["cape"]),
    12: ("#2a9d8f", ["horns", "wings", "tail"]),
}
LOCKED = "#c7cbe0"
CARD_BG, CARD_BG2 = "#ffffff", "#e8ebfa"
PURPLE, PURPLE_DARK = "#9b5cff", "#6a35d6"
GREEN_BAR = "#49d35c"


def _circle(cx, cy, r, n=18):
    return [[round(cx + r * math.cos(2 * math.pi * i / n), 4), round(cy + r * math.sin(2 * math.pi * i / n), 4)]
            for i in range(n)]


def _rect(x0, y0, x1, y1):
    return [[x0, y0], [x1, y0], [x1, y1], [x0, y1]]


def figure(extras):
    """A hero's silhouette in a unit box: head, body, arms and legs, with the skin's extras."""
    head_r = 0.15 if "dome" not in extras else 0.19
    polys = [_rect(0.36, 0.3, 0.64, 0.62),                                  # body
             [[0.36, 0.6], [0.2, 0.44], [0.14, 0.5], [0.33, 0.68]],          # arm left
             [[0.64, 0.6], [0.8, 0.44], [0.86, 0.5], [0.67, 0.68]],          # arm right
             _rect(0.37, 0.06, 0.48, 0.32), _rect(0.52, 0.06, 0.63, 0.32)]   # legs
    if "boxhead" in extras:
        polys.append(_rect(0.34, 0.64, 0.66, 0.92))
    else:
        polys.append(_circle(0.5, 0.78, head_r))
    shapes = {
        "cap": [_rect(0.34, 0.86, 0.66, 0.93), _rect(0.6, 0.86, 0.76, 0.89)],
        "scarf": [_rect(0.34, 0.6, 0.66, 0.66), [[0.6, 0.62], [0.78, 0.48], [0.72, 0.44], [0.56, 0.6]]],
        "goggles": [_rect(0.32, 0.78, 0.68, 0.84)],
        "helmet": [_circle(0.5, 0.8, 0.18)],
        "plume": [[[0.48, 0.96], [0.58, 1.0], [0.66, 0.86], [0.56, 0.9]]],
        "headband": [_rect(0.33, 0.8, 0.67, 0.85), [[0.66, 0.84], [0.84, 0.9], [0.84, 0.84], [0.66, 0.8]]],
        "wizard": [[[0.3, 0.86], [0.7, 0.86], [0.52, 1.0]], _rect(0.26, 0.84, 0.74, 0.88)],
        "tricorn": [[[0.28, 0.88], [0.72, 0.88], [0.64, 0.98], [0.5, 0.94], [0.36, 0.98]]],
        "antenna": [_rect(0.48, 0.92, 0.52, 0.98), _circle(0.5, 0.98, 0.03, 10)],
        "ears": [[[0.36, 0.86], [0.4, 1.0], [0.48, 0.9]], [[0.64, 0.86], [0.6, 1.0], [0.52, 0.9]]],
        "tail": [[[0.62, 0.32], [0.86, 0.18], [0.92, 0.26], [0.64, 0.38]]],
        "dome": [],
        "boxhead": [],
        "pack": [_rect(0.28, 0.34, 0.36, 0.58)],
        "cape": [[[0.36, 0.64], [0.64, 0.64], [0.78, 0.14], [0.22, 0.14]]],
        "horns": [[[0.38, 0.88], [0.32, 1.0], [0.44, 0.9]], [[0.62, 0.88], [0.68, 1.0], [0.56, 0.9]]],
        "wings": [[[0.36, 0.58], [0.06, 0.72], [0.14, 0.5]], [[0.64, 0.58], [0.94, 0.72], [0.86, 0.5]]],
    }
    for e in extras:
        polys += shapes[e]
    return polys


def card_name(n):
    return "DefaultHero" if n == 0 else f"Skin{n}"


def write_pictures(ic):
    """Each skin's picture (its silhouette in its colour) and locked picture (the same in grey), and
    the card assets pointing at them."""
    for n, (color, extras) in SKIN_LOOKS.items():
        name = card_name(n)
        ic.write(f"ui/cards/{name}Figure.json",
                 {"asset": "IconShape", "fields": {"polygons": [{"points": p} for p in figure(extras)]}})
        icon = {"asset": f"ui/cards/{name}Figure.json"}
        ic.write(f"ui/cards/{name}.json", {"asset": "Sprite", "fields": {"shape": "Icon", "icon": icon, "tint": color}})
        ic.write(f"ui/cards/{name}Locked.json", {"asset": "Sprite", "fields": {"shape": "Icon", "icon": icon, "tint": LOCKED}})
        path = os.path.join(ic.ROOT, "cards", f"{name}.json")
        with open(path) as f:
            card = json.load(f)
        card["fields"]["UnlockedImage"] = {"asset": f"ui/cards/{name}.json"}
        card["fields"]["LockedImage"] = {"asset": f"ui/cards/{name}Locked.json"}
        with open(path, "w") as f:
            json.dump(card, f, indent=2)
            f.write("\n")


ICONS = {
    "CardTick": [[[0.08, 0.52], [0.2, 0.4], [0.4, 0.6], [0.4, 0.32]], [[0.28, 0.28], [0.4, 0.16], [0.94, 0.7], [0.82, 0.82]]],
    "Case": [_rect(0.08, 0.08, 0.92, 0.62), _rect(0.43, 0.08, 0.57, 0.62)],
    "CaseLid": [_rect(0.02, 0.0, 0.98, 0.3), _rect(0.42, 0.0, 0.58, 0.3),
                [[0.5, 0.3], [0.2, 0.62], [0.12, 0.4]], [[0.5, 0.3], [0.8, 0.62], [0.88, 0.4]]],
    "Film": [_rect(0.06, 0.2, 0.7, 0.8), [[0.72, 0.5], [0.96, 0.26], [0.96, 0.74]]],
}


def write_art(ic):
    for name, polys in ICONS.items():
        ic.write(f"ui/{name}.json", {"asset": "IconShape", "fields": {"polygons": [{"points": p} for p in polys]}})


def write_controllers(ic):
    ctl = {}
    c, curve, sc, on, after = ic.clip, ic.curve, ic.scale_curves, ic.on, ic.after
    # The shop rises in from below on wake and drops away on "Hide".
    ic.write("animation/ui/ShopIn.json", c("ShopIn", [curve("Body/Slide", "localPosition.y", [(0, -1100), (0.35, 30), (0.45, 0)])]))
    ic.write("animation/ui/ShopRest.json", c("ShopRest", [curve("Body/Slide", "localPosition.y", [(0, 0), (1, 0)])]))
    ic.write("animation/ui/ShopOut.json", c("ShopOut", [curve("Body/Slide", "localPosition.y", [(0, 0), (0.3, -1100)])]))
    ic.write("animation/ui/ShopAway.json", c("ShopAway", [curve("Body/Slide", "localPosition.y", [(0, -1100), (1, -1100)])]))
    ctl["Shop"] = {"asset": "animation/ui/Shop.json"}
    ic.write("animation/ui/Shop.json", ic.controller("Show", [
        {"name": "Show", "clip": {"asset": "animation/ui/ShopIn.json"}},
        {"name": "Shown", "clip": {"asset": "animation/ui/ShopRest.json"}, "loop": True},
        {"name": "Hide", "clip": {"asset": "animation/ui/ShopOut.json"}},
        {"name": "Hidden", "clip": {"asset": "animation/ui/ShopAway.json"}, "loop": True}],
        [after("Show", "Shown"), on("Hide", "Shown", "Hide"), on("Hide", "Show", "Hide"), after("Hide", "Hidden"),
         on("Show", "Hidden", "Show")], ["Show", "Hide"]))
    # A card view pops in when its animator is switched on (the reward screen's and the cases').
    ic.write("animation/ui/CardIn.json", c("CardIn", sc("", [(0, 0), (0.2, 1.15), (0.32, 0.95), (0.4, 1)])))
    ic.write("animation/ui/CardRest.json", c("CardRest", sc("", [(0, 1), (1, 1)])))
    ctl["Card"] = {"asset": "animation/ui/Card.json"}
    ic.write("animation/ui/Card.json", ic.controller("In", [
        {"name": "In", "clip": {"asset": "animation/ui/CardIn.json"}},
        {"name": "Rest", "clip": {"asset": "animation/ui/CardRest.json"}, "loop": True}], [after("In", "Rest")], []))
    # "+N" over a shop card: pops, rises and fades.
    ic.write("animation/ui/NewCards.json", c("NewCards", sc("", [(0, 0.4), (0.15, 1.3), (0.3, 1)]) +
                                              [curve("Label", "localPosition.y", [(0, 0), (1.6, 90)]),
                                               curve("Label", "color.a", [(0, 1), (1.2, 1), (1.6, 0)])]))
    ctl["NewCards"] = {"asset": "animation/ui/NewCardsCtl.json"}
    ic.write("animation/ui/NewCardsCtl.json", ic.controller("Pop", [
        {"name": "Pop", "clip": {"asset": "animation/ui/NewCards.json"}}], [], []))
    # A case: at rest it bobs; "Open" shakes it, then the lid flies off and the box shrinks away.
    ic.write("animation/ui/CaseIdle.json", c("CaseIdle", [curve("Box", "localEulerAngles.z", [(0, -3), (0.8, 3), (1.6, -3)])]))
    ic.write("animation/ui/CaseOpen.json", c("CaseOpen", [
        curve("Box", "localEulerAngles.z", [(0, 0), (0.06, 10), (0.12, -10), (0.18, 10), (0.24, -10), (0.3, 6), (0.36, 0)]),
        curve("Box/Lid", "localPosition.y", [(0, 40), (0.36, 40), (0.55, 260)]),
        curve("Box/Lid", "localEulerAngles.z", [(0, 0), (0.36, 0), (0.55, 35)]),
        curve("Box/Lid", "color.a", [(0, 1), (0.45, 1), (0.6, 0)]),
        curve("Box/Body", "color.a", [(0, 1), (0.45, 1), (0.6, 0)]),
        curve("Glow", "active", [(0, 0), (0.36, 1)], "Constant")] +
        sc("Glow", [(0, 0), (0.36, 0), (0.55, 1.2), (0.7, 1)])))
    ic.write("animation/ui/CaseOpened.json", c("CaseOpened", [curve("Box/Body", "color.a", [(0, 0), (1, 0)]),
                                                              curve("Box/Lid", "color.a", [(0, 0), (1, 0)]),
                                                              curve("Glow", "active", [(0, 1), (1, 1)], "Constant")]))
    ctl["Case"] = {"asset": "animation/ui/Case.json"}
    ic.write("animation/ui/Case.json", ic.controller("Idle", [
        {"name": "Idle", "clip": {"asset": "animation/ui/CaseIdle.json"}, "loop": True},
        {"name": "Open", "clip": {"asset": "animation/ui/CaseOpen.json"}},
        {"name": "Opened", "clip": {"asset": "animation/ui/CaseOpened.json"}, "loop": True}],
        [on("Open", "Idle", "Open"), after("Open", "Opened")], ["Open"]))
    # A key token: switched on as its key is spent, it shrinks and greys out.
    ic.write("animation/ui/KeySpent.json", c("KeySpent", sc("Icon", [(0, 1), (0.12, 1.3), (0.3, 0.8)]) +
                                              [curve("Icon", "color.a", [(0, 1), (0.3, 0.25)])]))
    ic.write("animation/ui/KeyGone.json", c("KeyGone", sc("Icon", [(0, 0.8), (1, 0.8)]) + [curve("Icon", "color.a", [(0, 0.25), (1, 0.25)])]))
    ctl["KeyToken"] = {"asset": "animation/ui/KeyToken.json"}
    ic.write("animation/ui/KeyToken.json", ic.controller("Spent", [
        {"name": "Spent", "clip": {"asset": "animation/ui/KeySpent.json"}},
        {"name": "Gone", "clip": {"asset": "animation/ui/KeyGone.json"}, "loop": True}], [after("Spent", "Gone")], []))
    # A case screen: content on, dim fades in, the cases drop in.
    for name in ("Cases", "FreeCases"):
        ic.write(f"animation/ui/{name}In.json", c(f"{name}In", [
            curve("Content", "active", [(0, 0), (0.01, 1)], "Constant"),
            curve("Content/Dim", "color.a", [(0, 0), (0.3, 0.8)])] + sc("Content/Card", [(0, 0), (0.22, 1.08), (0.34, 0.97), (0.4, 1)])))
        ic.write(f"animation/ui/{name}Rest.json", c(f"{name}Rest", [curve("Content", "active", [(0, 1), (1, 1)], "Constant"),
                                                                    curve("Content/Dim", "color.a", [(0, 0.8), (1, 0.8)])]))
    ctl["Cases"] = {"asset": "animation/ui/Cases.json"}
    ic.write("animation/ui/Cases.json", ic.controller("In", [
        {"name": "In", "clip": {"asset": "animation/ui/CasesIn.json"}},
        {"name": "Rest", "clip": {"asset": "animation/ui/CasesRest.json"}, "loop": True}], [after("In", "Rest")], []))
    # The free-case panel is a ShowHideAnimatedPanel: "Show" and "Hide" states.
    ic.write("animation/ui/FreeCasesHidden.json", c("FreeCasesHidden", [curve("Content", "active", [(0, 0), (1, 0)], "Constant")]))
    ic.write("animation/ui/FreeCasesOut.json", c("FreeCasesOut", [curve("Content", "active", [(0, 1), (0.24, 1), (0.25, 0)], "Constant"),
                                                                  curve("Content/Dim", "color.a", [(0, 0.8), (0.24, 0)])] +
                                                 sc("Content/Card", [(0, 1), (0.24, 0)])))
    ctl["FreeCases"] = {"asset": "animation/ui/FreeCases.json"}
    ic.write("animation/ui/FreeCases.json", ic.controller("Hidden", [
        {"name": "Hidden", "clip": {"asset": "animation/ui/FreeCasesHidden.json"}, "loop": True},
        {"name": "Show", "clip": {"asset": "animation/ui/FreeCasesIn.json"}},
        {"name": "Shown", "clip": {"asset": "animation/ui/FreeCasesRest.json"}, "loop": True},
        {"name": "Hide", "clip": {"asset": "animation/ui/FreeCasesOut.json"}}],
        [on("Show", "Hidden", "Show"), on("Show", "Hide", "Show"), on("Hide", "Shown", "Hide"), on("Hide", "Show", "Hide"),
         after("Show", "Shown"), after("Hide", "Hidden")], ["Show", "Hide"]))
    # The finish banner makes way for the case screen.
    return ctl


# ---------------------------------------------------------------- card view templates

def picture(ic, size, pos=(0, 30)):
    """The locked picture and the skin's picture filling it from the bottom."""
    locked = ic.image("#ffffff", shape="Icon", hits=False, sprite={"asset": "ui/cards/DefaultHeroLocked.json"})
    locked_obj = ic.obj("Locked", [ic.rt(pos=pos, size=size), locked])
    fill = ic.image("#ffffff", shape="Icon", hits=False, sprite={"asset": "ui/cards/DefaultHero.json"},
                    imageType="Filled", fillMethod="Vertical", fillOrigin=0, fillAmount=0)
    fill_obj = ic.obj("Picture", [ic.rt(pos=pos, size=size), fill])
    return locked_obj, locked, fill_obj, fill


def progress_bar(ic, pos, width, label_size=34):
    bar_fill = ic.image(GREEN_BAR, radius=16, hits=False, imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                        fillAmount=0)
    count = ic.text("0/0", label_size, width=4)
    bar = ic.obj("Progress", [ic.rt(pos=pos, size=(width, 40)), ic.image("#d5d9ee", radius=20)],
                 [ic.obj("Fill", [ic.rt(size=(width - 8, 32)), bar_fill])])
    count_obj = ic.obj("Count", [ic.rt(pos=pos, size=(width, 44)), count])
    return bar, bar_fill, count_obj, count


def shop_card(ic):
    """The shop's card (SkinPanel): picture, bar and count, and the buy or reward badge."""
    light = ic.image(ic.GOLD, radius=40, hits=False, gradient=ic.GOLD_DARK)
    light_obj = ic.obj("Light", [ic.rt(pos=(0, 36), size=(250, 270)), light])
    frame = ic.obj("Frame", [ic.rt(pos=(0, 36), size=(234, 254)), ic.image("#eef0fb", radius=32)])
    locked_obj, locked, fill_obj, fill = picture(ic, (210, 230), (0, 36))
    bar, bar_fill, count_obj, count = progress_bar(ic, (0, -118), 230)
    price = ic.text("0", 44, width=5, align="MiddleLeft")
    buy = ic.obj("Buy", [ic.rt(pos=(0, -176), size=(230, 68)), ic.image(ic.GREEN, radius=34, gradient=ic.GREEN_DARK, shadow=True)], [
        ic.obj("Note", [ic.rt(pos=(-62, 0), size=(62, 40)), ic.image("#5fd068", radius=6)],
               [ic.obj("Mark", [ic.rt(size=(22, 22)), ic.image("#2f9e46", shape="Circle")])]),
        ic.obj("Price", [ic.rt(pos=(36, 2), size=(120, 60)), price])])
    reward_label = ic.text("+1", 44, width=5, align="MiddleLeft")
    reward = ic.obj("Reward", [ic.rt(pos=(0, -176), size=(230, 68)), ic.image(PURPLE, radius=34, gradient=PURPLE_DARK, shadow=True)], [
        ic.obj("Film", [ic.rt(pos=(-60, 0), size=(50, 50)), ic.image("#ffffff", icon="Film")]),
        ic.obj("Label", [ic.rt(pos=(36, 2), size=(120, 60)), reward_label])], active=False)
    outline = ic.obj("Chosen", [ic.rt(pos=(104, 170), size=(72, 72)), ic.image(ic.GREEN, shape="Circle", shadow=True)],
                     [ic.obj("Tick", [ic.rt(size=(48, 48)), ic.image("#ffffff", icon="CardTick")])], active=False)
    body = ic.image(CARD_BG, radius=44, gradient=CARD_BG2, shadow=True, hits=True)
    button = {"type": "CustomButton", "id": ic.ids(), "_pressingDepth": 6}
    new_cards = {"template": "templates/interface/cards/NewCards.json"}
    comp = {"type": "SkinPanel", "id": ic.ids(), "_fillKardImage": ic.ref(fill), "_fillProgressImage": ic.ref(bar_fill),
            "_closedImage": ic.ref(locked), "_cardChoosenOutline": ic.ref(outline), "_kardsCount": ic.ref(count),
            "_cardPrice": ic.ref(price), "_cardsReward": ic.ref(reward_label), "_inactiveColor": "#ffffff80",
            "_buy": ic.ref(buy), "_reward": ic.ref(reward), "_progress": ic.ref(bar), "_cardCount": ic.ref(count_obj),
            "_skinButton": ic.ref(button), "_lightImage": ic.ref(light), "_lockedRect": ic.ref(locked_obj["components"][0]),
            "_newCardsTemplate": new_cards}
    root = ic.obj("ShopCard", [ic.rt(size=(280, 420)), body, button, comp],
                  [light_obj, frame, locked_obj, fill_obj, bar, count_obj, buy, reward, outline])
    return {"template": "ShopCard", "root": root}


def new_cards(ic):
    label = ic.text("+1", 84, color="#7dff8a", width=8)
    root = ic.obj("NewCards", [ic.rt(size=(240, 120)), {"type": "Animator", "id": ic.ids(), "controller": {"asset": "animation/ui/NewCardsCtl.json"}},
                               {"type": "PursachedCardsCount", "id": ic.ids(), "_text": ic.ref(label), "_startPosition": [0, 120]}],
                  [ic.obj("Label", [ic.rt(size=(240, 120)), label])])
    return {"template": "NewCards", "root": root}


def view_card(ic, name, kind, extra_fields=None, extra_children=()):
    """A card view that pops in when shown: the reward screen's card and a case's cards."""
    frame = ic.obj("Frame", [ic.rt(pos=(0, 30), size=(200, 220)), ic.image("#eef0fb", radius=30)])
    locked_obj, locked, fill_obj, fill = picture(ic, (180, 200), (0, 30))
    bar, bar_fill, count_obj, count = progress_bar(ic, (0, -112), 200, 30)
    added = ic.text("+0", 64, color="#7dff8a", width=7)
    added_obj = ic.obj("Added", [ic.rt(pos=(0, 150), size=(220, 80)), added])
    anim = {"type": "Animator", "id": ic.ids(), "controller": {"asset": "animation/ui/Card.json"}, "enabled": False}
    comp = {"type": kind, "id": ic.ids(), "RewardCardsCount": ic.ref(added), "_fillKardImage": ic.ref(fill),
            "_fillProgressImage": ic.ref(bar_fill), "_closedImage": ic.ref(locked), "_kardsCount": ic.ref(count),
            "_aniamtor": ic.ref(anim)}
    comp.update(extra_fields or {})
    root = ic.obj(name, [ic.rt(size=(230, 300)), ic.image(CARD_BG, radius=36, gradient=CARD_BG2, shadow=True), anim, comp],
                  [frame, locked_obj, fill_obj, bar, count_obj, added_obj] + list(extra_children))
    root["scale"] = 0  # away until its animator shows it
    return root


def finish_card(ic):
    reward_text = ic.text("x3 CARDS", 34, width=4)
    badge = ic.obj("Offer", [ic.rt(pos=(0, -185), size=(220, 64)), ic.image(PURPLE, radius=32, gradient=PURPLE_DARK, shadow=True)],
                   [ic.obj("Film", [ic.rt(pos=(-78, 0), size=(40, 40)), ic.image("#ffffff", icon="Film")]),
                    ic.obj("Label", [ic.rt(pos=(20, 2), size=(170, 56)), reward_text])], active=False)
    root = view_card(ic, "FinishCard", "FinishSkinPanel", {"_rewardText": ic.ref(reward_text), "_rewardPanel": ic.ref(badge)},
                     [badge])
    # The badge's button is the card's own.
    root["components"].insert(2, {"type": "CustomButton", "id": ic.ids(), "_pressingDepth": 6})
    root["components"][1]["raycastTarget"] = True
    return {"template": "FinishCard", "root": root}


def case_card(ic, name, kind):
    return {"template": name, "root": view_card(ic, name, kind)}


def banknote_case(ic):
    amount = ic.text("+0", 64, color="#7dff8a", width=7)
    anim = {"type": "Animator", "id": ic.ids(), "controller": {"asset": "animation/ui/Card.json"}, "enabled": False}
    root = ic.obj("BanknoteCase", [ic.rt(size=(230, 300)), ic.image(CARD_BG, radius=36, gradient=CARD_BG2, shadow=True), anim,
                                   {"type": "BanknoteReward", "id": ic.ids(), "_rewardCountText": ic.ref(amount),
                                    "_gameSettings": {"asset": "settings/GameSettings.json"}}], [
        ic.obj("Note", [ic.rt(pos=(0, 40), size=(170, 100)), ic.image("#5fd068", radius=12, gradient="#3fae52", shadow=True)],
               [ic.obj("Mark", [ic.rt(size=(56, 56)), ic.image("#2f9e46", shape="Circle")]),
                ic.obj("Edge", [ic.rt(size=(150, 80)), ic.image("#ffffff33", radius=8)])]),
        ic.obj("Amount", [ic.rt(pos=(0, -80), size=(220, 90)), amount])])
    root["scale"] = 0
    return {"template": "BanknoteCase", "root": root}


def write_templates(ic):
    for make in (shop_card, new_cards, finish_card, banknote_case):
        ic.ids = ic.Ids()
        t = make(ic)
        ic.write(f"templates/interface/cards/{t['template']}.json", t)
    for name, kind in (("CardCase", "SkinPanelOpenCase"), ("SkinCase", "SkinReward")):
        ic.ids = ic.Ids()
        ic.write(f"templates/interface/cards/{name}.json", case_card(ic, name, kind))


# ---------------------------------------------------------------- the screens inside the level screen

def case_button(ic, name, pos, keys):
    """One case: a box with a lid that shakes and opens; its content is placed inside it."""
    lid = ic.image("#ff8fb1", icon="CaseLid", hits=False)
    body = ic.image("#ff5d8f", icon="Case", hits=False)
    glow = ic.obj("Glow", [ic.rt(size=(300, 300)), ic.image("#fff3b088", icon="Rays")], active=False)
    box = ic.obj("Box", [ic.rt(size=(240, 240))], [
        ic.obj("Body", [ic.rt(pos=(0, -20), size=(220, 220)), body]),
        ic.obj("Lid", [ic.rt(pos=(0, 40), size=(240, 120)), lid])])
    tap = ic.obj("Tap", [ic.rt(size=(260, 260)), ic.image("#ffffff00", shape="Rectangle", hits=True),
                         {"type": "CustomButton", "id": ic.ids(), "_pressingDepth": 4}])
    anim = {"type": "Animator", "id": ic.ids(), "controller": {"asset": "animation/ui/Case.json"}, "enabled": False}
    comp = {"type": "OpenCaseButton", "id": ic.ids(), "_buttonObject": ic.ref(tap), "_showDelay": 0.6, "_keysAddiction": keys}
    return ic.obj(name, [ic.rt(pos=pos, size=(280, 300)), anim, comp], [glow, box, tap]), comp


def build_shop(ic):
    ids = ic.ids
    keys_text = ic.text("0", 60, width=6, align="MiddleLeft")
    keys = ic.obj("Keys", [ic.rt(pos=(370, 322), size=(230, 96)), ic.image("#1d2150cc", radius=50)], [
        ic.obj("Key", [ic.rt(pos=(-60, 0), size=(80, 80)), ic.image(ic.GOLD, icon="Key")]),
        ic.obj("Count", [ic.rt(pos=(50, 2), size=(120, 90)), keys_text])])
    title = ic.obj("Title", [ic.rt(pos=(0, 322), size=(520, 100)), ic.text("SKINS", 76, width=7)])
    content_grid = {"type": "GridLayoutGroup", "id": ids(), "cellSize": [280, 420], "spacing": [36, 0],
                    "padding": {"left": 0, "right": 0, "top": 15, "bottom": 0}, "constraint": "FixedRowCount",
                    "constraintCount": 1}
    content = ic.obj("Cards", [{"type": "RectTransform", "id": ids(), "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                "anchoredPosition": [0, 0], "sizeDelta": [1040, 0]}, content_grid])
    scroll = {"type": "ScrollRect", "id": ids(), "content": ic.ref(content["components"][0]), "horizontal": True, "vertical": False,
              "movementType": "Clamped", "inertia": False}
    carousel = ic.obj("Carousel", [ic.rt(pos=(0, 44), size=(1080, 450)), ic.image("#ffffff00", shape="Rectangle", hits=True),
                                   {"type": "Mask", "id": ids(), "showMaskGraphic": False}, scroll,
                                   {"type": "ScrollRectSelecter", "id": ids(), "_sensetivity": 12}], [content])
    # A marker under the middle of the carousel: the card in focus.
    focus = ic.obj("Focus", [ic.rt(pos=(0, -196), size=(56, 56))], [
        ic.obj("Arrow", [ic.rt(size=(56, 56)), ic.image("#ffffff", icon="ArrowRight", hits=False)])])
    focus["children"][0]["rotation"] = [0, 0, 90]
    start = ic.button("StartButton", (0.5, 0.5), (0, -292), (520, 150), ic.GREEN, ic.GREEN_DARK, icon="Play",
                      label="START", label_size=76)
    inactive = ic.obj("Inactive", [ic.rt(size=(520, 150)), ic.image("#8088b0", radius=45)], active=False)
    start["children"].append(inactive)
    band = ic.obj("Band", [ic.rt(size=(1080, 780)), ic.image("#1d2150", radius=70, gradient="#2b3170")])
    band["components"][1]["color"] = "#1d2150b0"
    band["components"][1]["gradientColor"] = "#2b3170e0"
    slide = ic.obj("Slide", [ic.rt(size=(1080, 780))], [band, keys, title, carousel, focus, start])
    body = ic.obj("Body", [ic.rt(anchor=(0.5, 0), pos=(0, 570), size=(1080, 780))], [slide])
    shop_comp = {"type": "Shop", "id": ids(), "_scrollRectSelecter": ic.ref(carousel["components"][-1]),
                 "_skinPanelTemplate": {"template": "templates/interface/cards/ShopCard.json"},
                 "_keysText": ic.ref(keys_text), "_startButton": ic.ref(ic.first(start, "CustomButton")),
                 "_inactiveStatButton": ic.ref(inactive["components"][1])}
    ic.first(start, "CustomButton")["_actions"] = {"calls": [{"target": ic.ref(shop_comp), "method": "HideStart"}]}
    shop = ic.obj("Shop", [ic.rt(stretch=True), {"type": "Animator", "id": ids(), "controller": {"asset": "animation/ui/Shop.json"}},
                           shop_comp], [body])
    return shop


def place_tap_hint(ic, tap_hint, hand):
    """The tap hint sits above the shop: its words over the open level, its hand tapping there."""
    words = next(c for c in tap_hint["children"] if c["name"] == "TapToPlay")
    ic.first(words, "RectTransform")["anchoredPosition"] = [0, 1240]
    area = ic.obj("HandArea", [{"type": "RectTransform", "id": ic.ids(), "anchorMin": [0.25, 0.55], "anchorMax": [0.75, 0.72],
                                "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}])
    tap_hint["children"].append(area)
    ic.first(hand, "Pointer")["_area"] = ic.ref(area["components"][0])


def build_case_screen(ic, finish_anim, title_anim, finish_text, next_button):
    ids = ic.ids
    cases, comps = [], []
    for i in range(6):
        x, y = (-320 + (i % 3) * 320, 250 - (i // 3) * 330)
        c, comp = case_button(ic, f"Case{i + 1}", (x, y), True)
        cases.append(c)
        comps.append(comp)
    tokens, token_anims = [], []
    for i in range(3):
        anim = {"type": "Animator", "id": ids(), "controller": {"asset": "animation/ui/KeyToken.json"}, "enabled": False,
                "keepStateOnDisable": True}
        token_anims.append(anim)
        tokens.append(ic.obj(f"Key{i + 1}", [ic.rt(pos=(-130 + i * 130, 0), size=(110, 110)), anim],
                             [ic.obj("Icon", [ic.rt(size=(100, 100)), ic.image(ic.GOLD, icon="Key", shadow=True)])]))
    key_row = ic.obj("KeyTokens", [ic.rt(pos=(0, 560), size=(420, 120))], tokens)
    title = ic.obj("Title", [ic.rt(pos=(0, 710), size=(900, 130)), ic.text("OPEN CASES", 96, width=8)])
    try_more = ic.button("TryMore", (0.5, 0.5), (0, 0), (620, 170), PURPLE, PURPLE_DARK, icon="Film", label="TRY MORE",
                         label_size=64)
    try_comp = {"type": "TryMoreButton", "id": ids()}
    try_root = ic.obj("TryMoreButton", [ic.rt(pos=(0, -370), size=(620, 170)),
                                        {"type": "Animator", "id": ids(), "controller": {"asset": "animation/ui/Pop.json"}},
                                        try_comp], [try_more], active=False)
    ic.first(try_more, "CustomButton")["_actions"] = {"calls": [{"target": ic.ref(try_comp), "method": "ShowReward"}]}
    grid = ic.obj("Cases", [ic.rt(size=(980, 700))], cases)
    dim = ic.obj("Dim", [ic.rt(stretch=True), ic.image("#0b0d2a00", shape="Rectangle", hits=True)])
    card = ic.obj("Card", [ic.rt(size=(1080, 1600))], [title, key_row, grid, try_root])
    content = ic.obj("Content", [ic.rt(stretch=True)], [dim, card], active=False)
    anim = {"type": "Animator", "id": ids(), "controller": {"asset": "animation/ui/Cases.json"}, "enabled": False,
            "keepStateOnDisable": True}
    panel = {"type": "OpenCasePanel", "id": ids(), "_hideOnBackgroundTap": False, "_showGamplayInterface": False,
             "_finishPanel": ic.ref(finish_anim), "_finishTitle": ic.ref(title_anim), "_finishText": ic.ref(finish_text),
             "_gameSettings": {"asset": "settings/GameSettings.json"},
             "_cardCaseTemplate": {"template": "templates/interface/cards/CardCase.json"},
             "_banknoteCaseTemplate": {"template": "templates/interface/cards/BanknoteCase.json"},
             "_cases": [ic.ref(c) for c in comps], "_tryMoreButton": ic.ref(try_comp), "_nextButton": ic.ref(next_button),
             "_goldenCards": [ic.ref(a) for a in token_anims]}
    group = {"type": "CanvasGroup", "id": ids(), "blocksRaycasts": False}
    return ic.obj("OpenCasePanel", [ic.rt(stretch=True), anim, group, panel], [content]), panel


def build_free_cases(ic):
    ids = ic.ids
    cases, comps = [], []
    for i in range(3):
        c, comp = case_button(ic, f"Case{i + 1}", (-320 + i * 320, 0), False)
        cases.append(c)
        comps.append(comp)
    title = ic.obj("Title", [ic.rt(pos=(0, 330), size=(900, 130)), ic.text("FREE CASES!", 92, width=8)])
    hint = ic.obj("Hint", [ic.rt(pos=(0, -260), size=(900, 70)), ic.text("TAP TO OPEN", 48, color="#ffe27a", width=5)])
    dim = ic.obj("Dim", [ic.rt(stretch=True), ic.image("#0b0d2a00", shape="Rectangle", hits=True)])
    back = ic.obj("Back", [ic.rt(pos=(0, 20), size=(1020, 820)), ic.image("#2b3170", radius=70, gradient="#1d2150", shadow=True)])
    card = ic.obj("Card", [ic.rt(size=(1080, 900))], [back, title, ic.obj("Cases", [ic.rt(size=(980, 320))], cases), hint])
    content = ic.obj("Content", [ic.rt(stretch=True)], [dim, card], active=False)
    anim = {"type": "Animator", "id": ids(), "controller": {"asset": "animation/ui/FreeCases.json"}}
    show_hide = {"type": "ShowHideAnimatedPanel", "id": ids(), "_hideOnBackgroundTap": False, "_animator": ic.ref(anim)}
    comp = {"type": "OpencaseRewardPanel", "id": ids(), "_cardCaseTemplate": {"template": "templates/interface/cards/CardCase.json"},
            "_skinCaseTemplate": {"template": "templates/interface/cards/SkinCase.json"},
            "_banknoteCaseTemplate": {"template": "templates/interface/cards/BanknoteCase.json"},
            "_cases": [ic.ref(c) for c in comps], "_showHideAnimatedPanel": ic.ref(show_hide), "_hideDelay": 1.5}
    return ic.obj("FreeCasesPanel", [ic.rt(stretch=True), anim, {"type": "CanvasGroup", "id": ids(), "blocksRaycasts": False},
                                     show_hide, comp], [content])
