"""The Python module against stavrex-check: the same keys and values as --json and --batch,
refused rows, broadcasting, and the same arrays for any number of jobs."""

import csv
import io
import json
import os
import random
import subprocess

import numpy as np
import pytest

import stavrex

CHECKER = os.environ.get("STAVREX_CHECK", "stavrex-check")


def run_checker(args, stdin=None):
    return subprocess.run([CHECKER, *args], capture_output=True, text=True, input=stdin)


def option_args(inputs):
    args = []
    for name, value in inputs.items():
        if name == "load_cases":
            for case in value:
                args += ["--load-case", stavrex._load_case_text(case)]
        else:
            args += ["--" + name.replace("_", "-"), stavrex._value_text(name, value)]
    return args


def random_column(rng, materials, fire=None, load_cases=None):
    """Inputs of one column drawn across every material family, both sections, fire and load cases."""
    col = {"material": rng.choice(materials)["Id"]}
    if rng.random() < 0.3:
        col["section"] = "circle"
        col["d"] = round(rng.uniform(80, 400), rng.choice([0, 1, 3]))
    else:
        b = round(rng.uniform(36, 240), rng.choice([0, 1, 2]))
        col["b"] = b
        col["h"] = round(b * rng.uniform(1, 4), rng.choice([0, 1, 3]))
    col["Ly"] = round(rng.uniform(0.5, 9), rng.choice([1, 2, 4]))
    col["Lz"] = round(rng.uniform(0.5, 6), 2)
    col["case_y"] = rng.randint(1, 4)
    col["service_class"] = rng.randint(1, 3)
    col["material_top"] = rng.choice(materials)["Id"]
    use_cases = rng.random() < 0.25 if load_cases is None else load_cases
    if use_cases:
        col["load_cases"] = [dict(kind="G", N=round(rng.uniform(5, 200), 1), My=round(rng.uniform(0, 10), 2)),
                             dict(kind=rng.choice(["B", "snow", "wind"]), N=round(rng.uniform(0, 100), 1),
                                  My=round(rng.uniform(0, 8), 2), Mz=round(rng.uniform(0, 2), 2))]
    else:
        col["N"] = round(rng.uniform(1, 400), rng.choice([0, 1, 3]))
        col["My"] = round(rng.uniform(0, 30), 2)
        col["load_duration"] = rng.randint(1, 5)
    if (rng.random() < 0.35) if fire is None else fire:
        col["fire"] = rng.choice([15, 30, 45, 60, 90])
        col["fire_exposed_b"] = rng.randint(0, 2)
    return col


@pytest.fixture(scope="module")
def materials():
    return stavrex.materials()


def test_version_and_materials_are_the_programs(materials):
    assert stavrex.__version__ == run_checker(["--version"]).stdout.split()[-1]
    assert {m["Type"] for m in materials} == {"T", "L", "Ke", "K"}


def test_check_gives_the_checkers_json(materials):
    rng = random.Random(28)
    for _ in range(150):
        col = random_column(rng, materials)
        expected = run_checker(["--json", *option_args(col)])
        assert expected.returncode in (0, 1, 3), expected.stderr
        assert stavrex.check(**col) == json.loads(expected.stdout), col


