/*
 * Builds the links the menus open, as plain strings; opening them is left to the caller. The app's
 * own page uses the market: scheme with the running app's identifier, while the other two are web
 * addresses put together from the constants below.
 */
#include "app_flow/store_links.h"

#include <string_view>

#include "engine_interface/platform.h"

namespace AdsPackage {

namespace {

// The deployment's hosts, and the maker's name in the store.
constexpr const char* kStoreWebAddress = "https://play.google.com/";
constexpr const char* kMakerStoreName = "Quorvane";
constexpr const char* kMakerSiteAddress = "https://quorvane.blogspot.com";

// A query value with everything but the unreserved characters percent-encoded.
std::string queryEncoded(std::string_view value) {
    std::string out;
    // Read as unsigned so that bytes from 0x80 up give a table index from 0 to 15 after the shift,
    // not a negative one.
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        static constexpr const char* kHex = "0123456789ABCDEF";
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space, 0x20, becomes "%20", and the byte
            // 0xC3 becomes "%C3".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string appStorePageLink() {
    return "market://details?id=" + engine::platform::applicationId();
}

std::string developerPageLink() {
    // The name is encoded so that a space or an '&' in it could not break the query.
    return std::string(kStoreWebAddress) +
           "store/apps/developer?id=" + queryEncoded(kMakerStoreName);
}

std::string privacyPolicyLink() {
    return std::string(kMakerSiteAddress) + "/p/privacy-policy.html";
}

}  // namespace AdsPackage
