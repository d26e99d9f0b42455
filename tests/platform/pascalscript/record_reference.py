#!/usr/bin/env python3
"""Runs scripts through the reference engine's runner and keeps what it writes beside each
script as NAME.ref (exit code, standard error, standard output, byte for byte).

usage: record_reference.py [--all] [SCRIPT...]
Without scripts: every script under scripts/ that has no .ref yet (--all: every script).
The runner is $PSRUN, by default /tmp/psref-build/psrun. The first line of a script may
name the runner's arguments as "// args: --call P"; the default is "--rowcol".
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PSRUN = os.environ.get("PSRUN", "/tmp/psref-build/psrun")


def arguments(path):
    with open(path, "rb") as f:
        first = f.readline().decode("latin-1").strip()
    if first.startswith("// args:"):
        return first[len("// args:"):].split()
    return ["--rowcol"]


def record(path):
    run = subprocess.run([PSRUN] + arguments(path) + [path], capture_output=True, timeout=60)
    with open(path[:-4] + ".ref", "wb") as f:
        f.write(b"exit %d\n" % run.returncode)
        f.write(b"stderr %d\n" % len(run.stderr) + run.stderr + b"\n")
        f.write(b"stdout %d\n" % len(run.stdout) + run.stdout)
    print(os.path.relpath(path, HERE), run.returncode)


def main():
    args = sys.argv[1:]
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
