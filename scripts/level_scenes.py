#!/usr/bin/env python3
# Writes the designed levels 4 to 20 (content/scenes/Level4.json .. Level20.json) from the short
# descriptions below: each level is a handful of pieces, enemies, traps and decorations placed on
# the course. Change a level here and rerun this script rather than editing its scene file; levels 1
# to 3 are written by hand. The scenes' object ids are given in order (1-5 the level's systems,
# 900 the level interface, 200 on the decorations), so a rerun that changes nothing writes the same
# files.
import json
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content', 'scenes')


class L:
    """One level scene: the shared systems, the start beam and the goo, then whatever is added."""

    def __init__(s, name, side=0, bg=0, length=60, spawn=(0, -10), cam=(3, -2)):
        s.name = name
        s.objs = []
        s.nid = 6
        s.did = 200
        sx, sy = spawn
        ov = {"27": {"position": [sx, sy, 0]}, "29": {"position": [cam[0], cam[1], -24]}}
        if side: ov["31"] = {"_sidePlayersCount": side}
        s.objs += [
            {"id": 1, "template": "templates/level/LevelSystems.json", "name": "LevelSystems", "overrides": ov},
            {"id": 2, "template": "templates/level/CameraRig.json", "position": [cam[0], cam[1], -24]},
            {"id": 3, "template": "templates/level/Sun.json"},
            {"id": 4, "template": "templates/level/InputCanvas.json"},
            {"id": 900, "template": "templates/interface/LevelInterface.json"},
            {"id": 5, "template": "templates/level/Background.json", "position": [bg, 0, 0]},
        ]
        s.add("templates/level/StickyWall.json", (sx, sy + 12.8), scale=[5, 1.2, 3])
        s.add("templates/level/KillVolume.json", (length / 2 - 5, -19), scale=[length + 40, 2, 8])

    def add(s, template, pos, scale=None, overrides=None, name=None, rot=None, extra=None):
        o = {"id": s.nid, "template": template}
        if name: o["name"] = name
        o["position"] = [round(pos[0], 3), round(pos[1], 3), pos[2] if len(pos) > 2 else 0]
        if rot is not None: o["rotation"] = rot
        if scale is not None: o["scale"] = scale
        if overrides: o["overrides"] = overrides
        if extra: o.update(extra)
        s.nid += 1
        s.objs.append(o)
        return o

    # pieces: centre x, y; width, height
    def wall(s, x, y, w, h): return s.add("templates/level/StickyWall.json", (x, y), scale=[w, h, 3])
    def plat(s, x, y, w, h=1.2): return s.add("templates/level/Platform.json", (x, y), scale=[w, h, 3])
    def ice(s, x, y, w, h): return s.add("templates/level/NonStickyWall.json", (x, y), scale=[w, h, 3])
    def iceplat(s, x, y, w, h=1.2): return s.add("templates/level/NonStickyPlatform.json", (x, y), scale=[w, h, 3])
    def shelf(s, x, top): return s.add("templates/level/Shelf.json", (x, top + 0.6))
    def shield(s, x, y, scale=None): return s.add("templates/bosses/parts/BulletShield.json", (x, y), scale=scale)
    def barrier(s, x, y, w=None, h=None):
        return s.add("templates/level/SpikedBarrier.json", (x, y), scale=[w, h, 1] if w else None)

    def enemy(s, kind, x, top, alert=False, ov=None):
        o = {}
        if alert: o["207"] = {"_attackBefereCD": True}
        if ov: o.update(ov)
        return s.add("templates/enemies/%sEnemy.json" % kind, (x, top), overrides=o or None)

    def prison(s, x, y, health, mind):
        return s.add("templates/level/Prison.json", (x, y), overrides={"143": {"_maxHealh": health, "_minimalDamage": mind}})

    def trap(s, kind, x, y, ov=None, rot=None, scale=None):
        return s.add("templates/traps/%s.json" % kind, (x, y), overrides=ov, rot=rot, scale=scale)

    def decor(s, kind, x, y, z):
        o = {"id": s.did, "name": "%s%d" % (kind, s.did - 199), "template": "templates/decor/%s.json" % kind,
             "position": [x, y, z]}
        s.did += 1
        s.objs.append(o)

    def pickups(s, *spots):
        # ("$", x, y): 20 banknotes, ("K", x, y): a key. Most on the swing line from the start to the
        # cage, the key off the easy path (up over a beam, by a hazard). Added last, so the ids of the
        # level's pieces stay as they were; keep them 1.5 m apart (a taken one is remembered by its place).
        for i, (kind, x, y) in enumerate(spots):
            tpl = "BanknotePickup" if kind == "$" else "KeyPickup"
            s.add("templates/level/%s.json" % tpl, (x, y), name="Pickup%d" % (i + 1))

    def save(s):
        d = {"scene": s.name, "kind": "regular", "objects": s.objs}
        with open(os.path.join(OUT, s.name + ".json"), "w") as f:
            f.write(json.dumps(d, indent=2) + "\n")

