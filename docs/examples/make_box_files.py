#!/usr/bin/env python3
"""Writes box.out, box.4, box.8 (WAMIT) and box.hdx (hydrodynamic results file): the guide's examples
of vessel data from outside programs, derived from a simple model by hand.

The body: a rectangular box barge 60 m long, 20 m broad, 5 m draught in deep water, its centre of
gravity 1 m below the water line. The files use WAMIT's conventions: axes x forward, y to port, z up
(half a turn about x from the program's), heading beta the direction the waves travel towards
(0 from astern towards the bow, 90 towards port), values non-dimensional with the length scale
ULEN = 10 m, the water density 1.025 t/m3 and gravity 9.81 m/s2. Masses in the input mass matrix are
in tonnes (the density is in t/m3).

How each number is derived:
- Input mass matrix (t, t m, t m2): m = rho V = 1.025 x 6000 = 6150 t; radii of gyration 7 m (roll),
  15 m (pitch and yaw); with zG = -1 m (z up) the couplings M15 = M51 = m zG = -6150 and
  M24 = M42 = -m zG = +6150 t m.
- Restoring, divided by rho g ULEN^2 (heave) and rho g ULEN^4 (roll, pitch):
  C33 = Awp = 60 x 20 = 1200 m2 -> 12.0; C44 = Ixx + V zB - V zG = 40000 - 15000 + 6000 = 31000 m4
  -> 3.1; C55 = Iyy + V zB - V zG = 360000 - 15000 + 6000 = 351000 m4 -> 35.1 (Ixx = L B^3/12,
  Iyy = B L^3/12, zB = -2.5 m).
- Added mass at the longest period (20 s), strip theory at zero frequency, divided by rho ULEN^k
  (k = 3 for two translations, 4 for a translation and a rotation, 5 for two rotations):
  heave a33 = rho pi B^2/8 per metre (half circle of diameter B), A33 = a33 L;
  sway a22 = rho pi T^2/2 per metre (flat plate of draught T and its mirror image), A22 = a22 L;
  surge the same plate rule over the breadth, A11 = rho pi T^2/2 B;
  pitch A55 = a33 L^3/12, yaw A66 = a22 L^3/12, roll A44 = A22 (T/2)^2;
  the sway and surge forces act at z = -T/2: A24 = A42 = (T/2) A22, A15 = A51 = -(T/2) A11.
  The shorter periods (16 s, 12 s) have the same added mass times 0.98 and 0.95 (not used: the
  program takes the longest period).
- Motions (.4, at headings 0, 45, 90, 135 and 180 degrees; the other files hold 0, 90 and 180), the
  long-wave limit of a small body that follows the water surface (deep water, wave number
  k = w^2/g, unit wave amplitude, phases of WAMIT's e^(iwt)): surge -i cos(beta), sway -i sin(beta),
  heave 1, roll -i k sin(beta), pitch +i k cos(beta), yaw 0; rotations written times ULEN (WAMIT's
  non-dimensional form).
- Mean drift (.8, surge, sway, yaw), divided by rho g ULEN: full reflection on the side facing the
  waves, 1/2 rho g A^2 times its breadth (B in head seas, L in beam seas), times a reflection factor
  R^2 = 0.2, 0.5, 0.8 at 20, 16, 12 s: surge R^2 B/(2 ULEN) cos(beta) = R^2 cos(beta), sway
  R^2 L/(2 ULEN) sin(beta) = 3 R^2 sin(beta); yaw 0. A negative value is written as its modulus with
  the phase 180.
- box_motions.kor holds the motions of box.4 as the 30000 block of a KORPA vessel file: the
  program's axes (x forward, y to starboard, z down), phases of WAMIT's e^(iwt) referred to the wave
  elevation measured along z (down), so nothing is conjugated: the half turn of the axes negates sway,
  heave, pitch and yaw of box.4 (surge and roll keep their signs), the change of reference from the
  upward elevation to the one along z negates all six, and together they negate surge and roll only
  (the signs -, +, +, -, +, + of docs/conventions.md; heave keeps its value), and directions beta the
  waves come FROM (0 from ahead, 90 from starboard), over the half circle 0 to 180 (symmetry code 1).
  A row at beta is the program's wave direction beta + 180, where the program holds the motions of
  box.4 as surge +i cos(d), sway +i sin(d), heave 1, roll -i k sin(d), pitch +i k cos(d) for a wave
  direction d (towards): at beta that is surge -i cos(beta), sway -i sin(beta), heave 1, roll
  +i sin(beta) and pitch -i cos(beta) per unit wave slope, yaw 0; amplitude and phase (degrees).
- box.hdx holds the same body in the results file's own units, metre and tonne (gravity 9.80665,
  density 1.025 t/m3): mass and restoring as above (restoring in kN/m, kN m/rad = t/s2, t m2/s2),
  added mass at the lowest frequency (the 20 s values above, times rho ULEN^k: t, t m, t m2), motions
  as in box.4 with rotations per metre of wave amplitude (k), drift forces 1/2 rho g A^2 times the
  breadth facing the waves times R^2 (kN/m2, here with g 9.80665), headings in radians and
  frequencies in rad/s. Records: WGLOBDEF gravity, density, depth code (0 deep), depth; WBODCON the
  body's internal reference and its number; WBODY its axes (unit matrix: body axes are the global
  ones); WDRESREF one per heading and frequency; W1MATRIX mass (kind 11), added mass (12, at result 1:
  heading 0, the lowest frequency), damping (22, none), restoring (31); W1MOTION and W2MDRIFT per
  result; TEXT; IEND. Each record: its name in 8 columns, then the number of words and the words,
  four to a line in 16 columns (E16.8).
"""
import math

