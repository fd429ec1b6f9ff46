#!/bin/sh
# Installs into a staging prefix and checks that XScreenSaver would find the
# hack and a well-formed settings file that runs it with --root and offers
# the frame rate.
set -eu
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null
test -x "$stage/usr/libexec/xscreensaver/pyrelume"
xml="$stage/usr/share/xscreensaver/config/pyrelume.xml"
python3 - "$xml" <<'PY'
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
assert root.tag == "screensaver" and root.get("name") == "pyrelume", root.attrib
assert root.get("gl") == "yes"
assert [c.get("arg") for c in root.iter("command")] == ["--root"]
# The settings pane's usual "Show frame rate" box, off unless ticked.
fps = [b.attrib for b in root.iter("boolean")]
assert fps == [{"id": "showfps", "_label": "Show frame rate", "arg-set": "--fps"}], fps
assert root.find("_description").text.strip()
PY
echo "staged install is complete"
