"""Small tileable textures drawn with numpy (sRGB floats, shape (h, w, 3)).

Noise is built from seeded value noise summed over octaves whose periods divide the image
size, so every texture tiles without a seam.
"""

import numpy as np


def _value_noise(size, period, rng):
    """Smoothly interpolated random lattice with `period` cells across `size` pixels, tiling."""
    grid = rng.random((period, period))
    t = np.arange(size) * period / size
    i0 = np.floor(t).astype(int)
    f = t - i0
    f = f * f * (3 - 2 * f)
    i1 = (i0 + 1) % period
    a = grid[np.ix_(i0, i0)] * (1 - f)[None, :] + grid[np.ix_(i0, i1)] * f[None, :]
    b = grid[np.ix_(i1, i0)] * (1 - f)[None, :] + grid[np.ix_(i1, i1)] * f[None, :]
    return a * (1 - f)[:, None] + b * f[:, None]


def fractal(size, seed, octaves=(4, 8, 16, 32), falloff=0.55):
    rng = np.random.default_rng(seed)
    total, weight, amp = np.zeros((size, size)), 0.0, 1.0
    for period in octaves:
        total += amp * _value_noise(size, period, rng)
        weight += amp
        amp *= falloff
    return total / weight


def _tint(base, shade):
    return np.asarray(base)[None, None, :] * shade[..., None]


def asphalt(size=128):
    n = fractal(size, 11, (8, 16, 32, 64), 0.8)
    speck = np.random.default_rng(12).random((size, size)) > 0.93
    shade = 0.75 + 0.35 * n + 0.25 * speck
    return _tint((0.22, 0.22, 0.23), shade)


def pavement(size=128, slabs=2):
    n = fractal(size, 21, (8, 16, 32), 0.7)
    step = size // slabs
    y, x = np.mgrid[0:size, 0:size]
    joint = ((x % step) < 2) | ((y % step) < 2)
    shade = (0.85 + 0.2 * n) * np.where(joint, 0.6, 1.0)
    return _tint((0.62, 0.60, 0.57), shade)


def brick(size=128, rows=8, cols=4):
    """Running-bond brick, `rows` courses and `cols` bricks a course."""
    n = fractal(size, 31, (8, 16, 32, 64), 0.6)
    y, x = np.mgrid[0:size, 0:size]
    bh, bw = size // rows, size // cols
    course = y // bh
    xs = (x + (course % 2) * bw // 2) % size
    mortar = ((y % bh) < 2) | ((xs % bw) < 2)
    rng = np.random.default_rng(32)
    per_brick = rng.random((rows, cols + 1))[course, xs // bw]
    brick_col = np.stack([0.55 + 0.12 * per_brick, 0.25 + 0.06 * per_brick, 0.18 + 0.04 * per_brick], -1)
    brick_col *= (0.85 + 0.25 * n)[..., None]
    mortar_col = np.array([0.7, 0.68, 0.64])[None, None, :] * (0.9 + 0.1 * n)[..., None]
    return np.where(mortar[..., None], mortar_col, brick_col)


def render_plaster(size=64):
    n = fractal(size, 35, (4, 8, 16, 32), 0.6)
    return _tint((0.86, 0.83, 0.76), 0.9 + 0.12 * n)


def glass_facade(size=128, cells=4):
    """Curtain-wall glass: mullions framing panes that reflect a soft sky gradient."""
    y, x = np.mgrid[0:size, 0:size]
    step = size // cells
    frame = ((x % step) < 3) | ((y % step) < 3)
    sky = 1.0 - (y % step) / step
    rng = np.random.default_rng(41)
    pane = rng.random((cells, cells))[y // step, x // step]
    glass = np.stack([0.18 + 0.18 * sky, 0.28 + 0.2 * sky, 0.36 + 0.22 * sky], -1) * (0.85 + 0.3 * pane)[..., None]
    return np.where(frame[..., None], np.array([0.2, 0.21, 0.23])[None, None, :], glass)


def bark(size=64):
    """Vertical furrows: v runs up the trunk."""
    n = fractal(size, 51, (4, 8, 16), 0.6)
    x = np.arange(size)[None, :] / size
    furrow = 0.5 + 0.5 * np.sin(2 * np.pi * (x * 6 + 0.6 * n))
    shade = 0.55 + 0.45 * furrow * (0.7 + 0.3 * n)
    return _tint((0.36, 0.26, 0.18), shade)


def grass(size=128):
    n = fractal(size, 61, (4, 8, 16, 32, 64), 0.7)
    blade = np.random.default_rng(62).random((size, size))
    shade = 0.75 + 0.3 * n + 0.12 * blade
    return np.stack([0.20 * shade, 0.42 * shade, 0.12 * shade], -1)


def dirt(size=128):
    n = fractal(size, 71, (4, 8, 16, 32, 64), 0.65)
    pebble = np.random.default_rng(72).random((size, size)) > 0.96
    shade = 0.75 + 0.35 * n + 0.2 * pebble
    return _tint((0.42, 0.32, 0.22), shade)


def tread(size=64):
    """Tyre tread: u runs round the tyre, v across it; four grooves and cross sipes."""
    y, x = np.mgrid[0:size, 0:size]
    across = y / size
    groove = np.zeros((size, size), bool)
    for c in (0.2, 0.4, 0.6, 0.8):
        groove |= np.abs(across - c) < 0.03
    sipe = ((x + (y // (size // 4)) * 4) % 8) < 1
    shoulder = (across < 0.12) | (across > 0.88)
    shade = np.where(groove, 0.35, np.where(sipe & ~shoulder, 0.6, 1.0))
    return _tint((0.09, 0.09, 0.095), shade)


# 5 x 7 dot-matrix glyphs for destination signs, rows top to bottom.
_GLYPHS = {
    " ": ["00000"] * 7,
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
}


def dot_matrix(text, cols, lit=(1.0, 0.62, 0.05), dark=(0.06, 0.05, 0.03), dot=3):
    """A sign of `cols` character cells (text centred), each dot `dot` pixels with a gap."""
    rows_px = 9 * dot
    cells = np.zeros((9, cols * 6), bool)
    start = (cols - len(text)) // 2
    for i, ch in enumerate(text):
        for r, line in enumerate(_GLYPHS[ch]):
            for c, bit in enumerate(line):
                cells[r + 1, (start + i) * 6 + c] = bit == "1"
    img = np.zeros((rows_px, cols * 6 * dot, 3))
    yy, xx = np.mgrid[0:rows_px, 0:cols * 6 * dot]
    on_dot = ((yy % dot) < dot - 1) & ((xx % dot) < dot - 1)
    on = cells[yy // dot, xx // dot] & on_dot
    img[:] = dark
    img[on_dot] = np.array(dark) * 2
    img[on] = lit
    return img
