#!/bin/bash
# make_signed_stub.sh IN.exe OUT_DIR: a test code-signing chain (a root and a leaf for
# code signing, made afresh with openssl) and IN.exe signed with it by osslsigncode as
# OUT_DIR/q7stubapp_signed.exe; the root's certificate as OUT_DIR/q7testroot.cer (DER),
# which the test adds to its prefix's root store; OUT_DIR/q7stubapp_untrusted.exe signed by
# a second chain whose root is never trusted. Does nothing without osslsigncode.
set -euo pipefail
# sign_chain DIR IN OUT ROOTNAME: a new root and code-signing leaf in DIR, IN signed into OUT.
sign_chain() {
  local d=$1
  mkdir -p "$d"
  cat >"$d/leaf.ext" <<'EXT'
basicConstraints=CA:FALSE
keyUsage=digitalSignature
extendedKeyUsage=codeSigning
EXT
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$d/root.key" -out "$d/root.pem" -days 3650 \
    -subj "/CN=$4" -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=keyCertSign,cRLSign" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -keyout "$d/leaf.key" -out "$d/leaf.csr" -subj "/CN=Q7 Test Code Signing" 2>/dev/null
  openssl x509 -req -in "$d/leaf.csr" -CA "$d/root.pem" -CAkey "$d/root.key" -CAcreateserial \
    -out "$d/leaf.pem" -days 3650 -extfile "$d/leaf.ext" 2>/dev/null
  cat "$d/leaf.pem" "$d/root.pem" >"$d/chain.pem"
  rm -f "$3"
  osslsigncode sign -certs "$d/chain.pem" -key "$d/leaf.key" -n "Q7 stub" -h sha256 -in "$2" -out "$3" >/dev/null
}
in=$1
out=$2
mkdir -p "$out"
command -v osslsigncode >/dev/null || { echo "make_signed_stub: no osslsigncode, the signed test is skipped" >&2; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sign_chain "$work/trusted" "$in" "$out/q7stubapp_signed.exe" "Q7 Test Root"
sign_chain "$work/untrusted" "$in" "$out/q7stubapp_untrusted.exe" "Q7 Untrusted Root"
openssl x509 -in "$work/trusted/root.pem" -outform DER -out "$out/q7testroot.cer"
