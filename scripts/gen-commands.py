#!/usr/bin/env python3
"""Generates the command code and the commands' translation sources from res/Commands.tsv.

Usage: gen-commands.py <Commands.tsv> <output folder>

Writes (each only when its text changes, so nothing recompiles needlessly):
  Engine/settings/CommandIdNames.inc      {id, "NAME"} pairs of the id-name table
  mainwindow/CommandIdEnum.inc            the enumerators ID_... = id
  mainwindow/MainWindowCommandLists.h     X-macro lists: handlers, updates, forwarders, actions
  mainwindow/MainWindowActionTexts.inc    {id, text} rows in the translation context MainWindow_Actions
  mainwindow/MainWindowStatusTips.inc     {id, tip} rows in the context MainWindow_StatusTips
  mainwindow/MainWindowMenuBar.inc        the menu-bar menus with their entries
  mainwindow/MainWindowContextMenus.inc   the context menus with their entries
  views/SKViewBaseOperations.h            X-macro list of the document view's command interface
  views/ContextMenuKindEnum.inc           the enumerators CONTEXT_... = kind
  translations/commands_de.ts             the German translations of every text above
"""
import os
import re
import sys
from xml.sax.saxutils import escape

SEPARATOR, RECENT_HOOK, WINDOWLIST_HOOK = -1, -2, -3
UPDATE_KINDS = {"check", "check+icon", "check+enable", "enable", "disable+uncheck", "hide", "text", "none"}


def fail(line_no, message):
    sys.exit("Commands.tsv:%d: %s" % (line_no, message))


def field(value):
    return "" if value == "-" else value


def operation_name(prefix, name):
    """ID_FILE_OPEN_VIDEOLINK -> onFileOpenVideolink (prefix "on") or onUpdateFileOpenVideolink."""
    words = re.sub(r"^IDC?_", "", name).split("_")
    return prefix + "".join(w[:1].upper() + w[1:].lower() for w in words)


def c_string(text):
    out = []
    for ch in text.encode("utf-8"):
        c = chr(ch)
        if c in '"\\':
            out.append("\\" + c)
        elif 32 <= ch < 127:
            out.append(c)
        else:
            out.append('\\%03o' % ch)  # octal escapes keep the generated file ASCII
    return '"' + "".join(out) + '"'


def parse(path):
    menus, commands = [], []
    section = None
    with open(path, encoding="utf-8") as f:
        for line_no, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line in ("[menus]", "[commands]"):
                section = line
                continue
            cols = line.split("\t")
            if section == "[menus]":
                if len(cols) != 6:
                    fail(line_no, "a menu row has 6 fields")
                key, kind, symbol, title, title_de, hook = cols
                if kind not in ("bar", "header", "plain", "submenu"):
                    fail(line_no, "unknown menu kind " + kind)
                menus.append(dict(key=key, kind=kind, symbol=symbol, title=field(title), title_de=field(title_de),
                                  hook=field(hook), entries=[]))
            elif section == "[commands]":
                if len(cols) != 10:
                    fail(line_no, "a command row has 10 fields")
                cid, name, route, update, view, text, text_de, tip, tip_de, places = cols
                if not re.fullmatch(r"IDC?_[A-Z0-9_]+", name):
                    fail(line_no, "bad command name " + name)
                if route not in ("window", "view", "main", "none", "-"):
                    fail(line_no, "unknown route " + route)
                update = field(update)
                if update and (update[:2] not in ("w:", "v:") or update[2:] not in UPDATE_KINDS):
                    fail(line_no, "bad update " + update)
                if route == "-" and (update or field(text) or field(tip) or field(places)):
                    fail(line_no, "a command without an action has no update, text, tip or menu")
                commands.append(dict(line=line_no, id=int(cid), name=name, route=route, update=update,
                                     view=field(view), text=field(text), text_de=field(text_de), tip=field(tip),
                                     tip_de=field(tip_de), places=field(places).split()))
            else:
                fail(line_no, "row outside a section")
    return menus, commands


