#!/usr/bin/env python3
"""Zips a folder so that the same files always give the same zip: entries
in sorted order under the folder's name, every time SOURCE_DATE_EPOCH (in
UTC), modes 0755 for programs and 0644 for the rest, no owner, no extra
fields.

    make_zip.py OUTPUT.zip FOLDER
"""
import os
import sys
import time
import zipfile


def main():
    output, folder = sys.argv[1:3]
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    # Zip times are local times without a zone and start in 1980.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    top = os.path.basename(os.path.normpath(folder))
    files = []
    for parent, folders, names in os.walk(folder):
        folders.sort()
        for name in names:
            path = os.path.join(parent, name)
            files.append((top + "/" + os.path.relpath(path, folder).replace(os.sep, "/"), path))
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in sorted(files):
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.create_system = 3  # Unix, so that the modes are read
            mode = 0o755 if os.stat(path).st_mode & 0o100 else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)
    return 0


if __name__ == "__main__":
    sys.exit(main())
