#!/usr/bin/env python3
"""Writes the humanoid clips of content/animation/humanoid/ from the poses below.

The enemy body's limbs have their origins in their middles, so a clip that only turned them would
spin each limb about its centre. Poses here are joint angles; every sample also moves the part so its
joint end (shoulder, elbow, hip, knee, waist, neck) stays put, and the legs are solved so the feet
stay on the floor while the hips sink. Every clip writes every part, so no pose is left behind when
a state hands over to one that moves fewer limbs.

Run from the repository root: scripts/humanoid_clips.py
"""
import json
import math
import os

# The body's rest layout: parent, local position, joint end in local coordinates.
BONES = {
    "Hips": (None, (0, 0.98, 0), (0, 0, 0)),
    "Spine": ("Hips", (0, 0.33, 0), (0, -0.22, 0)),
    "Head": ("Spine", (0, 0.5, 0), (0, -0.26, 0)),
    "UpperArmL": ("Spine", (-0.29, 0.02, 0), (0, 0.17, 0)),
    "LowerArmL": ("UpperArmL", (0, -0.34, 0), (0, 0.17, 0)),
    "UpperArmR": ("Spine", (0.29, 0.02, 0), (0, 0.17, 0)),
    "LowerArmR": ("UpperArmR", (0, -0.34, 0), (0, 0.17, 0)),
    "UpperLegL": ("Hips", (-0.11, -0.3, 0), (0, 0.22, 0)),
    "LowerLegL": ("UpperLegL", (0, -0.44, 0), (0, 0.22, 0)),
    "UpperLegR": ("Hips", (0.11, -0.3, 0), (0, 0.22, 0)),
    "LowerLegR": ("UpperLegR", (0, -0.44, 0), (0, 0.22, 0)),
}
THIGH = 0.44
SHIN = 0.44


def path(bone):
    parts = []
    while bone:
        parts.append(bone)
        bone = BONES[bone][0]
    return "/".join(["Armature"] + parts[::-1])


def rot(v, e):
    """Turns v by Euler degrees e = (x, y, z), applied z, then x, then y (the engine's order)."""
    x, y, z = v
    ax, ay, az = (math.radians(a) for a in e)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return (x, y, z)


# ---------------------------------------------------------------- poses
# A pose names what a fighter does, in the body's own terms (front is +z, left is -x):
#   hips: (dx, dy, dz) shift and "hipsTurn" degrees; lean (forward), twist (right shoulder back),
#   side (toward the left); head: nod (down), look (to its right), tilt;
#   arms L/R: raise (forward, degrees from hanging), out (away from the body), bend (elbow), roll;
#   feet L/R: (x spread degrees, z step forward in units, lift in units).
REST = {
    "hips": (0, 0, 0), "hipsTurn": 0,
    "lean": 0, "twist": 0, "side": 0,
    "nod": 0, "look": 0, "tilt": 0,
    "armL": (0, 0, 0, 0), "armR": (0, 0, 0, 0),
    "footL": (0, 0, 0), "footR": (0, 0, 0),
}


def pose(**kw):
    p = dict(REST)
    p.update(kw)
    return p


def leg(drop, step, lift, spread):
    """Thigh and knee angles that put the ankle `step` forward and `lift` up with the hips `drop` down."""
    down = THIGH + SHIN - drop - lift
    d = min(math.hypot(down, step), THIGH + SHIN - 1e-4)
    phi = math.atan2(step, down)
    a1 = phi + math.acos(max(-1, min(1, (THIGH ** 2 + d * d - SHIN ** 2) / (2 * THIGH * d))))
    a2 = phi - math.acos(max(-1, min(1, (SHIN ** 2 + d * d - THIGH ** 2) / (2 * SHIN * d))))
    # A turn of +a about x sends a hanging limb backward, so forward is negative.
    return (-math.degrees(a1), 0, spread), (math.degrees(a1 - a2), 0, 0)


def joints(p):
    """Local Euler angles of every part, and the hips' shift."""
    side = {"L": -1, "R": 1}
    out = {}
    out["Hips"] = (0, p["hipsTurn"], 0)
    out["Spine"] = (p["lean"], p["twist"], p["side"])
    out["Head"] = (p["nod"], p["look"], p["tilt"])
    for s in "LR":
        raise_, away, bend, roll = p["arm" + s]
        out["UpperArm" + s] = (-raise_, roll * side[s], away * side[s])
        out["LowerArm" + s] = (-bend, 0, 0)
        spread, step, lift = p["foot" + s]
        thigh, knee = leg(-p["hips"][1], step - p["hips"][2], lift, spread * side[s])
        out["UpperLeg" + s] = thigh
        out["LowerLeg" + s] = knee
    return out


