// The game's title: the loader's window caption, its uninstall entry's name and its shortcut's name.
#pragma once

const char kGameTitle[] = "Vemoland";
