// The bank's own card-password page of a card binding, as the sandbox plays the bank: the page's form posts
// the card password to /bank/card-password, which sends the browser on to the return address under
// /bank/return/.
#pragma once

#include "Store.h"

#include "peer/HttpPeer.h"

#include <optional>

namespace sandbox::bankpage {

// The answer to a request of the bank's pages; none for any other path.
std::optional<peer::Response> answer(Store &store, const peer::Request &request);

} // namespace sandbox::bankpage
