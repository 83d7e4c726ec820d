"""The converter's rows, XBM and PBM against programs outside the project.

For a table of pictures (widths and heights across byte edges, a dithered photo, every frame of
an animation) the converter's own PNG of the frame is the reference:
- rows, most significant bit first, are byte for byte the raster of the P4 file that ImageMagick
  and netpbm make of that PNG;
- the XBM it writes is read back by ImageMagick and Pillow to the same pixels (Pillow reads an
  XBM's 1 bits as white, X11 and ImageMagick as the foreground, black);
- so is the PBM it writes.

Usage: outside_readers_test.py RASTREL_CLI TEST_DATA WORK_DIR CONVERT PNGTOPNM
"""
import os
import re
import subprocess
import sys

from PIL import Image

cli, data, work, convert, pngtopnm = sys.argv[1:6]
os.makedirs(work, exist_ok=True)
failures = []


def run(args, **kwargs):
    result = subprocess.run(args, capture_output=True, **kwargs)
    if result.returncode != 0:
        raise RuntimeError(f"{args} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout


def pixels(image):
    """Black pixels as 1, row by row, from any mode Pillow opens."""
    grey = image.convert("L")
    return [[1 if grey.getpixel((x, y)) < 128 else 0 for x in range(grey.width)] for y in range(grey.height)]


def p4_raster(pbm):
    match = re.match(rb"P4\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s", pbm)
    if not match:
        raise RuntimeError(f"not a P4 file: {pbm[:20]!r}")
    return pbm[match.end():]


def array_bytes(text):
    body = text[text.index("{") + 1:text.index("}")]
    return bytes(int(item, 16) for item in re.findall(r"0x([0-9A-Fa-f]{2})", body))


def check(name, what, got, expected):
    if got != expected:
        failures.append(f"{name}: {what} differs")
        print(f"FAIL {name}: {what}", flush=True)


# name, the converter's options, the picture; with --frames one case a frame.
cases = []
for width, height in [(1, 1), (7, 5), (9, 3), (127, 33), (130, 64), (128, 64), (84, 48), (16, 9)]:
    cases.append((f"photo_{width}x{height}", ["--size", f"{width}x{height}", "--dither", "floyd-steinberg"],
                  os.path.join(data, "png", "rgb8-interlaced.png")))
cases.append(("oled_130x33", ["--size", "130x33", "--background", "black", "--invert"],
              os.path.join(data, "png", "wifi-oled.png")))
cases.append(("grey_jpeg_31x17", ["--size", "31x17"], os.path.join(data, "jpeg", "grey.jpg")))

checked = 0
for name, options, picture in cases + [("spinner", ["--size", "33x20", "--fit", "contain", "--frames"],
                                        os.path.join(data, "gif", "spinner.gif"))]:
    frames = "--frames" in options
    pattern = os.path.join(work, name + ("_%d" if frames else ""))
    run([cli, *options, "--format", "png", "--output", pattern + ".png", picture])
    run([cli, *options, "--format", "xbm", "--output", pattern + ".xbm", picture])
    run([cli, *options, "--format", "pbm", "--output", pattern + ".pbm", picture])
    rows_text = run([cli, *options, "--layout", "horizontal", "--format", "c", picture]).decode()
    arrays = re.findall(r"\{[^}]*\}", rows_text)
    for index, array in enumerate(arrays):
        stem = pattern.replace("%d", str(index)) if frames else pattern
        label = f"{name}" + (f" frame {index}" if frames else "")
        reference = pixels(Image.open(stem + ".png"))
        rows = array_bytes(array)
        check(label, "rows msb first against ImageMagick's P4", rows,
              p4_raster(run([convert, stem + ".png", "-depth", "1", "pbm:-"])))
        check(label, "rows msb first against netpbm's P4", rows, p4_raster(run([pngtopnm, stem + ".png"])))
        check(label, "XBM read by ImageMagick", pixels(Image.open(
            __import__("io").BytesIO(run([convert, "xbm:" + stem + ".xbm", "png:-"])))), reference)
        pillow_xbm = [[1 - p for p in row] for row in pixels(Image.open(stem + ".xbm"))]  # 1 bits are white there
        check(label, "XBM read by Pillow", pillow_xbm, reference)
        check(label, "PBM read by ImageMagick", pixels(Image.open(
            __import__("io").BytesIO(run([convert, "pbm:" + stem + ".pbm", "png:-"])))), reference)
        check(label, "PBM read by Pillow", pixels(Image.open(stem + ".pbm")), reference)
        checked += 1
    if frames and len(arrays) < 2:
        failures.append(f"{name}: only {len(arrays)} frames")

print(f"{checked} frames checked against ImageMagick, netpbm and Pillow")
print(f"{checked * 6 - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
