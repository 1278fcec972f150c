#!/usr/bin/env python3
"""Lists the functions defined in src/ whose name nothing else in src/ names.

A function counts as unreferenced when its name occurs in src/ no more often
than it is declared and defined there (Universal Ctags finds the
declarations and definitions; every other occurrence of the name as a word,
in code or comments, counts as a use). Tests, tools and benchmarks are not
looked at: a function only they call is listed too. Overloads and virtual
functions share their name with the others, so one used overload keeps all of
them off the list; constructors, destructors and operators are left out.

Usage: python3 scripts/unreferenced-functions.py [src folder]
Prints "file:line: qualified name", sorted by file; exits 0.
"""

import collections
import json
import os
import re
import subprocess
import sys


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "src"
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

    words = collections.Counter()
    word = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
    for root, _, files in os.walk(src):
        for file in files:
            if file.endswith((".h", ".cpp")):
                with open(os.path.join(root, file), encoding="utf-8", errors="replace") as f:
                    words.update(word.findall(f.read()))

    for path, line, qualified, name in sorted(definitions):
        if words[name] <= declared[name]:
            print(f"{path}:{line}: {qualified}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
