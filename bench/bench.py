#!/usr/bin/env python3
"""Measures the programs against standard tools and a 256-byte copy floor.

bench.py BIN FLOOR WORK [BEFORE]: BIN holds the release programs, FLOOR the floor program, WORK
is an empty folder for the inputs, BEFORE the release programs of an earlier commit, built
beside, which then take their runs in turn with these. Prints a table of medians and ratios, peak
memory and system call counts.
"""
import os
import random
import re
import statistics
import subprocess
import sys
import time

RUNS = 7
LINES = 1_000_000
FILES = 100_000

bin_dir, floor, work = sys.argv[1:4]
before_dir = sys.argv[4] if len(sys.argv) > 4 else None


def prog(name):
    return os.path.join(bin_dir, name)


def before(name):
    return os.path.join(before_dir, name)


def with_before(argv, cwd, *others):
    """The medians of argv and the others, run in turn; with an earlier build, its program too,
    its median last (None without one)."""
    runs = [(argv, cwd, None), *others]
    if before_dir:
        runs.append(([before(os.path.basename(argv[0])), *argv[1:]], cwd, None))
    times = median_times(*runs)
    return times + ([] if before_dir else [None])


def timed(argv, cwd, stdout=None, stderr=None):
    """Wall time and peak resident memory (KiB) of one run, the memory as GNU time reports it."""
    if isinstance(argv, str):
        argv = ["sh", "-c", argv]
    report = os.path.join(work, "time.txt")
    start = time.perf_counter()
    with open(stdout or os.devnull, "wb") as out, open(stderr or os.devnull, "wb") as err:
        status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, *argv], cwd=cwd, stdout=out,
                                stderr=err).returncode
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"failed: {argv}")
    with open(report) as f:
        return elapsed, int(f.read().split()[-1])


def median_time(argv, cwd, stdout=None):
    return statistics.median(timed(argv, cwd, stdout)[0] for _ in range(RUNS))


def median_times(*runs):
    """Medians of commands run in turn, (argv, cwd, stdout) each: a program and what it is
    measured against take their runs side by side, so that a spell of load on the machine falls
    on both. Every other round runs them the other way round, so that the writing back of one
    command's output does not always fall on the same one after it."""
    times = [[] for _ in runs]
    for turn in range(RUNS):
        order = range(len(runs)) if turn % 2 == 0 else reversed(range(len(runs)))
        for i in order:
            argv, cwd, stdout = runs[i]
            times[i].append(timed(argv, cwd, stdout)[0])
    return [statistics.median(t) for t in times]


def syscalls(argv, cwd):
    """read and write calls of one run, by strace."""
    out = subprocess.run(["strace", "-f", "-c", "-e", "trace=read,write", *argv], cwd=cwd,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    counts = {"read": 0, "write": 0}
    for line in out.splitlines():
        m = re.match(r"\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?(read|write)$", line)
        if m:
            counts[m.group(2)] = int(m.group(1))
    return counts


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in lines))


