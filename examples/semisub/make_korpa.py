#!/usr/bin/env python3
"""Writes semisub.kor, the KORPA vessel file of the example semi-submersible, from a simple model.

The vessel: four vertical columns of 12 m diameter at (+-35 m, +-35 m) on two pontoons, draught 20 m,
mass 4.0e7 kg (displacement 39024 m3 of sea water), radii of gyration 30 m (roll, pitch) and 35 m (yaw),
GM 3 m in roll and pitch. SI units throughout (kg, N, m, s); directions in degrees.

How each block is derived (all of it can be redone by hand):
- 11000 mass: diagonal structural mass m, m, m, m*30^2, m*30^2, m*35^2; low-frequency added mass
  2.0e7 kg in surge and sway, 3.0e7 kg in heave, 1.5e10 kg m2 in roll and pitch, 2.0e10 kg m2 in yaw.
- 12000 hydrostatic stiffness (heave, roll, pitch): C33 = rho g Awp with Awp = 4 pi 6^2 = 452.39 m2,
  C44 = C55 = rho g V GM. Hydrostatic natural periods T = 2 pi sqrt((M + A) / C):
  heave 24.6 s, roll and pitch 41.4 s.
- 23000 current: a drag coefficient 1.0 on a projected area of 1000 m2 in every direction,
  c = 0.5 rho Cd A = 5.125e5 N/(m/s)^2; the force points along the current (towards beta):
  surge c cos(beta), sway c sin(beta); its centre 10 m below the water line (X3 down) gives
  roll -10 Fy and pitch +10 Fx. Linear damping (23600): diagonal, 1 % of critical against the
  mooring-free hydrostatics in heave, roll and pitch and fixed values in surge, sway and yaw.
- 24000 wind: Cd 1.0 on 2500 m2, c = 0.5 rho_air Cd A = 1531.25 N/(m/s)^2 with rho_air 1.225;
  the table is by the direction the wind comes FROM (relative to the bow): surge -c cos, sway -c sin;
  centre 25 m above the water line: roll +25 Fy, pitch -25 Fx.
- 30000 motion transfer functions, per unit wave amplitude (translations) and per unit wave slope
  (rotations), phase in degrees, directions beta 0 (head sea) to 180 by 45 (symmetry code 1). A row
  at beta is the response to waves coming FROM beta (travelling towards beta + 180), in the
  program's axes (x forward, y starboard, z down; roll starboard down, pitch bow up) and phases
  (time factor e^(+i w t) as in WAMIT, the phase referred to the wave elevation measured along X3,
  downwards, at the origin: a motion A cos(w t + p) against the elevation cos(w t) along X3, so a
  positive phase is a lead; docs/conventions.md, transfer functions). In long
  waves the body follows the water: surge -i cos beta, sway -i sin beta, heave 1, roll +i sin beta,
  pitch -i cos beta (per unit wave slope), yaw 0 (docs/conventions.md, the box barge). Here surge
  and sway follow the horizontal water-particle motion at 10 m depth, e^(-k 10) times those; heave
  is the Froude-Krylov heave force on the water plane at the draught over the heave oscillator,
  e^(-k 20) / (1 - (w/w3)^2); roll and pitch likewise with the roll/pitch natural frequency, times
  their long-wave values; yaw 0. Every frequency of the table lies above the natural frequencies of
  heave, roll and pitch, so those move against the water (the oscillator's factor is negative). A
  negative value is written as its magnitude with the phase turned by 180 degrees, phases in
  (-180, 180]. k = w^2 / g (deep water).
- 40000 mean wave-drift force per wave amplitude squared (N/m2), table by the direction the waves
  come FROM: the short-wave limit of four columns, F = 4 (2/3) rho g r, times (k r)^4 / (1 + (k r)^4)
  so that it vanishes in long waves; surge -F cos beta, sway -F sin beta.
"""
import math

rho, g, rho_air = 1025.0, 9.81, 1.225
m = 4.0e7
I44, I55, I66 = m * 30**2, m * 30**2, m * 35**2
A = [2.0e7, 2.0e7, 3.0e7, 1.5e10, 1.5e10, 2.0e10]
Awp = 4 * math.pi * 6.0**2
V = m / rho
C33 = rho * g * Awp
C44 = rho * g * V * 3.0
w3 = math.sqrt(C33 / (m + A[2]))
w4 = math.sqrt(C44 / (I44 + A[3]))
freqs = [0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 1.0, 1.2, 1.5]
betas = [0.0, 45.0, 90.0, 135.0, 180.0]

def clean(v):
    # cos 90 degrees and the like: write an exact zero, not 1e-11
    return 0.0 if abs(v) < 1e-6 else v

def row(ident, values):
    return f"{ident:5d}" + "".join(f"{clean(v):13.5E}" for v in values)

def heading_row(ident, beta, values):
    return f"{ident:5d}{beta:13.2f}" + "".join(f"{clean(v):13.5E}" for v in values)

out = []
out.append("11000  Semi-submersible, 4 columns D 12 m, draught 20 m: structural and low-frequency added mass, kg, kg m2")
out.append(f"11100{0.0:15.4f}{0.0:15.4f}{0.0:15.4f}")
diag = [m, m, m, I44, I55, I66]
for i in range(6):
    out.append(row(11101 + i, [diag[i] if j == i else 0.0 for j in range(6)]))
