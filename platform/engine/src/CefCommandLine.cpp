/*
 * Implements the engine's CefCommandLine as a program name, an ordered list of switches with
 * optional values, and plain arguments. InitFromString splits a whole line into elements, keeps
 * the first as the program and sorts the rest through AddElement until a bare "--". After that
 * marker every element is an argument. GetCommandLineString goes the other way, quoting each
 * element and writing "--" before the arguments. The global command line is the one held in the
 * engine state.
 */
#include "include/cef_command_line.h"

#include <windows.h>

#include <algorithm>

#include "CommandLineArguments.h"
#include "CommandLineQuote.h"
#include "EngineState.h"

namespace {

const wchar_t kSwitchPrefix[] = L"--";
const size_t kSwitchPrefixLength = 2;

}  // namespace

CefRefPtr<CefCommandLine> CefCommandLine::CreateCommandLine()
{
    return new CefCommandLine();
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine()
{
    return engine::State().commandLine;
}

void CefCommandLine::InitFromString(const CefString& commandLine)
{
    // Cleared first, so a failed or empty split leaves an empty command line rather than the
    // previous contents.
    program_.clear();
    switches_.clear();
    arguments_.clear();
    std::vector<std::wstring> elements;
    if (!SplitCommandLine(commandLine.c_str(), elements) || elements.empty())
        return;
    program_ = elements[0];
    bool onlyArguments = false;
    for (size_t i = 1; i < elements.size(); ++i) {
        const std::wstring& element = elements[i];
        // A bare "--" ends switch parsing: for "app --a -- --b", a becomes a switch and "--b"
        // becomes an argument.
        if (element == kSwitchPrefix)
            onlyArguments = true;
        else if (onlyArguments)
            arguments_.push_back(element);
        else
            AddElement(element);
    }
}

void CefCommandLine::AddElement(const std::wstring& element)
{
    // An element no longer than "--" or not starting with it is an argument, so "-x" and "x" both
    // land in arguments_.
    if (element.size() <= kSwitchPrefixLength || element.compare(0, kSwitchPrefixLength, kSwitchPrefix) != 0) {
        arguments_.push_back(element);
        return;
    }
    std::wstring body = element.substr(kSwitchPrefixLength);
    // Only the first '=' splits: "--k=a=b" gives switch k with value "a=b", and "--k=" gives k
    // with an empty value.
    size_t equals = body.find(L'=');
    if (equals == std::wstring::npos)
        AppendSwitch(body);
    else
        AppendSwitchWithValue(body.substr(0, equals), body.substr(equals + 1));
}

CefRefPtr<CefCommandLine> CefCommandLine::Copy() const
{
    CefRefPtr<CefCommandLine> copy = CreateCommandLine();
    copy->program_ = program_;
    copy->switches_ = switches_;
    copy->arguments_ = arguments_;
    return copy;
}

bool CefCommandLine::HasSwitch(const CefString& name) const
{
    const std::wstring key = name.ToWString();
    // Names are compared exactly, so "Foo" and "foo" are different switches.
    return std::any_of(switches_.begin(), switches_.end(), [&](const auto& entry) { return entry.first == key; });
}

CefString CefCommandLine::GetSwitchValue(const CefString& name) const
{
    const std::wstring key = name.ToWString();
    for (const auto& entry : switches_) {
        if (entry.first == key)
            return entry.second;
    }
    return CefString();
}

void CefCommandLine::GetSwitches(SwitchList& switches) const
{
    switches.assign(switches_.begin(), switches_.end());
}

// An existing name keeps its place and takes the new value; otherwise the switch is appended, so
// this call never adds a duplicate name.
void CefCommandLine::AppendSwitchWithValue(const CefString& name, const CefString& value)
{
    const std::wstring key = name.ToWString();
    for (auto& entry : switches_) {
        if (entry.first == key) {
            entry.second = value.ToWString();
            return;
        }
    }
    switches_.emplace_back(key, value.ToWString());
}

std::vector<CefString> CefCommandLine::GetArguments() const
{
    return std::vector<CefString>(arguments_.begin(), arguments_.end());
}

CefString CefCommandLine::GetCommandLineString() const
{
    std::wstring line = QuoteCommandLineArgument(program_);
    for (const auto& entry : switches_) {
        std::wstring element = kSwitchPrefix + entry.first;
        // A switch with an empty value is written without '=', so "--k=" comes back as "--k".
        if (!entry.second.empty())
            element += L"=" + entry.second;
        line += L" " + QuoteCommandLineArgument(element);
    }
    // The "--" marker is written only when there are arguments, so an argument that starts with
    // "--" is not read back as a switch.
    if (!arguments_.empty())
        line += L" --";
    for (const auto& argument : arguments_)
        line += L" " + QuoteCommandLineArgument(argument);
    return line;
}
