#!/usr/bin/env python3
"""Writes the archive fuzz target's seeds into corpus/: small archives of the kinds the stand-ins
meet, made with zipfile and, where zipfile will not, patched with struct. Fixed times, so the same
bytes come out every time."""
import io
import os
import struct
import warnings
import zipfile

warnings.filterwarnings("ignore", "Duplicate name")

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
TIME = (1995, 6, 1, 12, 30, 0)
S, D = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED


def archive(members):
    """members: (name, data, method); a name ending in "/" is a directory entry."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as zf:
        for name, data, method in members:
            info = zipfile.ZipInfo(name, TIME)
            info.compress_type = method
            info.create_system = 3  # Unix, so that the mode bits count
            info.external_attr = (0o40755 << 16 | 0x10) if name.endswith("/") else 0o100644 << 16
            zf.writestr(info, data)
    return out.getvalue()


def set_flags(data, flags):
    """Sets general purpose bits in every local and central header."""
    data = bytearray(data)
    for signature, at in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
        pos = data.find(signature)
        while pos >= 0:
            bits = struct.unpack_from("<H", data, pos + at)[0] | flags
            struct.pack_into("<H", data, pos + at, bits)
            pos = data.find(signature, pos + 4)
    return bytes(data)


def with_zip64_end(data):
    """The same archive ended by a ZIP64 end record and locator, the classic record saying 'see
    ZIP64'."""
    end = data.rfind(b"PK\x05\x06")
    count, size, offset = struct.unpack_from("<HII", data, end + 10)
    record = struct.pack("<4sQHHIIQQQQ", b"PK\x06\x06", 44, 45, 45, 0, 0, count, count, size, offset)
    locator = struct.pack("<4sIQI", b"PK\x06\x07", 0, end, 1)
    classic = struct.pack("<4sHHHHIIH", b"PK\x05\x06", 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF,
                          0xFFFFFFFF, 0)
    return data[:end] + record + locator + classic


def write(name, data):
    with open(os.path.join(CORPUS, name), "wb") as f:
        f.write(data)


basic = archive([("A.TXT", b"x" * 50, D), ("B.TXT", b"y", S)])
write("stored_and_deflated.zip", archive([("README.TXT", b"hello\r\n", S),
                                          ("docs/manual.txt", b"words " * 40, D),
                                          ("docs/", b"", S)]))
write("names.zip", archive([("Long File Name.txt", b"a", S), ("trailing blank ", b"b", S),
                            ("*", b"star", S), ("a*b?.txt", b"c", S), ("ab.txt", b"d", S),
                            ("..\\..\\evil.txt", b"e", S), ("/abs/path", b"f", S),
                            ("C:\\dos\\drive.txt", b"g", S), ("sub/..", b"h", S)]))
write("control_characters.zip", archive([("ctl\x01\x1b[2J\r\n\x7f.txt", b"c", S)]))
write("utf8_name.zip", archive([("\u00e9t\u00e9 \u4e2d.txt", b"utf8", S)]))
write("cp437_name.zip", archive([("x@@.txt", b"cp437", S)]).replace(b"x@@.txt", b"x\x80\xc9.txt"))
write("duplicates.zip", archive([("SAME.TXT", b"one", S), ("SAME.TXT", b"two", S)]))
write("encrypted_flag.zip", set_flags(archive([("SECRET.TXT", b"\0" * 24, S)]), 1))
write("deflate_options.zip", set_flags(archive([("MAX.TXT", b"m" * 30, D)]), 2))
write("zip64_end.zip", with_zip64_end(basic))
empty = io.BytesIO()
zipfile.ZipFile(empty, "w").close()
write("empty.zip", empty.getvalue())
write("truncated.zip", basic[: len(basic) // 2])
write("comment.zip", basic[:-2] + struct.pack("<H", 5) + b"hello")
