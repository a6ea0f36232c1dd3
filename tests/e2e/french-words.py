#!/usr/bin/python3
"""Finds French words in what the program shows once it speaks another language.

Usage: french-words.py MASTER OTHER < texts
  MASTER  the master language file the program wrote (French)
  OTHER   the language file in use (English.lng)
  texts   what assistive technology read, one object a line (accessible-texts.py)

A French word is a word of three letters or more of a value of MASTER that no value of
OTHER uses. The machine's own lines (system, version, host name, address, distribution)
and the maker's addresses are the same in every language and are left out. Prints each
line that holds a French word, with the words; exits with 1 when there is one.
"""
import re
import sys

WORD = re.compile(r"[^\W\d_]{3,}")
# Values that are figures of this machine or addresses, not words of a language: the
# computed system lines (after their prefix) and the home page and mail links.
COMPUTED_LINES = {"label1.caption", "label2.caption", "label7.caption", "label11.caption", "label12.caption"}
ADDRESSES = {"label15.caption", "label16.caption"}


def values(path):
    """(key, value) of every key line of a language file, in cp1252."""
    with open(path, "rb") as file:
        text = file.read().decode("cp1252", errors="replace")
    for line in text.splitlines():
        if line.startswith((";", "[")) or "=" not in line:
            continue
        key, value = line.split("=", 1)
        yield key.strip().lower(), value.strip()


def words(text):
    return {word.lower() for word in WORD.findall(text)}


def main():
    master, other = sys.argv[1], sys.argv[2]
    french, shared, machine = set(), set(), set()
    for key, value in values(master):
        if key in ADDRESSES:
            machine |= words(value)
        elif key in COMPUTED_LINES:
            machine |= words(value.split(":", 1)[-1])
        else:
            french |= words(value)
    for _, value in values(other):
        shared |= words(value)
    french -= shared | machine
    if not french:
        print("no French words found in the master file", file=sys.stderr)
        return 1

    found = False
    for line in sys.stdin:
        fields = line.rstrip("\n").split("\t")
        # The language list shows file names ("Francais.lng"), not texts of a language.
        if fields[0] == "list item" and any(field.lower().endswith(".lng") for field in fields[1:]):
            continue
        left = sorted(words(" ".join(fields[1:])) & french)
        if left:
            found = True
            print(f"{line.rstrip()}    <- {', '.join(left)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
