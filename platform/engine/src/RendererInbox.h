// The frames a renderer receives from its browser process, read on a thread of their own so that
// the renderer notices a closed pipe at once, even while its main thread waits in a page's pause.
#pragma once

#include <windows.h>

#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class RendererInbox {
public:
    explicit RendererInbox(HANDLE fromBrowser);
    ~RendererInbox();
    RendererInbox(const RendererInbox&) = delete;
    RendererInbox& operator=(const RendererInbox&) = delete;

    // The next frame, waiting for it; false once the pipe has closed and every frame was taken.
    bool Next(std::string& frame);
    // Waits the given time; false, at once, when the pipe closes meanwhile.
    bool Pause(unsigned milliseconds);

private:
    void Read();

    HANDLE pipe_;
    HANDLE arrived_;
    HANDLE closed_;
    std::mutex lock_;
    std::deque<std::string> frames_;
    std::thread reader_;
};

}  // namespace engine
