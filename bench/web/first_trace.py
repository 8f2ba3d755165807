"""Reads the Chromium traces the frame benchmark keeps of first frames (GH_BENCH_TRACE=PREFIX
node bench/web/frame_bench.mjs --first-only ...: PREFIX-first-N.json) and tells, for the page's
main thread, where the time went from navigation to the first frame: its long tasks in order
(start and length in ms from navigation, what ran in them: a document parsed, a script
evaluated, a picture's load event, ...) up to the first frame's mark, when each file of the site
was asked for and came in, and how busy the thread was in each 100 ms until the mark. On a slow phone the first frame waits on the
main thread, so its busy share says whether a change can gain by reordering (idle gaps) or only
by doing less.

Usage: first_trace.py TRACE.json [TRACE.json ...] [--min MS]   (tasks shorter than MS, 3 unless
given, are left out of the list; they still count as busy)
"""
import json
import sys

FIRST_FRAME_MARK = "ghosthunt-first-frame"
# What a task's nested events say it did, by the name Chromium gives them.
TELLING = {"ParseHTML": "the page's HTML", "DecodedDataDocumentParser::AppendBytes": "a document parsed",
           "v8.evaluateModule": "scripts evaluated", "v8.compileModule": "a script compiled",
           "EventDispatch": "an event", "RunMicrotasks": "promise callbacks", "Layout": "layout",
           "UpdateLayoutTree": "style", "Paint": "paint", "FireAnimationFrame": "animation frame"}
WINDOW_MS = 100


def events_of(path):
    with open(path, encoding="utf-8") as f:
        trace = json.load(f)
    return trace.get("traceEvents", []) if isinstance(trace, dict) else trace


def page_navigation(events):
    """The last navigation to an http page: (its event, the page's address)."""
    navs = [e for e in events if e.get("name") == "navigationStart"
            and str(((e.get("args") or {}).get("data") or {}).get("documentLoaderURL", "")).startswith("http")]
    if not navs:
        return None, None
    nav = max(navs, key=lambda e: e["ts"])
    return nav, nav["args"]["data"]["documentLoaderURL"]


def summary(path, min_ms=3.0):
    events = events_of(path)
    nav, url = page_navigation(events)
    if nav is None:
        return f"{path}: no page navigation in it (trace with the 'loading' category)"
    t0, main = nav["ts"], (nav["pid"], nav["tid"])
    ms = lambda ts: (ts - t0) / 1000  # noqa: E731
    on_main = sorted((e for e in events if (e.get("pid"), e.get("tid")) == main and e.get("ph") == "X"
                      and e.get("ts", 0) >= t0 and e.get("dur", 0) > 0), key=lambda e: (e["ts"], -e["dur"]))
    tasks = []  # the outermost top-level tasks (one task shows as several nested events)
    for e in on_main:
        if "toplevel" in e.get("cat", "").split(",") and not (tasks and e["ts"] < tasks[-1]["ts"] + tasks[-1]["dur"]):
            tasks.append(e)
    mark = next((ms(e["ts"]) for e in events if e.get("name") == FIRST_FRAME_MARK), None)
    end = mark if mark is not None else max((ms(e["ts"] + e["dur"]) for e in tasks), default=0)
    tasks = [e for e in tasks if mark is None or ms(e["ts"]) <= mark]
    lines = [f"== {path}: {url}"]
    nested = [e for e in on_main if e.get("name") in TELLING]
    k = 0
    for task in tasks:
        start, stop = task["ts"], task["ts"] + task["dur"]
        inside = []
        while k < len(nested) and nested[k]["ts"] < start:
            k += 1
        j = k
        while j < len(nested) and nested[j]["ts"] < stop:
            e = nested[j]
            if e["dur"] >= min_ms * 1000 / 3:
                data = (e.get("args") or {}).get("data") or {}
                what = data.get("url") or data.get("type") or ""
                inside.append(TELLING[e["name"]] + (f" ({what.rsplit('/', 1)[-1][:40]})" if what else "")
                              + f" {e['dur'] / 1000:.1f}")
            j += 1
        if task["dur"] >= min_ms * 1000:
            lines.append(f"  {ms(start):7.1f} {task['dur'] / 1000:6.1f}  " + "; ".join(dict.fromkeys(inside)))
    if mark is not None:
        lines.append(f"  {mark:7.1f}         the first frame's mark ({FIRST_FRAME_MARK})")
    arrived = {}
    for e in events:
        if e.get("name") == "ResourceFinish":
            rid = ((e.get("args") or {}).get("data") or {}).get("requestId")
            arrived[rid] = ms(e["ts"])
    files = []
    for e in events:
        data = (e.get("args") or {}).get("data") or {}
        if e.get("name") == "ResourceSendRequest" and str(data.get("url", "")).startswith("http"):
            name = data["url"].rsplit("/", 1)[-1] or "(the page)"
            if data.get("requestId") in arrived:
                files.append(f"{name} {ms(e['ts']):.0f}-{arrived[data['requestId']]:.0f}")
    if files:
        lines.append("  files asked for and in (ms): " + ", ".join(files))
    merged = []
    for t in tasks:
        a, b = ms(t["ts"]), ms(t["ts"] + t["dur"])
        if merged and a <= merged[-1][1]:
            merged[-1][1] = max(merged[-1][1], b)
        else:
            merged.append([a, b])
    busy = []
    for lo in range(0, int(end) + 1, WINDOW_MS):
        hi = min(lo + WINDOW_MS, end)
        if hi <= lo:
            break
        share = sum(max(0.0, min(hi, b) - max(lo, a)) for a, b in merged) / (hi - lo)
        busy.append(f"{lo}-{hi:.0f} {100 * share:.0f}%")
    lines.append("  main thread busy until the mark: " + ", ".join(busy))
    return "\n".join(lines)


def main():
    args = sys.argv[1:]
    min_ms = 3.0
    if "--min" in args:
        i = args.index("--min")
        min_ms = float(args[i + 1])
        del args[i:i + 2]
    if not args:
        sys.exit(__doc__)
    for path in args:
        print(summary(path, min_ms))


if __name__ == "__main__":
    main()
