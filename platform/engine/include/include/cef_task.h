// Work carried to one of the engine's threads.
#pragma once

#include "include/cef_base.h"

typedef cef_thread_id_t CefThreadId;

class CefTask : public virtual CefBaseRefCounted {
public:
    virtual void Execute() = 0;
};

// False when the engine is not running; the task is then not run.
ENGINE_EXPORT bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task);
ENGINE_EXPORT bool CefCurrentlyOn(CefThreadId threadId);