def check(menus, commands):
    ids = [c["id"] for c in commands]
    if ids != sorted(set(ids)):
        sys.exit("Commands.tsv: ids must ascend without repeats")
    names = [c["name"] for c in commands]
    if len(names) != len(set(names)):
        sys.exit("Commands.tsv: two commands share a name")
    menu_keys = {m["key"]: m for m in menus}
    for c in commands:
        if c["route"] != "-" and not c["text"]:
            fail(c["line"], "an action needs a text")
        if c["text"] and not c["text"].startswith("=") and not c["text_de"]:
            fail(c["line"], "a translated text needs its German text")
        if c["tip"] and not c["tip_de"]:
            fail(c["line"], "a tip needs its German tip")
        for place in c["places"]:
            m = re.fullmatch(r"(\w+):(\d+)\.(\d+)", place)
            if not m or m.group(1) not in menu_keys:
                fail(c["line"], "bad menu place " + place)
            menu_keys[m.group(1)]["entries"].append((int(m.group(2)), int(m.group(3)), c["id"]))
    # Operation names must be unique, or two commands would share one handler.
    seen = {}
    for c in commands:
        for op in operations(c):
            if op in seen:
                fail(c["line"], "operation %s also belongs to %s" % (op, seen[op]))
            seen[op] = c["name"]


def operations(c):
    ops = []
    if c["route"] in ("window", "view"):
        ops.append(operation_name("on", c["name"]))
    if c["update"].startswith("w:"):
        ops.append(operation_name("onUpdate", c["name"]))
    return ops


def view_names(c):
    """The view's operation and update-operation names (either may be empty)."""
    op, upd = "", ""
    parts = c["view"].split("/") if c["view"] else []
    if c["route"] == "view" or parts:
        op = parts[0] if parts else operation_name("on", c["name"])
    if c["update"].startswith("v:"):
        upd = parts[1] if len(parts) > 1 else operation_name("onUpdate", c["name"])
    return op, upd


def menu_entries(menu):
    hook = None
    if menu["hook"]:
        kind, group = menu["hook"].split(":")
        hook = (int(group), RECENT_HOOK if kind == "recent" else WINDOWLIST_HOOK)
    items = sorted(menu["entries"])
    groups = sorted({g for g, _, _ in items} | ({hook[0]} if hook else set()))
    out = []
    for g in groups:
        if out:
            out.append(SEPARATOR)
        if hook and hook[0] == g:
            out.append(hook[1])
        out += [cid for gg, _, cid in items if gg == g]
    return out


def kind_token(update):
    return update[2:].replace("+", "_") if update else ""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


HEAD = "// Generated by scripts/gen-commands.py from res/Commands.tsv; edit the table, not this file.\n"


