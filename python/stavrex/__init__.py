"""Stavrex from Python: timber columns to EN 1995-1-1 (Eurocode 5), with fire design to
EN 1995-1-2 and load combinations to EN 1990.

The calculation is that of the program and of ``stavrex-check``, compiled into this module:

    >>> import stavrex
    >>> r = stavrex.check(material="GL30c", b=140, h=270, Ly=4.2, N=180, My=12)
    >>> r["results"]["kc_y"], r["checks"]

    >>> import numpy as np
    >>> t = stavrex.check_many({"material": "C24", "b": 98, "h": 198,
    ...                         "Ly": np.linspace(1, 8, 1000), "N": 40})
    >>> t["Uf_623"]          # float32 array, NaN where not computed

Inputs are the checker's options without the dashes, ``-`` written as ``_`` (``--case-y`` is
``case_y``, ``--N-fi`` is ``N_fi``); see ``help(stavrex.check)`` for every input with its unit
and rule. An input not given keeps its value of the default project, as in the checker.
"""

import math as _math
import inspect as _inspect
import numbers as _numbers
import os as _os
import warnings as _warnings

import numpy as _np

from . import _stavrex as _core
from ._stavrex import DataError, InputError, __version__

__all__ = ["check", "check_many", "size", "materials", "sections", "read_project", "write_project", "InputError",
           "DataError", "input_names", "__version__"]

# The checker's options: python name -> (option, argument, help, kind, phase, choices, rule).
_OPTIONS = {o[0][2:].replace("-", "_"): o for o in _core.options()}
# The inputs of a column: what a batch table's header may name.
_INPUTS = {k: o for k, o in _OPTIONS.items() if o[3] != "flag" and o[4] != "action"}
# Keywords beside the inputs.
_EXTRA = ("data_folder", "load_cases", "combination", "psi1_fire")

def input_names():
    """The names of every input of a column, in the order of the checker's option table."""
    return list(_INPUTS)


def materials(data_folder=None):
    """The material table that the checks read, one dict per strength class: Id, Type ("T" solid
    timber, "L" glulam, "Ke" Kerto LVL, "K" K-bjelke), fmk, fc0k, fc90k, fvk, E0_mean, E0_05 (MPa),
    dens (kg/m3) and s_fac (the size-effect exponent of LVL)."""
    folder = _os.fspath(data_folder) if data_folder is not None else ""
    _warn_data(folder)
    return _core.materials(folder)


def sections(data_folder=None):
    """The section table that size() searches (EC5Sections.csv of the data folder, else the
    shipped one), one dict per section: Type (the material Type it is made in), section
    ("rect" or "circle"), b, h (mm, None for a circle) and d (mm, None for a rectangle).
    Lines of the table that are not sections are passed over with a warning."""
    table, path, skipped = _core.sections(_os.fspath(data_folder) if data_folder is not None else "")
    for w in skipped:
        _warnings.warn(f"{path} {w}", stacklevel=2)
    return table


def _number_text(x):
    """A number as the command line takes it: the shortest text that reads back as the same value."""
    if isinstance(x, _numbers.Integral):
        return str(int(x))
    return repr(float(x))


def _value_text(name, value):
    option = _INPUTS[name]
    if isinstance(value, (bool, _np.bool_)):
        if option[5] == "on|off":
            return "on" if value else "off"
        return "1" if value else "0"
    if isinstance(value, str):
        return value
    if isinstance(value, _os.PathLike):
        return _os.fspath(value)
    if isinstance(value, _numbers.Number):
        if option[3] != "number" and isinstance(value, _numbers.Real) and float(value).is_integer():
            return str(int(value))
        return _number_text(value)
    raise TypeError(f"{name}: a number or a text is needed, not {type(value).__name__}")


def _load_case_text(case):
    """KIND:N:My:Mz[:CLASS][:NAME] of a dict(kind=, N=, My=, Mz=, load_duration=, name=) or a text."""
    if isinstance(case, str):
        return case
    if not isinstance(case, dict):
        raise TypeError("a load case is a dict(kind=..., N=..., My=..., Mz=...) or a text KIND:N:My:Mz")
    unknown = set(case) - {"kind", "N", "My", "Mz", "load_duration", "name"}
    if unknown:
        raise TypeError(f"load case: unknown key {sorted(unknown)[0]!r} "
                        "(kind, N, My, Mz, load_duration, name)")
    if "kind" not in case:
        raise TypeError("load case: the kind is needed (G, A, B, C, D, E, H, snow, snow-low or wind)")
    text = ":".join([str(case["kind"])] + [_number_text(case.get(k, 0)) for k in ("N", "My", "Mz")])
    if "load_duration" in case or "name" in case:
        text += ":" + (str(int(case["load_duration"])) if case.get("load_duration") is not None else "")
    if "name" in case:
        text += ":" + str(case["name"])
    return text