def local_values(p):
    """(bone, property) -> value for a pose: the angles, and the positions that keep joint ends put."""
    values = {}
    angles = joints(p)
    for bone, (parent, rest, end) in BONES.items():
        e = angles[bone]
        turned = rot(end, e)
        pos = [rest[i] + end[i] - turned[i] for i in range(3)]
        if bone == "Hips":
            pos = [pos[i] + p["hips"][i] for i in range(3)]
        for i, axis in enumerate("xyz"):
            values[(bone, "localPosition." + axis)] = pos[i]
            values[(bone, "localEulerAngles." + axis)] = e[i]
    return values


def mix(a, b, u):
    out = {}
    for k, v in a.items():
        if isinstance(v, tuple):
            out[k] = tuple(x + (y - x) * u for x, y in zip(v, b[k]))
        else:
            out[k] = v + (b[k] - v) * u
    return out


EASE = {
    "linear": lambda u: u,
    "inout": lambda u: u * u * (3 - 2 * u),
    "in": lambda u: u * u,
    "out": lambda u: 1 - (1 - u) * (1 - u),
}


def keyed(keys):
    """A pose over time from (time, pose, ease into it) keys."""
    def at(t):
        if t <= keys[0][0]:
            return keys[0][1]
        for (t0, p0, _), (t1, p1, ease) in zip(keys, keys[1:]):
            if t <= t1:
                return mix(p0, p1, EASE[ease]((t - t0) / (t1 - t0)))
        return keys[-1][1]
    return at, keys[-1][0]


# ---------------------------------------------------------------- curves

RATE = 60


def simplify(samples, tolerance):
    """Drops keys that the straight line between their neighbours already gives."""
    keep = [samples[0]]
    i = 0
    while i < len(samples) - 1:
        j = i + 1
        while j + 1 < len(samples):
            t0, v0 = samples[i]
            t1, v1 = samples[j + 1]
            ok = all(abs(v0 + (v1 - v0) * (samples[k][0] - t0) / (t1 - t0) - samples[k][1]) <= tolerance
                     for k in range(i + 1, j + 1))
            if not ok:
                break
            j += 1
        keep.append(samples[j])
        i = j
    if len(keep) == 2 and abs(keep[0][1] - keep[1][1]) <= tolerance:
        keep = keep[:1]
    return keep


def format_json(o, indent=0, width=100):
    one = json.dumps(o, separators=(", ", ": "))
    if len(one) + indent <= width or not isinstance(o, (dict, list)):
        return one
    pad = " " * (indent + 2)
    if isinstance(o, dict):
        items = [pad + json.dumps(k) + ": " + format_json(v, indent + 2, width) for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + format_json(v, indent + 2, width) for v in o]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def clip(name, at, length):
    n = max(1, round(length * RATE))
    samples = {}
    for i in range(n + 1):
        t = length * i / n
        for k, v in local_values(at(t)).items():
            samples.setdefault(k, []).append((round(t, 4), v))
    curves = []
    for bone in BONES:
        for prop in ("localPosition.x", "localPosition.y", "localPosition.z",
                     "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z"):
            tol = 0.0015 if prop.startswith("localPosition") else 0.25
            keys = simplify(samples[(bone, prop)], tol)
            curves.append({
                "path": path(bone),
                "property": prop,
                "keys": [{"time": t, "value": round(v, 4)} for t, v in keys],
            })
    return {"asset": "AnimationClip", "fields": {"name": name, "length": round(length, 4), "curves": curves}}


def cyclic(length, f):
    return (lambda t: f(2 * math.pi * t / length)), length


# ---------------------------------------------------------------- the clips

