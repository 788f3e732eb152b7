/*
 * Wraps one libcurl easy handle. The constructor starts libcurl for the module and sets fixed
 * protocol and TLS options, the setters shape the request, Perform runs it, and the getters then
 * read the results from the same handle. The C++ functions for body, headers, progress and socket
 * size live in one TransferCallbacks block that the object owns, and each static trampoline gets
 * that block's address as its libcurl user pointer. The header and pinned-host lists are attached
 * only at Perform and are freed with the handle in the destructor.
 */
#include "CurlEasy.h"

#include "CurlGlobal.h"

namespace curlkit {

struct TransferCallbacks {
    CurlEasy::DataFunction body;
    CurlEasy::DataFunction header;
    CurlEasy::ProgressFunction progress;
    // Set by CollectBody's function when it refuses a chunk. libcurl reports that as
    // CURLE_WRITE_ERROR, so Perform turns it into CURLE_FILESIZE_EXCEEDED.
    bool bodyTooLarge = false;
    int socketReceiveBuffer = 0;
};

namespace {

// libcurl ends a transfer whose function takes fewer bytes than it was given.
size_t TakeData(const CurlEasy::DataFunction& take, char* data, size_t bytes) noexcept
{
    // An exception becomes a short write of 0 bytes, so libcurl ends the transfer with
    // CURLE_WRITE_ERROR.
    try {
        return take(data, bytes);
    } catch (...) {
        return 0;
    }
}

size_t OnBodyData(char* data, size_t size, size_t count, void* callbacks)
{
    return TakeData(static_cast<TransferCallbacks*>(callbacks)->body, data, size * count);
}

size_t OnHeaderData(char* data, size_t size, size_t count, void* callbacks)
{
    return TakeData(static_cast<TransferCallbacks*>(callbacks)->header, data, size * count);
}

int OnProgressData(void* callbacks, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) noexcept
{
    try {
        // False or an exception returns 1, which aborts the transfer with
        // CURLE_ABORTED_BY_CALLBACK.
        return static_cast<TransferCallbacks*>(callbacks)->progress(expected, received) ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

int OnSocketMade(void* callbacks, curl_socket_t socket, curlsocktype purpose) noexcept
{
    const int bytes = static_cast<TransferCallbacks*>(callbacks)->socketReceiveBuffer;
    // Refused, the socket keeps the system's size, with which the transfer works all the same.
    if (purpose == CURLSOCKTYPE_IPCXN)
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&bytes), sizeof bytes);
    // Returned whatever setsockopt did, so a refused size never stops the connection.
    return CURL_SOCKOPT_OK;
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// False when memory runs out; the list is unchanged then.
bool Append(curl_slist*& list, const std::string& item)
{
    // curl_slist_append returns null on failure and leaves the old list intact, so the head is
    // replaced only on success.
    curl_slist* const head = curl_slist_append(list, item.c_str());
    if (head)
        list = head;
    return head != nullptr;
}

// A text the handle reports after a transfer; empty when it has none.
std::string InfoText(CURL* handle, CURLINFO info)
{
    char* text = nullptr;
    if (!handle || curl_easy_getinfo(handle, info, &text) != CURLE_OK || !text)
        return std::string();
    return text;
}

}  // namespace

CurlEasy::CurlEasy(const std::string& caFile) : callbacks_(std::make_unique<TransferCallbacks>())
{
    // When the start fails, handle_ stays null, IsOpen is false and Perform returns this result.
    openResult_ = CurlStarted();
    if (openResult_ != CURLE_OK)
        return;
    handle_ = curl_easy_init();
    if (!handle_) {
        openResult_ = CURLE_FAILED_INIT;
        return;
    }
    // The buffer belongs to this object and Perform clears it before each run.
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    // With 2, the certificate must name the host that was asked for.
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Read by OpenSSL only; Schannel always starts from the Windows store.
    curl_easy_setopt(handle_, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
    if (!caFile.empty())
        curl_easy_setopt(handle_, CURLOPT_CAINFO, caFile.c_str());
}

CurlEasy::~CurlEasy()
{
    if (handle_)
        curl_easy_cleanup(handle_);
    // curl_slist_free_all accepts a null list, so lists never used need no check.
    curl_slist_free_all(headers_);
    curl_slist_free_all(pins_);
}

bool CurlEasy::IsOpen() const
{
    return handle_ != nullptr;
}

void CurlEasy::SetUrl(const std::string& url)
{
    // When no handle was made, setopt on null only returns an error, and Perform later reports
    // openResult_.
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
}

void CurlEasy::SetConnectTimeLimit(long seconds)
{
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, seconds);
}

void CurlEasy::SetTransferTimeLimit(long seconds)
{
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT, seconds);
}

void CurlEasy::SetStallLimit(long seconds)
{
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, seconds);
}

void CurlEasy::FollowRedirects(long most)
{
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, most);
}

