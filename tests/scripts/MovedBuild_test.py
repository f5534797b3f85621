#!/usr/bin/env python3
"""Runs the named tests from a copy of the build under a folder named with a space and a letter
outside ASCII ("My Projects/Motör tools"), as a newcomer's clone would hold it: each test's
program and its working folder's files are copied there, and the test runs with CTest's command,
environment and working folder moved into the copy; the test program makes its program folder
there, beside the copy's bin/ (tests/support/OwnProgramFolder.h). A test that names a build file
by its full path where Qt reads it as Latin-1 fails here.

Nothing of the build's program folder is copied or opened: it is the user's, holding the settings
the program saved and, while scripts/run's program is open, the live simulated drive's
pseudo-terminal. The copy is removed however this run ends, also when CTest kills it at its time-out.

usage: MovedBuild_test.py <build folder> <test name>...
"""
import json
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile


def test_entries(build, names):
    shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                           check=True, capture_output=True, text=True).stdout
    tests = {t["name"]: t for t in json.loads(shown)["tests"]}
    missing = [n for n in names if n not in tests]
    if missing:
        sys.exit("no such tests: " + ", ".join(missing))
    return [tests[n] for n in names]


def properties(entry):
    return {p["name"]: p["value"] for p in entry.get("properties", [])}


def moved(text, build, copy):
    return text.replace(build, copy)


def environment(props, build, copy):
    env = dict(os.environ)
    env.pop("GTEST_OUTPUT", None)  # the run the suite made of the same program keeps its report
    for item in props.get("ENVIRONMENT", []):
        name, _, value = item.partition("=")
        env[name] = moved(value, build, copy)
    for item in props.get("ENVIRONMENT_MODIFICATION", []):
        name, _, change = item.partition("=")
        op, _, value = change.partition(":")
        if op != "set":
            sys.exit("environment change not handled here: " + item)
        env[name] = moved(value, build, copy)
    return env


def copy_file(source, build, copy):
    """Copies a regular file of the build; never a link or a device."""
    if not stat.S_ISREG(os.lstat(source).st_mode):
        sys.exit("not a regular file, not copied: " + source)
    target = moved(source, build, copy)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy2(source, target)


class Watchdog:
    """Removes the work folder, and ends the tests still running in it, when this process ends in
    any way: CTest ends a test at its time-out with SIGKILL, which no handler sees. A child in a
    session of its own reads the process groups of the tests started until the pipe from this
    process closes at its end."""

    def __init__(self, folder):
        read, self.pipe = os.pipe()
        if os.fork() == 0:
            os.close(self.pipe)
            os.setsid()
            signal.signal(signal.SIGHUP, signal.SIG_IGN)
            null = os.open(os.devnull, os.O_RDWR)
            for fd in (0, 1, 2):
                os.dup2(null, fd)
            groups = b""
            while chunk := os.read(read, 4096):
                groups += chunk
            for group in groups.split():
                try:
                    os.killpg(int(group), signal.SIGKILL)
                except OSError:
                    pass
            shutil.rmtree(folder, ignore_errors=True)
            os._exit(0)
        os.close(read)

    def started(self, process):
        os.write(self.pipe, b"%d\n" % process.pid)


def main():
    build = os.path.realpath(sys.argv[1])
    names = sys.argv[2:]
    failures = 0
    work = tempfile.mkdtemp()
    watchdog = Watchdog(work)
    try:
        copy = os.path.join(work, "My Projects", "Motör tools", "build")
        # The tests' own homes go in the work folder too, so that a test ended with it leaves
        # none behind.
        temporary = os.path.join(work, "tmp")
        os.makedirs(temporary)
        for entry in test_entries(build, names):
            props = properties(entry)
            folder = props.get("WORKING_DIRECTORY", build)
            for name in os.listdir(folder):
                path = os.path.join(folder, name)
                if name.endswith(".json") and stat.S_ISREG(os.lstat(path).st_mode):
                    copy_file(path, build, copy)
            command = entry["command"]
            copy_file(command[0], build, copy)
            env = environment(props, build, copy)
            env["TMPDIR"] = temporary
            process = subprocess.Popen([moved(arg, build, copy) for arg in command],
                                       cwd=moved(folder, build, copy), env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                       errors="replace", start_new_session=True)
            watchdog.started(process)
            stdout, stderr = process.communicate()
            if process.returncode != 0:
                failures += 1
                print(f"FAIL: {entry['name']} from {copy} ended with {process.returncode}")
                print(stdout[-3000:])
                print(stderr[-3000:])
            else:
                print(f"ok: {entry['name']} from {copy}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