IDLE = cyclic(3.2, lambda w: pose(
    hips=(0, -0.012 - 0.01 * math.sin(2 * w), 0),
    lean=3 + 2 * math.sin(2 * w), side=1.5 * math.sin(w),
    nod=-2 + 3 * math.sin(2 * w + 1), look=16 * math.sin(w), tilt=-4 * math.sin(w),
    armL=(4, 9 + 2 * math.sin(2 * w), 14 + 5 * math.sin(2 * w), 0),
    armR=(4, 9 + 2 * math.sin(2 * w + 0.5), 14 + 5 * math.sin(2 * w + 0.5), 0),
    footL=(4, 0.02, 0), footR=(4, -0.02, 0)))

# Fists up by the chin, weight low, left foot forward; a bounce on the balls of the feet.
FIST_GUARD = dict(lean=9, twist=14, nod=-8, look=-12,
                  armL=(62, 12, 118, 10), armR=(40, 22, 128, 10),
                  footL=(7, 0.13, 0), footR=(7, -0.12, 0))
FIST_STANCE = cyclic(0.6, lambda w: pose(**dict(
    FIST_GUARD, hips=(0, -0.1 - 0.03 * math.cos(w), 0),
    armL=(62 + 3 * math.cos(w), 12, 118 - 4 * math.cos(w), 10),
    armR=(40 + 3 * math.cos(w + 0.4), 22, 128 - 4 * math.cos(w + 0.4), 10))))
PUNCH_AT = 0.3
PUNCH = keyed([
    (0.0, pose(**FIST_GUARD, hips=(0, -0.13, 0)), "inout"),
    # Anticipation: the right shoulder winds back and the fist cocks.
    (0.18, pose(**dict(FIST_GUARD, hips=(0, -0.15, -0.04), lean=3, twist=34, look=-26,
                       armL=(70, 8, 100, 10), armR=(14, 28, 140, 0))), "inout"),
    # The blow lands: hips drive forward, shoulder through, arm straight across the line.
    (PUNCH_AT, pose(**dict(FIST_GUARD, hips=(0, -0.11, 0.09), lean=18, twist=-32, nod=-14, look=22,
                           armL=(34, 20, 132, 10), armR=(90, -10, 4, 0), footR=(7, -0.2, 0))), "in"),
    # Follow-through past the target, then back to guard.
    (0.4, pose(**dict(FIST_GUARD, hips=(0, -0.12, 0.1), lean=21, twist=-38, nod=-14, look=26,
                       armL=(30, 22, 134, 10), armR=(94, -14, 0, 0), footR=(7, -0.2, 0))), "out"),
    (0.72, pose(**FIST_GUARD, hips=(0, -0.13, 0)), "inout"),
])

# A one-hand weapon (bat, knife: along the forearm, out of the fist) held up and ready over the shoulder.
BLADE_GUARD = dict(lean=7, twist=18, nod=-6, look=-14,
                   armL=(48, 16, 96, 0), armR=(100, 22, 60, 0),
                   footL=(8, 0.14, 0), footR=(8, -0.13, 0))
BLADE_STANCE = cyclic(0.9, lambda w: pose(**dict(
    BLADE_GUARD, hips=(0, -0.09 - 0.025 * math.cos(w), 0),
    armR=(100 + 5 * math.cos(w), 22, 60 - 6 * math.cos(w), 0))))
SWING_AT = 0.32
SWING = keyed([
    (0.0, pose(**BLADE_GUARD, hips=(0, -0.115, 0)), "inout"),
    # Wind-up: the weapon cocks back behind the head, the body coils back.
    (0.22, pose(**dict(BLADE_GUARD, hips=(0, -0.06, -0.05), lean=-12, twist=28, nod=-14, look=-22,
                       armL=(76, 4, 30, 0), armR=(168, 8, 64, 0))), "inout"),
    # The chop lands in front, arm and weapon one straight line, the whole body folding into it;
    # a brief hold on the hit, around SWING_AT.
    (0.3, pose(**dict(BLADE_GUARD, hips=(0, -0.15, 0.08), lean=24, twist=-26, nod=4, look=18,
                      armL=(20, 34, 60, 0), armR=(96, -4, 0, 0), footR=(8, -0.2, 0))), "in"),
    (0.34, pose(**dict(BLADE_GUARD, hips=(0, -0.155, 0.085), lean=26, twist=-28, nod=5, look=19,
                       armL=(18, 35, 61, 0), armR=(90, -6, 0, 0), footR=(8, -0.2, 0))), "linear"),
    # Follow-through down and across, short of the floor.
    (0.48, pose(**dict(BLADE_GUARD, hips=(0, -0.16, 0.09), lean=30, twist=-34, nod=6, look=22,
                       armL=(14, 38, 64, 0), armR=(68, -14, 0, 0), footR=(8, -0.2, 0))), "out"),
    (0.8, pose(**BLADE_GUARD, hips=(0, -0.115, 0)), "inout"),
])

