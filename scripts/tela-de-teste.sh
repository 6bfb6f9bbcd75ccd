#!/usr/bin/env bash
# tela-de-teste.sh <program> [arguments...]
# Runs a test program on a desktop of its own, as a person's: a virtual X display (Xvfb, 1366x768, 24 bits)
# with a window manager (openbox) that frames the windows, activates them and hands the focus back when a
# window closes. The program runs with QT_QPA_PLATFORM=xcb on that display; the display and the window
# manager are stopped when it ends, and its exit code is this script's.
# Each program takes its own display (CTest runs several programs at once, and on one shared display they
# would take each other's focus):
#   TOLV_TELAS=<first>-<last>  tries the displays of that range in turn, so that runs on one machine given
#                              ranges apart never meet;
#   unset                      the X server picks the first free display.
# A display another server holds is skipped: the X server's lock on it decides, so two programs that try
# the same number at the same moment never share it.
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "uso: $0 <programa> [argumentos...]" >&2
  exit 2
fi

pasta="$(mktemp -d "${TMPDIR:-/tmp}/tela-de-teste.XXXXXX")"
xvfb=""
gerenciador=""
programa=""

encerrar() {
  [ -n "$programa" ] && kill -TERM "$programa" 2>/dev/null
  [ -n "$gerenciador" ] && kill -TERM "$gerenciador" 2>/dev/null && wait "$gerenciador" 2>/dev/null
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$pasta"
}
trap encerrar EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Starts the X server on display $1 (empty: the first free one); sets $xvfb and $tela when it is up and
# accepting connections, or returns 1 when it could not take the display.
iniciar_xvfb() {
  local canal="$pasta/tela" numero=""
  rm -f "$canal"
  mkfifo "$canal"
  # The server writes its display number to the channel once it accepts connections; a server that
  # cannot take the display ends, and the read sees the channel closed without a number.
  # shellcheck disable=SC2086
  Xvfb ${1:+:$1} -screen 0 1366x768x24 -nolisten tcp -noreset -displayfd 3 3>"$canal" \
    >>"$pasta/xvfb.log" 2>&1 &
  xvfb=$!
  read -r numero <"$canal"
  if [ -z "$numero" ]; then
    wait "$xvfb" 2>/dev/null
    xvfb=""
    return 1
  fi
  tela="$numero"
}

tela=""
if [ -n "${TOLV_TELAS:-}" ]; then
  primeira="${TOLV_TELAS%-*}"
  ultima="${TOLV_TELAS#*-}"
  for ((n = primeira; n <= ultima; n++)); do
    [ -e "/tmp/.X$n-lock" ] && continue
    iniciar_xvfb "$n" && break
  done
else
  iniciar_xvfb ""
fi
if [ -z "$tela" ]; then
  echo "tela-de-teste: nenhuma tela virtual livre${TOLV_TELAS:+ entre $TOLV_TELAS}" >&2
  cat "$pasta/xvfb.log" >&2 2>/dev/null
  exit 1
fi

# The window manager runs its start-up command once it manages the screen: the program starts only
# after that, so its first window is framed and activated as on a desktop.
DISPLAY=":$tela" openbox --sm-disable --startup "touch $pasta/gerenciador-pronto" >"$pasta/openbox.log" 2>&1 &
gerenciador=$!
for ((i = 0; i < 500; i++)); do
  [ -e "$pasta/gerenciador-pronto" ] && break
  if ! kill -0 "$gerenciador" 2>/dev/null; then
    break
  fi
  sleep 0.02
done
if [ ! -e "$pasta/gerenciador-pronto" ]; then
  echo "tela-de-teste: o gerenciador de janelas não iniciou na tela :$tela" >&2
  cat "$pasta/openbox.log" >&2
  exit 1
fi

# The program in the background, so that a signal to this script (CTest's time limit) ends it too.
DISPLAY=":$tela" QT_QPA_PLATFORM=xcb "$@" &
programa=$!
wait "$programa"
rc=$?
programa=""
exit "$rc"
