// One request to the PAC server: "GET /pac/<route-list id>.pac" answers the list's script; anything else
// gets 404 or 400. One request per connection, closed after the answer.
#pragma once

#include "relay_context.h"

#include <asio/ip/tcp.hpp>

#include <string>
#include <string_view>

// The reply to a request head (bytes up to the blank line).
std::string PacReply(RelayContext& context, std::string_view head);

void StartPacSession(RelayContext& context, asio::ip::tcp::socket client);