def test_check_many_gives_the_batchs_utilisations_and_checks_values(materials):
    rng = random.Random(5)
    for fire in (False, True):
        cols = [random_column(rng, materials, fire=fire, load_cases=False) for _ in range(120)]
        names = sorted({k for c in cols for k in c} - {"section", "d", "b", "h"})
        # One table: every row a rectangle, or given as a circle where drawn so.
        table = {n: [c.get(n) for c in cols] for n in names}
        table["section"] = [c.get("section", "rect") for c in cols]
        table["b"] = [c.get("b", 90) for c in cols]
        table["h"] = [c.get("h", 135) for c in cols]
        table["d"] = [c.get("d", 120) for c in cols]
        many = stavrex.check_many(table, jobs=3)
        # Against --batch: the utilisations as the batch prints them.
        out = io.StringIO()
        writer = csv.writer(out, delimiter=";", lineterminator="\n")
        writer.writerow([n.replace("_", "-") for n in table])
        for i in range(len(cols)):
            writer.writerow([stavrex._value_text(n, table[n][i]) for n in table])
        batch = run_checker(["--batch", "-"], stdin=out.getvalue())
        rows = list(csv.DictReader(io.StringIO(batch.stdout), delimiter=";"))
        assert len(rows) == len(cols), batch.stderr
        uf = [k for k in rows[0] if k.startswith("Uf_") and k != "Uf_max"]
        for i, row in enumerate(rows):
            assert many["status"][i] == row["status"], (i, row)
            if "verdict" in row:
                assert many["verdict"][i] == row["verdict"], (i, row)
            assert many["reason"][i] == row["reason"], (i, row)
            for k in uf:
                v = many[k][i]
                assert (row[k] == "") == bool(np.isnan(v)), (i, k, row[k], v)
                if row[k]:
                    assert repr(v) == repr(np.float32(row[k])), (i, k)
        # Against check(): every key of results and of the fire results, as float32.
        keys = [k for k in stavrex._core.result_keys()]
        for i in range(0, len(cols), 7):
            one = stavrex.check(**{n: table[n][i] for n in table})
            assert many["verdict"][i] == one["verdict"]
            for name, kind, is_fire in keys:
                if name not in many:
                    assert is_fire and not fire  # the fire keys come when fire is among the columns
                    continue
                got = many[name][i]
                if is_fire:
                    obj = one["fire"] or {}
                    want = obj.get(name, obj.get("results", {}).get(name))
                else:
                    want = one["results"][name]
                if kind == "text":
                    assert got == want
                elif want is None:
                    assert np.isnan(got), (i, name)
                else:
                    assert got == np.float32(want), (i, name, got, want)


@pytest.mark.parametrize(
    "inputs, status",
    [
        ({"b": -5}, "error"),
        ({"material": "C99"}, "error"),
        ({"eta_fi": 0.7}, "error"),
        ({"N": float("nan")}, "error"),
        ({"case_y": 2.5}, "error"),
        ({"fire": 300}, "error"),
        ({"b": 300, "h": 90}, None),  # whatever the checker says of a depth below the width
    ],
)
def test_a_refused_row_gives_nan_and_the_checkers_reason(inputs, status):
    many = stavrex.check_many({k: [v] for k, v in inputs.items()})
    checker = run_checker(option_args(inputs))
    if checker.returncode == 2:
        assert many["status"][0] == "error"
        assert "stavrex-check: " + many["reason"][0] + "\n" == checker.stderr
        assert np.isnan(many["kc_y"][0]) and np.isnan(many["Uf_623"][0])
        with pytest.raises(stavrex.InputError, match="^" + many["reason"][0].replace("(", r"\(").replace(")", r"\)")
                           .replace("+", r"\+").replace(".", r"\.") + "$"):
            stavrex.check(**inputs)
    else:
        assert status is None
        assert many["status"][0] == json.loads(run_checker(["--json", *option_args(inputs)]).stdout)["status"]


def test_broadcasting_a_value_is_the_same_as_repeating_it():
    n = 50
    ly = np.linspace(1, 7, n)
    a = stavrex.check_many({"b": 98, "h": [198], "Ly": ly, "material": "C24"})
    b = stavrex.check_many({"b": np.full(n, 98.0), "h": [198] * n, "Ly": list(ly), "material": ["C24"] * n})
    for k in a:
        assert len(a[k]) == n
        if a[k].dtype == object:
            assert list(a[k]) == list(b[k])
        else:
            assert np.array_equal(a[k], b[k], equal_nan=True), k
    with pytest.raises(ValueError, match="different lengths"):
        stavrex.check_many({"b": [90, 100], "h": [135, 150, 200]})
    with pytest.raises(TypeError, match="not an input"):
        stavrex.check_many({"width": [90]})
    one = stavrex.check_many({"b": 100})
    assert len(one["kc_y"]) == 1 and one["status"][0] == "ok"


def test_none_leaves_a_rows_input_as_an_empty_field_of_the_batch_does():
    many = stavrex.check_many({"b": [None, 100, 120], "h": [150, None, 200], "material": ["C24", "C30", None]},
                              jobs=2)
    batch = run_checker(["--batch", "-"], stdin="b;h;material\n;150;C24\n100;;C30\n120;200;\n")
    rows = list(csv.DictReader(io.StringIO(batch.stdout), delimiter=";"))
    for i, row in enumerate(rows):
        for k in ("Uf_623", "Uf_624", "Uf_top"):
            assert repr(many[k][i]) == repr(np.float32(row[k])), (i, k)
    assert many["kc_y"][0] == stavrex.check_many({"b": 90, "h": 150, "material": "C24"})["kc_y"][0]


