// The frames that a browser and its renderer exchange over their pipes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "include/cef_process_message.h"

namespace engine {

enum class WireKind : uint8_t {
    ProcessMessage = 1,  // either way: frame id, name, argument list
    LoadDocument,        // to the renderer: frame id, main-frame flag, URL, document
    DocumentReady,       // to the browser: frame id, once the document's script context exists
    OpenWindow,          // to the browser: frame id, URL the page asked to open
    RunScript,           // to the renderer: frame id, script text
    LoadSubFrame,        // to the browser: parent frame id, URL of a child frame's document
    Navigate,            // to the browser: frame id, URL the frame is to load
};

// Every browser's main frame has this id in both processes.
const int64_t kMainFrameId = 1;

class WireWriter {
public:
    explicit WireWriter(WireKind kind);
    WireWriter& Int(int64_t value);
    WireWriter& Text(const CefString& text);
    WireWriter& Bytes(const std::string& bytes);
    WireWriter& List(const CefRefPtr<CefListValue>& list);
    WireWriter& Message(const CefRefPtr<CefProcessMessage>& message);
    const std::string& Data() const { return data_; }

private:
    void Value(const CefRefPtr<CefValue>& value);
    void Dictionary(const CefRefPtr<CefDictionaryValue>& dictionary);

    std::string data_;
};

// Every read fails once the frame is short or malformed; the reader then stays failed.
class WireReader {
public:
    explicit WireReader(std::string data) : data_(std::move(data)) {}
    bool Kind(WireKind& kind);
    bool Int(int64_t& value);
    bool Text(CefString& text);
    bool Bytes(std::string& bytes);
    bool List(CefRefPtr<CefListValue>& list);
    bool Message(CefRefPtr<CefProcessMessage>& message);

private:
    bool Raw(void* out, size_t size);
    bool Value(CefRefPtr<CefValue>& value, int depth);
    bool ListAt(CefRefPtr<CefListValue>& list, int depth);
    bool DictionaryAt(CefRefPtr<CefDictionaryValue>& dictionary, int depth);

    std::string data_;
    size_t pos_ = 0;
};

bool WriteFrame(HANDLE pipe, const std::string& frame);
// False at the end of the pipe and for a frame larger than any the engine sends.
bool ReadFrame(HANDLE pipe, std::string& frame);

}  // namespace engine
