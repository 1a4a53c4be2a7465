#!/usr/bin/env python3
"""Packs the stroke glyphs of src/graphics/core/fonts/glyphs.txt into the graphics package's font tables.

Writes src/graphics/core/stroke_font_data.h and .cpp:
  font 0: the character map (224 entries), the national table (12 offsets per language) and the glyph
          byte code, two bytes per word;
  fonts 1-7: the descriptor (glyph-table base, national set, highest code, stroke base), the 16-bit
          advance-width and stroke-start tables, the national width and start tables and the stroke words.
Fonts 1-7 are derived from the one design: 1 upright, 2 slanted, 3 doubled strokes, 4 slanted and
doubled (Latin-1); 5 upright ASCII without national characters; 6 the symbol font (ASCII, Greek,
mathematical signs); 7 doubled ASCII.
Usage: scripts/make_stroke_fonts.py [repository root]
"""
import math
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
SOURCE = os.path.join(ROOT, "src/graphics/core/fonts/glyphs.txt")
OUT_H = os.path.join(ROOT, "src/graphics/core/stroke_font_data.h")
OUT_CPP = os.path.join(ROOT, "src/graphics/core/stroke_font_data.cpp")

NATIONAL_CODES = [35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126]
# replacements per language 1-11 at the twelve national positions (None keeps the ASCII character)
LANGUAGES = {
    1: {},
    2: {91: 198, 92: 216, 93: 197, 123: 230, 124: 248, 125: 229, 126: 175},
    3: {36: 164, 91: 196, 92: 214, 93: 197, 123: 228, 124: 246, 125: 229, 126: 175},
    4: {64: 167, 91: 196, 92: 214, 93: 220, 123: 228, 124: 246, 125: 252, 126: 223},
    5: {35: 163, 64: 224, 91: 176, 92: 231, 93: 167, 123: 233, 124: 249, 125: 232, 126: 168},
    6: {35: 163, 126: 175},
    7: {35: 163, 64: 167, 91: 176, 92: 231, 93: 233, 96: 249, 123: 224, 124: 242, 125: 232, 126: 236},
    8: {35: 163, 64: 167, 91: 161, 92: 209, 93: 191, 123: 176, 124: 241, 125: 231},
    9: {64: 167, 91: 195, 92: 199, 93: 213, 123: 227, 124: 231, 125: 245, 126: 176},
    10: {35: 167, 91: 198, 92: 216, 93: 197, 123: 230, 124: 248, 125: 229},
    11: {36: 164, 64: 201, 91: 196, 92: 214, 93: 197, 94: 220, 96: 233, 123: 228, 124: 246, 125: 229,
         126: 252},
}

GLYPH_BASE = [0, 1, 193, 385, 577, 769, 865, 1027]
NATIONAL_SET = [0, 1, 2, 3, 4, 0, 0, 0]
HIGHEST = [0, 255, 255, 255, 255, 127, 241, 127]
SLANTED = [False, False, True, False, True, False, False, False]
DOUBLED = [False, False, False, True, True, False, False, True]
SLOTS = 1124
GLYPH_POINTS_MAX = 200  # as the package's glyph buffer (stroke_fonts.h)
NATIONAL_ENTRIES = 132 * 4 + 12 * 11 + 12 + 1


class FontError(Exception):
    pass


def parse(path):
    """Units by reference: ('part', name), ('common', code), ('sym', code), ('prop', code)."""
    units = {}
    widths = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("# ") or line == "#":
                continue
            family = "common"
            for prefix in ("sym ", "prop "):
                if line.startswith(prefix):
                    family = prefix.strip()
                    line = line[len(prefix):]
            if line.startswith("@") and not line.startswith("@:"):
                key, _, rest = line.partition(":")
                ref = ("part", key[1:])
            elif re.match(r"#\d+:", line):
                key, _, rest = line.partition(":")
                ref = (family, int(key[1:]))
            else:
                if len(line) < 2 or line[1] != ":":
                    raise FontError(f"line {number}: no key")
                ref = (family, ord(line[0]))
                rest = line[2:]
            if ref[0] != "part" and not 32 <= ref[1] <= 255:
                raise FontError(f"line {number}: code {ref[1]} outside 32-255")
            if ref in units:
                raise FontError(f"line {number}: {ref} defined twice")
            ops = []
            pen = None
            for token in rest.split():
                if token.startswith("@"):
                    name = token[1:]
                    if name.startswith("#") and name[1:].isdigit():
                        code = int(name[1:])
                        ops.append(("call", ("sym" if family == "sym" else "common", code)))
                    elif len(name) == 1:
                        ops.append(("call", ("common", ord(name))))
                    else:
                        ops.append(("call", ("part", name)))
                    pen = None
                    continue
                if family == "prop" and re.fullmatch(r"w\d+", token):
                    widths[ref[1]] = int(token[1:])
                    continue
                m = re.fullmatch(r"([md]?)(-?\d+),(-?\d+)", token)
                if not m:
                    raise FontError(f"line {number}: bad token {token}")
                kind = m.group(1) or pen
                if kind is None:
                    raise FontError(f"line {number}: point {token} without a pen")
                pen = kind
                ops.append((kind, int(m.group(2)), int(m.group(3))))
            units[ref] = ops
    return units, widths


