#!/bin/bash
# Reads the program's ELF headers: position-independent, full RELRO, and
# built with the stack protector. (Fortified libc calls come from
# -D_FORTIFY_SOURCE=2 in the compile options of the top-level CMakeLists.txt,
# for every hardened build but Debug; this script does not look for them.)
set -euo pipefail
binary="$1"
fail() { echo "not hardened: $*" >&2; exit 1; }
header=$(readelf -h "$binary")
segments=$(readelf -lW "$binary")
dynamic=$(readelf -dW "$binary")
symbols=$(readelf --dyn-syms -W "$binary")
grep -q "Type:.*DYN" <<<"$header" || fail "not a position-independent executable"
grep -q "GNU_RELRO" <<<"$segments" || fail "no RELRO segment"
grep -Eq "BIND_NOW|FLAGS_1.*NOW" <<<"$dynamic" || fail "RELRO is partial (no BIND_NOW)"
grep -q "FLAGS_1.*PIE" <<<"$dynamic" || fail "no PIE flag"
grep -q "__stack_chk_fail" <<<"$symbols" || fail "no stack protector"
grep "GNU_STACK" <<<"$segments" | grep -q "RW " || fail "executable stack"
echo "hardened: PIE, full RELRO, stack protector, no executable stack"
