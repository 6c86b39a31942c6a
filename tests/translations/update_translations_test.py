#!/usr/bin/env python3
"""Tests tools/update_translations.py and the checks of check_translations.py
on a small source tree of their own.

The tree's command moved from TMainForm to TEditCommands (its context
changed), another text is new, one text of a fixed-context helper is found
and one old text is gone. After the update the moved text keeps its
translation, the gone one is dropped, and the new one is listed as left to
translate; the check then fails on that text only, and on a translation that
breaks a placeholder, a plural form, white space or a mnemonic.

Usage: update_translations_test.py [--lupdate PATH] [--lconvert PATH]
"""

import argparse
import sys
import tempfile
import textwrap
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_translations  # noqa: E402
import update_translations  # noqa: E402

TOOLS = {}

SOURCE = textwrap.dedent("""\
    #include <QCoreApplication>
    #include <QObject>
    namespace kelvora {
    class TEditCommands : public QObject
    {
        Q_OBJECT
    public:
        void Texts()
        {
            tr("&Add Team...");
            tr("A &brand new text");
            tr("%n teams deleted", nullptr, 3);
        }
    };
    namespace {
    QString Tr(const char *text)
    {
        return QCoreApplication::translate("kelvora::LeagueEdits", text);
    }
    }
    QString Why() { return Tr("it has " "no teams"); }
    }
    """)

OLD_TS = textwrap.dedent("""\
    <?xml version="1.0" encoding="utf-8"?>
    <!DOCTYPE TS>
    <TS version="2.1" language="de_DE">
    <context>
        <name>kelvora::TMainForm</name>
        <message>
            <source>&amp;Add Team...</source>
            <translation>Mannschaft &amp;hinzuf\u00fcgen...</translation>
        </message>
        <message numerus="yes">
            <source>%n teams deleted</source>
            <translation><numerusform>%n Mannschaft gel\u00f6scht</numerusform><numerusform>%n Mannschaften gel\u00f6scht</numerusform></translation>
        </message>
        <message>
            <source>Gone from the sources</source>
            <translation>Nicht mehr in den Quellen</translation>
        </message>
    </context>
    <context>
        <name>kelvora::LeagueEdits</name>
        <message>
            <source>it has no teams</source>
            <translation>sie hat keine Mannschaften</translation>
        </message>
    </context>
    </TS>
    """)


def translations(ts_file):
    found = {}
    for context in ET.parse(ts_file).getroot().iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(context.findtext("name"), message.findtext("source"))] = (
                translation.get("type"), update_translations.translation_forms(translation))
    return found


class UpdateTranslationsTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.root = Path(self.temp.name)
        (self.root / "src/app").mkdir(parents=True)
        (self.root / "src/core").mkdir(parents=True)
        (self.root / "src/app/edit_commands.cpp").write_text(SOURCE, encoding="utf-8")
        (self.root / "translations").mkdir()
        self.ts = self.root / "translations/kelvora_de.ts"
        self.ts.write_text(OLD_TS, encoding="utf-8")

    def tearDown(self):
        self.temp.cleanup()

    def update(self):
        return update_translations.update(self.ts, self.root, TOOLS["lupdate"], TOOLS["lconvert"])

    def check(self):
        return check_translations.check_file(self.ts, self.root, TOOLS["lupdate"])

    def test_moved_texts_keep_their_translations_and_new_ones_are_listed(self):
        left = self.update()
        found = translations(self.ts)
        self.assertEqual(found[("kelvora::TEditCommands", "&Add Team...")],
                         (None, ["Mannschaft &hinzuf\u00fcgen..."]))
        self.assertEqual(found[("kelvora::TEditCommands", "%n teams deleted")],
                         (None, ["%n Mannschaft gel\u00f6scht", "%n Mannschaften gel\u00f6scht"]))
        self.assertEqual(found[("kelvora::LeagueEdits", "it has no teams")],
                         (None, ["sie hat keine Mannschaften"]))
        self.assertNotIn(("kelvora::TMainForm", "Gone from the sources"), found)
        self.assertNotIn(("kelvora::TMainForm", "&Add Team..."), found)
        self.assertEqual(left, [("kelvora::TEditCommands", "A &brand new text")])

    def test_check_fails_on_the_untranslated_text_only(self):
        self.update()
        problems = self.check()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("A &brand new text", problems[0])
        self.assertIn("not translated", problems[0])

    def test_check_fails_before_the_update(self):
        problems = "\n".join(self.check())
        self.assertIn("no longer in the sources", problems)
        self.assertIn("[kelvora::TEditCommands] '&Add Team...': not translated", problems)

    def test_check_finds_broken_translations(self):
        self.update()
        # (translation of "&Add Team...", of "A &brand new text", expected problem)
        cases = [
            ("Mannschaft &hinzuf\u00fcgen...", "Ein ganz neuer Text", None),
            ("Mannschaft hinzuf\u00fcgen %1...", "Neu", "placeholders"),
            ("Mannschaft &hinzuf\u00fcgen...", " Ein ganz neuer Text", "white space"),
            ("Mannschaft &hinzuf\u00fcgen...", "", "not translated"),
        ]
        for add_team, new_text, expected in cases:
            with self.subTest(add_team=add_team, new_text=new_text):
                self.set_translation("&Add Team...", add_team)
                self.set_translation("A &brand new text", new_text)
                problems = "\n".join(self.check())
                if expected is None:
                    self.assertEqual(problems, "")
                else:
                    self.assertIn(expected, problems)

    def test_check_finds_a_lost_plural_and_a_shared_mnemonic(self):
        self.update()
        self.set_translation("A &brand new text", "&Hallo")
        problems = "\n".join(self.check())
        self.assertIn("share the mnemonic 'h'", problems)
        self.set_translation("A &brand new text", "Neu")
        self.set_plural("%n teams deleted", ["Eine Mannschaft gel\u00f6scht",
                                             "Mehrere Mannschaften gel\u00f6scht"])
        problems = "\n".join(self.check())
        self.assertIn("lost %n", problems)

    def set_translation(self, source, text):
        tree = ET.parse(self.ts)
        for message in tree.getroot().iter("message"):
            if message.findtext("source") == source:
                translation = message.find("translation")
                translation.attrib.pop("type", None)
                translation.text = text
        tree.write(self.ts, encoding="utf-8")

    def set_plural(self, source, forms):
        tree = ET.parse(self.ts)
        for message in tree.getroot().iter("message"):
            if message.findtext("source") == source:
                for element, text in zip(message.find("translation").findall("numerusform"),
                                         forms):
                    element.text = text
        tree.write(self.ts, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate")
    parser.add_argument("--lconvert")
    args, rest = parser.parse_known_args()
    TOOLS["lupdate"] = update_translations.find_tool("lupdate", args.lupdate)
    TOOLS["lconvert"] = update_translations.find_tool("lconvert", args.lconvert)
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
