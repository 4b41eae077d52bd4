#!/usr/bin/env python3
"""The viewer's first page of a 300-dpi A4 scan shown through geolrep-imagedecoder, against
FreeImage's own decode of the same page in one process (the limit: the viewer cannot show a
page before it is decoded).

    bench/viewer_decoder_ratio.py [--build DIR] [--repetitions N]

Runs build/bin/bench_viewer for the two benchmarks, N repetitions each, and prints the ratio
of the medians of wall time for each kind of scan beside the target. The viewer's time runs
from the window's showing to its page painted; its decoder process is started ahead as in the
editor ("warm") or for the request alone ("cold", the first picture after the editor starts).
"""
import argparse
import json
import os
import statistics
import subprocess

TARGET = 1.3
LIMIT = "BM_FreeImageAloneOpensTheFirstPage"
VIEWER = "BM_ViewerShowsTheFirstPage"
COLD = "BM_ViewerShowsTheFirstPageColdDecoder"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--repetitions", type=int, default=10)
    options = parser.parse_args()
    program = os.path.abspath(os.path.join(options.build, "bin", "bench_viewer"))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", GEOLREP_BENCH_NO_MEMORY="1")
    output = subprocess.run(
        [program, f"--benchmark_filter=^({LIMIT}|{VIEWER}|{COLD})/",
         f"--benchmark_repetitions={options.repetitions}", "--benchmark_format=json",
         "--benchmark_min_time=0.5"],
        check=True, capture_output=True, text=True, env=env).stdout
    times = {}
    for run in json.loads(output)["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        name, kind = run["run_name"].split("/")[:2]
        factor = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[run["time_unit"]]
        times.setdefault((name, int(kind)), []).append(run["real_time"] * factor)
        times.setdefault(("label", int(kind)), run.get("label", kind))
    kinds = sorted({kind for (name, kind) in times if name == LIMIT})
    print(f"First page shown through the decoder / FreeImage's own decode, medians of "
          f"{options.repetitions} repetitions (wall time); target ≤ {TARGET}\n")
    print("| scan | FreeImage alone, ms | viewer (warm decoder), ms | ratio | viewer (cold decoder), ms | ratio |")
    print("|---|---|---|---|---|---|")
    for kind in kinds:
        limit = statistics.median(times[(LIMIT, kind)])
        cells = [times[("label", kind)], f"{limit:.1f}"]
        for name in (VIEWER, COLD):
            if (name, kind) in times:
                shown = statistics.median(times[(name, kind)])
                cells += [f"{shown:.1f}", f"{shown / limit:.2f}"]
            else:
                cells += ["—", "—"]
        print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
