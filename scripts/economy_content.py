#!/usr/bin/env python3
"""Writes the economy's content: the level systems that keep the wallet, quests and daily bonus
(content/templates/level/EconomySystems.json), their screens (content/templates/interface/
EconomyInterface.json: wallet, quests, daily bonus, quest toast, finish reward, flying icons), the
pick-up templates, icons, sprites and animators, the finish-reward table, and places the pick-ups in
the designed levels. Rerun it rather than editing the generated files; the shared layout helpers
come from interface_content.py."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import interface_content as ic  # noqa: E402
from interface_content import (INK, WHITE, GREEN, GREEN_DARK, ORANGE, ORANGE_DARK, GOLD, GOLD_DARK,  # noqa: E402
                               write, rect, circle_points, rt, image, text, obj, first, ref, button, curve,
                               scale_curves, clip, controller, on, after)

ROOT = ic.ROOT
BLUE, BLUE_DARK = "#5b6cff", "#3a44c9"
CARD = "#f4f6ff"

ICONS = {
    # A sheet drawn as its frame and lines: the icon is one colour, so a filled sheet hides its lines.
    "Scroll": {"polygons": [rect(0.16, 0.06, 0.27, 0.94), rect(0.73, 0.06, 0.84, 0.94), rect(0.16, 0.06, 0.84, 0.16),
                            rect(0.16, 0.84, 0.84, 0.94), rect(0.35, 0.66, 0.65, 0.73), rect(0.35, 0.5, 0.65, 0.57),
                            rect(0.35, 0.34, 0.58, 0.41)]},
    "Clock": {"polygons": [circle_points(0.5, 0.5, 0.46, 28), ]},
    "Gift": {"polygons": [rect(0.1, 0.08, 0.9, 0.58), rect(0.04, 0.58, 0.96, 0.76), rect(0.44, 0.08, 0.56, 0.76),
                          [[0.5, 0.76], [0.22, 0.98], [0.16, 0.8]], [[0.5, 0.76], [0.78, 0.98], [0.84, 0.8]]]},
    "Close": {"polygons": [[[0.14, 0.24], [0.24, 0.14], [0.86, 0.76], [0.76, 0.86]],
                           [[0.76, 0.14], [0.86, 0.24], [0.24, 0.86], [0.14, 0.76]]]},
    "Tick": {"polygons": [[[0.08, 0.52], [0.2, 0.4], [0.4, 0.6], [0.4, 0.32]],
                          [[0.28, 0.28], [0.4, 0.16], [0.94, 0.7], [0.82, 0.82]]]},
}

SPRITES = {
    "QuestInProcess": {"shape": "RoundedRectangle", "cornerRadius": 44, "tint": CARD},
    "QuestNeedEarn": {"shape": "RoundedRectangle", "cornerRadius": 44, "tint": "#d9ffd9"},
    "QuestCompleted": {"shape": "RoundedRectangle", "cornerRadius": 44, "tint": "#dfe2ee"},
    "DailyCurrent": {"shape": "RoundedRectangle", "cornerRadius": 34, "tint": "#ffe27a"},
    "DailyCollected": {"shape": "RoundedRectangle", "cornerRadius": 34, "tint": "#c9efcf"},
    "DailyNext": {"shape": "RoundedRectangle", "cornerRadius": 34, "tint": "#e4e8ff"},
}


def sprite(name):
    return {"asset": f"ui/sprites/{name}.json"}


def write_art():
    for name, shape in ICONS.items():
        write(f"ui/{name}.json", {"asset": "IconShape", "fields": {"polygons": [{"points": p} for p in shape["polygons"]]}})
    for name, fields in SPRITES.items():
        write(f"ui/sprites/{name}.json", {"asset": "Sprite", "fields": fields})


def modal_controller(name):
    """A modal panel resting frozen on the first frame of "Show" (content off): dim fades in, card pops."""
    base = f"animation/ui/{name}"
    def c(n, content, dim, card):
        return clip(n, [curve("Content", "active", content, "Constant"), curve("Content/Dim", "color.a", dim)]
                    + scale_curves("Content/Card", card))
    write(f"{base}Show.json", c(f"{name}Show", [(0, 0), (0.01, 1), (1, 1)], [(0, 0), (0.2, 0.7)],
                                 [(0, 0.4), (0.22, 1.06), (0.32, 0.98), (0.38, 1)]))
    write(f"{base}Shown.json", c(f"{name}Shown", [(0, 1), (1, 1)], [(0, 0.7), (1, 0.7)], [(0, 1), (1, 1)]))
    write(f"{base}Hide.json", c(f"{name}Hide", [(0, 1), (0.19, 1), (0.2, 0)], [(0, 0.7), (0.2, 0)], [(0, 1), (0.2, 0.5)]))
    write(f"{base}Hidden.json", c(f"{name}Hidden", [(0, 0), (1, 0)], [(0, 0), (1, 0)], [(0, 0.5), (1, 0.5)]))
    write(f"{base}.json", controller("Show", [
        {"name": "Show", "clip": {"asset": f"{base}Show.json"}},
        {"name": "Shown", "clip": {"asset": f"{base}Shown.json"}, "loop": True},
        {"name": "Hide", "clip": {"asset": f"{base}Hide.json"}},
        {"name": "Hidden", "clip": {"asset": f"{base}Hidden.json"}, "loop": True}],
        [on("Show", "Hidden", "Show"), on("Show", "Hide", "Show"), on("Hide", "Shown", "Hide"), on("Hide", "Show", "Hide"),
         after("Show", "Shown"), after("Hide", "Hidden")], ["Show", "Hide"]))
    return {"asset": f"{base}.json"}


def write_controllers():
    ctl = {"Modal": modal_controller("EconomyModal")}
    # The quest toast rises in from the bottom edge and goes back down.
    write("animation/ui/ToastShow.json", clip("ToastShow", [curve("", "localPosition.y", [(0, -1000), (0.3, 20), (0.4, 0)])]))
    write("animation/ui/ToastHide.json", clip("ToastHide", [curve("", "localPosition.y", [(0, 0), (0.3, -1000)])]))
    write("animation/ui/Toast.json", controller("Show", [
        {"name": "Show", "clip": {"asset": "animation/ui/ToastShow.json"}},
        {"name": "Hide", "clip": {"asset": "animation/ui/ToastHide.json"}}], [], []))
    ctl["Toast"] = {"asset": "animation/ui/Toast.json"}
    ctl["Reward"] = ic.pop_controller("RewardPop", "", "Hidden")
    return ctl


def banknote(name, pos, size, active=True):
    """A banknote drawn as shapes: a green note with a pale border band and a coin-like seal."""
    w, h = size
    return obj(name, [rt(pos=pos, size=(w, h * 0.62)), image("#3fbf5a", radius=h * 0.08, gradient="#2e9a47", shadow=True)], [
        obj("Band", [rt(size=(w * 0.84, h * 0.44)), image("#7be08c", radius=h * 0.06)]),
        obj("Seal", [rt(size=(h * 0.34, h * 0.34)), image("#2e9a47", shape="Circle")], [
            obj("Inner", [rt(size=(h * 0.2, h * 0.2)), image("#b9f5c3", shape="Circle")])])], active=active)


def icon_obj(name, pos, size, icon, color, active=True):
    if icon == "Banknote":
        return banknote(name, pos, size, active)
    return obj(name, [rt(pos=pos, size=size), image(color, icon=icon, shadow=True)], active=active)


def pill(name, pos, icon, color, value):
    """A balance: dark pill, the currency's icon on its left, the number."""
    icon = icon_obj(f"{name}Icon", (-100, 0), (96, 96), icon, color)
    label = text(value, 60, width=6)
    body = obj(name, [rt(anchor=(0, 1), pos=pos, size=(300, 100)), image("#1d2150cc", radius=50, shadow=True)],
               [icon, obj(f"{name}Count", [rt(pos=(30, 2), size=(200, 90)), label])])
    return body, icon, label


