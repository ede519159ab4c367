#!/usr/bin/env python3
"""Checks that every folder library links exactly the libraries it includes.

The include directories make an include of a library that is not linked
fail to compile, but a library reached through another one's PUBLIC links
compiles too, and a link nothing includes any more goes unnoticed. So for
each marbeta_subsystem() call this compares the declared lists with the
includes of the folder's files:

  PUBLIC     the folders that the folder's headers include
  PRIVATE    the further folders that only its sources include
  TEST_LIBS  the folders that its tests include, beside its own and testing/

The same holds for the other targets built from the project's code: the
links of the editor (main.cpp), of the test support (testing/*.cpp), of the
benchmarks (bench/*.cpp) and of each fuzz target (fuzz/NAME.cpp) are the
folders their sources include.

"marbeta/version.h" stands for marbeta_version. Libraries that are not the
project's own (SDL, libpng, ...) are left alone. Usage: check_links.py SOURCE_DIR
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.MULTILINE)
SUBSYSTEM = re.compile(r"marbeta_subsystem\(([^)]*)\)", re.DOTALL)
LINKS = re.compile(r"target_link_libraries\(\s*([\w-]+)([^)]*)\)", re.DOTALL)


def library_of(folder):
    return "marbeta_version" if folder == "marbeta" else "marbeta_" + folder


def included(files, own):
    libraries = set()
    for path in files:
        for folder in INCLUDE.findall(path.read_text(encoding="latin-1")):
            if folder != own:
                libraries.add(library_of(folder))
    return libraries


def declared(call):
    words = re.sub(r"#[^\n]*", "", call).split()
    name, lists, current = words[0], {"PUBLIC": set(), "PRIVATE": set(), "TEST_LIBS": set()}, None
    for word in words[1:]:
        if word in lists:
            current = lists[word]
        elif word.startswith("marbeta_") and current is not None:
            current.add(word)
    return name, lists


def linked(cmake):
    """The project's libraries linked to each target in a CMakeLists.txt."""
    targets = {}
    for target, words in LINKS.findall(re.sub(r"#[^\n]*", "", cmake.read_text())):
        targets.setdefault(target, set()).update(
            word for word in words.split() if word.startswith("marbeta_"))
    return targets


def other_targets(root):
    """(CMakeLists.txt, target, its sources) of the targets that are not
    folder libraries."""
    yield root / "CMakeLists.txt", "marbeta", [root / "main.cpp"]
    yield root / "testing/CMakeLists.txt", "marbeta_testing", root.glob("testing/*.cpp")
    yield root / "bench/CMakeLists.txt", "marbeta_bench", root.glob("bench/*.cpp")
    for source in sorted(root.glob("fuzz/*.cpp")):
        yield root / "fuzz/CMakeLists.txt", source.stem, [source]


def main():
    root = pathlib.Path(sys.argv[1])
    faults = []
    for cmake, target, sources in other_targets(root):
        own = target.removeprefix("marbeta_")
        wanted = included(sources, own)
        have = linked(cmake).get(target, set())
        where = cmake.relative_to(root)
        for library in sorted(wanted - have):
            faults.append(f"{where}: {target} lacks {library}")
        for library in sorted(have - wanted):
            faults.append(f"{where}: {target} links {library}, which nothing there includes")
    for cmake in sorted(root.glob("*/CMakeLists.txt")):
        for call in SUBSYSTEM.findall(cmake.read_text()):
            name, lists = declared(call)
            folder = root / name
            headers = included(folder.glob("*.h"), name)
            sources = included(folder.glob("*.cpp"), name) - headers
            sources_of_tests = (p for p in folder.glob("tests/**/*") if p.suffix in (".h", ".cpp"))
            tests = included(sources_of_tests, name) - {"marbeta_testing"}
            for kind, wanted in (("PUBLIC", headers), ("PRIVATE", sources), ("TEST_LIBS", tests)):
                for library in sorted(wanted - lists[kind]):
                    faults.append(f"{cmake.relative_to(root)}: {kind} lacks {library}")
                for library in sorted(lists[kind] - wanted):
                    faults.append(f"{cmake.relative_to(root)}: {kind} names {library}, "
                                  "which nothing there includes")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
