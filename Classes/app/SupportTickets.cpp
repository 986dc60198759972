#include "app/SupportTickets.h"

namespace classic {

bool TicketsHandler::operator()(const csTicket&) const { return false; }

}  // namespace classic
