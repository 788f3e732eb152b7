// A process's command line as the engine reads it: the program, switches in the order they were
// given (names recorded exactly as written) and the plain arguments.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "include/cef_base.h"

class ENGINE_EXPORT CefCommandLine : public CefBaseRefCounted {
public:
    typedef std::vector<std::pair<CefString, CefString>> SwitchList;

    static CefRefPtr<CefCommandLine> CreateCommandLine();
    // The command line of this process, as the engine and the application's
    // OnBeforeCommandLineProcessing have left it; null before the engine has read it.
    static CefRefPtr<CefCommandLine> GetGlobalCommandLine();

    void InitFromString(const CefString& commandLine);
    CefRefPtr<CefCommandLine> Copy() const;

    CefString GetProgram() const { return program_; }
    void SetProgram(const CefString& program) { program_ = program.ToWString(); }
    bool HasSwitches() const { return !switches_.empty(); }
    bool HasSwitch(const CefString& name) const;
    CefString GetSwitchValue(const CefString& name) const;
    // In the order first given; a switch given again keeps its place and takes the new value.
    void GetSwitches(SwitchList& switches) const;
    void AppendSwitch(const CefString& name) { AppendSwitchWithValue(name, CefString()); }
    void AppendSwitchWithValue(const CefString& name, const CefString& value);
    bool HasArguments() const { return !arguments_.empty(); }
    std::vector<CefString> GetArguments() const;
    void AppendArgument(const CefString& argument) { arguments_.push_back(argument.ToWString()); }
    // The whole line, each element quoted for the system's command-line split where it needs it.
    CefString GetCommandLineString() const;

private:
    CefCommandLine() = default;
    void AddElement(const std::wstring& element);

    std::wstring program_;
    std::vector<std::pair<std::wstring, std::wstring>> switches_;
    std::vector<std::wstring> arguments_;

    IMPLEMENT_REFCOUNTING(CefCommandLine);
};