L, B, T, ULEN, zG = 60.0, 20.0, 5.0, 10.0, -1.0
rho_t, g = 1.025, 9.81
V = L * B * T
m = rho_t * V
periods = [20.0, 16.0, 12.0]
headings = [0.0, 90.0, 180.0]
# the motions also at two oblique headings, where the signs of the heading conventions show
motion_headings = [0.0, 45.0, 90.0, 135.0, 180.0]
reflection = {20.0: 0.2, 16.0: 0.5, 12.0: 0.8}


def clean(v):
    return 0.0 if abs(v) < 1e-9 else v


def e(v):
    return f"{clean(v):14.6E}"


# ---------------------------------------------------------------- box.out
mass = [[0.0] * 6 for _ in range(6)]
mass[0][0] = mass[1][1] = mass[2][2] = m
mass[3][3] = m * 7.0**2
mass[4][4] = m * 15.0**2
mass[5][5] = m * 15.0**2
mass[0][4] = mass[4][0] = m * zG
mass[1][3] = mass[3][1] = -m * zG

a33 = math.pi * B**2 / 8 * L          # volumes: times rho for kg
a22 = math.pi * T**2 / 2 * L
a11 = math.pi * T**2 / 2 * B
added = {(1, 1): a11 / ULEN**3, (2, 2): a22 / ULEN**3, (3, 3): a33 / ULEN**3,
         (4, 4): a22 * (T / 2)**2 / ULEN**5, (5, 5): a33 * L**2 / 12 / ULEN**5,
         (6, 6): a22 * L**2 / 12 / ULEN**5,
         (2, 4): (T / 2) * a22 / ULEN**4, (4, 2): (T / 2) * a22 / ULEN**4,
         (1, 5): -(T / 2) * a11 / ULEN**4, (5, 1): -(T / 2) * a11 / ULEN**4}

out = []
out += [
    " Guide example of a WAMIT output file (docs/file-formats.md, Vessel data from WAMIT).",
    " The program reads only the lines holding its key phrases and the values after them; every",
    " other line, this note included, is passed over. Written by make_box_files.py from a box barge",
    " 60 x 20 x 5 m; see there for how each number is derived.",
    "",
    " Input from Geometric Data File:    box.gdf",
    " Box barge 60 x 20 x 5 m, guide example",
    "",
    " POTEN run date and starting time:        13-Dec-2026 -- 10:00:00",
    "   Period       Time           RAD      DIFF",
]
for p in periods:
    out.append(f"   {p:7.4f}    10:00:01          6         6")
