#!/usr/bin/python3
"""The checker's JSON against its schema, validated by Debian's python3-jsonschema (not
our own validator): real outputs of many kinds of column must pass, and a table of
outputs with one nonsense value each must fail."""
import copy
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

BIN = os.environ["STAVREX_BIN_DIR"]
SHARE = os.environ["STAVREX_BUILD_SHARE"]
SOURCE = os.environ["STAVREX_SOURCE_DIR"]


def checker(*args):
    run = subprocess.run([os.path.join(BIN, "stavrex-check"), "--data-folder", SHARE, "--json", *args],
                         capture_output=True, text=True, timeout=60)
    if not run.stdout.strip():
        raise SystemExit(f"stavrex-check {' '.join(args)}: no JSON (exit {run.returncode}): {run.stderr}")
    return json.loads(run.stdout)


def main():
    with open(os.path.join(SOURCE, "docs", "stavrex-check.schema.json"), encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    failures = []

    columns = {
        "default": [],
        "fire fails": ["--material", "GL24H", "--b", "200", "--h", "200", "--Ly", "3", "--Lz", "3", "--N", "60",
                       "--My", "2", "--fire", "90", "--kc90-top", "1.75", "--kc90-base", "1.75"],
        "K-bjelke in fire": ["--material", "K-bjelke", "--fire", "30"],
        "load cases with fire": ["--load-case", "G:20:1:0", "--load-case", "snow:5:-2:0", "--fire", "30"],
        "tension": ["--N", "-20", "--My", "1"],
        "bending alone": ["--N", "0", "--My", "1", "--Mz", "0.5"],
        "tension in fire": ["--N", "-20", "--fire", "15"],
        "circle": ["--section", "circle", "--d", "200"],
        "LVL": ["--material", "Kerto-S", "--b", "45", "--h", "300", "--My", "5"],
        "refused": ["--b", "200"],
        "sizing": ["--size", "--N", "40"],
    }
    outputs = {}
    for name, args in columns.items():
        out = checker(*args)
        outputs[name] = out
        for e in validator.iter_errors(out):
            failures.append(f"{name}: {'/'.join(map(str, e.path))}: {e.message}")
    with tempfile.TemporaryDirectory() as d:
        missing = os.path.join(d, "missing.stvx")
        out = checker(missing)
        for e in validator.iter_errors(out):
            failures.append(f"unreadable file: {e.message}")
        # --jsonl: every line of a batch (rows checked, refused, in fire and bad) is an entry.
        table = os.path.join(d, "study.csv")
        with open(table, "w", encoding="utf-8") as f:
            f.write("material;b;h;N;My;fire\nC24;90;135;5;1;\nC99;90;135;5;1;\nC24;300;135;5;1;\n"
                    "GL24H;115;225;40;2;30\n;;;;;\n")
        run = subprocess.run([os.path.join(BIN, "stavrex-check"), "--data-folder", SHARE, "--jsonl", "--batch",
                              table], capture_output=True, text=True, timeout=60)
        lines = [json.loads(line) for line in run.stdout.splitlines()]
        if len(lines) != 5:
            failures.append(f"--jsonl --batch: {len(lines)} lines for 5 rows: {run.stderr}")
        for k, line in enumerate(lines):
            for e in validator.iter_errors(line):
                failures.append(f"--jsonl row {k + 1}: {'/'.join(map(str, e.path))}: {e.message}")
        outputs["jsonl row"] = lines[0] if lines else {}
        outputs["jsonl error"] = lines[1] if len(lines) > 1 else {}

    # One nonsense value each: every one must be refused by the schema.
    def setter(path, value):
        def apply(doc):
            node = doc
            for key in path[:-1]:
                node = node[key]
            node[path[-1]] = value
        return apply

    mutations = [
        ("loadDurationClass 99", "default", setter(["inputs", "loadDurationClass"], 99)),
        ("serviceClass 0", "default", setter(["inputs", "serviceClass"], 0)),
        ("b -90", "default", setter(["inputs", "b"], -90)),
        ("h 0", "default", setter(["inputs", "h"], 0)),
        ("ksys 2", "default", setter(["inputs", "ksys"], 2)),
        ("N beyond a million", "default", setter(["inputs", "N"], 2e6)),
        ("Ly negative", "default", setter(["inputs", "Ly"], -1)),
        ("a negative My", "default", setter(["inputs", "My"], -1)),
        ("buckling case 6", "default", setter(["inputs", "bucklingCaseY"], 6)),
        ("a partial factor of 0.1", "default", setter(["inputs", "gam_timb"], 0.1)),
        ("equation banana", "default", setter(["checks", 0, "equation"], "banana")),
        ("verdict maybe", "default", setter(["verdict"], "maybe")),
        ("status great", "default", setter(["status"], "great")),
        ("a negative resistance", "fire fails", setter(["fire", "resistance_minutes"], -1)),
        ("a resistance of 300 min", "fire fails", setter(["fire", "resistance_minutes"], 300)),
        ("fire time 500", "fire fails", setter(["fire", "inputs", "t_fire"], 500)),
        ("eta_fi 2", "fire fails", setter(["fire", "inputs", "eta_fi"], 2)),
        ("an unknown key", "default", setter(["banana"], 1)),
        ("schema version 2", "default", setter(["schema"], "stavrex-check/2")),
        ("a batch row on line 0", "jsonl row", setter(["line"], 0)),
        ("an error row without a reason", "jsonl error", lambda doc: doc.pop("reason")),
        ("an error row with results", "jsonl error", setter(["results"], {})),
    ]
    for name, base, mutate in mutations:
        doc = copy.deepcopy(outputs[base])
        mutate(doc)
        if validator.is_valid(doc):
            failures.append(f"the schema accepts {name}")

    if failures:
        print("\n".join(failures))
        return 1
    print(f"{len(columns) + 6} outputs valid, {len(mutations)} mutations refused")
    return 0


if __name__ == "__main__":
    sys.exit(main())