def _extra_arguments(data_folder=None, load_cases=None, combination=None, psi1_fire=False):
    args = []
    if data_folder is not None:
        args += ["--data-folder", _os.fspath(data_folder)]
    for case in load_cases or ():
        args += ["--load-case", _load_case_text(case)]
    if combination is not None:
        args += ["--combination", str(combination)]
    if psi1_fire:
        args.append("--psi1-fire")
    return args


def _unknown(name):
    return TypeError(f"{name!r} is not an input of stavrex; the inputs are: "
                     + ", ".join(list(_INPUTS) + list(_EXTRA)))


def _warn_data(folder):
    """Warns at the caller of the caller of what the data files of a folder made the checker pass
    over, once per folder and process."""
    _core.warn_data(folder, 3)


# The docstring of check(), which is the compiled function itself (no Python call in between).
_CHECK_DOC = """Checks one column; returns the object that ``stavrex-check --json`` prints, as a dict.

    Keywords (units as the checker takes them; an input not given keeps the default project's):

    {inputs}

    Beside them:
      data_folder   folder of EC5Material.csv, Stavrexsetup.csv and Stavrexactions.csv
                    (default: the program's data folder, as the checker)
      load_cases    list of load cases, each dict(kind="G", N=20, My=1.5, Mz=0,
                    load_duration=None, name=None) in kN and kNm, or a text
                    "KIND:N:My:Mz[:CLASS][:NAME]"; the column is checked in every EN 1990
                    combination (not with N, My, Mz, load_duration or the typed fire loads)
      combination   "6.10" or "6.10ab" (with load cases)
      psi1_fire     True: the leading variable action in fire at psi1 (with load cases and fire)

    The answer has the checker's keys: schema, status, verdict ("OK", "NOT OK", "not checked",
    "refused"), reason, files, inputs, results, checks, fire, and with load cases loadCases,
    combinations, governing (numbers as the JSON writes them, null as None). A refused input raises InputError with the checker's message; data
    files that cannot be read raise DataError.
    """


def size(materials=None, count=10, **inputs):
    """The lightest sections of the section table that pass every check of the column, lightest
    first, as ``stavrex-check --size`` finds them; the column is given as for check().

    materials   further strength classes to search beside the column's own (Ids, e.g.
                ["C24", "GL30C"]); count: the length of the list (1..1000, default 10)

    Each entry: material, section ("rect" or "circle"), b, h, d (mm, None where the shape has
    none), mass_per_m (kg/m), governing (the check with the largest Uf), Uf and
    resistance_minutes (with fire design). An empty list when no section passes. A refused
    input raises InputError; no section table, DataError.
    """
    ids = "" if not materials else materials if isinstance(materials, str) else ",".join(materials)
    return _core.size(inputs, ids, int(count))["sizes"]


def read_project(path, **inputs):
    """Checks the column of a project file (.stvx); returns what ``stavrex-check FILE --json``
    prints, as a dict. The file brings its own material table, language and partial factors;
    inputs given (as for check()) are laid over its own, as the checker's options are. A file
    that cannot be read raises DataError with the checker's message; a refused input,
    InputError."""
    answer, warning = _core.read_project(_os.fspath(path), inputs)
    if warning:
        _warnings.warn(warning, stacklevel=2)
    return answer


def write_project(path, **inputs):
    """Checks the column given as for check() and writes it as a project file (.stvx) to path,
    as ``stavrex-check --save`` does: through a temporary file in the same folder that replaces
    the old file only once it is complete (a folder, a device or a symbolic link another user
    planted in a shared folder is never replaced). Returns the answer of check(). A file that
    cannot be written raises DataError; a refused input, InputError."""
    answer, note = _core.write_project(_os.fspath(path), inputs)
    if note:
        _warnings.warn(note, stacklevel=2)
    return answer


def _column(name, value):
    """(option, array) or (option, codes, texts) of one input, as an array of one dimension."""
    option = _INPUTS[name]
    a = _np.asarray(value)
    if a.ndim > 1:
        raise ValueError(f"{name}: one value per row is needed (an array of one dimension)")
    if option[3] == "number" and a.dtype.kind in "biuf":
        return [option[0], a.astype(_np.float64, copy=False)]
    # Texts (and numbers of the whole-number and word inputs): each distinct value read once;
    # None: not given in that row (the value of the default project), as an empty field of
    # a batch table.
    flat = a.reshape(-1)
    if flat.dtype.kind in "biuf":
        uniques, codes = _np.unique(flat, return_inverse=True)
        texts = [_value_text(name, u.item()) for u in uniques]
    elif flat.dtype.kind in "US":
        uniques, codes = _np.unique(flat, return_inverse=True)
        texts = [_value_text(name, u.item()) for u in uniques]
    else:
        values = flat.tolist()
        given = [_value_text(name, v) for v in values if v is not None]
        texts, inverse = _np.unique(_np.array(given, dtype=object).astype(str), return_inverse=True) \
            if given else ([], _np.zeros(0, _np.int64))
        texts = [str(t) for t in texts]
        codes = _np.full(len(values), -1, _np.int64)
        codes[[i for i, v in enumerate(values) if v is not None]] = inverse
    codes = _np.asarray(codes, dtype=_np.int64).reshape(a.shape)
    return [option[0], codes, texts]