def test_any_number_of_jobs_gives_the_same_arrays(materials):
    rng = np.random.default_rng(7)
    n = 20000
    cols = {
        "material": rng.choice([m["Id"] for m in materials], n),
        "b": rng.uniform(-30, 200, n).round(1),  # some refused
        "h": rng.uniform(200, 400, n).round(1),
        "Ly": rng.uniform(0.5, 9, n),
        "N": rng.uniform(-5, 300, n),
        "fire": rng.choice([30, 60], n),
    }
    runs = [stavrex.check_many(cols, jobs=j) for j in (1, 3, 16)]
    assert set(runs[0]["status"]) >= {"ok", "error"}
    for other in runs[1:]:
        assert list(other) == list(runs[0])
        for k, v in runs[0].items():
            if v.dtype == object:
                assert list(v) == list(other[k]), k
            else:
                assert v.dtype == np.float32 and np.array_equal(v, other[k], equal_nan=True), k


def test_unknown_keywords_and_load_case_keys_are_named():
    with pytest.raises(TypeError, match="'width' is not an input"):
        stavrex.check(width=90)
    with pytest.raises(TypeError, match="unknown key 'n'"):
        stavrex.check(load_cases=[dict(kind="G", n=20)])
    with pytest.raises(stavrex.InputError, match="with load cases the design loads"):
        stavrex.check(N=20, load_cases=[dict(kind="G", N=20)])


@pytest.mark.parametrize(
    "inputs",
    [
        dict(N=150, My=10, Ly=4, Lz=4, materials=["GL30C"], count=3),
        dict(material="C24", N=60, My=4, Ly=3.2, fire=30, count=5),
        dict(section="circle", d=200, N=80, Ly=3, materials="GL24H"),
    ],
)
def test_size_gives_the_list_of_the_checkers_search(inputs):
    args = ["--size", "--json"]
    for name, value in inputs.items():
        if name == "materials":
            args += ["--size-materials", value if isinstance(value, str) else ",".join(value)]
        elif name == "count":
            args += ["--size-count", str(value)]
        else:
            args += ["--" + name.replace("_", "-"), stavrex._value_text(name, value)]
    expected = json.loads(run_checker(args).stdout)["sizes"]
    assert stavrex.size(**inputs) == expected
    assert expected  # a section passes in each case


def test_size_refuses_an_unknown_material_and_sections_are_the_table():
    with pytest.raises(stavrex.InputError, match="--size-materials GL99: unknown material"):
        stavrex.size(materials=["GL99"])
    table = stavrex.sections()
    assert {t["Type"] for t in table} <= {"T", "L", "Ke", "K"}
    assert all((t["d"] is None) == (t["section"] == "rect") for t in table)


def test_write_project_saves_the_checkers_bytes_and_read_project_checks_them(tmp_path):
    inputs = dict(material="GL30C", b=140, h=270, N=100, My=4, fire=30,
                  load_cases=None)
    inputs.pop("load_cases")
    mine, theirs = tmp_path / "mine.stvx", tmp_path / "theirs.stvx"
    answer = stavrex.write_project(mine, **inputs)
    assert answer == stavrex.check(**inputs)
    run_checker([*option_args(inputs), "--save", str(theirs)])
    assert mine.read_bytes() == theirs.read_bytes()
    # Read back, with an input laid over the file's own as the checker's options are.
    expected = json.loads(run_checker([str(mine), "--json", "--N", "120"]).stdout)
    assert stavrex.read_project(mine, N=120) == expected
    # Saved again over itself: the same file.
    stavrex.write_project(mine, **inputs)
    assert mine.read_bytes() == theirs.read_bytes()


def test_project_files_that_cannot_be_read_or_written_say_what_the_checker_says(tmp_path):
    damaged = tmp_path / "damaged.stvx"
    damaged.write_bytes(b"\x03\x00Eng" + b"\x00" * 40)
    for path in (damaged, tmp_path / "missing.stvx", tmp_path / "no" / "folder.stvx", tmp_path):
        with pytest.raises(stavrex.DataError) as e:
            stavrex.read_project(path)
        assert run_checker([str(path)]).stderr == f"stavrex-check: {e.value}\n"
    before = damaged.read_bytes()
    with pytest.raises(stavrex.DataError, match="a folder, not a regular file"):
        stavrex.write_project(tmp_path)
    with pytest.raises(stavrex.InputError):
        stavrex.write_project(damaged, b=-1)
    assert damaged.read_bytes() == before  # a refused column writes nothing
    assert not [p for p in os.listdir(tmp_path) if ".stvx." in p]  # no temporary file left
