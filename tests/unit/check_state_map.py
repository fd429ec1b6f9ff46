#!/usr/bin/env python3
"""Fails when the program keeps state that docs/architecture.md does not map.

Usage: check_state_map.py NM DOC LIBRARY...

Every variable with static storage in the libraries (globals, file-local
variables, function-local statics) must be named in backquotes in the map's
table. Constants are left out: by our naming they start with k, and nm puts
read-only data in other sections anyway. What the compiler makes on its own
(type information, guard variables, vtables) is left out too, and so are
names with a double underscore, which belong to the C++ library or to a
library compiled in (stb_image's own flags).
"""

import re
import subprocess
import sys

DATA_TYPES = set("bBdD")
GENERATED = ("typeinfo", "vtable", "guard variable", "construction vtable", "VTT")


def stateNames(nm, library):
    out = subprocess.run([nm, "-C", library], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) != 3 or parts[1] not in DATA_TYPES:
            continue
        name = parts[2]
        if name.startswith(GENERATED) or name.startswith((".", "_")) or "{lambda" in name:
            continue
        if "__" in name:
            continue
        # "(anonymous namespace)::x" is x; "Class::method(args)::x" is
        # Class::method::x, as the map writes a function's own static.
        name = name.replace("(anonymous namespace)::", "")
        name = re.sub(r"\([^()]*\)(?: const)?", "", name)
        if name.split("::")[-1].startswith("k"):
            continue
        names.add(name)
    return names


def mappedNames(doc):
    """The names in backquotes in the table under the state heading."""
    text = open(doc, encoding="utf-8").read()
    section = text.split("\n## The process's state\n", 1)[-1].split("\n## ", 1)[0]
    rows = [line for line in section.splitlines() if line.startswith("|")]
    return set(re.findall(r"`([^`]+)`", "\n".join(rows)))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    nm, doc = sys.argv[1], sys.argv[2]
    mapped = mappedNames(doc)
    found = set()
    for library in sys.argv[3:]:
        found |= stateNames(nm, library)
    missing = sorted(found - mapped)
    for name in missing:
        print(f"{name}: kept by the program but not in {doc}'s state map")
    print(f"{len(found)} names of state, {len(found) - len(missing)} mapped")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
