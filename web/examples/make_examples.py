#!/usr/bin/env python3
# Makes the example series shipped with the browser page (one value a line):
#   ar2.txt          300 values of y(t) = 1.2 y(t-1) - 0.72 y(t-2) + e(t), a cycle of 8
#   trend.txt        240 monthly values: a linear trend, a yearly cycle and noise
#   random-walk.txt  250 values of a random walk, to difference
import math
import random

random.seed(22)


def write(name, values):
    with open(name, "w") as out:
        for v in values:
            out.write(f"{v:.4f}\n")


y = [0.0, 0.0]
for _ in range(300 + 100):
    y.append(1.2 * y[-1] - 0.72 * y[-2] + random.gauss(0.0, 1.0))
write("ar2.txt", y[-300:])

write("trend.txt", [50.0 + 0.2 * t + 5.0 * math.sin(2.0 * math.pi * t / 12.0) + random.gauss(0.0, 1.5)
                    for t in range(240)])

walk = [100.0]
for _ in range(249):
    walk.append(walk[-1] + random.gauss(0.0, 1.0))
write("random-walk.txt", walk)
