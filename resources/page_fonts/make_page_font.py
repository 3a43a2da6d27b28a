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
"""
import sys

from fontTools.ttLib import TTFont

HINTING_TABLES = ("fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX")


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
