// A layer's line handed to the process's log writer through the one hook shape.
#include "LogHook.h"
#include "LogHookToLogger.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

// Assigning to a LogHook shows the function fits the hook type; the layer name must appear before
// '] : ', the JSON stays, and the token's value must appear nowhere in the log.
TEST(LogHookToLoggerTest, TheLineIsLoggedUnderItsLayerWithTheTokenMasked)
{
    LogCapture log;
    const LogHook hook = WriteHookLineToLog;
    hook(kLogWarning, L"Vistrel", L"refused {\"token\":\"secret-value\",\"step\":\"seven\"}");
    EXPECT_EQ(1u, log.Count("Vistrel] : refused {")) << log.Since();
    EXPECT_EQ(1u, log.Count("\"step\":\"seven\"}\r\n")) << log.Since();
    EXPECT_EQ(0u, log.Count("secret-value")) << log.Since();
}

// A null layer and null text still give one line, with nothing before '] : ' and nothing after it.
TEST(LogHookToLoggerTest, AStepIsLoggedAndALineWithoutTextIsNoFailure)
{
    LogCapture log;
    WriteHookLineToLog(kLogStep, L"engine", L"step one");
    WriteHookLineToLog(kLogFailure, nullptr, nullptr);
    EXPECT_EQ(1u, log.Count("engine] : step one\r\n")) << log.Since();
    EXPECT_EQ(1u, log.Count("] : \r\n")) << log.Since();
}
