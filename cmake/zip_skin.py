#!/usr/bin/env python3
"""zip_skin.py FOLDER ZIP: zips the files of FOLDER (paths relative to it, "/"-separated) into ZIP,
deflated, in name order and with a fixed date, so that the same folder always gives the same bytes."""
import os
import sys
import zipfile


def main():
    folder, out = sys.argv[1], sys.argv[2]
    names = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for f in files:
            if f.startswith('.'):
                continue
            names.append(os.path.relpath(os.path.join(root, f), folder).replace(os.sep, '/'))
    names.sort()
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    tmp = out + '.tmp'
    with zipfile.ZipFile(tmp, 'w', zipfile.ZIP_DEFLATED) as z:
        for name in names:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(os.path.join(folder, name), 'rb') as f:
                z.writestr(info, f.read())
    os.replace(tmp, out)


if __name__ == '__main__':
    main()
