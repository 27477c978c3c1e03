"""Key templates of the catalogue's items, read by gen_catalogue_runs.py.

All items of a group share one template: the same keys in the same order with the same type code,
bounds and help entry; only the default (f3) differs between items. The defaults come from the
game's factory rules file; a key the file leaves unset takes the template's fallback below.

A key is (name, help id, type code, f1, f2, fallback). IMAGE in f1/f2 stands for the group's own
Image list; OWN_ID as a fallback stands for the item's own entry id (an item is its own picture
unless the file names another).
"""

IMAGE = "image"
OWN_ID = "own id"

# Land vehicles, ships and aircraft. Infantry and civilians have the same keys and three more.
UNIT_KEYS = [
    ("Prerequisite", 8100, "M", "14000", "14015", ""),
    ("Primary", 8101, "L", "2999", "3034", "2999"),  # 2999 is "None"
    ("Secondary", 8102, "L", "2999", "3034", "2999"),
    ("Strength", 8103, "I", "0", ".", ""),
    ("Armor", 8104, "L", "3100", "3105", ""),
    ("TechLevel", 8105, "I", "0", ".", ""),
    ("Sight", 8106, "I", "0", ".", ""),
    ("Speed", 8107, "I", "0", ".", ""),
    ("Owner", 8108, "L", "3110", "3112", ""),
    ("Cost", 8109, "I", "0", ".", ""),
    ("Points", 8110, "I", "0", ".", ""),
    ("ROT", 8111, "I", "0", ".", ""),
    ("Crewed", 8112, "B", "Y", "N", ""),
    ("NoMovingFire", 8113, "B", "Y", "N", ""),
    ("SelfHealing", 8114, "B", "Y", "N", ""),
    ("Tracked", 8115, "B", "Y", "N", ""),
    ("Ammo", 8116, "I", "-1", ".", "-1"),  # -1 is unlimited
    ("Passengers", 8117, "I", "0", ".", ""),
    ("Cloakable", 8118, "B", "Y", "N", ""),
    ("Sensors", 8119, "B", "Y", "N", ""),
    ("GuardRange", 8120, "I", "0", ".", ""),
    ("Explodes", 8121, "B", "Y", "N", ""),
    ("DoubleOwned", 8122, "B", "Y", "N", ""),
    ("Image", 8123, "L", IMAGE, IMAGE, OWN_ID),
    ("Fraidycat", 8124, "B", "Y", "N", ""),
    ("Reload", 8125, "R", "0", ".", "0"),
    ("Invisible", 8126, "B", "Y", "N", "N"),
]

# Keys every unit and building reads that the game's own file mostly leaves unset: whether it can
# be repaired and whether vehicles run it over.
REPAIRABLE_KEY = ("Repairable", 8138, "B", "Y", "N", "")
CRUSHABLE_KEY = ("Crushable", 8142, "B", "Y", "N", "")

INFANTRY_KEYS = [
    key if key[0] != "Fraidycat" else ("Fraidycat", 8124, "B", "Y", "N", "N") for key in UNIT_KEYS
] + [
    ("C4", 8127, "B", "Y", "N", "N"),
    ("Infiltrate", 8128, "B", "Y", "N", ""),
    ("IsCanine", 8129, "B", "Y", "N", "N"),
    REPAIRABLE_KEY,
    CRUSHABLE_KEY,
]
UNIT_KEYS = UNIT_KEYS + [REPAIRABLE_KEY, CRUSHABLE_KEY]