DEEP = 8  # the cage's room stands well out of the play plane on both sides: no hero slips round it

def button_door(l, bx, btop, door_x, floor_top):
    # The door panel: as deep as the room and webs spring back from it (a shut steel shutter); the
    # button's trigger reaches the front of its ledge, where a hanging hero's legs are.
    return l.trap("ButtonDoor", bx, btop, ov={
        "9": {"position": [door_x - bx, floor_top - btop, 0]},
        "11": {"scale": [1, 1, DEEP / 1.4], "layer": 26},
        "17": {"size": [1.3, 0.9, DEEP]}})

def room(l, door_x, floor_top, far_x, roof_bottom):
    # icy walls and roof round the cage, deep enough that a web can't hold in front of them
    l.add("templates/level/NonStickyWall.json", (door_x, (floor_top + 3.2 + roof_bottom) / 2), scale=[1.2, roof_bottom - floor_top - 3.2, DEEP])
    l.add("templates/level/NonStickyPlatform.json", ((door_x + far_x) / 2, roof_bottom + 0.6), scale=[far_x - door_x + 1.2, 1.2, DEEP])
    l.add("templates/level/NonStickyWall.json", (far_x, (floor_top + roof_bottom + 1.2) / 2), scale=[1.2, roof_bottom + 1.2 - floor_top, DEEP])
    l.add("templates/level/Platform.json", ((door_x + far_x) / 2, floor_top - 0.6), scale=[far_x - door_x + 1.2, 1.2, 3])
    # inside, a beam under the roof to swing from: out of reach of any web from outside the walls
    l.wall((door_x + far_x) / 2, roof_bottom - 0.6, far_x - door_x - 4, 0.6)


# ---------------------------------------------------------------- the levels

def top(y, h=1.2): return y + h / 2

# ---- 4: swinging and one smash, nothing that fights back
l = L("Level4", length=40)
l.ice(5.5, 7.0, 3, 1.2)
l.wall(10, -9, 2.2, 10)
l.wall(8.5, 5.6, 5, 1.2)
l.plat(17, -4.6, 5)
l.shelf(16.2, top(-4.6))
l.trap("Bumper", 14.5, 1.5)
l.iceplat(20, 8.5, 5)
l.prison(24, -3, 10, 4)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 9.6, -4, 1); l.decor("Plant", 18.6, -4, 0.8)
l.pickups(("$", 5, 1.5), ("$", 11, 2.5), ("$", 17.5, 0.5), ("K", 20, 11))
l.save()

# ---- 5: a wide gap of goo, fire on the ledge, a cage that takes two smashes
l = L("Level5", length=45)
l.wall(8, 5.6, 5, 1.2)
l.ice(14, 4.5, 2, 6)
l.plat(13, -4.6, 7)
l.trap("FireJet", 11.2, top(-4.6))
l.trap("FireJet", 14.8, top(-4.6))
l.wall(20, 9, 6, 1.2)
l.plat(27, -3.4, 6)
l.shelf(26, top(-3.4))
l.iceplat(29, 10, 5)
l.prison(33, -2, 15, 4)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 10.6, -4, 1); l.decor("Bird", 21.5, 9.6, 0.6); l.decor("Plant", 24.8, -2.8, 0.7)
l.pickups(("$", 5, 1.5), ("$", 10, 2), ("$", 20, 5), ("K", 13, -2))
l.save()

