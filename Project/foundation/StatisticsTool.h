// The client's one report to the statistics service at start-up.
#pragma once

#include "Singleton.h"

#include <cstdint>

class StatisticsTool : public NOVARI::singleton::Singleton<StatisticsTool> {
public:
    // Sends the boot-up beacon and waits for it (about 2 seconds at most). `startType` is 1 when
    // the client was started with arguments. True when the request went out and completed.
    bool ReportStart(int32_t startType, int32_t gameId);

private:
    friend class NOVARI::singleton::Singleton<StatisticsTool>;
    StatisticsTool() = default;
};
