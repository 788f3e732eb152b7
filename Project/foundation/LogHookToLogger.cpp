/*
 * Forwards a layer's line to the process log, with the ANSI source name standing where the
 * function name goes; a null source or text counts as empty.
 */
#include "LogHookToLogger.h"

#include "Logger.h"
#include "TextConvert.h"
#include "TokenMask.h"

void WriteHookLineToLog(int level, const wchar_t* source, const wchar_t* text)
{
    const std::string layer = WideToAnsi(source ? source : L"");
    VEMO_LOG_AS(layer.c_str(), static_cast<uint32_t>(level), MaskToken(text ? text : L""));
}