def modal(name, title, card_size, card_children, ctl, extra=(), card_pos=(0, 0)):
    close = button(f"{name}Close", (1, 1), (-40, -40), (120, 120), "#ff6b6b", "#d9364b", icon="Close")
    dim = obj("Dim", [rt(stretch=True), image("#0b0d2a00", shape="Rectangle", hits=True)])
    card = obj("Card", [rt(pos=card_pos, size=card_size), image(WHITE, radius=70, gradient="#e4e8fb", shadow=True)],
               [obj("Title", [rt(anchor=(0.5, 1), pos=(0, -90), size=(card_size[0] - 160, 120)), text(title, 86, color=INK, outline=None)]),
                close] + list(card_children))
    panel_comp = {"type": "ShowHideAnimatedPanel", "id": ic.ids(), "_animator": None}
    anim = {"type": "Animator", "id": ic.ids(), "controller": ctl["Modal"], "updateMode": "UnscaledTime"}
    panel_comp["_animator"] = ref(anim)
    panel = obj(name, [rt(stretch=True), anim, panel_comp] + list(extra),
                [obj("Content", [rt(stretch=True)], [dim, card], active=False)])
    first(close, "CustomButton")["_actions"] = {"calls": [{"target": ref(panel_comp), "method": "Hide"}]}
    return panel, panel_comp, card