BUILDING_KEYS = [key for key in UNIT_KEYS[:7]] + [
    ("Owner", 8108, "L", "3110", "3112", ""),
    ("Cost", 8109, "I", "0", ".", ""),
    ("Points", 8110, "I", "0", ".", ""),
    ("ROT", 8111, "I", "0", ".", ""),
    ("Crewed", 8112, "B", "Y", "N", ""),
    ("NoMovingFire", 8113, "B", "Y", "N", ""),
    ("SelfHealing", 8114, "B", "Y", "N", ""),
    ("Invisible", 8126, "B", "Y", "N", ""),
    ("Ammo", 8116, "I", "-1", ".", "-1"),
    ("Cloakable", 8118, "B", "Y", "N", ""),
    ("Sensors", 8119, "B", "Y", "N", ""),
    ("GuardRange", 8120, "I", "0", ".", ""),
    ("Explodes", 8121, "B", "Y", "N", ""),
    ("DoubleOwned", 8122, "B", "Y", "N", ""),
    ("BaseNormal", 8132, "B", "Y", "N", ""),
    ("Adjacent", 8133, "I", "1", ".", "1"),
    ("Bib", 8134, "B", "Y", "N", ""),
    ("Capturable", 8135, "T", "T", "F", "F"),
    ("Power", 8136, "I", ".", ".", ""),  # output positive, drain negative
    ("Powered", 8137, "B", "Y", "N", "N"),
    ("Repairable", 8138, "B", "Y", "N", "Y"),
    ("Storage", 8139, "I", "0", ".", "0"),
    ("Unsellable", 8140, "B", "Y", "N", "N"),
    ("WaterBound", 8141, "B", "Y", "N", "N"),
    ("Image", 8123, "L", IMAGE, IMAGE, OWN_ID),
    CRUSHABLE_KEY,
    ("Speed", 8107, "I", "0", ".", ""),
    ("Passengers", 8117, "I", "0", ".", ""),
]

WEAPON_KEYS = [
    ("Anim", 8301, "L", "3600", "3603", "3600"),  # 3600 is "None"
    ("Burst", 8302, "I", "0", ".", "1"),
    ("Camera", 8303, "B", "Y", "N", "N"),
    ("Charges", 8304, "B", "Y", "N", "N"),
    ("Damage", 8305, "I", "0", ".", ""),
    ("Projectile", 8306, "L", "3201", "3217", ""),
    ("ROF", 8307, "I", "0", ".", ""),
    ("Range", 8308, "R", "0", ".", ""),
    ("Report", 8309, "L", "3500", "3518", ""),
    ("Speed", 8310, "I", "0", "100", ""),
    ("Warhead", 8311, "L", "4300", "4307", ""),
    ("Supress", 8312, "B", "Y", "N", "N"),
    ("TurboBoost", 8313, "B", "Y", "N", "N"),
]

PROJECTILE_KEYS = [
    ("Frames", 8408, "I", "0", ".", "0"),
    ("Gigundo", 8409, "B", "Y", "N", "N"),
    ("High", 8410, "B", "Y", "N", "N"),
    ("Image", 8411, "L", "3900", "3912", ""),
    ("Inaccurate", 8412, "B", "Y", "N", "N"),
    ("Inviso", 8413, "B", "Y", "N", "N"),
    ("Parachuted", 8414, "B", "Y", "N", "N"),
    ("Proximity", 8415, "B", "Y", "N", "N"),
    ("ROT", 8416, "I", "0", ".", "0"),
    ("Ranged", 8417, "B", "Y", "N", "N"),
    ("Rotates", 8418, "B", "Y", "N", "N"),
    ("Shadow", 8419, "B", "Y", "N", "Y"),  # the game draws a shadow unless told not to
    ("Translucent", 8420, "B", "Y", "N", "N"),
    ("UnderWater", 8421, "B", "Y", "N", "N"),
    ("Arm", 8423, "I", "0", ".", ""),
    ("Arcing", 8424, "B", "Y", "N", "N"),
    ("Animates", 8425, "B", "Y", "N", "N"),
    ("AA", 8426, "B", "Y", "N", "N"),
    ("AG", 8427, "B", "Y", "N", "Y"),
    ("ASW", 8428, "B", "Y", "N", "N"),
    ("Degenerates", 8429, "B", "Y", "N", "N"),
    ("Dropping", 8430, "B", "Y", "N", "N"),
]
RANGE_LIMIT_KEY = ("RangeLimit", 8422, "I", "0", ".", "")