def resolve(units, ref):
    if ref[0] == "sym" and ref not in units:
        ref = ("common", ref[1])
    if ref not in units:
        raise FontError(f"call of undefined {ref}")
    return ref


def check(units):
    """A unit may begin with a draw only at the start of a glyph; own points after a call begin with a move."""
    for ref, ops in units.items():
        after_call = False
        for i, op in enumerate(ops):
            if op[0] == "call":
                target = resolve(units, op[1])
                first = next((o for o in units[target] if o[0] != "call"), None)
                if i > 0 and units[target] and units[target][0][0] == "d":
                    raise FontError(f"{ref} calls {target}, which begins with a draw, after other strokes")
                after_call = True
                continue
            if after_call and op[0] == "d":
                raise FontError(f"{ref}: a draw follows a call")
            after_call = False
            if ref[0] != "prop" and not (-2 <= op[1] <= 10 and -3 <= op[2] <= 10):
                raise FontError(f"{ref}: point {op[1:]} outside the grid")


# ---- font 0 -------------------------------------------------------------------------------------------

def nibble(v):
    if 0 <= v <= 10:
        return v
    if -5 <= v <= -1:
        return 10 - v
    raise FontError(f"font-0 value {v} outside -5..10")


class Font0:
    def __init__(self, units):
        self.units = units
        self.code = [0]  # offset 0: the empty glyph
        self.offsets = {}

    def encode(self, ref):
        ref = resolve(self.units, ref)
        if ref in self.offsets:
            return self.offsets[ref]
        ops = self.units[ref]
        for op in ops:
            if op[0] == "call":
                self.encode(op[1])
        start = len(self.code)
        prev = None
        for op in ops:
            if op[0] == "call":
                target = self.offsets[resolve(self.units, op[1])]
                if target >= 4096:
                    raise FontError("font-0 code longer than 4096 bytes")
                self.code += [128 + target // 256, target % 256]
                prev = None
                continue
            pen = 16 if op[0] == "d" else 0
            x, y = op[1], op[2]
            if prev is not None and y == prev[1] and x != prev[0]:
                self.code.append(32 + pen + nibble(x))
            elif prev is not None and x == prev[0] and y != prev[1]:
                self.code.append(64 + pen + nibble(y))
            else:
                self.code += [96 + pen + nibble(y), nibble(x)]
            prev = (x, y)
        self.code.append(0)
        self.offsets[ref] = start
        return start


def font0_tables(units):
    f = Font0(units)
    glyph = lambda code: f.encode(("common", code)) if ("common", code) in units else 0
    entries = [0] * 224
    for code in list(range(32, 128)) + list(range(160, 256)):
        entry = code if code < 128 else code - 32
        if code in NATIONAL_CODES:
            entries[entry] = -(NATIONAL_CODES.index(code) + 1)
        else:
            entries[entry] = glyph(code)
    national = [[0] * 12 for _ in range(12)]
    for t in range(1, 12):
        for k, code in enumerate(NATIONAL_CODES):
            national[t][k] = glyph(LANGUAGES[t].get(code, code))
    if len(f.code) % 2:
        f.code.append(0)
    words = [f.code[i] * 256 + f.code[i + 1] for i in range(0, len(f.code), 2)]
    return entries, national, words, len(f.code)


# ---- fonts 1-7 ----------------------------------------------------------------------------------------

def half_up(v):
    return int(math.floor(v + 0.5))


class Proportional:
    """One proportional font: its stroke words and the (unit, shift) parts already placed."""

    def __init__(self, units, widths, font):
        self.units = units
        self.widths = widths
        self.font = font
        self.words = [0]  # offset 0: the empty glyph
        self.offsets = {}

    def unit_ops(self, ref):
        """The unit's operations in proportional design units, before the glyph's shift."""
        prop = ("prop", ref[1]) if ref[0] == "common" else None
        if prop in self.units and any(op[0] != "call" for op in self.units[prop]):
            ops = [op if op[0] == "call" else (op[0], op[1], op[2]) for op in self.units[prop]]
        else:
            ops = [op if op[0] == "call" else (op[0], 4 * op[1], half_up(3.5 * op[2])) for op in self.units[ref]]
        if SLANTED[self.font]:
            ops = [op if op[0] == "call" else (op[0], op[1] + half_up(0.2 * op[2]), op[2]) for op in ops]
        if ops and ops[0][0] == "d":  # a glyph's first draw starts at its origin
            ops = [("m", 0, 0)] + ops
        return ops

    def own_polylines(self, ops):
        lines = []
        for op in ops:
            if op[0] == "m":
                lines.append([(op[1], op[2])])
            elif op[0] == "d":
                lines[-1].append((op[1], op[2]))
        return lines

    def points(self, ref):
        ref = resolve(self.units, ref)
        pts = []
        for op in self.unit_ops(ref):
            if op[0] == "call":
                pts += self.points(op[1])
            else:
                pts.append((op[1], op[2]))
        if DOUBLED[self.font]:
            pts += [(x + 1, y) for line in self.own_polylines(self.unit_ops(ref)) for (x, y) in line]
        return pts

    def word(self, kind, x, y):
        j, k = x + 10, y + 11
        if not (0 <= j <= 63 and 0 <= k <= 63):
            raise FontError(f"font {self.font}: design point ({x}, {y}) outside the 6-bit fields")
        return (3 if kind == "m" else 2) * 4096 + j * 64 + k

    def place(self, ref, dx):
        ref = resolve(self.units, ref)
        if (ref, dx) in self.offsets:
            return self.offsets[(ref, dx)]
        ops = self.unit_ops(ref)
        for op in ops:
            if op[0] == "call":
                self.place(op[1], dx)
        start = len(self.words)
        for op in ops:
            if op[0] == "call":
                target = self.offsets[(resolve(self.units, op[1]), dx)]
                self.words.append(4096 + target)
            else:
                self.words.append(self.word(op[0], op[1] + dx, op[2]))
        if DOUBLED[self.font]:
            for line in self.own_polylines(ops):
                for i, (x, y) in enumerate(line):
                    self.words.append(self.word("m" if i == 0 else "d", x + dx + 1, y))
        self.words.append(0)
        if len(self.words) > 4096:
            raise FontError(f"font {self.font}: more than 4096 stroke words")
        self.offsets[(ref, dx)] = start
        return start

    def glyph(self, ref):
        """Advance width and stroke start of a glyph."""
        pts = self.points(ref)
        if len(pts) > GLYPH_POINTS_MAX:
            raise FontError(f"font {self.font}: {ref} has more than {GLYPH_POINTS_MAX} points")
        if ref[0] == "common" and ref[1] in self.widths:
            width = self.widths[ref[1]]
            if not pts:
                return width, 0
            lo = min(x for x, _ in pts)
            return width, self.place(ref, 1 - lo)
        if not pts:
            return 8, 0
        lo = min(x for x, _ in pts)
        hi = max(x for x, _ in pts)
        advance, dx = hi - lo + 2, 1 - lo
        if advance < 8:
            dx += (8 - advance) // 2
            advance = 8
        return advance, self.place(ref, dx)


def proportional_tables(units, widths):
    advance = [0] * SLOTS
    start = [0] * SLOTS
    nat_w = [0] * NATIONAL_ENTRIES
    nat_s = [0] * NATIONAL_ENTRIES
    words = []
    bases = [0] * 8
    for font in range(1, 8):
        p = Proportional(units, widths, font)
        bases[font] = len(words)
        latin1 = font <= 4
        slots = 192 if latin1 else (162 if font == 6 else 96)
        for slot in range(1, slots + 1):
            if font == 6:
                code = slot + 31 if slot <= 144 else slot + 79
            else:
                code = slot + 31 if slot <= 96 else slot + 63
            index = slot + GLYPH_BASE[font]
            if code in NATIONAL_CODES and NATIONAL_SET[font] == font or (font == 5 and code in NATIONAL_CODES):
                advance[index] = start[index] = -(NATIONAL_CODES.index(code) + 1)
                continue
            if font == 6 and 128 <= code:
                ref = ("sym", code)
            else:
                ref = ("common", code)
            if ref not in units and ("common", code) not in units:
                advance[index], start[index] = 8, 0
                continue
            advance[index], start[index] = p.glyph(ref)
        if NATIONAL_SET[font] == font:
            for t in range(1, 12):
                for k, code in enumerate(NATIONAL_CODES):
                    e = 132 * font + 12 * t + k + 1
                    nat_w[e], nat_s[e] = p.glyph(("common", LANGUAGES[t].get(code, code)))
        words += p.words
    return bases, advance, start, nat_w, nat_s, words


def table(name, ctype, values, per_line=16):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return f"const std::array<{ctype}, {len(values)}> {name}{{{{\n" + "\n".join(lines) + "\n}};\n"


def main():
    units, widths = parse(SOURCE)
    check(units)
    entries, national, code_words, byte_count = font0_tables(units)
    bases, advance, start, nat_w, nat_s, words = proportional_tables(units, widths)
    header = f"""// Constant tables of the stroke fonts, packed from src/graphics/core/fonts/glyphs.txt by
// scripts/make_stroke_fonts.py: regenerate them with that script rather than editing them.
#pragma once

#include <array>
#include <cstdint>

namespace pelhor::stroke_font_data {{

// Font 0: glyph offset per entry (codes 32-127 at their own entry, 160-255 at code - 32); -k marks
// national position k.
extern const std::array<std::int16_t, 224> font0_map;
// Font 0: glyph offsets of the twelve national positions, per language 1-11 (row 0 unused).
extern const std::array<std::array<std::int16_t, 12>, 12> font0_national;
// Font 0 glyph code: two bytes per word in the low 16 bits, the first in bits 8-15.
inline constexpr int FONT0_BYTES = {byte_count};
extern const std::array<std::int32_t, {len(code_words)}> font0_code;

// Fonts 1-7: glyph-table base, national set, highest code and stroke base (index 0 unused).
struct FontDescriptor {{
    int glyph_base, national_set, highest_code, stroke_base;
}};
extern const std::array<FontDescriptor, 8> fonts;
// Advance width and stroke start per glyph slot (slot + glyph-table base); -k marks national position k.
extern const std::array<std::int16_t, {SLOTS}> advance_widths;
extern const std::array<std::int16_t, {SLOTS}> stroke_starts;
// National width and start, entry 132 s + 12 t + k for set s, language t and position k.
extern const std::array<std::int16_t, {NATIONAL_ENTRIES}> national_widths;
extern const std::array<std::int16_t, {NATIONAL_ENTRIES}> national_starts;
// Stroke words of fonts 1-7, each font from its stroke base.
extern const std::array<std::uint16_t, {len(words)}> stroke_words;

}}  // namespace pelhor::stroke_font_data
"""
    national_rows = ",\n".join("    std::array<std::int16_t, 12>{" + ", ".join(map(str, row)) + "}" for row in national)
    descriptors = ",\n".join(f"    FontDescriptor{{{GLYPH_BASE[f]}, {NATIONAL_SET[f]}, {HIGHEST[f]}, {bases[f]}}}"
                             for f in range(8))
    cpp = f"""// Generated by scripts/make_stroke_fonts.py from src/graphics/core/fonts/glyphs.txt.
#include "graphics/core/stroke_font_data.h"

namespace pelhor::stroke_font_data {{

{table("font0_map", "std::int16_t", entries)}
const std::array<std::array<std::int16_t, 12>, 12> font0_national{{{{
{national_rows}
}}}};

{table("font0_code", "std::int32_t", code_words, 12)}
const std::array<FontDescriptor, 8> fonts{{{{
{descriptors}
}}}};

{table("advance_widths", "std::int16_t", advance)}
{table("stroke_starts", "std::int16_t", start)}
{table("national_widths", "std::int16_t", nat_w)}
{table("national_starts", "std::int16_t", nat_s)}
{table("stroke_words", "std::uint16_t", words, 12)}
}}  // namespace pelhor::stroke_font_data
"""
    with open(OUT_H, "w", encoding="utf-8") as f:
        f.write(header)
    with open(OUT_CPP, "w", encoding="utf-8") as f:
        f.write(cpp)
    print(f"font 0: {byte_count} bytes; stroke words: {len(words)}; bases {bases[1:]}")


if __name__ == "__main__":
    try:
        main()
    except FontError as e:
        sys.exit(f"make_stroke_fonts: {e}")
