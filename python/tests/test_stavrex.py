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
        elif name == "psi1_fire":
            args += ["--psi1-fire"] if value else []
        elif name == "combination":
            args += ["--combination", value]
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


def test_a_refused_check_leaves_nothing_for_the_next():
    # Refused after some inputs were taken: b and fire before the load cases, b before the fire rule.
    G = dict(kind="G", N=20)
    for refused in (dict(b=150, fire=30, load_cases=[G], N=5), dict(b=150, beta_n=0.7), dict(h=300, b=-5)):
        with pytest.raises(stavrex.InputError):
            stavrex.check(**refused)
        assert stavrex.check() == json.loads(run_checker(["--json"]).stdout), refused
    stavrex.check(load_cases=[G], fire=30, section="circle")
    assert stavrex.check(b=120) == json.loads(run_checker(["--json", "--b", "120"]).stdout)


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


def same_json(a, b):
    """Equal key for key in the same order, and each number of the same kind (int or float)."""
    return json.dumps(a) == json.dumps(b)


@pytest.mark.parametrize(
    "inputs",
    [
        dict(N=-30, My=2),  # tension with bending
        dict(N=0, My=4, Vy=3, Vz=6),  # bending with shear along both axes
        dict(material="GL30C", b=140, h=270, fire=60, fire_exposed_b=1, N_fi=30, beta_n=0.8, Vz=5),
        dict(section="circle", d=200, N=80, Ly=3, fire=30, fire_exposed_h=0),
        dict(load_cases=[dict(kind="G", N=20, My=1.5), dict(kind="snow", N=12, Mz=0.5), "wind:N=3:Vz=2"],
             fire=30, psi1_fire=True, combination="6.10ab"),
        dict(load_cases=[dict(kind="G", N=20, My=1.5), dict(kind="B", N=-80, load_duration=4, name="uplift")]),
        dict(code_set="EN (recommended values)", gamma_timber=1.4, fire=30),
        dict(b=10, h=10, Ly=9, N=400, fire=90),  # burnt through
        dict(b=300, h=90),  # refused by the recalculation
    ],
)
def test_check_gives_every_part_of_the_checkers_json_with_its_kinds_of_number(inputs):
    expected = run_checker(["--json", *option_args(inputs)])
    assert expected.returncode in (0, 1, 3), expected.stderr
    got = stavrex.check(**inputs)
    assert same_json(got, json.loads(expected.stdout))


@pytest.fixture(scope="module")
def code_set_folder(tmp_path_factory):
    """A data folder with the shipped files and one set of its own in codes/."""
    shipped = stavrex._core.shipped_data_folder()
    folder = tmp_path_factory.mktemp("data")
    for name in ("EC5Material.csv", "Stavrexsetup.csv", "Stavrexactions.csv"):
        (folder / name).write_bytes(open(os.path.join(shipped, name), "rb").read())
    text = open(os.path.join(shipped, "EN.stvcode"), encoding="utf-8").read()
    own = text.replace("name;EN (recommended values)", "name;Nordic test set") \
              .replace("gamma_M_timber;1.3", "gamma_M_timber;1.4").replace("gamma_Q;1.5", "gamma_Q;1.6")
    assert own != text
    (folder / "codes").mkdir()
    (folder / "codes" / "nordic.stvcode").write_text(own, encoding="utf-8")
    loose = tmp_path_factory.mktemp("sets") / "loose.stvcode"
    loose.write_text(own.replace("Nordic test set", "Loose set").replace("gamma_M_glulam;1.25", "gamma_M_glulam;1.3"),
                     encoding="utf-8")
    return folder, loose


def test_code_set_by_name_or_file_is_the_checkers(code_set_folder):
    folder, loose = code_set_folder
    for code_set in ("Nordic test set", str(loose), "EN (recommended values)"):
        inputs = dict(material="GL30C", load_cases=[dict(kind="G", N=30, My=2), dict(kind="snow", N=20)],
                      code_set=code_set, data_folder=str(folder))
        args = ["--json", "--data-folder", str(folder), *option_args({k: v for k, v in inputs.items()
                                                                      if k != "data_folder"})]
        got = stavrex.check(**inputs)
        assert same_json(got, json.loads(run_checker(args).stdout)), code_set
    assert got["inputs"]["codeSet"]["name"] == "EN (recommended values)"
    assert stavrex.check(code_set="Nordic test set", data_folder=folder)["inputs"]["gam_timb"] == 1.4
    refused = run_checker(["--data-folder", str(folder), "--code-set", "Nope"])
    with pytest.raises(stavrex.InputError) as e:
        stavrex.check(code_set="Nope", data_folder=folder)
    assert refused.stderr == f"stavrex-check: {e.value}\n" and "Nordic test set" in str(e.value)


