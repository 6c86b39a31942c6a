#!/usr/bin/env python3
"""The help checker takes its list of topics from the program's THelpTopic enum:
a topic dropped from the enum leaves its page unexpected, a topic added to it
lacks a page.

Usage: tests/tools/check_help_test.py CHECK_HELP HELP_DIR TOPIC_HEADER
"""

import subprocess
import sys
import tempfile
from pathlib import Path


def run(checker, help_dir, header_text):
    with tempfile.TemporaryDirectory() as folder:
        header = Path(folder) / "help_topic.h"
        header.write_text(header_text, encoding="utf-8")
        done = subprocess.run([sys.executable, checker, help_dir, str(header)],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def main():
    checker, help_dir, header = sys.argv[1:4]
    text = Path(header).read_text(encoding="utf-8")
    failures = []

    cases = [
        ("the enum as it stands", text, 0, "OK"),
        ("a topic left out", text.replace("    ForecastAccuracy = 91,\n", ""), 1,
         "topic-91.html is a page for a topic the program never opens"),
        ("a topic without a page", text.replace("    ForecastAccuracy = 91,\n",
                                                "    ForecastAccuracy = 91,\n    Extra = 199,\n"),
         1, "topic 199 has no page topic-199.html"),
        ("a number named twice", text.replace("    ForecastAccuracy = 91,\n",
                                              "    ForecastAccuracy = 91,\n    Again = 91,\n"),
         1, "topic 91 is named twice"),
    ]
    for what, header_text, expected_code, expected_text in cases:
        if header_text == text and what != "the enum as it stands":
            failures.append("%s: the case did not change the header" % what)
            continue
        code, output = run(checker, help_dir, header_text)
        if code != expected_code or expected_text not in output:
            failures.append("%s: exit %d, expected %d with %r; output:\n%s"
                            % (what, code, expected_code, expected_text, output))
    for failure in failures:
        print(failure)
    print("FAILED" if failures else "OK")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
