#!/usr/bin/env python3
"""Runs scripts through the reference engine's runner and keeps what it writes beside each
script as NAME.ref (exit code, standard error, standard output, byte for byte).

usage: record_reference.py [--all] [SCRIPT...]
       record_reference.py --sound SCRIPT...
Without scripts: every script under scripts/ that has no .ref yet (--all: every script).
The runner is $PSRUN, by default /tmp/psref-build/psrun. The first line of a script may
name the runner's arguments as "// args: --call P"; the default is "--rowcol".

--sound keeps our own engine's output as NAME.sound instead, for scripts where the
reference is plainly wrong; the script's header comment says why. Our runner is
$ORVEL_PSRUN, by default build/bin/orvel-psrun of the source tree.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PSRUN = os.environ.get("PSRUN", "/tmp/psref-build/psrun")
ORVEL_PSRUN = os.environ.get("ORVEL_PSRUN", os.path.join(HERE, "../../../build/bin/orvel-psrun"))


def arguments(path):
    with open(path, "rb") as f:
        first = f.readline().decode("latin-1").strip()
    if first.startswith("// args:"):
        return first[len("// args:"):].split()
    return ["--rowcol"]


def record(path, runner=PSRUN, extension=".ref"):
    """A script that does not end within ten seconds is kept with exit code 124."""
    try:
        run = subprocess.run([runner] + arguments(path) + [path], capture_output=True, timeout=10)
        code, out, err = run.returncode, run.stdout, run.stderr
    except subprocess.TimeoutExpired as timeout:
        code, out, err = 124, timeout.stdout or b"", timeout.stderr or b""
    with open(path[:-4] + extension, "wb") as f:
        f.write(b"exit %d\n" % code)
        f.write(b"stderr %d\n" % len(err) + err + b"\n")
        f.write(b"stdout %d\n" % len(out) + out)
    print(os.path.relpath(path, HERE), code)


def main():
    args = sys.argv[1:]
    if args and args[0] == "--sound":
        for path in args[1:]:
            record(os.path.abspath(path), ORVEL_PSRUN, ".sound")
        return
    everything = "--all" in args
    scripts = [a for a in args if a != "--all"]
    if not scripts:
        for root, _, files in os.walk(os.path.join(HERE, "scripts")):
            for name in sorted(files):
                path = os.path.join(root, name)
                if name.endswith(".pas") and (everything or not os.path.exists(path[:-4] + ".ref")):
                    scripts.append(path)
    for path in sorted(scripts):
        record(os.path.abspath(path))


if __name__ == "__main__":
    main()
