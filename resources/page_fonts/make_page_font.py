#!/usr/bin/python3
"""Writes a copy of a Liberation face for the report's pages: the same outlines,
advances and character map, without the TrueType hinting programs, under the
family "Stavrex Page ..." (the SIL Open Font License reserves the name
"Liberation" for the unmodified fonts; its copyright and licence entries are kept).

    make_page_font.py SOURCE.ttf TARGET.ttf

The PDF writer loads every glyph it embeds through FreeType at the em size with
hinting on, so the hinting programs of a face ran for each glyph of every report
(about a fifth of a PDF export); page outlines are drawn at print resolution,
where hinting changes nothing that can be seen.

The character map that the toolkit reads (the last Unicode one) is written as one
trimmed array (format 10, one glyph number for every character from the first to the
last), so that it finds a character's glyph by one subtraction instead of a search of
some 130 ranges: the PDF writer asks for the glyph of each of the 65,536 characters of
the Basic Multilingual Plane once for every face it embeds (to write the text's
character table), which was the greater part of writing a report. The ranged map stays
for the other readers, also under the encoding of the full Unicode repertoire, which
FreeType hands to fontconfig when a face is registered (fontconfig walks the characters
from one to the next, which the ranges give without stepping over the gaps). Every map
takes the same characters to the same glyphs.
"""
import struct
import sys

from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

HINTING_TABLES = ("fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX")


def trimmed_array_map(font):
    """The font's Unicode character map as a format 10 subtable of platform 3,
    encoding 1: a glyph number for each character from the first mapped one to the
    last, 0 (.notdef) for those between that it lacks."""
    best = font.getBestCmap()
    first, last = min(best), max(best)
    glyphs = [font.getGlyphID(best[c]) if c in best else 0 for c in range(first, last + 1)]
    data = struct.pack(">HHIIII", 10, 0, 20 + 2 * len(glyphs), 0, first, len(glyphs))
    data += struct.pack(f">{len(glyphs)}H", *glyphs)
    table = CmapSubtable.newSubtable(10)
    table.platformID, table.platEncID, table.language = 3, 1, 0
    table.data = data
    table.cmap = {}  # the subtable is written from its bytes
    return table


def ranged_map_of_full_repertoire(font):
    """The font's ranged Unicode map (format 4) under platform 0, encoding 4."""
    ranged = font["cmap"].getcmap(3, 1)
    table = CmapSubtable.newSubtable(4)
    table.platformID, table.platEncID, table.language = 0, 4, 0
    table.cmap = dict(ranged.cmap)
    return table


def main():
    source, target = sys.argv[1], sys.argv[2]
    font = TTFont(source)
    for table in HINTING_TABLES:
        if table in font:
            del font[table]
    glyphs = font["glyf"]
    for name in glyphs.keys():
        glyphs[name].removeHinting()
    maxp = font["maxp"]
    for field in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs", "maxStackElements",
                  "maxSizeOfInstructions"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    # A control value program of one instruction that does nothing, so that the face
    # counts as hinted: FreeType runs its auto-hinter on a TrueType face with no
    # hinting programs at all whenever a glyph is loaded with hinting on, as the PDF
    # writer loads every glyph it embeds, and that analysis of the face and its
    # outlines cost more than the hinting programs did.
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromAssembly(["PUSHB[ ]", "0", "POP[ ]"])
    font["prep"] = prep
    maxp.maxStackElements = 1
    cmap = font["cmap"]
    trimmed, ranged = trimmed_array_map(font), ranged_map_of_full_repertoire(font)
    cmap.tables = [t for t in cmap.tables if (t.platformID, t.platEncID) not in ((0, 4), (3, 1), (3, 10))]
    cmap.tables += [ranged, trimmed]
    # Family, unique, full and PostScript names and the typographic family.
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6, 16):
            text = record.toUnicode().replace("Liberation", "Stavrex Page")
            if record.nameID == 6:
                text = text.replace(" ", "")
            record.string = text
    font.save(target)


if __name__ == "__main__":
    main()
