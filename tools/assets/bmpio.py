# Writers for the binary picture formats the program's resources use:
# Windows bitmaps (24-bit and 8-bit with a 256-entry colour table), the 1-bit
# page files with the "CO" signature, a 32 x 32 256-colour icon and a 32 x 32
# monochrome cursor. Input images are numpy arrays, top row first.
import struct

import numpy as np


def _info_header(width, height, bits, image_size, colours_used=0):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0,
                       image_size, 2835, 2835, colours_used, 0)


def _rows_bottom_up(pixels, row_bytes):
    """Pack rows (already as byte arrays, top first) bottom-up with padding."""
    out = bytearray()
    for row in pixels[::-1]:
        data = row.tobytes()
        out += data + b'\0' * (row_bytes - len(data))
    return bytes(out)


def bmp24_bytes(rgb):
    rgb = np.asarray(rgb, dtype=np.uint8)
    height, width, _ = rgb.shape
    row_bytes = (width * 3 + 3) // 4 * 4
    pixels = _rows_bottom_up(rgb[:, :, ::-1].reshape(height, width * 3), row_bytes)
    header = b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54)
    return header + _info_header(width, height, 24, len(pixels)) + pixels


def quantise(rgb, max_colours=256):
    """Map an RGB image to at most 256 colours; exact when it has that few."""
    rgb = np.asarray(rgb, dtype=np.uint8)
    flat = rgb.reshape(-1, 3)
    colours, index = np.unique(flat, axis=0, return_inverse=True)
    if len(colours) <= max_colours:
        return index.reshape(rgb.shape[:2]).astype(np.uint8), colours
    from PIL import Image
    # maximum coverage with k-means refinement keeps small bright details (crayons on
    # wood) close to their colours while the large areas stay smooth
    img = Image.fromarray(rgb).quantize(colors=max_colours, method=Image.Quantize.MAXCOVERAGE,
                                        kmeans=3, dither=Image.Dither.NONE)
    pal = np.array(img.getpalette()[:max_colours * 3], dtype=np.uint8).reshape(-1, 3)
    return np.asarray(img, dtype=np.uint8), pal


def bmp8_bytes(rgb):
    index, colours = quantise(rgb)
    height, width = index.shape
    table = np.zeros((256, 4), dtype=np.uint8)
    table[:len(colours), 0] = colours[:, 2]
    table[:len(colours), 1] = colours[:, 1]
    table[:len(colours), 2] = colours[:, 0]
    row_bytes = (width + 3) // 4 * 4
    pixels = _rows_bottom_up(index, row_bytes)
    offset = 54 + 1024
    header = b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset)
    return header + _info_header(width, height, 8, len(pixels), 256) + table.tobytes() + pixels


def _pack_bits(mask):
    """Pack a boolean image into 1-bit rows, most significant bit leftmost."""
    return np.packbits(np.asarray(mask, dtype=bool), axis=1)


def page_bytes(blank):
    """A 1-bit page: True = blank (set bit), False = line (clear bit)."""
    blank = np.asarray(blank, dtype=bool)
    height, width = blank.shape
    row_bytes = (width + 31) // 32 * 4
    pixels = _rows_bottom_up(_pack_bits(blank), row_bytes)
    offset = 14 + 40 + 8
    header = b'CO' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset)
    table = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    return header + _info_header(width, height, 1, len(pixels), 2) + table + pixels


def _and_mask(transparent):
    """AND mask rows (1 = transparent), padded to 4 bytes, bottom-up."""
    return _rows_bottom_up(_pack_bits(transparent), 4)


def ico_bytes(rgb, transparent):
    """One 32 x 32 image, 256 colours. transparent: boolean 32 x 32."""
    rgb = np.array(rgb, dtype=np.uint8)
    rgb[transparent] = 0
    index, colours = quantise(rgb)
    table = np.zeros((256, 4), dtype=np.uint8)
    table[:len(colours), :3] = colours[:, ::-1]
    xor = _rows_bottom_up(index, 32)
    image = (_info_header(32, 64, 8, len(xor), 256) + table.tobytes() + xor
             + _and_mask(transparent))
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', 32, 32, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def cur_bytes(black, transparent, hotspot=(0, 0)):
    """A 32 x 32 monochrome cursor. black: pixels drawn black; transparent:
    pixels that show the screen. Other pixels are white."""
    black = np.asarray(black, dtype=bool)
    transparent = np.asarray(transparent, dtype=bool)
    white = ~black & ~transparent
    table = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    xor = _rows_bottom_up(_pack_bits(white), 4)
    image = (_info_header(32, 64, 1, len(xor) * 2, 2) + table + xor
             + _and_mask(transparent))
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', 32, 32, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)
