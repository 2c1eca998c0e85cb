#!/usr/bin/env python3
"""Checks the layering of the source tree from its #include lines.

    python3 scripts/check_layers.py [SOURCE_DIR]

A module is a folder under engine/ or game/ (engine/render, game/data, ...; files directly in
game/ are the module "game"). It fails, naming the include lines at fault, when
  - engine/ includes game/ or app/, or game/ includes app/;
  - an engine module depends on itself through others: a cycle among the engine's modules;
  - the game's base (game/data: tables, saved data, statistics; game/platform: the host bridge,
    sound and quality) reaches up into the match or the screens (gameplay, modes, presentation,
    ui, bot), or the two base modules include each other both ways. The match and the screens
    call each other by the game's design (the match manager asks the mode, the mode books the
    match), so cycles among those are allowed; the base stays below them. The one exception is
    game/gameplay/HelpUtil.h, the court's constants and the helpers every subsystem shares;
  - engine/render includes engine/ui (the renderer draws the toolkit's draw list, which is the
    renderer's own type, and knows nothing else of the toolkit).
Run by ctest (layers.check), so a change that closes a cycle fails the suite, not the next review.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
BASE = {"game/data", "game/platform"}
UPPER = {"game/gameplay", "game/modes", "game/presentation", "game/ui", "game/bot"}


def module_of(path):
    parts = path.split("/")
    if parts[0] == "app":
        return "app"
    if parts[0] in ("engine", "game"):
        return "/".join(parts[:2]) if len(parts) > 2 else parts[0]
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    edges = {}  # (from, to) -> first "file:line" seen
    for top in ("engine", "game", "app"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                src = module_of(rel)
                with open(full, encoding="utf-8", errors="replace") as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        dst = module_of(m.group(1))
                        if src in BASE and m.group(1) == "game/gameplay/HelpUtil.h":
                            continue  # the shared helpers (see above)
                        if dst and dst != src:
                            edges.setdefault((src, dst), f"{rel}:{n}: #include \"{m.group(1)}\"")

    errors = []
    for (src, dst), where in sorted(edges.items()):
        if src.startswith("engine") and not dst.startswith("engine"):
            errors.append(f"{where}: the engine never includes {dst}/")
        if src.startswith("game") and dst == "app":
            errors.append(f"{where}: the game never includes app/")
        if src == "engine/render" and dst == "engine/ui":
            errors.append(f"{where}: the renderer does not depend on the UI toolkit")
        if src in BASE and dst in UPPER:
            errors.append(f"{where}: {src} is below the match and the screens")

    graph = {}
    for src, dst in edges:
        if (src.startswith("engine") and dst.startswith("engine")) or (src in BASE and dst in BASE):
            graph.setdefault(src, set()).add(dst)
    # Every cycle shows up as a back edge of a depth-first walk; name each once.
    state, stack, seen = {}, [], set()

    def walk(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                cycle = stack[stack.index(nxt):] + [nxt]
                key = frozenset(cycle)
                if key not in seen:
                    seen.add(key)
                    lines = [edges[(a, b)] for a, b in zip(cycle, cycle[1:])]
                    errors.append("cycle " + " -> ".join(cycle) + ":\n    " + "\n    ".join(lines))
            elif nxt not in state:
                walk(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            walk(node)

    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