def quest_card(i, y):
    fill = image(GREEN, radius=18, gradient=GREEN_DARK, imageType="Filled", fillMethod="Horizontal", fillAmount=0)
    bar = obj("Bar", [rt(pos=(-110, -52), size=(520, 44)), image("#d5d9ee", radius=22)],
              [obj("Fill", [rt(stretch=True), fill])])
    progress_text = text("0/10", 40, color=WHITE, width=4)
    bar["children"].append(obj("Progress", [rt(stretch=True), progress_text]))
    task = text("Kill 10 enemies", 50, color=INK, outline=None, align="MiddleLeft")
    reward_icons = {}
    kids = []
    for kind, icon, color in [("Money", "Banknote", "#5fd068"), ("Keys", "Key", GOLD), ("Packs", "Gift", "#ff8fb1"),
                              ("Skin", "Star", "#b48cff")]:
        o = icon_obj(f"Reward{kind}", (0, 26), (110, 110), icon, color)
        reward_icons[kind] = o
        kids.append(o)
    gift = text("150", 50, width=5)
    reward = obj("Reward", [rt(anchor=(1, 0.5), pos=(-110, 0), size=(170, 200)), image("#ffffff00", radius=30)],
                 kids + [obj("Amount", [rt(pos=(0, -62), size=(170, 70)), gift])])
    # Once the target is met the claim button takes the progress bar's place.
    claim = button(f"Claim{i}", (0.5, 0.5), (-170, -48), (320, 100), GREEN, GREEN_DARK, label="CLAIM", label_size=54)
    claim["components"].append({"type": "PingPongScaleTween", "id": ic.ids(), "_duration": 0.5,
                                "_scaleLimits": {"Min": 0.95, "Max": 1.07}, "_ease": "InOutSine"})
    claim["active"] = False
    check = obj("Done", [rt(pos=(-170, -48), size=(320, 90))],
                [obj("Ring", [rt(pos=(-110, 0), size=(84, 84)), image(GREEN, shape="Circle", shadow=True)],
                     [obj("Tick", [rt(size=(58, 58)), image(WHITE, icon="Tick")])]),
                 obj("Label", [rt(pos=(40, 0), size=(220, 80)), text("DONE", 50, color=GREEN_DARK, outline=None)])],
                active=False)
    point = obj("RewardPoint", [rt(anchor=(1, 0.5), pos=(-110, 0), size=(10, 10))])
    bg = image(WHITE, sprite=sprite("QuestInProcess"), shadow=True)
    card = obj(f"Quest{i}", [rt(pos=(0, y), size=(860, 260)), bg],
               [obj("Task", [rt(pos=(-110, 40), size=(540, 80)), task]), bar, reward, claim, check, point])
    comp = {"type": "QuestPanel", "id": ic.ids(), "_createRewardPoint": ref(point),
            "_tastText": ref(task), "_textProgress": ref(progress_text), "_progressBar": ref(bar),
            "_checkmark": ref(check), "_arrows": ref(claim), "_progressBarFill": ref(fill), "_panelImage": ref(bg),
            "_textGiftValue": ref(gift),
            "_rewardImages": {"_keys": list(reward_icons.keys()), "_values": [ref(o) for o in reward_icons.values()]},
            "_completedSprite": sprite("QuestCompleted"), "_needEarnSprite": sprite("QuestNeedEarn"),
            "_inProcessSprite": sprite("QuestInProcess"), "_claimButton": ref(first(claim, "CustomButton"))}
    card["components"].append(comp)
    first(claim, "CustomButton")["_actions"] = {"calls": [{"target": ref(comp), "method": "Earn"}]}
    return card, comp


