"""The faults the stand-in publisher's download host makes on purpose, from a plan such as "cuts=3,errors=1".

A file's first request is the client's size probe (it reads the headers only): it is answered whole,
without a fault. The requests after it follow the plan:
  cuts=N     the file is cut N times: N points split it evenly, and every answer stops at the first
             point after the byte it starts at and closes its connection, having announced the whole
             length. A client that resumes where its bytes stopped meets each point once; one that
             starts again from the beginning meets the first point again, and never gets further.
  errors=N   the first N of them are answered with "503 Service Unavailable" and an HTML page.
An empty plan makes no faults. A plan is shared by the server's threads.
"""
import threading

PROBE, ERROR, BODY = "probe", "error", "body"


class DownloadFaults:
    def __init__(self, plan=""):
        self.cuts = 0
        self.errors = 0
        for item in filter(None, (part.strip() for part in plan.split(","))):
            name, _, value = item.partition("=")
            if name not in ("cuts", "errors") or not value.isdigit():
                raise ValueError("unknown download fault %r (known: cuts=N, errors=N)" % item)
            setattr(self, name, int(value))
        self._requests = {}
        self._lock = threading.Lock()

    def next_request(self, name):
        """PROBE, ERROR or BODY: what the next request for the file NAME gets."""
        with self._lock:
            seen = self._requests.get(name, 0)
            self._requests[name] = seen + 1
        return PROBE if seen == 0 else ERROR if seen <= self.errors else BODY

    def cut_points(self, size):
        return [size * k // (self.cuts + 1) for k in range(1, self.cuts + 1)]

    def body_end(self, start, size):
        """One past the last byte that a BODY answer starting at START sends of a file of SIZE bytes."""
        return min([point for point in self.cut_points(size) if point > start] + [size])