def generate(menus, commands, out):
    actions = [c for c in commands if c["route"] != "-"]

    write(os.path.join(out, "Engine/settings/CommandIdNames.inc"),
          HEAD + "".join('{%d, "%s"},\n' % (c["id"], c["name"]) for c in commands))
    write(os.path.join(out, "mainwindow/CommandIdEnum.inc"),
          HEAD + "".join("%s = %d,\n" % (c["name"], c["id"]) for c in commands))

    lists = [HEAD, "#pragma once\n"]

    def macro(name, params, rows):
        lists.append("\n#define %s(%s) \\\n" % (name, params))
        lists.append("".join("    %s \\\n" % r for r in rows))
        lists.append("    /* end */\n")

    rows = []
    for c in commands:
        if c["route"] == "window":
            rows.append("H(%d, %s)" % (c["id"], operation_name("on", c["name"])))
        if c["update"].startswith("w:"):
            if c["route"] != "window":
                fail(c["line"], "a main-window update belongs to a window-handled command")
            rows.append("U(%d, %s, %s)" % (c["id"], operation_name("onUpdate", c["name"]), kind_token(c["update"])))
    macro("LUMAREL_WINDOW_OPERATIONS", "H, U", rows)
    macro("LUMAREL_WINDOW_HANDLERS", "H", ["H(%d, %s)" % (c["id"], operation_name("on", c["name"]))
                                           for c in commands if c["route"] == "window"])
    macro("LUMAREL_WINDOW_UPDATES", "U", ["U(%d, %s, %s)" % (c["id"], operation_name("onUpdate", c["name"]),
                                                             kind_token(c["update"]))
                                          for c in commands if c["update"].startswith("w:")])
    macro("LUMAREL_VIEW_FORWARDERS", "F", ["F(%d, %s, %s)" % (c["id"], operation_name("on", c["name"]), view_names(c)[0])
                                           for c in commands if c["route"] == "view"])
    macro("LUMAREL_VIEW_UPDATES", "U", ["U(%d, %s, %s)" % (c["id"], view_names(c)[1], kind_token(c["update"]))
                                        for c in commands if c["update"].startswith("v:")])
    macro("LUMAREL_COMMAND_ACTIONS", "A", ["A(%d)" % c["id"] for c in actions])
    macro("LUMAREL_FIXED_TEXTS", "T", ["T(%d, %s)" % (c["id"], c_string(c["text"][1:]))
                                       for c in actions if c["text"].startswith("=")])
    write(os.path.join(out, "mainwindow/MainWindowCommandLists.h"), "".join(lists))

    view_rows = []
    for c in commands:
        op, upd = view_names(c)
        if op:
            view_rows.append("H(%d, %s)" % (c["id"], op))
        if upd:
            view_rows.append("U(%d, %s)" % (c["id"], upd))
    write(os.path.join(out, "views/SKViewBaseOperations.h"),
          HEAD + "#pragma once\n\n#define LUMAREL_VIEW_INTERFACE(H, U) \\\n" +
          "".join("    %s \\\n" % r for r in view_rows) + "    /* end */\n")

    write(os.path.join(out, "mainwindow/MainWindowActionTexts.inc"),
          HEAD + "".join('{%d, QT_TRANSLATE_NOOP("MainWindow_Actions", %s)},\n' % (c["id"], c_string(c["text"]))
                         for c in actions if not c["text"].startswith("=")))
    write(os.path.join(out, "mainwindow/MainWindowStatusTips.inc"),
          HEAD + "".join('{%d, QT_TRANSLATE_NOOP("MainWindow_StatusTips", %s)},\n' % (c["id"], c_string(c["tip"]))
                         for c in actions if c["tip"]))

    bar = [HEAD]
    for m in (m for m in menus if m["kind"] == "bar"):
        bar.append('{&MainWindowBase::%s, QT_TRANSLATE_NOOP("MainWindowBase", %s), {%s}},\n'
                   % (m["symbol"], c_string(m["title"]), ", ".join(str(e) for e in menu_entries(m))))
    write(os.path.join(out, "mainwindow/MainWindowMenuBar.inc"), "".join(bar))

    ctx = [HEAD]
    kinds = [HEAD]
    for number, m in enumerate((m for m in menus if m["kind"] != "bar"), 1):
        if m["key"] != "c%d" % number:
            sys.exit("Commands.tsv: context menus must be c1, c2, ... in order")
        title = 'QT_TRANSLATE_NOOP("MainWindowBase", %s)' % c_string(m["title"]) if m["title"] else "nullptr"
        ctx.append("{%d, %s, %s, %s, {%s}},\n" % (number, "true" if m["kind"] == "header" else "false",
                                                 "true" if m["kind"] != "submenu" else "false", title,
                                                 ", ".join(str(e) for e in menu_entries(m))))
        kinds.append("%s = %d,\n" % (m["symbol"], number))
    write(os.path.join(out, "mainwindow/MainWindowContextMenus.inc"), "".join(ctx))
    write(os.path.join(out, "views/ContextMenuKindEnum.inc"), "".join(kinds))

    write(os.path.join(out, "translations/commands_de.ts"), translation_source(menus, commands))


def translation_source(menus, commands):
    contexts = {"MainWindowBase": {}, "MainWindow_Actions": {}, "MainWindow_StatusTips": {}}

    def add(context, source, translation, where):
        known = contexts[context].get(source)
        if known is not None and known != translation:
            sys.exit("Commands.tsv: %s has two German texts for \"%s\"" % (where, source))
        contexts[context][source] = translation

    for m in menus:
        if m["title"]:
            add("MainWindowBase", m["title"], m["title_de"], m["key"])
    for c in commands:
        if c["text"] and not c["text"].startswith("="):
            add("MainWindow_Actions", c["text"], c["text_de"], c["name"])
        if c["tip"]:
            add("MainWindow_StatusTips", c["tip"], c["tip_de"], c["name"])
    out = ['<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="de_DE">\n']
    for name, messages in contexts.items():
        out.append("<context>\n    <name>%s</name>\n" % name)
        for source, translation in messages.items():
            out.append("    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n"
                       "    </message>\n" % (escape(source), escape(translation)))
        out.append("</context>\n")
    out.append("</TS>\n")
    return "".join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    menus, commands = parse(sys.argv[1])
    check(menus, commands)
    generate(menus, commands, sys.argv[2])


if __name__ == "__main__":
    main()
