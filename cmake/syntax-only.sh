#!/bin/sh
# Compiler launcher of the compile checks: runs the compile command it is given (ccache first,
# when there is one) with -fsyntax-only, so the compiler parses and checks the unit but generates
# no code, and on success leaves an empty object where the command named one, for ninja to date.
# ccache keeps a syntax-only compile's result like any other.
out=
prev=
for arg in "$@"; do
  if [ "$prev" = "-o" ]; then out=$arg; fi
  prev=$arg
done
"$@" -fsyntax-only || exit
if [ -n "$out" ]; then : > "$out"; fi
