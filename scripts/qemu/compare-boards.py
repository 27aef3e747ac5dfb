#!/usr/bin/env python3
"""Compares QEMU's standard VGA with the simulated board: the register and
DAC dumps of every standard mode, and the program's standard screens (the
dumps and pictures kalvix_vga_dump takes at each wait). QEMU's known gaps
are named below, each with its reason; anything else that differs fails.

Usage: compare-boards.py QEMU_LOG QEMU_SHOTS_DIR SIM_MODES SIM_SCREENS SIM_PICTURES_DIR
QEMU_LOG holds QEMU's dumps ("mode ..." and "wait ..." lines) among other
output. Prints one line per mode and per screen; exit status 1 when
anything differs that is not a named exception, 2 when an input is bad.
"""
import sys

# (modes, group, register indexes) -> why QEMU's board or BIOS differs and
# ours is kept. Modes and indexes are hexadecimal text; "*" is every mode.
REGISTER_EXCEPTIONS = [
    ("*", "PEL", ["00"], "QEMU's board reads the PEL mask back as 00h"),
    ("00 01 02 03 04 05 06 07", "GR", ["07"],
     "QEMU's BIOS loads colour don't care with 0Fh in text and CGA modes (the standard table: 00h; "
     "unused in read mode 0)"),
    ("07", "CR", ["04", "05", "09", "0A", "0B", "14", "17"],
     "QEMU's BIOS programs mode 07h with the 640x200 graphics timings of mode 06h"),
    ("07", "AR", ["00"], "QEMU's BIOS sets bit 5 in AR00 of mode 07h"),
    ("0D", "CR", ["00", "01", "02", "03", "04", "09", "13", "17"],
     "QEMU's BIOS programs mode 0Dh with the 640x200 timings of mode 06h"),
    ("0D", "AR", ["01", "03", "05", "07", "09", "0B", "0D", "0F", "11", "13"],
     "QEMU's BIOS loads mode 0Dh's attribute palette shifted (the standard table: 00h-07h, 10h-17h)"),
    ("0F", "MISC", ["00"], "QEMU's BIOS selects colour I/O addresses (A3h) for mode 0Fh (standard: A2h)"),
    ("0F", "GR", ["07"], "QEMU's BIOS loads colour don't care 0Fh in mode 0Fh (standard: 05h)"),
    ("0F", "AR", ["10", "12"], "QEMU's BIOS loads mode 0Fh's mode control and plane enable as 01h "
     "(standard: 0Bh, 05h)"),
    ("11", "CR", ["17"], "QEMU's BIOS loads mode 11h's CRTC mode control with mode 12h's E3h "
     "(standard: C3h; bit 5 only matters in word mode)"),
]


def excepted(mode, group, index):
    for modes, g, indexes, why in REGISTER_EXCEPTIONS:
        if g == group and index in indexes and (modes == "*" or mode in modes.split()):
            return why
    return None


def read_dumps(path, kind):
    """{tag: {group: [values]}} of the 'mode MM' or 'wait N NAME' lines."""
    dumps = {}
    try:
        text = open(path, encoding="latin-1").read()
    except OSError as e:
        sys.exit(f"compare-boards: cannot read {path}: {e.strerror}")
    for line in text.splitlines():
        line = line.strip("\r")
        words = line.split()
        if len(words) < 3 or words[0] != kind:
            continue
        tag_words = 2 if kind == "mode" else 3
        if len(words) <= tag_words:
            continue
        tag = " ".join(words[:tag_words])
        group = words[tag_words]
        values = words[tag_words + 1:]
        if group == "DAC" and values:
            blob = values[0]
            values = [blob[i:i + 2] for i in range(0, len(blob), 2)]
        dumps.setdefault(tag, {})[group] = values
    return dumps


def read_ppm(path):
    try:
        data = open(path, "rb").read()
    except OSError as e:
        return None, f"cannot read {path}: {e.strerror}"
    fields, pos = [], 0
    while len(fields) < 4:
        while pos < len(data) and data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while pos < len(data) and not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        return None, f"{path} is not an 8-bit binary PPM"
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos:pos + width * height * 3]
    if len(pixels) != width * height * 3:
        return None, f"{path} is cut short"
    return (width, height, pixels), None


SIX_BITS = bytes(c >> 2 for c in range(256))


