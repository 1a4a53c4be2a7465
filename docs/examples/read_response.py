#!/usr/bin/env python3
# Reads a long-term response file by the width of its fields: python3 read_response.py RES.DAT ID_RES.DAT
# A line is one blank, then the values, 13 characters each (Fortran G13.6). A negative value fills its
# field to the left edge, so after a value in E form the two touch ("0.281186E-06-0.347469") and
# splitting at blanks reads one number too few. One pass is one line here: "Values per record" was at
# least the number of values picked in a pass.
import sys

import numpy as np

names = [line[7:].rstrip() for line in open(sys.argv[2]) if line.strip()]
n = len(names)
values = np.genfromtxt(sys.argv[1], delimiter=[1] + [13] * n, usecols=range(1, n + 1), ndmin=2)
print(n, "columns:", "; ".join(names))
for row in values:
    print(" ".join(f"{v:.6g}" for v in row))
