"""The token-trace check finds a token in each form it may be written in, and nothing else."""
import base64
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import token_trace  # noqa: E402

PLAIN_TOKEN = "Tk7pQz2mVb9xRw4LsH8c"
HARD_TOKEN = 'a b"c,d --winid=1 \u4e2d/x+y=z&q'

# The tokens as Wine's debug channel prints them.
WINE_PRINTS = {PLAIN_TOKEN: PLAIN_TOKEN.encode(), HARD_TOKEN: b'a b\\"c,d --winid=1 \\xe4\\xb8\\xad/x+y=z&q'}


def wide(text):
    return text.encode("utf-16-le")


# (name, how a program might write the token inside a longer text, the form the check names). The
# Base64 writings have neighbours whose bits differ from the zero bits of a text that ends there.
WRITINGS = [
    ("log line", lambda t: ("2026-12-17 [Main.cpp:12] token=" + t + " done\n").encode(), "plain"),
    ("query", lambda t: ("GET /p?a=1&token=" + urllib.parse.quote(t, safe="") + "&b=2").encode(), "url-encoded"),
    ("query, lower hex", lambda t: ("?token=" + re.sub("%..", lambda m: m.group().lower(), urllib.parse.quote(t, safe=""))).encode(),
     "url-encoded (lower-case hex)"),
    ("form body", lambda t: ("x=1&token=" + urllib.parse.quote_plus(t, safe="")).encode(), "form-encoded"),
    ("json document", lambda t: json.dumps({"cmd": "x", "token": t}).encode(), "json-escaped"),
    ("json document, utf-8", lambda t: json.dumps({"token": t}, ensure_ascii=False).encode(),
     "json-escaped (unicode kept)"),
    ("wine debug channel", lambda t: b'0108:warn:debugstr:OutputDebugStringA "token=' + WINE_PRINTS[t] + b'"\n',
     "c-escaped"),
    ("wide text", lambda t: wide("--token=" + t + " --source=QZ"), "utf-16le"),
    ("base64, aligned", lambda t: base64.b64encode(("abc" + t + "~").encode()), "base64 at alignment 0"),
    ("base64, one byte in", lambda t: base64.b64encode(("abcd" + t + "~~").encode()), "base64 at alignment 1"),
    ("base64, two bytes in", lambda t: base64.b64encode(("ab" + t + "~~~").encode()), "base64 at alignment 2"),
    ("base64 url alphabet", lambda t: base64.urlsafe_b64encode(("{\"t\":\"" + t + "\"}").encode()), "base64url"),
    ("base64 of a wide text", lambda t: base64.b64encode(wide("x" + t + "~")), "base64 of utf-16le"),
]


class FormsTest(unittest.TestCase):
    def test_each_writing_is_found_and_named_by_its_form(self):
        for token in (PLAIN_TOKEN, HARD_TOKEN):
            named = token_trace.forms(token)
            for name, write, form in WRITINGS:
                with self.subTest(token=token, writing=name):
                    found = [hit[0] for hit in token_trace.search_bytes(b"head " + write(token) + b" tail", named)]
                    self.assertTrue(any(form in names for names in found), found)

    def test_texts_without_the_token_give_no_hit(self):
        named = token_trace.forms(HARD_TOKEN)
        near = [
            HARD_TOKEN[:-1].encode(),  # cut short
            ("token=<%d characters>" % len(HARD_TOKEN)).encode(),  # the mask the programs write
            HARD_TOKEN.upper().encode(),
            wide(HARD_TOKEN[1:]),
            base64.b64encode(HARD_TOKEN[2:].encode()),
            os.urandom(1 << 20),
        ]
        for text in near:
            with self.subTest(text=text[:40]):
                self.assertEqual(token_trace.search_bytes(text, named), [])

    def test_every_occurrence_is_reported_with_its_offset(self):
        data = b"12" + PLAIN_TOKEN.encode() + b"--" + PLAIN_TOKEN.encode()
        hits = token_trace.search_bytes(data, token_trace.forms(PLAIN_TOKEN))
        self.assertEqual([offset for _, offset in hits], [2, 4 + len(PLAIN_TOKEN)])

    def test_an_empty_token_is_refused(self):
        with self.assertRaises(ValueError):
            token_trace.find_traces("", [tempfile.gettempdir()])


class FilesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.addCleanup(self.folder.cleanup)

    def write(self, relative, data):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_hits_name_file_and_form_and_exclusions_hold(self):
        log = self.write("prefix/drive_c/users/x/Log/main.log", b"line token=" + HARD_TOKEN.encode() + b"\n")
        reg = self.write("prefix/user.reg", wide('"' + HARD_TOKEN + '"'))
        self.write("prefix/clean.txt", b"nothing here")
        record = self.write("records/game-arguments.txt", HARD_TOKEN.encode())
        self.write("records/excluded/more.txt", HARD_TOKEN.encode())
        hits = token_trace.find_traces(HARD_TOKEN, [self.root],
                                       exclude=[record, os.path.join(self.root, "records", "excluded")])
        self.assertEqual(sorted((hit.path, hit.form) for hit in hits), sorted([(log, "plain"), (reg, "utf-16le")]))

    def test_files_unchanged_since_the_run_began_are_passed_over(self):
        old = self.write("old.txt", PLAIN_TOKEN.encode())
        since = os.stat(old).st_ctime
        fresh = self.write("fresh.txt", PLAIN_TOKEN.encode())
        while os.stat(fresh).st_ctime <= since:  # the clock's step may be coarse
            fresh = self.write("fresh.txt", PLAIN_TOKEN.encode())
        since = os.stat(fresh).st_ctime
        # A program may set a file's times back; its change time still tells that it was written.
        os.utime(fresh, (since - 3600, since - 3600))
        self.assertEqual(len(token_trace.find_traces(PLAIN_TOKEN, [self.root])), 2)
        self.assertEqual([hit.path for hit in token_trace.find_traces(PLAIN_TOKEN, [self.root], since=since)], [fresh])

    def test_command_line_reports_hits_and_exit_code(self):
        log = self.write("a/log.txt", b"x" + base64.b64encode(b"y" + PLAIN_TOKEN.encode()))
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "token_trace.py")
        env = dict(os.environ, VEMO_TRACE_TOKEN=PLAIN_TOKEN)
        found = subprocess.run([sys.executable, script, self.root], env=env, capture_output=True, text=True)
        self.assertEqual(found.returncode, 1, found.stderr)
        # The Base64 text starts at offset 1; its third character is the first made of the token's bits alone.
        self.assertEqual(found.stdout, log + ": base64 at alignment 1 = base64url at alignment 1 at 3\n")
        clean = subprocess.run([sys.executable, script, self.root],
                               env=dict(env, VEMO_TRACE_TOKEN="other-token-1234567"), capture_output=True, text=True)
        self.assertEqual((clean.returncode, clean.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
