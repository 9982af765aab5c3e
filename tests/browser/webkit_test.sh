#!/usr/bin/env bash
# The page's WebKitGTK test, on a virtual X server of its own.
set -euo pipefail
source "$(dirname "$0")/../../scripts/deps.sh"
zu_start_xvfb
trap zu_stop_xvfb EXIT
/usr/bin/python3 "$(dirname "$0")/webkit_test.py" "$@"