WARHEAD_KEYS = [
    ("Spread", 8500, "I", "0", ".", ""),
    ("Wall", 8501, "B", "Y", "N", "N"),
    ("Wood", 8502, "B", "Y", "N", "N"),
    ("Ore", 8503, "B", "Y", "N", "N"),
    ("Verses", 8504, "V", ".", ".", ""),
    ("Explosion", 8505, "L", "3800", "3806", ""),
    ("InfDeath", 8506, "L", "3850", "3855", ""),
]

LAND_KEYS = [
    ("Float", 3860, "P", "0", "100", ""),
    ("Foot", 3861, "P", "0", "100", ""),
    ("Track", 3862, "P", "0", "100", ""),
    ("Wheel", 3863, "P", "0", "100", ""),
    ("Buildable", 3864, "B", "Y", "N", ""),
]

MISSION_KEYS = [
    ("NoThreat", 3870, "B", "Y", "N", "N"),
    ("Zombie", 3871, "B", "Y", "N", "N"),
    ("Recruitable", 3872, "B", "Y", "N", ""),
    ("Paralyzed", 3873, "B", "Y", "N", "N"),
    ("Retaliate", 3874, "B", "Y", "N", ""),
    ("Scatter", 3875, "B", "Y", "N", ""),
    ("Rate", 3876, "R", "0", ".", ""),
    ("AARate", 3877, "R", "0", ".", "1.0"),
]

# The item groups: name, first and last item entry id, keys, Image list (first, last) or None, and
# whether the first member's help reference carries the item's name as a note.
GROUPS = [
    ("Infantry", 2100, 2110, INFANTRY_KEYS, (2100, 2114), True),
    ("Civilians", 2111, 2123, INFANTRY_KEYS, (2100, 2114), True),
    ("Land Vehicles", 2201, 2214, UNIT_KEYS, (2201, 2214), True),
    ("Sea Vehicles", 2215, 2219, UNIT_KEYS, (2215, 2219), True),
    ("Aircraft", 2400, 2406, UNIT_KEYS, (2400, 2406), True),
    ("Buildings", 2301, 2345, BUILDING_KEYS, (2301, 2340), True),
    ("Civilian buildings", 2901, 2937, BUILDING_KEYS, (2901, 2937), True),
    ("Weapons", 4101, 4135, WEAPON_KEYS, None, False),
    ("Projectiles", 4000, 4017, PROJECTILE_KEYS, None, False),
    ("Warheads", 3300, 3307, WARHEAD_KEYS, None, False),
    ("Land types", 3400, 3408, LAND_KEYS, None, False),
    ("Missions", 3700, 3722, MISSION_KEYS, None, False),
]

# Departures of single items from their group's template, keyed by INI section.
#   bounds: key -> (f1, f2)      order: the keys' order      extra: keys added at the end
#   drop: keys left out         note: the name noted after the first member's help id
#   civilians and the field marshal cannot be built, so their TechLevel goes down to -1.
CIVILIAN_TECH = {"bounds": {"TechLevel": ("-1", ".")}}
ITEM_CHANGES = {
    "GNRL": CIVILIAN_TECH,
    "Heal": {
        "bounds": {"Damage": (".", ".")},  # heals with negative damage
        "order": ["Anim", "Burst", "Camera", "Charges", "Damage", "Projectile", "ROF", "Range",
                  "Report", "Speed", "Supress", "TurboBoost", "Warhead"],
    },
    "Bomblet": {"extra": [RANGE_LIMIT_KEY]},
    "Parachute": {"extra": [RANGE_LIMIT_KEY]},
    "Stop": {"drop": ["Rate", "AARate"]},
    "Construction": {"drop": ["Rate", "AARate"]},
    "Selling": {"drop": ["Rate", "AARate"]},
    "Return": {"drop": ["Rate", "AARate"]},
    "Ambush": {"drop": ["Rate", "AARate"]},
    "V2RL": {"note": "SCUD"},
    "E6": {"note": "ENG"},
}
CIVILIAN_GROUPS = ("Civilians",)

