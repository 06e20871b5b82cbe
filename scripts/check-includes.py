#!/usr/bin/env python3
"""Reads the #include lines of the tree and fails when one breaks the layering of the engine.

Rules:
  - a file under src/platform/FOLDER/ includes only platform folders at or below FOLDER's layer
    (and no game, kit or core code);
  - nothing outside src/platform/ includes a platform detail/ header;
  - game, kit and core code (every src/ folder but platform and app) includes neither
    platform/front_end/ nor Bullet, SDL, OpenGL or SQLite headers.

Usage: check-includes.py [ROOT] [--allow FILE]    prints one line per offending include
       check-includes.py --self-test              runs the checker on planted cases
The allow file lists "PATH INCLUDE  # reason" lines that are tolerated for now; a line that no
longer matches an include in the tree is an error too, so the list only shrinks.
"""
import os
import re
import sys
import tempfile

# Low to high: a folder may include its own folder and any folder before it.
LAYERS = [
    "text",
    "runtime",
    "scene",
    "content",
    "storage",
    "device",
    "physics",
    "animation",
    "audio",
    "input",
    "render",
    "ui",
    "engine",
    "front_end",
]
RANK = {name: i for i, name in enumerate(LAYERS)}

# src/ folders holding game, kit and core code (src/app, the executable's main, may use the window
# front end; src/platform is the engine).
GAME_FOLDERS = {"core", "audio", "haptics", "user_interface", "gameplay_kit", "game"}
PROJECT_TOPS = {"platform", "app"} | GAME_FOLDERS

