"""Repeated measurements that hold on a shared machine: one warm-up round thrown away, then rounds in
which every side runs once, in an order that turns each round so no side always runs first; each side
is summed up by its median and its spread, and compared with another by the ratio of medians."""
import argparse
import os
import statistics


def interleaved(sides, rounds=5, warmup=1, report=None):
    """sides: {name: function() -> seconds, or {figure name: seconds} for a side timed on more than one
    clock}. Returns {figure name: [seconds of each counted round]}, a side's one figure named after it.
    report, when given, is called after every round, the warm-up too, with its label and its seconds
    by figure, so that a slow round can be told from the load beside it while the benchmark runs."""
    names = list(sides)
    results = {}
    for index in range(warmup + rounds):
        turn = index % len(names)
        by_side = {}
        for name in names[turn:] + names[:turn]:
            seconds = sides[name]()
            by_side[name] = seconds if isinstance(seconds, dict) else {name: seconds}
        this = {figure: value for name in names for figure, value in by_side[name].items()}
        if index >= warmup:
            for figure, value in this.items():
                results.setdefault(figure, []).append(value)
        if report:
            report("warm-up" if index < warmup else "round %d" % (index - warmup + 1), this)
    return results


def median(values):
    return statistics.median(values)


def spread(values):
    """The range of the values in percent of their median."""
    middle = median(values)
    return (max(values) - min(values)) / middle * 100 if middle else 0.0


def summary(values, unit="s"):
    """'0.83 s (0.80-0.90, spread 12%, 5 runs)'"""
    return "%.3f %s (%.3f-%.3f, spread %.0f%%, %d runs)" % (median(values), unit, min(values), max(values),
                                                            spread(values), len(values))


def each(values, unit="s"):
    """'0.812 0.833 0.790 s': every counted round in the order it ran."""
    return " ".join("%.3f" % value for value in values) + " " + unit


def verdict(value, target, at_least):
    met = value >= target if at_least else value <= target
    return "met" if met else "MISSED"


def figure(label, value, unit, target, at_least=True, digits=2):
    """One line: the figure, its target and whether it is met."""
    sign = ">=" if at_least else "<="
    shown = "%.*f%s" % (digits, value, unit)
    return "  %-36s %12s   target %s %g%s   %s" % (label, shown, sign, target, unit, verdict(value, target, at_least))


def load():
    return "load average %.2f %.2f %.2f on %d cores" % (*os.getloadavg(), os.cpu_count())


def command_line(doc, root):
    """The benchmarks' one command line, [BUILD] [--rounds N]: returns the build folder (by default the
    tests' build under root) and the number of counted rounds."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(root, "build", "x86_64"))
    parser.add_argument("--rounds", type=int, default=5)
    options = parser.parse_args()
    return os.path.abspath(options.build), options.rounds