# Side on to the target, gun arm straight out, the other hand steadying it.
AIM_POSE = dict(lean=4, twist=16, nod=-3, look=-14,
                armL=(76, -28, 46, 0), armR=(88, -6, 6, 0),
                footL=(6, 0.11, 0), footR=(6, -0.13, 0))
AIM = cyclic(1.6, lambda w: pose(**dict(
    AIM_POSE, hips=(0, -0.05 - 0.012 * math.sin(w), 0), lean=4 + 1.5 * math.sin(w),
    armL=(76 + 1.5 * math.sin(w + 0.3), -28, 46, 0), armR=(88 + 1.5 * math.sin(w + 0.3), -6, 6, 0))))
SHOT_AT = 0.35
SHOOT = keyed([
    (0.0, pose(**AIM_POSE, hips=(0, -0.062, 0)), "inout"),
    # The tell: a breath in, muzzle dipping, the body leaning into the shot.
    (0.22, pose(**dict(AIM_POSE, hips=(0, -0.09, 0.02), lean=9, nod=2, armL=(68, -28, 50, 0),
                       armR=(78, -6, 8, 0))), "inout"),
    # Snap onto the target; the shot leaves as the kick starts.
    (SHOT_AT, pose(**dict(AIM_POSE, hips=(0, -0.08, 0.02), lean=8, armL=(75, -28, 46, 0),
                          armR=(88, -6, 4, 0))), "out"),
    # Recoil: muzzle up, arms and head thrown back, a half step back.
    (0.41, pose(**dict(AIM_POSE, hips=(0, -0.05, -0.06), lean=-9, twist=24, nod=-12, look=-18,
                       armL=(96, -22, 58, 0), armR=(114, -4, 28, 0))), "out"),
    (0.75, pose(**AIM_POSE, hips=(0, -0.062, 0)), "inout"),
])

CHARGED_SHOT_AT = 0.5
CHARGED_KEYS = [
    (0.0, pose(**AIM_POSE, hips=(0, -0.062, 0)), "inout"),
    # A heavier gun charging: pulled in to the chest, the body sinking and leaning into it.
    (0.3, pose(**dict(AIM_POSE, hips=(0, -0.11, -0.02), lean=11, nod=4, armL=(58, -30, 66, 0),
                      armR=(62, -8, 8, 0))), "inout"),
    (0.42, pose(**dict(AIM_POSE, hips=(0, -0.1, 0.0), lean=10, nod=2, armL=(70, -28, 52, 0),
                       armR=(82, -6, 12, 0))), "inout"),
    # Thrust onto the target; the bolt leaves as the big kick starts.
    (CHARGED_SHOT_AT, pose(**dict(AIM_POSE, hips=(0, -0.08, 0.04), lean=9, armL=(75, -28, 44, 0),
                                  armR=(88, -6, 2, 0))), "out"),
    (0.58, pose(**dict(AIM_POSE, hips=(0, -0.04, -0.09), lean=-13, twist=28, nod=-15, look=-20,
                       armL=(102, -20, 62, 0), armR=(122, -4, 34, 0), footR=(6, -0.2, 0))), "out"),
    (0.95, pose(**AIM_POSE, hips=(0, -0.062, 0)), "inout"),
]
SHOOT_CHARGED = keyed(CHARGED_KEYS)

# The sniper's long, steady aim: the charged shot at a slower pace.
SNIPED_SHOT_AT = 0.6
SHOOT_STEADY = keyed([(t * SNIPED_SHOT_AT / CHARGED_SHOT_AT, p, e) for t, p, e in CHARGED_KEYS])

# The bomb held low at the hip, the free hand out for balance.
BOMB_GUARD = dict(lean=6, twist=12, nod=-6, look=-12,
                  armL=(44, 20, 70, 0), armR=(26, 28, 84, 0),
                  footL=(7, 0.12, 0), footR=(7, -0.12, 0))
