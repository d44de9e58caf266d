#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every catalogue entry is finished, and the catalogues hold exactly the marked texts.

usage: check_catalogue.py TS... [--sources SRC --lupdate LUPDATE -- LUPDATE_OPTION...]

Each entry must have a finished translation (none unfinished, obsolete or vanished, none
empty) with the same %1..%9 placeholders as its source and the same leading and trailing
blanks, since the windows join some texts to others. With --sources, lupdate is run on a copy of
each catalogue: an entry it adds is a marked text the catalogue lacks, one it drops is an entry
no source marks any more.
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def entries(path):
    out = {}
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            out[(name, message.findtext('source') or '')] = message.find('translation')
    return out


def placeholders(text):
    return sorted(re.findall(r'%[1-9]', text))


def blanks(text):
    return len(text) - len(text.lstrip(' ')), len(text) - len(text.rstrip(' '))


def check_entries(path):
    faults = []
    for (context, source), translation in entries(path).items():
        where = f'{path.name}: {context}: "{source}"'
        text = translation.text if translation is not None else None
        kind = translation.get('type') if translation is not None else 'missing'
        if kind in ('unfinished', 'obsolete', 'vanished', 'missing') or not text:
            faults.append(f'{where}: {kind or "empty"} translation')
            continue
        if placeholders(text) != placeholders(source):
            faults.append(f'{where}: placeholders {placeholders(source)} became {placeholders(text)} in "{text}"')
        if (blanks(source)[0] > 0) != (blanks(text)[0] > 0) or (blanks(source)[1] > 0) != (blanks(text)[1] > 0):
            faults.append(f'{where}: the blanks at its ends differ in "{text}"')
    return faults


def check_against_sources(path, sources, lupdate, options):
    with tempfile.TemporaryDirectory() as tmp:
        copy = Path(tmp) / path.name
        shutil.copy(path, copy)
        run = subprocess.run([lupdate, *options, str(sources), '-ts', str(copy)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            return [f'{path.name}: lupdate failed: {run.stderr.strip()}']
        before, after = set(entries(path)), set(entries(copy))
    faults = [f'{path.name}: no entry for the marked text {c}: "{s}" (run the lupdate target)'
              for c, s in sorted(after - before)]
    faults += [f'{path.name}: entry for a text no source marks: {c}: "{s}" (run the lupdate target)'
               for c, s in sorted(before - after)]
    return faults


def main(argv):
    options = []
    if '--' in argv:
        at = argv.index('--')
        argv, options = argv[:at], argv[at + 1:]
    sources = lupdate = None
    files = []
    i = 0
    while i < len(argv):
        if argv[i] == '--sources':
            sources, i = Path(argv[i + 1]), i + 2
        elif argv[i] == '--lupdate':
            lupdate, i = argv[i + 1], i + 2
        else:
            files.append(Path(argv[i]))
            i += 1
    if not files:
        print(__doc__, file=sys.stderr)
        return 2
    faults = []
    for path in files:
        faults += check_entries(path)
        if sources:
            faults += check_against_sources(path, sources, lupdate, options)
    if faults:
        print('FAIL:', *faults, sep='\n', file=sys.stderr)
        return 1
    print(f'{len(files)} catalogue(s): every entry finished and every marked text in them')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
