// Resolving the addresses a page writes in its calls against the page's own address.
#include "PageScript.h"

#include <cctype>

namespace pagescript {
namespace {

bool HasScheme(const std::string& address)
{
    if (address.empty() || !std::isalpha(static_cast<unsigned char>(address[0])))
        return false;
    for (char c : address) {
        if (c == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

struct AddressParts {
    std::string scheme;     // "https:"
    std::string authority;  // "//host:port", or "" when there is none
    std::string path;       // "/dir/page.html"
    std::string query;      // "?a=1", or ""
};

AddressParts Split(const std::string& address)
{
    AddressParts parts;
    std::string rest = address.substr(0, address.find('#'));
    const size_t colon = rest.find(':');
    parts.scheme = rest.substr(0, colon + 1);
    rest.erase(0, colon + 1);
    if (rest.compare(0, 2, "//") == 0) {
        const size_t end = rest.find_first_of("/?", 2);
        parts.authority = rest.substr(0, end);
        rest.erase(0, end == std::string::npos ? rest.size() : end);
    }
    const size_t question = rest.find('?');
    parts.path = rest.substr(0, question);
    if (question != std::string::npos)
        parts.query = rest.substr(question);
    return parts;
}

// Removes "." and ".." segments, as a browser does before it asks for a path.
std::string WithoutDots(const std::string& path)
{
    std::string out;
    size_t pos = 0;
    // Each segment starts at a '/': "/a/b/../c" builds "/a", "/a/b", falls back to "/a", then
    // "/a/c". A final ".." or "." keeps a trailing '/', so "/a/.." gives "/" and "/a/." gives
    // "/a/"; ".." at the root stays at "/".
    while (pos < path.size()) {
        size_t next = path.find('/', pos + 1);
        if (next == std::string::npos)
            next = path.size();
        const std::string segment = path.substr(pos, next - pos);
        if (segment == "/..") {
            out.erase(out.empty() ? 0 : out.rfind('/'));
            if (next == path.size())
                out += '/';
        } else if (segment == "/.") {
            if (next == path.size())
                out += '/';
        } else {
            out += segment;
        }
        pos = next;
    }
    return out;
}

// The address's path with its own query: "/a/b?x" gives "/a/b" and "?x".
std::string ResolvePath(const AddressParts& base, const std::string& address)
{
    const size_t query = address.find('?');
    const std::string path = address.substr(0, query);
    const std::string tail = query == std::string::npos ? std::string() : address.substr(query);
    if (!path.empty() && path[0] == '/')
        return WithoutDots(path) + tail;
    // A relative path resolves against the base path's folder, everything up to and including its
    // last '/': base "/d/p.html" with "../x.html" gives "/d/../x.html" and then "/x.html". A base
    // with no path uses "/".
    const size_t slash = base.path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string("/") : base.path.substr(0, slash + 1);
    return WithoutDots(folder + path) + tail;
}

}  // namespace

std::string ResolvePageAddress(const std::string& base, const std::string& address)
{
    // An address with its own scheme needs no base, and a base without a scheme cannot resolve
    // anything, so both cases return the address unchanged.
    if (HasScheme(address) || !HasScheme(base))
        return address;
    const AddressParts parts = Split(base);
    if (address.compare(0, 2, "//") == 0)
        return parts.scheme + address;
    const std::string document = parts.scheme + parts.authority + parts.path;
    // An empty address names the base document itself, keeping its query and dropping its
    // fragment.
    if (address.empty())
        return document + parts.query;
    if (address[0] == '#')
        return document + parts.query + address;
    // A new query replaces the base's query.
    if (address[0] == '?')
        return document + address;
    return parts.scheme + parts.authority + ResolvePath(parts, address);
}

}  // namespace pagescript
