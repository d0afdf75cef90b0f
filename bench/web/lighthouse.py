"""Lighthouse's performance score of the game's page, with its mobile preset
(the default: a phone's view, the CPU four times slower and a slow network,
simulated), and its desktop preset, as a Markdown table of medians.

    lighthouse.py GAME_URL RUNS TABLE_FILE

bench/web/run.sh serves the page and calls this; Lighthouse is the one the
audit test pins (tests/web/audit).
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LIGHTHOUSE = ROOT / "tests/web/audit/node_modules/lighthouse/cli/index.js"
# Without its sandbox only as root, where Chromium would not start with it.
FLAGS = (["--no-sandbox"] if os.geteuid() == 0 else []) + [
         "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-dev-shm-usage", "--lang=ar"]
METRICS = [("first-contentful-paint", "First Contentful Paint, ms"),
           ("largest-contentful-paint", "Largest Contentful Paint, ms"),
           ("total-blocking-time", "Total Blocking Time, ms"),
           ("speed-index", "Speed Index, ms"),
           ("cumulative-layout-shift", "Cumulative Layout Shift")]


def audit(url, preset):
    scratch = tempfile.mkdtemp(prefix="flask-puzzle-lighthouse-")
    try:
        report = os.path.join(scratch, "report.json")
        command = ["node", str(LIGHTHOUSE), url, "--quiet", "--output=json",
                   "--output-path=" + report, "--only-categories=performance",
                   "--chrome-flags=" + " ".join(FLAGS)]
        if preset == "desktop":
            command.append("--preset=desktop")
        subprocess.run(command, check=True, timeout=300,
                       env=dict(os.environ, CHROME_PATH="/usr/bin/chromium", TMPDIR=scratch))
        with open(report) as f:
            result = json.load(f)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    audits = result["audits"]
    values = {"score": result["categories"]["performance"]["score"] * 100}
    values.update({key: audits[key]["numericValue"] for key, _ in METRICS})
    values["long tasks"] = len(audits.get("long-tasks", {}).get("details", {}).get("items", []))
    return values


def main():
    url, runs, table_file = sys.argv[1], int(sys.argv[2]), Path(sys.argv[3])
    presets = ("mobile", "desktop")
    seen = {preset: [] for preset in presets}
    for run in range(runs):
        for preset in presets:
            seen[preset].append(audit(url, preset))
        print(f"lighthouse run {run + 1}/{runs}: " + ", ".join(
            f"{preset} {seen[preset][-1]['score']:.0f}" for preset in presets), flush=True)
    lines = [f"| Lighthouse, median of {runs} | mobile | desktop |", "|---|---:|---:|"]
    for key, title in [("score", "performance score (goal: mobile >= 95)")] + METRICS + [
            ("long tasks", "long tasks (its Diagnostics)")]:
        cells = [statistics.median(v[key] for v in seen[preset]) for preset in presets]
        digits = 3 if key == "cumulative-layout-shift" else 0
        lines.append(f"| {title} | " + " | ".join(f"{c:.{digits}f}" for c in cells) + " |")
    lines.append("")
    lines.append("Mobile scores of each run: " + ", ".join(
        f"{v['score']:.0f}" for v in seen["mobile"]) + ".")
    table = "\n".join(lines) + "\n"
    print()
    print(table, end="")
    table_file.write_text(table)


if __name__ == "__main__":
    main()
