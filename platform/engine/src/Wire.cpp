/*
 * Encodes engine messages into size-prefixed frames and decodes them back, for the pipes between a
 * browser and its renderer. A WireWriter starts its buffer with one kind byte and appends fields;
 * a WireReader walks a received frame with one cursor, so its reads must come in the same order
 * and types the writer used. Integers and doubles are copied as raw bytes in this machine's byte
 * order, texts as UTF-8 after an eight-byte length, and nested values as a type byte followed by
 * their content. WriteFrame and ReadFrame add and strip a four-byte size and refuse frames above
 * 64 MiB.
 */
#include "Wire.h"

namespace engine {

namespace {

// 64 MiB; both WriteFrame and ReadFrame refuse a larger frame, so a corrupt size prefix cannot
// make ReadFrame allocate more.
const uint32_t kMaxFrameSize = 64u << 20;
// Deeper nesting than any page message needs; it keeps a hostile frame from exhausting the stack.
const int kMaxDepth = 64;

// Loops because WriteFile may take only part of the buffer; a zero-byte write counts as failure so
// the loop cannot spin forever.
bool WriteAll(HANDLE pipe, const char* data, size_t size)
{
    while (size) {
        DWORD written = 0;
        if (!WriteFile(pipe, data, static_cast<DWORD>(size), &written, nullptr) || !written)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// A zero-byte read, which is how the end of a pipe shows, returns false just like an error.
bool ReadAll(HANDLE pipe, char* data, size_t size)
{
    while (size) {
        DWORD read = 0;
        if (!ReadFile(pipe, data, static_cast<DWORD>(size), &read, nullptr) || !read)
            return false;
        data += read;
        size -= read;
    }
    return true;
}

}  // namespace

WireWriter::WireWriter(WireKind kind)
{
    data_ += static_cast<char>(kind);
}

WireWriter& WireWriter::Int(int64_t value)
{
    // Bools and ints inside values also go through here, so each takes eight bytes.
    data_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
}

WireWriter& WireWriter::Text(const CefString& text)
{
    return Bytes(text.ToString());
}

WireWriter& WireWriter::Bytes(const std::string& bytes)
{
    // The length goes first so the reader knows how many bytes follow: "abc" becomes 3 and then
    // three bytes.
    Int(static_cast<int64_t>(bytes.size()));
    data_ += bytes;
    return *this;
}

WireWriter& WireWriter::List(const CefRefPtr<CefListValue>& list)
{
    Int(static_cast<int64_t>(list->GetSize()));
    for (size_t i = 0; i < list->GetSize(); ++i)
        Value(list->GetValue(i));
    return *this;
}

WireWriter& WireWriter::Message(const CefRefPtr<CefProcessMessage>& message)
{
    // Name, then argument list: the order WireReader::Message reads them back.
    return Text(message->GetName()).List(message->GetArgumentList());
}

void WireWriter::Dictionary(const CefRefPtr<CefDictionaryValue>& dictionary)
{
    // Count, then a key text and a typed value for each key, in the order GetKeys returns them.
    CefDictionaryValue::KeyList keys;
    dictionary->GetKeys(keys);
    Int(static_cast<int64_t>(keys.size()));
    for (const CefString& key : keys) {
        Text(key);
        Value(dictionary->GetValue(key));
    }
}

void WireWriter::Value(const CefRefPtr<CefValue>& value)
{
    cef_value_type_t type = value->GetType();
    // The type byte lets the reader pick its branch; a null writes only this byte.
    data_ += static_cast<char>(type);
    switch (type) {
    case VTYPE_BOOL: Int(value->GetBool()); break;
    case VTYPE_INT: Int(value->GetInt()); break;
    case VTYPE_DOUBLE: {
        double number = value->GetDouble();
        data_.append(reinterpret_cast<const char*>(&number), sizeof number);
        break;
    }
    case VTYPE_STRING: Text(value->GetString()); break;
    case VTYPE_LIST: List(value->GetList()); break;
    case VTYPE_DICTIONARY: Dictionary(value->GetDictionary()); break;
    default: break;
    }
}

bool WireReader::Raw(void* out, size_t size)
{
    // Also fails when pos_ already lies past the end, so setting pos_ to size + 1 keeps every
    // later read failing after the first failure.
    if (pos_ > data_.size() || data_.size() - pos_ < size) {
        pos_ = data_.size() + 1;
        return false;
    }
    memcpy(out, data_.data() + pos_, size);
    pos_ += size;
    return true;
}

bool WireReader::Kind(WireKind& kind)
{
    return Raw(&kind, sizeof kind);
}

bool WireReader::Int(int64_t& value)
{
    return Raw(&value, sizeof value);
}

bool WireReader::Bytes(std::string& bytes)
{
    int64_t size = 0;
    // The length is checked against the bytes left before anything is copied, so a corrupt or
    // negative length fails instead of reading past the frame.
    if (!Int(size) || size < 0 || static_cast<uint64_t>(size) > data_.size() - pos_)
        return false;
    bytes.assign(data_, pos_, static_cast<size_t>(size));
    pos_ += static_cast<size_t>(size);
    return true;
}

bool WireReader::Text(CefString& text)
{
    std::string utf8;
    if (!Bytes(utf8))
        return false;
    text = CefString(utf8);
    return true;
}

bool WireReader::List(CefRefPtr<CefListValue>& list)
{
    return ListAt(list, 0);
}

bool WireReader::Message(CefRefPtr<CefProcessMessage>& message)
{
    CefString name;
    CefRefPtr<CefListValue> arguments;
    if (!Text(name) || !List(arguments))
        return false;
    // Create gives the message its own argument list, so each parsed argument is set into it at
    // the same index.
    message = CefProcessMessage::Create(name);
    CefRefPtr<CefListValue> target = message->GetArgumentList();
    for (size_t i = 0; i < arguments->GetSize(); ++i)
        target->SetValue(i, arguments->GetValue(i));
    return true;
}

bool WireReader::ListAt(CefRefPtr<CefListValue>& list, int depth)
{
    int64_t size = 0;
    // depth counts nested values: List starts at 0 and each Value passes depth + 1, so nesting
    // past kMaxDepth fails instead of recursing. Every element takes at least one byte, so a count
    // above the bytes left is rejected before the loop.
    if (depth > kMaxDepth || !Int(size) || size < 0 || static_cast<uint64_t>(size) > data_.size() - pos_)
        return false;
    list = CefListValue::Create();
    for (int64_t i = 0; i < size; ++i) {
        CefRefPtr<CefValue> value;
        if (!Value(value, depth + 1))
            return false;
        list->SetValue(static_cast<size_t>(i), value);
    }
    return true;
}

bool WireReader::DictionaryAt(CefRefPtr<CefDictionaryValue>& dictionary, int depth)
{
    int64_t size = 0;
    // Same bounds as ListAt; each entry is a key text followed by a typed value one level deeper.
    if (depth > kMaxDepth || !Int(size) || size < 0 || static_cast<uint64_t>(size) > data_.size() - pos_)
        return false;
    dictionary = CefDictionaryValue::Create();
    for (int64_t i = 0; i < size; ++i) {
        CefString key;
        CefRefPtr<CefValue> value;
        if (!Text(key) || !Value(value, depth + 1))
            return false;
        dictionary->SetValue(key, value);
    }
    return true;
}

// Rebuilds one value from the type byte WireWriter::Value wrote; any type byte not listed below
// fails the read.
bool WireReader::Value(CefRefPtr<CefValue>& value, int depth)
{
    char type = 0;
    int64_t number = 0;
    double real = 0;
    CefString text;
    CefRefPtr<CefListValue> list;
    CefRefPtr<CefDictionaryValue> dictionary;
    if (!Raw(&type, 1))
        return false;
    value = CefValue::Create();
    switch (type) {
    case VTYPE_NULL: return true;
    // Bools travel as eight-byte Ints and any non-zero is true; ints are narrowed back to int.
    case VTYPE_BOOL: return Int(number) && value->SetBool(number != 0);
    case VTYPE_INT: return Int(number) && value->SetInt(static_cast<int>(number));
    case VTYPE_DOUBLE: return Raw(&real, sizeof real) && value->SetDouble(real);
    case VTYPE_STRING: return Text(text) && value->SetString(text);
    case VTYPE_LIST: return ListAt(list, depth) && value->SetList(list);
    case VTYPE_DICTIONARY: return DictionaryAt(dictionary, depth) && value->SetDictionary(dictionary);
    default: return false;
    }
}

bool WriteFrame(HANDLE pipe, const std::string& frame)
{
    uint32_t size = static_cast<uint32_t>(frame.size());
    // The size goes first as four bytes, and an oversized frame is refused before anything reaches
    // the pipe.
    return size <= kMaxFrameSize && WriteAll(pipe, reinterpret_cast<const char*>(&size), sizeof size) &&
           WriteAll(pipe, frame.data(), frame.size());
}

bool ReadFrame(HANDLE pipe, std::string& frame)
{
    uint32_t size = 0;
    // The size is checked before resize, so an oversized claim is refused without allocating; size
    // 0 gives an empty frame.
    if (!ReadAll(pipe, reinterpret_cast<char*>(&size), sizeof size) || size > kMaxFrameSize)
        return false;
    frame.resize(size);
    return ReadAll(pipe, frame.data(), size);
}

}  // namespace engine
