#!/usr/bin/python3
"""The report's page faces against the Liberation faces they are made from: every
character map takes the same characters to the same glyphs, the outlines and advances
are the same, no glyph carries hinting instructions, and the face has a control value
program, so that FreeType does not run its auto-hinter over the outlines that the PDF
writer embeds.

    page_fonts_test.py PAGE_FONT_DIR LIBERATION_DIR
"""
import os
import struct
import sys

from fontTools.ttLib import TTFont


def unicode_maps(font):
    """(platform, encoding, format, {code: glyph name}) of every Unicode map."""
    order = font.getGlyphOrder()
    maps = []
    raw = font.reader["cmap"]
    _, count = struct.unpack(">HH", raw[:4])
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", raw[4 + 8 * i:12 + 8 * i])
        if platform not in (0, 3) or (platform, encoding) == (3, 0):
            continue
        fmt = struct.unpack(">H", raw[offset:offset + 2])[0]
        if fmt == 10:
            first, n = struct.unpack(">II", raw[offset + 12:offset + 20])
            glyphs = struct.unpack(f">{n}H", raw[offset + 20:offset + 20 + 2 * n])
            mapping = {first + k: order[g] for k, g in enumerate(glyphs) if g}
        else:
            mapping = font["cmap"].getcmap(platform, encoding).cmap
        maps.append((platform, encoding, fmt, mapping))
    return maps


def main():
    page_dir, source_dir = sys.argv[1], sys.argv[2]
    faults = []
    for family in ("Serif", "Sans"):
        for style in ("Regular", "Bold", "Italic", "BoldItalic"):
            name = f"{family} {style}"
            page = TTFont(os.path.join(page_dir, f"StavrexPage{family}-{style}.ttf"))
            source = TTFont(os.path.join(source_dir, f"Liberation{family}-{style}.ttf"))
            expected = source.getBestCmap()
            maps = unicode_maps(page)
            if not any(fmt == 10 for _, _, fmt, _ in maps):
                faults.append(f"{name}: no trimmed array map")
            for platform, encoding, fmt, mapping in maps:
                if mapping != expected:
                    wrong = sorted(set(mapping.items()) ^ set(expected.items()))[:3]
                    faults.append(f"{name}: map ({platform},{encoding}) format {fmt} differs: {wrong}")
            if page.getGlyphOrder() != source.getGlyphOrder():
                faults.append(f"{name}: the glyphs differ")
                continue
            if page["hmtx"].metrics != source["hmtx"].metrics:
                faults.append(f"{name}: the advances differ")
            glyf, source_glyf = page["glyf"], source["glyf"]
            for g in page.getGlyphOrder():
                a, b = glyf[g], source_glyf[g]
                if a.isComposite() != b.isComposite() or (
                        not a.isComposite() and a.numberOfContours > 0 and
                        (list(a.coordinates) != list(b.coordinates) or a.endPtsOfContours != b.endPtsOfContours)):
                    faults.append(f"{name}: the outline of {g} differs")
                    break
                if hasattr(a, "program") and a.program.getBytecode():
                    faults.append(f"{name}: {g} carries hinting instructions")
                    break
            if "prep" not in page or not page["prep"].program.getBytecode():
                faults.append(f"{name}: no control value program (FreeType would auto-hint the face)")
            if "fpgm" in page:
                faults.append(f"{name}: the font program is still there")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