out += [
    "",
    f" Gravity:     {g:7.5f}                Length scale:        {ULEN:7.4f}",
    f" Water depth:        infinite    Water density:      {rho_t:7.5f}",
    "",
    " Hydrostatic and gravitational restoring coefficients:",
    f" C(3,3),C(3,4),C(3,5):{e(B * L / ULEN**2)}{e(0)}{e(0)}",
    f" C(4,4),C(4,5),C(4,6):{e((L * B**3 / 12 + V * (-T / 2) - V * zG) / ULEN**4)}{e(0)}{e(0)}",
    f"        C(5,5),C(5,6):{e((B * L**3 / 12 + V * (-T / 2) - V * zG) / ULEN**4)}{e(0)}",
    "",
    " Body mass matrix, input (t, t m, t m2):",
]
for i in range(6):
    out.append("  " + "".join(e(mass[i][j]) for j in range(6)))
factor = {20.0: 1.0, 16.0: 0.98, 12.0: 0.95}
for p in periods:
    out += [
        "",
        " " + "*" * 72,
        "",
        f" Wave period (sec) = {p:13.6E}",
        " " + "*" * 72,
        "",
        "    ADDED-MASS AND DAMPING COEFFICIENTS",
        "     I     J         A(I,J)         B(I,J)",
        "",
    ]
    for (i, j), a in sorted(added.items()):
        out.append(f"{i:6d}{j:6d}  {e(a * factor[p])}  {e(0.01 * a * (1 - factor[p]))}")
    out += ["", "    DIFFRACTION EXCITING FORCES AND MOMENTS", ""]
with open("box.out", "w") as fh:
    fh.write("\n".join(out) + "\n")

# ---------------------------------------------------------------- box.4
def polar(re, im):
    mod = math.hypot(re, im)
    phase = math.degrees(math.atan2(im, re)) if mod > 0 else 0.0
    return mod, phase


rows = ["Box barge motions, guide example: PERIOD HEADING I MOD PHASE RE IM"]
for p in periods:
    k = (2 * math.pi / p) ** 2 / g
    for beta in motion_headings:
        c, s = math.cos(math.radians(beta)), math.sin(math.radians(beta))
        motions = [(0.0, -c), (0.0, -s), (1.0, 0.0), (0.0, -k * s * ULEN), (0.0, k * c * ULEN), (0.0, 0.0)]
        for i, (re, im) in enumerate(motions, start=1):
            re, im = clean(re), clean(im)
            mod, phase = polar(re, im)
            rows.append(f"{p:9.4f}{beta:10.3f}{i:3d}{e(mod)}{phase:10.3f}{e(re)}{e(im)}")
with open("box.4", "w") as fh:
    fh.write("\n".join(rows) + "\n")

# ---------------------------------------------------------------- box_motions.kor
def amp_phase(re, im):
    mod, phase = polar(clean(re), clean(im))
    return f"{e(mod)}{phase:9.2f}"


freqs = sorted(2 * math.pi / p for p in periods)
rows = ["30000  Box barge motions, guide example; directions the waves come from",
        f"30100{len(freqs):10d}",
        "30101" + "".join(e(w) for w in freqs),
        f"30200{len(motion_headings):10d}         1",
        "30201" + "".join(f"{b:13.2f}" for b in motion_headings)]
for d, beta in enumerate(motion_headings, start=1):
    c, s = math.cos(math.radians(beta)), math.sin(math.radians(beta))
    motions = [(0.0, -c), (0.0, -s), (1.0, 0.0), (0.0, s), (0.0, -c), (0.0, 0.0)]
    for i, (re, im) in enumerate(motions, start=1):
        for f in range(1, len(freqs) + 1):
            rows.append(f"3{d}{i}{f:02d}{amp_phase(re, im)}")
with open("box_motions.kor", "w") as fh:
    fh.write("\n".join(rows) + "\n")

