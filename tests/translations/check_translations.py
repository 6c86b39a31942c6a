#!/usr/bin/env python3
"""Checks the translations under translations/ against the sources.

Each kelvora_<language>.ts is first brought up to date from the sources into a
temporary copy (lupdate, as tools/update_translations.py runs it, but without
carrying translations over), so that a text added to the sources and never
translated fails here. Then:
 - every entry is translated (none unfinished, none empty, every plural form);
 - no entry is left over that the sources no longer have;
 - a translation keeps the source's %1..%99 placeholders, and %n in every
   plural form but the singular;
 - a translation starts and ends with the same white space as its source
   (line breaks before notes, the spaces that frame group titles);
 - in a context (a dialog, a window) whose English mnemonics are all
   different, the translated ones are all different too.

Usage: check_translations.py [--lupdate PATH] [--root DIR] [TS_FILE...]
"""

import argparse
import re
import shutil
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import update_translations  # noqa: E402

PLACEHOLDER = re.compile(r"%(\d{1,2})")
MNEMONIC = re.compile(r"&([^&\s])")
LEADING = re.compile(r"^\s*")
TRAILING = re.compile(r"\s*$")


def mnemonic(text):
    match = MNEMONIC.search(text.replace("&&", ""))
    return match.group(1).lower() if match else None


def check_message(context, message, problems):
    source = message.findtext("source") or ""
    translation = message.find("translation")
    where = "[%s] %r" % (context, source)
    kind = translation.get("type") if translation is not None else "unfinished"
    if kind in update_translations.FINISHED_GONE:
        problems.append("%s: no longer in the sources (run tools/update_translations.py)" % where)
        return None
    forms = update_translations.translation_forms(translation)
    if kind == "unfinished" or not all(forms):
        problems.append("%s: not translated" % where)
        return None
    wanted = sorted(set(PLACEHOLDER.findall(source)))
    for number, form in enumerate(forms):
        if sorted(set(PLACEHOLDER.findall(form))) != wanted:
            problems.append("%s: placeholders %s became %r" % (where, wanted, form))
        plural = message.get("numerus") == "yes" and number > 0
        if "%n" in source and plural and "%n" not in form:
            problems.append("%s: plural form %r lost %%n" % (where, form))
        if LEADING.match(form).group() != LEADING.match(source).group() or \
                TRAILING.search(form).group() != TRAILING.search(source).group():
            problems.append("%s: white space at the ends changed in %r" % (where, form))
    return forms[0]


def check_mnemonics(context, pairs, problems):
    english = [mnemonic(source) for source, _ in pairs]
    english = [letter for letter in english if letter]
    if len(english) != len(set(english)):
        return  # the context spans several menus or pages
    seen = {}
    for source, translated in pairs:
        letter = mnemonic(translated)
        if not letter or not mnemonic(source):
            continue
        if letter in seen and seen[letter] != translated:
            problems.append("[%s] %r and %r share the mnemonic %r"
                            % (context, seen[letter], translated, letter))
        seen.setdefault(letter, translated)


def check_file(ts_file, root, lupdate):
    problems = []
    with tempfile.TemporaryDirectory() as temp:
        copy = Path(temp) / ts_file.name
        shutil.copyfile(ts_file, copy)
        update_translations.run_lupdate(root, copy, lupdate, update_translations.language_of(copy))
        tree = ET.parse(copy)
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        pairs = []
        for message in context.iter("message"):
            translated = check_message(name, message, problems)
            if translated is not None:
                pairs.append((message.findtext("source") or "", translated))
        check_mnemonics(name, pairs, problems)
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lupdate")
    parser.add_argument("--root", type=Path, default=ROOT)
    parser.add_argument("ts_files", nargs="*", type=Path)
    args = parser.parse_args(argv)
    lupdate = update_translations.find_tool("lupdate", args.lupdate)
    ts_files = args.ts_files or sorted((args.root / "translations").glob("kelvora_*.ts"))
    if not ts_files:
        print("no translations found")
        return 1
    failed = False
    for ts_file in ts_files:
        problems = check_file(ts_file, args.root, lupdate)
        for problem in problems:
            print("%s: %s" % (ts_file.name, problem))
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
