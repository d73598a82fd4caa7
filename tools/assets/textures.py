# Procedural textures for the frame and panels: wood grain and dotted paper.
# Every texture is seeded, so the pictures come out the same on every run.
import numpy as np
from PIL import Image


def smooth_noise(width, height, cell, seed):
    """Value noise in [-1, 1]: a coarse random grid scaled up smoothly."""
    rng = np.random.default_rng(seed)
    gw, gh = width // cell + 3, height // cell + 3
    grid = rng.uniform(-1, 1, (gh, gw)).astype(np.float32)
    img = Image.fromarray(grid, mode='F').resize((gw * cell, gh * cell), Image.BICUBIC)
    return np.asarray(img)[cell:cell + height, cell:cell + width]


def wood(width, height, seed, light=(232, 178, 104), dark=(196, 132, 66), period=9.0,
         vertical=False):
    """Warm wood with gently wavy grain running along the long direction."""
    w, h = (height, width) if vertical else (width, height)
    y = np.arange(h, dtype=np.float32)[:, None]
    warp = smooth_noise(w, h, 60, seed) * 7 + smooth_noise(w, h, 17, seed + 1) * 1.5
    grain = np.sin((y + warp) * (2 * np.pi / period))
    grain = (grain + 1) / 2
    grain = grain ** 3 * 0.75 + smooth_noise(w, h, 5, seed + 2) * 0.08 + 0.1
    fine = smooth_noise(w, h, 2, seed + 3) * 0.05
    t = np.clip(grain + fine, 0, 1)[:, :, None]
    out = np.array(light, np.float32) * (1 - t) + np.array(dark, np.float32) * t
    out = np.clip(out, 0, 255).astype(np.uint8)
    return out.transpose(1, 0, 2) if vertical else out