BOMB_STANCE = cyclic(0.8, lambda w: pose(**dict(
    BOMB_GUARD, hips=(0, -0.08 - 0.025 * math.cos(w), 0),
    armR=(26 + 6 * math.cos(w), 28, 84 + 8 * math.cos(w), 0))))
THROW_AT = 0.42
THROW = keyed([
    (0.0, pose(**BOMB_GUARD, hips=(0, -0.105, 0)), "inout"),
    # Wind-up: bomb behind the head, the free hand points at the target.
    (0.3, pose(**dict(BOMB_GUARD, hips=(0, -0.1, -0.06), lean=-16, twist=34, nod=-12, look=-26,
                      armL=(92, -8, 8, 0), armR=(172, 14, 104, 0), footR=(7, -0.2, 0))), "inout"),
    # Release: the arm whips over and forward, the bomb leaves above the shoulder.
    (THROW_AT, pose(**dict(BOMB_GUARD, hips=(0, -0.12, 0.07), lean=20, twist=-24, nod=-4, look=16,
                           armL=(22, 24, 72, 0), armR=(128, -6, 10, 0), footR=(7, -0.2, 0))), "in"),
    (0.56, pose(**dict(BOMB_GUARD, hips=(0, -0.13, 0.08), lean=28, twist=-32, nod=0, look=20,
                       armL=(14, 30, 76, 0), armR=(44, -20, 10, 0), footR=(7, -0.2, 0))), "out"),
    (0.9, pose(**BOMB_GUARD, hips=(0, -0.105, 0)), "inout"),
])

# Dizzy: the upper body circles, the head lolls the other way, arms dangle and swing.
STUNNED = cyclic(1.2, lambda w: pose(
    hips=(0.04 * math.sin(w), -0.08 + 0.02 * math.cos(2 * w), 0), hipsTurn=6 * math.sin(w),
    lean=12 + 7 * math.cos(w), side=15 * math.sin(w),
    nod=8 + 8 * math.cos(w + 0.7), tilt=-20 * math.sin(w + 0.7), look=14 * math.sin(2 * w),
    armL=(18 + 10 * math.cos(w + 1), 30 + 14 * math.sin(w + 1), 34, 0),
    armR=(18 - 10 * math.cos(w + 1), 30 - 14 * math.sin(w + 1), 34, 0),
    footL=(9, 0.05, 0.03 * max(0, math.sin(w))), footR=(9, -0.05, 0.03 * max(0, -math.sin(w)))))

WALK = cyclic(0.8, lambda w: pose(
    hips=(0, -0.045 + 0.025 * math.cos(2 * w), 0), hipsTurn=-6 * math.sin(w),
    lean=6, twist=8 * math.sin(w), nod=-2, look=-6 * math.sin(w),
    armL=(-26 * math.sin(w), 8, 22 + 12 * max(0, -math.sin(w)), 0),
    armR=(26 * math.sin(w), 8, 22 + 12 * max(0, math.sin(w)), 0),
    footL=(3, 0.24 * math.sin(w), 0.12 * max(0, math.cos(w)) ** 1.5),
    footR=(3, -0.24 * math.sin(w), 0.12 * max(0, -math.cos(w)) ** 1.5)))

# Turning on the spot: short shuffling steps, the shoulders leading.
TURN = cyclic(0.6, lambda w: pose(
    hips=(0, -0.06 + 0.02 * math.cos(2 * w), 0), hipsTurn=8 * math.sin(w),
    lean=6, twist=12 * math.sin(w), look=16 * math.sin(w),
    armL=(10 - 12 * math.sin(w), 14, 30, 0), armR=(10 + 12 * math.sin(w), 14, 30, 0),
    footL=(6, 0.04 * math.sin(w), 0.09 * max(0, math.sin(w))),
    footR=(6, -0.04 * math.sin(w), 0.09 * max(0, -math.sin(w)))))

CLIPS = {
    "Idle": IDLE, "FistStance": FIST_STANCE, "Punch": PUNCH,
    "BladeStance": BLADE_STANCE, "Swing": SWING,
    "Aim": AIM, "Shoot": SHOOT, "ShootCharged": SHOOT_CHARGED, "ShootSteady": SHOOT_STEADY,
    "BombStance": BOMB_STANCE, "Throw": THROW,
    "Stunned": STUNNED, "Walk": WALK, "Turn": TURN,
}


