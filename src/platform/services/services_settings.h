#pragma once

#include <string>

#include "platform/services/advert_settings.h"

namespace velkor::platform {

// The "services" section of project.json.
struct ServicesSettings {
  // Reverse-domain name of the application package ("com.example.game").
  std::string packageIdentifier;
  // Address of the store page; "{id}" stands for the package identifier.
  std::string storePageAddress;
  AdvertSettings adverts;

  template <class V>
  void Fields(V& v) {
    v("packageIdentifier", packageIdentifier);
    v("storePageAddress", storePageAddress);
    v("adverts", adverts);
  }
};

// The current world's services settings, read from project.json once; throws DataError
// when the section is malformed.
const ServicesSettings& CurrentServicesSettings();

}  // namespace velkor::platform
