#!/usr/bin/python3
# What a GLib-based desktop (GNOME, Xfce, Cinnamon, their file managers and "gio")
# makes of the installed menu entry: GLib's own reading, which drops an entry whose
# TryExec program is not on PATH, and the application it offers for a project file.
# desktop-file-validate passes entries that GLib drops, so this asks GLib itself.
#
# Usage: glib_desktop_entry.py DATA_DIR, where DATA_DIR/applications holds the entry
# and its mimeinfo.cache (update-desktop-database) and DATA_DIR/mime the MIME database;
# the caller puts DATA_DIR first of XDG_DATA_DIRS and the installed bin/ on PATH.
# Prints one line per check; exits 1 when one fails.
import os
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio  # noqa: E402

MIME = "application/x-stavrex"
entry = os.path.join(sys.argv[1], "applications", "stavrex.desktop")
failed = False


def report(ok, what, found=None):
    global failed
    print(("ok: " if ok else "FAIL: ") + what + ("" if ok or found is None else " (found %r)" % (found,)))
    failed = failed or not ok


try:
    info = Gio.DesktopAppInfo.new_from_filename(entry)
except TypeError:  # the constructor returned NULL: GLib drops the entry
    info = None
report(info is not None, "GLib reads the entry (its TryExec program is found on PATH)")
if info is not None:
    report(info.should_show(), "the entry is shown in menus")
    report(info.get_executable() == "stavrex", "its program is stavrex", info.get_executable())
    report(info.supports_files(), "it takes the files to open (%f)")
    report(MIME in (info.get_supported_types() or []), "it opens " + MIME, info.get_supported_types())

# The entry among the installed ones, as "gio mime application/x-stavrex" lists them.
default = Gio.AppInfo.get_default_for_type(MIME, False)
report(default is not None and default.get_id() == "stavrex.desktop",
       "the default application of a project file is stavrex.desktop", default and default.get_id())
offered = [a.get_id() for a in Gio.AppInfo.get_all_for_type(MIME)]
report("stavrex.desktop" in offered, "'Open with' offers stavrex.desktop", offered)
sys.exit(1 if failed else 0)