# One controller per loadout; they differ only in the fight stance and the attack.
LOADOUTS = {
    "HumanoidMelee": ("FistStance", "Punch"),
    "HumanoidMeleeWeapon": ("BladeStance", "Swing"),
    "HumanoidRanged": ("Aim", "Shoot"),
    "HumanoidPlasma": ("Aim", "ShootCharged"),
    "HumanoidSniper": ("Aim", "ShootSteady"),
    "HumanoidThrower": ("BombStance", "Throw"),
}


def controller(stance, attack):
    def state(name, clip, loop):
        return {"name": name, "clip": {"asset": "animation/humanoid/{}.json".format(clip)}, "loop": loop}

    def go(a, b, duration, *conditions, exit_time=None):
        t = {"from": a, "to": b, "conditions": [{"parameter": c, "mode": m} for c, m in conditions],
             "duration": duration}
        if exit_time is not None:
            t["hasExitTime"] = True
            t["exitTime"] = exit_time
        return t

    on, off = "If", "IfNot"
    transitions = [
        # A stun cuts in from anywhere, even mid-blow.
        go("", "Stunned", 0.08, ("IsStunned", on)),
        go("Stunned", "Fight", 0.25, ("IsStunned", off), ("Fight", on)),
        go("Stunned", "Idle", 0.3, ("IsStunned", off), ("Fight", off)),
        # The blow's timing counts from the trigger: a short fade, the clip starts at once.
        go("Fight", "Attack", 0.05, ("Attack", on)),
        go("Idle", "Attack", 0.05, ("Attack", on)),
        go("Walk", "Attack", 0.05, ("Attack", on)),
        go("Turn", "Attack", 0.05, ("Attack", on)),
        go("Attack", "Fight", 0.12, ("Fight", on), exit_time=1),
        go("Attack", "Idle", 0.2, ("Fight", off), exit_time=1),
        go("Idle", "Turn", 0.12, ("Rotate", on)),
        go("Fight", "Turn", 0.12, ("Rotate", on)),
        go("Walk", "Turn", 0.12, ("Rotate", on)),
        go("Idle", "Walk", 0.15, ("Move", on)),
        go("Fight", "Walk", 0.15, ("Move", on)),
        go("Turn", "Walk", 0.12, ("Rotate", off), ("Move", on)),
        go("Turn", "Fight", 0.15, ("Rotate", off), ("Fight", on)),
        go("Turn", "Idle", 0.15, ("Rotate", off)),
        go("Walk", "Fight", 0.15, ("Move", off), ("Fight", on)),
        go("Walk", "Idle", 0.2, ("Move", off)),
        go("Idle", "Fight", 0.15, ("Fight", on)),
        go("Fight", "Idle", 0.25, ("Fight", off)),
    ]
    return {"asset": "AnimatorController", "fields": {
        "parameters": [{"name": "Fight", "type": "Bool"}, {"name": "Attack", "type": "Trigger"},
                       {"name": "IsStunned", "type": "Bool"}, {"name": "Move", "type": "Bool"},
                       {"name": "Rotate", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            state("Idle", "Idle", True), state("Fight", stance, True), state("Attack", attack, False),
            state("Stunned", "Stunned", True), state("Walk", "Walk", True), state("Turn", "Turn", True)],
            "transitions": transitions}]}}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "animation", "humanoid")
    os.makedirs(out, exist_ok=True)
    for name, (at, length) in CLIPS.items():
        doc = clip(name, at, length)
        fields = doc["fields"]
        lines = [json.dumps(c, separators=(", ", ": ")) for c in fields["curves"]]
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write('{{\n  "asset": "AnimationClip",\n  "fields": {{\n    "name": "{}",\n    "length": {},\n'
                    '    "curves": [\n      {}\n    ]\n  }}\n}}\n'.format(
                        fields["name"], fields["length"], ",\n      ".join(lines)))
    for name, (stance, attack) in LOADOUTS.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write(format_json(controller(stance, attack)) + "\n")
    print("blow lands / shot leaves: punch {} s, swing {} s, shot {} s, charged shot {} s, sniper {} s, throw {} s".format(
        PUNCH_AT, SWING_AT, SHOT_AT, CHARGED_SHOT_AT, SNIPED_SHOT_AT, THROW_AT))


if __name__ == "__main__":
    main()
