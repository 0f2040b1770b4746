"""What the generating tools share: writing their files, or with --check comparing them byte for byte."""
import argparse
import json
import sys


def json_text(data):
    """`data` as the game's resources are stored: indented by one, with a final newline."""
    return json.dumps(data, indent=1) + "\n"


def splice(text, begin, end, body):
    """`text` with what stands between the markers `begin` and `end` replaced by `body`."""
    start = text.index(begin) + len(begin)
    stop = text.index(end)
    return text[:start] + "\n" + body + "\n" + text[stop:]


def write_or_check(description, tool, files, label):
    """Writes `files` (path -> text), or with --check lists those that differ; returns the exit code."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    stale = []
    for path, text in files().items():
        if args.check:
            # Byte for byte: a text read would hide carriage returns, which break the game's loader.
            if not path.exists() or path.read_bytes() != text.encode("utf-8"):
                stale.append(label(path))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8", newline="\n")
    if stale:
        print("out of date (run %s): %s" % (tool, ", ".join(stale)), file=sys.stderr)
        return 1
    return 0
