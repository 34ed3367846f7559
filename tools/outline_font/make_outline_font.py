#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes a TrueType font from a Unifont .hex font of 16-pixel glyphs, each
ink pixel a square of one unit on a 16-unit em, so that at 16 pixels (and
whole multiples) a renderer draws exactly the glyphs' pixels.

usage: make_outline_font.py INPUT.hex OUTPUT.ttf FAMILY

The font is written with fontTools. Its timestamps are SOURCE_DATE_EPOCH
when that is set, else a fixed date, so that the same input always gives
the same bytes.
"""

import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 16
ASCENT = 14  # rows above the baseline, as in Unifont
DESCENT = 2
# 2000-01-01, in seconds since 1904-01-01 as TrueType counts.
FIXED_TIMESTAMP = 3029529600
SECONDS_1904_TO_1970 = 2082844800


def read_hex(path):
    """The glyphs of a .hex font: code point -> (width, rows)."""
    glyphs = {}
    with open(path, encoding="ascii") as hex_file:
        for number, line in enumerate(hex_file, 1):
            line = line.strip()
            if not line:
                continue
            code, _, digits = line.partition(":")
            if len(digits) not in (32, 64):
                sys.exit(f"{path}:{number}: a glyph is 32 or 64 hex digits")
            width = 8 if len(digits) == 32 else 16
            step = width // 4
            rows = [int(digits[i : i + step], 16) for i in range(0, len(digits), step)]
            glyphs[int(code, 16)] = (width, rows)
    return glyphs


def runs(bits, width):
    """The runs of ink in one row, as (first column, columns past the last)."""
    column = 0
    while column < width:
        if bits >> (width - 1 - column) & 1:
            start = column
            while column < width and bits >> (width - 1 - column) & 1:
                column += 1
            yield start, column
        else:
            column += 1


def left_edge(width, rows):
    """The first column with ink, 0 for a blank glyph."""
    edges = [left for bits in rows for left, _ in runs(bits, width)]
    return min(edges, default=0)


def rectangles(width, rows):
    """The ink as rectangles (left, top row, right, rows past the last): a run
    of one row joined with the same run of the rows below it."""
    open_runs = {}
    for row, bits in enumerate(rows):
        here = set(runs(bits, width))
        for run in list(open_runs):
            if run not in here:
                top = open_runs.pop(run)
                yield run[0], top, run[1], row
        for run in here:
            open_runs.setdefault(run, row)
    for run, top in open_runs.items():
        yield run[0], top, run[1], len(rows)


def outline(width, rows):
    """A glyph of one rectangle per block of ink, clockwise as TrueType fills."""
    pen = TTGlyphPen(None)
    for left, top_row, right, end_row in sorted(rectangles(width, rows)):
        top = ASCENT - top_row
        bottom = ASCENT - end_row
        pen.moveTo((left, bottom))
        pen.lineTo((left, top))
        pen.lineTo((right, top))
        pen.lineTo((right, bottom))
        pen.closePath()
    return pen.glyph()


def timestamp():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is not None and epoch.isdigit():
        return int(epoch) + SECONDS_1904_TO_1970
    return FIXED_TIMESTAMP


def build(glyphs, family):
    # One glyph for each distinct bitmap: code points that draw the same
    # pixels (a simplified and a traditional code point of one record) share it.
    name_of_bitmap = {}
    cmap = {}
    for code in sorted(glyphs):
        width, rows = glyphs[code]
        cmap[code] = name_of_bitmap.setdefault((width, tuple(rows)), f"uni{code:04X}")
    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder([".notdef"] + list(name_of_bitmap.values()))
    builder.setupCharacterMap(cmap)
    outlines = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (EM, 0)}
    for (width, rows), name in name_of_bitmap.items():
        outlines[name] = outline(width, rows)
        # The left side bearing is the outline's left edge, as renderers
        # place a glyph by it.
        metrics[name] = (width, left_edge(width, rows))
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable(
        {
            "familyName": family,
            "styleName": "Regular",
            "uniqueFontIdentifier": f"{family} Regular",
            "fullName": f"{family} Regular",
            "psName": family.replace(" ", "") + "-Regular",
            "version": "Version 1.0",
            "licenseDescription": "GNU GPL version 2 or later, with the GNU font embedding exception",
        }
    )
    builder.setupOS2(
        sTypoAscender=ASCENT,
        sTypoDescender=-DESCENT,
        sTypoLineGap=0,
        usWinAscent=ASCENT,
        usWinDescent=DESCENT,
        sxHeight=7,
        sCapHeight=10,
        achVendID="TSSV",
        # Installable embedding: the glyphs are free software.
        fsType=0,
    )
    builder.setupPost(isFixedPitch=0)
    builder.setupHead(unitsPerEm=EM, created=timestamp(), modified=timestamp())
    return builder.font


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make_outline_font.py INPUT.hex OUTPUT.ttf FAMILY")
    source, output, family = sys.argv[1:]
    font = build(read_hex(source), family)
    font.save(output, reorderTables=True)


if __name__ == "__main__":
    main()
