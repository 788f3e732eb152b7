/*
 * Sends the start report through the process-wide reporter, without extra data.
 */
#include "StatisticsTool.h"

#include "StatisticsReporter.h"

bool StatisticsTool::ReportStart(int32_t startType, int32_t gameId)
{
    return StatisticsReporter::Instance().Send(startType, gameId, L"", 0);
}
