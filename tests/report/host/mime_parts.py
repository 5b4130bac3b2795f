#!/usr/bin/env python3
"""Independent reader of the reporter's mails for the host tests: parses a message file
with Python's email package and prints one line per header of interest and per leaf
part, writing each leaf's decoded payload to <outdir>/<n>.

  header|<name>|<value decoded to UTF-8>
  part|<n>|<content type>|<charset or ->|<filename or ->|<transfer encoding>
  defect|<text>   (the parser found the message malformed)
"""
import email
import email.header
import os
import sys


def decoded(value):
    out = []
    for text, charset in email.header.decode_header(value):
        if isinstance(text, bytes):
            text = text.decode(charset or "ascii", "replace")
        out.append(text)
    return "".join(out)


def main(path, outdir):
    with open(path, "rb") as f:
        msg = email.message_from_bytes(f.read())
    for name in ("From", "To", "Subject", "MIME-Version", "X-Mailer"):
        if msg[name] is not None:
            print("header|%s|%s" % (name, decoded(msg[name]).replace("\n", " ")))
    print("root|%s" % msg.get_content_type())
    n = 0
    for part in msg.walk():
        for d in part.defects:
            print("defect|%s" % type(d).__name__)
        if part.is_multipart():
            continue
        data = part.get_payload(decode=True) or b""
        with open(os.path.join(outdir, str(n)), "wb") as f:
            f.write(data)
        print("part|%d|%s|%s|%s|%s" % (n, part.get_content_type(), part.get_content_charset() or "-",
                                       part.get_filename() or "-", part.get("Content-Transfer-Encoding", "-")))
        n += 1


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