# ---------------------------------------------------------------- box.8
rows = ["Box barge mean drift, guide example: PERIOD BETA1 BETA2 I MOD PHASE RE IM"]
for p in periods:
    r2 = reflection[p]
    for beta in headings:
        c, s = math.cos(math.radians(beta)), math.sin(math.radians(beta))
        for i, v in ((1, r2 * B / (2 * ULEN) * c), (2, r2 * L / (2 * ULEN) * s), (6, 0.0)):
            v = clean(v)
            phase = 180.0 if v < 0 else 0.0
            rows.append(f"{p:9.4f}{beta:10.3f}{beta:10.3f}{i:3d}{e(abs(v))}{phase:10.3f}{e(v)}{e(0)}")
with open("box.8", "w") as fh:
    fh.write("\n".join(rows) + "\n")
# ---------------------------------------------------------------- box.hdx
g_hdx = 9.80665
records = []


def rec(name, words):
    records.append((name, [float(len(words) + 1)] + [float(w) for w in words]))


rec("WGLOBDEF", [g_hdx, rho_t, 0, 0])
rec("WBODCON", [1, 1, 0])
body = [0.0] * 31
body[0] = 1
for c in range(3):
    body[15 + 4 * c + c] = 1.0
body[30] = 1.0
rec("WBODY", body)
ref = 0
refs = {}
for fi, p in enumerate(sorted(periods, reverse=True), start=1):
    for hi, beta in enumerate(headings, start=1):
        ref += 1
        refs[(hi, fi)] = ref
        rec("WDRESREF", [ref, 1, 2, 1, hi, math.radians(beta), 2, fi, 2 * math.pi / p])


def columns(mat):
    return [mat[r][c] for c in range(6) for r in range(6)]


restoring = [[0.0] * 6 for _ in range(6)]
restoring[2][2] = rho_t * g_hdx * B * L
restoring[3][3] = rho_t * g_hdx * (L * B**3 / 12 + V * (-T / 2) - V * zG)
restoring[4][4] = rho_t * g_hdx * (B * L**3 / 12 + V * (-T / 2) - V * zG)
amass = [[0.0] * 6 for _ in range(6)]
for (i, j), a in added.items():
    power = 3 + (i > 3) + (j > 3)
    amass[i - 1][j - 1] = rho_t * a * ULEN**power
zero = [[0.0] * 6 for _ in range(6)]
for k, (kind, mat, r) in enumerate([(11, mass, 0), (12, amass, refs[(1, 1)]), (22, zero, 0), (31, restoring, 0)], start=1):
    rec("W1MATRIX", [k, 1, 1, r, kind] + columns(mat))
for fi, p in enumerate(sorted(periods, reverse=True), start=1):
    kw = (2 * math.pi / p) ** 2 / g
    for hi, beta in enumerate(headings, start=1):
        c, s = math.cos(math.radians(beta)), math.sin(math.radians(beta))
        motions = [(0.0, -c), (0.0, -s), (1.0, 0.0), (0.0, -kw * s), (0.0, kw * c), (0.0, 0.0)]
        rec("W1MOTION", [1, refs[(hi, fi)], 1] + [clean(x) for pair in motions for x in pair])
for fi, p in enumerate(sorted(periods, reverse=True), start=1):
    r2 = reflection[p]
    for hi, beta in enumerate(headings, start=1):
        c, s = math.cos(math.radians(beta)), math.sin(math.radians(beta))
        half = 0.5 * rho_t * g_hdx * r2
        rec("W2MDRIFT", [1, refs[(hi, fi)]] + [clean(half * B * c), clean(half * L * s), 0, 0, 0, 0])
lines = []
for name, words in records:
    lines.append(f"{name:<8s}" + "".join(f"{w:16.8E}" for w in words[:4]))
    for k in range(4, len(words), 4):
        lines.append(" " * 8 + "".join(f"{w:16.8E}" for w in words[k:k + 4]))
text = ["Box barge 60 x 20 x 5 m, guide example of a hydrodynamic results file"]
lines.append("TEXT    " + "".join(f"{w:16.8E}" for w in [0.0, 0.0, float(len(text)), 72.0]))
lines += [t.ljust(72) for t in text]
lines.append("IEND            0.00")
with open("box.hdx", "w") as fh:
    fh.write("\n".join(lines) + "\n")

print(f"m {m} t, C33 {rho_t * 1000 * g * B * L:.6g} N/m, A33 {rho_t * 1000 * a33:.6g} kg")
