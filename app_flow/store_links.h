#pragma once
// The outside pages the menus open: this app's page in the platform store, the maker's
// developer page there and the maker's privacy policy. Their hosts are the deployment's.
#include <string>

namespace AdsPackage {

/// "market://details?id=" followed by the installed app's identifier.
std::string appStorePageLink();
/// The store's developer page: path "store/apps/developer", "id" the maker's name, encoded.
std::string developerPageLink();
/// The maker's page "/p/privacy-policy.html".
std::string privacyPolicyLink();

}  // namespace AdsPackage
