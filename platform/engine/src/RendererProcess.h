// The browser process's side of one renderer: the process, its two pipes and the thread reading them.
#pragma once

#include <windows.h>

#include "OwnedHandle.h"

#include <functional>
#include <string>
#include <thread>

namespace engine {

class RendererProcess {
public:
    typedef std::function<void(std::string frame)> FrameReceiver;

    ~RendererProcess() { Stop(); }
    // The receiver runs on the reading thread.
    bool Start(int browserId, FrameReceiver receiver);
    bool Send(const std::string& frame);
    // Closes the pipe, which ends the renderer, and waits until it has ended.
    void Stop();

private:
    bool Launch(int browserId, HANDLE childIn, HANDLE childOut);

    OwnedHandle process_;
    OwnedHandle toRenderer_;
    OwnedHandle fromRenderer_;
    std::thread reader_;
};

}  // namespace engine
