#!/usr/bin/env python3
"""Writes the hero skins Skin4..Skin12 (templates/heroes/SkinN.json) and their cards (cards/SkinN.json).

Each skin is the default hero with its own colours and a few accessories made of primitives, attached
to the head, the chest or the hips, so it reads at phone size; the ragdoll and its tuning are shared.
Run it again after changing a look here; the files it writes are content like any other.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# Material ids of the default hero's meshes, by body region.
TORSO = ["20", "60", "67", "76", "83"]        # chest and arms
LEGS = ["11", "92", "99", "108", "115"]       # hips and legs
ACCENT = ["13", "22"]                         # belt, chest emblem
HANDS = ["69", "85"]
FEET = ["101", "117"]
HAIR = "31"
FACE = "29"
HEAD, CHEST, HIPS = "23", "14", "6"


def part(name, mesh, color, position, scale, rotation=None, emission=None):
    material = {"color": color}
    if emission:
        material["emission"] = emission
    obj = {"name": name, "position": position, "scale": scale,
           "components": [{"type": "MeshRenderer", "_mesh": mesh, "_material": material}]}
    if rotation:
        obj["rotation"] = rotation
    return obj


def cone(name, color, base, height, y0, steps=4, x=0.0, z=0.0, tilt=None):
    """A cone as stacked cylinders, narrowing upward."""
    parts = []
    for i in range(steps):
        r = base * (1 - i / steps)
        parts.append(part(f"{name}{i}", "Cylinder", color, [x, y0 + height * (i + 0.5) / steps, z],
                          [r, height / steps / 2, r], rotation=tilt))
    return parts


SKINS = [
    # (type, name, torso, legs, accent, hands, feet, hair, face, accessories {bone: [parts]}, toggles)
    dict(n=4, name="Knight", torso="#b9c2cf", legs="#6c7a89", accent="#d7263d", hands="#8d99ae",
         feet="#4a5563", hair="#8d99ae", face="#ffd3ad",
         attach={HEAD: [part("Helmet", "Sphere", "#cfd6df", [0, 0.05, 0], [0.6, 0.56, 0.6]),
                        part("Visor", "Box", "#2b2d42", [0, 0.0, -0.27], [0.42, 0.09, 0.06]),
                        part("Plume", "Capsule", "#d7263d", [0, 0.36, 0.06], [0.09, 0.2, 0.26], [70, 0, 0])],
                 CHEST: [part("Breastplate", "Box", "#e3e8ee", [0, 0.02, -0.16], [0.44, 0.2, 0.04]),
                         part("Cross", "Box", "#d7263d", [0, 0.02, -0.185], [0.06, 0.16, 0.02])]}),
    dict(n=5, name="Ninja", torso="#22223b", legs="#22223b", accent="#e63946", hands="#111111",
         feet="#111111", hair="#111111", face="#ffd3ad",
         attach={HEAD: [part("Headband", "Cylinder", "#e63946", [0, 0.1, 0], [0.56, 0.04, 0.56]),
                        part("BandTailA", "Box", "#e63946", [0.1, 0.08, 0.3], [0.06, 0.05, 0.3], [0, 25, -20]),
                        part("BandTailB", "Box", "#e63946", [-0.02, 0.04, 0.32], [0.06, 0.05, 0.26], [0, -10, -35]),
                        part("Mask", "Box", "#2b2d42", [0, -0.12, -0.2], [0.46, 0.16, 0.2])],
                 CHEST: [part("Sash", "Box", "#e63946", [0, -0.02, -0.16], [0.08, 0.3, 0.03], [0, 0, 35])]}),
    dict(n=6, name="Wizard", torso="#5a189a", legs="#3c096c", accent="#ffd23f", hands="#ffd3ad",
         feet="#3c096c", hair="#e0e0e0", face="#ffd3ad",
         attach={HEAD: cone("Hat", "#7b2cbf", 0.46, 0.62, 0.12) +
                       [part("Brim", "Cylinder", "#7b2cbf", [0, 0.14, 0], [0.8, 0.025, 0.8]),
                        part("Star", "Sphere", "#ffd23f", [0.1, 0.4, -0.14], [0.09, 0.09, 0.03], emission=[0.6, 0.5, 0.1, 1]),
                        part("Beard", "Capsule", "#f0f0f0", [0, -0.24, -0.16], [0.3, 0.22, 0.14])]}),
    dict(n=7, name="Pirate", torso="#f1faee", legs="#1d3557", accent="#e63946", hands="#ffd3ad",
         feet="#3d2b1f", hair="#3d2b1f", face="#f2c094",
         attach={HEAD: [part("Tricorn", "Cylinder", "#1b1b1b", [0, 0.2, 0], [0.72, 0.06, 0.62]),
                        part("Crown", "Sphere", "#1b1b1b", [0, 0.24, 0], [0.5, 0.26, 0.5]),
                        part("Skull", "Sphere", "#f1faee", [0, 0.28, -0.25], [0.09, 0.09, 0.03]),
                        part("Patch", "Cylinder", "#111111", [0.1, 0.03, -0.25], [0.12, 0.02, 0.12], [90, 0, 0])],
                 CHEST: [part("Stripe1", "Box", "#e63946", [0, 0.08, -0.16], [0.46, 0.04, 0.03]),
                         part("Stripe2", "Box", "#e63946", [0, -0.04, -0.16], [0.46, 0.04, 0.03])]}),
    dict(n=8, name="Robot", torso="#8ecae6", legs="#219ebc", accent="#ffb703", hands="#adb5bd",
         feet="#495057", hair="#adb5bd", face="#adb5bd",
         attach={HEAD: [part("Box", "Box", "#adb5bd", [0, 0.02, 0], [0.56, 0.52, 0.54]),
                        part("Screen", "Box", "#023047", [0, 0.02, -0.275], [0.42, 0.26, 0.02]),
                        part("EyeGlowL", "Sphere", "#8affff", [-0.1, 0.04, -0.29], [0.08, 0.08, 0.02], emission=[0.4, 0.9, 0.9, 1]),
                        part("EyeGlowR", "Sphere", "#8affff", [0.1, 0.04, -0.29], [0.08, 0.08, 0.02], emission=[0.4, 0.9, 0.9, 1]),
                        part("Antenna", "Cylinder", "#495057", [0, 0.36, 0], [0.03, 0.1, 0.03]),
                        part("Bulb", "Sphere", "#ffb703", [0, 0.48, 0], [0.1, 0.1, 0.1], emission=[0.6, 0.4, 0.0, 1])],
                 CHEST: [part("Panel", "Box", "#ffb703", [0, 0.02, -0.165], [0.22, 0.14, 0.02])]}),
    dict(n=9, name="Fox", torso="#f77f00", legs="#fcbf49", accent="#ffffff", hands="#3d2b1f",
         feet="#3d2b1f", hair="#f77f00", face="#fcbf49",
         attach={HEAD: [part("EarL", "Box", "#f77f00", [-0.18, 0.3, 0.02], [0.13, 0.22, 0.06], [0, 0, 20]),
                        part("EarR", "Box", "#f77f00", [0.18, 0.3, 0.02], [0.13, 0.22, 0.06], [0, 0, -20]),
                        part("Snout", "Sphere", "#ffffff", [0, -0.08, -0.25], [0.22, 0.14, 0.14]),
                        part("Nose", "Sphere", "#111111", [0, -0.05, -0.33], [0.06, 0.05, 0.04])],
                 HIPS: [part("Tail", "Capsule", "#f77f00", [0, 0.04, 0.34], [0.2, 0.34, 0.2], [-60, 0, 0]),
                        part("TailTip", "Sphere", "#ffffff", [0, 0.24, 0.58], [0.16, 0.16, 0.16])]}),
    dict(n=10, name="Astronaut", torso="#f8f9fa", legs="#dee2e6", accent="#e63946", hands="#ced4da",
         feet="#6c757d", hair="#f8f9fa", face="#ffd3ad",
         attach={HEAD: [part("Dome", "Sphere", "#f8f9fa", [0, 0.02, 0], [0.66, 0.64, 0.64]),
                        part("Glass", "Sphere", "#ffb703", [0, 0.0, -0.19], [0.46, 0.36, 0.3], emission=[0.3, 0.2, 0.0, 1])],
                 CHEST: [part("Pack", "Box", "#ced4da", [0, 0.0, 0.2], [0.4, 0.34, 0.16]),
                         part("Badge", "Sphere", "#1d4ed8", [0.1, 0.06, -0.165], [0.1, 0.1, 0.02])]}),
    dict(n=11, name="Vampire", torso="#14213d", legs="#14213d", accent="#d00000", hands="#e5e5e5",
         feet="#000000", hair="#000000", face="#e5e5e5",
         attach={CHEST: [part("Cape", "Box", "#d00000", [0, -0.12, 0.2], [0.6, 0.56, 0.03], [12, 0, 0]),
                         part("CapeLining", "Box", "#6a040f", [0, -0.12, 0.18], [0.56, 0.52, 0.02], [12, 0, 0]),
                         part("Collar", "Box", "#d00000", [0, 0.2, 0.12], [0.5, 0.16, 0.03], [-20, 0, 0])],
                 HEAD: [part("Widow", "Box", "#000000", [0, 0.2, -0.2], [0.12, 0.1, 0.05], [0, 0, 45])]}),
    dict(n=12, name="Dragon", torso="#2a9d8f", legs="#264653", accent="#e9c46a", hands="#264653",
         feet="#264653", hair="#2a9d8f", face="#8fd694",
         attach={HEAD: [part("HornL", "Capsule", "#e9c46a", [-0.16, 0.3, 0.04], [0.07, 0.14, 0.07], [0, 0, 25]),
                        part("HornR", "Capsule", "#e9c46a", [0.16, 0.3, 0.04], [0.07, 0.14, 0.07], [0, 0, -25]),
                        part("Crest", "Box", "#e76f51", [0, 0.3, 0.14], [0.04, 0.14, 0.26])],
                 CHEST: [part("WingL", "Box", "#e76f51", [-0.34, 0.08, 0.18], [0.4, 0.3, 0.02], [0, 20, 30]),
                         part("WingR", "Box", "#e76f51", [0.34, 0.08, 0.18], [0.4, 0.3, 0.02], [0, -20, -30]),
                         part("Belly", "Box", "#e9c46a", [0, -0.02, -0.16], [0.26, 0.22, 0.02])],
                 HIPS: [part("Tail", "Capsule", "#2a9d8f", [0, -0.04, 0.34], [0.16, 0.36, 0.16], [-70, 0, 0]),
                        part("Spike", "Box", "#e76f51", [0, 0.08, 0.6], [0.03, 0.14, 0.14], [45, 0, 0])]}),
]

# Cards: cheaper skins first; the first new skin within the first ten levels, the last over weeks.
# (price, cards needed, cards per advertisement, least and most of a drop, placement, phrases):
# each skin costs more than the one before it, so the carousel's list order is cheapest first, the first
# new skin comes within the first ten levels and the last takes weeks of play.
CARDS = {
    4: (120, 20, 3, 1, 3, "skin", ["For honour and webs!", "Clank, clank, smash!", "My armour shines!"]),
    5: (140, 25, 4, 1, 3, "skin", ["You never saw me.", "Silent swing!", "Shadow strike!"]),
    6: (160, 30, 4, 1, 3, "skin", ["Abraca-swing!", "A web of magic!", "Feel my spell!"]),
    7: (180, 40, 5, 2, 4, "skin", ["Arr, swing ahoy!", "Walk the plank!", "Treasure ahead!"]),
    8: (200, 50, 5, 2, 4, "skin", ["Beep. Swing. Boop.", "Target acquired.", "Running smash.exe"]),
    9: (220, 65, 6, 2, 5, "skin", ["Quick as a fox!", "Tail first!", "Sneaky swing!"]),
    10: (250, 80, 6, 2, 5, "skin", ["One small swing...", "Gravity? Optional.", "Houston, smash!"]),
    11: (280, 100, 8, 2, 5, "skin", ["I vant to swing!", "Night is mine!", "Bat-tastic!"]),
    12: (320, 150, 10, 3, 6, "skin", ["Roar and soar!", "Fire in my web!", "Dragon dive!"]),
}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    for skin in SKINS:
        n = skin["n"]
        overrides = {"1": {"name": f"Skin{n}"}, "2": {"_skinType": n}}
        for ids, color in ((TORSO, skin["torso"]), (LEGS, skin["legs"]), (ACCENT, skin["accent"]),
                           (HANDS, skin["hands"]), (FEET, skin["feet"]), ([HAIR], skin["hair"]),
                           ([FACE], skin["face"])):
            for i in ids:
                overrides[i] = {"_material": {"color": color}}
        attach = {}
        next_id = 500
        for bone, parts in skin["attach"].items():
            placed = []
            for p in parts:
                p = json.loads(json.dumps(p))
                p["id"] = next_id
                p["components"][0]["id"] = next_id + 1
                next_id += 2
                placed.append(p)
            attach[bone] = placed
        write(os.path.join(ROOT, "templates", "heroes", f"Skin{n}.json"),
              {"template": f"Skin{n}",
               "root": {"id": 1, "template": "templates/heroes/DefaultHero.json", "name": f"Skin{n}",
                        "overrides": overrides, "attach": attach}})
        price, count, for_reward, least, most, ad, phrases = CARDS[n]
        write(os.path.join(ROOT, "cards", f"Skin{n}.json"),
              {"asset": "SkinCard",
               "fields": {"SkinType": n, "AdRewardType": ad, "CardsForReward": for_reward, "CardsPrice": price,
                          "CardsCount": count, "MinKardsReward": least, "MaxKardsReward": most, "Phrases": phrases,
                          # The pictures are drawn by shop_content.py (interface_content.py writes them).
                          "UnlockedImage": {"asset": f"ui/cards/Skin{n}.json"},
                          "LockedImage": {"asset": f"ui/cards/Skin{n}Locked.json"}}})


if __name__ == "__main__":
    main()
