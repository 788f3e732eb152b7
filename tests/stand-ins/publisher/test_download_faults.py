"""The stand-in publisher's download host cuts and fails where its plan says, and only there."""
import http.client
import os
import sys
import tempfile
import threading
import unittest
from http.server import ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import publisher  # noqa: E402
from download_faults import PROBE, DownloadFaults  # noqa: E402

SIZE = 100000


class DownloadFaultsTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.package = os.urandom(SIZE)
        with open(os.path.join(folder.name, "vemo.7z"), "wb") as f:
            f.write(self.package)
        self.log = os.path.join(folder.name, "publisher.log")
        os.environ.update(VEMO_TEST_SERVE_DIR=folder.name, VEMO_PUBLISHER_LOG=self.log)
        self.addCleanup(os.environ.pop, "VEMO_PUBLISHER_LOG")

    def serve(self, plan, handler=publisher.Handler):
        publisher.plan_download_faults(plan)
        server = ThreadingHTTPServer(("127.0.0.1", 0), handler)
        server.daemon_threads = False  # so that closing the server waits until each answer is logged
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(self.stop)
        self.server, self.port = server, server.server_port

    def stop(self):
        """Stops serving once every request has been answered and logged."""
        self.server.shutdown()
        self.server.server_close()

    def get(self, first=0):
        """(status, body bytes received, whether the body was complete) of one request from FIRST."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", "/files/vemo.7z", headers={"Range": "bytes=%d-" % first} if first else {})
        answer = connection.getresponse()
        try:
            return answer.status, answer.read(), True
        except http.client.IncompleteRead as cut:
            return answer.status, cut.partial, False
        finally:
            connection.close()

    def logged(self):
        self.stop()
        return publisher.read_log(self.log)

    def test_a_resuming_client_meets_each_cut_once_and_fetches_no_byte_twice(self):
        self.serve("cuts=3")
        self.assertEqual(self.get(), (200, self.package, True))  # the size probe: whole, never cut
        received, answers = b"", []
        while True:
            status, body, whole = self.get(len(received))
            answers.append((status, len(received), whole))
            received += body
            if whole:
                break
        self.assertEqual(received, self.package)
        self.assertEqual(answers, [(200, 0, False), (206, 25000, False), (206, 50000, False), (206, 75000, True)])
        self.assertEqual([(entry["range"], entry["answered"], entry["sent"], entry["cut"]) for entry in self.logged()],
                         [(None, 200, SIZE, False), (None, 200, 25000, True), ("bytes=25000-", 206, 25000, True),
                          ("bytes=50000-", 206, 25000, True), ("bytes=75000-", 206, 25000, False)])

    def test_a_client_that_starts_over_never_passes_the_first_cut(self):
        self.serve("cuts=2")
        self.get()
        for _ in range(3):
            self.assertEqual(self.get()[1:], (self.package[: SIZE // 3], False))

    def test_errors_come_after_the_size_probe_and_then_stop(self):
        self.serve("errors=2,cuts=1")
        self.assertEqual([self.get()[0] for _ in range(3)], [200, 503, 503])
        self.assertEqual(self.get(), (200, self.package[: SIZE // 2], False))
        self.assertEqual(self.get(SIZE // 2), (206, self.package[SIZE // 2:], True))
        self.assertEqual([(entry["answered"], entry["cut"]) for entry in self.logged()],
                         [(200, False), (503, False), (503, False), (200, True), (206, False)])

    def test_the_log_keeps_the_order_requests_came_in(self):
        # On a busy machine the thread that answered a request can log it after the thread of a later
        # request has logged: here the size probe's answer is logged only once the next one is (or
        # after 30 s).
        later_logged = threading.Event()

        class ProbeLoggedLast(publisher.Handler):
            def _log(self, **entry):
                if self._kind == PROBE:
                    later_logged.wait(30)
                super()._log(**entry)
                if self._kind != PROBE:
                    later_logged.set()

        self.serve("", ProbeLoggedLast)
        self.assertEqual(self.get(), (200, self.package, True))
        self.assertEqual(self.get(SIZE - 10), (206, self.package[-10:], True))
        self.assertEqual([(entry["range"], entry["answered"]) for entry in self.logged()],
                         [(None, 200), ("bytes=%d-" % (SIZE - 10), 206)])

    def test_no_plan_serves_the_whole_file(self):
        self.serve("")
        self.assertEqual(self.get(), (200, self.package, True))
        self.assertEqual(self.get(SIZE - 10), (206, self.package[-10:], True))

    def test_an_unknown_fault_is_refused(self):
        for plan in ("cut=3", "errors=x", "drop"):
            with self.subTest(plan=plan), self.assertRaises(ValueError):
                DownloadFaults(plan)


if __name__ == "__main__":
    unittest.main()
