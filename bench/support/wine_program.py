"""Runs a Windows program of a build folder in that build's Wine prefix through the project's runner."""
import os
import subprocess

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def windows(path):
    """The Wine path of a host path (drive Z: is the host's root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def arch(build):
    """The build's architecture, from the tool chain it was configured with."""
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_TOOLCHAIN_FILE:"):
                return "i686" if "i686" in line else "x86_64"
    return "x86_64"


def run(build, program, *args, cwd=None, timeout=600):
    """Runs `program` (a host path) and returns its standard output; a failure raises with its stderr."""
    runner = [os.path.join(ROOT, "tools", "wine", "run.sh"), os.path.join(build, "wine", "prefix"), arch(build)]
    done = subprocess.run(runner + [program, *args], capture_output=True, text=True, cwd=cwd, timeout=timeout)
    if done.returncode != 0:
        raise RuntimeError("%s %s ended with %d: %s" % (os.path.basename(program), " ".join(args), done.returncode,
                                                        done.stderr.strip()[-500:]))
    return done.stdout


def fields(output):
    """'seconds=0.5 bytes=10' -> {'seconds': '0.5', 'bytes': '10'} (the last line holding any '=')."""
    lines = [line for line in output.splitlines() if "=" in line]
    return dict(item.split("=", 1) for item in lines[-1].split()) if lines else {}
