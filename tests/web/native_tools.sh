#!/usr/bin/env bash
# The page build's tests read saves and find the panels' controls with a native
# build's programs, which this build cannot make: says which, if they are missing.
# Usage: native_tools.sh NATIVE_SIM NATIVE_PANEL_GEOMETRY
set -uo pipefail
missing=0
check() {
    local variable=$1 program=$2 path=$3
    if [ -z "$path" ]; then
        echo "FAIL: $variable is not set: configure this build with -D$variable=<native build>/$program"
    elif [ ! -x "$path" ]; then
        echo "FAIL: no $program at $path ($variable): build that native build first" \
            "(the web preset takes the test preset's: cmake --preset test && cmake --build --preset test)," \
            "or configure this build with -D$variable=<native build>/$program"
    else
        return 0
    fi
    missing=1
}
check STARHOLD_NATIVE_SIM starhold-sim "${1:-}"
check STARHOLD_NATIVE_PANEL_GEOMETRY starhold-panel-geometry "${2:-}"
exit $missing