def daily_tile(i, x):
    bg = image(WHITE, sprite=sprite("DailyNext"), shadow=True)
    day = text(f"DAY {i + 1}", 38, color=INK, outline=None)
    amount = text("100", 40, width=5)
    glow = obj("Glow", [rt(pos=(0, 10), size=(250, 250)), image("#fff3b088", icon="Rays"),
                        {"type": "TweenPlayer", "id": ic.ids(), "_kind": "Rotate", "_to": [0, 0, -360, 0],
                         "_duration": 8, "_ease": "Linear", "_loops": -1, "_loopType": "Restart", "_relative": True,
                         "_ignoreTimeScale": True, "_delay": 0}], active=False)
    def pic(n, icon, color, size, y=10, x=0):
        return icon_obj(n, (x, y), (size, size), icon, color, active=False)
    money_icon, key_icon = pic("MoneyIcon", "Banknote", "#5fd068", 46, -80, -50), pic("KeyIcon", "Key", GOLD, 46, -80, -50)
    money, key = pic("Money", "Banknote", "#5fd068", 110), pic("Key", "Key", GOLD, 110)
    blister, skin = pic("Case", "Gift", "#ff8fb1", 110), pic("Skin", "Star", "#b48cff", 110)
    check = obj("Check", [rt(pos=(50, 70), size=(70, 70)), image(GREEN, shape="Circle", shadow=True)],
                [obj("Tick", [rt(size=(50, 50)), image(WHITE, icon="Tick")])], active=False)
    point = obj("From", [rt(pos=(0, 10), size=(10, 10))])
    tile = obj(f"Day{i + 1}", [rt(pos=(x, 20), size=(164, 250)), bg],
               [glow, obj("Day", [rt(pos=(0, 94), size=(160, 50)), day]), money, key, blister, skin,
                money_icon, key_icon, obj("Amount", [rt(pos=(22, -80), size=(110, 60)), amount]), check, point])
    comp = {"type": "DailyBonus", "id": ic.ids(), "_panelImage": ref(bg), "_day": ref(day), "_bonus": ref(amount),
            "_fromPoint": ref(point), "_checkmark": ref(check), "_glow": ref(glow),
            "_currentSprite": sprite("DailyCurrent"), "_collectedSprite": sprite("DailyCollected"),
            "_nextSprite": sprite("DailyNext"), "_dayName": f"DAY {i + 1}", "_moneyImageIcon": ref(money_icon),
            "_keyImageIcon": ref(key_icon), "_moneyImage": ref(money), "_keyImage": ref(key),
            "_blisterImage": ref(blister), "_skinImage": ref(skin)}
    tile["components"].append(comp)
    return tile, comp


def flying_icon(name, icon, color):
    ic.ids = ic.Ids()
    root = icon_obj(name, (0, 0), (90, 90), icon, color)
    root["components"].append({"type": "UIExplosiveElement", "id": ic.ids()})
    write(f"templates/interface/{name}.json", {"template": name, "root": root})


def reward_multiplier():
    """The advertisement multiplier of the finish reward, as the game settings give it."""
    with open(os.path.join(ROOT, "settings", "GameSettings.json")) as f:
        return json.load(f)["fields"]["RewardMultiplier"]


