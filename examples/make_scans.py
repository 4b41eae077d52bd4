#!/usr/bin/env python3
"""Writes a small multi-page image whose pages show their numbers in big digits, like a
scanned act of several pages: make_scans.py OUTPUT [PAGES]

OUTPUT ending in .tif or .tiff: a bilevel TIFF, one deflate-compressed page per directory,
at 24 dots per inch so that a page is A4-sized (about 1 KB in all);
OUTPUT ending in .gif: a GIF of as many frames, each a full picture.

The sample report's scans/scans.tif is `make_scans.py report/scans/scans.tif 3`.
"""
import struct
import sys
import zlib

WIDTH, HEIGHT, DPI = 198, 280, 24  # A4 at 24 dots per inch
SCALE = 16                         # one cell of the 5x7 digits, in pixels

DIGITS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}


def page_pixels(number):
    """Rows of booleans (True is ink): a frame near the edge and the number in the middle."""
    text = str(number)
    glyph_width = 6 * SCALE * len(text) - SCALE
    left, top = (WIDTH - glyph_width) // 2, (HEIGHT - 7 * SCALE) // 2
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            inside = 8 <= x <= WIDTH - 9 and 8 <= y <= HEIGHT - 9
            frame = inside and (x in (8, WIDTH - 9) or y in (8, HEIGHT - 9))
            gx, gy = (x - left) // SCALE, (y - top) // SCALE
            ink = False
            if 0 <= gy < 7 and x >= left and gx < 6 * len(text):
                index, column = divmod(gx, 6)
                ink = column < 5 and DIGITS[text[index]][gy][column] == "1"
            row.append(frame or ink)
        rows.append(row)
    return rows


def tiff(pages):
    """Little-endian TIFF: per page its strip, then its directory, each linked to the next."""
    out = bytearray(b"II*\x00\x00\x00\x00\x00")
    previous_link = 4
    for number in range(1, pages + 1):
        packed = bytearray()
        for row in page_pixels(number):
            for start in range(0, WIDTH, 8):
                byte = 0
                for bit, ink in enumerate(row[start:start + 8]):
                    byte |= (0x80 >> bit) if ink else 0
                packed.append(byte)
        strip = zlib.compress(bytes(packed), 9)
        strip_offset = len(out)
        out += strip
        if len(out) % 2:
            out += b"\x00"
        resolution_offset = len(out)
        out += struct.pack("<IIII", DPI, 1, DPI, 1)
        entries = [  # tag, type, count, value; type 3 SHORT, 4 LONG, 5 RATIONAL
            (254, 4, 1, 2 if pages > 1 else 0),  # a page of a multi-page file
            (256, 3, 1, WIDTH), (257, 3, 1, HEIGHT), (258, 3, 1, 1),
            (259, 3, 1, 8),                      # deflate
            (262, 3, 1, 0),                      # white is zero: ink is a set bit
            (273, 4, 1, strip_offset), (277, 3, 1, 1), (278, 3, 1, HEIGHT), (279, 4, 1, len(strip)),
            (282, 5, 1, resolution_offset), (283, 5, 1, resolution_offset + 8),
            (296, 3, 1, 2),                      # inches
            (297, 3, 2, (number - 1) | (pages << 16)),  # page number and count
        ]
        directory_offset = len(out)
        struct.pack_into("<I", out, previous_link, directory_offset)
        out += struct.pack("<H", len(entries))
        for tag, kind, count, value in entries:
            out += struct.pack("<HHI", tag, kind, count)
            out += struct.pack("<I", value) if kind != 3 or count == 2 else struct.pack("<HH", value, 0)
        previous_link = len(out)
        out += b"\x00\x00\x00\x00"
    return bytes(out)


def lzw_codes(indices):
    """GIF LZW over a two-colour image, a clear code before the table would widen the codes:
    every code stays three bits wide (larger than a packed image, but plain and valid)."""
    clear, end = 4, 5
    codes, run = [clear], 0
    for index in indices:
        if run == 2:  # two literals would add table entries 6 and 7; the next would need four bits
            codes.append(clear)
            run = 0
        codes.append(index)
        run += 1
    codes.append(end)
    data, bits, count = bytearray(), 0, 0
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits & 0xFF)
    return bytes(data)


def gif(pages):
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", WIDTH, HEIGHT, 0x80, 0, 0))
    out += b"\xff\xff\xff\x00\x00\x00"                              # white, black
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"         # frames shown in turn
    for number in range(1, pages + 1):
        out += b"\x21\xf9\x04\x00" + struct.pack("<H", 100) + b"\x00\x00"
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        data = lzw_codes(1 if ink else 0 for row in page_pixels(number) for ink in row)
        out += b"\x02"                                            # minimum code size
        for start in range(0, len(data), 255):
            block = data[start:start + 255]
            out += bytes([len(block)]) + block
        out += b"\x00"
    out += b"\x3b"
    return bytes(out)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    output = sys.argv[1]
    pages = int(sys.argv[2]) if len(sys.argv) == 3 else 3
    if not 1 <= pages <= 99:
        sys.exit("PAGES runs from 1 to 99")
    if output.endswith(".gif"):
        data = gif(pages)
    elif output.endswith((".tif", ".tiff")):
        data = tiff(pages)
    else:
        sys.exit("OUTPUT ends in .tif, .tiff or .gif")
    with open(output, "wb") as file:
        file.write(data)


if __name__ == "__main__":
    main()