# ---- 6: the first brawlers, and a saw under a beam
l = L("Level6", length=45)
l.wall(7.5, -8.5, 2.2, 11)
l.wall(8.5, 5.6, 5, 1.2)
l.plat(16, -4.6, 7)
l.shelf(14, top(-4.6))
l.enemy("Melee", 16.2, top(-4.6))
l.enemy("Melee", 18.4, top(-4.6))
l.wall(22, 8.5, 7, 1.2)
l.trap("SawTrap", 22, 6.9)
l.ice(25, -8, 2.2, 9)
l.prison(30, -3, 14, 4)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 7, -3, 1); l.decor("Plant", 19.2, -4, 0.6); l.decor("Bird", 24.8, 9.1, 0.6)
l.pickups(("$", 5, 1.5), ("$", 12, 2.5), ("$", 19, 3), ("K", 22, 10.5))
l.save()

# ---- 7: riflemen; cover from bullet shields and a spiked barrier
l = L("Level7", length=50)
l.wall(8.5, 5.6, 5, 1.2)
l.plat(12, -4.6, 5)
l.shield(12.5, -2.0, scale=[1, 4, 3])
l.plat(20, -2.6, 4)
l.enemy("Rifle", 20.4, top(-2.6))
l.wall(25, 9, 6, 1.2)
l.plat(29, 1.4, 5)
l.enemy("Rifle", 30, top(1.4), alert=True)
l.barrier(26.8, 4.0)
l.ice(24, -9, 2.2, 9)
l.prison(37, -1, 14, 4.5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Plant", 10.8, -4, 0.7); l.decor("Flag", 21.4, -2, 1); l.decor("Bird", 26.5, 9.6, 0.6)
l.pickups(("$", 5, 1.5), ("$", 16, 2), ("$", 23, 4.5), ("K", 25, 11))
l.save()

# ---- 8: plasma gunners and a tesla ledge
l = L("Level8", length=50)
l.wall(8, 5.6, 5, 1.2)
l.ice(13, 3, 2, 7)
l.plat(17, -3.6, 6)
l.enemy("Plasma", 18.5, top(-3.6))
l.trap("TeslaCoils", 24, -4.0)
l.plat(24, -4.6, 8)
l.wall(24, 9, 8, 1.2)
l.plat(31, 1.4, 4)
l.enemy("Plasma", 31.5, top(1.4), alert=True)
l.prison(38, -1, 15, 4.5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 15.2, -3, 1); l.decor("Plant", 28, -4, 0.8); l.decor("Bird", 26, 9.6, 0.6)
l.pickups(("$", 5, 1.5), ("$", 18, 2.5), ("$", 27, 4), ("K", 24, -1.5))
l.save()

# ---- 9: bomb throwers; bumpers to bounce off
l = L("Level9", length=50)
l.wall(8.5, 5.6, 5, 1.2)
l.trap("Bumper", 6, -2)
l.plat(16, -3.6, 6)
l.enemy("Bomber", 17, top(-3.6), alert=True)
l.shelf(14.4, top(-3.6))
l.trap("CuttingBumper", 21, 4)
l.wall(24, 9.5, 6, 1.2)
l.iceplat(28, -7, 4)
l.plat(30, 0.4, 5)
l.enemy("Bomber", 31, top(0.4), alert=True)
l.trap("Bumper", 34.5, 5.5)
l.prison(37, -2, 15, 4.5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Plant", 18.4, -3, 0.7); l.decor("Flag", 28.4, 1, 1); l.decor("Bird", 22.5, 10.1, 0.6)
l.pickups(("$", 11, 2.5), ("$", 17, 1.5), ("$", 27, 4.5), ("K", 24, 12))
l.save()

# ---- 10: turning flamethrowers on the brawlers' ledge
l = L("Level10", length=50)
l.wall(8, 5.6, 5, 1.2)
l.wall(8.5, -8, 2.2, 10)
l.plat(17, -4.6, 10)
l.trap("Flamethrower", 13.2, top(-4.6))
l.enemy("Melee", 16, top(-4.6))
l.shelf(18.6, top(-4.6))
l.trap("Flamethrower", 21.1, top(-4.6))
l.wall(20, 8.5, 7, 1.2)
l.iceplat(27, 4, 3)
l.plat(30, -2.6, 4)
l.enemy("Melee", 30.8, top(-2.6))
l.prison(36, -2, 15, 4.5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 8.5, -3, 1); l.decor("Plant", 22, -4, 0.6); l.decor("Bird", 22.6, 9.1, 0.6)
l.pickups(("$", 5, 1.5), ("$", 14, 2), ("$", 24, 2), ("K", 20, 11))
l.save()

# ---- 11: glove punchers guard the pillars; a rifleman covers the cage
l = L("Level11", length=50)
l.wall(8.5, 5.6, 5, 1.2)
l.wall(12, -7, 2.2, 10)
l.trap("GlovePuncher", 13.1 + 0.9 + 1.5 - 1.5, -3.0)
l.wall(21, 9, 6, 1.2)
l.wall(24, -6.5, 2.2, 9)
l.trap("GlovePuncher", 21.9, -3.2, rot=[0, 180, 0])
l.plat(30, -1.6, 4)
l.enemy("Rifle", 30.5, top(-1.6), alert=True)
l.iceplat(31, 8, 4)
l.prison(37, -1, 15, 4.5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 12, -2, 1); l.decor("Plant", 24, -2, 0.6); l.decor("Bird", 22.4, 9.6, 0.6)
l.pickups(("$", 12, 1.5), ("$", 18.5, 2.5), ("$", 27, 3), ("K", 21, 11))
l.save()

# ---- 12: saws: one circling a block, two sliding, a brawler and a bomber between them
l = L("Level12", length=55)
l.wall(7, 5.6, 4, 1.2)
l.trap("CircuitSaw", 13, 3)
l.plat(17, -4.6, 6)
l.enemy("Melee", 18, top(-4.6))
l.trap("SawTrap", 17, -1.8)
l.wall(25, 9, 6, 1.2)
l.trap("SawTrap", 25, 10.6)
l.plat(31, -1.6, 5)
l.enemy("Bomber", 32, top(-1.6), alert=True)
l.iceplat(34, 8.5, 4)
l.prison(40, -1, 16, 4.5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Plant", 15, -4, 0.7); l.decor("Flag", 29.4, -1, 1); l.decor("Bird", 27, 9.6, 0.6)
l.pickups(("$", 8.5, 2), ("$", 20, 3), ("$", 28, 3.5), ("K", 25, 12.5))
l.save()

# ---- 13: the cage is shut in; a button on the way opens its door
l = L("Level13", length=50)
l.wall(8.5, 5.6, 5, 1.2)
l.plat(15, -4.6, 6)
button_door(l, 16, top(-4.6), 30.5, -5.0)
l.enemy("Melee", 13.2, top(-4.6))
l.wall(21, 9, 6, 1.2)
room(l, 30.5, -5.0, 40, 1.6)
l.prison(35, -5.0, 14, 4.5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Plant", 17.6, -4, 0.6); l.decor("Flag", 19.5, 9.6, 1); l.decor("Bird", 22.6, 9.6, 0.6)
l.pickups(("$", 5, 1.5), ("$", 12, 2), ("$", 24, 3), ("K", 36, 4.5))
l.save()

# ---- 14: shelves to smash through, spiked bumpers, brawlers and a bomber
l = L("Level14", length=55)
l.wall(8, 5.6, 5, 1.2)
l.plat(14, -4.6, 9)
l.shelf(11.2, top(-4.6)); l.shelf(17.0, top(-4.6))
l.enemy("Melee", 14.1, top(-4.6))
l.trap("SpikedBumper", 19.5, 1)
l.wall(22, 9, 6, 1.2)
l.plat(26, -2.6, 8)
l.shelf(23.6, top(-2.6)); l.shelf(28.4, top(-2.6))
l.enemy("Melee", 26.2, top(-2.6))
l.trap("SpikedBumper", 31, 5)
l.plat(35, 1.4, 5)
l.enemy("Bomber", 36, top(1.4), alert=True)
l.shelf(33.6, top(1.4))
l.iceplat(37, 10, 4)
l.prison(42, 0, 16, 4.5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 11.4, -4, 1); l.decor("Plant", 29, -2, 0.6); l.decor("Bird", 23.5, 9.6, 0.6)
l.pickups(("$", 5, 1.5), ("$", 15, 2), ("$", 26, 3), ("K", 22, 11))
l.save()

# ---- 15: two side heroes; a brawler, a rifleman, sparks and fire
l = L("Level15", side=2, length=50)
l.wall(8.5, 5.6, 5, 1.2)
l.plat(14, -4.6, 6)
l.trap("FireJet", 12.4, top(-4.6))
l.enemy("Melee", 15.2, top(-4.6))
l.wall(22, 9, 6, 1.2)
l.trap("TeslaCoils", 22, top(9, 1.2))
l.ice(20, -7, 2.2, 8)
l.plat(29, -1.6, 5)
l.enemy("Rifle", 29.8, top(-1.6), alert=True)
l.shield(33, 1.5, scale=[1, 3, 3])
l.prison(38, -1, 16, 4.5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 16.6, -4, 1); l.decor("Plant", 27.4, -1, 0.6); l.decor("Bird", 25, 9.6, 0.6)
l.pickups(("$", 5, 1.5), ("$", 15, 2), ("$", 26, 3.5), ("K", 17, 9.5))
l.save()

# ---- 16: three side heroes against plasma and bombs; a flamethrower and a glove
l = L("Level16", side=3, length=55)
l.wall(8.5, 5.6, 5, 1.2)
l.plat(16, -4.6, 7)
l.trap("Flamethrower", 14, top(-4.6))
l.enemy("Plasma", 17.8, top(-4.6), alert=True)
l.wall(23, -7, 2.2, 10)
l.trap("GlovePuncher", 25.0, -3.0)
l.wall(25, 9, 6, 1.2)
l.plat(32, 0.4, 5)
l.enemy("Bomber", 33, top(0.4), alert=True)
l.iceplat(35, 9, 4)
l.prison(42, -1, 18, 5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Plant", 19.1, -4, 0.7); l.decor("Flag", 30.4, 1, 1); l.decor("Bird", 27, 9.6, 0.6)
l.pickups(("$", 5, 1.5), ("$", 15, 2), ("$", 28, 3), ("K", 25, 11))
l.save()

# ---- 17: every kind of enemy on one long course; a glove, a saw and a barrier
l = L("Level17", bg=10, length=65)
l.wall(8.5, 5.6, 5, 1.2)
l.plat(14, -4.6, 6)
l.enemy("Melee", 14.5, top(-4.6))
l.trap("SawTrap", 21, 8.9)
l.wall(21, 7.3, 7, 1.2)
l.plat(24, -2.6, 5)
l.enemy("Rifle", 24.6, top(-2.6), alert=True)
l.barrier(28.2, -0.6)
l.wall(31, -8, 2.2, 10)
l.trap("GlovePuncher", 33, -3.5)
l.wall(34, 10, 6, 1.2)
l.plat(38, 0.4, 5)
l.enemy("Plasma", 38.6, top(0.4))
l.ice(43, 6, 2, 6)
l.plat(47, -3.6, 5)
l.enemy("Bomber", 47.5, top(-3.6), alert=True)
l.prison(53, -1, 18, 5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 12.2, -4, 1); l.decor("Plant", 36.6, 1, 0.6); l.decor("Bird", 35.5, 10.6, 0.6)
l.pickups(("$", 5, 1.5), ("$", 15, 2), ("$", 30, 3.5), ("$", 40, 4), ("K", 34, 12))
l.save()

# ---- 18: a high cage behind a door; fire below, a rifleman and a plasma gunner above
l = L("Level18", length=60)
l.wall(8.5, 5.6, 5, 1.2)
l.plat(15, -4.6, 6)
l.trap("FireJet", 13, top(-4.6))
l.trap("FireJet", 17.5, top(-4.6))
button_door(l, 15.2, top(-4.6), 44.5, 3.6)
l.add("templates/traps/PressCrate.json", (15.2, 9.5), name="Crate")
l.wall(15.2, 8.5, 3, 1)
l.plat(25, -1.6, 5)
l.enemy("Rifle", 25.6, top(-1.6))
l.wall(26, 12.5, 6, 1.2)
l.plat(33, 2.4, 5)
l.enemy("Plasma", 33.6, top(2.4), alert=True)
room(l, 44.5, 3.6, 54, 10.0)
l.prison(49, 3.6, 16, 5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Plant", 12.5, -4, 0.6); l.decor("Flag", 23.2, -1, 1); l.decor("Bird", 27.5, 13.1, 0.6)
l.pickups(("$", 5, 1.5), ("$", 20, 3), ("$", 30, 6), ("$", 39, 6.5), ("K", 20.5, 10))
l.save()

# ---- 19: an icy maze: bumpers, sparks, bombs, a barrier and a circling saw
l = L("Level19", bg=10, length=65)
l.wall(8.5, 5.6, 5, 1.2)
l.ice(11, -6, 2.2, 8)
l.trap("Bumper", 15, -1)
l.plat(19, -3.6, 5)
l.enemy("Bomber", 19.6, top(-3.6), alert=True)
l.trap("TeslaCoils", 19, 9.2)
l.wall(19, 8.6, 8, 1.2)
l.ice(25, 3, 2, 6)
l.trap("CircuitSaw", 31, 4)
l.plat(31, -4.6, 6)
l.barrier(31, -2.0)
l.enemy("Melee", 33.2, top(-4.6))
l.trap("CuttingBumper", 37, 0)
l.iceplat(40, 10, 5)
l.plat(44, -1.6, 5)
l.enemy("Bomber", 44.6, top(-1.6), alert=True)
l.ice(48, -8, 2.2, 8)
l.prison(53, -1, 18, 5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Plant", 17.4, -3, 0.6); l.decor("Flag", 29, -4, 1); l.decor("Bird", 21.5, 9.2, 0.6)
l.pickups(("$", 5, 1.5), ("$", 16, 3), ("$", 22, 3), ("$", 41, 3.5), ("K", 40, 12))
l.save()

# ---- 20: the last run: a side hero and everything the game has
l = L("Level20", side=1, bg=20, length=75)
l.wall(8.5, 5.6, 5, 1.2)
l.plat(14, -4.6, 6)
l.trap("Flamethrower", 12.5, top(-4.6))
l.enemy("Melee", 15.5, top(-4.6))
l.trap("TeslaCoils", 21, 9.1)
l.wall(21, 8.5, 8, 1.2)
l.plat(24, -2.6, 4)
l.enemy("Rifle", 24.5, top(-2.6))
l.wall(29, -8, 2.2, 10)
l.trap("GlovePuncher", 31, -3.5)
l.trap("SawTrap", 34, 9.9)
l.wall(34, 8.3, 7, 1.2)
l.plat(38, 0.4, 5)
l.enemy("Plasma", 38.6, top(0.4), alert=True)
l.trap("Bumper", 43, 4)
l.plat(47, -3.6, 6)
button_door(l, 46, top(-3.6), 61.5, -3.0)
l.enemy("Bomber", 49.6, top(-3.6), alert=True)
room(l, 61.5, -3.0, 71, 3.6)
l.prison(66, -3.0, 20, 5)
l.decor("Bird", -1.4, 3.4, 0.6); l.decor("Flag", 11, -4, 1); l.decor("Plant", 36.6, 1, 0.6); l.decor("Bird", 23.5, 9.1, 0.6)
l.pickups(("$", 5, 1.5), ("$", 17, 2), ("$", 28, 3), ("$", 41, 6), ("$", 53, 2), ("K", 34, 11.5))
l.save()
