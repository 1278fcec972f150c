#!/usr/bin/env python3
"""Turns pointer-style uses of the session group accessors into reference
uses: `SessionX()->m` becomes `SessionX().m`, and the null guards that only
hid a missing session are dropped (`SessionX() && e` -> `e`, `!SessionX() ||
e` -> `e`, `SessionX() ? a : b` -> `a`, `if (!SessionX()) return ...;` ->
nothing). Safe to run again on converted code. Prints what it could not
convert (left for a hand edit).

With --whole, the same is done for the session itself: `g_session->m`
becomes `Session().m` and the guards on g_session go (for files where a
missing session is a mistake, not a legal state).

Usage: session_refs.py [--whole] FILE...
"""
import re
import sys

GROUPS = ("Inventory|Equipment|Trade|Skills|Shortcuts|Social|Options|MapTables|NameTables|TalkTables|Status|"
          "Clock|CurrentMap|Scripts|Companions|Prohibitions|Records|World|Lookups|Refresh|Queries|LoginData|"
          "CharacterData|MapState|QuestData|Whole")
CALL = r"Session(?:%s)\(\)" % GROUPS
CALL_RE = re.compile(CALL)

OPEN = "([{"
CLOSE = ")]}"


def skip_string(text, i):
    quote = text[i]
    i += 1
    while i < len(text) and text[i] != quote:
        if text[i] == "\\":
            i += 1
        i += 1
    return i + 1


def scan_operand(text, i, stops):
    """Index where the expression starting at i ends: the first top-level
    character in stops (or an unmatched closer)."""
    depth = 0
    ternary = 0
    while i < len(text):
        c = text[i]
        if c in "\"'":
            i = skip_string(text, i)
            continue
        if c in OPEN:
            depth += 1
        elif c in CLOSE:
            if depth == 0:
                return i
            depth -= 1
        elif depth == 0:
            if c == "?":
                ternary += 1
            elif c == ":" and text[i:i + 2] != "::" and text[i - 1:i + 1] != "::":
                if ternary == 0 and ":" in stops:
                    return i
                ternary -= 1
            elif c in stops and c != ":":
                return i
        i += 1
    return i


def drop_ternaries(text):
    pat = re.compile(r"(?<![\w.>!])(%s) \? " % CALL)
    while True:
        m = pat.search(text)
        if not m:
            return text
        start = m.end()
        colon = scan_operand(text, start, ":;,")
        if colon >= len(text) or text[colon] != ":":
            return text
        end = scan_operand(text, colon + 1, ";,")
        kept = text[start:colon].rstrip()
        text = text[:m.start()] + kept + text[end:]


def convert(text):
    text = re.sub(r"(%s)\s*->" % CALL, r"\1.", text)
    text = re.sub(r"(?<![\w)\]])\*(%s)(?!\s*(?:->|\.))" % CALL, r"\1", text)
    # if (!SessionX()) return ...;   (whole statement, own line or not)
    text = re.sub(r"[ \t]*if \(!%s\) return[^;]*;[ \t]*\n" % CALL, "", text)
    text = re.sub(r"if \(!%s\) return[^;]*; ?" % CALL, "", text)
    text = re.sub(r"!%s \|\| " % CALL, "", text)
    text = re.sub(r" \|\| !%s(?![.\w])" % CALL, "", text)
    text = re.sub(r"(?<![\w.>!&])%s &&\s+" % CALL, "", text)
    text = re.sub(r" && %s(?![.\w(])" % CALL, "", text)
    text = drop_ternaries(text)
    # if (SessionX()) statement;  -> statement;
    text = re.sub(r"if \(%s\) (?=[^{\s])" % CALL, "", text)
    return unwrap_blocks(text)


def unwrap_blocks(text):
    """`if (SessionX()) {` ... `}` (no else) and `if (SessionX())` over one
    statement line: keeps the body, one level less indented."""
    lines = text.split("\n")
    out = []
    i = 0
    head = re.compile(r"^(\s*)if \(%s\)( \{)?$" % CALL)
    while i < len(lines):
        m = head.match(lines[i])
        if not m:
            out.append(lines[i])
            i += 1
            continue
        indent = m.group(1)
        if m.group(2):
            j = i + 1
            while j < len(lines) and lines[j] != indent + "}":
                if lines[j].strip() and not lines[j].startswith(indent + "  ") and lines[j].startswith(indent + "}"):
                    break
                j += 1
            if j >= len(lines) or lines[j] != indent + "}":
                out.append(lines[i])
                i += 1
                continue
            body = lines[i + 1:j]
            i = j + 1
        else:
            body = [lines[i + 1]]
            if not body[0].rstrip().endswith(";"):
                out.append(lines[i])
                i += 1
                continue
            i += 2
        out.extend(l[2:] if l.startswith(indent + "  ") else l for l in body)
    return "\n".join(out)


def leftovers(path, text):
    c = CALL + r"(?![.])"
    bad = re.compile(r"!%s|%s (?:==|!=)|(?:==|!=) *%s|if \(%s|\* *\w+ = %s;|%s \?|%s &&|&& %s" % ((c,) * 8))
    for n, line in enumerate(text.splitlines(), 1):
        if bad.search(line):
            print(f"{path}:{n}: {line.strip()}")


def main():
    whole = "--whole" in sys.argv
    for path in [a for a in sys.argv[1:] if a != "--whole"]:
        with open(path, encoding="utf-8") as f:
            old = f.read()
        new = old
        if whole:
            new = re.sub(r"\bg_session\b", "SessionWhole()", new)
        new = convert(new)
        if whole:
            new = new.replace("SessionWhole().", "Session().").replace("SessionWhole()", "g_session")
        if new != old:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
        leftovers(path, new)


if __name__ == "__main__":
    main()
