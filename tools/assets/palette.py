# The program's 226-colour paint palette, read from the program's own table in
# page/palette.cpp so the pictures can never drift from it: index 0 is the outline
# black, 1 to 224 the eight groups of 28 shades the child picks from, 225 the light
# grey of unpainted areas.
import os
import re

_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "page", "palette.cpp")


def _read_table():
    text = open(_SOURCE, encoding="utf-8").read()
    body = text[text.index("paletteColours[226] = {"):]
    body = body[:body.index("};")]
    values = [int(v, 16) for v in re.findall(r"Hex\(0x([0-9A-Fa-f]{6})\)", body)]
    if len(values) != 226:
        raise ValueError("page/palette.cpp: expected 226 palette colours, found %d" % len(values))
    return values


_TABLE = _read_table()


def colour(index):
    """RGB tuple of a palette index 0 to 225."""
    value = _TABLE[index]
    return (value >> 16, (value >> 8) & 255, value & 255)