# Headers of the libraries the engine hides.
HIDDEN_LIBRARY = re.compile(
    r"^(SDL[^/]*\.h|SDL2/.*|sqlite3\.h|GL/.*|GLES\d*/.*|EGL/.*|KHR/.*|bt[A-Z].*\.h|"
    r"Bullet[A-Za-z]*/.*|LinearMath/.*)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SCANNED = ("src", "tests", "bench", "fuzz", "tools")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def source_files(root):
    for top in SCANNED:
        base = os.path.join(root, top)
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes_of(root, path):
    """(line number, include as written, resolved project path or None, angle brackets)."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            angle, written = m.group(1) == "<", m.group(2)
            resolved = None
            if not angle:
                beside = os.path.normpath(os.path.join(os.path.dirname(path), written)).replace(os.sep, "/")
                if os.path.isfile(os.path.join(root, beside)):
                    resolved = beside
                elif written.split("/")[0] in PROJECT_TOPS:
                    resolved = "src/" + written
            yield number, written, resolved, angle


def offence(path, written, resolved, angle):
    """The rule an include breaks, or None."""
    parts = path.split("/")
    target = resolved.split("/") if resolved else []
    target_platform = len(target) > 3 and target[:2] == ["src", "platform"]
    if parts[:2] == ["src", "platform"] and len(parts) > 3:
        own = parts[2]
        if own not in RANK:
            return f"folder platform/{own} is not in the layer table"
        if target_platform:
            other = target[2]
            if other not in RANK:
                return f"folder platform/{other} is not in the layer table"
            if RANK[other] > RANK[own]:
                return f"{own} (layer {RANK[own] + 1}) includes {other} (layer {RANK[other] + 1}), a higher layer"
        elif resolved and target[0] == "src":
            return "the engine includes code above it (src/" + target[1] + ")"
        return None
    if target_platform and "detail" in target[3:-1]:
        return "a platform detail/ header outside src/platform"
    if len(parts) > 2 and parts[0] == "src" and parts[1] in GAME_FOLDERS:
        if angle and HIDDEN_LIBRARY.match(written):
            return "game, kit or core code includes a library the engine hides"
        if target_platform and target[2] == "front_end":
            return "game, kit or core code includes the window front end (only src/app may)"
    return None


def read_allow(path):
    allowed = {}
    if not path or not os.path.isfile(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            entry = line.split("#", 1)[0].split()
            if entry:
                allowed[(entry[0], entry[1] if len(entry) > 1 else "")] = number
    return allowed


def check(root, allow_path):
    allowed = read_allow(allow_path)
    used = set()
    problems = []
    for path in source_files(root):
        for number, written, resolved, angle in includes_of(root, path):
            rule = offence(path, written, resolved, angle)
            if not rule:
                continue
            if (path, written) in allowed:
                used.add((path, written))
                continue
            problems.append(f'{path}:{number}: #include "{written}": {rule}')
    for key, number in sorted(allowed.items(), key=lambda kv: kv[1]):
        if key not in used:
            problems.append(f"{allow_path}:{number}: {key[0]} {key[1]}: allowed but no longer found (delete the line)")
    return problems


# Planted cases: (file, include line, expected to fail).
SELF_TEST_CASES = [
    ("src/platform/runtime/a.cpp", '#include "platform/runtime/b.h"', False),
    ("src/platform/runtime/a.cpp", '#include "platform/text/b.h"', False),
    ("src/platform/runtime/a.cpp", '#include "platform/scene/b.h"', True),
    ("src/platform/scene/a.cpp", '#include "platform/content/b.h"', True),
    ("src/platform/physics/a.cpp", '#include "platform/engine/b.h"', True),
    ("src/platform/physics/a.cpp", '#include "platform/storage/b.h"', False),
    ("src/platform/ui/a.cpp", '#include "platform/render/b.h"', False),
    ("src/platform/render/a.cpp", '#include "platform/ui/b.h"', True),
    ("src/platform/input/a.cpp", '#include "platform/render/b.h"', True),
    ("src/platform/engine/a.cpp", '#include "platform/scene/detail/b.h"', False),
    ("src/platform/engine/a.cpp", '#include "platform/front_end/b.h"', True),
    ("src/platform/front_end/a.cpp", '#include "platform/engine/b.h"', False),
    ("src/platform/render/gl/a.cpp", '#include "platform/ui/b.h"', True),
    ("src/platform/physics/detail/a.cpp", '#  include "platform/audio/b.h"', True),
    ("src/platform/physics/detail/a.cpp", "#include <btBulletDynamicsCommon.h>", False),
    ("src/platform/newfolder/a.cpp", '#include "platform/text/b.h"', True),
    ("src/platform/content/a.cpp", '#include "core/b.h"', True),
    ("src/game/a.cpp", '#include "platform/physics/detail/b.h"', True),
    ("tests/platform/a.cpp", '#include "platform/render/detail/b.h"', True),
    ("bench/a.cpp", '#include "platform/physics/detail/b.h"', True),
    ("src/game/a.cpp", '#include "platform/physics/rigidbody.h"', False),
    ("src/game/a.cpp", "#include <SDL.h>", True),
    ("src/core/a.cpp", "#include <SDL2/SDL_haptic.h>", True),
    ("src/gameplay_kit/a.cpp", "#include <sqlite3.h>", True),
    ("src/audio/a.cpp", "#include <GL/gl.h>", True),
    ("src/user_interface/a.cpp", "#include <LinearMath/btVector3.h>", True),
    ("src/haptics/a.cpp", "#include <btBulletCollisionCommon.h>", True),
    ("src/game/a.cpp", "#include <glm/vec3.hpp>", False),
    ("src/game/a.cpp", '#include "platform/front_end/b.h"', True),
    ("src/app/a.cpp", '#include "platform/front_end/b.h"', False),
    ("src/app/a.cpp", "#include <SDL.h>", False),
    ("tests/platform/a.cpp", "#include <sqlite3.h>", False),
    ("src/game/a.cpp", '// #include "platform/physics/detail/b.h"', False),
]


def self_test():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        for i, (path, line, should_fail) in enumerate(SELF_TEST_CASES):
            case_root = os.path.join(root, str(i))
            os.makedirs(os.path.join(case_root, os.path.dirname(path)))
            with open(os.path.join(case_root, path), "w") as f:
                f.write(line + "\n")
            failed = bool(check(case_root, None))
            if failed != should_fail:
                failures.append(f"{path}: {line}: expected {'a failure' if should_fail else 'no failure'}")
        # An allowed include passes; an allow line that matches nothing fails.
        allow_root = os.path.join(root, "allow")
        os.makedirs(os.path.join(allow_root, "src/platform/scene"))
        with open(os.path.join(allow_root, "src/platform/scene/a.cpp"), "w") as f:
            f.write('#include "platform/content/b.h"\n')
        allow = os.path.join(allow_root, "allow.txt")
        with open(allow, "w") as f:
            f.write("src/platform/scene/a.cpp platform/content/b.h  # being removed\n")
        if check(allow_root, allow):
            failures.append("an allowed include was reported")
        with open(allow, "a") as f:
            f.write("src/platform/scene/c.cpp platform/content/b.h  # being removed\n")
        if len(check(allow_root, allow)) != 1:
            failures.append("a stale allow line was not reported")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    allow = None
    if "--allow" in argv:
        i = argv.index("--allow")
        allow = argv[i + 1]
        del argv[i:i + 2]
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(root, allow)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layering (see docs/engine.md, Layers)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
