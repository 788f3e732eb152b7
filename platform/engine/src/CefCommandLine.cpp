#include "engine/CefCommandLine.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "EngineState.h"
#include "OwnedLocalMemory.h"

namespace {

const wchar_t kSwitchPrefix[] = L"--";
const size_t kSwitchPrefixLength = 2;

// Quotes one element so that the system's command-line split gives it back unchanged.
std::wstring Quote(const std::wstring& element)
{
    if (!element.empty() && element.find_first_of(L" \t\"") == std::wstring::npos)
        return element;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : element) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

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
    program_.clear();
    switches_.clear();
    arguments_.clear();
    int count = 0;
    const OwnedLocalMemory<LPWSTR> elements(CommandLineToArgvW(commandLine.c_str(), &count));
    LPWSTR* argv = elements.get();
    if (!argv)
        return;
    if (count > 0)
        program_ = argv[0];
    bool onlyArguments = false;
    for (int i = 1; i < count; ++i) {
        std::wstring element = argv[i];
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
    if (element.size() <= kSwitchPrefixLength || element.compare(0, kSwitchPrefixLength, kSwitchPrefix) != 0) {
        arguments_.push_back(element);
        return;
    }
    std::wstring body = element.substr(kSwitchPrefixLength);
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
    std::wstring line = Quote(program_);
    for (const auto& entry : switches_) {
        std::wstring element = kSwitchPrefix + entry.first;
        if (!entry.second.empty())
            element += L"=" + entry.second;
        line += L" " + Quote(element);
    }
    if (!arguments_.empty())
        line += L" --";
    for (const auto& argument : arguments_)
        line += L" " + Quote(argument);
    return line;
}
