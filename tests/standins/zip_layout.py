"""ZIP records laid out byte by byte with struct, for the test archives that zipfile will not make:
a local header that disagrees with its entry, padded or broken extra fields, a ZIP64 end record
that disagrees with the classic one, members whose bytes overlap. Every member is stored (method
0) unless told otherwise; dates are 03-05-24 14:30."""

import struct
import zlib

DOS_TIME = (14 << 11) | (30 << 5)
DOS_DATE = ((2024 - 1980) << 9) | (3 << 5) | 5
UNIX_FILE = 0o100644 << 16


def local_header(name, data, extra=b'', crc=None, method=0, flags=0, sizes=None):
    """The local header of a member holding `data` as stored (its bytes follow the header)."""
    name = name.encode() if isinstance(name, str) else name
    crc = zlib.crc32(data) if crc is None else crc
    comp, size = sizes if sizes is not None else (len(data), len(data))
    return struct.pack('<4sHHHHHIIIHH', b'PK\x03\x04', 20, flags, method, DOS_TIME, DOS_DATE,
                       crc, comp, size, len(name), len(extra)) + name + extra


def central_entry(name, data, offset, extra=b'', crc=None, method=0, flags=0, sizes=None):
    """The central directory entry of a member whose local header lies at `offset`."""
    name = name.encode() if isinstance(name, str) else name
    crc = zlib.crc32(data) if crc is None else crc
    comp, size = sizes if sizes is not None else (len(data), len(data))
    return struct.pack('<4sHHHHHHIIIHHHHHII', b'PK\x01\x02', 0x031e, 20, flags, method, DOS_TIME,
                       DOS_DATE, crc, comp, size, len(name), len(extra), 0, 0, 0, UNIX_FILE,
                       offset) + name + extra


def end_record(entries, directory_size, directory_offset, comment=b'', comment_length=None):
    """The end of central directory record; `comment_length` states another length."""
    stated = len(comment) if comment_length is None else comment_length
    return struct.pack('<4sHHHHIIH', b'PK\x05\x06', 0, 0, entries, entries, directory_size,
                       directory_offset, stated) + comment


def zip64_end(entries, directory_size, directory_offset, at):
    """The ZIP64 end record, written at offset `at`, and the locator that names it."""
    record = struct.pack('<4sQHHIIQQQQ', b'PK\x06\x06', 44, 0x031e, 45, 0, 0, entries, entries,
                         directory_size, directory_offset)
    return record + struct.pack('<4sIQI', b'PK\x06\x07', 0, at, 1)


def zip64_entry(name, data, offset):
    """A central directory entry that gives its sizes and offset in its ZIP64 extra field alone,
    as writers that always write ZIP64 do."""
    values = struct.pack('<HHQQQ', 1, 24, len(data), len(data), offset)
    escaped = (0xffffffff, 0xffffffff)
    return central_entry(name, data, 0xffffffff, values, sizes=escaped)


def archive(members, comment=b'', entries=None, zip64=False, local_extra=None,
            central_extra=None, zip64_entries=False):
    """An archive of stored members, given as (name, data) pairs, laid out one after the other.
    `entries` states another member count in the end records; `local_extra` and `central_extra`
    map a member's name to the extra field of its local header or of its entry; `zip64_entries`
    gives every entry's sizes and offset in its ZIP64 extra field."""
    local_extra = local_extra or {}
    central_extra = central_extra or {}
    body, directory = b'', b''
    for name, data in members:
        offset = len(body)
        body += local_header(name, data, local_extra.get(name, b'')) + data
        if zip64_entries:
            directory += zip64_entry(name, data, offset)
        else:
            directory += central_entry(name, data, offset, central_extra.get(name, b''))
    count = len(members) if entries is None else entries
    ends = b''
    if zip64:
        ends = zip64_end(len(members), len(directory), len(body), len(body) + len(directory))
    return body + directory + ends + end_record(count, len(directory), len(body), comment)


def _crc_byte(crc, byte):
    """One step of the CRC-32 the traditional encryption keys are made with (no conditioning)."""
    crc ^= byte
    for _ in range(8):
        crc = (crc >> 1) ^ (0xEDB88320 if crc & 1 else 0)
    return crc


def encrypt_traditional(password, data, crc):
    """`data` behind the traditional (ZipCrypto) 12-byte encryption header, as a member with flag
    bit 0 holds it: the header's last byte is the check byte, the high byte of `crc`."""
    keys = [0x12345678, 0x23456789, 0x34567890]

    def update(byte):
        keys[0] = _crc_byte(keys[0], byte)
        keys[1] = ((keys[1] + (keys[0] & 0xff)) * 134775813 + 1) & 0xffffffff
        keys[2] = _crc_byte(keys[2], keys[1] >> 24)

    for byte in password.encode():
        update(byte)
    out = bytearray()
    for byte in bytes(range(11)) + bytes([crc >> 24]) + data:
        temp = (keys[2] | 2) & 0xffff
        out.append(byte ^ (((temp * (temp ^ 1)) >> 8) & 0xff))
        update(byte)
    return bytes(out)


def deflated_zeros(size):
    """`size` zero bytes as one raw deflate stream, and their CRC-32: a member of gigabytes in a few
    megabytes. One flushed block of a mebibyte of zeros decodes the same wherever it stands, so
    the stream repeats it and ends with the rest."""
    block_size = 1 << 20
    count, rest = divmod(size, block_size)
    block = zlib.compressobj(9, zlib.DEFLATED, -15)
    repeated = block.compress(bytes(block_size)) + block.flush(zlib.Z_FULL_FLUSH)
    last = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = repeated * count + last.compress(bytes(rest)) + last.flush(zlib.Z_FINISH)
    crc, zeros = 0, bytes(block_size)
    for _ in range(count):
        crc = zlib.crc32(zeros, crc)
    return data, zlib.crc32(bytes(rest), crc)
