#!/usr/bin/python3
# Builds the music font of the voice-range chart: the staff glyphs of Noto Music (SIL Open Font
# License 1.1, fonts-noto-core) copied to the private-use code points the chart draws with, under
# the family name "Fughetta". Every other glyph is dropped. Usage: make-music-font.py SOURCE OUT
import sys

import fontforge

# private-use code point -> (source code point, advance width or None to keep the source's)
GLYPHS = {
    0xF0DF: (0x1D158, None),  # note head (black)
    0xF023: (0x266F, None),   # sharp
    0xF062: (0x266D, None),   # flat
    0xF026: (0x1D11E, None),  # treble clef
    0xF03F: (0x1D122, None),  # bass clef
    0xF0C3: (0x1D136, None),  # octave up (ottava alta)
    0xF0D7: (0x1D137, None),  # octave down (ottava bassa)
    0xF02E: (0x1D16D, 260),   # dot (the source is a zero-width combining dot)
}

STAFF_SPACE = 250
BASELINE_SHIFT = {
    0xF0DF: lambda bounds: -(bounds[1] + bounds[3]) / 2,  # note head centred on the baseline
    0xF026: lambda bounds: -1 * STAFF_SPACE,  # treble clef: G line, one space above the bottom
    0xF03F: lambda bounds: -3 * STAFF_SPACE,  # bass clef: F line, three spaces above the bottom
}


def main(source, out):
    font = fontforge.open(source)
    for target, (src, width) in GLYPHS.items():
        font.selection.select(("unicode",), src)
        font.copy()
        font.selection.select(("unicode",), target)
        font.paste()
        glyph = font[target]
        glyph.glyphname = "uni%04X" % target
        # The chart puts a note's baseline on its staff step and a clef's on its own line (G4 for
        # the treble clef, F3 for the bass clef). The source's glyphs stand on the bottom staff
        # line (staff space 250 units), so they are moved down onto those lines.
        if target in BASELINE_SHIFT:
            glyph.transform((1, 0, 0, 1, 0, BASELINE_SHIFT[target](glyph.boundingBox())))
        if width is not None:
            bounds = glyph.boundingBox()
            shift = (width - (bounds[2] - bounds[0])) / 2 - bounds[0]
            glyph.transform((1, 0, 0, 1, shift, 0))
            glyph.width = width
    keep = list(GLYPHS.keys()) + [0x20]
    font.selection.none()
    for code in keep:
        font.selection.select(("unicode", "more"), code)
    font.selection.invert()
    font.clear()
    font.familyname = "Fughetta"
    font.fontname = "Fughetta"
    font.fullname = "Fughetta"
    font.appendSFNTName("English (US)", "Family", "Fughetta")
    font.appendSFNTName("English (US)", "Preferred Family", "Fughetta")
    font.appendSFNTName("English (US)", "Fullname", "Fughetta")
    font.appendSFNTName("English (US)", "PostScriptName", "Fughetta")
    font.appendSFNTName("English (US)", "Descriptor",
                        "Staff glyphs of Noto Music at private-use code points; SIL Open Font License 1.1")
    font.generate(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