# Defaults the catalogue fixes against the factory file: the Colt 45 carries the HE warhead (the
# file says HollowPoint), and the Sleep mission's Rate is written "1.0" (the file says "1").
PINNED = {
    ("Colt45", "Warhead"): "4301",
    ("Sleep", "Rate"): "1.0",
}

# --- The Aftermath expansion ------------------------------------------------------------------
# The expansion's file (AFTRMATH.INI) adds units, weapons and a warhead, and a section of its own.
# Their item entries live in id blocks of their own, apart from the base groups' ranges, so the
# base tree and its pick lists stay as they are; the tree shows an expansion item only when a file
# it reads sets one of the item's keys. Their defaults come from the expansion's file.

# Keys only the expansion's units use.
INACCURATE_KEY = ("Inaccurate", 8143, "B", "Y", "N", "")

# The choice lists of the expansion's items run on past the base lists' last id: the weapons with
# the expansion's (to 3041), the prerequisites with the Tesla coil and the missile silo (to 14017),
# the warheads with Mechanical (4308). Their firing sounds are a list of their own (3520 on),
# since the base list is followed by no free id.
EXPANSION_BOUNDS = {
    "Prerequisite": ("14000", "14017"),
    "Primary": ("2999", "3041"),
    "Secondary": ("2999", "3041"),
    "Warhead": ("4300", "4308"),
    "Report": ("3520", "3539"),
    "TechLevel": ("-1", "."),  # the expansion's file leaves several units unbuildable
}

# Name, first and last item entry id, keys, Image list, note: as GROUPS.
EXPANSION_GROUPS = [
    ("Land Vehicles", 2500, 2504, UNIT_KEYS, (2500, 2504), True),
    ("Sea Vehicles", 2505, 2506, UNIT_KEYS, (2505, 2506), True),
    ("Infantry", 2507, 2508, INFANTRY_KEYS, (2507, 2508), True),
    ("Weapons", 4136, 4142, WEAPON_KEYS, None, False),
    ("Warheads", 3308, 3308, WARHEAD_KEYS, None, False),
]

EXPANSION_ITEM_CHANGES = {
    "MSUB": {"extra": [INACCURATE_KEY]},
    "GoodWrench": {"bounds": {"Damage": (".", ".")}},  # repairs with negative damage
}

# The expansion's own section: its name, the first descriptor id, and its keys as
# (key, type code, f1, f2, fallback, help text). Key list 316 names these descriptors in order.
AFTERMATH_SECTION = ("Aftermath", 42990, [
    ("MTankDistance", "I", "0", ".", "",
     "Reach of the M.A.D. tank's shock wave, in cells"),
    ("QuakeUnitDamage", "P", "0", "100", "",
     "Damage the shock wave deals to vehicles, as a share of their strength"),
    ("QuakeBuildingDamage", "P", "0", "100", "",
     "Damage the shock wave deals to buildings, as a share of their strength"),
    ("QuakeInfantryDamage", "I", "0", ".", "",
     "Damage the shock wave deals to infantry (the game reads a whole number here)"),
    ("QuakeDelay", "I", "0", ".", "",
     "Time the M.A.D. tank winds up before the shock wave goes off"),
    ("CarrierLaunchDelay", "I", "0", ".", "",
     "Time between two aircraft leaving the carrier"),
    ("ChronoTankDuration", "R", "0", ".", "",
     "Charge time of the chrono tank's jump, in minutes"),
    ("NewUnitsEnabled", "I", "0", "1", "0",
     "1 lets the expansion's new units be built; the game reads 0 whenever the section is "
     "present without this key"),
    ("EngineerDamage", "P", "0", "100", "33",
     "Damage an engineer does to an enemy building it enters, as a share of its strength"),
    ("EngineerCaptureLevel", "P", "0", "100", "25",
     "Strength a building must be down to before an engineer can capture it"),
])
