#!/usr/bin/env python3
"""The parametric study of docs/python.md; writes docs/images/python_study.png.

    PYTHONPATH=build/python python3 docs/python_study.py
"""
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

import stavrex

lengths = np.linspace(1.0, 8.0, 141)  # buckling length Ly = Lz (m), pinned-pinned

# 1. The design capacity in compression N_Rd = kc,min fc0d A of three sections against the length.
fig, (left, right) = plt.subplots(1, 2, figsize=(11, 4.2))
for material, b, h in [("C24", 98, 98), ("C24", 148, 148), ("GL30C", 140, 180)]:
    r = stavrex.check_many({"material": material, "b": b, "h": h, "Ly": lengths, "Lz": lengths,
                            "N": 1, "My": 0}, results=["kc_y", "kc_z", "fc0d", "A"])
    n_rd = np.minimum(r["kc_y"], r["kc_z"]) * r["fc0d"] * r["A"] / 1e3  # N/mm2 x mm2 -> kN
    left.plot(lengths, n_rd, label=f"{material} {b} x {h}")
left.set(xlabel="buckling length L (m)", ylabel="N_Rd (kN)", title="Capacity in compression, class 3")
left.grid(alpha=0.3)
left.legend()

# 2. The lightest glulam section (b x h, b <= h) that passes the member checks (6.19 to 6.24
#    and 6.35; the bearing at top and base depends on the members there) with N = 150 kN and
#    My = 10 kNm.
widths = np.arange(90, 241, 25)
depths = np.arange(90, 631, 45)
b, h = (a.ravel() for a in np.meshgrid(widths, depths))
keep = h >= b
b, h = b[keep], h[keep]
grid_b = np.repeat(b[None, :], len(lengths), 0).ravel()
grid_h = np.repeat(h[None, :], len(lengths), 0).ravel()
grid_l = np.repeat(lengths[:, None], len(b), 1).ravel()
r = stavrex.check_many({"material": "GL30C", "b": grid_b, "h": grid_h, "Ly": grid_l, "Lz": grid_l,
                        "N": 150, "My": 10}, results=["Uf_619", "Uf_620", "Uf_623", "Uf_624", "Uf_635"])
uf = np.nanmax(np.stack([r[k] for k in ["Uf_619", "Uf_620", "Uf_623", "Uf_624", "Uf_635"]]),
               axis=0).reshape(len(lengths), len(b))
area = np.where(uf <= 1.0, b * h, np.inf)
best = area.argmin(axis=1)
found = np.isfinite(area[np.arange(len(lengths)), best])
right.plot(lengths[found], (b * h)[best][found] / 1e3, drawstyle="steps-post")
for L in (2, 4, 6, 8):
    i = np.abs(lengths - L).argmin()
    if found[i]:
        right.annotate(f"{b[best[i]]} x {h[best[i]]}", (lengths[i], (b * h)[best[i]] / 1e3),
                       textcoords="offset points", xytext=(-55, 8))
right.set(xlabel="buckling length L (m)", ylabel="area (1000 mm2)",
          title="Lightest GL30c section, N = 150 kN, My = 10 kNm")
right.grid(alpha=0.3)
fig.tight_layout()
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images", "python_study.png")
fig.savefig(out, dpi=110)
print(out, f"{len(grid_l)} columns checked for the right-hand plot")
