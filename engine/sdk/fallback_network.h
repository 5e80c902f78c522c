#pragma once
// The fallback network: interstitials cached at named locations, each shown once over
// everything; after a show the network caches that location again by itself.
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

class AdNetworks;

class FallbackNetwork {
public:
    explicit FallbackNetwork(AdNetworks& ads) : ads_(ads) {}

    void cacheInterstitial(std::string_view location);
    bool hasInterstitial(std::string_view location) const;
    void showInterstitial(std::string_view location);

    /// Answers the loads whose time has come.
    void advance();
    /// The user closed the interstitial on screen.
    void closed();

private:
    struct Location {
        std::string name;
        enum class State { Loading, Cached, Failed, Showing } state = State::Loading;
        double answerAt = 0;
    };
    Location* find(std::string_view name);
    const Location* find(std::string_view name) const;
    void request(Location& location);

    AdNetworks& ads_;
    std::vector<Location> locations_;
};

}  // namespace engine::ads
