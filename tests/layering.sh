#!/usr/bin/env bash
# The floors of the tree: each folder may include only itself and the folders
# listed for it (those below it), and the programs built from the floors under
# the Qt layer load no Qt library.
set -euo pipefail
cd "$SOURCE"
declare -A allowed=(
  [canvas]="canvas"
  [state]="state"
  [plot]="canvas state plot"
  [plane]="canvas state plane"
  [annotate]="canvas state annotate"
  [program]="canvas state plot plane annotate program"
  [toolkit]="canvas state program toolkit"
  [entry]="canvas state program toolkit entry"
  [app]="canvas state plot plane annotate program toolkit entry app"
)
qt_free="canvas state plot plane annotate program"
status=0
for folder in "${!allowed[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while read -r used; do
      case " ${allowed[$folder]} " in
        *" $used "*) ;;
        *) echo "$file includes $used/, which is not below $folder/"; status=1 ;;
      esac
    done < <(sed -n 's|^#include "\([a-z]*\)/.*|\1|p' "$file")
    if [[ " $qt_free " == *" $folder "* ]] && grep -qE '^#include <Q' "$file"; then
      echo "$file includes a Qt header, but $folder/ stands below the Qt layer"; status=1
    fi
  done
done
IFS=: read -ra programs <<<"$QT_FREE"
for program in "${programs[@]}"; do
  libs=$(ldd "$program") || { echo "cannot list the libraries of $program"; status=1; continue; }
  if grep -q 'libQt' <<<"$libs"; then
    echo "$program links Qt:"; grep libQt <<<"$libs"; status=1
  fi
done
[ $status -eq 0 ] && echo "every folder stands on the floors below it; ${#programs[@]} programs are Qt-free"
exit $status
