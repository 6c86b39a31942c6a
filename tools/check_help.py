#!/usr/bin/env python3
"""Checks the help pages under help/.

Every topic number the program opens (the THelpTopic enum in
src/app/help_topic.h) must have a page help/topic-N.html, and no other topic
pages may exist. Each page must be well-formed (every element that
is opened is closed, in order), carry a <title> and an <h1>, and stay plain
ASCII. Every relative link must point at an existing page and, when it names an
anchor, at an anchor of that page. help/index.txt must list every page once,
sorted by topic number, with the page's title.

Usage: tools/check_help.py [HELP_DIR [TOPIC_HEADER]]     (exit status 1 when a check fails)
"""

import html.parser
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TOPIC_ENTRY = re.compile(r"^\s*([A-Za-z][A-Za-z0-9]*)\s*=\s*([0-9]+)\s*,")


def read_topics(header):
    """The topic numbers the program opens through its Help buttons, F1 and
    messages: the values of the THelpTopic enum, one "Name = N," a line."""
    text = header.read_text(encoding="utf-8")
    start = text.find("enum class THelpTopic")
    if start < 0:
        raise SystemExit("%s: no THelpTopic enum" % header)
    body = text[text.index("{", start) + 1:text.index("};", start)]
    topics = {}
    for line in body.splitlines():
        match = TOPIC_ENTRY.match(line)
        if match:
            name, number = match.group(1), int(match.group(2))
            if number in topics.values():
                raise SystemExit("%s: topic %d is named twice" % (header, number))
            topics[name] = number
        elif line.strip() and not line.strip().startswith("//"):
            raise SystemExit("%s: cannot read the enum line %r" % (header, line.strip()))
    if not topics:
        raise SystemExit("%s: THelpTopic lists no topics" % header)
    return sorted(topics.values())

VOID = {"meta", "br", "hr", "img", "link", "input", "col", "area", "base", "param"}
PAGE_NAME = re.compile(r"^topic-(0|[1-9][0-9]*)\.html$")


class PageParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.errors = []
        self.links = []
        self.anchors = set()
        self.counts = {}
        self.title = ""
        self.h1 = ""
        self._in = None
        self.words = 0

    def handle_starttag(self, tag, attrs):
        self.counts[tag] = self.counts.get(tag, 0) + 1
        attrs = dict(attrs)
        if tag == "a":
            if "href" in attrs:
                self.links.append((attrs["href"], self.getpos()[0]))
            if "name" in attrs:
                self.anchors.add(attrs["name"])
        if "id" in attrs:
            self.anchors.add(attrs["id"])
        if tag in ("title", "h1"):
            self._in = tag
        if tag not in VOID:
            self.stack.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            self.errors.append("line %d: </%s> closes an empty element" % (self.getpos()[0], tag))
            return
        if tag == self._in:
            self._in = None
        if not self.stack:
            self.errors.append("line %d: </%s> without an open element" % (self.getpos()[0], tag))
            return
        open_tag, line = self.stack.pop()
        if open_tag != tag:
            self.errors.append(
                "line %d: </%s> closes <%s> of line %d" % (self.getpos()[0], tag, open_tag, line))

    def handle_data(self, data):
        if self._in == "title":
            self.title += data
        elif self._in == "h1":
            self.h1 += data
        if "body" in self.counts:
            self.words += len(data.split())


def check_page(path, problems):
    raw = path.read_bytes()
    try:
        text = raw.decode("ascii")
    except UnicodeDecodeError as error:
        problems.append("%s: not plain ASCII (byte %d); use an entity" % (path.name, error.start))
        text = raw.decode("utf-8", errors="replace")
    parser = PageParser()
    parser.feed(text)
    parser.close()
    for error in parser.errors:
        problems.append("%s: %s" % (path.name, error))
    for tag, line in parser.stack:
        problems.append("%s: <%s> of line %d is never closed" % (path.name, tag, line))
    for tag in ("html", "head", "title", "body", "h1"):
        if parser.counts.get(tag, 0) != 1:
            problems.append("%s: %d <%s> elements, expected 1" % (path.name, parser.counts.get(tag, 0), tag))
    if parser.title.strip() != parser.h1.strip():
        problems.append("%s: <title> %r differs from <h1> %r" % (path.name, parser.title, parser.h1))
    for tag in ("script", "img", "link", "iframe", "object"):
        if tag in parser.counts:
            problems.append("%s: uses <%s>" % (path.name, tag))
    return parser


def main():
    help_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "help"
    header = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "src" / "app" / "help_topic.h"
    topic_list = read_topics(header)
    problems = []
    pages = {}
    for path in sorted(help_dir.glob("*.html")):
        match = PAGE_NAME.match(path.name)
        if not match:
            problems.append("%s: not named topic-N.html" % path.name)
            continue
        pages[int(match.group(1))] = check_page(path, problems)

    for topic in topic_list:
        if topic not in pages:
            problems.append("topic %d has no page topic-%d.html" % (topic, topic))
    for topic in sorted(set(pages) - set(topic_list)):
        problems.append("topic-%d.html is a page for a topic the program never opens" % topic)

    link_count = 0
    for topic, parser in sorted(pages.items()):
        for href, line in parser.links:
            if re.match(r"^[a-z][a-z0-9+.-]*:", href):
                problems.append("topic-%d.html line %d: external link %s" % (topic, line, href))
                continue
            link_count += 1
            target, _, anchor = href.partition("#")
            if target:
                match = PAGE_NAME.match(target)
                if not match or int(match.group(1)) not in pages:
                    problems.append("topic-%d.html line %d: link to missing page %s" % (topic, line, href))
                    continue
                target_parser = pages[int(match.group(1))]
            else:
                target_parser = parser
            if anchor and anchor not in target_parser.anchors:
                problems.append("topic-%d.html line %d: link to missing anchor %s" % (topic, line, href))

    index = help_dir / "index.txt"
    listed = []
    if not index.exists():
        problems.append("index.txt is missing")
    else:
        for number, line in enumerate(index.read_text(encoding="utf-8").splitlines(), 1):
            fields = line.split("\t")
            if len(fields) != 2 or not fields[0].isdigit():
                problems.append("index.txt line %d: expected N<TAB>title" % number)
                continue
            topic, title = int(fields[0]), fields[1]
            listed.append(topic)
            if topic in pages and pages[topic].title.strip() != title:
                problems.append("index.txt line %d: title %r differs from the page's %r"
                                % (number, title, pages[topic].title.strip()))
        if listed != sorted(pages):
            problems.append("index.txt does not list every page once, sorted by topic number")

    words = sorted((parser.words, topic) for topic, parser in pages.items())
    print("%d pages, %d relative links, index.txt with %d lines" % (len(pages), link_count, len(listed)))
    if words:
        print("words per page: fewest %d (topic %d), most %d (topic %d)"
              % (words[0][0], words[0][1], words[-1][0], words[-1][1]))
    for problem in problems:
        print("FAIL: " + problem)
    print("OK" if not problems else "%d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
