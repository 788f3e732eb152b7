/*
 * Table-driven check of pagescript::ResolvePageAddress; each row gives a page address, a written
 * address and the expected result. Absolute addresses are kept, scheme-relative ones take the
 * page's scheme, and relative paths drop the page's query and fragment, with ".." stopping at the
 * root. A query alone replaces the page's query and drops its fragment, and a fragment alone keeps
 * the query. An empty address gives the page without its fragment, and a page that is not an
 * address leaves the written one unchanged.
 */
#include <PageScript.h>

#include <gtest/gtest.h>

using pagescript::ResolvePageAddress;

namespace {

struct AddressCase {
    const char* base;
    const char* address;
    const char* expected;
};

const AddressCase kCases[] = {
    {"http://h:8/d/p.html?q=1#f", "https://other/x", "https://other/x"},
    {"http://h:8/d/p.html", "vemo-app:run", "vemo-app:run"},
    {"http://h:8/d/p.html", "file:///C:/x.txt", "file:///C:/x.txt"},
    {"http://h:8/d/p.html", "//other/y", "http://other/y"},
    {"http://h:8/d/p.html?q=1", "/root.html?z", "http://h:8/root.html?z"},
    {"http://h:8/d/p.html?q=1", "side.html", "http://h:8/d/side.html"},
    {"http://h:8/d/e/p.html", "../up.html", "http://h:8/d/up.html"},
    {"http://h:8/d/p.html", "./a/../b.html?x=1", "http://h:8/d/b.html?x=1"},
    {"http://h:8/p.html", "../../over.html", "http://h:8/over.html"},
    {"http://h:8", "a.html", "http://h:8/a.html"},
    {"http://h:8/d/p.html?q=1#f", "?r=2", "http://h:8/d/p.html?r=2"},
    {"http://h:8/d/p.html?q=1#f", "#g", "http://h:8/d/p.html?q=1#g"},
    {"http://h:8/d/p.html?q=1#f", "", "http://h:8/d/p.html?q=1"},
    {"file:///C:/pages/p.html", "q.html", "file:///C:/pages/q.html"},
    {"not an address", "a.html", "a.html"},
};

TEST(PageAddressTest, ResolvesAgainstThePage)
{
    for (const AddressCase& c : kCases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.address);
        // SCOPED_TRACE names the page and the address, so a failing row is easy to find.
        EXPECT_EQ(c.expected, ResolvePageAddress(c.base, c.address));
    }
}

}  // namespace
