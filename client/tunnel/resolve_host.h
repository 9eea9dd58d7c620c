// The node host to dotted text: the first IPv4 address the name resolves to, or the text itself when it
// does not resolve (a dotted address resolves to itself). The dial then goes on with that text.
#pragma once

#include <string>

class INetApi;

std::string ResolveHost(INetApi& net, const std::string& host);
