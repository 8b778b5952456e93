#pragma once
// An ad request: the extras passed with a load (for example "npa" = "1" asks for non-personalised ads).
//   auto request = AdRequest::Builder().AddExtra("npa", "1").Build();
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ads {

class AdRequest {
public:
    class Builder;

    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    // The value of an extra, or empty when absent.
    std::string_view GetExtra(std::string_view key) const;
    bool HasExtra(std::string_view key) const;

private:
    friend class Builder;
    std::vector<std::pair<std::string, std::string>> extras_;
};

class AdRequest::Builder {
public:
    // A key added again replaces its earlier value.
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace platform::ads
