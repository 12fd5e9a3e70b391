#!/usr/bin/env bash
# Checks that every layer folder under src/ includes only its own headers and those of the layers
# below it, and that no layer below the widgets includes Qt's widget or Quick headers.
# Prints each offending line; exits 1 when there is one.
set -u
cd "$(dirname "${BASH_SOURCE[0]}")/../src" || exit 2
layers=(platform core Engine benchmark rhi views widgets dialogs mainwindow app)
status=0
for i in "${!layers[@]}"; do
  layer=${layers[$i]}
  allowed=$(IFS='|'; echo "${layers[*]:0:$((i + 1))}")
  bad=$(grep -rnE '#include *"[A-Za-z]+/' "$layer" | grep -vE "#include *\"($allowed)/")
  if [ -n "$bad" ]; then
    echo "$layer reaches a higher layer:"; echo "$bad"; status=1
  fi
done
bad=$(grep -rnE '#include *<(QtWidgets/|QWidget|QMessageBox|QApplication|QDialog|QMainWindow|QtQuick|QQuick)' platform core Engine benchmark)
if [ -n "$bad" ]; then
  echo "widget or Quick headers below the widget layer:"; echo "$bad"; status=1
fi
exit $status
