/*
 * Keeps the enabled blobs in one list created on first use, whose front is the current one.
 */
#include "platform/render/blob_shadow.h"

namespace velkor::platform {

BlobShadow* BlobShadow::Current() {
  const auto& enabled = Enabled().items();
  return enabled.empty() ? nullptr : enabled.front();
}

EnabledList<BlobShadow>& BlobShadow::Enabled() {
  static EnabledList<BlobShadow> list;
  return list;
}

}  // namespace velkor::platform
