/*
 * One bridge map per process, made on the first call.
 */
#include "BridgeMap.h"

BridgeMap& TheBridgeMap()
{
    static BridgeMap map;
    return map;
}