def dac_rows(picture, lw, lh):
    """The picture at lw x lh logical pixels (its size must be a whole
    multiple of that), a bytes object of 6-bit DAC units per line: both
    ways of scaling 6 bits to 8 give the value back by >> 2."""
    width, height, pixels = picture
    kx, ky = width // lw, height // lh
    rows = []
    for y in range(lh):
        line = pixels[y * ky * width * 3:(y * ky + 1) * width * 3].translate(SIX_BITS)
        if kx > 1:
            sampled = bytearray(lw * 3)
            for channel in range(3):
                sampled[channel::3] = line[channel::3 * kx]
            line = bytes(sampled)
        rows.append(line)
    return rows


failures = 0


def fail(text):
    global failures
    failures += 1
    print("FAILED: " + text)


def compare_modes(qemu, sim):
    for tag in sorted(sim):
        mode = tag.split()[1]
        if tag not in qemu:
            fail(f"{tag}: no dump from QEMU")
            continue
        named, differing = set(), []
        for group, ours in sim[tag].items():
            if group == "TEXT":
                continue
            theirs = qemu[tag].get(group, [])
            if group == "DAC":
                bad = [i // 3 for i in range(0, len(ours), 3) if ours[i:i + 3] != theirs[i:i + 3]]
                if bad:
                    differing.append(f"DAC entries {bad[:8]}{'...' if len(bad) > 8 else ''} ({len(bad)} of 256)")
                continue
            for i, (a, b) in enumerate(zip(ours, theirs + [""] * len(ours))):
                if a == b:
                    continue
                index = f"{i:02X}"
                why = excepted(mode, group, index)
                if why:
                    named.add(why)
                else:
                    differing.append(f"{group}{index} ours {a}, QEMU {b or 'missing'}")
        if differing:
            fail(f"mode {mode}: " + "; ".join(differing))
        else:
            print(f"ok: mode {mode} registers and DAC agree" +
                  (f" (named exceptions: {len(named)})" if named else ""))
    print("Named register exceptions:")
    for modes, group, indexes, why in REGISTER_EXCEPTIONS:
        print(f"  modes {modes}: {group} {','.join(indexes)}: {why}")


# The screens in the order the script runs them (kalvix_vga_dump numbers
# the waits in that order).
SCREENS = ["Mode 3 Test Screen", "Mode 1 Test Screen", "Mode 7 Test Screen", "Mode 4 Test Screen",
           "Mode 6 Test Screen", "Mode 10 Test Screen", "Mode 11 Test Screen", "Mode 12 Test Screen",
           "Mode 13 Test Screen", "Mode 13 Palette"]

# Screen -> the pixel lines (logical) of its label: the two BIOSes' fonts
# differ, so those lines are not compared.
LABEL_LINES = {
    "Mode 4 Test Screen": range(0, 16),    # 200 lines shown twice: the first character row
    "Mode 6 Test Screen": range(0, 16),
    "Mode 13 Test Screen": range(0, 16),
    "Mode 10 Test Screen": range(0, 28),   # the first two rows of 14 lines
    "Mode 11 Test Screen": range(0, 32),   # the first two rows of 16 lines
    "Mode 12 Test Screen": range(0, 32),
}

# Text cells QEMU renders its own way: (test, predicate on (char, attr,
# attribute mode control), why). Such cells are counted, not compared.
def blinking(char, attr, ar10):
    return bool(attr & 0x80) and bool(ar10 & 0x08)


def underlined(char, attr, ar10):
    return attr & 0x77 == 0x01


CELL_EXCEPTIONS = [
    ("*", blinking, "QEMU shows blink as a bright background and never blinks the character"),
    ("Mode 7 Test Screen", underlined, "QEMU draws no underline under monochrome attribute 01h"),
]


def cell_colours(rows, x0, y0, w, h):
    return {row[x * 3:x * 3 + 3] for row in rows[y0:y0 + h] for x in range(x0, x0 + w)}


def compare_text(name, qdump, sdump, qpic, spic):
    cols, rows = int(sdump["TEXT"][0]), int(sdump["TEXT"][1])
    ours = sdump["TEXT"][2:]
    theirs = qdump.get("TEXT", [])[2:]
    ar10 = int(sdump["AR"][0x10], 16)
    qgrid = dac_rows(qpic, qpic[0], qpic[1])
    sgrid = dac_rows(spic, spic[0], spic[1])
    qw, qh = qpic[0] // cols, qpic[1] // rows
    sw, sh = spic[0] // cols, spic[1] // rows
    agree, named, bad = 0, {}, []
    for r in range(rows):
        for c in range(cols):
            i = 2 * (r * cols + c)
            char, attr = int(ours[i], 16), int(ours[i + 1], 16)
            if theirs[i:i + 2] != ours[i:i + 2]:
                bad.append(f"row {r} column {c}: text buffer ours {ours[i]} {ours[i + 1]}, "
                           f"QEMU {' '.join(theirs[i:i + 2]) or 'missing'}")
                continue
            why = next((w for t, p, w in CELL_EXCEPTIONS if t in ("*", name) and p(char, attr, ar10)), None)
            if why:
                named[why] = named.get(why, 0) + 1
                continue
            if cell_colours(qgrid, c * qw, r * qh, qw, qh) == cell_colours(sgrid, c * sw, r * sh, sw, sh):
                agree += 1
            else:
                bad.append(f"row {r} column {c} (character {char:02X}h, attribute {attr:02X}h): colours differ")
    compared = rows * cols - sum(named.values())
    return agree, compared, named, bad


def compare_graphics(name, qpic, spic):
    lw, lh = min(qpic[0], spic[0]), min(qpic[1], spic[1])
    if any(side[0] % lw or side[1] % lh for side in (qpic, spic)):
        return None, f"pictures {qpic[0]}x{qpic[1]} and {spic[0]}x{spic[1]} do not scale to one size"
    qrows, srows = dac_rows(qpic, lw, lh), dac_rows(spic, lw, lh)
    labels = LABEL_LINES.get(name, range(0))
    agree = compared = 0
    lines_differing = []
    for y in range(lh):
        if y in labels:
            continue
        compared += lw
        if qrows[y] == srows[y]:
            agree += lw
            continue
        same = sum(1 for x in range(0, lw * 3, 3) if qrows[y][x:x + 3] == srows[y][x:x + 3])
        agree += same
        lines_differing.append(y)
    return (agree, compared, lines_differing), None


def compare_screens(qemu, sim, shots, pictures):
    for tag in sorted(sim, key=lambda t: int(t.split()[1])):
        n = tag.split()[1]
        qtag = next((t for t in qemu if t.split()[1] == n), None)
        if qtag is None:
            fail(f"screen {n}: no dump from QEMU")
            continue
        qpic, error = read_ppm(f"{shots}/shot-{n}.ppm")
        spic, error2 = read_ppm(f"{pictures}/wait-{n}.ppm")
        if qpic is None or spic is None:
            fail(f"screen {n}: {error or error2}")
            continue
        screen = SCREENS[int(n) - 1] if int(n) <= len(SCREENS) else f"wait {n}"
        if "TEXT" in sim[tag]:
            agree, compared, named, bad = compare_text(screen, qemu[qtag], sim[tag], qpic, spic)
            line = f"{screen}: {agree} of {compared} cells agree"
            if named:
                line += " (" + "; ".join(f"{k} cells: {why}" for why, k in named.items()) + ")"
            if bad:
                fail(line + "; " + "; ".join(bad[:6]) + ("..." if len(bad) > 6 else ""))
            else:
                print("ok: " + line)
        else:
            result, error = compare_graphics(screen, qpic, spic)
            if result is None:
                fail(f"{screen}: {error}")
                continue
            agree, compared, lines = result
            labels = LABEL_LINES.get(screen, range(0))
            outside = f" outside label lines {labels.start}-{labels.stop - 1}" if labels else ""
            line = f"{screen}: {agree} of {compared} pixels agree ({100.0 * agree / max(compared, 1):.2f} %){outside}"
            if lines:
                fail(line + f"; pixel lines differing: {lines[0]}-{lines[-1]} ({len(lines)} lines)")
            else:
                print("ok: " + line)


def main(argv):
    if len(argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    qemu_log, shots, sim_modes, sim_screens, pictures = argv[1:]
    compare_modes(read_dumps(qemu_log, "mode"), read_dumps(sim_modes, "mode"))
    compare_screens(read_dumps(qemu_log, "wait"), read_dumps(sim_screens, "wait"), shots, pictures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
