#pragma once
// Value types of the advertising SDK: sizes, banner positions, errors, rewards and adapter states.
#include <map>
#include <string>

namespace platform::ads {

struct AdSize {
    int width = 320;
    int height = 50;

    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    static constexpr AdSize LargeBanner() { return {320, 100}; }
    static constexpr AdSize FullBanner() { return {468, 60}; }
    static constexpr AdSize Leaderboard() { return {728, 90}; }
    friend constexpr bool operator==(const AdSize&, const AdSize&) = default;
};

// The SDK's banner position codes. Custom places a banner at given coordinates.
enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    Custom = 7
};

constexpr bool IsValidPositionCode(int code) {
    return code >= 0 && code <= int(AdPosition::Center);
}

// Why a load or a show failed.
struct AdError {
    enum Code : int {
        InternalError = 0,
        InvalidRequest = 1,
        NetworkError = 2,
        NoFill = 3,
        NotReady = 4,
        ShowFailed = 5,
        Destroyed = 6,
    };
    int code = InternalError;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

enum class AdapterState : int { NotReady = 0, Ready = 1 };

// What initialization reports: each mediation adapter by name and its state.
struct InitializationStatus {
    std::map<std::string, AdapterState> adapterStatusMap;
};

}  // namespace platform::ads
