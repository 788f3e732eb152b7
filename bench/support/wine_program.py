"""Runs a Windows program of a build folder in that build's Wine prefix through the project's runner."""
import os
import subprocess
import tempfile
import time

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
    return checked(program, args, done.returncode, done.stdout, done.stderr)


def checked(program, args, status, stdout, stderr):
    """What a program printed, when it ended well; a failure raises with the end of its stderr."""
    if status != 0:
        raise RuntimeError("%s %s ended with %d: %s" % (os.path.basename(program), " ".join(args), status,
                                                        stderr.strip()[-500:]))
    return stdout


def wine_environment(prefix, arch_name):
    """The environment and the Wine loader that the project's runner starts a program with."""
    script = 'source "$0" "$1" "$2" && env -0 && printf "VEMO_WINE=%s\\0" "$WINE"'
    common = os.path.join(ROOT, "tools", "wine", "common.sh")
    dump = subprocess.run(["bash", "-c", script, common, prefix, arch_name], check=True, capture_output=True).stdout
    env = dict(item.split("=", 1) for item in dump.decode().split("\0") if "=" in item)
    # The runner's locale, which fixes the ANSI code page (tools/wine/run.sh).
    env["LC_ALL"] = "C.UTF-8"
    return env, env.pop("VEMO_WINE")


def run_whole(build, program, *args, timeout=600):
    """Runs `program` as a player's desktop starts it, with Wine's own loader in the build's prefix
    whose server is up, and returns its standard output and the seconds from the start of the Wine
    process to its end: Wine's start and end included, which the program's own clock leaves out."""
    prefix, arch_name = os.path.join(build, "wine", "prefix"), arch(build)
    subprocess.run([os.path.join(ROOT, "tools", "wine", "warm.sh"), prefix, arch_name], check=True)
    env, wine = wine_environment(prefix, arch_name)
    # Files, not pipes: a process that Wine leaves behind holding them must not stop the clock late.
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
        start = time.monotonic()
        status = subprocess.run([wine, program, *args], env=env, stdout=out, stderr=err, timeout=timeout).returncode
        seconds = time.monotonic() - start
        out.seek(0)
        err.seek(0)
        return checked(program, args, status, out.read(), err.read()), seconds


def fields(output):
    """'seconds=0.5 bytes=10' -> {'seconds': '0.5', 'bytes': '10'} (the last line holding any '=')."""
    lines = [line for line in output.splitlines() if "=" in line]
    return dict(item.split("=", 1) for item in lines[-1].split()) if lines else {}
