"""The one palette of all Tacticon artwork, and the line weights."""

INK = "#24282c"  # every outline
WHITE = "#f7f6f2"
PAPER = "#ebe7da"

OLIVE = "#6e7a48"
OLIVE_DARK = "#515a33"
OLIVE_LIGHT = "#96a26a"
TRACK = "#3a3d37"
WHEEL = "#8c8f86"

STEEL = "#9ba4ab"
STEEL_DARK = "#6b747c"
STEEL_LIGHT = "#c9d0d5"

CONCRETE = "#b4b1a5"
CONCRETE_DARK = "#8b887d"
CONCRETE_LIGHT = "#d4d1c6"
ROOF = "#6a7077"
WINDOW = "#34414d"

RED = "#b3362b"
RED_DARK = "#7c2219"
BLUE = "#3a679e"
BLUE_LIGHT = "#86aad3"
BLUE_DARK = "#284a73"
YELLOW = "#e2b544"
YELLOW_DARK = "#9b791d"
ORANGE = "#e07a2e"
GREEN = "#5f8a3d"
GREEN_DARK = "#3f6428"
BROWN = "#7b5a3a"
BROWN_LIGHT = "#a7845d"
SKIN = "#d8a97c"

SKY_TOP = "#e8ebe4"
SKY_BOTTOM = "#d3d9d0"
GROUND = "#b6aa86"
GROUND_DARK = "#8e8364"
WATER = "#5e809e"
WATER_LIGHT = "#8aa9c1"

# Line weights in design units: tree images are 16 units wide, item pictures 96.
TREE_LINE = 1.0
ITEM_LINE = 1.3
