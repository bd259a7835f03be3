#!/usr/bin/env python3
"""Counts what a world text source holds, for designing worlds.

Usage: tools/world_stats.py [WORLD.txt ...]   (default: resources/worlds/world*.txt)

Per world: push blocks, wall cells (codes 11..21), single walls (21), and the Empty cells
of columns 1 and 45, where the snakes enter. Only the interior is counted; the ring is
overwritten when a world is loaded.
"""
import glob
import os
import sys

WALLS = set("|-28461379+")


def cells(path):
    rows = []
    with open(path, encoding="latin-1") as source:
        for line in source.read().splitlines():
            if not line and len(rows) == 29:
                continue
            row, k = [], 0
            while k < len(line):
                if line[k] == "\\":
                    row.append(chr(int(line[k + 1:k + 3], 16)))
                    k += 3
                else:
                    row.append(line[k])
                    k += 1
            rows.append(row)
    if len(rows) != 29 or any(len(row) != 47 for row in rows):
        sys.exit(f"{path}: not 29 rows of 47 cells")
    return rows


def stats(rows):
    interior = [(c, r) for r in range(1, 28) for c in range(1, 46)]
    count = lambda match: sum(1 for c, r in interior if match(rows[r][c]))
    return {
        "blocks": count(lambda ch: ch == "#"),
        "walls": count(lambda ch: ch in WALLS),
        "single": count(lambda ch: ch == "+"),
        "entries 1": sum(1 for r in range(1, 28) if rows[r][1] == "."),
        "entries 45": sum(1 for r in range(1, 28) if rows[r][45] == "."),
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    paths = sys.argv[1:] or sorted(glob.glob(os.path.join(root, "resources", "worlds", "world*.txt")))
    print(f"{'world':<14}" + "".join(f"{name:>12}" for name in stats(cells(paths[0]))))
    for path in paths:
        print(f"{os.path.basename(path):<14}" + "".join(f"{v:>12}" for v in stats(cells(path)).values()))


if __name__ == "__main__":
    main()
