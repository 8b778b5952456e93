#pragma once
// Private to the navigation module: little helpers that write plain values as bytes and read them
// back with every read bounds-checked (a short or damaged buffer makes the reader fail, never read
// past its end). Values keep the machine's byte order; files carry a marker that rejects others.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace platform::detail {

class ByteWriter {
public:
    explicit ByteWriter(std::vector<unsigned char>& out) : out_(out) {}
    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        out_.insert(out_.end(), p, p + sizeof(T));
    }
    void PutBytes(std::span<const unsigned char> bytes) {
        Put(static_cast<std::uint32_t>(bytes.size()));
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }
    void PutString(const std::string& s) {
        PutBytes({reinterpret_cast<const unsigned char*>(s.data()), s.size()});
    }

private:
    std::vector<unsigned char>& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const unsigned char> in) : in_(in) {}
    template <class T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!ok_ || in_.size() - pos_ < sizeof(T)) return ok_ = false;
        std::memcpy(&value, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    // A length-prefixed run of bytes, viewed in place.
    bool GetBytes(std::span<const unsigned char>& bytes) {
        std::uint32_t n = 0;
        if (!Get(n) || in_.size() - pos_ < n) return ok_ = false;
        bytes = in_.subspan(pos_, n);
        pos_ += n;
        return true;
    }
    bool GetString(std::string& s) {
        std::span<const unsigned char> bytes;
        if (!GetBytes(bytes)) return false;
        s.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return true;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && pos_ == in_.size(); }
    std::size_t position() const { return pos_; }

private:
    std::span<const unsigned char> in_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace platform::detail
