#pragma once

struct csTicket;

namespace classic {

// Applies one support ticket from the customer-service server and answers
// whether it was served: "add_coins" credits the value, "set_coins" tops the
// balance up to the value, "set_level_puzzle" records every level up to the
// value that has no stars as won with two stars. Other keys are not served.
// Holds no state.
struct TicketsHandler {
    bool operator()(const csTicket& ticket) const;

    // "set_level_puzzle" never goes past the catalogue's last level
    static constexpr int kMaxLevels = 1000;
};

}  // namespace classic
