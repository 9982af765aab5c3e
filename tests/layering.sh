#!/usr/bin/env bash
# The floors of the tree. Each library sees only the headers of what it links
# (the build gives it no other include folder), so the links are the floors:
# each folder's library may link only the floors listed for it, those below
# it. Below the Qt layer no library holds moc output and the programs built
# from those floors load no Qt library.
set -euo pipefail
declare -A allowed=(
  [canvas]=""
  [state]=""
  [plot]="canvas state"
  [plane]="canvas state"
  [annotate]="canvas state"
  [program]="canvas state plot plane annotate"
  [toolkit]="canvas state program"
  [entry]="canvas state program toolkit"
  [app]="canvas state plot plane annotate program toolkit entry"
  [tests/support]="canvas program"
)
qt_free="canvas state plot plane annotate program tests/support"
declare -A folder_of=()
while read -r folder library _; do folder_of[$library]=$folder; done <"$FLOORS"
status=0
while read -r folder library links; do
  [[ -v "allowed[$folder]" ]] || { echo "$folder/ has no place among the floors"; status=1; continue; }
  for link in ${links//,/ }; do
    if [[ -v "folder_of[$link]" ]]; then
      case " ${allowed[$folder]} " in
        *" ${folder_of[$link]} "*) ;;
        *) echo "$library ($folder/) links $link (${folder_of[$link]}/), which is not below it"; status=1 ;;
      esac
    elif [[ $link == Qt6::* && " $qt_free " == *" $folder "* ]]; then
      echo "$library ($folder/) links $link, but $folder/ stands below the Qt layer"; status=1
    fi
  done
done <"$FLOORS"
while read -r folder archive; do
  [[ " $qt_free " == *" $folder "* ]] || continue
  if ar t "$archive" | grep -q mocs_compilation; then
    echo "$archive holds moc output, but $folder/ stands below the Qt layer"; status=1
  fi
done <"$ARCHIVES"
IFS=: read -ra programs <<<"$QT_FREE"
for program in "${programs[@]}"; do
  libs=$(ldd "$program") || { echo "cannot list the libraries of $program"; status=1; continue; }
  if grep -q 'libQt' <<<"$libs"; then
    echo "$program links Qt:"; grep libQt <<<"$libs"; status=1
  fi
done
[ $status -eq 0 ] && echo "$(wc -l <"$FLOORS") libraries stand on the floors below them; ${#programs[@]} programs are Qt-free"
exit $status
