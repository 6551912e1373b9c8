#!/usr/bin/env bash
# lintian accepts the package: no error and no warning (it exits with 2 on
# either); the infos it would show with --display-info are tolerated.
# Usage: lintian.sh DIST_DIR
set -euo pipefail
lintian --fail-on error,warning "$1"/starhold_*.deb
echo "ok"
