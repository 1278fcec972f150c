#!/usr/bin/env python3
"""Lists the functions defined in src/ whose name nothing else in src/ names.

A function counts as unreferenced when its name occurs in src/ no more often
than it is declared and defined there (Universal Ctags finds the
declarations and definitions; every other occurrence of the name as a word,
in code or comments, counts as a use). Overloads and virtual functions share
their name with the others, so one used overload keeps all of them off the
list; constructors, destructors and operators are left out.

Each function listed is put in one of three kinds:
  documented  its name is written in backticks in a Markdown document of the
              folder given with --names-from (an operation the design names,
              kept even when nothing calls it yet)
  outside     named by tests/, bench/ or tools/ (an accessor for them)
  nowhere     named by none of these: a candidate for removal
Without --names-from no function is documented.

Usage: python3 scripts/unreferenced-functions.py [--names-from DIR]
           [--kind documented|outside|nowhere] [src folder]
Prints "kind file:line: qualified name", sorted by kind and file, then the
count of each kind; exits 0. Needs Universal Ctags (`ctags`).
"""

import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys

WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
KINDS = ("documented", "outside", "nowhere")


def count_words(folders, suffixes=None):
    words = collections.Counter()
    for folder in folders:
        for root, _, files in os.walk(folder):
            for file in files:
                if suffixes and not file.endswith(suffixes):
                    continue
                with open(os.path.join(root, file), encoding="utf-8", errors="replace") as f:
                    words.update(WORD.findall(f.read()))
    return words


def documented_names(folder):
    """Every identifier written inside backticks in the folder's Markdown files;
    a qualified name counts by its last part, as the code's names do."""
    names = set()
    span = re.compile(r"`([^`\n]+)`")
    for root, _, files in os.walk(folder):
        for file in files:
            if file.endswith(".md"):
                with open(os.path.join(root, file), encoding="utf-8", errors="replace") as f:
                    for match in span.finditer(f.read()):
                        names.update(WORD.findall(match.group(1)))
    return names


def unreferenced(src):
    tags = subprocess.run(
        ["ctags", "-R", "--languages=C++", "--kinds-C++=fp", "--fields=+nKZ", "--output-format=json", "-f", "-", src],
        check=True, capture_output=True, text=True).stdout
    declared = collections.Counter()
    definitions = []
    for line in tags.splitlines():
        tag = json.loads(line)
        if tag.get("_type") != "tag":
            continue
        name = tag["name"]
        scope = tag.get("scope", "")
        if name.startswith(("operator", "~", "__anon")) or scope.split("::")[-1] == name:
            continue
        declared[name] += 1
        if tag.get("kind") == "function":
            definitions.append((tag["path"], tag.get("line", 0), f"{scope}::{name}" if scope else name, name))

    words = count_words([src], (".h", ".cpp"))
    return [d for d in sorted(definitions) if words[d[3]] <= declared[d[3]]]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--names-from", metavar="DIR", help="folder of Markdown documents whose backticked names count as documented")
    parser.add_argument("--kind", choices=KINDS, help="list only functions of this kind")
    parser.add_argument("src", nargs="?", default="src")
    args = parser.parse_args()
    if not shutil.which("ctags"):
        print("unreferenced-functions: needs Universal Ctags (apt-get install universal-ctags)", file=sys.stderr)
        return 2

    top = os.path.dirname(os.path.abspath(args.src.rstrip("/")))
    outside = count_words([os.path.join(top, d) for d in ("tests", "bench", "tools")])
    documented = documented_names(args.names_from) if args.names_from else set()

    rows = []
    for path, line, qualified, name in unreferenced(args.src):
        kind = "documented" if name in documented else "outside" if outside[name] else "nowhere"
        rows.append((KINDS.index(kind), kind, path, line, qualified))
    counts = collections.Counter(row[1] for row in rows)
    for _, kind, path, line, qualified in sorted(rows):
        if args.kind in (None, kind):
            print(f"{kind} {path}:{line}: {qualified}")
    print(", ".join(f"{counts[k]} {k}" for k in KINDS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
