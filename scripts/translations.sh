#!/usr/bin/env bash
# Brings translations/tavrel_en.ts up to date with the texts in the sources (Italian, the source
# language): new texts come in unfinished, texts no longer in the sources go. Translate the
# unfinished ones with Qt Linguist (linguist-qt6) or in an editor, then build.
# With --check it changes nothing and fails when the file is not up to date or a text in it has
# no finished translation (the test of the same name runs it).
set -euo pipefail
cd "$(dirname "$0")/.."
# The build's own lupdate when it runs this (the target tavrel_update_translations), else Debian's.
lupdate=${LUPDATE:-$(command -v lupdate6 || true)}
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
ts=translations/tavrel_en.ts

# The layers without Qt mark their texts with TAVREL_TEXT(context, text) (model/texts.h); the
# texts answered before the application exists (--help) go through Translated (language.h).
update() {
  "$lupdate" -silent -locations none -no-obsolete -source-language it -target-language en \
    -tr-function-alias QT_TRANSLATE_NOOP+=TAVREL_TEXT,QT_TRANSLATE_NOOP+=Translated \
    main.cpp model files random picture ui render translations -ts "$1"
}

if [ "${1:-}" != --check ]; then
  update "$ts"
  unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
  echo "$ts: $unfinished texts to translate"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/check.ts"
update "$work/check.ts"
if ! diff -u "$ts" "$work/check.ts" >"$work/diff"; then
  echo "FAIL: $ts is not up to date with the sources (run scripts/translations.sh):" >&2
  grep '^[-+] *<source>' "$work/diff" >&2 || head -40 "$work/diff" >&2
  exit 1
fi
if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"\|<translation></translation>\|<translation/>' "$ts" >&2; then
  echo "FAIL: $ts has texts without a finished translation" >&2
  exit 1
fi
echo "ok: $ts is up to date, every text translated"
