# A 16 x 16 spinner of eight frames: a ring of eight small dots, the one in front large.
import os
import subprocess
dots = [(7, 1), (11, 3), (13, 7), (11, 11), (7, 13), (3, 11), (1, 7), (3, 3)]  # top left of each 2 x 2 dot
frames = []
for k in range(8):
    px = [[0] * 16 for _ in range(16)]
    for i, (x, y) in enumerate(dots):
        if i == k:  # a 4 x 4 dot without its corners
            cells = [(x + dx, y + dy) for dx in range(-1, 3) for dy in range(-1, 3) if dx in (0, 1) or dy in (0, 1)]
        else:
            cells = [(x + dx, y + dy) for dx in (0, 1) for dy in (0, 1)]
        for cx, cy in cells:
            px[cy][cx] = 1
    name = f"spinner-{k}.pbm"
    with open(name, "w") as f:
        f.write("P1\n16 16\n" + "\n".join(" ".join(map(str, r)) for r in px) + "\n")
    frames.append(name)
# ImageMagick keeps of each frame only what changed, at an offset over transparency.
subprocess.run(["convert", "-delay", "10", "-loop", "0", *frames, "-layers", "Optimize", "gif/spinner.gif"], check=True)
for name in frames:
    os.remove(name)
