#!/usr/bin/env python3
"""Runs the named tests from a copy of the build under a folder named with a space and a letter
outside ASCII ("My Projects/Motör tools"), as a newcomer's clone would hold it: each test's
program, its working folder's files and the program folder's resources are copied there, and the
test runs with CTest's command, environment and working folder moved into the copy. A test that
names a build file by its full path where Qt reads it as Latin-1 fails here.

usage: MovedBuild_test.py <build folder> <test name>...
"""
import json
import os
import shutil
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
    target = moved(source, build, copy)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy2(source, target)


def main():
    build = os.path.realpath(sys.argv[1])
    names = sys.argv[2:]
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "My Projects", "Motör tools", "build")
        # The resources the program folder holds (language files, settings), not its programs.
        program_folder = os.path.join(build, "bin")
        for name in os.listdir(program_folder):
            path = os.path.join(program_folder, name)
            if os.path.isdir(path):
                shutil.copytree(path, moved(path, build, copy), symlinks=True)
            elif not os.access(path, os.X_OK):
                copy_file(path, build, copy)
        for entry in test_entries(build, names):
            props = properties(entry)
            folder = props.get("WORKING_DIRECTORY", build)
            for name in os.listdir(folder):
                path = os.path.join(folder, name)
                if os.path.isfile(path) and name.endswith(".json"):
                    copy_file(path, build, copy)
            command = entry["command"]
            copy_file(command[0], build, copy)
            run = subprocess.run([moved(arg, build, copy) for arg in command],
                                 cwd=moved(folder, build, copy), env=environment(props, build, copy),
                                 capture_output=True, text=True, errors="replace")
            if run.returncode != 0:
                failures += 1
                print(f"FAIL: {entry['name']} from {copy} ended with {run.returncode}")
                print(run.stdout[-3000:])
                print(run.stderr[-3000:])
            else:
                print(f"ok: {entry['name']} from {copy}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