def build_interface(ctl):
    ic.ids = ic.Ids()
    money_pill, money_icon, money_text = pill("Banknotes", (190, -340), "Banknote", "#5fd068", "0")
    key_pill, key_icon, key_text = pill("Keys", (190, -455), "Key", GOLD, "0")
    wallet_comp = {"type": "Wallet", "id": ic.ids(), "_bancoteText": ref(money_text), "_keysText": ref(key_text),
                   "_moneyDuration": 0.8, "_keysDuration": 0.5}
    wallet = obj("Wallet", [rt(stretch=True), wallet_comp], [money_pill, key_pill])

    # Quests
    cards, card_comps = [], []
    for i, y in enumerate([290, 0, -290]):
        c, comp = quest_card(i, y)
        cards.append(c)
        card_comps.append(comp)
    timer = text("00:00:00", 50, color=INK, outline=None, align="MiddleLeft")
    timer_row = obj("Timer", [rt(pos=(0, 355), size=(700, 80))], [
        obj("Clock", [rt(pos=(-200, 0), size=(64, 64)), image(BLUE, icon="Clock")],
            [obj("Hand", [rt(pos=(6, 8), size=(8, 30)), image(WHITE, shape="Rectangle")])]),
        obj("Label", [rt(pos=(-40, 0), size=(240, 80)), text("NEW QUESTS IN", 40, color="#7a80a8", outline=None, align="MiddleRight")]),
        obj("Time", [rt(pos=(220, 0), size=(240, 80)), timer])])
    timer_row["children"][0]["components"][0]["anchoredPosition"] = [-320, 0]
    cards_root = obj("Cards", [rt(pos=(0, -120), size=(860, 880))], cards)
    # The card stands below the wallet, so the rewards claimed here are seen arriving and counted.
    quests_modal, quests_panel_comp, _ = modal("QuestsModal", "DAILY QUESTS", (960, 1140), [timer_row, cards_root], ctl,
                                               card_pos=(0, -110))
    indicator = obj("Badge", [rt(pos=(60, 60), size=(56, 56)), image("#ff4d5e", shape="Circle", shadow=True)],
                    [obj("Mark", [rt(size=(50, 50)), text("!", 44, width=3)])], active=False)
    quests_button = button("QuestsButton", (0, 0.5), (120, 160), (180, 180), BLUE, BLUE_DARK, icon="Scroll",
                           children=[indicator, obj("QuestsLabel", [rt(pos=(0, -112), size=(240, 60)), text("QUESTS", 44, width=5)])],
                           actions=[{"target": ref(quests_panel_comp), "method": "Show"}])
    quests_comp = {"type": "QuestsPanel", "id": ic.ids(), "_panels": [ref(c) for c in card_comps],
                   "_indicator": ref(indicator), "_timerText": ref(timer), "_menuButton": ref(quests_button)}
    quests_modal["components"].append(quests_comp)
    quests_panel_comp["_showAction"] = {"calls": [{"target": ref(quests_comp), "method": "OnShown"}]}
    quests_panel_comp["_hideAction"] = {"calls": [{"target": ref(quests_comp), "method": "OnHidden"}]}

    # Daily bonus
    tiles, tile_comps = [], []
    for i in range(5):
        t, comp = daily_tile(i, -352 + i * 176)
        tiles.append(t)
        tile_comps.append(comp)
    collect = button("CollectButton", (0.5, 0.5), (0, -300), (520, 170), GREEN, GREEN_DARK, label="COLLECT", label_size=70)
    collect["components"].append({"type": "PingPongScaleTween", "id": ic.ids(), "_duration": 0.6,
                                  "_scaleLimits": {"Min": 0.96, "Max": 1.05}, "_ease": "InOutSine"})
    sub = obj("Subtitle", [rt(pos=(0, 250), size=(820, 80)), text("COME BACK EVERY DAY!", 46, color="#7a80a8", outline=None)])
    daily_modal, daily_panel_comp, _ = modal("DailyBonusModal", "DAILY BONUS", (960, 900),
                                             [sub, obj("Tiles", [rt(pos=(0, 10), size=(900, 260))], tiles), collect], ctl)
    daily_comp = {"type": "DailyBonusPanel", "id": ic.ids(), "_showHidePanel": ref(daily_panel_comp),
                  "_dailyBonuses": [ref(c) for c in tile_comps], "_collectButton": ref(first(collect, "CustomButton"))}
    daily_modal["components"].append(daily_comp)
    first(collect, "CustomButton")["_actions"] = {"calls": [{"target": ref(daily_comp), "method": "OnCollectBonus"}]}
    quests_button["children"].append(ic.quests_hint(quests_panel_comp, daily_panel_comp))

    # Quest toast
    toast_text = text("", 44, color=INK, outline=None)
    toast_anim = {"type": "Animator", "id": ic.ids(), "controller": ctl["Toast"]}
    toast_body = obj("Body", [rt(size=(820, 150)), image(WHITE, radius=60, gradient="#e9ecfb", shadow=True)], [
        obj("Tick", [rt(anchor=(0, 0.5), pos=(90, 0), size=(100, 100)), image(GREEN, shape="Circle")],
            [obj("Mark", [rt(size=(70, 70)), image(WHITE, icon="Tick")])]),
        obj("Head", [rt(pos=(60, 30), size=(620, 60)), text("QUEST COMPLETE!", 46, color=GREEN_DARK, outline=None)]),
        obj("Task", [rt(pos=(60, -30), size=(620, 60)), toast_text])])
    # It rests low, between the next button and the banner's strip: clear of the finish title, the
    # reward under it (a quest is often completed by the win itself), and of the wallet.
    toast = obj("QuestToast", [rt(anchor=(0.5, 1), pos=(0, -1680), size=(820, 150))],
                [obj("Slide", [rt(size=(820, 150)), toast_anim], [toast_body])])
    toast["children"][0]["components"][0]["anchoredPosition"] = [0, -2000]
    toast_comp = {"type": "QuestCompleteNotify", "id": ic.ids(), "_animator": ref(toast_anim), "_textTask": ref(toast_text),
                  "_goBackDelay": 2.2, "_hideDuration": 0.3}
    toast["components"].append(toast_comp)

    # Finish reward
    reward_text = text("+0", 90, width=8)
    reward_body = obj("Body", [rt(size=(560, 180)), image("#1d2150dd", radius=90, shadow=True, hits=True)], [
        obj("Glow", [rt(pos=(-150, 0), size=(260, 260)), image("#fff3b066", icon="Rays"),
                     {"type": "TweenPlayer", "id": ic.ids(), "_kind": "Rotate", "_to": [0, 0, -360, 0], "_duration": 9,
                      "_ease": "Linear", "_loops": -1, "_loopType": "Restart", "_relative": True, "_ignoreTimeScale": True,
                      "_delay": 0}]),
        banknote("Icon", (-150, 0), (150, 150)),
        obj("Amount", [rt(pos=(70, 0), size=(320, 150)), reward_text])])
    badge = obj("Badge", [rt(size=(10, 10))], active=False)
    finish_reward = {"type": "FinishBanconteReward", "id": ic.ids(), "_rewardCountText": ref(reward_text),
                     "_gameSettings": {"asset": "settings/GameSettings.json"}, "_rewardPanel": ref(badge)}
    reward_root = obj("FinishReward", [rt(size=(560, 180)), finish_reward], [reward_body, badge])
    reward_anim = {"type": "Animator", "id": ic.ids(), "controller": ctl["Reward"], "keepStateOnDisable": True}
    reward_panel = obj("RewardPanel", [rt(pos=(0, 40), size=(560, 180)), reward_anim,
                                       {"type": "RewardPanel", "id": ic.ids(), "_banknoteReward": ref(finish_reward)}],
                       [reward_root])

    explosion = {"type": "UIExplosion", "id": ic.ids(), "_duration": {"Min": 0.55, "Max": 0.85}, "_firstMoveduration": 0.3,
                 "_spawnRadius": 130, "_spawnDelay": 0.03, "_ease": "InOutSine", "_elementsCount": 10}
    creator = {"type": "RewardCreator", "id": ic.ids(), "_moneyTemplate": {"template": "templates/interface/FlyingBanknote.json"},
               "_cardTemplate": {"template": "templates/interface/FlyingKey.json"}, "_uIExplosion": ref(explosion),
               "_walletPoint": ref(money_icon), "_cardWalletPoint": ref(key_icon),
               "_moneyCount": 10, "_maxKeyIcons": 10}
    rewards = obj("Rewards", [rt(stretch=True), explosion, creator])
    dynamic = obj("FlyingIcons", [rt(stretch=True), {"type": "DynamicPanel", "id": ic.ids(), "_order": 1}])
    safe = obj("SafeArea", [rt(stretch=True), {"type": "SafeArea", "id": ic.ids()}],
               # the wallet over the panels' dimming: it is where their rewards fly and count up
               [reward_panel, quests_button, toast, quests_modal, daily_modal, wallet, rewards])
    canvas_id = ic.ids()
    root = obj("EconomyInterface", [
        {"type": "RectTransform", "id": ic.ids(), "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
        {"type": "Canvas", "id": canvas_id, "sortingOrder": 20},
        {"type": "CanvasScaler", "id": ic.ids(), "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0.5}], [safe, dynamic])
    # The multiplier's offer, while a rewarded advertisement is ready: a pulsing "x3" sticker on the
    # reward's corner, and the whole reward its button (made last, so the ids above stay as they were).
    sticker = obj("Sticker", [rt(pos=(250, 85), size=(230, 110)), image(ORANGE, radius=55, gradient=ORANGE_DARK, shadow=True),
                              {"type": "PingPongScaleTween", "id": ic.ids(), "_duration": 0.5,
                               "_scaleLimits": {"Min": 0.94, "Max": 1.08}, "_ease": "InOutSine"}], [
        obj("Play", [rt(pos=(-58, 0), size=(62, 62)), image(WHITE, shape="Circle")],
            [obj("Mark", [rt(pos=(3, 0), size=(40, 40)), image(ORANGE_DARK, icon="Play")])]),
        obj("Times", [rt(pos=(30, 2), size=(130, 100)), text(f"x{reward_multiplier()}", 66, width=6)])])
    sticker["rotation"] = [0, 0, -8]
    badge["children"] = [sticker]
    reward_root["components"].append({"type": "CustomButton", "id": ic.ids(), "_pressingDepth": 8})
    # The cards a won level drops on locked skins, in a row under the banknotes (made last, so the ids
    # above stay as they were).
    grid = obj("Cards", [rt(pos=(0, -300), size=(1000, 320)),
                         {"type": "GridLayoutGroup", "id": ic.ids(), "cellSize": [230, 300], "spacing": [24, 0],
                          "childAlignment": "MiddleCenter", "constraint": "FixedRowCount", "constraintCount": 1}])
    cards_reward = {"type": "CardsReward", "id": ic.ids(), "_gameSettings": {"asset": "settings/GameSettings.json"},
                    "_skinPanelTemplate": {"template": "templates/interface/cards/FinishCard.json"},
                    "_gridLayout": ref(grid), "_showCardDelay": 0.25}
    reward_panel["children"].append(grid)
    reward_panel["components"].append(cards_reward)
    first(reward_panel, "RewardPanel")["_cardsReward"] = ref(cards_reward)
    # The free cases that quests and the daily bonus give, above their panels.
    safe["children"].append(ic.shop_content.build_free_cases(ic))
    return {"template": "EconomyInterface", "root": root}


def build_systems():
    ic.ids = ic.Ids()
    quest_kinds = [("SaveGirl", {"type": "FinishLevelQuest", "_needGirl": True}, "Free", "captives"),
                   ("FinishLevel", {"type": "FinishLevelQuest", "_needGirl": False}, "Win", "levels"),
                   ("KillEnemy", {"type": "KillEnemyQuest"}, "Defeat", "guards"),
                   ("KillBoss", {"type": "KillBossQuest"}, "Defeat", "boss"),
                   ("AttachToWall", {"type": "AttachToWallQuest"}, "Shoot", "webs"),
                   ("DestroyShelf", {"type": "DestroyShelfQuestQuest"}, "Smash", "shelves"),
                   ("EarnMoney", {"type": "EarnMoneyQuest"}, "Earn", "banknotes")]
    quest_objs, keys, values = [], [], []
    for kind, comp, inner, outer in quest_kinds:
        comp = dict(comp, id=ic.ids(), QuestInner=inner, QuestOuter=outer)
        quest_objs.append(obj(f"{kind}Quest", [comp]))
        keys.append(kind)
        values.append(ref(comp))
    timer = {"type": "ResetTimer", "id": ic.ids()}
    manager = {"type": "QuestManager", "id": ic.ids(), "_quests": {"_keys": keys, "_values": values}, "_resetTimer": ref(timer)}
    root = obj("EconomySystems", [], [
        obj("ResetTimer", [timer]),
        obj("QuestManager", [manager], quest_objs),
        obj("DailyBonusController", [{"type": "DailyBonusController", "id": ic.ids(),
                                      "_dailyRewardNotification": {"Title": "Your daily gift is ready!",
                                                                   "Body": "Swing by and collect today's reward."}}]),
        obj("CollectController", [{"type": "CollectController", "id": ic.ids(),
                                   "_levelFinishRewards": {"asset": "settings/LevelFinishRewards.json"}}]),
        {"id": ic.ids(), "template": "templates/interface/EconomyInterface.json"}])
    return {"template": "EconomySystems", "root": root}


def pickup(name, currency, count, color, halo, mesh_scale, spin, mark):
    ic.ids = ic.Ids()
    # A body in its own flat colour with a lighter mark on its face, so it reads as money at a glance,
    # in front of a glow: two flat discs of light behind it (in front, added light would wash the body
    # out to pale cyan against the sky).
    glows = []
    for g, (size, alpha) in enumerate([(1.7, "38"), (1.1, "50")]):
        disc = obj(f"Glow{g + 1}" if g else "Glow", [{"type": "MeshRenderer", "id": ic.ids(), "_mesh": "Sphere",
                   "_material": {"color": halo + alpha, "transparent": True, "additive": True, "unlit": True}}])
        disc["position"], disc["scale"] = [0, 0, 0.45 - 0.05 * g], [size, size, 0.04]
        glows.append(disc)
    seal = obj("Mark", [{"type": "MeshRenderer", "id": ic.ids(), "_mesh": mark[0], "_material": {"color": mark[1], "unlit": True}}])
    seal["position"], seal["rotation"], seal["scale"] = mark[2], mark[3], mark[4]
    body = obj("Body", [{"type": "MeshRenderer", "id": ic.ids(), "_mesh": "Box" if currency == "Banknote" else "Cylinder",
                         "_material": {"color": color, "unlit": True}},
                        {"type": "Oscillator", "id": ic.ids(), "_amplitude": [0, 0.12, 0], "_frequency": 0.6,
                         "_spin": spin}], [seal])
    body["scale"] = mesh_scale
    root = obj(name, [{"type": "SphereCollider", "id": ic.ids(), "isTrigger": True, "radius": 0.55},
                      {"type": "CollectableCurrency", "id": ic.ids(), "_count": count, "_currencyType": currency}],
               glows + [body])
    root["layer"] = 27  # the hero's webs ignore this layer (its web shooter's _ignoreRaycast)
    write(f"templates/level/{name}.json", {"template": name, "root": root})


# Pick-ups per designed level: (template, position). Some sit on the swing line, some off it.
PICKUPS = {
    "Level1": [("BanknotePickup", [6, 1.5, 0]), ("BanknotePickup", [10, 3.5, 0]), ("BanknotePickup", [18, 2, 0]),
               ("KeyPickup", [12, 11.5, 0])],
    "Level2": [("BanknotePickup", [5, 2, 0]), ("BanknotePickup", [11, 4, 0]), ("BanknotePickup", [17, 1, 0]),
               ("KeyPickup", [9, 9, 0])],
    "Level3": [("BanknotePickup", [4, 3, 0]), ("BanknotePickup", [9, 5, 0]), ("BanknotePickup", [15, 2.5, 0]),
               ("KeyPickup", [20, 9, 0])],
}
BOSS_PICKUPS = [("BanknotePickup", [6, 4.5, 0]), ("BanknotePickup", [12, 5, 0]), ("KeyPickup", [15, 8, 0])]


def place_pickups():
    scenes = os.path.join(ROOT, "scenes")
    for name in ["Level1", "Level2", "Level3", "BossMelee", "BossPlasma", "BossGoblin", "BossSniper", "BossRifles"]:
        path = os.path.join(scenes, f"{name}.json")
        with open(path) as f:
            scene = json.load(f)
        objs = [o for o in scene["objects"] if not str(o.get("name", "")).startswith("Pickup")]
        next_id = max(_max_id(o) for o in objs) + 1
        for i, (tpl, pos) in enumerate(PICKUPS.get(name, BOSS_PICKUPS)):
            objs.append({"id": next_id, "name": f"Pickup{i + 1}", "template": f"templates/level/{tpl}.json", "position": pos})
            next_id += 1
        scene["objects"] = objs
        with open(path, "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")


def _max_id(o):
    m = o.get("id", 0) if isinstance(o.get("id", 0), int) else 0
    for c in o.get("components", []):
        if isinstance(c.get("id"), int):
            m = max(m, c["id"])
    for ch in o.get("children", []):
        m = max(m, _max_id(ch))
    return m


def main():
    write_art()
    ctl = write_controllers()
    flying_icon("FlyingBanknote", "Banknote", "#5fd068")
    flying_icon("FlyingKey", "Key", GOLD)
    write("templates/interface/EconomyInterface.json", build_interface(ctl))
    write("templates/level/EconomySystems.json", build_systems())
    # the note's round seal and the key coin's darker ring show through both faces
    pickup("BanknotePickup", "Banknote", 20, "#2fb24c", "#c8ffb8", [0.7, 0.4, 0.12], [0, 90, 0],
           ("Cylinder", "#c9f7d2", [0, 0, 0], [90, 0, 0], [0.34, 0.55, 0.6]))
    pickup("KeyPickup", "Key", 1, "#ffc21f", "#fff2a8", [0.5, 0.12, 0.5], [90, 0, 0],
           ("Cylinder", "#b87a00", [0, 0, 0], [0, 0, 0], [0.45, 1.1, 0.45]))
    write("settings/LevelFinishRewards.json", {"asset": "LevelFinishRewards", "fields": {
        "Presset": [{"Value": 100, "Levels": {"Min": 1, "Max": 4}}, {"Value": 150, "Levels": {"Min": 5, "Max": 9}},
                    {"Value": 200, "Levels": {"Min": 10, "Max": 19}}, {"Value": 250, "Levels": {"Min": 20, "Max": 49}},
                    {"Value": 300, "Levels": {"Min": 50, "Max": 1000000}}],
        "FailDivider": 3}})
    place_pickups()


if __name__ == "__main__":
    main()