void CurlEasy::SetMethod(const std::string& method)
{
    curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, method.c_str());
}

void CurlEasy::HeadersOnly()
{
    curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
}

void CurlEasy::SetPostBody(const std::string& body)
{
    curl_easy_setopt(handle_, CURLOPT_POST, 1L);
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // The size is set before the copy so that libcurl copies exactly body.size() bytes, zero bytes
    // included.
    curl_easy_setopt(handle_, CURLOPT_COPYPOSTFIELDS, body.c_str());
}

bool CurlEasy::AddHeader(const std::string& name, const std::string& value)
{
    // For example, name "X-A" with value "" gives "X-A;", and with value "1" gives "X-A: 1".
    if (name.empty() || name.find(':') != std::string::npos || HasLineBreak(name) || HasLineBreak(value))
        return false;
    // "Name;" is how libcurl sends an empty value; "Name:" would remove the header.
    return Append(headers_, value.empty() ? name + ";" : name + ": " + value);
}

bool CurlEasy::PinHost(const std::string& hostPortAddress)
{
    // The text is not checked here; libcurl reads it as CURLOPT_RESOLVE at Perform.
    return Append(pins_, hostPortAddress);
}

void CurlEasy::SetRange(const std::string& range)
{
    curl_easy_setopt(handle_, CURLOPT_RANGE, range.c_str());
}

void CurlEasy::SetReceiveBuffer(long bytes)
{
    curl_easy_setopt(handle_, CURLOPT_BUFFERSIZE, bytes);
}

void CurlEasy::SetSocketReceiveBuffer(int bytes)
{
    callbacks_->socketReceiveBuffer = bytes;
    curl_easy_setopt(handle_, CURLOPT_SOCKOPTFUNCTION, OnSocketMade);
    curl_easy_setopt(handle_, CURLOPT_SOCKOPTDATA, callbacks_.get());
}

void CurlEasy::CollectBody(std::string& body, size_t most)
{
    // A server that names a longer body is refused before it sends any.
    curl_easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(most));
    // A reference into the callbacks block, which lives as long as this object; `body` must live
    // as long as the transfer.
    bool& tooLarge = callbacks_->bodyTooLarge;
    OnBody([&body, &tooLarge, most](const char* data, size_t bytes) -> size_t {
        // Written so that nothing overflows. For example, with most 100, a body of 90 and a chunk
        // of 20, 90 > 80 refuses the chunk and the body stays at 90.
        if (bytes > most || body.size() > most - bytes) {
            tooLarge = true;
            return 0;
        }
        body.append(data, bytes);
        return bytes;
    });
}

void CurlEasy::OnBody(DataFunction take)
{
    callbacks_->body = std::move(take);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, OnBodyData);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, callbacks_.get());
}

void CurlEasy::OnHeader(DataFunction take)
{
    callbacks_->header = std::move(take);
    curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, OnHeaderData);
    curl_easy_setopt(handle_, CURLOPT_HEADERDATA, callbacks_.get());
}

void CurlEasy::OnProgress(ProgressFunction progress)
{
    callbacks_->progress = std::move(progress);
    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, OnProgressData);
    curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, callbacks_.get());
}

CURLcode CurlEasy::Perform()
{
    if (!handle_)
        return openResult_;
    errorText_[0] = '\0';
    // Reset for each run, so an earlier refusal does not mark a later transfer.
    callbacks_->bodyTooLarge = false;
    // The lists are attached here, so headers and pins added after other options still count.
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(handle_, CURLOPT_RESOLVE, pins_);
    const CURLcode result = curl_easy_perform(handle_);
    return callbacks_->bodyTooLarge ? CURLE_FILESIZE_EXCEEDED : result;
}

long CurlEasy::ResponseCode() const
{
    long status = 0;
    if (!handle_ || curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK)
        return 0;
    return status;
}

std::string CurlEasy::EffectiveUrl() const
{
    return InfoText(handle_, CURLINFO_EFFECTIVE_URL);
}

std::string CurlEasy::RedirectUrl() const
{
    return InfoText(handle_, CURLINFO_REDIRECT_URL);
}

curl_off_t CurlEasy::ContentLength() const
{
    curl_off_t length = -1;
    if (!handle_ || curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
        return -1;
    return length;
}

curl_off_t CurlEasy::DownloadSpeed() const
{
    curl_off_t speed = 0;
    if (!handle_ || curl_easy_getinfo(handle_, CURLINFO_SPEED_DOWNLOAD_T, &speed) != CURLE_OK)
        return 0;
    return speed;
}

std::string CurlEasy::ErrorText(CURLcode code) const
{
    // After a refused body, the buffer describes the aborted write rather than the size, so the
    // general text for the code is used.
    if (code == CURLE_FILESIZE_EXCEEDED || !*errorText_)
        return curl_easy_strerror(code);
    return errorText_;
}

}  // namespace curlkit
