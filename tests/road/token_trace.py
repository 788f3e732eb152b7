#!/usr/bin/env python3
"""Looks for a player's token where it must never be: log files, the debugger output, records, a Wine prefix.

The token is looked for in every form in which a program could have written it: as it stands (UTF-8),
percent-encoded (upper- and lower-case hex, blank as "%20" or "+"), JSON-escaped (ASCII-only and
not), C-escaped as Wine's debug channels print it, as UTF-16 (little-endian), and Base64-encoded (standard and URL-safe alphabets) at each of the
three byte alignments, so that a token inside a longer encoded text is found too. In an encoded text
the characters at the token's two ends also carry bits of its neighbours; only the characters that
hold the token's bits alone are looked for.

    token_trace.py [--since SECONDS] [--exclude PATH]... PATH...

reads the token from the environment variable VEMO_TRACE_TOKEN (a command line is visible to every
process on the machine), searches every file under each PATH (a file or a folder), prints one line per
hit ("PATH: FORM at OFFSET") and ends with 1 when there is any, else 0. With --since, files whose
status changed (st_ctime, which no program can set back) before that time are passed over: a token
made fresh for the run cannot be in them. Excluded paths (files or folders) are passed over too.
"""
import argparse
import base64
import json
import os
import sys
import urllib.parse
from collections import namedtuple

Hit = namedtuple("Hit", "path form offset")

# Shorter encoded texts than this would be found by chance in a large folder.
MIN_FORM_LENGTH = 6


def _percent_forms(token):
    upper = urllib.parse.quote(token, safe="")
    lower = _lower_hex(upper)
    plus = urllib.parse.quote_plus(token, safe="")
    return {"url-encoded": upper, "url-encoded (lower-case hex)": lower, "form-encoded": plus,
            "form-encoded (lower-case hex)": _lower_hex(plus)}


def _lower_hex(text):
    parts = text.split("%")
    return parts[0] + "".join("%" + part[:2].lower() + part[2:] for part in parts[1:])


def _json_forms(token):
    return {"json-escaped": json.dumps(token)[1:-1],
            "json-escaped (unicode kept)": json.dumps(token, ensure_ascii=False)[1:-1]}


def base64_cores(data, alphabet=(b"+", b"/")):
    """The Base64 texts of DATA at byte offsets 0, 1 and 2 of an encoded stream, without the
    characters that also depend on the bytes around it."""
    cores = []
    for lead in range(3):
        encoded = base64.b64encode(b"\0" * lead + data, altchars=b"".join(alphabet))
        first = -(-8 * lead // 6)  # the first character whose six bits are all DATA's
        last = (8 * (lead + len(data))) // 6  # one past the last such character
        cores.append(encoded[first:last])
    return cores


def _c_escaped(token):
    """The token as Wine's debug channels print a narrow string: C escapes, "\\xNN" beyond ASCII."""
    named = {"\n": "\\n", "\r": "\\r", "\t": "\\t", '"': '\\"', "\\": "\\\\"}
    return "".join(named.get(chr(byte)) or (chr(byte) if 32 <= byte < 127 else "\\x%02x" % byte)
                   for byte in token.encode("utf-8"))


def forms(token):
    """{form name: bytes} of every form the token is looked for in."""
    texts = {"plain": token}
    texts.update(_percent_forms(token))
    texts.update(_json_forms(token))
    texts["c-escaped"] = _c_escaped(token)
    found = {name: text.encode("utf-8") for name, text in texts.items()}
    found["utf-16le"] = token.encode("utf-16-le")
    for source_name, source in (("", token.encode("utf-8")), (" of utf-16le", token.encode("utf-16-le"))):
        for alphabet_name, alphabet in (("base64", (b"+", b"/")), ("base64url", (b"-", b"_"))):
            for lead, core in enumerate(base64_cores(source, alphabet)):
                found["%s%s at alignment %d" % (alphabet_name, source_name, lead)] = core
    return {name: value for name, value in found.items() if len(value) >= MIN_FORM_LENGTH}


def _distinct(named_forms):
    """The forms with distinct bytes, each named by every form that has those bytes (an ASCII
    token's plain, URL and JSON forms are often the same): one hit per place."""
    names = {}
    for name, value in named_forms.items():
        names.setdefault(value, []).append(name)
    return [(" = ".join(shared), value) for value, shared in names.items()]


def search_bytes(data, named_forms):
    """(form, offset) of every occurrence of each form in DATA."""
    hits = []
    for name, value in _distinct(named_forms):
        at = data.find(value)
        while at >= 0:
            hits.append((name, at))
            at = data.find(value, at + 1)
    return sorted(hits, key=lambda hit: hit[1])


def _files(paths, excluded, since):
    excluded = [os.path.realpath(path) for path in excluded]

    def skipped(path):
        real = os.path.realpath(path)
        return any(real == ex or real.startswith(ex + os.sep) for ex in excluded)

    for root in paths:
        if os.path.isfile(root):
            candidates = [root]
        else:
            candidates = (os.path.join(folder, name) for folder, _, names in os.walk(root) for name in names)
        for path in candidates:
            if skipped(path) or os.path.islink(path) or not os.path.isfile(path):
                continue
            if since is not None and os.stat(path).st_ctime < since:
                continue
            yield path


def find_traces(token, paths, exclude=(), since=None):
    """Every Hit of TOKEN under PATHS (files or folders), EXCLUDE passed over."""
    if not token:
        raise ValueError("an empty token cannot be traced")
    named_forms = forms(token)
    hits = []
    for path in _files(paths, exclude, since):
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            continue  # gone meanwhile (a lock file, a temporary file)
        hits.extend(Hit(path, form, offset) for form, offset in search_bytes(data, named_forms))
    return hits


def describe(hits):
    return "\n".join("%s: %s at %d" % hit for hit in hits)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--since", type=float)
    parser.add_argument("--exclude", action="append", default=[])
    parser.add_argument("paths", nargs="+")
    args = parser.parse_args(argv)
    token = os.environ.get("VEMO_TRACE_TOKEN", "")
    if not token:
        parser.error("VEMO_TRACE_TOKEN is empty")
    hits = find_traces(token, args.paths, args.exclude, args.since)
    if hits:
        print(describe(hits))
    return 1 if hits else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
