// A LogHook that writes a layer's lines into this process's log, under the layer's name and with any
// token masked. A program hands it to the layers whose lines belong in its log.
#pragma once

void WriteHookLineToLog(int level, const wchar_t* source, const wchar_t* text);
