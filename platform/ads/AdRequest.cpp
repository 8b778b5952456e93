/*
 * Keeps a request's extras as a list searched from the front, in the order their keys were first
 * added.
 */
#include "platform/ads/AdRequest.h"

namespace platform::ads {

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    for (auto& [k, v] : request_.extras_) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    request_.extras_.emplace_back(std::move(key), std::move(value));
    return *this;
}

// The view points into this request and lasts only while it is unchanged. HasExtra tells an empty
// value from a missing key.
std::string_view AdRequest::GetExtra(std::string_view key) const {
    for (auto& [k, v] : extras_)
        if (k == key) return v;
    return {};
}

bool AdRequest::HasExtra(std::string_view key) const {
    for (auto& [k, v] : extras_)
        if (k == key) return true;
    return false;
}

}  // namespace platform::ads
