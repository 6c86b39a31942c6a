#!/usr/bin/env python3
"""Brings the translations under translations/ up to date with the sources.

For every translations/kelvora_<language>.ts:
 1. lupdate reads the texts of the program and the core library (src/app,
    src/core), including the texts of the small `Tr("...")` helpers that
    translate with a fixed context, which lupdate cannot see by itself;
 2. every entry left unfinished takes the translation of a finished entry with
    the same source text, comment and plural form, from another context or
    from an entry the sources no longer have (a handler that moved from one
    class to another keeps its translations);
 3. entries the sources no longer have are dropped;
 4. what is still untranslated is listed, context by context.

Usage: tools/update_translations.py [--lupdate PATH] [--root DIR] [TS_FILE...]
Exit status 0 even when texts are left to translate; the test
translations.complete fails on them.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE_DIRS = ("src/app", "src/core")
FINISHED_GONE = ("vanished", "obsolete")

STRING_LITERALS = r'((?:"(?:[^"\\\n]|\\.)*"\s*)+)'
# The helpers that translate with a fixed context:
# `QString Tr(const char *text) { return QCoreApplication::translate("ctx", text); }`
# or the same as a lambda: `const auto tr = [](const char *text) { ... };`
HELPER_FUNCTION = re.compile(
    r'QString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{\s*return\s+'
    r'QCoreApplication::translate\(\s*"([^"]+)"\s*,\s*\2\s*\)')
HELPER_LAMBDA = re.compile(
    r'auto\s+(\w+)\s*=\s*\[\]\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{\s*return\s+'
    r'QCoreApplication::translate\(\s*"([^"]+)"\s*,\s*\2\s*\)')
# `#define MAIN_TEXT(text) QT_TRANSLATE_NOOP("ctx", text)`
HELPER_MACRO = re.compile(
    r'#define\s+(\w+)\(\s*(\w+)\s*\)\s+QT_TRANSLATE_NOOP\(\s*"([^"]+)"\s*,\s*\2\s*\)')


def find_tool(name, given=None):
    if given:
        return given
    for candidate in (shutil.which(name), "/usr/lib/qt6/bin/" + name):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise SystemExit("%s not found (Debian package qt6-l10n-tools)" % name)


def helper_texts(root):
    """QT_TRANSLATE_NOOP lines for the texts of the fixed-context helpers."""
    lines = []
    for directory in SOURCE_DIRS:
        for path in sorted((root / directory).rglob("*.cpp")):
            text = path.read_text(encoding="utf-8")
            helpers = {}
            for pattern in (HELPER_FUNCTION, HELPER_LAMBDA, HELPER_MACRO):
                for match in pattern.finditer(text):
                    helpers[match.group(1)] = match.group(3)
            for name, context in sorted(helpers.items()):
                call = re.compile(r'(?<![\w.:>])' + re.escape(name) + r'\(\s*' + STRING_LITERALS)
                for match in call.finditer(text):
                    literals = match.group(1).strip()
                    lines.append('QT_TRANSLATE_NOOP("%s", %s);' % (context, literals))
    return lines


def run_lupdate(root, ts_file, lupdate, language):
    """Updates ts_file from the sources under root (obsolete entries kept)."""
    with tempfile.TemporaryDirectory() as temp:
        helpers = Path(temp) / "fixed_context_texts.cpp"
        helpers.write_text("\n".join(helper_texts(root)) + "\n", encoding="utf-8")
        command = [lupdate, "-silent", "-I", str(root / "src"), "-recursive"]
        command += [str(root / d) for d in SOURCE_DIRS if (root / d).is_dir()]
        command += [str(helpers), "-locations", "none", "-target-language", language,
                    "-ts", str(ts_file)]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            raise SystemExit("lupdate failed:\n" + result.stdout + result.stderr)


def language_of(ts_file):
    match = re.search(r"_([a-z]{2}(?:_[A-Z]{2})?)\.ts$", str(ts_file))
    return match.group(1) if match else "de"


def message_key(message):
    comment = message.findtext("comment") or ""
    return (message.findtext("source") or "", comment, message.get("numerus") == "yes")


def translation_forms(translation):
    forms = translation.findall("numerusform")
    if forms:
        return [form.text or "" for form in forms]
    return [translation.text or ""]


def is_finished(translation):
    return translation is not None and translation.get("type") is None and all(
        translation_forms(translation))


def donors_of(tree):
    """Translations by (source, comment, plural): finished ones first, then
    those of entries the sources no longer have."""
    donors = {}
    for message in tree.iter("message"):
        translation = message.find("translation")
        if translation is None:
            continue
        kind = translation.get("type")
        if kind not in (None,) + FINISHED_GONE or not all(translation_forms(translation)):
            continue
        key = message_key(message)
        if kind is None or key not in donors:
            donors[key] = translation
    return donors


def carry_over(tree):
    """Fills unfinished entries from donors, drops obsolete entries and
    returns the (context, source) pairs still untranslated."""
    donors = donors_of(tree)
    left = []
    root = tree.getroot()
    for context in list(root.findall("context")):
        name = context.findtext("name")
        for message in list(context.findall("message")):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else None
            if kind in FINISHED_GONE:
                context.remove(message)
                continue
            if is_finished(translation):
                continue
            donor = donors.get(message_key(message))
            if donor is not None:
                message.remove(translation)
                copy = ET.fromstring(ET.tostring(donor))
                copy.attrib.pop("type", None)
                copy.tail = translation.tail
                message.append(copy)
            else:
                left.append((name, message.findtext("source")))
        if not context.findall("message"):
            root.remove(context)
    return left


def write_ts(tree, ts_file, lconvert):
    """Writes the tree and lets lconvert give it the usual .ts layout."""
    tree.write(ts_file, encoding="utf-8", xml_declaration=True)
    text = Path(ts_file).read_text(encoding="utf-8")
    text = text.replace("<?xml version='1.0' encoding='utf-8'?>",
                        '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>', 1)
    Path(ts_file).write_text(text, encoding="utf-8")
    subprocess.run([lconvert, "-i", str(ts_file), "-o", str(ts_file)], check=True)


def update(ts_file, root, lupdate, lconvert):
    run_lupdate(root, ts_file, lupdate, language_of(ts_file))
    tree = ET.parse(ts_file)
    left = carry_over(tree)
    write_ts(tree, ts_file, lconvert)
    return left


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lupdate")
    parser.add_argument("--lconvert")
    parser.add_argument("--root", type=Path, default=ROOT)
    parser.add_argument("ts_files", nargs="*", type=Path)
    args = parser.parse_args(argv)
    lupdate = find_tool("lupdate", args.lupdate)
    lconvert = find_tool("lconvert", args.lconvert)
    ts_files = args.ts_files or sorted((args.root / "translations").glob("kelvora_*.ts"))
    for ts_file in ts_files:
        left = update(ts_file, args.root, lupdate, lconvert)
        print("%s: %d text(s) left to translate" % (ts_file, len(left)))
        for context, source in left:
            print("  [%s] %s" % (context, source.replace("\n", "\\n")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