def make_inputs():
    rng = random.Random(7)
    words = [b"Song", b"Intro", b"Live", b"Remix", b"Finale", b"Night", b"Blue", b"50% Off"]
    names = []
    for i in range(LINES):
        title = b" ".join(rng.choice(words) for _ in range(rng.randint(1, 4)))
        names.append(b"%02d - %s %d.mp3" % (i % 100, title, i))
    big, small = os.path.join(work, "big"), os.path.join(work, "small")
    for folder, count in ((big, LINES), (small, 10)):
        os.makedirs(folder)
        write_lines(os.path.join(folder, "liste.txt"), names[:count])
        write_lines(os.path.join(folder, "liste-s.txt"), [b"%d::%s" % (1486966880 + 2 * i, n) for i, n in enumerate(names[:count])])
        write_lines(os.path.join(folder, "neu.txt"), [b"X\\New %d.mp3" % i for i in range(count)])
    # stampsort gets a stamp list in no order, with stamps shared by a few lines each, in a
    # folder of its own so that its liste-s.txt is not the one stampcut reads.
    sort_big, sort_small = os.path.join(work, "sort-big"), os.path.join(work, "sort-small")
    stamped = [b"%d::%s" % (1486966880 + 2 * rng.randrange(LINES // 2), n) for n in names]
    rng.shuffle(stamped)
    for folder, count in ((sort_big, LINES), (sort_small, 10)):
        os.makedirs(folder)
        write_lines(os.path.join(folder, "liste.tmp"), stamped[:count])
    mp3 = os.path.join(work, "mp3")
    os.makedirs(mp3)
    for i in range(FILES):
        path = os.path.join(mp3, "%06d Track.mp3" % i)
        open(path, "wb").close()
        os.utime(path, (1_500_000_000 + 60 * i, 1_500_000_000 + 60 * i))
    for i in range(FILES // 100):
        open(os.path.join(mp3, "cover %d.jpg" % i), "wb").close()
        open(os.path.join(mp3, ".hidden %d.mp3" % i), "wb").close()
    return big, small, sort_big, sort_small, mp3


def same(a, b):
    with open(a, "rb") as x, open(b, "rb") as y:
        return x.read() == y.read()


def main():
    big, small, sort_big, sort_small, mp3 = make_inputs()
    rows = []

    # stamplist against find and the directory floor.
    find = "find . -maxdepth 1 -type f -iname '*.mp3' ! -name '.*' -printf '%T@::%f\\n'"
    t, t_peer, t_floor = median_times(([prog("stamplist")], mp3, None),
                                      (find, mp3, os.path.join(work, "find.txt")),
                                      ([floor, "dir", os.path.join(work, "floor-dir.txt")], mp3, None))
    rows.append(("stamplist, 100,000 files", t, "find", t_peer, t_floor, "", ("stamplist", mp3, [], "liste.tmp", small), None))

    # stampsort against sort, stable and numeric on the stamp; its stamps all lie before 2044,
    # where the two orders agree.
    sort = "LC_ALL=C sort -s -t: -k1,1n liste.tmp"
    t, t_peer, t_floor, t_before = with_before([prog("stampsort")], sort_big,
                                               (sort, sort_big, os.path.join(work, "sort.txt")),
                                               ([floor, "copy", "liste.tmp", os.path.join(work, "copy.txt")], sort_big, None))
    check = "equal" if same(os.path.join(sort_big, "liste-s.txt"), os.path.join(work, "sort.txt")) else "DIFFERENT"
    rows.append(("stampsort, 1,000,000 lines", t, "sort", t_peer, t_floor, check, ("stampsort", sort_big, [], "liste-s.txt", sort_small), t_before))

    # stampcut against sed.
    t, t_peer, t_floor, t_before = with_before([prog("stampcut")], big,
                                               ("sed 's/^[^:]*:://' liste-s.txt", big, os.path.join(work, "sed.txt")),
                                               ([floor, "copy", "liste-s.txt", os.path.join(work, "copy.txt")], big, None))
    check = "equal" if same(os.path.join(big, "liste.txt"), os.path.join(work, "sed.txt")) else "DIFFERENT"
    rows.append(("stampcut, 1,000,000 lines", t, "sed", t_peer, t_floor, check, ("stampcut", big, [], "liste.txt", small), t_before))

    # batchgen in three modes. Its floor reads liste.txt and writes as many bytes as batchgen
    # writes: the batch file, the undo file and the console text, which goes to standard error
    # here (the big folder holds none of the listed files, so every command warns that its
    # source is missing). renumm is measured against two mawk scripts: renumm-checks.awk does the
    # same job (the same batch file, undo file and console text, from the same checks against a
    # listing of the folder), renumm.awk writes the batch file alone.
    here = os.path.dirname(os.path.abspath(__file__))
    listing = os.path.join(work, "listing.txt")
    messages = os.path.join(work, "messages.txt")
    for mode in (["renumm", "1", "3"], ["autorenumm", "3"], ["rename"]):
        timed([prog("batchgen"), *mode], big, stderr=messages)
        sizes = [os.path.getsize(f) for f in (os.path.join(big, "renhlp-b.bat"), os.path.join(big, "renhlp-u.bat"), messages)]
        floor_write = [floor, "write", "liste.txt", os.path.join(work, "floor-b.txt"), str(sizes[0]),
                       os.path.join(work, "floor-u.txt"), str(sizes[1]), os.devnull, str(sizes[2])]
        t, t_floor, t_before = with_before([prog("batchgen"), *mode], big, (floor_write, big, None))
        row = ("batchgen %s, 1,000,000 lines" % mode[0], t, "", None, t_floor, "", ("batchgen", big, mode, "renhlp-b.bat", small), t_before)
        if mode[0] != "renumm":
            rows.append(row)
            continue
        # The folder as batchgen reads it, its batch and undo files made.
        with open(listing, "wb") as f:
            subprocess.run(["ls", "-f"], cwd=big, stdout=f, check=True)
        awk_batch, awk_undo, awk_text = (os.path.join(work, n) for n in ("awk-b.bat", "awk-u.bat", "awk-text.txt"))
        checks = ["mawk", "-v", "start=1", "-v", "width=3", "-v", "listing=" + listing, "-v", "batch=" + awk_batch,
                  "-v", "undo=" + awk_undo, "-f", os.path.join(here, "renumm-checks.awk"), "liste.txt"]
        t_peer = median_time(checks, big, awk_text)
        equal = all(same(a, b) for a, b in ((awk_batch, os.path.join(big, "renhlp-b.bat")),
                                            (awk_undo, os.path.join(big, "renhlp-u.bat")), (awk_text, messages)))
        rows.append(row[:2] + ("mawk, the same job", t_peer) + row[4:5] + ("equal" if equal else "DIFFERENT",) + row[6:])
        plain = "mawk -v start=1 -v width=3 -f %s liste.txt" % os.path.join(here, "renumm.awk")
        t_peer = median_time(plain, big, os.path.join(work, "awk.txt"))
        check = "equal" if same(os.path.join(big, "renhlp-b.bat"), os.path.join(work, "awk.txt")) else "DIFFERENT"
        # The same run of batchgen, against a script that writes its batch file and nothing else.
        rows.append(("batchgen renumm against the batch file alone", t, "mawk, batch file only", t_peer, t_floor,
                     check, None, None))

    print("| program | median s | 256-byte floor s | ours/floor | peer | peer s | ours/peer | output | before s | ours/before |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for name, t, peer, t_peer, t_floor, check, _, t_before in rows:
        ratio = "%.2f" % (t / t_peer) if t_peer else ""
        print("| %s | %.3f | %.3f | %.2f | %s | %s | %s | %s | %s | %s |" % (
            name, t, t_floor, t / t_floor, peer, "%.3f" % t_peer if t_peer else "", ratio, check,
            "%.3f" % t_before if t_before else "", "%.2f" % (t / t_before) if t_before else ""))

    print()
    print("| program | peak KiB, big input | peak KiB, 10 lines | difference KiB | bytes per line | reads | bytes read / 256 | writes | bytes written / 256 | bytes per line, before |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for name, _, _, _, _, _, measured, t_before in rows:
        if measured is None:
            continue
        program, folder, args, output, small = measured
        argv = [prog(program), *args]
        peak_big = max(timed(argv, folder)[1] for _ in range(3))
        # The small folders hold the 10-line lists and no MP3 file.
        peak_small = max(timed(argv, small)[1] for _ in range(3))
        per_line_before = ""
        if t_before and program != "stamplist":
            argv_before = [before(program), *args]
            big_before = max(timed(argv_before, folder)[1] for _ in range(3))
            small_before = max(timed(argv_before, small)[1] for _ in range(3))
            per_line_before = "%.0f" % ((big_before - small_before) * 1024 / LINES)
        calls = syscalls(argv, folder)
        read_bytes = sum(os.path.getsize(os.path.join(folder, f)) for f in
                         {"stamplist": [], "stampcut": ["liste-s.txt"], "stampsort": ["liste.tmp"]}.get(program, ["liste.txt"] + (["neu.txt"] if "rename" in args else [])))
        # Every file written counts, each in its own 256-byte calls, and so does the console
        # text that goes to standard error.
        outputs = [output] + (["renhlp-u.bat"] if program == "batchgen" else [])
        written = sum(-(-os.path.getsize(os.path.join(folder, f)) // 256) for f in outputs)
        if program == "batchgen":
            messages = os.path.join(work, "messages.txt")
            timed(argv, folder, stderr=messages)
            written += -(-os.path.getsize(messages) // 256)
        per_line = "%.0f" % ((peak_big - peak_small) * 1024 / LINES) if program != "stamplist" else ""
        print("| %s | %d | %d | %d | %s | %d | %d | %d | %d | %s |" % (
            name, peak_big, peak_small, peak_big - peak_small, per_line, calls["read"], -(-read_bytes // 256),
            calls["write"], written, per_line_before))


main()
