#!/usr/bin/python3
"""Prints what a screen reader finds in the running Racelens32: every window
with the role, the spoken name and the text of each control, and the first
rows of each list. Run it through scripts/accessibility-dump.sh, which starts
the workstation on its own display and bus and opens each dialog in turn."""
import sys

import pyatspi

ROWS = 3


def describe(acc):
    line = "[%s] %r" % (acc.getRoleName(), acc.name)
    try:
        text = acc.queryText()
        whole = text.getText(0, text.characterCount)
        lines = [l for l in whole.split("\n") if l.strip()]
        line += " text: %d characters" % text.characterCount
        if lines:
            line += ", %d lines with text, the first %r" % (len(lines), lines[0].strip())
    except NotImplementedError:
        pass
    return line


def walk(acc, depth):
    print("  " * depth + describe(acc))
    role = acc.getRole()
    count = acc.childCount
    if role in (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE):
        for i in range(min(count, ROWS)):
            row = acc.getChildAtIndex(i)
            if row is not None:
                print("  " * (depth + 1) + describe(row))
        if count > ROWS:
            print("  " * (depth + 1) + "... %d rows" % count)
        return
    if role == pyatspi.ROLE_SCROLL_BAR:
        return
    for i in range(count):
        child = acc.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1)


def main():
    # The window to dump by its caption ("Trainer = *" for a caption that
    # begins so); the main window's caption is its program's path.
    title = sys.argv[1] if len(sys.argv) > 1 and sys.argv[1] else None
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "Racelens32":
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is None:
                continue
            if title is not None:
                if title.endswith("*"):
                    if not window.name.startswith(title[:-1]):
                        continue
                elif window.name != title:
                    continue
            walk(window, 0)


main()