def check_many(columns, *, jobs=0, results=None, data_folder=None, load_cases=None, combination=None,
               psi1_fire=False):
    """Checks one column per row; returns a dict of numpy arrays of the rows' length.

    columns   maps input names (as for check(): material, b, h, Ly, N, My, fire, ...) to
              arrays, lists or single values; a single value (or an array of one) is used in
              every row, as numpy broadcasts; None in a list leaves that row's input at the
              default project's value (an empty field of a batch table); NaN is refused
    jobs      threads that check the rows (0: one per core); the arrays are the same for any
    results   the result keys wanted (default: every key); fewer keys, less memory
    load_cases    as for check(), the same cases in every row; or one list of cases per row
                  (a list of lists, of the rows' length or of one; None or [] for a row without
                  load cases, which takes N, My, Mz and load_duration as check() does)
    code_set      (a column like the others) the code set of each row, by name or file
    data_folder, combination, psi1_fire: as for check(), the same in every row

    The answer maps status ("ok", "refused", "fault" or "error" for a refused input, as the
    batch's column), verdict (as check()'s; "refused" for a refused input), reason (the
    checker's message when a row was not checked, else ""), and
    every key of "results" of check() (float32, NaN where the JSON has null; isTimber as 1 or 0,
    loadDurationText as texts), among them the utilisation Uf of every check, and when fire is
    among the columns every key of "fire"'s results and resistance_minutes. A refused row gives
    NaN and its reason, never an exception.
    """
    if not isinstance(columns, dict):
        raise TypeError("columns: a dict of input names to arrays, lists or values")
    for name in columns:
        if name not in _INPUTS:
            raise _unknown(name)
    prepared = [_column(name, value) for name, value in columns.items()]
    row_cases = _row_load_cases(load_cases)
    if row_cases is not None:
        prepared.append(["load_cases", *row_cases])
        load_cases = None
    try:
        shape = _np.broadcast_shapes(*[p[1].shape for p in prepared]) if prepared else (1,)
    except ValueError:
        lengths = sorted({len(p[1]) for p in prepared if p[1].ndim == 1 and len(p[1]) != 1})
        raise ValueError("columns: arrays of different lengths " + ", ".join(map(str, lengths))) from None
    rows = shape[0] if shape else 1
    inputs = []
    for p in prepared:
        p[1] = _np.broadcast_to(p[1], (rows,))
        if p[0] == "load_cases":
            row_cases = (p[1], p[2])
        else:
            inputs.append(tuple(p))
    keys = _core.result_keys()
    wanted = [k[0] for k in keys] if results is None else list(results)
    known = {k[0] for k in keys}
    for k in wanted:
        if k not in known:
            raise ValueError(f"results: {k!r} is not a result key; the keys are: " + ", ".join(known))
    fire = any(name == "fire" or _INPUTS[name][0] in _FIRE_OPTIONS for name in columns)
    args = _extra_arguments(data_folder, load_cases, combination, psi1_fire)
    _warn_data(_os.fspath(data_folder) if data_folder is not None else "")
    return _core.check_many(args, inputs, rows, wanted, fire, int(jobs), row_cases)


def _row_load_cases(load_cases):
    """(codes, lists of load-case texts) when load_cases gives each row its own list of cases
    (a list of lists, None or [] for a row without), else None (one list for every row)."""
    if load_cases is None or isinstance(load_cases, (str, dict)):
        return None
    entries = list(load_cases)
    per_row = [e is None or isinstance(e, (list, tuple, _np.ndarray)) for e in entries]
    if not any(per_row):
        return None
    if not all(per_row):
        raise TypeError("load_cases: either one list of load cases for every row, or one list (or None) per row")
    lists, codes = {}, _np.empty(len(entries), _np.int64)
    for i, e in enumerate(entries):
        texts = tuple(_load_case_text(c) for c in e) if e is not None else ()
        codes[i] = lists.setdefault(texts, len(lists)) if texts else -1
    return codes, [list(t) for t in lists]


_FIRE_OPTIONS = {"--fire", "--fire-exposed-b", "--fire-exposed-h", "--beta-n", "--eta-fi", "--gamma-fire",
                 "--fire-length-factor", "--N-fi", "--My-fi", "--Mz-fi"}


def _input_doc():
    lines = []
    for name, o in _INPUTS.items():
        head = f"{name} {o[1]}"
        text = o[2] + (f"; {o[6]}" if o[6] else "")
        lines.append(f"      {head:<22}{text}" if len(head) < 22 else f"      {head}\n      {'':<22}{text}")
    return "\n".join(lines)


check = _core.check_function(_inspect.cleandoc(_CHECK_DOC.replace("    {inputs}", _input_doc())))
