/*
 * Returns one unnamed manual-reset event, created unset on the first call and handed back by every
 * later call.
 */
#include "StartEvent.h"

HANDLE StartEvent()
{
    static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event;
}
