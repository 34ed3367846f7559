#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the window's translations against the sources and the fonts.

usage: check_translations.py LUPDATE SOURCE_DIR TS=FONT...

For each translation file: it holds exactly the texts that lupdate finds in
the sources now (a text added, changed or removed without its translation
fails), none unfinished, vanished or empty, each keeping its placeholders
(%1, %2...) and its keyboard accelerator, and every character of it drawn
by the interface font made for its language.
"""

import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

from fontTools.ttLib import TTFont


def messages(ts_path):
    """(context, source) -> translation element, of one .ts file."""
    found = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"))] = message.find("translation")
    return found


def sources_now(lupdate, source_dir):
    with tempfile.TemporaryDirectory() as scratch:
        fresh = Path(scratch) / "fresh.ts"
        subprocess.run(
            [lupdate, "-silent", "-no-obsolete", "-locations", "none", source_dir, "-ts", str(fresh)],
            check=True,
        )
        return set(messages(fresh))


def accelerator(text):
    return re.search(r"&[^&\s]", text.replace("&&", "")) is not None


def problems(ts_path, font_path, wanted):
    found = messages(ts_path)
    for key in sorted(wanted - set(found)):
        yield f"untranslated: {key}"
    for key in sorted(set(found) - wanted):
        yield f"no longer in the sources: {key}"
    cmap = TTFont(font_path)["cmap"].getBestCmap()
    for (context, source), translation in sorted(found.items()):
        where = f"{context}: {source!r}"
        text = translation.text or ""
        if translation.get("type") or not text.strip():
            yield f"{where}: {translation.get('type') or 'empty'}"
            continue
        if sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
            yield f"{where}: placeholders differ in {text!r}"
        if accelerator(source) != accelerator(text):
            yield f"{where}: accelerator differs in {text!r}"
        missing = sorted({c for c in text if ord(c) > 0x7F and ord(c) not in cmap})
        if missing:
            yield f"{where}: {''.join(missing)} not in {Path(font_path).name}"


def main():
    lupdate, source_dir, *pairs = sys.argv[1:]
    wanted = sources_now(lupdate, source_dir)
    failed = False
    for pair in pairs:
        ts_path, font_path = pair.split("=", 1)
        for problem in problems(ts_path, font_path, wanted):
            print(f"{Path(ts_path).name}: {problem}")
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