for i in range(6):
    out.append(row(11201 + i, [A[i] if j == i else 0.0 for j in range(6)]))
out.append("12000  Hydrostatic stiffness of heave, roll and pitch, N/m, Nm/rad")
out.append(f"12100{0.0:15.4f}{0.0:15.4f}")
stif = [[C33, 0, 0], [0, C44, 0], [0, 0, C44]]
for i in range(3):
    out.append(row(12101 + i, stif[i]))

cc = 0.5 * rho * 1.0 * 1000.0
out.append("20000  Current (towards) and wind (from) force coefficients N/(m/s)**2 by direction; linear damping")
out.append(f"23100{5:10d}{0:10d}")
for n, b in enumerate(betas):
    c, s = math.cos(math.radians(b)), math.sin(math.radians(b))
    fx, fy = cc * c, cc * s
    out.append(heading_row(23101 + n, b, [fx, fy, 0.0, -10.0 * fy, 10.0 * fx, 0.0]))
out.append(f"23500{0.0:15.4f}{0.0:15.4f}{0.0:15.4f}")
for i in range(6):
    out.append(row(23501 + i, [0.0]))
lin = [2.0e5, 2.0e5, 0.02 * math.sqrt(C33 * (m + A[2])), 0.02 * math.sqrt(C44 * (I44 + A[3])),
       0.02 * math.sqrt(C44 * (I55 + A[4])), 1.0e8]
out.append(f"23600{0.0:15.4f}{0.0:15.4f}{0.0:15.4f}")
for i in range(6):
    out.append(row(23601 + i, [lin[i] if j == i else 0.0 for j in range(6)]))
cw = 0.5 * rho_air * 1.0 * 2500.0
out.append(f"24100{5:10d}")
for n, b in enumerate(betas):
    c, s = math.cos(math.radians(b)), math.sin(math.radians(b))
    fx, fy = -cw * c, -cw * s
    out.append(heading_row(24101 + n, b, [fx, fy, 0.0, 25.0 * fy, -25.0 * fx, 0.0]))

out.append("30000  Wave-frequency motion transfer functions: translations per m, rotations per unit wave slope")
out.append(f"30100{len(freqs):10d}")
for r in range(0, len(freqs), 5):
    out.append(row(30101 + r // 5, freqs[r:r + 5]))
out.append(f"30200{len(betas):10d}{1:10d}")
out.append(f"30201" + "".join(f"{b:13.2f}" for b in betas))
out.append(row(30300, [200.0]))

def amp_phase(value, phase):
    # a negative real factor turns the phase by half a period; phases kept in (-180, 180]
    p = phase + (180.0 if value < 0 else 0.0)
    return (abs(value), p - 360.0 if p > 180.0 else p)

for k, b in enumerate(betas):
    c, s = clean(math.cos(math.radians(b))), clean(math.sin(math.radians(b)))
    for j in range(6):
        for i, w in enumerate(freqs):
            kw = w * w / g
            # long-wave values for waves from beta: -i cos, -i sin, 1, +i sin, -i cos (i: phase +90)
            if j == 0:
                a, p = amp_phase(-math.exp(-kw * 10.0) * c, 90.0)
            elif j == 1:
                a, p = amp_phase(-math.exp(-kw * 10.0) * s, 90.0)
            elif j == 2:
                a, p = amp_phase(math.exp(-kw * 20.0) / (1.0 - (w / w3) ** 2), 0.0)
            elif j == 3:
                a, p = amp_phase(math.exp(-kw * 20.0) / (1.0 - (w / w4) ** 2) * s, 90.0)
            elif j == 4:
                a, p = amp_phase(-math.exp(-kw * 20.0) / (1.0 - (w / w4) ** 2) * c, 90.0)
            else:
                a, p = 0.0, 0.0
            out.append(f"{30000 + 1000 * (k + 1) + 100 * (j + 1) + i + 1:5d}{a:13.5E}{p:9.2f}")

F_inf = 4 * (2.0 / 3.0) * rho * g * 6.0
out.append("40000  Mean wave-drift force coefficients N/m**2 by the direction the waves come from")
out.append(f"40100{len(freqs):10d}{len(betas):10d}")
for r in range(0, len(freqs), 5):
    out.append(row(40201 + r // 5, freqs[r:r + 5]))
out.append(f"40301" + "".join(f"{b:13.2f}" for b in betas))
for k, b in enumerate(betas):
    c, s = math.cos(math.radians(b)), math.sin(math.radians(b))
    for i, w in enumerate(freqs):
        kr4 = (w * w / g * 6.0) ** 4
        f = F_inf * kr4 / (1.0 + kr4)
        out.append(row(41000 + 100 * (k + 1) + i + 1, [-f * c, -f * s, 0.0, 0.0, 0.0, 0.0]))

with open("semisub.kor", "w") as fh:
    fh.write("\n".join(out) + "\n")
print(f"C33 {C33:.5g} N/m, C44 {C44:.5g} Nm/rad, heave period {2*math.pi/w3:.3f} s, roll period {2*math.pi/w4:.3f} s")
print(f"current coefficient {cc:.6g}, wind coefficient {cw:.6g}, drift short-wave limit {F_inf:.6g}")
