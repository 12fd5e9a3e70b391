#!/usr/bin/env python3
"""Assembles res/DefaultSettings.hv, the built-in default settings, from its fragments.

Each file res/defaults-fragments/<Element>.xml holds one child of the root element "Harvelin",
indented by two blanks, as the record's writeXML produces it. The children are written in the
order the settings profile lists them; an element without a fragment is left out, except the
schema tables, which get an empty table element with their "current" attribute so that every
table is read from the defaults (and creates its "Standard" fallback entry) until its fragment
exists.

A fragment that is a whole document (it starts with an XML declaration, as ColorTable.xml does)
loses its declaration and is indented by two blanks. ColorTable.xml holds a "FontAndColorTable"
with only the schemes' colours; it stands in for FontAndColorTable.xml until that file exists.

Usage: scripts/make-default-settings.py [--check]
  --check  writes nothing; exits with 1 when res/DefaultSettings.hv is not what it would write.

Standard library only. The text is UTF-8 with "\n" line ends and no line break after the root's
end tag, like every settings file the program writes.
"""

import os
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAGMENTS = os.path.join(ROOT, "res", "defaults-fragments")
OUTPUT = os.path.join(ROOT, "res", "DefaultSettings.hv")

# The root of the shipped defaults carries the release and build of the format they were made in.
ROOT_START = '<Harvelin releaseVersion="2" build="0.8.21.1748">'
ROOT_END = "</Harvelin>"
DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>'

# The root's children, in this order.
ELEMENTS = [
    "AmbitusDataTable",
    "AnalysisViewDataTable",
    "AnalysisViewData",
    "AnalyzerData",
    "AnalyzerDataTable",
    "AnalyzerDisplayType",
    "ColorGradientTable",
    "DeviceOptions",
    "DisplayData",
    "FontAndColorTable",
    "Freq",
    "HotkeySchemaTable",
    "ImageExport",
    "IPAChartTable",
    "LinLog",
    "Options",
    "SliderData",
    "SettingsSchemaTable",
    "ToolbarSchemaTable",
    "ToneGeneratorOptionsTable",
]

# The eight schema tables and the entry each names current in the built-in defaults.
SCHEMA_TABLES = {
    "AmbitusDataTable": "Standard",
    "AnalyzerDataTable": "Singing - Narrowband",
    "ColorGradientTable": "Lumarel Video",
    "FontAndColorTable": "Standard",
    "HotkeySchemaTable": "Standard",
    "SettingsSchemaTable": "",
    "ToolbarSchemaTable": "OneLine",
    "ToneGeneratorOptionsTable": "",
}

# Fragment files that stand in for an element until its own file exists.
STAND_INS = {"FontAndColorTable": "ColorTable.xml"}


def normalise(text):
    """The fragment as it stands in the defaults: no byte-order mark, "\n" line ends, no trailing
    line break; a whole document loses its declaration and is indented by two blanks."""
    if text.startswith("\ufeff"):
        text = text[1:]
    text = text.replace("\r\n", "\n").strip("\n")
    if text.startswith("<?xml"):
        text = text[text.index("?>") + 2:].strip("\n")
        text = "\n".join(("  " + line) if line else line for line in text.split("\n"))
    return text


def fragment_file(element):
    """The fragment file used for `element`, or None."""
    own = os.path.join(FRAGMENTS, element + ".xml")
    if os.path.isfile(own):
        return own
    stand_in = STAND_INS.get(element)
    if stand_in and os.path.isfile(os.path.join(FRAGMENTS, stand_in)):
        return os.path.join(FRAGMENTS, stand_in)
    return None


def check_fragment(path, element, text):
    try:
        tree = ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        sys.exit("%s: not well-formed: %s" % (path, error))
    if tree.tag != element:
        sys.exit("%s: holds <%s>, expected <%s>" % (path, tree.tag, element))


def skeleton(element):
    current = SCHEMA_TABLES[element]
    escaped = (current.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
               .replace('"', "&quot;").replace("'", "&apos;"))
    return '  <%s current="%s"/>' % (element, escaped)


def assemble():
    known = set(os.path.basename(p) for p in filter(None, (fragment_file(e) for e in ELEMENTS)))
    for name in sorted(os.listdir(FRAGMENTS)):
        if name.endswith(".xml") and name not in known and name not in STAND_INS.values():
            sys.exit("%s: no root child of the defaults is named so; add it to ELEMENTS" % name)

    parts = [DECLARATION, ROOT_START]
    for element in ELEMENTS:
        path = fragment_file(element)
        if path:
            with open(path, encoding="utf-8") as file:
                text = normalise(file.read())
            check_fragment(path, element, text)
            parts.append(text)
        elif element in SCHEMA_TABLES:
            parts.append(skeleton(element))
    parts.append(ROOT_END)
    result = "\n".join(parts)
    ElementTree.fromstring(result.split("\n", 1)[1])  # the whole file must be well-formed
    return result


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit("usage: scripts/make-default-settings.py [--check]")
    text = assemble()
    if check:
        with open(OUTPUT, encoding="utf-8") as file:
            same = file.read() == text
        if not same:
            print("res/DefaultSettings.hv is out of date: run scripts/make-default-settings.py")
        return 0 if same else 1
    temporary = OUTPUT + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as file:
        file.write(text)
    os.replace(temporary, OUTPUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