def test_code_set_as_a_column_of_check_many_and_in_size(code_set_folder):
    folder, loose = code_set_folder
    sets = ["Nordic test set", str(loose), None, "Nope", "EN (recommended values)"]
    many = stavrex.check_many({"code_set": sets, "material": "C24", "N": 60, "My": 3}, data_folder=folder, jobs=2)
    for i, code_set in enumerate(sets):
        inputs = dict(material="C24", N=60, My=3, data_folder=folder)
        if code_set is not None:
            inputs["code_set"] = code_set
        try:
            one = stavrex.check(**inputs)
        except stavrex.InputError as e:
            assert many["status"][i] == "error" and many["reason"][i] == str(e)
            continue
        assert many["verdict"][i] == one["verdict"]
        for k in ("Uf_623", "Uf_624", "gammaM", "fc0d"):
            assert many[k][i] == np.float32(one["results"][k]), (i, k)
    assert many["gammaM"][0] == np.float32(1.4) and many["gammaM"][2] == np.float32(1.3)
    args = ["--size", "--json", "--data-folder", str(folder), "--code-set", "Nordic test set", "--N", "80",
            "--size-count", "3"]
    assert stavrex.size(code_set="Nordic test set", data_folder=folder, N=80, count=3) == \
        json.loads(run_checker(args).stdout)["sizes"]


def test_check_many_with_load_cases_of_each_row_is_check_of_each_row():
    G = dict(kind="G", N=20, My=1.5)
    per_row = [
        [G, dict(kind="snow", N=12, Mz=0.5)],
        None,  # no load cases: the row's own N, My
        [G, dict(kind="wind", N=3), "B:N=8:Vz=2"],
        [dict(kind="Q", N=1)],  # an unknown kind: that row refused
        [G, dict(kind="snow", N=12, Mz=0.5)],
        [],
    ]
    cols = {"b": [98, 98, 120, 98, 148, 98], "h": 198, "N": [None, 40, None, None, None, 25]}
    many = stavrex.check_many(cols, load_cases=per_row, jobs=3)
    for i, cases in enumerate(per_row):
        inputs = {k: (v[i] if isinstance(v, list) else v) for k, v in cols.items()}
        inputs = {k: v for k, v in inputs.items() if v is not None}
        if cases:
            inputs["load_cases"] = cases
        try:
            one = stavrex.check(**inputs)
        except stavrex.InputError as e:
            assert many["status"][i] == "error" and many["reason"][i] == str(e), i
            assert np.isnan(many["Uf_623"][i])
            continue
        assert many["status"][i] == one["status"] and many["verdict"][i] == one["verdict"], i
        for name, kind, _ in stavrex._core.result_keys():
            if name in many and kind != "text":
                want = one["results"].get(name)
                assert (np.isnan(many[name][i]) if want is None else many[name][i] == np.float32(want)), (i, name)
    assert many["status"][3] == "error"
    # One list of cases for every row, and a list per row of length one, broadcast.
    same = stavrex.check_many({"b": [98, 120]}, load_cases=[G])
    broadcast = stavrex.check_many({"b": [98, 120]}, load_cases=[[G]])
    assert np.array_equal(same["Uf_623"], broadcast["Uf_623"], equal_nan=True)
    with pytest.raises(ValueError, match="different lengths"):
        stavrex.check_many({"b": [98, 120, 140]}, load_cases=[[G], [G]])
    with pytest.raises(TypeError, match="one list .* per row"):
        stavrex.check_many({"b": [98, 120]}, load_cases=[G, [G]])


def test_a_refused_number_is_quoted_as_python_writes_it():
    rng = random.Random(1995)
    values = [1e15, 1e16, 1e-4, 1e-5, 5e-324, 1.7976931348623157e308, 0.1, 2.5, 100.0, 1e22, 9.999999999999999e15]
    values += [rng.uniform(0, 1) * 10 ** rng.randint(-30, 30) for _ in range(3000)]
    for x in values:
        with pytest.raises(stavrex.InputError) as e:
            stavrex.check(b=-x)
        assert str(e.value).startswith(f"--b {-x!r}: "), x
