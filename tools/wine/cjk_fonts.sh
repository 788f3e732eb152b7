#!/usr/bin/env bash
# cjk_fonts.sh PREFIX ARCH: gives the project's prefix Chinese glyphs. The skins ask for
# the face "微软雅黑" and message boxes use the system faces; a Debian prefix has neither with Chinese
# glyphs, so the skins' face is replaced by the CJK font the setup installs and the system faces link
# to it for the characters they lack.
set -u
source "$(dirname "$0")/common.sh" "$1" "$2"
font="WenQuanYi Micro Hei"
file=wqy-microhei.ttc
# Names pass to Wine through a UTF-8 locale, so the Chinese face name arrives intact.
reg() { LC_ALL=C.UTF-8 "$WINE" reg add "$@" /f >/dev/null 2>&1 </dev/null; }
for face in "微软雅黑" "Microsoft YaHei" "宋体" "SimSun"; do
  reg 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "$font"
done
for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "Microsoft Sans Serif"; do
  reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" /t REG_MULTI_SZ /d "$file,$font"
done
exit 0
