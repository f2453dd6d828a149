#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Strips a program for the Debian package as Debian's own tools do: the symbols, the compiler's
# version notes (.comment) and the notes (.note), which a package carries without use.
# CMake's install with --strip (CPack) runs it as CMAKE_STRIP: strip.sh FILE...
exec strip --remove-section=.comment --remove-section=.note "$@"
