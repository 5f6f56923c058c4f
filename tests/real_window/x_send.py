#!/usr/bin/env python3
"""Sends a window what a window manager or the server would, where neither
will: the close request of ICCCM (WM_DELETE_WINDOW), or the pointer's move
to a point of the window and a click of the first button there, as SendEvent
requests of the X protocol, spoken here directly (the tests need no X
library for Python).
    x_send.py close <window id>
    x_send.py move|click <window id> <x> <y>
    x_send.py flood <count> <width> <height>
The flood is <count> ConfigureNotify events on the root, forged, each saying
the root is <width> x <height>, as another client may send them.
DISPLAY names the display: a local one, without authorisation."""
import os
import socket
import struct
import sys


def connect():
    name = os.environ["DISPLAY"]
    number = name.split(":", 1)[1].split(".", 1)[0]
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect("\0/tmp/.X11-unix/X" + number)
    except OSError:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.connect("/tmp/.X11-unix/X" + number)
    s.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
    head = receive(s, 8)
    rest = receive(s, struct.unpack_from("<H", head, 6)[0] * 4)
    if head[0] != 1:
        sys.exit("x_send.py: the server refused the connection: " + rest.decode("latin-1", "replace"))
    vendor_length, formats = struct.unpack_from("<H", rest, 16)[0], rest[21]
    screens = 32 + (vendor_length + 3) // 4 * 4 + 8 * formats
    return s, struct.unpack_from("<I", rest, screens)[0]


def receive(s, count):
    data = b""
    while len(data) < count:
        chunk = s.recv(count - len(data))
        if not chunk:
            sys.exit("x_send.py: the server closed the connection")
        data += chunk
    return data


def reply(s):
    head = receive(s, 32)
    if head[0] == 0:
        sys.exit("x_send.py: X error %d" % head[1])
    return head + receive(s, struct.unpack_from("<I", head, 4)[0] * 4)


def atom(s, name):
    padded = name.encode() + b"\0" * (-len(name) % 4)
    s.sendall(struct.pack("<BBHHxx", 16, 0, 2 + len(padded) // 4, len(name)) + padded)
    return struct.unpack_from("<I", reply(s), 8)[0]


def send_event(s, window, mask, event):
    s.sendall(struct.pack("<BBHII", 25, 0, 11, window, mask) + event)


def main():
    s, root = connect()
    what, window = sys.argv[1], int(sys.argv[2], 0)
    if what == "flood":
        count, width, height = window, int(sys.argv[3]), int(sys.argv[4])
        # ConfigureNotify to whoever selects StructureNotify on the root.
        event = struct.pack("<BxHIIIhhHHHBx4x", 22, 0, root, root, 0, 0, 0, width, height, 0, 0)
        request = struct.pack("<BBHII", 25, 0, 11, root, 1 << 17) + event
        s.sendall(request * count)
    elif what == "close":
        protocols, delete = atom(s, "WM_PROTOCOLS"), atom(s, "WM_DELETE_WINDOW")
        send_event(s, window, 0, struct.pack("<BBHII", 33, 32, 0, window, protocols)
                   + struct.pack("<5I", delete, 0, 0, 0, 0))
    elif what in ("move", "click"):
        x, y = int(sys.argv[3]), int(sys.argv[4])
        # MotionNotify, or ButtonPress then ButtonRelease of button 1.
        events = ((6, 0, 1 << 6, 0),) if what == "move" else ((4, 1, 1 << 2, 0), (5, 1, 1 << 3, 1 << 8))
        for code, detail, mask, state in events:
            send_event(s, window, mask, struct.pack("<BBHIIIIhhhhHBx", code, detail, 0, 0, root, window, 0,
                                                    x, y, x, y, state, 1))
    else:
        sys.exit("usage: x_send.py close <window> | move|click <window> <x> <y> | flood <count> <width> <height>")
    # A round trip: the server has handled the requests once it answers.
    s.sendall(struct.pack("<BxH", 43, 1))
    reply(s)


main()
